#pragma once
#include <QFont>

class QWidget;

// The main window's pages are designed for a screen of 800 x 600 pixels and
// drawn larger on larger screens, keeping their proportions: a page is laid
// out at a scale (1 for the design's own size), which the window sets from
// its size.
//
// scaleLayout re-places everything on the page at a new scale: every widget
// keeps its design place, size, font size and icon size, multiplied by the
// scale. What the page's own code places or sizes in between (through the
// twips helpers, which know the page's scale, or from the sizes of other
// widgets and fonts on it) counts as laid out at the scale then in force.
// Widgets that lay out their own inside (lists, boxes with a layout, and
// those marked with keepOwnLayout) are placed and sized, their inside left
// to them. Windows (dialogs) opened from a page keep their own size.
namespace ui {

void scaleLayout(QWidget* page, double scale);

// scaleLayout places and sizes the widget but leaves what lies on it alone.
void keepOwnLayout(QWidget* widget);

// The font at the scale of the page `on` lies on: a font made for the
// design, to measure or draw with on a page.
QFont scaledFont(const QWidget* on, QFont font);

} // namespace ui
