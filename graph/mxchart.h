#pragma once
#include "mxchartstate.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace mxgraph {

// The chart component of the graph control: a line, bar or combination
// chart in 2D or 3D, drawn with QPainter. Series and data columns are
// numbered from 1. Every operation schedules a redraw.
//
// The control drives the chart through the operations only; the read-back
// members (properties and invokables) let tests see what the chart holds
// and where it draws it.
class MxChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int chartType READ chartTypeCode)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(int columnCount READ columnCount)
    Q_PROPERTY(int rowCount READ rowCount)
    Q_PROPERTY(QRectF plotRect READ plotRect)
    Q_PROPERTY(QRectF plotArea READ plotArea)
public:
    explicit MxChart(QWidget* parent = nullptr);

    // Data
    void setColumnCount(int count);
    // Rows of (label, value of column 1, value of column 2, ...); a missing
    // or empty value is a blank, drawn as a gap.
    void setChartData(const ChartTable& table);
    void setColumnLabel(int column, const QString& label);

    // Type
    void setChartType(ChartType type);
    void setSeriesType(int series, SeriesType type);

    // Series
    void setSeriesAxis(int series, ChartAxis axis); // Primary or Secondary
    void setSeriesColour(int series, int red, int green, int blue);
    // The colour of the series where it is drawn as a line; an invalid
    // colour draws it in the series colour.
    void setSeriesLineColour(int series, const QColor& colour);
    void setSeriesHidden(int series, bool hidden);

    // Axes and title
    void setAxisTitle(ChartAxis axis, const QString& text);
    void setAxisTitleColour(ChartAxis axis, int red, int green, int blue);
    void setAxisLineColour(ChartAxis axis, int red, int green, int blue);
    void setTitle(const QString& title);

    // Picture: the chart as shown, onto the clipboard.
    void copyPicture() const;
    // The chart laid out on `logicalSize` and rendered at `scale` device
    // pixels per logical unit.
    QImage picture(const QSize& logicalSize, qreal scale = 1.0) const;

    // Reading back
    int chartTypeCode() const { return int(m_state.type); }
    QString title() const { return m_state.title; }
    int columnCount() const { return m_state.columnCount; }
    int rowCount() const { return m_state.rowCount(); }
    QRectF plotRect() const;
    QRectF plotArea() const;
    Q_INVOKABLE QVariant cell(int row, int column) const;
    Q_INVOKABLE QString columnLabel(int column) const;
    Q_INVOKABLE bool isSeriesHidden(int series) const;
    Q_INVOKABLE int seriesTypeCode(int series) const;
    Q_INVOKABLE QPointF pointPosition(int series, int row) const;
    Q_INVOKABLE QRectF axisTitleRect(int axis) const;

    QSize sizeHint() const override { return { 320, 240 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SeriesSettings& seriesSettings(int series);
    QFont chartFont() const;
    void changed();

    ChartState m_state;
};

} // namespace mxgraph
