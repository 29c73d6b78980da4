#pragma once
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRgb>

class QColor;
class QPainter;

namespace mxgraph {

// A see-through picture over part of the chart at the painter's device
// resolution, filled rectangle by rectangle with plain pixel writes and
// then drawn onto the painter in one go.
//
// Dense data is drawn as hundreds of rectangles one pixel wide. Each such
// rectangle costs QPainter a span per pixel row, and large span lists are
// handed to worker threads: thousands of them took tens of milliseconds.
// Written here they cost only their pixels.
class DenseLayer {
public:
    // `area` in the painter's logical coordinates.
    DenseLayer(QPainter& painter, const QRectF& area);

    // Fills a rectangle in logical coordinates; later fills cover earlier
    // ones. A see-through colour stays see-through when the layer is drawn.
    void fill(const QRectF& rect, const QColor& colour);
    // Draws what was filled since the last flush onto the painter.
    void flush();

private:
    void ensureImage(); // made on first use: most charts need none

    QPainter& m_painter;
    QRectF m_area;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QImage m_image;
    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRect m_dirty;
};

} // namespace mxgraph
