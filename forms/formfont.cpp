#include "formfont.h"

#include <QFontDatabase>

namespace ui {
namespace {

bool named(const QString& family, const char* name) { return family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

bool isSystemSans(const QString& family)
{
    return family.compare(kSansSerif, Qt::CaseInsensitive) == 0 || named(family, "Arial");
}

bool isSerif(const QString& family) { return named(family, "Times New Roman"); }

// The calligraphic hand of certificates, and the installed font that plays
// it (Debian's fonts-dancingscript); without it a serif italic.
bool isCalligraphic(const QString& family) { return named(family, "Lucida Calligraphy"); }
const char* const kCalligraphicFont = "Dancing Script";

} // namespace

QFont formFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font;
    if (isSystemSans(family)) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setStyleHint(QFont::SansSerif);
    } else if (isCalligraphic(family)) {
        const QString hand = QLatin1String(kCalligraphicFont);
        if (QFontDatabase::hasFamily(hand)) {
            font = QFont(hand);
        } else {
            font = QFont(QStringLiteral("Times New Roman"));
            font.setStyleHint(QFont::Serif);
            italic = true;
        }
    } else {
        font = QFont(family);
        font.setStyleHint(isSerif(family) ? QFont::Serif : QFont::SansSerif);
    }
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont sansFont(double pointSize, bool bold, bool italic) { return formFont(kSansSerif, pointSize, bold, italic); }

} // namespace ui
