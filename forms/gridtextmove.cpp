/*
 * Goes through global coordinates to carry the current cell's corner into the text box's parent;
 * without a valid cell the viewport's own corner is used.
 */
#include "gridtextmove.h"

#include <QTableView>

namespace ui {

void grid_text_move(const QTableView& grid, QWidget& textBox)
{
    const QRect cell = grid.visualRect(grid.currentIndex());
    const QPoint inViewport = cell.isValid() ? cell.topLeft() : QPoint(0, 0);
    const QPoint global = grid.viewport()->mapToGlobal(inViewport);
    const QWidget* container = textBox.parentWidget();
    const QPoint inContainer = container ? container->mapFromGlobal(global) : global;
    textBox.move(inContainer + QPoint(2, 2));
}

} // namespace ui
