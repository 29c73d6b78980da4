/*
 * Collects the glyphs a document uses from one font and builds from them what a PDF needs to embed
 * it: a reduced TrueType program, the widths and the map back to characters. Each glyph is
 * converted once, on its first use(), from Qt's painter path to TrueType outline bytes kept in
 * m_glyphs; mapCharacters() fills m_characters beside it. The building methods only read these
 * two, so they must come after the last glyph is used. Glyphs keep their original numbers, because
 * the page text refers to them by number.
 */
#include "pdffont.h"

#include <QPainterPath>
#include <QRect>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

namespace {

// Kept in doubles so that repeated halving loses nothing; rounding to whole font units happens
// only when a point is put into a contour.
struct Point {
    double x, y;
};

Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A TrueType contour point.
struct OutlinePoint {
    int x, y;
    bool onCurve;
};

// A cubic curve as TrueType's quadratic ones: one quadratic where it is
// close enough (always for the cubics Qt makes of a TrueType font's own
// quadratics), else the halves, each the same way.
void appendQuadratics(QList<OutlinePoint>& out, Point p0, Point c1, Point c2, Point p3, int depth = 0)
{
    // This difference is zero when the cubic is really a raised quadratic, and its length times
    // the factor below bounds how far the single quadratic strays. Half a font unit is accepted;
    // six levels of halving, at most 64 pieces, end the recursion in any case.
    const double ex = p3.x - 3 * c2.x + 3 * c1.x - p0.x;
    const double ey = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
    const double error = std::sqrt(ex * ex + ey * ey) * std::sqrt(3.0) / 36;
    if (error <= 0.5 || depth >= 6) {
        // Recovers the quadratic's control point. In one coordinate, a quadratic 0, 30, 90 is the
        // cubic 0, 20, 50, 90, and (3 * (20 + 50) - 0 - 90) / 4 gives 30 again.
        const Point q {(3 * (c1.x + c2.x) - p0.x - p3.x) / 4, (3 * (c1.y + c2.y) - p0.y - p3.y) / 4};
        // Only the control and end points are added, as the start point is already the last one in
        // the contour.
        out.append({int(std::lround(q.x)), int(std::lround(q.y)), false});
        out.append({int(std::lround(p3.x)), int(std::lround(p3.y)), true});
        return;
    }
    // Splits the curve at its middle by repeated midpoints. Both halves share m, so they join
    // without a gap.
    const Point a = mid(p0, c1), b = mid(c1, c2), c = mid(c2, p3);
    const Point ab = mid(a, b), bc = mid(b, c);
    const Point m = mid(ab, bc);
    appendQuadratics(out, p0, a, ab, m, depth + 1);
    appendQuadratics(out, m, bc, c, p3, depth + 1);
}

// High byte first, as TrueType stores numbers. Negative values come out in two's complement, so -2
// is FF FE; anything beyond 16 bits loses its upper part.
void put16(QByteArray& out, int v)
{
    const quint16 u = quint16(v);
    out.append(char(u >> 8));
    out.append(char(u & 0xff));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, int(v >> 16));
    put16(out, int(v & 0xffff));
}

// Adds the table up as big-endian 32-bit words, letting the sum wrap. The zeros go onto a copy, so
// the length that sfnt() records stays the real one.
quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    QByteArray padded = table;
    while (padded.size() % 4)
        padded.append('\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

// Puts the tables behind a directory of 16-byte entries. The map hands them over sorted by tag,
// the order the directory must have, and both loops below rely on seeing the same order.
QByteArray sfnt(const std::map<QByteArray, QByteArray>& tables) // tags in order
{
    const int count = int(tables.size());
    int power = 1, log = 0;
    // Finds the largest power of two not above the count, for the directory's search fields. Seven
    // tables give power 4 and log 2, so the fields are 64, 2 and 112 - 64 = 48.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, power * 16);
    put16(out, log);
    put16(out, count * 16 - power * 16);
    quint32 offset = 12 + 16 * quint32(count);
    for (const auto& [tag, data] : tables) {
        out.append(tag);
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, quint32(data.size()));
        // Must round up just as the loop below pads: a table of 10 bytes moves the next one on by
        // 12. The directory is itself a multiple of four long, so padding by the total size comes
        // to the same.
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        out.append(data);
        while (out.size() % 4)
            out.append('\0');
    }
    return out;
}

