/*
 * Translates the program's button sets and icons into a QMessageBox and the pressed button back
 * into an Answer. ask() builds the box, blocks in its event loop until it closes and maps the
 * result. A new Buttons value needs a case in boxButtons and, unless Cancel fits, in closedAnswer.
 */
#include "widgetprompter.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {
namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    // Having no default label lets compilers that check enum switches report an icon left out
    // here.
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons in order.
QList<QMessageBox::StandardButton> boxButtons(Buttons buttons)
{
    // The order matters to ask(), which makes the first button the default; where each one appears
    // is up to the platform's style.
    switch (buttons) {
    case Buttons::Ok:
        return {QMessageBox::Ok};
    case Buttons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    // Reached only by a value outside the enumeration. The list is thus never empty, which
    // constFirst() in ask() relies on.
    return {QMessageBox::Ok};
}

// The answer a box closed without a button gives: its cancelling button.
Answer closedAnswer(Buttons buttons)
{
    // The sets left to the default label all contain a Cancel button.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace

Answer WidgetPrompter::ask(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Keeps names or texts containing < or & from being read as markup.
    box.setTextFormat(Qt::PlainText);
    // Replaces in a copy, as the caller's text is const.
    box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setIcon(boxIcon(icon));
    const QList<QMessageBox::StandardButton> list = boxButtons(buttons);
    for (QMessageBox::StandardButton b : list)
        box.addButton(b);
    // The first button is the default, but No where Yes cannot be undone.
    box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : list.constFirst());

    // exec() returns the pressed standard button's value; any other result is answered as a box
    // closed without a choice.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return closedAnswer(buttons);
    }
}

} // namespace ui
