/*
 * Builds a dialog on the stack with one line of text and an OK button and runs it through the
 * dialog runner; the child widgets belong to the dialog and go with it on return.
 */
#include "homeusersplaceholder.h"

#include "forms/dialogrunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

void showHomeUsersPlaceholder()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmHomeUsers"));
    dialog.setWindowTitle(QStringLiteral("Home Users"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Only the sample student is set up so far."), &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    ui::DialogRunner::exec(dialog);
}
