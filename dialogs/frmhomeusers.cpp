/*
 * Collects names and passwords in a grid, stores them as students and then has the administrator's
 * sample password replaced if it still works. Cells are edited through one shared line edit:
 * beginEdit lays it over the current cell, storeEdit writes it back, and the event filter turns
 * keys and lost focus into those calls. Grid rows, the loaded names and passwords and the database
 * records run in the same order, and grid rows past the last record become new students. load
 * opens the student recordset, save walks it and done closes it.
 */
#include "frmhomeusers.h"
#include "dialogs/kit/recordnames.h"

#include "base/modmirthel.h"
#include "base/prompter.h"
#include "database/dataenvironment.h"
#include "database/password.h"
#include "database/schema.h"
#include "dialogs/frmteachers.h"
#include "dialogs/kit/dialogframe.h"
#include "dialogs/kit/passwordrules.h"
#include "dialogs/kit/rerun.h"
#include "forms/errorreport.h"
#include "forms/formwidgets.h"
#include "forms/gridtextmove.h"
#include "forms/twips.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <iterator>

namespace dialogs {

namespace {

const QString kFName = QStringLiteral("Student_FName");
const QString kLName = QStringLiteral("Student_LName");
const QString kPassword = QStringLiteral("Student_Password");
// Shown through frmHomeUsers::tr.
const char* const kHeadings[frmHomeUsers::kColumns] = {QT_TRANSLATE_NOOP("dialogs::frmHomeUsers", "First Name"),
                                                       QT_TRANSLATE_NOOP("dialogs::frmHomeUsers", "Last Name"),
                                                       QT_TRANSLATE_NOOP("dialogs::frmHomeUsers", "Password")};
// This is also the last column, where nextCell goes on to the next row.
constexpr int kPasswordColumn = 2;
// A line edit's own maximum length: no limit.
constexpr int kNoLimit = 32767;
// Seconds the dialog stays up after saving.
constexpr int kSavedPauseSeconds = 2;
// Mask characters shown for a stored password, whatever its stored length.
constexpr int kStoredMaskLength = 8;

// Decides which typed characters open the editor from the grid. Inside the open editor this test
// plays no part.
bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// These keys are left to the table and the dialog: they move the cell cursor, leave the grid or
// close the dialog. gridKeyPress swallows the keys it does not handle otherwise.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

QString trimmedName(const QString& text) { return text.trimmed(); }

} // namespace

frmHomeUsers::frmHomeUsers(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHomeUsers"));
    setWindowTitle(tr("Mirthel Home Users"));
    buildExplainedDialog(
        *this, tr("Mirthel Home User Details"),
        tr("Enter the names of people who will use Mirthel. You don't need to enter a last name - a first "
           "name will do. Enter a password of 4 to 10 characters for each person. You can change these "
           "details later, this will just help you start using the program a little more quickly - we "
           "hope you like it!"),
        1575);

    // The grid starts with one row and load never sets fewer, so there is a cell to type in even
    // when nobody is stored yet.
    m_grid = new QTableWidget(1, kColumns, this);
    m_grid->setObjectName(QStringLiteral("grdHomeUsers"));
    m_grid->setAccessibleName(tr("Home users"));
    m_grid->setAccessibleDescription(
        tr("Type a first name, last name and password for each person; Enter moves to the next cell"));
    m_grid->setHorizontalHeaderLabels({tr(kHeadings[0]), tr(kHeadings[1]), tr(kHeadings[2])});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table's own cell editors stay off, because they would show and change the display text,
    // while the real text is kept apart in Qt::UserRole.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false); // Tab leaves the grid for the buttons
    ui::placeTwips(m_grid, 2040, 2880, 4695, 1695);
    m_grid->installEventFilter(this);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("txtEdit"));
    m_edit->setAccessibleName(tr(kHeadings[0]));
    m_edit->setFrame(false);
    ui::placeTwips(m_edit, 3600, 3480, 855, 285);
    m_edit->hide();
    m_edit->installEventFilter(this);
    // The grid masks passwords with the same character the line edit uses, so a cell looks alike
    // while edited and afterwards.
    m_mask = QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, m_edit));

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setAutoDefault(false);
    ui::placeTwips(m_ok, 4200, 5160, 1215, 375);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    ui::placeTwips(m_cancel, 5520, 5160, 1215, 375);

    QWidget* order[] = {m_grid, m_edit, m_ok, m_cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The first click of the pair has already made this cell current, and the current cell is the
    // one beginEdit opens.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // A stored password is replaced, never corrected: its stored form
        // is not the password.
        beginEdit(column == kPasswordColumn && !passwordTyped(row) ? QString() : cellText(row, column));
    });
    connect(m_ok, &QPushButton::clicked, this, &frmHomeUsers::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc and the close box too

    // Loading comes last because it fills the grid through setCellText, which needs both the grid
    // and the mask character.
    load();
    m_grid->setCurrentCell(0, 0);
    m_grid->setFocus();
}

