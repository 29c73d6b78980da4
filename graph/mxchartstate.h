#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace mxgraph {

// A table handed to the chart: each row is the row label followed by one
// value per data column. Values are numbers, or blank (empty or null).
using ChartTable = QList<QVariantList>;

// Chart types, numbered as the chart type codes the control uses.
enum class ChartType {
    Bar3D = 0,
    Bar2D = 1,
    Line3D = 2,
    Line2D = 3,
    Combination3D = 8,
    Combination2D = 9,
};

// How one series is drawn inside a combination chart.
enum class SeriesType {
    Default = -1, // bars
    Bar3D = 0,
    Bar2D = 1,
    Line3D = 5,
    Line2D = 6,
    Area3D = 7,
    Area2D = 8,
};

enum class ChartAxis { Category = 0, Primary = 1, Secondary = 2 };

// The shape a series takes once the chart type is applied.
enum class SeriesShape { Line, Bar, Area };

struct SeriesSettings {
    QString label;
    QColor colour = Qt::black;
    // The colour its lines take; invalid: the series colour.
    QColor lineColour;
    bool secondary = false;
    bool hidden = false;
    SeriesType type = SeriesType::Default;
};

struct AxisSettings {
    QString title;
    QColor titleColour = Qt::black;
    QColor lineColour = Qt::black;
};

// Everything the chart draws from.
struct ChartState {
    ChartType type = ChartType::Line2D;
    QString title;
    int columnCount = 1;
    QStringList rowLabels;
    ChartTable table;                       // as loaded, for reading back
    std::vector<std::vector<double>> values; // [column][row], NaN when blank
    std::vector<SeriesSettings> series;      // never shrinks: settings outlive a smaller table
    AxisSettings axes[3];

    int rowCount() const { return int(rowLabels.size()); }
    bool is3D() const { return type == ChartType::Bar3D || type == ChartType::Line3D || type == ChartType::Combination3D; }
    SeriesShape shapeOf(int column) const;
    const SeriesSettings& seriesAt(int column) const { return series[size_t(column)]; }
    // The series that are drawn: columns in range and not hidden.
    QList<int> visibleSeries() const;
    bool usesSecondaryAxis() const;
};

} // namespace mxgraph
