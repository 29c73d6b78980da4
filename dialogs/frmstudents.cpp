/*
 * Edits the students: the selection row filters them by teacher, by year or not at all, a list
 * shows the names that pass, and boxes tied to the recordset by a RecordBinder edit the current
 * one. The students recordset is the state the methods share. RefreshStudents closes it, runs it
 * again, applies selectionFilter and refills the list, so a pointer fetched before that call must
 * be fetched again. load runs the teacher lists first, because the filter and the teacher chooser
 * read them.
 */
#include "frmstudents.h"
#include "dialogs/kit/recordnames.h"

#include "base/modmirthel.h"
#include "base/settings.h"
#include "database/dataenvironment.h"
#include "database/dberror.h"
#include "dialogs/frmchangepassword.h"
#include "dialogs/kit/recordbinder.h"
#include "dialogs/kit/rerun.h"
#include "forms/dialogrunner.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/shownlist.h"
#include "forms/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <QSlider>

namespace dialogs {

namespace {

const QString kVwTeachers = QStringLiteral("rsVwTeachers");
// The program's own input errors run on from the password rules' numbers.
constexpr int kNoTeacher = 43257;

// Each lookup is made afresh, because refreshing and the password dialog can replace a recordset.
// Null means it is not open, which the callers test for.
db::Recordset* students() { return openRecordset(kUpdStudents); }
db::Recordset* teacherList() { return openRecordset(kTeachers); }
db::Recordset* vwTeachers() { return openRecordset(kVwTeachers); }

} // namespace

frmStudents::frmStudents(ui::MainWindowState* mainWindow, QWidget* owner)
    : DataEditDialog(mainWindow, owner, true)
    , m_school(app::Settings::instance().isSchool())
{
    setObjectName(QStringLiteral("frmStudents"));
    setWindowTitle(tr("Student Data"));
    buildFrame(6855, 5655);
    buildEditButtons({1680, 2520, 3360, 5760});
    buildSelection();

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dlStudents"));
    m_list->setAccessibleName(tr("Students"));
    ui::fitEntriesToWidth(m_list); // long names drawn smaller, not cut
    ui::placeTwips(m_list, 1560, 1920, 2055, 2700);

    buildInputs();
    buildExitButton();

    // The array copies the member pointers as they are now, so it must come after the build calls
    // that create the widgets.
    QWidget* order[] = {m_obSelection[0], m_obSelection[1], m_obSelection[2], m_datcomboTeachers, m_sliderYear,
                        m_refresh,        m_list,           m_fname,          m_lname,            m_dob,
                        m_year,           m_datcomboStudTeacher, txtPassword(0), txtPassword(1),   cmdPassword(),
                        cmds(0),          cmds(1),          cmds(2),          cmds(3),            cmdExit()};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    m_binder = new RecordBinder(students, this);
    m_binder->bindText(m_fname, QStringLiteral("Student_FName"));
    m_binder->bindText(m_lname, QStringLiteral("Student_LName"));
    m_binder->bindDate(m_dob, QStringLiteral("Student_DoB"));
    m_binder->bindInteger(m_year, QStringLiteral("Student_Year"), 0, 32767);
    // The chooser shows the Name of each row in the teacher list and stores that row's teacher
    // number in the student's record.
    m_binder->bindChoice(m_datcomboStudTeacher, kStudentTeacherNo, teacherList, QStringLiteral("Name"), kTeacherNo);

    setEditRecordset(students);
    setModeControls({{}, {}, {}, {m_list, cmds(3)}});

    for (int i = 0; i < 3; ++i)
        connect(m_obSelection[i], &QPushButton::clicked, this, [this, i] { obSelection_Click(i); });
    connect(m_sliderYear, &QSlider::valueChanged, this, &frmStudents::ShowYearLabel);
    // selectionFilter takes the teacher from the current row of this recordset, not from the box,
    // so each choice has to move the row along. The index is -1 when the box has no choice.
    connect(m_datcomboTeachers, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (db::Recordset* rs = vwTeachers(); rs && index >= 0 && index < rs->recordCount())
            guard([&] { rs->setCurrentRow(index); });
    });
    connect(m_datcomboStudTeacher, &QComboBox::currentIndexChanged, this, [this](int index) {
        // qTeachers stands on the teacher the chooser shows.
        if (db::Recordset* rs = teacherList(); rs && index >= 0 && index < rs->recordCount())
            guard([&] { rs->setCurrentRow(index); });
    });
    // Choosing another option, teacher or year leaves the list as it is; the new filter takes
    // effect with the next RefreshStudents, which this button calls.
    connect(m_refresh, &QPushButton::clicked, this, [this] { guard([this] { RefreshStudents(); }); });
    setRowList(m_list, kStudentNo);
    connect(cmdPassword(), &QPushButton::clicked, this, &frmStudents::cmdPassword_Click);
    connect(cmdExit(), &QPushButton::clicked, this, &frmStudents::cmdExit_Click);

