#pragma once
#include "base/prompter.h"

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class MainWindowState;
}

// The kit the data-edit dialogs are built from (teachers, students, and the
// home users, purge and school settings dialogs), so that each of their
// shared rules lives once:
//
//   DataEditDialog   the fixed dialog itself: program font, left picture band
//                    (Picture1), the greyed "Mirthel" mark (Label1_5) and the
//                    line (Line1), the picture buttons New, Save, Cancel,
//                    Delete (cmds_0..3, buildEditButtons) and "E&xit"
//                    (cmdExit, buildExitButton). Sizes and places in twips.
//   the mode switch  SetMode("Edit") / SetMode("Add"), any other text does
//                    nothing. Add mode shows the first password's boxes
//                    (buildPasswordInputs), emptied on entry, and hides the
//                    password button; edit mode the reverse. A dialog names
//                    its other controls once in ModeControls: add-only ones
//                    shown in add mode, edit-only ones in edit mode,
//                    edit-enabled ones (the list, Delete) enabled in edit
//                    mode only.
//   CheckUnsaved     when the dialog's recordset has an edit in progress or a
//                    new row, asks "You have unsaved changes. Do you want to
//                    save the changes now?" (Save Changes, Yes/No); Yes runs
//                    the dialog's saveRow() (so a save's rules apply), No
//                    drops the change. 1 saved, 0 discarded, -1 nothing
//                    pending. What saveRow() throws goes to the caller. A new
//                    row saved or dropped here ends add mode with it, so the
//                    boxes never go on adding to a row that is gone.
//   the row list     the list beside the inputs (setRowList), entry i for
//                    row i of the recordset. Choosing an entry runs
//                    CheckUnsaved and moves to the chosen row; the list then
//                    stands where the recordset stands, so a refused save
//                    keeps list, boxes and the next Save on the row being
//                    edited. Delete is enabled only in edit mode with an
//                    entry chosen.
//   guard(fn)        runs a button's work and reports what it throws through
//                    ui::reportError: "number: description" in a plain OK
//                    box with the program's title; false when it threw. Whatever
//                    fn had not done yet stays undone: rows and mode stay.
//   closing          close(), the close box and Esc all go through reject()
//                    and so canUnload():
//                    CheckUnsaved, and on an error the message "number
//                    description" and the dialog stays open.
//   labelled(...)    a right-aligned label for a box, made the box's buddy,
//                    so the box takes the label's text as its accessible name.
//
// Bound boxes come from RecordBinder (recordbinder.h); the password rules of
// a first password from passwordrules.h.
//
// A dialog sets its recordset (setEditRecordset), builds its controls, fills
// ModeControls and implements saveRow(); its buttons call guard([&]{...}).
// A dialog that edits one record in place (the school settings) builds
// neither the edit buttons nor the frame and uses the rest. The frame's
// pieces come from dialogframe.h.
namespace dialogs {

class DataEditDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Edit, Add };

    struct ModeControls {
        QList<QWidget*> addOnly;       // shown in add mode only
        QList<QLineEdit*> addEmptied;  // emptied when add mode is entered
        QList<QWidget*> editOnly;      // shown in edit mode only
        QList<QWidget*> editEnabled;   // enabled in edit mode only
    };

    // closeBox: whether the title bar has a close box.
    DataEditDialog(ui::MainWindowState* mainWindow, QWidget* owner, bool closeBox);

    void SetMode(const QString& mode);
    Mode mode() const { return m_mode; }
    int CheckUnsaved();
    // The main window's state, when the dialog was opened from it.
    ui::MainWindowState* mainWindow() const { return m_mainWindow; }

    // Labelled text box at (left, top) in its parent: the label right-aligned
    // to the left of it, with the form's label width.
    // A label that begins further right (another box before it on its row)
    // gives its left edge in twips.
    static QLabel* labelled(QWidget* parent, QWidget* box, const QString& labelName, const QString& text,
                            int leftTwips = 0);
    // The New, Save, Cancel and Delete buttons (0 to 3) run New(), Save(),
    // Cancel() and Delete(); what those throw is reported (guard).
    void cmds_Click(int index);

    QPushButton* cmds(int index) const { return m_cmds[index]; }
    QPushButton* cmdExit() const { return m_cmdExit; }
    QLineEdit* txtPassword(int index) const { return m_password[index]; }
    QLabel* lblPassword(int index) const { return m_passwordLabel[index]; }
    QPushButton* cmdPassword() const { return m_cmdPassword; }

