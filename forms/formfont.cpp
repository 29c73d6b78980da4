#include "formfont.h"

#include "fonts/designfonts.h"

#include <QFontDatabase>

namespace ui {

QFont formFont(const QString& family, double pointSize, bool bold, bool italic)
{
    using designfonts::Kind;
    const designfonts::Face* face = designfonts::faceFor(family);
    QFont font(face ? QString::fromLatin1(face->installed) : family);
    const Kind kind = face ? face->kind : Kind::Sans;
    font.setStyleHint(kind == Kind::Sans ? QFont::SansSerif : QFont::Serif);
    // Without its script font a calligraphic design still reads as a hand:
    // a serif italic.
    if (kind == Kind::Script && !QFontDatabase::hasFamily(font.family()))
        italic = true;
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont sansFont(double pointSize, bool bold, bool italic) { return formFont(kSansSerif, pointSize, bold, italic); }

} // namespace ui
