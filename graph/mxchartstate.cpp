/*
 * Derives from the stored settings the shape a column is drawn in, which columns are shown and
 * whether a secondary axis is in use.
 */
#include "mxchartstate.h"

namespace mxgraph {

SeriesShape ChartState::shapeOf(int column) const
{
    // The plain bar and line types override the series' own type; only the combination types go on
    // to the second switch.
    switch (type) {
    case ChartType::Bar2D:
    case ChartType::Bar3D:
        return SeriesShape::Bar;
    case ChartType::Line2D:
    case ChartType::Line3D:
        return SeriesShape::Line;
    case ChartType::Combination2D:
    case ChartType::Combination3D:
        break;
    }
    switch (seriesAt(column).type) {
    case SeriesType::Line2D:
    case SeriesType::Line3D:
        return SeriesShape::Line;
    case SeriesType::Area2D:
    case SeriesType::Area3D:
        return SeriesShape::Area;
    case SeriesType::Default:
    case SeriesType::Bar2D:
    case SeriesType::Bar3D:
        break;
    }
    return SeriesShape::Bar;
}

QList<int> ChartState::visibleSeries() const
{
    QList<int> columns;
    // Bounded by columnCount, as series may still hold settings for columns beyond the table.
    for (int c = 0; c < columnCount; ++c) {
        if (!seriesAt(c).hidden)
            columns.append(c);
    }
    return columns;
}

bool ChartState::usesSecondaryAxis() const
{
    for (int c = 0; c < columnCount; ++c) {
        if (seriesAt(c).secondary)
            return true;
    }
    return false;
}

} // namespace mxgraph
