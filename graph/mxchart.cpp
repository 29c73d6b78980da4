/*
 * Holds the chart's settings and data in one state object and hands that object to a short-lived
 * ChartRenderer whenever something is drawn or measured. The setters write to the state and
 * schedule a repaint; they draw nothing themselves. Painting, the clipboard picture and the
 * position queries each build a new renderer from the current state, size and font, so what a
 * query reports matches what a paint at that moment would show.
 */
#include "mxchart.h"
#include "mxchartrenderer.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>
#include <limits>

namespace mxgraph {

MxChart::MxChart(QWidget* parent) : QWidget(parent)
{
    // Qt then skips clearing the widget before a paint, which works because the renderer fills the
    // whole area with its background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_state.series.resize(1);
    m_state.values.resize(1);
}

SeriesSettings& MxChart::seriesSettings(int series)
{
    // Numbers below 1 fall back to the first series, and a number past the end grows the list. The
    // list does not shrink, and the returned reference holds only until the next growth.
    const size_t index = size_t(std::max(1, series) - 1);
    if (m_state.series.size() <= index)
        m_state.series.resize(index + 1);
    return m_state.series[index];
}

void MxChart::changed()
{
    update();
}

void MxChart::setColumnCount(int count)
{
    m_state.columnCount = std::max(1, count);
    // Makes sure settings exist for the last column. After a lower count the settings of higher
    // series stay, so raising the count again brings back their labels and colours.
    seriesSettings(m_state.columnCount);
    setChartData(m_state.table); // the columns of the loaded table follow the new count
}

void MxChart::setChartData(const ChartTable& table)
{
    const double blank = std::numeric_limits<double>::quiet_NaN();
    // setColumnCount passes the stored table itself, which needs no copy, only a new reading of
    // its cells.
    if (&table != &m_state.table)
        m_state.table = table;
    m_state.rowLabels.clear();
    m_state.rowLabels.reserve(m_state.table.size());
    // Every value starts as NaN, the mark for a blank, and only finite numbers replace it. With
    // three columns, the row ("Jan", 5, "x") becomes 5, blank, blank: the text fails to convert
    // and the third cell is absent.
    m_state.values.assign(size_t(m_state.columnCount), std::vector<double>(size_t(m_state.table.size()), blank));
    for (qsizetype r = 0; r < m_state.table.size(); ++r) {
        const QVariantList& row = m_state.table[r];
        m_state.rowLabels.append(row.isEmpty() ? QString() : row.first().toString());
        for (int c = 0; c < m_state.columnCount && c + 1 < row.size(); ++c) {
            const QVariant& cell = row[c + 1];
            bool ok = false;
            const double v = cell.isNull() ? blank : cell.toDouble(&ok);
            if (ok && std::isfinite(v))
                m_state.values[size_t(c)][size_t(r)] = v;
        }
    }
    changed();
}

void MxChart::setColumnLabel(int column, const QString& label)
{
    seriesSettings(column).label = label;
    changed();
}

void MxChart::setChartType(ChartType type)
{
    m_state.type = type;
    changed();
}

void MxChart::setSeriesType(int series, SeriesType type)
{
    seriesSettings(series).type = type;
    changed();
}

void MxChart::setSeriesAxis(int series, ChartAxis axis)
{
    seriesSettings(series).secondary = axis == ChartAxis::Secondary;
    changed();
}

void MxChart::setSeriesColour(int series, int red, int green, int blue)
{
    seriesSettings(series).colour = QColor(red, green, blue);
    changed();
}

void MxChart::setSeriesLineColour(int series, const QColor& colour)
{
    seriesSettings(series).lineColour = colour;
    changed();
}

void MxChart::setSeriesHidden(int series, bool hidden)
{
    seriesSettings(series).hidden = hidden;
    changed();
}

void MxChart::setAxisTitle(ChartAxis axis, const QString& text)
{
    m_state.axes[int(axis)].title = text;
    changed();
}

void MxChart::setAxisTitleColour(ChartAxis axis, int red, int green, int blue)
{
    m_state.axes[int(axis)].titleColour = QColor(red, green, blue);
    changed();
}

void MxChart::setAxisLineColour(ChartAxis axis, int red, int green, int blue)
{
    m_state.axes[int(axis)].lineColour = QColor(red, green, blue);
    changed();
}

void MxChart::setTitle(const QString& title)
{
    m_state.title = title;
    changed();
}

QFont MxChart::chartFont() const
{
    // Pixel-sized, so that the chart scales as one picture when printed.
    QFont f = font();
    f.setPixelSize(std::max(8, QFontInfo(font()).pixelSize()));
    return f;
}

QImage MxChart::picture(const QSize& logicalSize, qreal scale) const
{
    // Rounding up keeps a partly covered last pixel: 321 units at scale 1.5 need 482 pixels, not
    // 481. The white fill below covers what the renderer leaves of that pixel.
    const QSize pixels(qCeil(logicalSize.width() * scale), qCeil(logicalSize.height() * scale));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(scale, scale);
    ChartRenderer(m_state, logicalSize, chartFont()).paint(p);
    return image;
}

void MxChart::copyPicture() const
{
    QGuiApplication::clipboard()->setImage(picture(size()));
}

QRectF MxChart::plotRect() const
{
    return ChartRenderer(m_state, size(), chartFont()).plotRect();
}

QRectF MxChart::plotArea() const
{
    return ChartRenderer(m_state, size(), chartFont()).plotArea();
}

QVariant MxChart::cell(int row, int column) const
{
    // Column 0 is the row label and column n the nth value, as supplied, even where the chart
    // treats that value as a blank.
    if (row < 0 || row >= m_state.table.size() || column < 0 || column >= m_state.table[row].size())
        return {};
    return m_state.table[row][column];
}

QString MxChart::columnLabel(int column) const
{
    // The limit is the settings list, not the column count, so labels beyond the current count can
    // still be read.
    if (column < 1 || column > int(m_state.series.size()))
        return {};
    return m_state.seriesAt(column - 1).label;
}

bool MxChart::isSeriesHidden(int series) const
{
    return series >= 1 && series <= int(m_state.series.size()) && m_state.seriesAt(series - 1).hidden;
}

int MxChart::seriesTypeCode(int series) const
{
    if (series < 1 || series > int(m_state.series.size()))
        return int(SeriesType::Default);
    return int(m_state.seriesAt(series - 1).type);
}

QPointF MxChart::pointPosition(int series, int row) const
{
    // Series count from 1 here and from 0 in the renderer, while rows count from 0 in both. The
    // renderer checks the range, so series 0 yields a null point.
    return ChartRenderer(m_state, size(), chartFont()).pointPosition(series - 1, row);
}

QRectF MxChart::axisTitleRect(int axis) const
{
    if (axis < 0 || axis > 2)
        return {};
    return ChartRenderer(m_state, size(), chartFont()).axisTitleRect(ChartAxis(axis));
}

void MxChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    ChartRenderer(m_state, size(), chartFont()).paint(p);
}

} // namespace mxgraph