    // Comes last, since load needs the binder, the edit recordset and the list to be set up.
    load();
}

// --- Building ----------------------------------------------------------------------

void frmStudents::buildSelection()
{
    m_selectionFrame = new QGroupBox(tr("Student Selection:"), this);
    m_selectionFrame->setObjectName(QStringLiteral("frameStudentSelection"));
    ui::placeTwips(m_selectionFrame, 1560, 840, 5175, 975);
    const QFont small = ui::sansFont(8.25);
    const int gap = ui::twipsToPixelsX(60);

    // Options drawn as push buttons, each at its place or, where its caption
    // needs more room, right after the one before; as wide as the caption.
    auto captionWidth = [](QPushButton* button, int twips) {
        // The ampersand marks the shortcut key and is not drawn, so it is left out of the measured
        // text. The twips argument is the least width; a longer caption gets its own width plus
        // 240 twips.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        return std::max(ui::twipsToPixelsX(twips),
                        button->fontMetrics().horizontalAdvance(text) + ui::twipsToPixelsX(240));
    };
    const QString captions[3] = {tr("&Teacher"), tr("&Year"), tr("&All")};
    const int lefts[3] = {120, 840, 1440};
    int right = 0;
    for (int i = 0; i < 3; ++i) {
        auto* option = new QPushButton(captions[i], m_selectionFrame);
        option->setObjectName(QStringLiteral("obSelection_%1").arg(i));
        option->setFont(small);
        option->setCheckable(true);
        // Checking one option unchecks its siblings, so selectionFilter finds at most one of them
        // checked.
        option->setAutoExclusive(true);
        option->setAutoDefault(false);
        option->setMinimumWidth(0);
        // In twips: a first option 555 wide ends at 675, so the second keeps its place at 840.
        // Were the first 800 wide, it would end at 920 and the second would start at 980.
        const int left = std::max(ui::twipsToPixelsX(lefts[i]), right + gap);
        const int width = captionWidth(option, 555);
        option->setGeometry(left, ui::twipsToPixelsY(330), width, ui::twipsToPixelsY(495));
        right = left + width;
        m_obSelection[i] = option;
    }

    m_refresh = new QPushButton(tr("&Refresh"), m_selectionFrame);
    m_refresh->setObjectName(QStringLiteral("Command1"));
    m_refresh->setFont(small);
    m_refresh->setAutoDefault(false);
    const int refreshWidth = captionWidth(m_refresh, 735);
    // Measured from the right edge, so a longer caption grows to the left and takes its room from
    // the choosers.
    const int refreshLeft = m_selectionFrame->width() - ui::twipsToPixelsX(120) - refreshWidth;
    m_refresh->setGeometry(refreshLeft, ui::twipsToPixelsY(330), refreshWidth, ui::twipsToPixelsY(495));

    const int chooserLeft = std::max(ui::twipsToPixelsX(1920), right + 2 * gap);
    // The width left between the options and Refresh. The teacher box and the year slider share
    // this place, as obSelection_Click shows at most one of them.
    const int room = refreshLeft - 2 * gap - chooserLeft;
    m_datcomboTeachers = new QComboBox(m_selectionFrame);
    m_datcomboTeachers->setObjectName(QStringLiteral("datcomboTeachers"));
    m_datcomboTeachers->setAccessibleName(tr("Students of teacher"));
    m_datcomboTeachers->setFont(small);
    m_datcomboTeachers->setGeometry(chooserLeft, ui::twipsToPixelsY(480), std::min(ui::twipsToPixelsX(2175), room),
                                    ui::twipsToPixelsY(315));
    m_sliderYear = new QSlider(Qt::Horizontal, m_selectionFrame);
    m_sliderYear->setObjectName(QStringLiteral("sliderYear"));
    m_sliderYear->setAccessibleName(tr("Students of year"));
    // The year box of a student accepts 0 to 32767, so a student with a year outside 1 to 12 is
    // found by teacher or under All, not with this slider.
    m_sliderYear->setRange(1, 12);
    m_sliderYear->setSingleStep(1);
    m_sliderYear->setPageStep(5);
    m_sliderYear->setTickPosition(QSlider::TicksBelow);
    m_sliderYear->setGeometry(chooserLeft, ui::twipsToPixelsY(480), std::min(ui::twipsToPixelsX(1455), room),
                              ui::twipsToPixelsY(375));
    const QString labels[2] = {tr("Teacher:"), tr("Year:")};
    QWidget* buddies[2] = {m_datcomboTeachers, m_sliderYear};
    for (int i = 0; i < 2; ++i) {
        m_lblLabel[i] = new QLabel(labels[i], m_selectionFrame);
        m_lblLabel[i]->setObjectName(QStringLiteral("lblLabel_%1").arg(i));
        QFont bold = small;
        bold.setBold(true);
        m_lblLabel[i]->setFont(bold);
        m_lblLabel[i]->setBuddy(buddies[i]);
        m_lblLabel[i]->setGeometry(chooserLeft, ui::twipsToPixelsY(200), room, ui::twipsToPixelsY(270));
    }
}

