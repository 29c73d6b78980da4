#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Forms give their positions and sizes in twips: 1440 twips to the logical
// inch. These turn them into pixels through the primary screen's logical
// resolution (96 dots per inch when there is no screen).
//
// The main window's pages are drawn larger on large screens: a page carries
// a scale (see scaledlayout.h) and twips of a widget on it are multiplied by
// it. The forms without a widget to go by, and widgets on no scaled page
// (dialogs, the toolbar), take the design's own size.
namespace ui {

inline constexpr int kTwipsPerInch = 1440;
// The dynamic property in which a page carries its scale.
inline constexpr char kTwipsScaleProperty[] = "twipsScale";

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
QPoint twipsToPixels(const QPoint& twips);
QSize twipsToPixels(const QSize& twips);
// Left, top, width and height each converted.
QRect twipsToPixels(const QRect& twips);

double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

// The scale of the page `widget` lies on (or is): 1 on none.
double twipsScale(const QWidget* widget);
// Twips of a widget on a page, in pixels at the page's scale.
int twipsToPixelsX(const QWidget* on, double twips);
int twipsToPixelsY(const QWidget* on, double twips);

} // namespace ui
