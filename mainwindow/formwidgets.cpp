/*
 * Small helpers that colour, place and measure widgets, with a delegate that shrinks list text to
 * fit its row. Each colour setter writes several palette roles and the matching getter reads one
 * of them back.
 */
#include "formwidgets.h"

#include "startup/twips.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace {

// Draws each entry in the view's font, or as much smaller as it needs to fit.
class FittingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        constexpr double kSmallest = 8.0;
        // Eight pixels of the row's width are held back from the text.
        const int room = option->rect.width() - 8;
        if (room <= 0)
            return;
        // Goes down half a point at a time: a 12 point font takes at most eight steps to reach 8.
        // Text still too wide at 8 points stays at that size.
        while (option->font.pointSizeF() > kSmallest
               && QFontMetrics(option->font).horizontalAdvance(option->text) > room)
            option->font.setPointSizeF(std::max(kSmallest, option->font.pointSizeF() - 0.5));
        // The option carries its metrics apart from its font, so they must be renewed after the
        // font shrinks.
        option->fontMetrics = QFontMetrics(option->font);
    }
};

} // namespace

namespace ui {

void setBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Plain widgets, entry fields and buttons take their background from different roles, so all
    // three are set.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    widget->setPalette(palette);
    // Without this a plain widget would not paint its own background.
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

// In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

void fitEntriesToWidth(QAbstractItemView* list)
{
    // A view does not own its delegate, so the list is made its parent to have it deleted.
    list->setItemDelegate(new FittingDelegate(list));
}

} // namespace ui
