/*
 * Unpacks colour values by division and remainder, with negative values handled before any
 * arithmetic.
 */
#include "mxcolour.h"

namespace mxgraph::colour {

Components split(qint32 value)
{
    if (value < 0)
        return {};
    // 1000 is 232 + 3 * 256, so it gives 232, 3, 0.
    return { qint16(value % 256), qint16((value / 256) % 256), qint16((value / 65536) % 256) };
}

Components saturate(qint32 value)
{
    Components c = split(value);
    for (qint16* part : { &c.r, &c.g, &c.b }) {
        if (*part < 224)
            *part = 0;
    }
    return c;
}

QColor toQColor(qint32 value, const QColor& systemColour)
{
    if (value < 0)
        return systemColour;
    return toQColor(split(value));
}

} // namespace mxgraph::colour
