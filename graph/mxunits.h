#pragma once
#include <QtGlobal>

namespace mxgraph {

// The control's geometry is given in twips (1440 to the logical inch);
// the page in centimetres. These are the only places that convert.
namespace units {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kCmPerInch = 2.54;

inline int twipsToPixels(double twips, double dpi)
{
    return qRound(twips * dpi / kTwipsPerInch);
}

inline double pixelsToTwips(double pixels, double dpi)
{
    return pixels * kTwipsPerInch / dpi;
}

inline double cmToDevice(double cm, double dpi)
{
    return cm * dpi / kCmPerInch;
}

inline double deviceToCm(double pixels, double dpi)
{
    return pixels * kCmPerInch / dpi;
}

} // namespace units
} // namespace mxgraph