// --- Cells -----------------------------------------------------------------------

QString frmHomeUsers::cellText(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    // The real text comes from Qt::UserRole; for a password the displayed text is just a mask. A
    // cell never filled has no item and reads as empty.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmHomeUsers::setCellText(int row, int column, const QString& text)
{
    QTableWidgetItem* item = m_grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        m_grid->setItem(row, column, item);
    }
    // The text must be stored before the mask is chosen, because passwordTyped reads this very
    // cell. A typed "abcde" then shows five mask characters and an untouched stored password
    // eight.
    item->setData(Qt::UserRole, text);
    // A typed password shows one mask character for each of its characters,
    // a stored one a mask that tells nothing of it.
    if (column == kPasswordColumn)
        item->setText(QString(passwordTyped(row) ? db::passwordLength(text) : kStoredMaskLength, m_mask));
    else
        item->setText(text);
}

void frmHomeUsers::load()
{
    try {
        db::Recordset& rs = runAgain(QStringLiteral("qUpdStudents"));
        // On a classroom connection the password column cannot be read, so passwordTyped has to
        // rely on which cells were edited instead of comparing values.
        m_passwordsHidden = db::deMirthel().conTestUpdates().isClassroom();
        const int nameSize = rs.definedSize(kFName);
        // A size of zero or less tells nothing, and the name limit keeps its earlier value.
        if (nameSize > 0)
            m_nameLimit = nameSize;
        m_grid->setRowCount(std::max(1, rs.recordCount()));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString first = rs.valueAt(r, kFName).toString();
            const QString last = rs.valueAt(r, kLName).toString();
            setCellText(r, 0, first);
            setCellText(r, 1, last);
            m_loadedNames.append({first, last});
            const QVariant password = rs.valueAt(r, kPassword);
            // Appended before the cell is filled: passwordTyped takes a row beyond m_loaded for a
            // new person, and the mask would then give away the length of the stored form.
            m_loaded << password;
            setCellText(r, kPasswordColumn, password.toString());
        }
    } catch (const std::exception& e) {
        // The grid stays empty; saving reports the failure again.
        ui::reportError(e);
    }
}

// --- Editing ---------------------------------------------------------------------

void frmHomeUsers::beginEdit(const QString& text)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    // Without a current cell there is nothing to edit, and the editor stays hidden.
    if (row < 0 || column < 0)
        return;
    // The cell is remembered because the grid's cursor may have moved on by the time the text is
    // stored.
    m_editRow = row;
    m_editCol = column;
    ui::grid_text_move(*m_grid, *m_edit);
    m_edit->resize(m_grid->columnWidth(column) - 4, m_grid->rowHeight(row) - 4);
    const bool password = column == kPasswordColumn;
    m_edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    // The limit is set before the text, since setText cuts to the limit in force. A password gets
    // no limit here, so one that is too long is reported by OK instead of being shortened unseen.
    m_edit->setMaxLength(password ? kNoLimit : m_nameLimit);
    m_edit->setAccessibleName(tr(kHeadings[column]));
    m_edit->setText(text);
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void frmHomeUsers::storeEdit()
{
    // Enter, lost focus, OK and closing all call this, often more than once for one edit; a row of
    // -1 means the text is already stored.
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    const int column = m_editCol;
    // Cleared before the focus moves and the editor hides, because both can send a FocusOut that
    // calls this method again.
    m_editRow = m_editCol = -1;
    // The row is noted before setCellText runs, as on a classroom connection this list decides how
    // the password is masked.
    if (column == kPasswordColumn && !m_passwordsEdited.contains(row))
        m_passwordsEdited.append(row);
    // Into the cell it was opened on, wherever the grid's cursor is now.
    setCellText(row, column, m_edit->text());
    // Another person over a loaded one: the loaded last name was not theirs.
    if (column == 0 && row < m_loadedNames.size() && m_edit->text() != m_loadedNames.at(row).first
        && cellText(row, 1) == m_loadedNames.at(row).second)
        setCellText(row, 1, QString());
    m_edit->setCursorPosition(0);
    // Hiding a widget that has the focus passes it to the next one in the tab order, here OK, so
    // the grid takes it first.
    if (m_edit->hasFocus())
        m_grid->setFocus(Qt::OtherFocusReason);
    m_edit->hide();
}

