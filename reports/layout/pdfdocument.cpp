/*
 * Turns drawing calls into PDF operators and writes the file to the device front to back, without
 * ever seeking. Strokes gather in m_content until endPage() or endForm() writes them out as an
 * object; pictures go to the device as soon as they are first used. Fonts, the resource
 * dictionary, the page tree and the catalog wait for finish(), since only then are all glyphs,
 * forms and pages known. Pages can refer to these earlier because their object numbers are
 * reserved in advance. Call finish() once, after the last endPage(); forms cannot nest, as only
 * one set-aside page content is kept.
 */
#include "pdfdocument.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QIODevice>
#include <QImage>
#include <QRawFont>

#include <cmath>
#include <initializer_list>

namespace reports {

namespace {

constexpr double kPointsPerTwip = 1.0 / 20;
constexpr qsizetype kCompressAbove = 4096; // bytes of a page's content

// A number as PDF writes it: at most three decimals, no trailing zeros.
void appendNumber(QByteArray& out, double value)
{
    // Works in whole thousandths, so no locale or exponent can get into the output: -0.05 becomes
    // -50, then a minus sign, "0", a point, and the digits "0" and "5". Values that round to zero
    // come out as a plain 0 without a sign.
    long long v = std::llround(value * 1000);
    if (v < 0) {
        out.append('-');
        v = -v;
    }
    char digits[24];
    int n = 0;
    long long whole = v / 1000;
    int fraction = int(v % 1000);
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    // The digits were collected lowest first, so they are taken from the end.
    while (n)
        out.append(digits[--n]);
    if (fraction) {
        out.append('.');
        int scale = 100;
        // Stops as soon as the rest is zero, which drops trailing zeros but keeps leading ones: 50
        // gives 0, then 5, and ends.
        while (fraction) {
            out.append(char('0' + fraction / scale));
            fraction %= scale;
            scale /= 10;
        }
    }
}

// Numbers, each followed by a space.
void appendNumbers(QByteArray& out, std::initializer_list<double> values)
{
    for (double v : values) {
        appendNumber(out, v);
        out.append(' ');
    }
}

void appendColour(QByteArray& out, QRgb rgb)
{
    appendNumbers(out, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0});
}

// Writes exactly four digits from the low 16 bits. Both the UTF-16 units of textString() and the
// glyph numbers of glyphs() rely on that fixed width, because nothing separates one code from the
// next.
void appendHex16(QByteArray& out, quint32 v)
{
    static const char hex[] = "0123456789ABCDEF";
    out.append(hex[(v >> 12) & 0xf]);
    out.append(hex[(v >> 8) & 0xf]);
    out.append(hex[(v >> 4) & 0xf]);
    out.append(hex[v & 0xf]);
}

// A text string of the document's information: UTF-16 with its mark, in hex.
QByteArray textString(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text)
        appendHex16(out, c.unicode());
    out.append('>');
    return out;
}

QByteArray deflated(const QByteArray& data)
{
    return qCompress(data).mid(4); // qCompress puts the length before the zlib stream
}

} // namespace

