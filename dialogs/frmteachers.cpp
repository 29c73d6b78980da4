/*
 * Keeps a list of teacher names and a set of bound boxes in step with one shared recordset,
 * qTeachers. The constructor builds the controls, then gives the binder and the base class the
 * same lookup function, so they work on the same row. New, Save, Cancel and Delete change that
 * recordset and afterwards refresh the boxes or read the teachers again through BindTeachers.
 * After a reread the list is bound first and the boxes second. Errors thrown on the way are left
 * to the base class's guard, which reports them.
 */
#include "frmteachers.h"
#include "dialogs/kit/recordnames.h"

#include "base/settings.h"
#include "database/dataenvironment.h"
#include "dialogs/frmchangepassword.h"
#include "dialogs/kit/recordbinder.h"
#include "dialogs/kit/rerun.h"
#include "forms/dialogrunner.h"
#include "forms/formwidgets.h"
#include "forms/mainwindowstate.h"
#include "forms/shownlist.h"
#include "forms/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <iterator>

namespace dialogs {

namespace {

// Looked up at each use instead of being stored, so a recordset that was closed or reopened is
// noticed. Users of the pointer here check it for null first.
db::Recordset* teachers() { return openRecordset(kTeachers); }

} // namespace

// m_school is read once and decides the title and which controls stay visible. The false means no
// close box, which leaves Exit and Esc as the ways out.
frmTeachers::frmTeachers(ui::MainWindowState* mainWindow, QWidget* owner)
    : DataEditDialog(mainWindow, owner, false)
    , m_school(app::Settings::instance().isSchool())
{
    setObjectName(QStringLiteral("frmTeachers"));
    setWindowTitle(m_school ? tr("Teacher Data") : tr("Administrator"));
    buildFrame(6855, 5655);
    buildEditButtons({1680, 2520, 3360, 5880});

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("dlTeachers"));
    m_list->setAccessibleName(tr("Teachers"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::fitEntriesToWidth(m_list); // long names drawn smaller, not cut
    ui::placeTwips(m_list, 1560, 1080, 2055, 3420);
    // The names alone (bindList feeds them).
    ui::showColumn(m_list, nullptr, 0);
    // Must come after showColumn: setRowList connects to the list's selection model, which exists
    // only once the list has a model.
    setRowList(m_list, kTeacherNo);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setAccessibleName(tr("Teacher details"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    ui::placeTwips(m_frame, 3720, 960, 3015, 3615);

    m_title = inputBox(m_frame, QStringLiteral("txtTitle"), 360);
    labelled(m_frame, m_title, QStringLiteral("Label1_0"), tr("Title:"));
    m_fname = inputBox(m_frame, QStringLiteral("txtFName"), 840);
    labelled(m_frame, m_fname, QStringLiteral("Label1_1"), tr("First Name:"));
    m_lname = inputBox(m_frame, QStringLiteral("txtLName"), 1320);
    labelled(m_frame, m_lname, QStringLiteral("Label1_2"), tr("Last Name:"));
    m_room = inputBox(m_frame, QStringLiteral("txtRoom"), 1800);
    m_roomLabel = labelled(m_frame, m_room, QStringLiteral("Label1_3"), tr("Room:"));
    // Continues the 480 twip spacing of the boxes above: the password box lands at 2280 and its
    // confirmation at 2760.
    buildPasswordInputs(m_frame, 2280, 480, tr("Change &Password"));

    buildExitButton();

    QWidget* order[] = {m_list,      m_title,       m_fname,  m_lname,  m_room,   txtPassword(0), txtPassword(1),
                        cmdPassword(), cmds(0), cmds(1), cmds(2), cmds(3), cmdExit()};
    // Links each control to its successor. The 13 entries need 12 links, and testing i + 1 stops
    // the loop before it reads past the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    m_binder = new RecordBinder(teachers, this);
    m_binder->bindText(m_title, QStringLiteral("Teacher_Title"));
    m_binder->bindText(m_fname, QStringLiteral("Teacher_FName"));
    m_binder->bindText(m_lname, QStringLiteral("Teacher_LName"));
    m_binder->bindText(m_room, QStringLiteral("Teacher_Room"));

    setEditRecordset(teachers);
    // With the list disabled in add mode, no other row can be chosen while a new one is pending.
    // The password controls are missing here because SetMode adds them itself.
    setModeControls({{}, {}, {}, {m_list, cmds(3)}});

    connect(cmdPassword(), &QPushButton::clicked, this, &frmTeachers::TeacherPassword);
    connect(cmdExit(), &QPushButton::clicked, this, &QDialog::close);

    // Load: the list and boxes on the row qTeachers stands on.
    guard([this] {
        // A recordset that is already open is used as it stands, keeping its current row. If the
        // query throws, guard reports it and construction goes on.
        if (!teachers())
            db::deMirthel().qTeachers();
        bindList();
        m_binder->rebind();
    });
    // Comes after the controls and their mode lists are set up, because SetMode walks through
    // them.
    SetMode(QStringLiteral("Edit"));
    // Hiding these once is enough: SetMode changes the visibility of none of the four, it only
    // enables or disables Delete.
    if (!m_school)
        for (QWidget* w : {static_cast<QWidget*>(cmds(0)), static_cast<QWidget*>(cmds(3)),
                           static_cast<QWidget*>(m_room), static_cast<QWidget*>(m_roomLabel)})
            w->hide();
}

// --- Binding ---------------------------------------------------------------------

void frmTeachers::bindList()
{
    // Runs after every reread, often on a recordset seen before. The unique connection keeps
    // repeated binding from calling showCurrentInList several times per move.
    db::Recordset* rs = teachers();
    ui::showColumn(m_list, rs, rs ? rs->fieldIndex(QStringLiteral("Name")) : 0);
    if (!rs)
        return;
    // The list follows the recordset wherever it moves.
    connect(rs, &db::Recordset::currentRowChanged, this, &frmTeachers::showCurrentInList, Qt::UniqueConnection);
    showCurrentInList();
}

// The login flag tells the main window's state that its own teacher list needs reading again. List
// and boxes are both attached anew, so neither stays on the earlier rows.
void frmTeachers::BindTeachers(const QVariant& teacherNo)
{
    runAgain(QStringLiteral("qTeachers"), {}, kTeacherNo, teacherNo);
    if (mainWindow())
        mainWindow()->setRefreshLoginTeachers(true);
    bindList();
    m_binder->rebind();
}

void frmTeachers::rowShown() { m_binder->refresh(); }

// --- The buttons -----------------------------------------------------------------

void frmTeachers::New()
{
    // Settles a pending edit before addNew. If its save is refused, the exception leaves here and
    // no row is added.
    CheckUnsaved();
    db::Recordset* rs = teachers();
    if (!rs)
        return;
    rs->addNew();
    m_binder->refresh();
    SetMode(QStringLiteral("Add"));
    m_title->setFocus();
}

// Serves both Save and CheckUnsaved. It does not read the teachers again or switch the mode; that
// is left to the caller.
void frmTeachers::saveRow()
{
    db::Recordset* rs = teachers();
    if (!rs)
        return;
    m_binder->commit();
    // Only a new row takes its password from the two boxes. If they fail the rules,
    // firstPasswordHash throws before update, so nothing is written and the row stays pending.
    if (rs->editMode() == db::Recordset::EditMode::Add) {
        rs->setValue(QStringLiteral("Teacher_Password"), firstPasswordHash());
    }
    rs->update();
    if (mainWindow())
        mainWindow()->setRefreshLoginTeachers(true);
}

void frmTeachers::Save()
{
    db::Recordset* rs = teachers();
    // With nothing pending only the mode is set. When saveRow throws, the lines below are skipped
    // and a new row stays in add mode.
    if (rs && rs->editMode() != db::Recordset::EditMode::None) {
        saveRow();
        BindTeachers(rs->value(kTeacherNo));
    }
    SetMode(QStringLiteral("Edit"));
}

void frmTeachers::Cancel()
{
    // The change is dropped first, so that the refresh in afterDiscard shows the stored values and
    // not the typed ones.
    if (db::Recordset* rs = teachers())
        rs->cancelUpdate();
    afterDiscard();
    SetMode(QStringLiteral("Edit"));
}

void frmTeachers::afterDiscard()
{
    m_binder->refresh();
    showCurrentInList();
}

void frmTeachers::Delete()
{
    db::Recordset* rs = teachers();
    if (!rs || rs->currentRow() < 0)
        return;
    const qint32 teacherNo = rs->value(kTeacherNo).toInt();
    db::DataEnvironment& de = db::deMirthel();
    // Linked students block the deletion: with 3 of them the message names 3 and the teacher
    // stays.
    const int linked = de.studentsOfTeacher(teacherNo)->recordCount();
    if (linked > 0) {
        ui::message(tr("Teacher has %1 students linked - can't delete!").arg(linked), tr("Delete Teacher"),
                    ui::Icon::Exclamation);
        return;
    }
    // Compares numbers, not names, with the current login row. A Null number skips this check.
    const QVariant loggedIn = currentValue(kLoginTeachers, kTeacherNo);
    if (!loggedIn.isNull() && loggedIn.toInt() == teacherNo) {
        ui::message(tr("Sorry - you can't delete yourself!"), tr("Delete Teacher"), ui::Icon::Exclamation);
        return;
    }
    de.deleteTeacher(teacherNo);
    // No number is passed, since the row just deleted cannot be returned to.
    BindTeachers();
    SetMode(QStringLiteral("Edit"));
}

// --- Password ----------------------------------------------------------------------

void frmTeachers::TeacherPassword()
{
    // The password dialog reads the teachers again: a change still pending
    // is saved or dropped first, as when leaving the row.
    if (!guard([this] { CheckUnsaved(); }))
        return;
    // Noted after pending changes are settled and before the dialog runs, so the same teacher can
    // be found again if the recordset is no longer open afterwards.
    const QVariant teacherNo = currentValue(kTeachers, kTeacherNo);
    {
        // The inner block destroys the password dialog before the list and boxes are bound again.
        frmChangePassword password(this);
        password.setWindowTitle(m_school ? tr("Change Password - %1 %2").arg(m_fname->text(), m_lname->text())
                                         : tr("Change Administrator Password"));
        password.txtSqlStr()->setText(QStringLiteral("mxTeachers"));
        ui::DialogRunner::exec(password);
    }
    // Set however the dialog ended, since its result is not looked at here.
    if (mainWindow())
        mainWindow()->setRefreshLoginTeachers(true);
    guard([&] {
        if (!teachers())
            runAgain(QStringLiteral("qTeachers"), {}, kTeacherNo, teacherNo);
        bindList();
        m_binder->rebind();
    });
}

} // namespace dialogs
