#pragma once
#include <QColor>
#include <QPointF>
#include <functional>
#include <vector>

namespace mxgraph {

class DenseLayer;

// The outline of dense data, one entry per pixel column: the highest and the
// lowest point the data reaches in that column, and which series is on top.
//
// With hundreds of points across a few hundred pixels, drawing every face
// or every segment of an area spends its time on shapes no one can see;
// filling whole pixel columns gives the same picture at a small fraction of
// the cost.
class ColumnProfile {
public:
    // Pixel columns covering the x range [left, right).
    ColumnProfile(double left, double right);

    // A straight piece of a line from a to b; `tag` names its series.
    void addSegment(const QPointF& a, const QPointF& b, int tag);
    // A flat top from x0 to x1 at height y (a bar).
    void addSpan(double x0, double x1, double y, int tag);

    using Colour = std::function<QColor(int tag)>;

    // Fills each column from its highest point down to `base`, moved by
    // `offset` (the front face of an area or of bars at some depth).
    void fillDown(DenseLayer& layer, double base, const QPointF& offset, const Colour& colour) const;
    // Fills what the outline covers when swept back through the depth from
    // z0 to z1, where depth 1 moves a point by `depth` (a ribbon, the top
    // surface of an area, the tops of bars).
    // Draws the outline itself as a line `halfWidth` thick on each side,
    // moved by `offset`.
    void stroke(DenseLayer& layer, double halfWidth, const QPointF& offset, const QColor& colour) const;
    void paintSweep(DenseLayer& layer, double z0, double z1, const QPointF& depth, const Colour& colour) const;

private:
    struct Column {
        double top = 0.0;
        double bottom = 0.0;
        int tag = -1; // -1: nothing in this column
    };
    void take(int column, double y, int tag);

    int m_first = 0;
    std::vector<Column> m_columns;
};

} // namespace mxgraph
