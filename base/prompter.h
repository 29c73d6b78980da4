#pragma once
#include <QString>

// The one seam through which the program asks the user anything: every
// message box and question goes through prompter(). The program installs a
// widget-based prompter at start-up; tests install one that answers from a
// script and records what was asked.
namespace ui {

enum class Icon { None, Critical, Question, Exclamation, Information };
// The first button of each is the default (Enter), except YesNoDefaultNo:
// Yes and No with No the default, for a question whose Yes cannot be undone.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
};

// The installed prompter; a silent one that answers Ok/Yes is there until
// something else is installed.
Prompter& prompter();
// Installs p (not owned) and returns the previous one. nullptr restores the
// silent default.
Prompter* setPrompter(Prompter* p);

// The program's title, used where a message has no title of its own.
QString appTitle();

// Shortcuts for the common forms.
inline Answer message(const QString& text, const QString& title = appTitle(), Icon icon = Icon::None)
{
    return prompter().ask(text, title, Buttons::Ok, icon);
}
inline Answer question(const QString& text, const QString& title, Buttons buttons = Buttons::YesNo,
                       Icon icon = Icon::Question)
{
    return prompter().ask(text, title, buttons, icon);
}
// "number: description", the common form of a reported failure.
inline void errorMessage(int number, const QString& description, const QString& title = appTitle(),
                         Icon icon = Icon::None)
{
    message(QString::number(number) + QStringLiteral(": ") + description, title, icon);
}

} // namespace ui
