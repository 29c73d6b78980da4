/*
 * Answers questions without showing anything until another prompter is installed, and holds the
 * slot that prompter() reads and setPrompter() changes.
 */
#include "prompter.h"
#include "replaceable.h"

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
            // A fixed Retry would keep a caller that repeats on Retry going without end.
            return Answer::Cancel;
        case Buttons::YesNoDefaultNo:
            return Answer::No;
        // Ok and OkCancel both end here.
        default:
            return Answer::Ok;
        }
    }
};

SilentPrompter g_silent;
sys::Replaceable<Prompter> g_current(g_silent);

} // namespace

Prompter& prompter() { return g_current.get(); }

Prompter* setPrompter(Prompter* p) { return g_current.replace(p); }

QString appTitle() { return QStringLiteral("Mirthel"); }

} // namespace ui