void frmStudents::buildInputs()
{
    // One frame around all the inputs lets enableInputs switch them on or off together.
    m_inputs = new QFrame(this);
    m_inputs->setObjectName(QStringLiteral("frameInputs"));
    m_inputs->setAccessibleName(tr("Student details"));
    m_inputs->setFrameShape(QFrame::StyledPanel);
    ui::placeTwips(m_inputs, 3720, 1800, 3015, 2895);

    m_fname = inputBox(m_inputs, QStringLiteral("txtFName"), 240);
    labelled(m_inputs, m_fname, QStringLiteral("Label1_0"), tr("First Name:"));
    m_lname = inputBox(m_inputs, QStringLiteral("txtLName"), 600);
    labelled(m_inputs, m_lname, QStringLiteral("Label1_1"), tr("Last Name:"));
    m_dob = inputBox(m_inputs, QStringLiteral("txtDoB"), 960);
    labelled(m_inputs, m_dob, QStringLiteral("Label1_2"), tr("Birth Date:"));
    m_year = inputBox(m_inputs, QStringLiteral("txtYear"), 1320);
    // This label and the teacher's are kept in members because load hides them along with their
    // boxes outside school mode.
    m_yearLabel = labelled(m_inputs, m_year, QStringLiteral("Label1_3"), tr("Year:"));
    m_datcomboStudTeacher = new QComboBox(m_inputs);
    m_datcomboStudTeacher->setObjectName(QStringLiteral("datcomboStudTeacher"));
    ui::placeTwips(m_datcomboStudTeacher, 1320, 1680, 1575, 360);
    m_teacherLabel = labelled(m_inputs, m_datcomboStudTeacher, QStringLiteral("Label1_4"), tr("Teacher:"));
    buildPasswordInputs(m_inputs, 2040, 360, tr("&Password"));
}

// --- Load and selection ---------------------------------------------------------------

