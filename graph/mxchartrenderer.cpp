/*
 * Lays out a chart for one size and font, then paints it in 2D or in an oblique 3D view. The
 * constructor runs the whole layout, and the painting and query methods only read its results, so
 * they agree on every position. Series values pass through the axis scale to a y position and, in
 * 3D, through a depth shift. Where points or bars are very narrow, drawing goes into a pixel
 * layer; elsewhere it goes straight to the painter. Both share one picture, so the layer must be
 * flushed before the painter draws over it.
 */
#include "mxchartrenderer.h"
#include "mxcolumnprofile.h"
#include "mxdenselayer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace mxgraph {

namespace {

const QColor kBackground(255, 255, 255);
const QColor kGrid(218, 218, 218);
const QColor kBackWall(246, 246, 248);
const QColor kSideWall(236, 236, 240);
const QColor kFloor(226, 226, 232);
const QColor kWallEdge(180, 180, 188);
const QColor kText(0, 0, 0);

constexpr double kLineWidth = 2.0;
constexpr double kMarkerSize = 6.0;
constexpr double kMarkerMinSlot = 10.0; // markers only where points stand apart
constexpr double kTickLength = 4.0;

// Blanks are stored as NaN, which compares unequal even to itself, so a plain == test would never
// find one.
bool isBlank(double v) { return std::isnan(v); }

// Categories narrower than this (in logical pixels) are dense: their series
// are drawn as pixel columns (see ColumnProfile and DenseLayer).
constexpr double kDenseSlot = 2.5;

// Strokes a polyline as separate segments: QPainter outlines a long zig-zag
// polyline as one shape, at a cost that grows far faster than its points.
// Round dots at the joints stand in for round joins.
void strokePolyline(QPainter& p, const QPolygonF& line, const QColor& colour, double width)
{
    // A single point draws nothing here, so callers that must show a lone value handle it
    // themselves.
    if (line.size() < 2)
        return;
    QVarLengthArray<QLineF, 256> segments;
    segments.reserve(line.size() - 1);
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        segments.append(QLineF(line[i], line[i + 1]));
    // Flat caps end each segment exactly at its point, which leaves a wedge open on the outside of
    // a bend. The round-capped points drawn afterwards, as wide as the line, fill it.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.drawLines(segments.constData(), int(segments.size()));
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPoints(line);
}

// A four-sided face (always convex here: parallelograms and trapezia).
void drawFace(QPainter& p, const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    // The corners must be passed in order around the face, in either direction. A crossed order
    // would give a shape that is not convex, which drawConvexPolygon does not support.
    const QPointF corners[4] = { a, b, c, d };
    p.drawConvexPolygon(corners, 4);
}

// The colour a series is drawn in as a line.
QColor lineColourOf(const SeriesSettings& s) { return s.lineColour.isValid() ? s.lineColour : s.colour; }

// Shades that make one series colour look lit from above. The factors are percentages:
// lighter(135) raises the brightness by 35 percent, while darker(140) divides it by 1.4. Tops are
// therefore brightest, side faces darker and undersides darkest.
QColor faceTop(const QColor& c) { return c.lighter(135); }
QColor faceSide(const QColor& c) { return c.darker(140); }
QColor faceUnder(const QColor& c) { return c.darker(170); }

// Leaves the dense pixel layer for smooth drawing: what the layer holds is
// painted first, then the painter draws antialiased until the scope ends.
class SmoothDrawing {
public:
    SmoothDrawing(DenseLayer& layer, QPainter& painter) : m_painter(painter)
    {
        // The flush has to come before any smooth drawing, or pixels of an earlier series would
        // land on top of this one.
        layer.flush();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    // Restoring also drops the pens and brushes set inside the scope, so the next series starts
    // with antialiasing off again.
    ~SmoothDrawing() { m_painter.restore(); }
    // A copy would restore the painter a second time and upset the save and restore pairing.
    SmoothDrawing(const SmoothDrawing&) = delete;
    SmoothDrawing& operator=(const SmoothDrawing&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

ChartRenderer::ChartRenderer(const ChartState& state, const QSizeF& size, const QFont& font)
    : m_state(state), m_size(size), m_font(font)
{
    // The fonts must be ready before layout(), which measures text with them. pixelSize() is -1
    // for a font sized in points, hence the two branches; a 12 pixel font gets a title of 16
    // pixels (15.6 rounded).
    m_boldFont = m_font;
    m_boldFont.setBold(true);
    m_titleFont = m_boldFont;
    if (m_font.pixelSize() > 0)
        m_titleFont.setPixelSize(qRound(m_font.pixelSize() * 1.3));
    else
        m_titleFont.setPointSizeF(m_font.pointSizeF() * 1.3);
    layout();
}

// ---------------------------------------------------------------- layout

AxisScale ChartRenderer::scaleFor(bool secondary, int maxTicks) const
{
    // The limits start reversed, so lo > hi still means "no value found". Hiding one of several
    // series rescales the axis to the rest, while hiding the last one keeps its scale. With no
    // values at all the reversed limits reach AxisScale, which then gives 0 to 1.
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    auto take = [&](bool visibleOnly) {
        for (int c = 0; c < m_state.columnCount; ++c) {
            const SeriesSettings& s = m_state.seriesAt(c);
            if (s.secondary != secondary || (visibleOnly && s.hidden))
                continue;
            for (double v : m_state.values[size_t(c)]) {
                if (!isBlank(v)) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
        }
    };
    take(true);
    if (lo > hi)
        take(false); // nothing shown on this axis: keep the scale of its data
    return AxisScale(lo, hi, maxTicks);
}

// Works from the outside inwards, and the order matters. Title, legend and category bands fix the
// height; the height limits the tick count; the ticks decide the label widths; and these leave the
// plot its width. Only then can the 3D depth, the slot per row and the label thinning be derived.
void ChartRenderer::layout()
{
    const QFontMetricsF fm(m_font);
    const QFontMetricsF boldFm(m_boldFont);
    m_lineHeight = fm.height();
    m_margin = std::max(6.0, m_lineHeight * 0.5);
    m_visible = m_state.visibleSeries();
    m_barColumns.clear();
    m_rows.clear();
    // Depth rows run from front to back: one for each line, then one shared by all bars, then one
    // for each area. Two lines, two bar series and an area make four rows. Areas are collected
    // apart so that they can be appended last.
    QList<DepthRow> areaRows;
    for (int c : m_visible) {
        const SeriesShape shape = m_state.shapeOf(c);
        if (shape == SeriesShape::Bar)
            m_barColumns.append(c);
        else if (shape == SeriesShape::Line)
            m_rows.append({ shape, { c } });
        else
            areaRows.append({ shape, { c } });
    }
    if (!m_barColumns.isEmpty())
        m_rows.append({ SeriesShape::Bar, m_barColumns });
    m_rows.append(areaRows);

    m_showSecondary = m_state.usesSecondaryAxis();
    // The primary axis disappears only when the secondary one is in use and no column, hidden or
    // not, belongs to the primary. At least one value axis is therefore shown at all times.
    m_showPrimary = !m_showSecondary;
    for (int c = 0; c < m_state.columnCount; ++c)
        m_showPrimary = m_showPrimary || !m_state.seriesAt(c).secondary;

    const double w = m_size.width();
    const double h = m_size.height();
    double top = m_margin;
    double bottom = h - m_margin;

    if (!m_state.title.isEmpty()) {
        const double titleHeight = QFontMetricsF(m_titleFont).height();
        m_titleRect = QRectF(m_margin, top, w - 2 * m_margin, titleHeight);
        top += titleHeight + m_margin * 0.5;
    }
    top += m_lineHeight * 0.5; // room for the top tick label

    // Legend along the bottom edge, one row, centred.
    m_legendRect = QRectF();
    // An entry takes 16 pixels for swatch and gap, its label, and 14 pixels of spacing; the
    // spacing after the last entry is taken off again so that the row centres. Labels 40 and 60
    // wide need 146 pixels. paintLegend() advances by the same numbers, so change both together.
    if (!m_visible.isEmpty()) {
        double legendWidth = 0.0;
        for (int c : m_visible)
            legendWidth += 16.0 + fm.horizontalAdvance(m_state.seriesAt(c).label) + 14.0;
        legendWidth -= 14.0;
        m_legendRect = QRectF((w - legendWidth) / 2, bottom - m_lineHeight, legendWidth, m_lineHeight);
        bottom -= m_lineHeight + m_margin * 0.5;
    }
    const QString& categoryTitle = m_state.axes[int(ChartAxis::Category)].title;
    if (!categoryTitle.isEmpty()) {
        m_categoryTitleRect = QRectF(m_margin, bottom - boldFm.height(), w - 2 * m_margin, boldFm.height());
        bottom -= boldFm.height() + 2.0;
    }
    // From here on `bottom` is the lower edge of the plot, and the category labels start just
    // below their tick marks.
    bottom -= m_lineHeight + kTickLength + 2.0; // category labels
    m_categoryLabelTop = bottom + kTickLength + 2.0;

    // Value scales: as many ticks as fit comfortably in the height.
    const double plotHeightGuess = std::max(20.0, bottom - top);
    // Each tick gets about two text lines of height: 200 pixels with a line height of 16 allow 7
    // ticks. The height is a guess because the 3D depth is not yet taken off, and that depth
    // depends on the width, which needs the labels of these scales.
    const int maxTicks = std::clamp(int(plotHeightGuess / (m_lineHeight * 2.0)) + 1, 2, 11);
    m_primary = scaleFor(false, maxTicks);
    m_secondary = scaleFor(true, maxTicks);

    auto labelWidth = [&](const AxisScale& scale) {
        double widest = 0.0;
        for (double t : scale.ticks())
            widest = std::max(widest, fm.horizontalAdvance(scale.label(t)));
        return widest;
    };
    double left = m_margin;
    double right = w - m_margin;
    const double titleBand = boldFm.height();
    if (m_showPrimary) {
        m_primaryLabelWidth = labelWidth(m_primary);
        if (!m_state.axes[int(ChartAxis::Primary)].title.isEmpty()) {
            // The title is drawn rotated, so its font height is the width of the band. Inwards
            // from the margin follow title, tick labels and tick marks, and then the plot edge.
            m_primaryTitleRect = QRectF(left, top, titleBand, bottom - top);
            left += titleBand + 4.0;
        }
        left += m_primaryLabelWidth + kTickLength + 3.0;
    }
    if (m_showSecondary) {
        m_secondaryLabelWidth = labelWidth(m_secondary);
        if (!m_state.axes[int(ChartAxis::Secondary)].title.isEmpty()) {
            m_secondaryTitleRect = QRectF(right - titleBand, top, titleBand, bottom - top);
            right -= titleBand + 4.0;
        }
        right -= m_secondaryLabelWidth + kTickLength + 3.0;
    } else {
        right -= m_lineHeight; // half a date label may stand past the last point
    }

    // The minimum of 10 pixels each way keeps the plot from turning inside out when the widget is
    // smaller than its margins and labels.
    QRectF plot(QPointF(left, top), QPointF(std::max(left + 10.0, right), std::max(top + 10.0, bottom)));
    m_dx = m_dy = 0.0;
    if (m_state.is3D()) {
        const int rows = std::max<int>(1, int(m_rows.size()));
        const double depth = std::clamp(10.0 + rows * 12.0, 20.0, std::min(plot.width(), plot.height()) * 0.2);
        // The depth is split into a shift to the right and a shift upwards: a depth of 50 moves
        // the back plane 40 right and 27.5 up.
        m_dx = depth * 0.80;
        m_dy = depth * 0.55;
    }
    // The front plane gives up that shift at its top and right, so the back plane, moved by the
    // same amount, ends exactly at the plot's edges. In 2D both shifts are zero and the front
    // plane is the whole plot.
    m_front = QRectF(QPointF(plot.left(), plot.top() + m_dy), QPointF(plot.right() - m_dx, plot.bottom()));
    // Recentre the value-axis titles on the front plane.
    if (m_primaryTitleRect.isValid())
        m_primaryTitleRect = QRectF(m_primaryTitleRect.left(), m_front.top(), titleBand, m_front.height());
    // The secondary axis stands at the back in 3D, so its title moves up by the full depth shift
    // along with it.
    if (m_secondaryTitleRect.isValid())
        m_secondaryTitleRect = QRectF(m_secondaryTitleRect.left(), m_front.top() - m_dy, titleBand, m_front.height());

    // Counting at least one row avoids a division by zero when there is no data.
    const int rows = std::max(1, m_state.rowCount());
    m_slot = m_front.width() / rows;
    // Too many bars to stand side by side: they share their place instead.
    const double group = m_slot * (m_state.is3D() ? 0.7 : 0.78);
    // Slots of 10 pixels in 2D leave 7.8 for the bars: three series get 2.6 each and stand side by
    // side, four would get 1.95 and so overlap. barWidth() repeats the 0.7 and 0.78 shares, and
    // the two places must stay equal.
    m_barsOverlap = m_barColumns.size() > 1 && group / m_barColumns.size() < 2.0;

    // Thin the category labels so that they never overlap.
    qsizetype longest = 0;
    int longestRow = -1;
    for (int r = 0; r < m_state.rowCount(); ++r) {
        if (m_state.rowLabels[r].size() > longest) {
            longest = m_state.rowLabels[r].size();
            longestRow = r;
        }
    }
    // Only the label with the most characters is measured, and the factor 1.05 leaves some room
    // for a shorter text with wider letters. If 60 pixels are needed and a slot is 4 wide, every
    // 15th row is labelled. When all labels are empty the step is 1.
    const double labelSpace = longestRow < 0 ? 0.0 : fm.horizontalAdvance(m_state.rowLabels[longestRow]) * 1.05 + m_lineHeight;
    m_labelStep = std::max(1, int(std::ceil(labelSpace / m_slot)));
}

const AxisScale& ChartRenderer::scaleOf(int column) const
{
    return m_state.seriesAt(column).secondary ? m_secondary : m_primary;
}

double ChartRenderer::xOf(int row) const
{
    // Points sit in the middle of their slot, so the first and last stand half a slot inside the
    // plot. With a left edge at 50 and slots of 20, row 0 is at 60.
    return m_front.left() + (row + 0.5) * m_slot;
}

double ChartRenderer::yOf(int column, double value) const
{
    // Pixel rows grow downwards, so the scale's minimum lands on the bottom edge and its maximum
    // on the top edge of the front plane.
    return m_front.bottom() - scaleOf(column).fraction(value) * m_front.height();
}

double ChartRenderer::baselineY(int column) const
{
    const AxisScale& scale = scaleOf(column);
    // Bars and areas start from here. On a scale from -20 to 60 and a plot 200 high, zero lies 50
    // pixels above the bottom, and negative values hang below that line. The clamp holds the
    // baseline inside the plot.
    return yOf(column, std::clamp(0.0, scale.minimum(), scale.maximum()));
}

QPointF ChartRenderer::project(double x, double y, double z) const
{
    // z runs from 0 at the front plane to 1 at the back wall. Depth only shifts a point right and
    // up and never shrinks it, so equal values look equally high in every row.
    return QPointF(x + z * m_dx, y - z * m_dy);
}

ChartRenderer::Depth ChartRenderer::depthOf(int column) const
{
    // Each row gets an equal share of the depth with 15 percent left free in front and behind. Row
    // 1 of 4 spans 0.2875 to 0.4625. The search stops at the last row, so a column found in no row
    // gets that one, and an empty list is never indexed.
    const int rows = std::max<int>(1, int(m_rows.size()));
    int row = 0;
    while (row < rows - 1 && !m_rows[row].columns.contains(column))
        ++row;
    return { (row + 0.15) / rows, (row + 0.85) / rows };
}

double ChartRenderer::barWidth() const
{
    const double group = m_slot * (m_state.is3D() ? 0.7 : 0.78);
    return m_barsOverlap ? group : group / std::max<int>(1, int(m_barColumns.size()));
}

double ChartRenderer::barCentre(int column, int row) const
{
    // Side by side, the group is centred on the slot: two bars 7.8 wide have their centres 3.9
    // left and right of it. The place follows from the position in m_barColumns, not from the
    // column number, so columns drawn in another shape leave no hole.
    if (m_barsOverlap)
        return xOf(row);
    const int index = std::max<int>(0, int(m_barColumns.indexOf(column)));
    const double width = barWidth();
    return xOf(row) - width * m_barColumns.size() / 2 + (index + 0.5) * width;
}

void ChartRenderer::barOrder(int row, QVarLengthArray<int, 8>& order) const
{
    // Fills the caller's buffer, which is reused from row to row. Side by side the series order
    // stays, which the 3D bars rely on for painting left to right.
    order.clear();
    for (int c : m_barColumns)
        order.append(c);
    if (!m_barsOverlap)
        return;
    // Bars sharing one place: the tallest first, so that each shows its top.
    auto height = [&](int c) {
        const double v = m_state.values[size_t(c)][size_t(row)];
        // Blanks become -1 and sort last, since a NaN would break the ordering the sort requires.
        // Height counts from zero in both directions, so -30 is painted before 20, and the stable
        // sort keeps equal bars in series order.
        return isBlank(v) ? -1.0 : std::abs(v);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return height(a) > height(b); });
}

QPointF ChartRenderer::pointPosition(int column, int row) const
{
    // A position outside the data, a column not being drawn and a blank value all give a null
    // point.
    if (column < 0 || column >= m_state.columnCount || row < 0 || row >= m_state.rowCount())
        return {};
    if (!m_visible.contains(column))
        return {};
    const double v = m_state.values[size_t(column)][size_t(row)];
    if (isBlank(v))
        return {};
    // The position is on the front edge of the series' own depth row, and for bars at the middle
    // of the bar's value end, using the same helpers as the painting.
    const double z = m_state.is3D() ? depthOf(column).z0 : 0.0;
    const double x = m_state.shapeOf(column) == SeriesShape::Bar ? barCentre(column, row) : xOf(row);
    return project(x, yOf(column, v), z);
}

QRectF ChartRenderer::axisTitleRect(ChartAxis axis) const
{
    switch (axis) {
    case ChartAxis::Category: return m_categoryTitleRect;
    // An axis that is not shown reports an empty rectangle even if it has a title, and
    // paintValueAxis() uses this to decide whether to draw one.
    case ChartAxis::Primary: return m_showPrimary ? m_primaryTitleRect : QRectF();
    case ChartAxis::Secondary: return m_showSecondary ? m_secondaryTitleRect : QRectF();
    }
    return {};
}

QPointF ChartRenderer::depthVector() const
{
    return { m_dx, -m_dy };
}

ColumnProfile ChartRenderer::profileOf(int column) const
{
    // Segments are added only within a run, so a gap in the data stays a gap in the profile. The
    // first segment of a run has no length; it enters the starting point even when the run has
    // just one row.
    ColumnProfile profile(m_front.left(), m_front.right() + 1.0);
    const std::vector<double>& values = m_state.values[size_t(column)];
    for (const auto& [first, last] : runsOf(column)) {
        QPointF previous(xOf(first), yOf(column, values[size_t(first)]));
        profile.addSegment(previous, previous, column);
        for (int r = first + 1; r <= last; ++r) {
            const QPointF next(xOf(r), yOf(column, values[size_t(r)]));
            profile.addSegment(previous, next, column);
            previous = next;
        }
    }
    return profile;
}

QPolygonF ChartRenderer::runPoints(int column, int first, int last, double halfWidth) const
{
    // first and last are inclusive, and the caller must pass a run without blanks. A lone value
    // becomes a short horizontal piece if halfWidth is above zero: slots of 20 and a quarter slot
    // give a piece 10 wide. With halfWidth 0 the single point is returned as it is.
    const std::vector<double>& values = m_state.values[size_t(column)];
    QPolygonF points;
    points.reserve(last - first + 3); // room for the two corners an area adds
    for (int r = first; r <= last; ++r)
        points.append(QPointF(xOf(r), yOf(column, values[size_t(r)])));
    if (points.size() == 1 && halfWidth > 0) {
        const QPointF only = points.first();
        points = QPolygonF({only - QPointF(halfWidth, 0), only + QPointF(halfWidth, 0)});
    }
    return points;
}

QList<QPair<int, int>> ChartRenderer::runsOf(int column) const
{
    QList<QPair<int, int>> runs;
    const std::vector<double>& values = m_state.values[size_t(column)];
    int start = -1;
    // The loop goes one step past the end and treats that step as a blank, which closes a run
    // reaching the last row; the test order keeps that index from being read. The values 3, blank,
    // 5, 6 give the runs (0, 0) and (2, 3).
    for (int r = 0; r <= int(values.size()); ++r) {
        const bool blank = r == int(values.size()) || isBlank(values[size_t(r)]);
        if (!blank && start < 0)
            start = r;
        if (blank && start >= 0) {
            runs.append({ start, r - 1 });
            start = -1;
        }
    }
    return runs;
}

// ---------------------------------------------------------------- painting

void ChartRenderer::paint(QPainter& p) const
{
    p.save();
    // The layer lives only for this call, and m_layer lends it to the series methods, which
    // therefore cannot run outside paint(). The pointer is cleared before the layer goes out of
    // scope.
    DenseLayer layer(p, plotArea().adjusted(-2, -2, 2, 2));
    m_layer = &layer;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(QPointF(0, 0), m_size), kBackground);
    paintTitle(p);
    if (m_state.is3D()) {
        paintWalls(p);
        paintGrid(p);
        // The secondary axis stands at the back in 3D and must be painted before the series so
        // that they can cover it. The primary axis is at the front and comes after them. In 2D
        // both follow the series and stay visible over areas and bars.
        if (m_showSecondary)
            paintValueAxis(p, ChartAxis::Secondary);
        paintSeries3D(p);
        if (m_showPrimary)
            paintValueAxis(p, ChartAxis::Primary);
    } else {
        paintGrid(p);
        paintSeries2D(p);
        if (m_showPrimary)
            paintValueAxis(p, ChartAxis::Primary);
        if (m_showSecondary)
            paintValueAxis(p, ChartAxis::Secondary);
    }
    paintCategoryAxis(p);
    paintLegend(p);
    m_layer = nullptr;
    p.restore();
}

void ChartRenderer::paintTitle(QPainter& p) const
{
    if (m_state.title.isEmpty())
        return;
    p.setFont(m_titleFont);
    p.setPen(kText);
    p.drawText(m_titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_state.title);
}

void ChartRenderer::paintWalls(QPainter& p) const
{
    const QRectF& f = m_front;
    // The back wall is the front plane shifted by the full depth. The left wall and the floor join
    // the two, and the top and right stay open because the view is from above and from the right.
    const QPolygonF back({ project(f.left(), f.top(), 1), project(f.right(), f.top(), 1),
                           project(f.right(), f.bottom(), 1), project(f.left(), f.bottom(), 1) });
    const QPolygonF side({ project(f.left(), f.top(), 0), project(f.left(), f.top(), 1),
                           project(f.left(), f.bottom(), 1), project(f.left(), f.bottom(), 0) });
    const QPolygonF floor({ project(f.left(), f.bottom(), 0), project(f.right(), f.bottom(), 0),
                            project(f.right(), f.bottom(), 1), project(f.left(), f.bottom(), 1) });
    p.setPen(QPen(kWallEdge, 1.0));
    p.setBrush(kBackWall);
    p.drawPolygon(back);
    p.setBrush(kSideWall);
    p.drawPolygon(side);
    p.setBrush(kFloor);
    p.drawPolygon(floor);
    p.setBrush(Qt::NoBrush);
}

void ChartRenderer::paintGrid(QPainter& p) const
{
    const bool onPrimary = m_showPrimary;
    // Grid lines follow one axis only, the primary if it is shown, because lines for two different
    // scales would not line up.
    const AxisScale& scale = onPrimary ? m_primary : m_secondary;
    p.setPen(QPen(kGrid, 1.0));
    for (double t : scale.ticks()) {
        // A one-pixel line is crisp when it runs through pixel centres, so 123.7 becomes 124.5.
        // paintValueAxis() rounds its ticks in the same way, which makes tick and grid line meet.
        const double y = std::round(m_front.bottom() - scale.fraction(t) * m_front.height()) + 0.5;
        if (m_state.is3D()) {
            // In 3D each line runs back along the left wall and then across the back wall, where
            // it reads as a level behind the series.
            p.drawLine(project(m_front.left(), y, 0), project(m_front.left(), y, 1));
            p.drawLine(project(m_front.left(), y, 1), project(m_front.right(), y, 1));
        } else {
            p.drawLine(QPointF(m_front.left(), y), QPointF(m_front.right(), y));
        }
    }
}

void ChartRenderer::paintValueAxis(QPainter& p, ChartAxis axis) const
{
    const bool secondary = axis == ChartAxis::Secondary;
    const AxisSettings& settings = m_state.axes[int(axis)];
    const AxisScale& scale = secondary ? m_secondary : m_primary;
    // The secondary axis stands at the back right corner in 3D.
    const double z = secondary ? 1.0 : 0.0;
    // The half pixel goes outwards on either side, so the axis line stands just beside the plot: a
    // left edge at 50.2 gives 49.5, a right edge at 400.3 gives 400.5.
    const double x = std::round(secondary ? m_front.right() : m_front.left()) + (secondary ? 0.5 : -0.5);
    const QPointF lineTop = project(x, m_front.top(), z);
    const QPointF lineBottom = project(x, m_front.bottom(), z);

    p.setPen(QPen(settings.lineColour, 1.0));
    p.drawLine(lineTop, lineBottom);
    p.setFont(m_font);
    const double direction = secondary ? 1.0 : -1.0;
    for (double t : scale.ticks()) {
        const QPointF at = project(x, std::round(m_front.bottom() - scale.fraction(t) * m_front.height()) + 0.5, z);
        p.setPen(QPen(settings.lineColour, 1.0));
        p.drawLine(at, at + QPointF(direction * kTickLength, 0));
        const double labelWidth = secondary ? m_secondaryLabelWidth : m_primaryLabelWidth;
        // The box is as wide as the widest label found in layout(). Primary labels are
        // right-aligned in it and end at their ticks, while secondary labels start at theirs.
        const QRectF box(secondary ? at.x() + kTickLength + 3.0 : at.x() - kTickLength - 3.0 - labelWidth,
                         at.y() - m_lineHeight / 2, labelWidth, m_lineHeight);
        p.setPen(kText);
        p.drawText(box, (secondary ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, scale.label(t));
    }

    const QRectF titleRect = axisTitleRect(axis);
    if (titleRect.isValid() && !settings.title.isEmpty()) {
        p.save();
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(m_boldFont);
        p.setPen(settings.titleColour);
        // The title turns about its own centre to read from bottom to top, so width and height
        // swap: a band 18 wide and 200 high becomes a box 200 wide and 18 high, centred on the
        // origin.
        p.translate(titleRect.center());
        p.rotate(-90.0);
        const QRectF rotated(-titleRect.height() / 2, -titleRect.width() / 2, titleRect.height(), titleRect.width());
        p.drawText(rotated, Qt::AlignCenter | Qt::TextSingleLine, settings.title);
        p.restore();
    }
}

void ChartRenderer::paintCategoryAxis(QPainter& p) const
{
    const AxisSettings& settings = m_state.axes[int(ChartAxis::Category)];
    const double y = std::round(m_front.bottom()) + 0.5;
    p.setPen(QPen(settings.lineColour, 1.0));
    p.drawLine(QPointF(m_front.left(), y), QPointF(m_front.right(), y));

    p.setFont(m_font);
    const QFontMetricsF fm(m_font);
    // Tick marks are thinned together with the labels. The axis uses front-plane coordinates
    // without projection because in 3D it lies along the front edge of the floor.
    for (int r = 0; r < m_state.rowCount(); r += m_labelStep) {
        const double x = xOf(r);
        p.setPen(QPen(settings.lineColour, 1.0));
        p.drawLine(QPointF(std::round(x) + 0.5, y), QPointF(std::round(x) + 0.5, y + kTickLength));
        const QString& label = m_state.rowLabels[r];
        if (label.isEmpty())
            continue;
        const double width = fm.horizontalAdvance(label);
        // Labels near the ends are pushed inwards to stay within the margins. The inner max keeps
        // the upper limit from falling below the lower one when a label is wider than the picture,
        // since std::clamp requires them in order.
        const double left = std::clamp(x - width / 2, m_margin, std::max(m_margin, m_size.width() - m_margin - width));
        p.setPen(kText);
        p.drawText(QRectF(left, m_categoryLabelTop, width + 1.0, m_lineHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    if (m_categoryTitleRect.isValid() && !settings.title.isEmpty()) {
        p.setFont(m_boldFont);
        p.setPen(settings.titleColour);
        // Only the height comes from the layout rectangle. Sideways the title centres on the front
        // plane, which lies off the middle of the picture when value axes or depth take space on
        // one side.
        const QRectF under(m_front.left(), m_categoryTitleRect.top(), m_front.width(), m_categoryTitleRect.height());
        p.drawText(under, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, settings.title);
    }
}

void ChartRenderer::paintLegend(QPainter& p) const
{
    if (m_legendRect.isNull())
        return;
    const QFontMetricsF fm(m_font);
    p.setFont(m_font);
    double x = m_legendRect.left();
    const double mid = m_legendRect.center().y();
    for (int c : m_visible) {
        const SeriesSettings& s = m_state.seriesAt(c);
        // The swatch shows the colour the series is really drawn in, so a line with a line colour
        // of its own does not show its series colour.
        p.fillRect(QRectF(x, mid - 4.0, 12.0, 8.0), m_state.shapeOf(c) == SeriesShape::Line ? lineColourOf(s) : s.colour);
        x += 16.0;
        p.setPen(kText);
        const double width = fm.horizontalAdvance(s.label);
        p.drawText(QRectF(x, m_legendRect.top(), width + 1.0, m_legendRect.height()), Qt::AlignLeft | Qt::AlignVCenter, s.label);
        x += width + 14.0;
    }
}

// ---------------------------------------------------------------- 2D series
//
// Dense data (a category narrower than kDenseSlot) goes into the dense
// layer column by column; everything else is drawn with the painter, after
// flushing the layer so that the order of drawing holds.

void ChartRenderer::paintSeries2D(QPainter& p) const
{
    // Areas behind, bars over them, lines on top.
    for (int c : m_visible) {
        if (m_state.shapeOf(c) == SeriesShape::Area)
            paintArea2D(p, c);
    }
    paintBars2D(p, m_barColumns);
    for (int c : m_visible) {
        if (m_state.shapeOf(c) == SeriesShape::Line)
            paintLine2D(p, c);
    }
    // Dense pixels may still be waiting in the layer, and they have to reach the picture before
    // the axes are drawn over them.
    m_layer->flush();
}

void ChartRenderer::paintLine2D(QPainter& p, int column) const
{
    const QColor colour = lineColourOf(m_state.seriesAt(column));
    // A plot 600 wide with 300 rows has slots of 2 pixels and takes this path, so no separate line
    // is stroked for each pair of rows. The empty offset means no depth shift.
    if (m_slot < kDenseSlot) {
        profileOf(column).stroke(*m_layer, kLineWidth / 2, QPointF(), colour);
        return;
    }
    const SmoothDrawing smooth(*m_layer, p);
    const std::vector<double>& values = m_state.values[size_t(column)];
    for (const auto& [first, last] : runsOf(column)) {
        const QPolygonF line = runPoints(column, first, last, 0);
        if (line.size() > 1) {
            // A lone value cannot form a line. In slots under 10 pixels it becomes a round dot 3
            // pixels wide; in wider slots the markers below show it.
            strokePolyline(p, line, colour, kLineWidth);
        } else if (m_slot < kMarkerMinSlot) {
            p.setPen(QPen(colour, kLineWidth * 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(line.first()); // a lone value still shows
        }
    }
    if (m_slot >= kMarkerMinSlot) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int r = 0; r < int(values.size()); ++r) {
            if (!isBlank(values[size_t(r)]))
                p.drawRect(QRectF(xOf(r) - kMarkerSize / 2, yOf(column, values[size_t(r)]) - kMarkerSize / 2, kMarkerSize, kMarkerSize));
        }
    }
}

void ChartRenderer::paintArea2D(QPainter& p, int column) const
{
    const QColor colour = m_state.seriesAt(column).colour;
    QColor fill = colour;
    // Partly transparent, so that the grid and areas painted earlier show through; the outline
    // keeps the full colour.
    fill.setAlpha(150);
    const double base = baselineY(column);
    if (m_slot < kDenseSlot) {
        const ColumnProfile area = profileOf(column);
        // The fill goes first so that the outline lies over its upper edge.
        area.fillDown(*m_layer, base, QPointF(), [&](int) { return fill; });
        area.stroke(*m_layer, kLineWidth * 0.4, QPointF(), colour);
        return;
    }
    const SmoothDrawing smooth(*m_layer, p);
    for (const auto& [first, last] : runsOf(column)) {
        const QPolygonF top = runPoints(column, first, last, m_slot * 0.25); // a lone value: a narrow block
        QPolygonF shape = top;
        // The outline runs left to right, so the baseline corners are added right one first; the
        // other order would make the sides cross.
        shape.append(QPointF(top.last().x(), base));
        shape.append(QPointF(top.first().x(), base));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(shape);
        strokePolyline(p, top, colour, kLineWidth * 0.75);
    }
}

void ChartRenderer::paintBars2D(QPainter& p, const QList<int>& columns) const
{
    if (columns.isEmpty())
        return;
    const double width = barWidth();
    // The bar's width decides here, not the slot: three series in slots of 8 get bars about 2.1
    // wide and count as dense although their slots do not. Dense bars stay in the layer, so only
    // the other case needs the flush.
    const bool dense = width < kDenseSlot;
    const bool outline = width >= 5.0;
    if (!dense)
        m_layer->flush();
    QVarLengthArray<int, 8> order;
    for (int r = 0; r < m_state.rowCount(); ++r) {
        barOrder(r, order);
        for (int c : order) {
            const double v = m_state.values[size_t(c)][size_t(r)];
            if (isBlank(v))
                continue;
            const QColor colour = m_state.seriesAt(c).colour;
            const double base = baselineY(c);
            const double left = barCentre(c, r) - width / 2;
            // Taking the smaller and larger y gives a valid rectangle for negative values too,
            // which reach down from the baseline. A bar is at least one pixel wide, so it cannot
            // vanish.
            const QRectF bar(QPointF(left, std::min(base, yOf(c, v))), QPointF(left + std::max(width, 1.0), std::max(base, yOf(c, v))));
            if (dense) {
                m_layer->fill(bar, colour);
                continue;
            }
            p.fillRect(bar, colour);
            if (outline) {
                p.setPen(QPen(colour.darker(150), 1.0));
                p.setBrush(Qt::NoBrush);
                // The inset of half a pixel keeps the one-pixel outline inside the filled bar
                // instead of widening it into its neighbour.
                p.drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        }
    }
}

// ---------------------------------------------------------------- 3D series

void ChartRenderer::paintSeries3D(QPainter& p) const
{
    // Back rows first, so that nearer rows cover them.
    for (auto it = m_rows.crbegin(); it != m_rows.crend(); ++it) {
        // A line or area row holds exactly one column, so first() is the whole row. The bar row
        // passes all its columns, because their fronts and sides overlap and must be painted
        // together.
        switch (it->shape) {
        case SeriesShape::Line: paintRibbon3D(p, it->columns.first()); break;
        case SeriesShape::Area: paintArea3D(p, it->columns.first()); break;
        case SeriesShape::Bar: paintBars3D(p, it->columns, depthOf(it->columns.first())); break;
        }
    }
    // The primary axis is painted next and must not be covered by pixels still held in the layer.
    m_layer->flush();
}

void ChartRenderer::paintRibbon3D(QPainter& p, int column) const
{
    const QColor colour = lineColourOf(m_state.seriesAt(column));
    const QBrush top(faceTop(colour));
    const QBrush under(faceUnder(colour));
    const QColor edge = colour.darker(125);
    const Depth d = depthOf(column);
    if (m_slot < kDenseSlot) {
        const ColumnProfile line = profileOf(column);
        // The swept surface uses the top shade throughout, and the front edge is stroked over it.
        // project(0, 0, z0) is just the shift to that depth: z0 of 0.2 with a full shift of 40 and
        // 27.5 gives 8 right and 5.5 up.
        line.paintSweep(*m_layer, d.z0, d.z1, depthVector(), [&](int) { return top.color(); });
        line.stroke(*m_layer, 0.5, project(0, 0, d.z0), edge);
        return;
    }
    const SmoothDrawing smooth(*m_layer, p);
    for (const auto& [first, last] : runsOf(column)) {
        const QPolygonF pts = runPoints(column, first, last, m_slot * 0.3);
        p.setPen(Qt::NoPen);
        // The half width passed above turns a lone value into two points, so pts[1] exists here.
        if (first == last) {
            // A lone value: a short flat strip across its slot.
            p.setBrush(top);
            drawFace(p, project(pts[0].x(), pts[0].y(), d.z0), project(pts[1].x(), pts[1].y(), d.z0),
                     project(pts[1].x(), pts[1].y(), d.z1), project(pts[0].x(), pts[0].y(), d.z1));
            continue;
        }
        QPolygonF frontEdge;
        frontEdge.reserve(pts.size());
        QPointF a = project(pts[0].x(), pts[0].y(), d.z0);
        QPointF e = project(pts[0].x(), pts[0].y(), d.z1);
        frontEdge.append(a);
        for (qsizetype i = 1; i < pts.size(); ++i) {
            const QPointF b = project(pts[i].x(), pts[i].y(), d.z0);
            const QPointF c = project(pts[i].x(), pts[i].y(), d.z1);
            // The strip shows its top when its front edge runs below its back edge.
            const double cross = (b.x() - a.x()) * (e.y() - a.y()) - (b.y() - a.y()) * (e.x() - a.x());
            // For a back edge 8 right and 5.5 up from the front one, a level step of 10 gives -55
            // and shows the top. A rise of 20 over the same step gives 105: it is steeper than the
            // depth direction, so the underside is seen.
            p.setBrush(cross < 0 ? top : under);
            drawFace(p, a, b, c, e);
            frontEdge.append(b);
            // The next strip starts from the corners where this one ended, which leaves no gap
            // between them.
            a = b;
            e = c;
        }
        // Drawn after all strips, because a later strip could otherwise paint over part of the
        // edge.
        p.setPen(QPen(edge, 1.0));
        p.drawPolyline(frontEdge);
    }
}

void ChartRenderer::paintArea3D(QPainter& p, int column) const
{
    const QColor colour = m_state.seriesAt(column).colour;
    const QBrush top(faceTop(colour));
    const QBrush side(faceSide(colour));
    const std::vector<double>& values = m_state.values[size_t(column)];
    const Depth d = depthOf(column);
    const double base = baselineY(column);
    if (m_slot < kDenseSlot) {
        // The right end of each run, the top surface, then the front.
        for (const auto& [firstRow, lastRow] : runsOf(column)) {
            // The end face is a vertical line from the value to the baseline, one pixel wide and
            // swept back through the depth. Only right ends are needed, since the shift to the
            // right hides the left ones behind the front.
            ColumnProfile end(xOf(lastRow), xOf(lastRow) + 1.0);
            end.addSegment(QPointF(xOf(lastRow), yOf(column, values[size_t(lastRow)])), QPointF(xOf(lastRow), base), column);
            end.paintSweep(*m_layer, d.z0, d.z1, depthVector(), [&](int) { return side.color(); });
        }
        const ColumnProfile line = profileOf(column);
        line.paintSweep(*m_layer, d.z0, d.z1, depthVector(), [&](int) { return top.color(); });
        // The front is filled last and in the opaque series colour, so it covers whatever the
        // sweeps left in front of it.
        line.fillDown(*m_layer, base, project(0, 0, d.z0), [&](int) { return colour; });
        return;
    }
    const SmoothDrawing smooth(*m_layer, p);
    for (const auto& [firstRow, lastRow] : runsOf(column)) {
        const QPolygonF pts = runPoints(column, firstRow, lastRow, m_slot * 0.3);
        p.setPen(Qt::NoPen);
        // Right end face, then the top surface, then the front face over all.
        const QPointF last = pts.last();
        p.setBrush(side);
        drawFace(p, project(last.x(), last.y(), d.z0), project(last.x(), base, d.z0),
                 project(last.x(), base, d.z1), project(last.x(), last.y(), d.z1));
        p.setBrush(top);
        // No underside shade is needed as for a ribbon: where an area above the baseline rises
        // steeply, the strip falls behind the front face, which is painted later and covers it.
        for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
            drawFace(p, project(pts[i].x(), pts[i].y(), d.z0), project(pts[i + 1].x(), pts[i + 1].y(), d.z0),
                     project(pts[i + 1].x(), pts[i + 1].y(), d.z1), project(pts[i].x(), pts[i].y(), d.z1));
        }
        QPolygonF front;
        front.reserve(pts.size() + 2);
        for (const QPointF& pt : std::as_const(pts))
            front.append(project(pt.x(), pt.y(), d.z0));
        // Right baseline corner before left, continuing the direction of the points so that the
        // outline does not cross itself.
        front.append(project(pts.last().x(), base, d.z0));
        front.append(project(pts.first().x(), base, d.z0));
        p.setBrush(colour);
        p.setPen(QPen(colour.darker(125), 1.0));
        p.drawPolygon(front);
    }
}

void ChartRenderer::paintBars3D(QPainter& p, const QList<int>& columns, const Depth& d) const
{
    struct Faces {
        QColor front;
        QBrush top, side;
        QPen edge;
    };
    const double width = std::max(1.0, barWidth());
    const bool outline = width >= 6.0;
    // Shades and pens are worked out once for each series, not again for each bar. The list runs
    // parallel to `columns`.
    QList<Faces> faces;
    for (int c : columns) {
        const QColor colour = m_state.seriesAt(c).colour;
        faces.append({ colour, QBrush(faceTop(colour)), QBrush(faceSide(colour)),
                       outline ? QPen(colour.darker(160), 1.0) : QPen(Qt::NoPen) });
    }
    // The column must be one of `columns`; any other would give index -1.
    auto facesOf = [&](int c) -> const Faces& { return faces[columns.indexOf(c)]; };
    QVarLengthArray<int, 8> order;

    if (width < kDenseSlot) {
        // The tops swept back as one surface, then every front over it.
        ColumnProfile tops(m_front.left(), m_front.right() + 1.0);
        for (int r = 0; r < m_state.rowCount(); ++r) {
            for (int c : columns) {
                const double v = m_state.values[size_t(c)][size_t(r)];
                if (!isBlank(v)) {
                    const double x0 = barCentre(c, r) - width / 2;
                    // The upper edge of a bar is its value when positive and the baseline when
                    // negative. The column number goes in with the span, so the sweep can ask for
                    // that series' top colour.
                    tops.addSpan(x0, x0 + width, std::min(baselineY(c), yOf(c, v)), c);
                }
            }
        }
        tops.paintSweep(*m_layer, d.z0, d.z1, depthVector(), [&](int c) { return facesOf(c).top.color(); });
        // Fronts follow in a second pass, because a top swept to the right would otherwise cover
        // the front of the next bar. Bars this narrow get no side faces.
        for (int r = 0; r < m_state.rowCount(); ++r) {
            barOrder(r, order);
            for (int c : order) {
                const double v = m_state.values[size_t(c)][size_t(r)];
                if (isBlank(v))
                    continue;
                const double base = baselineY(c), x0 = barCentre(c, r) - width / 2;
                m_layer->fill(QRectF(project(x0, std::min(base, yOf(c, v)), d.z0), project(x0 + width, std::max(base, yOf(c, v)), d.z0)),
                              facesOf(c).front);
            }
        }
        return;
    }

    // The bars below go straight to the painter, so rows further back that are still in the layer
    // have to be painted first.
    m_layer->flush();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Left to right: each bar's front covers the side face of its left neighbour.
    for (int r = 0; r < m_state.rowCount(); ++r) {
        barOrder(r, order);
        for (int c : order) {
            const double v = m_state.values[size_t(c)][size_t(r)];
            if (isBlank(v))
                continue;
            const Faces& f = facesOf(c);
            const double base = baselineY(c);
            const double x0 = barCentre(c, r) - width / 2, x1 = x0 + width;
            const double yTop = std::min(base, yOf(c, v));
            const double yBottom = std::max(base, yOf(c, v));
            p.setPen(f.edge);
            p.setBrush(f.side);
            // Side and top come before the front, which then covers their shared edges cleanly.
            // For a negative value yTop is the baseline, so the top face lies at zero and the bar
            // hangs below it.
            drawFace(p, project(x1, yTop, d.z0), project(x1, yTop, d.z1), project(x1, yBottom, d.z1), project(x1, yBottom, d.z0));
            p.setBrush(f.top);
            drawFace(p, project(x0, yTop, d.z0), project(x0, yTop, d.z1), project(x1, yTop, d.z1), project(x1, yTop, d.z0));
            const QRectF front(project(x0, yTop, d.z0), project(x1, yBottom, d.z0));
            p.fillRect(front, f.front);
            // From 6 pixels the front gets an outline; narrower bars have a pen that draws
            // nothing, as edges would take up most of their colour.
            if (outline) {
                p.setBrush(Qt::NoBrush);
                p.drawRect(front);
            }
        }
    }
    p.restore();
}

} // namespace mxgraph
