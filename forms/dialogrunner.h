#pragma once
#include <functional>

class QDialog;

namespace ui {

// Runs modal dialogs. The program lets them run their own event loop;
// tests install a handler that fills in and closes the dialog instead.
class DialogRunner {
public:
    using Handler = std::function<int(QDialog&)>;

    // The dialog's result: the handler's when one is installed, otherwise
    // dialog.exec().
    static int exec(QDialog& dialog);
    // Installs `handler` and returns the previous one; an empty handler
    // restores dialog.exec().
    static Handler setHandler(Handler handler);
};

// Installs a handler for its own lifetime.
class ScopedDialogHandler {
public:
    explicit ScopedDialogHandler(DialogRunner::Handler handler)
        : m_previous(DialogRunner::setHandler(std::move(handler)))
    {
    }
    ~ScopedDialogHandler() { DialogRunner::setHandler(std::move(m_previous)); }
    ScopedDialogHandler(const ScopedDialogHandler&) = delete;
    ScopedDialogHandler& operator=(const ScopedDialogHandler&) = delete;

private:
    DialogRunner::Handler m_previous;
};

} // namespace ui
