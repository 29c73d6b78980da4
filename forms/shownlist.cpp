/*
 * Puts a one-column proxy between a recordset's model and the widget that shows it. Both overloads
 * take the proxy kept as the widget's child, or make one, point it at the source and column, and
 * install it only when the widget is not already using it. The proxy filters columns and never
 * sorts, so row numbers carry over unchanged.
 */
#include "shownlist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QSortFilterProxyModel>
#include <algorithm>

namespace {

// Passes one column of its source on, rows as they are.
class ShownColumnModel final : public QSortFilterProxyModel {
public:
    explicit ShownColumnModel(QObject* parent) : QSortFilterProxyModel(parent) { setDynamicSortFilter(false); }

    void show(QAbstractItemModel* source, int column)
    {
        // A negative column counts as 0, so the comparison below sees the value that is really
        // stored.
        column = std::max(0, column);
        if (sourceModel() == source && column == m_column)
            return;
        // Set before the source changes or the filter is invalidated, since both lead to
        // filterAcceptsColumn reading it.
        m_column = column;
        if (sourceModel() != source)
            setSourceModel(source);
        else
            invalidateColumnsFilter();
    }

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& parent) const override
    {
        return !parent.isValid() && sourceColumn == m_column;
    }

private:
    int m_column = 0;
};

ShownColumnModel* proxyOf(QObject* owner)
{
    auto* proxy = owner->findChild<ShownColumnModel*>(QString(), Qt::FindDirectChildrenOnly);
    return proxy ? proxy : new ShownColumnModel(owner);
}

} // namespace

namespace ui {

void showColumn(QAbstractItemView* view, QAbstractItemModel* source, int column)
{
    ShownColumnModel* proxy = proxyOf(view);
    proxy->show(source, column);
    // Setting a model gives a view a fresh selection model, so an installed proxy is left in
    // place.
    if (view->model() != proxy)
        view->setModel(proxy);
    // The proxy has a single column, numbered 0 whichever source column it passes: source column 3
    // is column 0 here.
    if (auto* list = qobject_cast<QListView*>(view))
        list->setModelColumn(0);
}

void showColumn(QComboBox* chooser, QAbstractItemModel* source, int column)
{
    ShownColumnModel* proxy = proxyOf(chooser);
    proxy->show(source, column);
    if (chooser->model() != proxy)
        chooser->setModel(proxy);
    chooser->setModelColumn(0);
}

} // namespace ui
