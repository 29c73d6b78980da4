/*
 * Reports the current list entry to screen readers and keeps long names within the width of a
 * list. The delegate limits each entry's size hint to the viewport, and its tool tip code compares
 * that room with the name's full width to decide whether to show the whole name.
 */
#include "loginlists.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QListView>
#include <QToolTip>
#include <algorithm>

namespace login {

void tellCurrentEntry(QAbstractItemView* list)
{
    const QModelIndex current = list->currentIndex();
    // Nothing is announced unless an assistive tool is listening, the list has the focus and there
    // is a current entry.
    if (!QAccessible::isActive() || !list->hasFocus() || !current.isValid())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    QAccessibleInterface* entry = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!entry)
        return;
    QAccessibleEvent event(list, QAccessible::Focus);
    // The event is raised on the list, so the child index is what points the reader to the entry
    // instead of the list.
    event.setChild(iface->indexOfChild(entry));
    QAccessible::updateAccessibility(&event);
}

ElidingDelegate::ElidingDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    view->setTextElideMode(Qt::ElideRight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (auto* list = qobject_cast<QListView*>(view))
        list->setResizeMode(QListView::Adjust); // a scroll bar coming or going changes the room
    view->setItemDelegate(this);
}

int ElidingDelegate::room() const { return m_view->viewport()->width(); }

QSize ElidingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // No wider than the list: the view then draws the name in that room,
    // cut short with an ellipsis, rather than scrolling sideways.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Before the viewport has a width there is no room to limit to, and the full size stands.
    if (room() > 0)
        size.setWidth(std::min(size.width(), room()));
    return size;
}

bool ElidingDelegate::isShortened(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.font = m_view->font();
    option.fontMetrics = QFontMetrics(option.font);
    // The base class's hint is used because this class's own sizeHint is already limited to the
    // room. A name needing 180 pixels in a room of 150 therefore counts as shortened.
    const int whole = QStyledItemDelegate::sizeHint(option, index).width();
    return whole > std::min(m_view->visualRect(index).width(), room());
}

bool ElidingDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    // An entry that brings its own tool tip keeps it; the full name is shown only for a shortened
    // entry without one.
    if (event && event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid() && isShortened(index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace login
