/*
 * Collects many small rectangles in an image and hands them to the painter in one draw. The scale
 * is read from the painter once, at construction, so that image pixels match device pixels. fill
 * writes pixels directly and widens the dirty rectangle; nothing reaches the painter until flush,
 * which draws that part and clears it for the next batch.
 */
#include "mxdenselayer.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mxgraph {

DenseLayer::DenseLayer(QPainter& painter, const QRectF& area)
    : m_painter(painter), m_area(area)
{
    const QTransform t = painter.combinedTransform();
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // hypot gives the length of the transformed unit vector, so a rotation does not change the
    // scale. The lower limit keeps the divisions in flush away from zero.
    m_scaleX = std::max(0.01, std::hypot(t.m11(), t.m12()) * ratio);
    m_scaleY = std::max(0.01, std::hypot(t.m21(), t.m22()) * ratio);
}

void DenseLayer::ensureImage()
{
    if (!m_image.isNull())
        return;
    const QSize pixels(std::max(1, int(std::ceil(m_area.width() * m_scaleX))), std::max(1, int(std::ceil(m_area.height() * m_scaleY))));
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    // Later fills write through this pointer, so it holds only as long as m_image keeps the same
    // buffer.
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
    m_stride = m_image.bytesPerLine() / int(sizeof(QRgb));
}

void DenseLayer::fill(const QRectF& rect, const QColor& colour)
{
    ensureImage();
    const int x0 = std::max(0, int(std::floor((rect.left() - m_area.left()) * m_scaleX)));
    // Rounding outwards and the x0 + 1 give a thin rectangle at least one pixel; the outer min
    // then clips it to the image.
    const int x1 = std::min(m_image.width(), std::max(x0 + 1, int(std::ceil((rect.right() - m_area.left()) * m_scaleX))));
    const int y0 = std::max(0, int(std::floor((rect.top() - m_area.top()) * m_scaleY)));
    const int y1 = std::min(m_image.height(), std::max(y0 + 1, int(std::ceil((rect.bottom() - m_area.top()) * m_scaleY))));
    if (x0 >= x1 || y0 >= y1)
        return;
    const QRgb pixel = qPremultiply(colour.rgba());
    const int width = x1 - x0;
    QRgb* row = m_bits + qsizetype(y0) * m_stride + x0;
    if (width == 1) {
        // Pixels are replaced, not blended: within a batch the last fill wins, even with a
        // translucent colour.
        for (int y = y0; y < y1; ++y, row += m_stride)
            *row = pixel;
    } else {
        for (int y = y0; y < y1; ++y, row += m_stride)
            std::fill_n(row, width, pixel);
    }
    // QRect takes its bottom right corner as inclusive, hence the - 1.
    m_dirty |= QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void DenseLayer::flush()
{
    if (m_dirty.isEmpty())
        return;
    const QRectF target(m_area.left() + m_dirty.left() / m_scaleX, m_area.top() + m_dirty.top() / m_scaleY,
                        m_dirty.width() / m_scaleX, m_dirty.height() / m_scaleY);
    m_painter.drawImage(target, m_image, m_dirty);
    QRgb* row = m_bits + qsizetype(m_dirty.top()) * m_stride + m_dirty.left();
    for (int y = m_dirty.top(); y <= m_dirty.bottom(); ++y, row += m_stride)
        std::fill_n(row, m_dirty.width(), QRgb(0));
    m_dirty = QRect();
}

} // namespace mxgraph
