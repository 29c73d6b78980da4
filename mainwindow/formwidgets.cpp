#include "formwidgets.h"

#include "startup/twips.h"

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace ui {

void setBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor backColour(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

void setForeColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor foreColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(QRect(left, top, width, height)));
}

double pointSize(const QFont& font) { return font.pointSizeF(); }

int roundHalfEven(double value) { return int(std::nearbyint(value)); }

} // namespace ui
