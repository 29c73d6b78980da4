#pragma once
// Driving and inspecting the program's dialogs in widget tests: modal
// dialogs run by a script, typing into boxes, and what a screen reader and
// the keyboard find in a window.
#include "forms/dialogrunner.h"
#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <functional>

// Runs each modal dialog shown through DialogRunner with the step given for
// its object name, the dialog shown meanwhile.
class DialogScript {
public:
    using Step = std::function<void(QDialog&)>;

    void on(const QString& name, Step step) { m_steps[name] = std::move(step); }
    QStringList opened;

private:
    ui::ScopedDialogHandler m_handler {[this](QDialog& dialog) {
        opened << dialog.objectName();
        dialog.show();
        if (const Step step = m_steps.value(dialog.objectName()))
            step(dialog);
        return dialog.result();
    }};
    QHash<QString, Step> m_steps;
};

template <class Dialog> Dialog& as(QDialog& dialog) { return static_cast<Dialog&>(dialog); }

// Replaces the box's text with `text`, typed.
inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every control a user reaches (buttons, boxes, lists, grids, choosers,
// sliders, date boxes) has a name a screen reader can say. The parts a
// control is built of (a chooser's list, a grid's headings, a date box's
// text) speak through the control.
inline void verifyNamed(QWidget* top)
{
    QStringList unnamed;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w)
            || qobject_cast<QAbstractSpinBox*>(w);
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != top && !part; p = p->parentWidget())
            part = qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p)
                || qobject_cast<QAbstractSpinBox*>(p);
        if (control && !part && accessibleName(w).isEmpty())
            unnamed << w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
}

// The object names of the focus chain from `first` onwards, visible
// widgets only, until it comes round again.
inline QStringList tabOrder(QWidget* first, int count)
{
    QStringList names;
    QWidget* w = first;
    while (names.size() < count) {
        // A control's inner box (a date box's text) counts as the control.
        const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !inner)
            names << w->objectName();
        w = w->nextInFocusChain();
        if (w == first)
            break;
    }
    return names;
}

// The text of a message asked (by default the last); "(nothing asked)".
inline QString asked(const ScriptedPrompter& prompter, int index = -1)
{
    if (prompter.asked.isEmpty())
        return QStringLiteral("(nothing asked)");
    return prompter.asked.at(index < 0 ? prompter.asked.size() + index : index).text;
}