QByteArray hex16(quint32 v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// A character outside the basic plane gives two surrogates and so eight digits, which is how the
// character map expects it.
QByteArray utf16Hex(const QString& text)
{
    QByteArray out;
    for (QChar c : text)
        out += hex16(c.unicode());
    return out;
}

} // namespace

// The lower limit of 16 keeps later divisions by the em size from failing on a font that reports
// zero. With the pixel size set to the em size, Qt returns outlines and metrics directly in font
// units.
PdfFont::PdfFont(const QRawFont& font) : m_font(font), m_unitsPerEm(std::max(16, int(font.unitsPerEm())))
{
    m_font.setPixelSize(m_unitsPerEm);
    use(0); // .notdef: every TrueType program has it
    // Text shaping puts a ligature's glyph for its letters; the glyph is
    // the one the font gives the ligature's character.
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) {
        const QString one {QChar(ligature)};
        const QList<quint32> glyph = m_font.glyphIndexesForString(one);
        // Compatibility normalisation spells the ligature out, so the glyph of U+FB01 maps to the
        // two letters f and i. Glyph 0 means the font lacks the character. These entries come
        // first, and mapCharacters() does not replace them.
        if (glyph.size() == 1 && glyph[0] != 0)
            m_characters.insert(glyph[0], one.normalized(QString::NormalizationForm_KC));
    }
}

// Returns the width in thousandths of the font size. The first call for a glyph also converts and
// stores it, which is what makes it part of the embedded program.
double PdfFont::use(quint32 glyph)
{
    auto it = m_glyphs.constFind(glyph);
    if (it == m_glyphs.cend())
        it = m_glyphs.insert(glyph, makeGlyph(glyph));
    return it->width;
}

PdfFont::Glyph PdfFont::makeGlyph(quint32 glyph) const
{
    Glyph g;
    QPointF advance;
    if (m_font.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics))
        g.advance = int(std::lround(advance.x()));
    // Rounded to three decimals: an advance of 1139 in an em of 2048 is 556.152. The same stored
    // number goes into widthArray() and to the caller that tracks the pen, so the two agree.
    g.width = std::round(g.advance * 1000.0 / m_unitsPerEm * 1000) / 1000;

    // The outline, font units with y up (Qt's paths have y down).
    const QPainterPath path = m_font.pathForGlyph(glyph);
    QList<QList<OutlinePoint>> contours;
    Point last {0, 0};
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const Point p {e.x, -e.y};
        switch (e.type) {
        case QPainterPath::MoveToElement:
            contours.append(QList<OutlinePoint>());
            contours.last().append({int(std::lround(p.x)), int(std::lround(p.y)), true});
            break;
        case QPainterPath::LineToElement:
            // A path that starts with a line and no move still gets a contour to hold it.
            if (contours.isEmpty())
                contours.append(QList<OutlinePoint>());
            contours.last().append({int(std::lround(p.x)), int(std::lround(p.y)), true});
            break;
        case QPainterPath::CurveToElement: {
            // A curve takes three path elements, this one being the first control point. One cut
            // short by the end of the path, or without a contour to continue, adds no points.
            if (i + 2 >= path.elementCount() || contours.isEmpty())
                break;
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            appendQuadratics(contours.last(), last, p, {c2.x, -c2.y}, {end.x, -end.y});
            // The curve ends at its third element, so the two extra elements are skipped and
            // continue passes over the assignment below, which would set the pen to the control
            // point.
            last = {end.x, -end.y};
            i += 2;
            continue;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
        last = p;
    }
    // A contour closes by itself: a last point on its first is dropped.
    for (QList<OutlinePoint>& c : contours) {
        if (c.size() > 1 && c.last().onCurve && c.last().x == c.first().x && c.last().y == c.first().y)
            c.removeLast();
    }
    // A single point encloses nothing. If no contour is left, as for a space, the glyph keeps its
    // width and an empty outline.
    contours.removeIf([](const QList<OutlinePoint>& c) { return c.size() < 2; });
    if (contours.isEmpty())
        return g;

    // Start values that any real point replaces; at least one contour of two or more points is
    // certain here. Control points count towards the box too.
    g.xMin = g.yMin = std::numeric_limits<int>::max();
    g.xMax = g.yMax = std::numeric_limits<int>::min();
    QList<int> ends;
    for (const QList<OutlinePoint>& c : std::as_const(contours)) {
        for (const OutlinePoint& p : c) {
            g.xMin = std::min(g.xMin, p.x);
            g.yMin = std::min(g.yMin, p.y);
            g.xMax = std::max(g.xMax, p.x);
            g.yMax = std::max(g.yMax, p.y);
        }
        g.points += int(c.size());
        // TrueType names each contour by its last point, counted through the whole glyph: contours
        // of 4 and 3 points give 3 and 6.
        ends.append(g.points - 1);
    }
    g.contours = int(contours.size());

    QByteArray& out = g.outline;
    put16(out, g.contours);
    put16(out, g.xMin);
    put16(out, g.yMin);
    put16(out, g.xMax);
    put16(out, g.yMax);
    for (int end : std::as_const(ends))
        put16(out, end);
    put16(out, 0); // no instructions
    for (const QList<OutlinePoint>& c : std::as_const(contours))
        for (const OutlinePoint& p : c)
            out.append(char(p.onCurve ? 1 : 0)); // coordinates as 16-bit steps
    // Coordinates are stored as steps from the point before, all x first and then all y, running
    // on across contours. The x values 100, 150, 120 are written as 100, 50, -30.
    int previous = 0;
    for (const QList<OutlinePoint>& c : std::as_const(contours))
        for (const OutlinePoint& p : c) {
            put16(out, p.x - previous);
            previous = p.x;
        }
    previous = 0;
    for (const QList<OutlinePoint>& c : std::as_const(contours))
        for (const OutlinePoint& p : c) {
            put16(out, p.y - previous);
            previous = p.y;
        }
    // Keeps every glyph's start in the joined table on a multiple of four.
    while (out.size() % 4)
        out.append('\0');
    return g;
}