void frmHomeUsers::nextCell()
{
    // A grid without a current cell counts as standing on the first one.
    const int row = std::max(0, m_grid->currentRow());
    const int column = std::max(0, m_grid->currentColumn());
    if (column < kPasswordColumn) {
        m_grid->setCurrentCell(row, column + 1);
        return;
    }
    // Enter in the last row's password cell adds a row, so with one row the path is (0,0), (0,1),
    // (0,2), (1,0). An added row left empty does no harm, because namedRows stops at it.
    if (row == m_grid->rowCount() - 1)
        m_grid->insertRow(m_grid->rowCount());
    m_grid->setCurrentCell(row + 1, 0);
}

// Returns true when the key is used up here and false when the table should handle it.
bool frmHomeUsers::gridKeyPress(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        nextCell();
        return true;
    }
    if (isNavigationKey(key.key()))
        return false;
    if (key.key() == Qt::Key_Space) {
        beginEdit(QString());
        return true;
    }
    const QString typed = key.text();
    if (typed.size() == 1 && isAsciiLetterOrDigit(typed.at(0))) {
        // Typing replaces the cell: the editor opens empty and the typed character becomes its
        // first.
        beginEdit(QString());
        m_edit->insert(typed);
    }
    return true; // anything else is ignored
}

bool frmHomeUsers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress)
        return gridKeyPress(*static_cast<QKeyEvent*>(event));
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus normally sends the editor a FocusOut at once, which stores the
                // text; the call after it then finds nothing open.
                m_grid->setFocus(Qt::OtherFocusReason);
                storeEdit(); // when the focus could not move (no active window)
                nextCell();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event still goes on to the base class, so the line edit handles its own loss of
            // focus.
            storeEdit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- OK and Cancel ----------------------------------------------------------------

int frmHomeUsers::namedRows() const
{
    int rows = 0;
    // Counting stops at the first row without a first name, blanks counting as none. Rows named
    // "Ann", "Bob", "" and "Cy" give 2, and the rows after the gap are not saved.
    while (rows < m_grid->rowCount() && !trimmedName(cellText(rows, 0)).isEmpty())
        ++rows;
    return rows;
}

bool frmHomeUsers::passwordTyped(int row) const
{
    // A row past the loaded ones is a new person, who needs a password. If loading failed at the
    // start, that holds for every row.
    if (row >= m_loaded.size())
        return true;
    if (m_passwordsHidden)
        return m_passwordsEdited.contains(row);
    // A person stored without a password counts as typed, so OK asks for one even if the cell was
    // never opened.
    if (m_loaded.at(row).isNull())
        return true;
    // An untouched cell still holds the stored form exactly, so a difference means something was
    // entered.
    return cellText(row, kPasswordColumn) != m_loaded.at(row).toString();
}

void frmHomeUsers::OKButton_Click()
{
    // A cell still open in the editor is stored first, so its text takes part in the checks and
    // the save.
    storeEdit();
    const int rows = namedRows();
    // All rows are checked before the first is saved, so a refused password leaves the database as
    // it was. Untouched stored passwords are passed over, since the length of their stored form
    // says nothing about the password.
    for (int r = 0; r < rows; ++r) {
        const int length = db::passwordLength(cellText(r, kPasswordColumn));
        if (passwordTyped(r) && (length < kMinPasswordLength || length > db::kPasswordMaxLength)) {
            ui::message(tr("The password for %1 needs to be more than %2 characters and less than %3")
                            .arg(trimmedName(cellText(r, 0)))
                            .arg(kMinPasswordLength)
                            .arg(db::kPasswordMaxLength));
            return;
        }
    }
    if (rows == 0) {
        ui::message(tr("There are no names to save"), ui::appTitle(), ui::Icon::Exclamation);
        return;
    }
    {
        ui::PointerShape hourglass(Qt::WaitCursor);
        try {
            save(rows);
        } catch (const std::exception& e) {
            // Rows stored before the failure stay stored; the row that failed
            // is dropped from the recordset, and OK tries again from the top.
            if (db::Recordset* rs = openRecordset(kUpdStudents); rs && rs->editMode() != db::Recordset::EditMode::None)
                rs->cancelUpdate();
            ui::reportError(e);
            return;
        }
    }
    // Reached when the save succeeded. Failures in the administrator step are reported inside it
    // and do not keep this dialog open.
    askAdministratorPassword();
    {
        ui::PointerShape hourglass(Qt::WaitCursor);
        // Pending repaints are handled before the pause, so the screen does not show a half-drawn
        // dialog meanwhile.
        QCoreApplication::processEvents();
        app::Pause(kSavedPauseSeconds);
    }
    accept();
}

