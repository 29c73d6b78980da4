#pragma once
#include "base/prompter.h"

namespace ui {

// Asks through a modal message box over the active window. CR LF line
// breaks in the program's texts become plain line breaks.
class WidgetPrompter final : public Prompter {
public:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};

} // namespace ui
