/*
 * Supplies the behaviour the data-edit dialogs share: building controls, switching between edit
 * and add mode, and settling pending changes before a row is left. A button click goes through
 * cmds_Click and guard to the dialog's own override. A list choice goes through rowChosen, which
 * asks CheckUnsaved, moves the recordset, puts the list back in step and then has the row shown.
 * Closing takes the route reject, canUnload, CheckUnsaved. A dialog must have built its controls
 * and named its mode controls before it calls SetMode. The m_listSyncing flag separates changes
 * made by the dialog itself from choices of the user.
 */
#include "dataeditdialog.h"
#include "dialogframe.h"

#include "database/dberror.h"
#include "database/password.h"
#include "database/recordset.h"
#include "forms/errorreport.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/picturebutton.h"
#include "forms/twips.h"
#include "passwordrules.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace dialogs {

namespace {

// Gap between a label's right edge and its box.
constexpr int kLabelGapTwips = 105;

} // namespace

DataEditDialog::DataEditDialog(ui::MainWindowState* mainWindow, QWidget* owner, bool closeBox)
    : QDialog(owner)
    , m_mainWindow(mainWindow)
{
    // CustomizeWindowHint turns off the default title bar hints, so the close box appears only
    // when it is asked for below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFont(ui::sansFont(9.75));
}

// --- Building ------------------------------------------------------------------

void DataEditDialog::buildFrame(int widthTwips, int heightTwips)
{
    buildSideFrame(*this, QSize(widthTwips, heightTwips), QStringLiteral("Label1_5"), QRect(1560, 4860, 5160, 120));
}

void DataEditDialog::buildEditButtons(const int (&left)[4])
{
    const QString captions[4] = {tr("&New"), tr("&Save"), tr("&Cancel"), tr("&Delete")};
    const QStyle::StandardPixmap pictures[4] = {QStyle::SP_FileIcon, QStyle::SP_DialogSaveButton,
                                                QStyle::SP_DialogCancelButton, QStyle::SP_TrashIcon};
    for (int i = 0; i < 4; ++i) {
        auto* button = new PictureButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmds_%1").arg(i));
        button->setToolTip(QString(captions[i]).remove(QLatin1Char('&')));
        button->setIcon(style()->standardIcon(pictures[i]));
        button->setIconSize(QSize(16, 16));
        // A dialog's auto-default button is pressed by Enter, so without this Enter in a text box
        // could trigger one of these actions.
        button->setAutoDefault(false);
        ui::placeTwips(button, left[i], 120, 855, 615);
        m_cmds[i] = button;
        // The number is captured by value, so each button keeps its own after the loop has moved
        // on.
        connect(button, &QPushButton::clicked, this, [this, i] { cmds_Click(i); });
    }
}

void DataEditDialog::cmds_Click(int index)
{
    // The calls are virtual and run inside guard, so an ordinary exception is reported here and
    // does not escape into Qt's event handling. Other numbers do nothing.
    switch (index) {
    case 0:
        guard([this] { New(); });
        break;
    case 1:
        guard([this] { Save(); });
        break;
    case 2:
        guard([this] { Cancel(); });
        break;
    case 3:
        guard([this] { Delete(); });
        break;
    default:
        break;
    }
}

QLineEdit* DataEditDialog::inputBox(QWidget* frame, const QString& name, int top)
{
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    ui::placeTwips(box, 1320, top, 1575, 360);
    return box;
}

void DataEditDialog::buildPasswordInputs(QWidget* frame, int top, int step, const QString& buttonCaption)
{
    const QString captions[2] = {tr("Password:"), tr("Confirm:")};
    for (int i = 0; i < 2; ++i) {
        m_password[i] = inputBox(frame, QStringLiteral("txtPassword_%1").arg(i), top + step * i);
        m_password[i]->setEchoMode(QLineEdit::Password);
        m_passwordLabel[i] = labelled(frame, m_password[i], QStringLiteral("lblPassword_%1").arg(i), captions[i]);
    }
    m_cmdPassword = new QPushButton(buttonCaption, frame);
    m_cmdPassword->setObjectName(QStringLiteral("cmdPassword"));
    m_cmdPassword->setFont(ui::sansFont(8.25));
    m_cmdPassword->setAutoDefault(false);
    // Shares the place of the first password box. SetMode shows either the boxes or this button,
    // so the two are not seen together.
    ui::placeTwips(m_cmdPassword, 1320, top, 1575, 375);
}

