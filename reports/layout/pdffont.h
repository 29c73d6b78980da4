#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

namespace reports {

// One font as a PDF file embeds it: the glyphs a document used, written as a
// TrueType program of their outlines (any outline font, TrueType or CFF,
// comes out as TrueType, as Qt's own PDF writer does it), their widths and
// the characters they stand for.
//
// Glyphs keep their numbers in the font, so a page names a glyph by the
// number its layout gave it; the glyphs nobody used stay empty.
class PdfFont {
public:
    explicit PdfFont(const QRawFont& font);

    // The width of a glyph in thousandths of the font size, as the PDF file
    // states it (rounded as written); the glyph counts as used from now on.
    double use(quint32 glyph);
    // Tells which character a glyph stands for, so that text can be copied
    // and searched. The first character told for a glyph stays. The
    // font's ligatures (ﬁ, ﬂ, ...) read as their letters.
    void mapCharacters(const QString& text);

    // A PostScript name for the file: a six-letter subset tag and the face.
    QByteArray postScriptName(int index) const;
    // The TrueType program of every glyph used (and glyph 0).
    QByteArray trueTypeProgram() const;
    // The glyph widths as a CIDFont /W array.
    QByteArray widthArray() const;
    // The ToUnicode CMap of the glyphs with a known character.
    QByteArray toUnicode() const;
    // Font-descriptor figures in thousandths of the em.
    int ascent() const;
    int descent() const;
    QList<int> boundingBox() const;

private:
    struct Glyph {
        QByteArray outline; // the glyf entry; empty for a glyph without contours
        int advance = 0;    // font units
        int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        int points = 0, contours = 0;
        double width = 0; // thousandths of the em, rounded
    };
    Glyph makeGlyph(quint32 glyph) const;
    // The box around every outline used, in font units (y up), the origin in it.
    QRect outlineBox() const;

    QRawFont m_font; // at a pixel size of one em, so sizes are font units
    int m_unitsPerEm;
    QHash<quint32, Glyph> m_glyphs;
    QHash<quint32, QString> m_characters; // what each glyph reads as
};

} // namespace reports
