#include "formfont.h"

#include <QFontDatabase>

namespace ui {
namespace {

bool isSystemSans(const QString& family)
{
    return family.compare(kSansSerif, Qt::CaseInsensitive) == 0
        || family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
}

} // namespace

QFont formFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font = isSystemSans(family) ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont sansFont(double pointSize, bool bold, bool italic) { return formFont(kSansSerif, pointSize, bold, italic); }

} // namespace ui