void DataEditDialog::buildExitButton(const QString& caption)
{
    m_cmdExit = new QPushButton(caption.isEmpty() ? tr("E&xit") : caption, this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setAutoDefault(false);
    ui::placeTwips(m_cmdExit, 5520, 5160, 1215, 375);
}

void DataEditDialog::fitChooser(QComboBox* chooser, const QStringList& entries)
{
    // Asks the style for the text part of the chooser, without the arrow. A part 120 pixels wide
    // leaves 116 for the longest entry.
    QStyleOptionComboBox option;
    option.initFrom(chooser);
    const QRect field = chooser->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, chooser);
    chooser->setFont(ui::fittedFont(chooser->font(), entries, field.width() - 4, 7.0));
}

QLabel* DataEditDialog::labelled(QWidget* parent, QWidget* box, const QString& labelName, const QString& text,
                                 int leftTwips)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(box);
    // Text boxes are named by their buddy label. A chooser says its entry
    // where the label is told by relation (Linux) and its name elsewhere.
    if (!qobject_cast<QLineEdit*>(box))
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    // The box must already be placed, as its position is read here. At 15 twips per pixel, a box
    // at 1320 twips starts at pixel 88; less the 7 pixel gap, 81 remain for a label starting at 0.
    // The width never goes below zero.
    const int gap = ui::twipsToPixelsX(kLabelGapTwips);
    const int left = ui::twipsToPixelsX(leftTwips);
    const int room = std::max(0, box->x() - gap - left);
    // A caption wider than its room is drawn smaller rather than cut.
    label->setFont(ui::fittedFont(label->font(), {QString(text).remove(QLatin1Char('&'))}, room, 7.0));
    label->setGeometry(left, box->y(), room, box->height());
    return label;
}

// --- Mode, unsaved changes, errors ------------------------------------------------

db::Recordset* DataEditDialog::editRecordset() const { return m_recordset ? m_recordset() : nullptr; }

void DataEditDialog::SetMode(const QString& mode)
{
    Mode next;
    if (mode == QLatin1String("Edit"))
        next = Mode::Edit;
    else if (mode == QLatin1String("Add"))
        next = Mode::Add;
    else
        return;
    m_mode = next;
    // A copy, because the password controls are appended below; appending to the member would make
    // its lists grow with every call.
    ModeControls controls = m_modeControls;
    if (m_cmdPassword) {
        controls.addOnly << m_passwordLabel[0] << m_passwordLabel[1] << m_password[0] << m_password[1];
        controls.addEmptied << m_password[0] << m_password[1];
        controls.editOnly << m_cmdPassword;
    }
    const bool add = next == Mode::Add;
    for (QWidget* w : std::as_const(controls.addOnly))
        w->setVisible(add);
    // Clears on the way into add mode only, so a password typed for an earlier new row is not
    // offered for the next one.
    if (add)
        for (QLineEdit* box : std::as_const(controls.addEmptied))
            box->clear();
    for (QWidget* w : std::as_const(controls.editOnly))
        w->setVisible(!add);
    for (QWidget* w : std::as_const(controls.editEnabled))
        w->setEnabled(!add);
    // Must follow the loop above, which may enable Delete without asking whether an entry is
    // chosen. This call takes that back when none is.
    updateDeleteButton();
    // Comes last, so an override finds the controls already switched and can adjust them.
    modeChanged(next);
}

int DataEditDialog::CheckUnsaved()
{
    db::Recordset* rs = editRecordset();
    if (!rs || !rs->isOpen() || rs->editMode() == db::Recordset::EditMode::None)
        return -1;
    // Remembered now, because saving or cancelling ends the add state of the recordset.
    const bool adding = rs->editMode() == db::Recordset::EditMode::Add;
    if (ui::question(tr("You have unsaved changes. Do you want to save the changes now?"), tr("Save Changes"),
                     ui::Buttons::YesNo, ui::Icon::Question)
        == ui::Answer::Yes) {
        // When this throws, the mode switch is skipped: the row stays pending and a new row stays
        // in add mode.
        saveRow();
        if (adding)
            SetMode(QStringLiteral("Edit"));
        return 1;
    }
    // Cancel first, then the mode, then afterDiscard, which shows the row the recordset has
    // returned to.
    rs->cancelUpdate();
    if (adding)
        SetMode(QStringLiteral("Edit"));
    afterDiscard();
    return 0;
}