void frmStudents::load()
{
    guard([this] {
        // Both teacher lists stand on the teacher who logged in.
        const QVariant loggedIn = currentValue(kLoginTeachers, kTeacherNo);
        runAgain(QStringLiteral("VwTeachers"), {}, kTeacherNo, loggedIn);
        runAgain(QStringLiteral("qTeachers"), {}, kTeacherNo, loggedIn);
        db::Recordset* view = vwTeachers();
        {
            // Filling the box changes its index, and the connected handler would then move the
            // view off the logged-in teacher before currentRow is read below. The blocker ends
            // with this block.
            const QSignalBlocker blocker(m_datcomboTeachers);
            ui::showColumn(m_datcomboTeachers, view, view->fieldIndex(QStringLiteral("Name")));
            m_datcomboTeachers->setCurrentIndex(view->currentRow());
        }
        QStringList names;
        for (int row = 0; row < view->recordCount(); ++row)
            names << view->valueAt(row, QStringLiteral("Name")).toString();
        fitChooser(m_datcomboTeachers, names);
        fitChooser(m_datcomboStudTeacher, names);
        // Set before RefreshStudents, which builds its filter from it: the dialog opens on the
        // students of the logged-in teacher.
        m_obSelection[ByTeacher]->setChecked(true);
        obSelection_Click(ByTeacher);
        RefreshStudents();
    });
    SetMode(QStringLiteral("Edit"));
    // At home the selection row is hidden with Teacher still checked, so the list keeps to the
    // logged-in teacher's students until cmdExit_Click selects All.
    if (!m_school)
        for (QWidget* w : {static_cast<QWidget*>(m_selectionFrame), static_cast<QWidget*>(m_datcomboStudTeacher),
                           static_cast<QWidget*>(m_year), static_cast<QWidget*>(m_yearLabel),
                           static_cast<QWidget*>(m_teacherLabel)})
            w->hide();
}

// Also called directly by load and cmdExit_Click, so it checks the button itself. It only swaps
// the chooser on show, and for All hides both; rereading the students is left to the caller.
void frmStudents::obSelection_Click(int index)
{
    m_obSelection[index]->setChecked(true);
    const bool byTeacher = index == ByTeacher;
    const bool byYear = index == ByYear;
    // The label is built as a plain "Year:" and otherwise changes only when the slider moves, so
    // it needs the current value here.
    if (byYear)
        ShowYearLabel();
    m_lblLabel[0]->setVisible(byTeacher);
    m_datcomboTeachers->setVisible(byTeacher);
    m_lblLabel[1]->setVisible(byYear);
    m_sliderYear->setVisible(byYear);
}

void frmStudents::ShowYearLabel() { m_lblLabel[1]->setText(tr("Year: %1").arg(m_sliderYear->value())); }

// Builds the condition from the checked option, such as "Student_Teacher_No = 7" or "Student_Year
// = 3"; All gives an empty filter. With no current teacher the number is -1, which keeps the
// condition well formed.
QString frmStudents::selectionFilter() const
{
    if (m_obSelection[ByTeacher]->isChecked()) {
        const QVariant teacherNo = currentValue(kVwTeachers, kTeacherNo);
        return QStringLiteral("Student_Teacher_No = %1").arg(teacherNo.isNull() ? -1 : teacherNo.toInt());
    }
    if (m_obSelection[ByYear]->isChecked())
        return QStringLiteral("Student_Year = %1").arg(m_sliderYear->value());
    return {};
}

void frmStudents::RefreshStudents()
{
    if (students()) {
        // A pending change has to be settled while its recordset is still open. An exception here
        // leaves the method before anything is closed, so the edit is not lost.
        CheckUnsaved();
        db::deMirthel().closeRecordset(kUpdStudents);
    }
    db::Recordset& rs = runAgain(QStringLiteral("qUpdStudents"));
    // The filter leaves the recordset on its first row, if any.
    rs.setFilter(selectionFilter());
    fillList();
    enableInputs();
    // An edit that was opened while the boxes were being filled is not the user's. It is dropped,
    // so that the next CheckUnsaved does not find it.
    if (rs.editMode() != db::Recordset::EditMode::None)
        rs.cancelUpdate();
}

void frmStudents::fillList()
{
    // The recordset's order, which in another language than English is that
    // language's alphabetical order.
    quietly([this] {
        m_list->clear();
        if (db::Recordset* rs = students())
            for (int row = 0; row < rs->recordCount(); ++row)
                m_list->addItem(rs->valueAt(row, QStringLiteral("Name")).toString());
    });
    showCurrentInList();
    // Bound anew and not just refreshed, because the callers may have reopened the recordset since
    // the last binding. In rowShown only the row has changed, so refresh is enough there.
    m_binder->rebind();
}

void frmStudents::rowShown()
{
    m_binder->refresh();
    enableInputs();
}

