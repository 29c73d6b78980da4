#pragma once

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

namespace ui {

// Feeds a list or a chooser with one column of a recordset (a teacher's or
// student's "Name"). The view is handed that column alone, through a proxy
// it owns: neither the view nor anything reading it, screen readers
// included, reaches the rows' other columns (numbers, stored passwords).
// Rows stay as the recordset has them, so row n of the view is row n of
// the recordset. Called again, the same proxy takes the new source and
// column and the view keeps its selection model. A null source leaves the
// view empty.
void showColumn(QAbstractItemView* view, QAbstractItemModel* source, int column);
void showColumn(QComboBox* chooser, QAbstractItemModel* source, int column);

} // namespace ui