// --- The row list ---------------------------------------------------------------

void DataEditDialog::setRowList(QListView* list, const QString& keyField)
{
    m_rowList = list;
    m_rowKey = keyField;
    // A list widget's selection model, and the one a list keeps through
    // ui::showColumn, last as long as the list.
    Q_ASSERT(list->selectionModel());
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
}

void DataEditDialog::rowChosen(int row)
{
    db::Recordset* rs = editRecordset();
    // Ignores moves the dialog made itself and rows outside the recordset: with 5 records, 0 to 4
    // are accepted. Delete is still updated, since the current entry may have changed.
    if (m_listSyncing || !rs || !rs->isOpen() || row < 0 || row >= rs->recordCount()) {
        updateDeleteButton();
        return;
    }
    bool moved = true;
    // Choosing the row already current with nothing pending needs neither a question nor a move.
    if (row != rs->currentRow() || rs->editMode() != db::Recordset::EditMode::None) {
        // Read before CheckUnsaved, while the row number still matches what the user clicked.
        const QVariant key = rs->valueAt(row, m_rowKey);
        moved = guard([&] {
            CheckUnsaved();
            // Found again by its key: saving may have read the rows again.
            if (db::Recordset* now = editRecordset(); now && !now->findFirst(m_rowKey, key) && now->recordCount() > 0)
                now->moveFirst();
        });
    }
    // Runs after failure too. If row 2 is being edited, row 4 is clicked and the save is refused,
    // the recordset still stands on 2 and the list goes back there.
    showCurrentInList();
    // A refused save leaves the boxes as typed.
    if (moved)
        rowShown();
}

void DataEditDialog::showCurrentInList()
{
    if (!m_rowList || !m_rowList->model())
        return;
    const db::Recordset* rs = editRecordset();
    const int row = rs && rs->isOpen() ? rs->currentRow() : -1;
    // Setting the current entry fires currentRowChanged; inside quietly, rowChosen takes it for no
    // choice and asks nothing.
    quietly([&] {
        if (row >= 0 && row < m_rowList->model()->rowCount()) {
            // The index must be in the column the list displays, which need not be the first one
            // of the model.
            m_rowList->setCurrentIndex(m_rowList->model()->index(row, m_rowList->modelColumn()));
        } else {
            m_rowList->setCurrentIndex(QModelIndex());
            m_rowList->clearSelection();
        }
    });
}

void DataEditDialog::quietly(const std::function<void()>& change)
{
    // The earlier value is restored, not simply false, so a quiet change made inside another does
    // not end the outer one too soon.
    const bool before = m_listSyncing;
    m_listSyncing = true;
    try {
        change();
    } catch (...) {
        // Without this, an exception would leave the flag set and later choices in the list would
        // be ignored.
        m_listSyncing = before;
        throw;
    }
    m_listSyncing = before;
    updateDeleteButton();
}

void DataEditDialog::updateDeleteButton()
{
    // Dialogs without edit buttons have no Delete, hence the null test. Without a row list the
    // mode alone decides.
    if (m_cmds[3])
        m_cmds[3]->setEnabled(m_mode == Mode::Edit && (!m_rowList || m_rowList->currentIndex().isValid()));
}

bool DataEditDialog::guard(const std::function<void()>& work)
{
    // Only exceptions derived from std::exception are caught; others pass through to the caller.
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ui::reportError(e);
        return false;
    }
}

bool DataEditDialog::canUnload()
{
    // A saved change, a dropped one and nothing pending all allow closing; only an exception keeps
    // the dialog open. It does not use guard because the message has a different form.
    try {
        CheckUnsaved();
        return true;
    } catch (const std::exception& e) {
        // The closing form of the message: number, a space, description.
        if (const auto* d = dynamic_cast<const db::Error*>(&e))
            ui::message(QString::number(d->number()) + QLatin1Char(' ') + d->description());
        else
            ui::message(QString::fromUtf8(e.what()));
        return false;
    }
}

void DataEditDialog::reject()
{
    // Esc, the close box (through QDialog's closeEvent) and close() all
    // leave through here.
    if (canUnload())
        QDialog::reject();
}

QString DataEditDialog::firstPasswordHash() const
{
    // Throws when the two entries break the rules, so no hash is made from a refused password.
    checkFirstPassword(m_password[0]->text(), m_password[1]->text());
    return db::hashPassword(m_password[0]->text());
}

} // namespace dialogs