void frmHomeUsers::askAdministratorPassword()
{
    const QString teachers = QStringLiteral("rsqTeachers");
    try {
        // The administrator is the first teacher, as the admin page has it.
        db::Recordset& admin = runAgain(QStringLiteral("qTeachers"));
        // A school server's classroom login cannot read the column: the
        // server tells whether the sample password still opens the
        // administration (and the administrator's session is then the one
        // the new password is chosen in). The session the first run opened
        // tells nothing of it: the password may have changed since.
        db::DataEnvironment& de = db::deMirthel();
        bool onSample = false;
        // A classroom connection tries to log in as the first teacher with the sample password;
        // other connections compare it with the stored one directly. Without any teacher the
        // answer stays false and no question follows.
        if (admin.recordCount() > 0)
            onSample = de.conTestUpdates().isClassroom()
                ? de.logIn(db::DataEnvironment::Person::Teacher, admin.value(QStringLiteral("Teacher_No")).toInt(), {},
                           db::schema::samplePassword())
                          .result
                    == db::DataEnvironment::LoginOutcome::Result::Ok
                : db::passwordMatches(admin.value(QStringLiteral("Teacher_Password")), db::schema::samplePassword());
        if (admin.recordCount() > 0 && onSample) {
            ui::message(tr("Now choose the administrator's password. Until you do, anyone can open "
                           "Mirthel's administration with the sample password every installation "
                           "starts with."),
                        ui::appTitle(), ui::Icon::Information);
            frmTeachers administrator(nullptr, this);
            administrator.TeacherPassword();
        }
    } catch (const std::exception& e) {
        // The people are saved; the password can be changed on the admin page.
        ui::reportError(e);
    }
    // Stands in a try of its own so that the teacher list is released even when the step above
    // failed.
    try {
        db::deMirthel().closeRecordset(teachers);
    } catch (const std::exception&) {
        // Nothing held: nothing to release.
    }
}

void frmHomeUsers::save(int rows)
{
    db::Recordset& rs = db::deMirthel().rsqUpdStudents();
    // New students get the teacher of the first one on record. The number is read before the loop
    // adds anyone and is null when the list was empty.
    const QVariant teacherNo = rs.recordCount() > 0 ? rs.valueAt(0, kStudentTeacherNo) : QVariant();
    if (rs.recordCount() > 0)
        rs.moveFirst();
    for (int r = 0; r < rows; ++r) {
        // Record and grid row advance together. With two students loaded and three named rows,
        // rows 0 and 1 update their records, and row 2 finds the end and is added.
        const bool added = rs.eof();
        if (added)
            rs.addNew();
        rs.setValue(kFName, trimmedName(cellText(r, 0)));
        const QString lastName = trimmedName(cellText(r, 1));
        rs.setValue(kLName, lastName.isEmpty() ? QVariant() : QVariant(lastName));
        // An untouched password is not set at all, which leaves its stored form alone; hashing the
        // cell's text would hash that form a second time.
        if (passwordTyped(r))
            rs.setValue(kPassword, db::hashPassword(cellText(r, kPasswordColumn)));
        if (added) {
            rs.setValue(kStudentTeacherNo, teacherNo);
            // The letters complete the field names, so "M" sets Student_MLevel to 1 and
            // Student_MStatus to 3. People already on record keep their levels.
            for (const char* op : {"M", "A", "S", "D"}) {
                rs.setValue(QStringLiteral("Student_%1Level").arg(QLatin1String(op)), 1);
                rs.setValue(QStringLiteral("Student_%1Status").arg(QLatin1String(op)), 3);
            }
        }
        rs.update();
        // Moving on is skipped at the end, where there is no further record and the next row is
        // added.
        if (!rs.eof())
            rs.moveNext();
    }
}

void frmHomeUsers::done(int result)
{
    // accept() and reject() both come through here. Storing an open cell changes just the grid, so
    // Cancel still leaves the database untouched.
    storeEdit();
    try {
        db::deMirthel().closeRecordset(kUpdStudents);
    } catch (const std::exception&) {
        // Nothing held: nothing to release.
    }
    QDialog::done(result);
}

} // namespace dialogs