// Without a current list row, as when the filter matches nobody, there is no student to edit. New
// switches the frame on itself, since the record it adds is not in the list yet.
void frmStudents::enableInputs()
{
    m_inputs->setEnabled(m_list->currentRow() >= 0);
    updateDeleteButton();
}

// Row i of the chooser is taken as row i of the teacher list. With no choice, no open list or an
// index past its end the result is a null value, which Save takes as a reason to keep the stored
// teacher.
QVariant frmStudents::shownTeacher() const
{
    const db::Recordset* list = teacherList();
    const int row = m_datcomboStudTeacher->currentIndex();
    return list && row >= 0 && row < list->recordCount() ? list->valueAt(row, kTeacherNo) : QVariant();
}

// --- The buttons -------------------------------------------------------------------

void frmStudents::New()
{
    if (db::Recordset* rs = students(); !rs || !rs->isUpdatable())
        return;
    // Settles a pending change and reopens the recordset, which is why rs is fetched again below
    // instead of reusing the pointer just tested.
    RefreshStudents();
    // The refresh leaves the inputs disabled when the filter matches nobody, yet a new student
    // must be typed in.
    m_inputs->setEnabled(true);
    db::Recordset* rs = students();
    rs->addNew();
    const QVariant loggedIn = currentValue(kLoginTeachers, kTeacherNo);
    if (!loggedIn.isNull())
        rs->setValue(kStudentTeacherNo, loggedIn);
    // Follows setValue, so that the chooser already shows the teacher just entered; Save takes the
    // teacher from the chooser.
    m_binder->refresh();
    SetMode(QStringLiteral("Add"));
    m_fname->setFocus();
}

void frmStudents::saveRow()
{
    db::Recordset* rs = students();
    if (!rs)
        return;
    // Committed before the checks, so that they see what the boxes hold.
    m_binder->commit();
    if (rs->value(kStudentTeacherNo).isNull()) {
        // The login lists a teacher's students: a student without one is
        // never listed there.
        if (m_school)
            throw db::Error(db::Error::Kind::Usage, kNoTeacher,
                            tr("Choose the student's teacher - a student without a teacher cannot log in"));
        // At home the one teacher is the administrator, who is logged in.
        rs->setValue(kStudentTeacherNo, currentValue(kLoginTeachers, kTeacherNo));
    }
    // Only a new record gets a password and starting levels here; doing this for an existing
    // student would reset their progress on every save.
    if (rs->editMode() == db::Recordset::EditMode::Add) {
        rs->setValue(QStringLiteral("Student_Password"), firstPasswordHash());
        // The letter goes into the field name: "M" sets Student_MLevel to 1 and Student_MStatus to
        // 3.
        for (const char* op : {"M", "A", "S", "D"}) {
            rs->setValue(QStringLiteral("Student_%1Level").arg(QLatin1String(op)), 1);
            rs->setValue(QStringLiteral("Student_%1Status").arg(QLatin1String(op)), 3);
        }
    }
    rs->update();
}

// Has no guard of its own: an exception from saveRow passes to the caller, and neither the refresh
// nor the change of mode takes place.
void frmStudents::Save()
{
    db::Recordset* rs = students();
    if (rs && (rs->editMode() != db::Recordset::EditMode::None || rs->currentRow() >= 0)) {
        // The student's teacher is the one the chooser shows.
        const QVariant shown = shownTeacher();
        const QVariant stored = rs->value(kStudentTeacherNo);
        // With teacher 5 stored and 7 shown, 7 is written to the record. Equal numbers leave it
        // alone, so saving an untouched student writes nothing. The edit mode is tested only
        // afterwards, to include an edit begun by this change.
        if (!shown.isNull() && (stored.isNull() || stored.toInt() != shown.toInt()))
            rs->setValue(kStudentTeacherNo, shown);
        if (rs->editMode() != db::Recordset::EditMode::None)
            saveRow();
    }
    // Read again, so that a changed name appears in its place and a student who no longer fits the
    // filter leaves the list.
    RefreshStudents();
    SetMode(QStringLiteral("Edit"));
}

void frmStudents::Cancel()
{
    db::Recordset* rs = students();
    // The edit is dropped before afterDiscard refreshes the boxes, so that they show the stored
    // values and not the abandoned ones.
    if (rs && rs->editMode() != db::Recordset::EditMode::None)
        rs->cancelUpdate();
    SetMode(QStringLiteral("Edit"));
    afterDiscard();
}

