#pragma once
#include <QColor>
#include <QtGlobal>

// Colours as the engine and the form designs hold them: 32-bit values of
// red + 256 x green + 65536 x blue (so &H00FFC0C0 is red C0, green C0, blue FF).
namespace ui {

inline QColor vbColour(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline quint32 vbValue(const QColor& colour)
{
    return quint32(colour.red()) + 256u * quint32(colour.green()) + 65536u * quint32(colour.blue());
}


} // namespace ui
