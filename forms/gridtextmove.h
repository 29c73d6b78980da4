#pragma once

class QTableView;
class QWidget;

namespace ui {

// Places a text box exactly over the current cell of a grid: at the cell's
// top-left corner (as the grid itself lays its cells out: fixed cells,
// scrolling, grid lines and border included) plus two pixels. The box keeps
// its size. The box may lie in any container.
void grid_text_move(const QTableView& grid, QWidget& textBox);

} // namespace ui