// Pairs glyphs with characters one to one by the font's own character table, so it gives up when
// the counts differ. Control characters and missing glyphs are passed over, and the first
// character seen for a glyph stays.
void PdfFont::mapCharacters(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    const QList<quint32> glyphs = m_font.glyphIndexesForString(text);
    if (glyphs.size() != characters.size())
        return;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] != 0 && characters[i] >= 0x20 && !m_characters.contains(glyphs[i]))
            m_characters.insert(glyphs[i], QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1));
}

QByteArray PdfFont::postScriptName(int index) const
{
    // The six-letter tag marks a partial font and keeps two faces of similar name apart. It is the
    // index in base 26: 0 gives AAAAAA, 1 gives AAAAAB and 27 gives AAAABB.
    QByteArray tag(6, 'A');
    for (int i = 5, n = index; i >= 0; --i, n /= 26)
        tag[i] = char('A' + n % 26);
    QByteArray face;
    // Spaces, delimiters and characters beyond ASCII would end or garble a PDF name, so they are
    // dropped: Times New Roman in Bold becomes TimesNewRoman-Bold.
    for (QChar c : m_font.familyName() + QLatin1Char('-') + m_font.styleName())
        if (c.unicode() > 0x20 && c.unicode() < 0x7f && !QByteArrayView("()<>[]{}/%#").contains(char(c.unicode())))
            face.append(char(c.unicode()));
    return tag + '+' + face;
}