void frmStudents::afterDiscard()
{
    m_binder->refresh();
    enableInputs();
}

void frmStudents::Delete()
{
    // Off during the question, the deletion and the pause, so that none of these buttons can start
    // another action meanwhile.
    for (int i = 0; i < 4; ++i)
        cmds(i)->setEnabled(false);
    guard([this] {
        db::Recordset* rs = students();
        if (!rs || rs->currentRow() < 0 || rs->recordCount() == 0)
            return;
        db::DataEnvironment& de = db::deMirthel();
        // Asks the data environment and not recordCount, which covers only the filtered rows: the
        // last student in a teacher's list can still go while there are others.
        if (de.studentCount() < 2) {
            ui::message(tr("Delete not allowed - You must have at least one student"), tr("Can't Delete"),
                        ui::Icon::Exclamation);
            return;
        }
        const QString name = rs->value(QStringLiteral("Name")).toString();
        if (ui::question(tr("Do you really want to remove %1 and all their scores?").arg(name), tr("Remove Student"),
                         ui::Buttons::OkCancel, ui::Icon::Question)
            != ui::Answer::Ok)
            return;
        // The number is read while the student is still the current row, before the edit is
        // cancelled and the recordset is read again.
        const int studentNo = rs->value(kStudentNo).toInt();
        // A change still pending on the student goes with them, unasked.
        if (rs->editMode() != db::Recordset::EditMode::None)
            rs->cancelUpdate();
        de.deleteStudent(studentNo);
        app::Pause(2);
        RefreshStudents();
    });
    // The returns above leave only the lambda, so this runs after a refusal or a failure too. The
    // fourth button is not switched on here; SetMode and enableInputs follow.
    for (int i = 0; i < 3; ++i)
        cmds(i)->setEnabled(true);
    SetMode(QStringLiteral("Edit"));
    enableInputs();
}

void frmStudents::cmdPassword_Click()
{
    // The password dialog reads the students again: a pending change is
    // saved or dropped first, as when leaving the row.
    if (!guard([this] { CheckUnsaved(); }))
        return;
    // Kept as a value, because the current row is lost when the students are read again.
    const QVariant studentNo = currentValue(kUpdStudents, kStudentNo);
    {
        frmChangePassword password(this);
        password.setWindowTitle(tr("Change Password - %1 %2").arg(m_fname->text(), m_lname->text()));
        password.txtSqlStr()->setText(QStringLiteral("mxStudents"));
        ui::DialogRunner::exec(password);
    }
    // The students were read again: the same choice, on the same student.
    guard([&] {
        // The recordset may be closed after the dialog, in which case it is run again. The filter
        // is then set once more, as a fresh recordset does not carry the old one.
        db::Recordset* rs = students();
        if (!rs)
            rs = &runAgain(QStringLiteral("qUpdStudents"));
        rs->setFilter(selectionFilter());
        // If the student is not among the filtered rows, the first row is taken instead; an empty
        // result is left without a move.
        if (!studentNo.isNull() && !rs->findFirst(kStudentNo, studentNo) && rs->recordCount() > 0)
            rs->moveFirst();
        fillList();
        enableInputs();
    });
}

void frmStudents::cmdExit_Click()
{
    // Selected before the refresh, so that the students are read without a filter. The dialog
    // closes only if guard succeeds, which includes settling a pending change.
    obSelection_Click(All);
    if (guard([this] { RefreshStudents(); }))
        close();
}

// The base class decides first. Only once it agrees is a remaining edit dropped and the recordset
// closed, so a refusal leaves the student and the edit as they were.
bool frmStudents::canUnload()
{
    if (!DataEditDialog::canUnload())
        return false;
    if (db::Recordset* rs = students()) {
        if (rs->editMode() != db::Recordset::EditMode::None)
            rs->cancelUpdate();
        rs->close();
    }
    return true;
}

void frmStudents::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same path as the Exit button instead of QDialog's own reject. click does
    // nothing while that button is disabled.
    if (event->key() == Qt::Key_Escape) {
        cmdExit()->click();
        return;
    }
    DataEditDialog::keyPressEvent(event);
}

} // namespace dialogs
