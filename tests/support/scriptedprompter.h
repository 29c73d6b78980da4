#pragma once
#include "base/prompter.h"
#include "base/replaceable.h"

#include <QList>
#include <QQueue>

// Answers the program's questions from a queue and records what was asked.
// Installed for its lifetime.
class ScriptedPrompter final : public ui::Prompter {
public:
    struct Asked {
        QString text;
        QString title;
        ui::Buttons buttons;
        ui::Icon icon;
    };


    // Answers given in order; when the queue is empty the default button is
    // taken (as Enter would).
    void queue(ui::Answer a) { m_answers.enqueue(a); }

    ui::Answer ask(const QString& text, const QString& title, ui::Buttons buttons, ui::Icon icon) override
    {
        asked.append({text, title, buttons, icon});
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        switch (buttons) {
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel:
            return ui::Answer::Yes;
        case ui::Buttons::RetryCancel:
            return ui::Answer::Retry;
        case ui::Buttons::YesNoDefaultNo:
            return ui::Answer::No;
        default:
            return ui::Answer::Ok;
        }
    }

    QStringList titles() const
    {
        QStringList t;
        for (const auto& a : asked)
            t << a.title;
        return t;
    }

    QList<Asked> asked;

private:
    QQueue<ui::Answer> m_answers;
    sys::Installed<ui::Prompter> m_installed {ui::setPrompter, this};
};
