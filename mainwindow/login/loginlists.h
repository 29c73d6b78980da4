#pragma once
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <optional>

// The teacher and student lists of the login page.
namespace login {

// Tells a screen reader that the list's current entry has the focus (when
// the list has it).
void tellCurrentEntry(QAbstractItemView* list);

// A list the keyboard walks without choosing: the arrows, Page Up and Down,
// Home, End and typed letters move the cursor (and a screen reader's
// attention) from name to name while the chosen entry, the selected one,
// stays as it is. The page chooses on Space, Enter or a click. Selections
// the program makes work as in any list.
//
// A screen reader is told the entry the keyboard stands on as the list
// takes the focus, so a walk starts from a name the reader has heard.
template <class View>
class WalkingList : public View {
public:
    using View::View;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        View::focusInEvent(event);
        // The list itself is told to have the focus after this handler;
        // the entry is told after that, or the reader names the list alone.
        QTimer::singleShot(0, this, [this] { tellCurrentEntry(this); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (const std::optional<QAbstractItemView::CursorAction> action = cursorAction(event->key())) {
            // Moved here rather than by the view, which for some styles
            // will not move the cursor without moving the selection.
            const QModelIndex next = this->moveCursor(*action, event->modifiers());
            if (next.isValid() && next != this->currentIndex()) {
                this->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
                this->scrollTo(next);
            }
            event->accept();
            return;
        }
        m_keyDown = true; // typed letters find a name
        View::keyPressEvent(event);
        m_keyDown = false;
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override
    {
        const bool byKey = m_keyDown || (event && event->type() == QEvent::KeyPress);
        return byKey ? QItemSelectionModel::NoUpdate : View::selectionCommand(index, event);
    }

private:
    static std::optional<QAbstractItemView::CursorAction> cursorAction(int key)
    {
        switch (key) {
        case Qt::Key_Up:
            return QAbstractItemView::MoveUp;
        case Qt::Key_Down:
            return QAbstractItemView::MoveDown;
        case Qt::Key_PageUp:
            return QAbstractItemView::MovePageUp;
        case Qt::Key_PageDown:
            return QAbstractItemView::MovePageDown;
        case Qt::Key_Home:
            return QAbstractItemView::MoveHome;
        case Qt::Key_End:
            return QAbstractItemView::MoveEnd;
        default:
            return std::nullopt;
        }
    }

    bool m_keyDown = false;
};

// Draws every name in the list's own font. A name too long for the list is
// cut short with an ellipsis, and its tool tip shows it whole; a screen
// reader reads it whole all the same (the entry's text is not changed).
// The list's own tool tip stays on the names that fit.
class ElidingDelegate final : public QStyledItemDelegate {
public:
    // Also turns the list's horizontal scroll bar off and lays the names out
    // again when the list's width changes.
    explicit ElidingDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether the entry is drawn cut short in its place in the list.
    bool isShortened(const QModelIndex& index) const;

private:
    int room() const;
    QAbstractItemView* m_view;
};

} // namespace login
