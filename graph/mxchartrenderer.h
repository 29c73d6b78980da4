#pragma once
#include "mxaxisscale.h"
#include "mxchartstate.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVarLengthArray>

class QPainter;

namespace mxgraph {

class ColumnProfile;
class DenseLayer;

// Lays out and paints one chart state on a rectangle of the given size
// (logical units, origin at the top left). 3D types use an oblique
// projection: the depth axis runs up and to the right. Lines stand in front,
// one depth row each; the bars share one row, side by side; areas, which
// would hide what stands behind them, are at the back.
class ChartRenderer {
public:
    ChartRenderer(const ChartState& state, const QSizeF& size, const QFont& font);

    void paint(QPainter& painter) const;

    // The front plane of the plot area, and the whole plot with its depth.
    QRectF plotRect() const { return m_front; }
    QRectF plotArea() const { return m_front.united(m_front.translated(m_dx, -m_dy)); }
    // Where the value of (column, row) is drawn, on the front face of the
    // series; a null point when the value is blank or the series not shown.
    QPointF pointPosition(int column, int row) const;
    QRectF axisTitleRect(ChartAxis axis) const;
    QRectF legendRect() const { return m_legendRect; }

private:
    struct Depth {
        double z0 = 0.0;
        double z1 = 0.0;
    };
    // A depth row of a 3D chart: one line or area series, or every bar
    // series side by side.
    struct DepthRow {
        SeriesShape shape = SeriesShape::Bar;
        QList<int> columns;
    };

    void layout();
    AxisScale scaleFor(bool secondary, int maxTicks) const;
    const AxisScale& scaleOf(int column) const;
    double xOf(int row) const;
    double yOf(int column, double value) const;
    // Centre of the bar of `column` in `row`, among the bar series drawn side by side.
    double barCentre(int column, int row) const;
    double barWidth() const;
    // The bar series of `row` in the order they are painted.
    void barOrder(int row, QVarLengthArray<int, 8>& order) const;
    double baselineY(int column) const;
    QPointF project(double x, double y, double z) const;
    QPointF depthVector() const; // where the full depth moves a point
    // The column outline of a series, for dense data.
    ColumnProfile profileOf(int column) const;
    Depth depthOf(int column) const;

    void paintTitle(QPainter& p) const;
    void paintWalls(QPainter& p) const;
    void paintGrid(QPainter& p) const;
    void paintValueAxis(QPainter& p, ChartAxis axis) const;
    void paintCategoryAxis(QPainter& p) const;
    void paintLegend(QPainter& p) const;
    void paintSeries2D(QPainter& p) const;
    void paintSeries3D(QPainter& p) const;
    void paintLine2D(QPainter& p, int column) const;
    void paintArea2D(QPainter& p, int column) const;
    void paintBars2D(QPainter& p, const QList<int>& columns) const;
    void paintRibbon3D(QPainter& p, int column) const;
    void paintArea3D(QPainter& p, int column) const;
    void paintBars3D(QPainter& p, const QList<int>& columns, const Depth& depth) const;

    // Runs of consecutive non-blank rows of a column: [first, last].
    QList<QPair<int, int>> runsOf(int column) const;
    // The points (x, y) of one run on the front plane; a lone value becomes
    // a short level segment `halfWidth` either side of it.
    QPolygonF runPoints(int column, int first, int last, double halfWidth) const;

    const ChartState& m_state;
    QSizeF m_size;
    QFont m_font;
    QFont m_boldFont;
    QFont m_titleFont;
    double m_lineHeight = 0.0;
    double m_margin = 0.0;

    QList<int> m_visible;
    QList<int> m_barColumns; // shown series drawn as bars
    QList<DepthRow> m_rows;  // 3D only, front to back
    bool m_showPrimary = true;
    bool m_showSecondary = false;
    AxisScale m_primary;
    AxisScale m_secondary;

    QRectF m_titleRect;
    QRectF m_front;     // front plane of the plot
    double m_dx = 0.0;  // projection of the full depth
    double m_dy = 0.0;
    double m_slot = 1.0; // width of one category
    bool m_barsOverlap = false;
    double m_primaryLabelWidth = 0.0;
    double m_secondaryLabelWidth = 0.0;
    QRectF m_primaryTitleRect;
    QRectF m_secondaryTitleRect;
    QRectF m_categoryTitleRect;
    double m_categoryLabelTop = 0.0;
    int m_labelStep = 1;
    QRectF m_legendRect;
    mutable DenseLayer* m_layer = nullptr; // while painting
};

} // namespace mxgraph
