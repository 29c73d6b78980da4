/*
 * Reduces lines and bar tops to a highest and a lowest y per pixel column, then paints those
 * columns as thin rectangles. Adding comes first: addSegment and addSpan both go through take,
 * which merges each height into its column. fillDown, stroke and paintSweep only read the result,
 * so one profile can be painted several times at different offsets or depths. Their rectangles go
 * to a DenseLayer, which puts them on the painter when flushed.
 */
#include "mxcolumnprofile.h"
#include "mxdenselayer.h"

#include <algorithm>
#include <cmath>

namespace mxgraph {

ColumnProfile::ColumnProfile(double left, double right)
    : m_first(int(std::floor(left)))
{
    m_columns.resize(size_t(std::max(1, int(std::ceil(right)) - m_first)));
}

void ColumnProfile::take(int column, double y, int tag)
{
    const int i = column - m_first;
    if (i < 0 || i >= int(m_columns.size()))
        return;
    Column& c = m_columns[size_t(i)];
    if (c.tag < 0) {
        c = { y, y, tag };
        return;
    }
    // y grows downwards, so the smaller value is the higher point. On a tie the earlier tag stays.
    if (y < c.top) {
        c.top = y;
        c.tag = tag;
    }
    c.bottom = std::max(c.bottom, y);
}

void ColumnProfile::addSegment(const QPointF& a, const QPointF& b, int tag)
{
    const QPointF& left = a.x() <= b.x() ? a : b;
    const QPointF& right = a.x() <= b.x() ? b : a;
    const double width = right.x() - left.x();
    auto yAt = [&](double x) {
        return width <= 0.0 ? left.y() : left.y() + (right.y() - left.y()) * (std::clamp(x, left.x(), right.x()) - left.x()) / width;
    };
    const int first = int(std::floor(left.x()));
    const int last = int(std::floor(right.x()));
    // From (2.5, 10) to (4.5, 30), columns 2, 3 and 4 get 10 to 15, 15 to 25 and 25 to 30. The
    // clamp in yAt keeps the end columns from running past the segment.
    for (int column = first; column <= last; ++column) {
        // The segment's ends within this column.
        take(column, yAt(column), tag);
        take(column, yAt(column + 1.0), tag);
    }
}

void ColumnProfile::addSpan(double x0, double x1, double y, int tag)
{
    const int first = int(std::floor(x0));
    // A bar from 2 to 5 takes columns 2 to 4; one with no width still gets a column.
    const int last = std::max(first, int(std::ceil(x1)) - 1);
    for (int column = first; column <= last; ++column)
        take(column, y, tag);
}

void ColumnProfile::fillDown(DenseLayer& layer, double base, const QPointF& offset, const Colour& colour) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        if (c.tag < 0)
            continue;
        const double x = m_first + double(i) + offset.x();
        // A top that lies below the base is filled from the base down to it, so the two are put in
        // order here.
        const double top = std::min(c.top, base) + offset.y();
        const double bottom = std::max(c.top, base) + offset.y();
        layer.fill(QRectF(x, top, 1.0, std::max(1.0, bottom - top)), colour(c.tag));
    }
}

void ColumnProfile::stroke(DenseLayer& layer, double halfWidth, const QPointF& offset, const QColor& colour) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        if (c.tag < 0)
            continue;
        const double top = c.top - halfWidth + offset.y();
        layer.fill(QRectF(m_first + double(i) + offset.x(), top, 1.0, c.bottom + halfWidth + offset.y() - top), colour);
    }
}

void ColumnProfile::paintSweep(DenseLayer& layer, double z0, double z1, const QPointF& depth, const Colour& colour) const
{
    // A point of column x lands, at depth z, in screen column x + z * depth.x.
    // So screen column X holds the profile columns X - z1 * dx to X - z0 * dx,
    // each raised by its depth.
    const double dx = depth.x();
    const double dy = depth.y();
    // The loop below divides by dx.
    if (dx <= 0.0)
        return;
    const int count = int(m_columns.size());
    const int firstScreen = int(std::floor(z0 * dx));
    const int lastScreen = count - 1 + int(std::ceil(z1 * dx));
    for (int X = firstScreen; X <= lastScreen; ++X) {
        double top = HUGE_VAL;
        double bottom = -HUGE_VAL;
        int tag = -1;
        const int from = std::max(0, int(std::floor(X - z1 * dx)));
        const int to = std::min(count - 1, int(std::ceil(X - z0 * dx)));
        for (int i = from; i <= to; ++i) {
            const Column& c = m_columns[size_t(i)];
            if (c.tag < 0)
                continue;
            // With dx 10 and depths 0 to 1, screen column 12 reads columns 2 to 12: column 2 at
            // depth 1, column 12 at depth 0. The clamp is for the extra columns that rounding lets
            // in.
            const double z = std::clamp((X - i) / dx, z0, z1);
            if (c.top + z * dy < top) {
                top = c.top + z * dy;
                tag = c.tag;
            }
            bottom = std::max(bottom, c.bottom + z * dy);
        }
        if (tag >= 0)
            layer.fill(QRectF(m_first + X, top, 1.0, std::max(1.0, bottom - top + 1.0)), colour(tag));
    }
}

} // namespace mxgraph