QByteArray PdfFont::trueTypeProgram() const
{
    QList<quint32> used = m_glyphs.keys();
    std::sort(used.begin(), used.end());
    // The list is never empty, as the constructor uses glyph 0. Numbering runs up to the highest
    // glyph used, so glyphs 0, 36 and 80 make a program of 81.
    const int numGlyphs = int(used.last()) + 1;

    QByteArray glyf, loca, hmtx;
    int maxPoints = 0, maxContours = 0, maxAdvance = 0;
    for (int id = 0; id < numGlyphs; ++id) {
        put32(loca, quint32(glyf.size()));
        const auto it = m_glyphs.constFind(quint32(id));
        // An unused number still gets its entries, with zero metrics. Its offset equals the next
        // one, which marks the glyph as empty.
        if (it == m_glyphs.cend()) {
            put16(hmtx, 0);
            put16(hmtx, 0);
            continue;
        }
        glyf.append(it->outline);
        put16(hmtx, it->advance);
        // The left bearing equals the outline's left edge, so the glyph is drawn where its
        // coordinates say.
        put16(hmtx, it->outline.isEmpty() ? 0 : it->xMin);
        maxAdvance = std::max(maxAdvance, it->advance);
        maxPoints = std::max(maxPoints, it->points);
        maxContours = std::max(maxContours, it->contours);
    }
    // One entry more than there are glyphs: the last glyph's length is the difference to this one.
    put32(loca, quint32(glyf.size()));

    QByteArray head;
    put32(head, 0x00010000);
    put32(head, 0x00010000);
    put32(head, 0);          // checksum adjustment: not checked by readers
    put32(head, 0x5F0F3CF5); // magic
    put16(head, 0x0001); // baseline at y = 0
    put16(head, m_unitsPerEm);
    head.append(16, '\0'); // created, modified
    const QRect box = outlineBox();
    put16(head, box.left());
    put16(head, box.top());
    put16(head, box.right());
    put16(head, box.bottom());
    put16(head, 0); // mac style
    put16(head, 8); // lowest readable size
    put16(head, 2); // direction hint
    put16(head, 1); // long offsets in loca
    put16(head, 0);

    QByteArray hhea;
    put32(hhea, 0x00010000);
    put16(hhea, int(std::lround(m_font.ascent())));
    put16(hhea, -int(std::lround(m_font.descent())));
    put16(hhea, 0); // line gap
    put16(hhea, maxAdvance);
    put16(hhea, box.left());
    put16(hhea, 0);
    put16(hhea, box.right());
    put16(hhea, 1); // caret slope rise
    hhea.append(14, '\0'); // caret run and offset, reserved, metric format
    put16(hhea, numGlyphs); // every glyph has its own metrics

    QByteArray maxp;
    put32(maxp, 0x00010000);
    put16(maxp, numGlyphs);
    put16(maxp, maxPoints);
    put16(maxp, maxContours);
    put16(maxp, 0);
    put16(maxp, 0);
    put16(maxp, 2); // zones
    maxp.append(16, '\0'); // no instructions, no composites

    QByteArray post;
    put32(post, 0x00030000); // no glyph names
    post.append(28, '\0');

    // There is no character table, because the PDF picks glyphs by number.
    return sfnt({{"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp},
                 {"post", post}});
}

// Lists each used glyph with its own width, in the form [0 [500] 36 [667] ]. Numbers left out fall
// back to the default width of 0 that the PDF font object sets.
QByteArray PdfFont::widthArray() const
{
    QList<quint32> used = m_glyphs.keys();
    std::sort(used.begin(), used.end());
    QByteArray out("[");
    for (quint32 id : std::as_const(used))
        out += QByteArray::number(id) + " [" + QByteArray::number(m_glyphs.value(id).width, 'g', 10) + "] ";
    out += ']';
    return out;
}

QByteArray PdfFont::toUnicode() const
{
    QList<quint32> mapped = m_characters.keys();
    std::sort(mapped.begin(), mapped.end());
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // The format allows at most 100 entries in a block, so 250 mapped glyphs are written as 100,
    // 100 and 50. With nothing mapped, no block is written.
    for (qsizetype start = 0; start < mapped.size(); start += 100) {
        const qsizetype n = std::min<qsizetype>(100, mapped.size() - start);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype i = start; i < start + n; ++i)
            out += '<' + hex16(mapped[i]) + "> <" + utf16Hex(m_characters.value(mapped[i])) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

int PdfFont::ascent() const { return int(std::lround(m_font.ascent() * 1000 / m_unitsPerEm)); }

// Qt gives the descent as a positive distance below the baseline; PDF wants it negative. Like
// ascent(), it is in thousandths of the em, while the font program itself uses font units.
int PdfFont::descent() const { return -int(std::lround(m_font.descent() * 1000 / m_unitsPerEm)); }

QRect PdfFont::outlineBox() const
{
    // Starting from zero means the box always takes in the origin, and stays valid when no glyph
    // has an outline.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (const Glyph& g : m_glyphs) {
        if (g.outline.isEmpty())
            continue;
        xMin = std::min(xMin, g.xMin);
        yMin = std::min(yMin, g.yMin);
        xMax = std::max(xMax, g.xMax);
        yMax = std::max(yMax, g.yMax);
    }
    // Built from two corners, so right() and bottom() give back exactly xMax and yMax.
    return QRect(QPoint(xMin, yMin), QPoint(xMax, yMax)); // y up: top() is the lowest
}

QList<int> PdfFont::boundingBox() const
{
    const QRect box = outlineBox();
    auto scaled = [this](int v) { return int(std::lround(v * 1000.0 / m_unitsPerEm)); };
    // The order is left, lowest, right, highest, as the PDF's font box takes it.
    return {scaled(box.left()), scaled(box.top()), scaled(box.right()), scaled(box.bottom())};
}

} // namespace reports
