/*
 * Keeps the current prompter, which until another is set is a silent one that answers at once.
 */
#include "prompter.h"

namespace ui {
namespace {

class SilentPrompter final : public Prompter {
public:
    Answer ask(const QString&, const QString&, Buttons buttons, Icon) override
    {
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            // Not Retry, which could keep a caller repeating a failing step forever.
            return Answer::Cancel;
        default:
            return Answer::Ok;
        }
    }
};

SilentPrompter g_silent;
Prompter* g_current = &g_silent;

} // namespace

Prompter& prompter() { return *g_current; }

Prompter* setPrompter(Prompter* p)
{
    Prompter* previous = g_current;
    g_current = p ? p : &g_silent;
    // Null stands for the silent prompter both ways, so passing the result back restores the
    // previous state.
    return previous == &g_silent ? nullptr : previous;
}

QString appTitle() { return QStringLiteral("Mirthel"); }

} // namespace ui
