/*
 * Puts a filter in front of Qt's accessibility updates so that text typed into a masked line edit
 * is reported as asterisks. Each update enters the filter, which passes it on unchanged or builds
 * a masked copy, and then goes to the handler that was installed before, or to Qt's own delivery
 * if there was none.
 */
#include "quietpasswords.h"

#include <QAccessible>
#include <QLineEdit>

namespace login {
namespace {

QAccessible::UpdateHandler g_previous = nullptr;
void maskedUpdate(QAccessibleEvent* event);

void forward(QAccessibleEvent* event)
{
    if (g_previous) {
        g_previous(event);
        return;
    }
    // Without a handler Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    // With the filter still installed, this call would re-enter it and recurse without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskedUpdate);
}

// Keeps the length, so "abc" becomes "***" and the reported positions still fit.
QString masked(const QString& text) { return QString(text.size(), QLatin1Char('*')); }

void maskedUpdate(QAccessibleEvent* event)
{
    const auto* box = qobject_cast<const QLineEdit*>(event->object());
    if (!box || box->echoMode() == QLineEdit::Normal) {
        forward(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent quiet(event->object(), e->changePosition(), masked(e->textInserted()));
        // The constructor works out a cursor position of its own, so the box's reported one is
        // copied over it.
        quiet.setCursorPosition(e->cursorPosition());
        forward(&quiet);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent quiet(event->object(), e->changePosition(), masked(e->textRemoved()));
        quiet.setCursorPosition(e->cursorPosition());
        forward(&quiet);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent quiet(event->object(), e->changePosition(), masked(e->textRemoved()),
                                         masked(e->textInserted()));
        quiet.setCursorPosition(e->cursorPosition());
        forward(&quiet);
        return;
    }
    default:
        forward(event);
    }
}

} // namespace

void keepPasswordsUnspoken()
{
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(maskedUpdate);
    // Storing the filter as its own predecessor would make forwarding call itself forever.
    if (current != maskedUpdate)
        g_previous = current;
}

} // namespace login