// Takes object numbers 1, 2 and 3 for the catalog, page tree and resources before anything is
// written, so that each page and form can name them although finish() writes them last.
PdfDocument::PdfDocument(QIODevice& out, const QRectF& page, const QRectF& body, const QString& title,
                         const QString& creator)
    : m_out(out), m_page(page), m_body(body), m_title(title), m_creator(creator)
{
    m_catalog = allocate();
    m_pageTree = allocate();
    m_resources = allocate();
    // The binary comment tells file movers this is not a text file.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfDocument::~PdfDocument() = default;

// After a short or failed write nothing more goes out, and finish() reports it. m_written counts
// from the first byte written here, not from the device's position, so the device has to stand at
// the start of the file for the offsets to be right.
void PdfDocument::write(const QByteArray& bytes)
{
    if (m_failed)
        return;
    const qint64 n = m_out.write(bytes);
    if (n != bytes.size())
        m_failed = true;
    m_written += bytes.size();
}

// Notes where the object starts for the cross-reference table. Objects may be written in another
// order than their numbers were given out; the gaps hold -1 until their turn comes.
void PdfDocument::beginObject(int object)
{
    if (m_offsets.size() <= object)
        m_offsets.resize(object + 1, -1);
    m_offsets[object] = m_written;
    write(QByteArray::number(object) + " 0 obj\n");
}

// The data must be complete, since its length goes in front of it. The line break before endstream
// is not part of that length.
void PdfDocument::writeStream(int object, const QByteArray& dictionary, const QByteArray& data)
{
    beginObject(object);
    write("<<" + dictionary + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void PdfDocument::beginPage()
{
    m_content.clear();
    m_fillSet = false;
    m_strokeWidth = -1;
    // Twips from the body's top-left corner, y downwards.
    m_content += "q ";
    // Scales twips to points and turns the y axis over. With a page 842 points high and a body
    // starting at 36, 36, the point 1440, 720 in twips lands at 72 + 36 = 108 across and 842 - 36
    // - 36 = 770 up from the bottom edge.
    appendNumbers(m_content, {kPointsPerTwip, 0, 0, -kPointsPerTwip, m_body.left(), m_page.height() - m_body.top()});
    m_content += "cm\n";
}

void PdfDocument::endPage()
{
    // Closes the q that beginPage() opened.
    m_content += "Q\n";
    const int contents = allocate();
    // A page of a list is mostly its own text and shrinks to a fifth; a
    // page that places forms and a few values is not worth the time.
    if (m_content.size() > kCompressAbove)
        writeStream(contents, "/Filter /FlateDecode", deflated(m_content));
    else
        writeStream(contents, QByteArray(), m_content);
    const int page = allocate();
    // The page names no paper size of its own; it inherits the MediaBox that finish() puts in the
    // page tree.
    beginObject(page);
    write("<</Type /Page /Parent " + QByteArray::number(m_pageTree) + " 0 R /Resources "
          + QByteArray::number(m_resources) + " 0 R /Contents " + QByteArray::number(contents) + " 0 R>>\nendobj\n");
    m_pages.append(page);
    m_content.clear();
}

void PdfDocument::beginForm()
{
    // Sets the page's content aside in the single slot there is, so a second beginForm() before
    // endForm() would lose it. The remembered pen and fill are forgotten because a form has to set
    // its own colours: it cannot know what is in force where it will be placed.
    m_pageContent = std::exchange(m_content, QByteArray());
    m_fillSet = false;
    m_strokeWidth = -1;
}

int PdfDocument::endForm()
{
    // Nothing was drawn, so no object is written and the page goes on. The remembered state is
    // still as beginForm() reset it, because setting a pen or fill would have left content.
    if (m_content.isEmpty()) {
        m_content = std::exchange(m_pageContent, QByteArray());
        return -1;
    }
    const int object = allocate();
    writeStream(object,
                "/Type /XObject /Subtype /Form /BBox [-100000 -100000 100000 100000] /Resources "
                    + QByteArray::number(m_resources) + " 0 R",
                m_content);
    // The page's content returns, but what was remembered now describes the form. Forgetting it
    // makes the next stroke on the page write its pen or fill again.
    m_content = std::exchange(m_pageContent, QByteArray());
    m_fillSet = false;
    m_strokeWidth = -1;
    m_forms.append(object);
    // The position in m_forms is also the number in the form's /Fm name, which drawForm() writes
    // and finish() lists.
    return int(m_forms.size()) - 1;
}

// The shift passes through the page's own matrix, so it is in twips and downwards: 300 moves the
// form 15 points down. The enclosing q and Q undo it, and the pen and fill remembered for the page
// stay true.
void PdfDocument::drawForm(int form, double dy)
{
    if (form < 0)
        return;
    m_content += "q 1 0 0 1 0 ";
    appendNumbers(m_content, {dy});
    m_content += "cm /Fm" + QByteArray::number(form) + " Do Q\n";
}

void PdfDocument::setStroke(const QColor& colour, double width)
{
    const QRgb rgb = colour.rgb();
    // The reset value -1 matches no real pen width, so the first stroke after a reset always
    // writes both width and colour. Further strokes with the same pen write neither.
    if (width != m_strokeWidth) {
        // A pen's square ends and bevelled corners.
        appendNumbers(m_content, {width});
        m_content += "w 2 J 2 j\n";
        m_strokeWidth = width;
        // The complement differs from rgb in every bit, which forces the colour branch below.
        m_stroke = ~rgb; // set the colour too: a state restored may have changed it
    }
    if (rgb != m_stroke) {
        appendColour(m_content, rgb);
        m_content += "RG\n";
        m_stroke = rgb;
    }
}

// Alpha is not carried over: rgb() gives the opaque colour. The separate m_fillSet flag is needed
// because every value of m_fill, black included, may be a real colour.
void PdfDocument::setFill(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    if (m_fillSet && rgb == m_fill)
        return;
    appendColour(m_content, rgb);
    m_content += "rg\n";
    m_fill = rgb;
    m_fillSet = true;
}

void PdfDocument::line(QPointF from, QPointF to, const QColor& colour, double width)
{
    setStroke(colour, width);
    appendNumbers(m_content, {from.x(), from.y()});
    m_content += "m ";
    appendNumbers(m_content, {to.x(), to.y()});
    m_content += "l S\n";
}

void PdfDocument::frame(const QRectF& box, const QColor& colour, double width)
{
    setStroke(colour, width);
    appendNumbers(m_content, {box.x(), box.y(), box.width(), box.height()});
    m_content += "re S\n";
}

void PdfDocument::picture(const QRectF& box, const QImage& image)
{
    if (image.isNull())
        return;
    // The cache key stands for the image's contents, so copies of one QImage are stored once,
    // while the same picture loaded twice is stored twice. The value found is an index into
    // m_imageObjects, not an object number.
    auto it = m_images.constFind(image.cacheKey());
    if (it == m_images.cend()) {
        // Pixels as they are (no lossy compression), an alpha channel as a soft mask.
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        // Colour and alpha are split into two streams. The RGBA8888 format is not premultiplied,
        // so the colours can go out unchanged beside a separate mask.
        QByteArray rgb, alpha;
        rgb.reserve(qsizetype(rgba.width()) * rgba.height() * 3);
        bool translucent = false;
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar* p = rgba.constScanLine(y);
            for (int x = 0; x < rgba.width(); ++x, p += 4) {
                rgb.append(reinterpret_cast<const char*>(p), 3);
                alpha.append(char(p[3]));
                translucent = translucent || p[3] != 0xff;
            }
        }
        const QByteArray size = " /Width " + QByteArray::number(rgba.width()) + " /Height "
            + QByteArray::number(rgba.height()) + " /BitsPerComponent 8 /Interpolate true /Filter /FlateDecode";
        QByteArray mask;
        // A picture with only opaque pixels gets no mask. The mask is written in full before the
        // picture's own object begins, because objects go straight to the device and cannot
        // overlap.
        if (translucent) {
            const int maskObject = allocate();
            writeStream(maskObject, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, deflated(alpha));
            mask = " /SMask " + QByteArray::number(maskObject) + " 0 R";
        }
        const int object = allocate();
        writeStream(object, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + mask, deflated(rgb));
        it = m_images.insert(image.cacheKey(), int(m_imageObjects.size()));
        m_imageObjects.append(object);
    }
    // The image's unit square, upright in y-down twips.
    m_content += "q ";
    // The page's y runs down while an image's runs up, hence the negative height and the start at
    // the lower edge. For a box at y 200 and 20 high, the image's bottom goes to 220 and its top
    // to 220 - 20 = 200.
    appendNumbers(m_content, {box.width(), 0, 0, -box.height(), box.x(), box.y() + box.height()});
    m_content += "cm /Im" + QByteArray::number(*it) + " Do Q\n"; // Q gives back the colours set before
}

// Finds the run's font in two steps, by font engine and then by face, and registers a new one if
// both fail. The object number is taken here, but finish() writes the object once all the glyphs
// used are known. The reference stays valid as m_fonts grows, since each entry has its own
// allocation.
PdfDocument::Font& PdfDocument::font(const QGlyphRun& run)
{
    // Runs of one text share their font engine: most look-ups end at the first comparison.
    const QRawFont raw = run.rawFont();
    for (const auto& [known, index] : std::as_const(m_rawFonts))
        if (known == raw)
            return *m_fonts[index];
    // The same face at another size is the same font in the file.
    const QString face = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
        + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    int index = m_faces.value(face, -1);
    if (index < 0) {
        index = int(m_fonts.size());
        m_fonts.push_back(std::make_unique<Font>(Font {index, allocate(), std::make_unique<PdfFont>(raw)}));
        m_faces.insert(face, index);
    }
    // Put in front, so that the font met last is compared first next time.
    m_rawFonts.prepend({raw, index});
    return *m_fonts[index];
}

// Only notes the characters; they reach the file through toUnicode() in finish(), so this may come
// before or after the run is drawn.
void PdfDocument::mapCharacters(const QGlyphRun& run, const QString& text)
{
    font(run).program->mapCharacters(text);
}

void PdfDocument::glyphs(QPointF origin, const QGlyphRun& run, const QColor& colour)
{
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // A run whose glyphs and positions do not pair up is left out altogether.
    if (ids.isEmpty() || ids.size() != positions.size())
        return;
    Font& f = font(run);
    const double size = run.rawFont().pixelSize();
    if (size <= 0)
        return;
    setFill(colour);
    // One text object per run: the first glyph placed, each next one moved
    // from where the font's width puts it to where the layout put it.
    auto place = [&](QPointF at) {
        // The text matrix turns the glyphs upright again, since the page's y axis points down. It
        // leaves an array and a hex string open, to be closed at a change of baseline or at the
        // end.
        m_content += "1 0 0 -1 ";
        appendNumbers(m_content, {origin.x() + at.x(), origin.y() + at.y()});
        m_content += "Tm [<";
    };
    m_content += "BT /F" + QByteArray::number(f.index) + ' ';
    appendNumbers(m_content, {size});
    m_content += "Tf ";
    place(positions[0]);
    double pen = positions[0].x(); // where a reader's pen stands
    double baseline = positions[0].y();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QPointF at = positions[i];
        // TJ can only shift along the line, so a glyph on another height closes the array and is
        // placed afresh.
        if (std::abs(at.y() - baseline) > 0.001) {
            m_content += ">] TJ ";
            place(at);
            baseline = at.y();
            pen = at.x();
        } else if (std::abs(pen - at.x()) > 0.05) { // a twentieth of a twip is nothing on paper
            m_content += "> ";
            // At size 200, a pen at 500 and a glyph wanted at 510 give (500 - 510) * 1000 / 200 =
            // -50, and a negative number moves right, here by 10 twips.
            appendNumbers(m_content, {(pen - at.x()) * 1000 / size}); // thousandths of the size, leftwards
            m_content += '<';
            pen = at.x();
        }
        appendHex16(m_content, ids[i]);
        // Advances by the same rounded width that the font's width array gives the reader, so
        // small differences are noticed once they add up instead of drifting. The call to use()
        // also puts the glyph into the embedded font.
        pen += f.program->use(ids[i]) * size / 1000;
    }
    m_content += ">] TJ ET\n";
}

// Writes the fonts first, as the resources need their names, and the cross-reference table last,
// as it needs every offset.
bool PdfDocument::finish()
{
    // Fonts: a composite font of glyph numbers over the glyphs' TrueType program.
    QByteArray fontList;
    for (const auto& entry : m_fonts) {
        const Font& f = *entry;
        const PdfFont& p = *f.program;
        const QByteArray name = p.postScriptName(f.index);
        const int cidFont = allocate(), descriptor = allocate(), file = allocate(), unicode = allocate();
        const QByteArray program = p.trueTypeProgram();
        const QByteArray packed = deflated(program);
        // Length1 is the size of the font program before compression.
        writeStream(file, "/Length1 " + QByteArray::number(program.size()) + " /Filter /FlateDecode", packed);
        const QList<int> box = p.boundingBox();
        beginObject(descriptor);
        write("<</Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + QByteArray::number(box[0])
              + ' ' + QByteArray::number(box[1]) + ' ' + QByteArray::number(box[2]) + ' ' + QByteArray::number(box[3])
              + "] /ItalicAngle 0 /Ascent " + QByteArray::number(p.ascent()) + " /Descent "
              + QByteArray::number(p.descent()) + " /CapHeight " + QByteArray::number(p.ascent())
              + " /StemV 80 /FontFile2 " + QByteArray::number(file) + " 0 R>>\nendobj\n");
        beginObject(cidFont);
        // The identity map makes the codes in the page text the glyph numbers themselves, which
        // works because the embedded program keeps the original numbering.
        write("<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + name
              + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor "
              + QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W " + p.widthArray()
              + ">>\nendobj\n");
        writeStream(unicode, QByteArray(), p.toUnicode());
        beginObject(f.object);
        write("<</Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts ["
              + QByteArray::number(cidFont) + " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R>>\nendobj\n");
        fontList += "/F" + QByteArray::number(f.index) + ' ' + QByteArray::number(f.object) + " 0 R ";
    }

    QByteArray xobjects;
    for (qsizetype i = 0; i < m_imageObjects.size(); ++i)
        xobjects += "/Im" + QByteArray::number(i) + ' ' + QByteArray::number(m_imageObjects[i]) + " 0 R ";
    for (qsizetype i = 0; i < m_forms.size(); ++i)
        xobjects += "/Fm" + QByteArray::number(i) + ' ' + QByteArray::number(m_forms[i]) + " 0 R ";
    // One dictionary serves all pages and forms, so the names /F, /Im and /Fm with their indexes
    // mean the same everywhere in the file.
    beginObject(m_resources);
    write("<</ProcSet [/PDF /Text /ImageC] /Font <<" + fontList + ">> /XObject <<" + xobjects + ">>>>\nendobj\n");

    beginObject(m_pageTree);
    QByteArray kids;
    kids.reserve(m_pages.size() * 10);
    for (int page : std::as_const(m_pages))
        kids += QByteArray::number(page) + " 0 R ";
    write("<</Type /Pages /Count " + QByteArray::number(m_pages.size()) + " /MediaBox [0 0 "
          + QByteArray::number(m_page.width(), 'g', 10) + ' ' + QByteArray::number(m_page.height(), 'g', 10)
          + "] /Kids [" + kids + "]>>\nendobj\n");

    beginObject(m_catalog);
    write("<</Type /Catalog /Pages " + QByteArray::number(m_pageTree) + " 0 R>>\nendobj\n");
    const int info = allocate();
    beginObject(info);
    write("<</Title " + textString(m_title) + " /Creator " + textString(m_creator) + " /Producer "
          + textString(m_creator) + " /CreationDate (D:"
          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>\nendobj\n");

    const qint64 xref = m_written;
    QByteArray table = "xref\n0 " + QByteArray::number(m_lastObject + 1) + "\n0000000000 65535 f \n";
    // A number reserved but not written keeps -1 and is listed as free below.
    m_offsets.resize(m_lastObject + 1, -1);
    for (int i = 1; i <= m_lastObject; ++i) {
        const qint64 offset = m_offsets[i];
        // Each entry has to be exactly 20 bytes, because readers compute its place: ten digits of
        // offset and ten more characters with the line end. Offset 15 becomes 0000000015.
        table += QByteArray::number(std::max<qint64>(offset, 0)).rightJustified(10, '0')
            + (offset >= 0 ? " 00000 n \n" : " 00000 f \n");
    }
    write(table);
    write("trailer\n<</Size " + QByteArray::number(m_lastObject + 1) + " /Root " + QByteArray::number(m_catalog)
          + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(xref)
          + "\n%%EOF\n");
    // Covers every write since the constructor, not just those made here.
    return !m_failed;
}

} // namespace reports
