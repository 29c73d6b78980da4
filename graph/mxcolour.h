#pragma once
#include <QColor>
#include <QtGlobal>

namespace mxgraph {

// Colours cross the control's interface as 32-bit values
// red + 256 * green + 65536 * blue; a negative value names a system colour.
namespace colour {

constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct Components {
    qint16 r = 0;
    qint16 g = 0;
    qint16 b = 0;
};

// The three components of a colour value; a system colour gives 0, 0, 0.
Components split(qint32 value);

// The components with every one below 224 dropped to 0, so that a pale
// colour becomes the pure colour it leans to.
Components saturate(qint32 value);

// The colour to paint for a value; a system colour gives `systemColour`.
QColor toQColor(qint32 value, const QColor& systemColour);

inline QColor toQColor(const Components& c) { return QColor(c.r, c.g, c.b); }

// The shade an operator's lines are drawn in: the same hue, two thirds as
// bright, so that even a yellow line reads on white.
inline QColor lineShade(const QColor& c) { return c.darker(150); }

} // namespace colour
} // namespace mxgraph
