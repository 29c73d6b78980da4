#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Forms give their positions and sizes in twips: 1440 twips to the logical
// inch. These turn them into pixels through the primary screen's logical
// resolution (96 dots per inch when there is no screen).
namespace ui {

inline constexpr int kTwipsPerInch = 1440;

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
QPoint twipsToPixels(const QPoint& twips);
QSize twipsToPixels(const QSize& twips);
// Left, top, width and height each converted.
QRect twipsToPixels(const QRect& twips);

double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

} // namespace ui
