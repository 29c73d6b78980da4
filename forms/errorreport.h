#pragma once
#include "base/prompter.h"

#include <exception>

namespace ui {

// Tells the user of a caught failure in the common form, with an OK button:
// a database error as "number: description", anything else by its message.
// Forms and dialogs report what their handlers catch through it; a handler
// whose message has a title or icon of its own passes them.
void reportError(const std::exception& error, const QString& title = appTitle(), Icon icon = Icon::None);

} // namespace ui