public slots:
    void reject() override;

protected:
    // The fixed client size in twips; the left band, mark and line.
    void buildFrame(int widthTwips, int heightTwips);
    // cmds_0..3 at their places (x of New, Save, Cancel and Delete; y 120).
    void buildEditButtons(const int (&left)[4]);
    // A text box of an inputs frame: 1575 x 360 twips at x 1320.
    static QLineEdit* inputBox(QWidget* frame, const QString& name, int top);
    // A chooser's font, made as much smaller (down to 7 points) as the
    // widest of its entries needs to be read whole.
    static void fitChooser(QComboBox* chooser, const QStringList& entries);
    // The first password's two boxes, "Password:" at `top` and "Confirm:"
    // `step` below it, each shown as stars, with their labels; and the
    // button that changes an existing row's password, on the first box's
    // spot (8.25 pt, 1575 x 375 twips).
    void buildPasswordInputs(QWidget* frame, int top, int step, const QString& buttonCaption);
    // The stored form of a new row's password: the two boxes must pass the
    // first-password rules (throws db::Error otherwise).
    QString firstPasswordHash() const;
    // The caption is "E&xit" unless given.
    void buildExitButton(const QString& caption = QString());

    void setEditRecordset(std::function<db::Recordset*()> recordset) { m_recordset = std::move(recordset); }
    db::Recordset* editRecordset() const;
    void setModeControls(ModeControls controls) { m_modeControls = std::move(controls); }

    // The row list: entry i stands for row i of the edit recordset, whose
    // rows are told apart by `keyField`. The list has its model already
    // (a list widget's own, or the one ui::showColumn keeps for good).
    void setRowList(QListView* list, const QString& keyField);
    // Puts the list's current entry on the recordset's current row (none
    // when it stands on none) without choosing it.
    void showCurrentInList();
    // Changes the list (refills it) without choosing an entry.
    void quietly(const std::function<void()>& change);
    // Delete enabled in edit mode while the list has an entry chosen.
    void updateDeleteButton();

    // The edit buttons' work; a dialog without them (buildEditButtons not
    // called) leaves these as they are.
    virtual void New() {}
    virtual void Save() {}
    virtual void Cancel() {}
    virtual void Delete() {}

    // Writes the pending row back, with the rules of the dialog's Save
    // (a new row is validated and completed first). Throws.
    virtual void saveRow() = 0;
    // After a pending change was dropped (shows the row again).
    virtual void afterDiscard() {}
    // After an entry chosen in the row list moved the recordset (shows it).
    virtual void rowShown() {}
    // After the mode's controls were switched.
    virtual void modeChanged(Mode) {}

    bool guard(const std::function<void()>& work);
    // CheckUnsaved and the dialog's own closing work; false keeps it open.
    virtual bool canUnload();

private:
    void rowChosen(int row);

    ui::MainWindowState* m_mainWindow;
    std::function<db::Recordset*()> m_recordset;
    ModeControls m_modeControls;
    Mode m_mode = Mode::Edit;
    QPushButton* m_cmds[4] = {};
    QPushButton* m_cmdExit = nullptr;
    QLineEdit* m_password[2] = {};
    QLabel* m_passwordLabel[2] = {};
    QPushButton* m_cmdPassword = nullptr;
    QListView* m_rowList = nullptr;
    QString m_rowKey;
    bool m_listSyncing = false;
};

} // namespace dialogs
