/*
 * Builds the administration page's two groups of buttons from tables and carries out what each
 * click starts. A click passes the button's index to cbAdmin_Click or cmdReports_Click, which run
 * a dialog on the stack or start the year change. Home mode gives the first button another task
 * and takes the last one away. After the student dialog and after a completed year change the
 * student lists are refilled first and a row is chosen through the shell second, because the row
 * number refers to the refilled list.
 */
#include "adminpage.h"

#include "base/prompter.h"
#include "database/dataenvironment.h"
#include "database/recordset.h"
#include "dialogs/frmpurgescores.h"
#include "dialogs/frmschoolsettings.h"
#include "dialogs/frmstudents.h"
#include "dialogs/frmteachers.h"
#include "forms/dialogrunner.h"
#include "forms/errorreport.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/mainwindowstate.h"
#include "forms/schoolsettingsname.h"
#include "forms/twips.h"
#include "mainwindow/shell/shell.h"
#include "reports/frmreportselection.h"
#include "reportopenings.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <iterator>

namespace {

// The dialog the report buttons open.
using ReportSelectionDialog = reports::frmReportSelection;

// One button of the left-hand column. Its index in the table is the number that cbAdmin_Click
// switches on.
struct AdminButton {
    const char* caption; // none: the school settings' own name
    const char* toolTip;
    int top; // all at left 240
};

// The order is fixed: cbAdmin_Click, applyHomeMode and the tab order all refer to rows by number.
// The tops step by 720 twips within a group while functionButton makes a button 735 high, so
// neighbours share an edge of 15 twips.
const AdminButton kAdminButtons[5] = {
    {QT_TRANSLATE_NOOP("AdminPage", "&Teachers"), QT_TRANSLATE_NOOP("AdminPage", "maintain teacher data"), 1320},
    {QT_TRANSLATE_NOOP("AdminPage", "&Students"), QT_TRANSLATE_NOOP("AdminPage", "maintain student data"), 2040},
    {nullptr, QT_TRANSLATE_NOOP("AdminPage", "maintain school settings"), 2760},
    {QT_TRANSLATE_NOOP("AdminPage", "&Purge Scores"), QT_TRANSLATE_NOOP("AdminPage", "delete old scores"), 4200},
    {QT_TRANSLATE_NOOP("AdminPage", "Up a &Year"), QT_TRANSLATE_NOOP("AdminPage", "put all students up a year"),
     4920},
};

// The context must be the one used in the table's QT_TRANSLATE_NOOP markers. With another context
// the lookup finds nothing and the source text comes back untranslated.
QString adminText(const char* text) { return QCoreApplication::translate("AdminPage", text); }

QLabel* headingLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ui::sansFont(12, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The caller gives only the horizontal side; vertical centring is the same for each heading.
    label->setAlignment(alignment | Qt::AlignVCenter);
    ui::placeTwips(label, left, top, width, 375);
    return label;
}

QPushButton* functionButton(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip,
                            int left, int top)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setFont(ui::sansFont(9.75));
    ui::placeTwips(button, left, top, 1815, 735);
    return button;
}

} // namespace

// The shell and the state are kept as references, so both must outlive the page.
AdminPage::AdminPage(Shell& shell, ui::MainWindowState& state, QWidget* parent)
    : Page(4, parent)
    , m_shell(shell)
    , m_state(state)
{
    headingLabel(this, QStringLiteral("lblAdminHeading"), tr("Administration Functions"), 360, 240, 5760,
            Qt::AlignLeft);
    headingLabel(this, QStringLiteral("lblDataEdits"), tr("Data Edits"), 240, 840, 1815, Qt::AlignHCenter);
    headingLabel(this, QStringLiteral("lblReports"), tr("Reports"), 2520, 840, 3615, Qt::AlignHCenter);
    headingLabel(this, QStringLiteral("lblProcesses"), tr("Processes"), 240, 3720, 1815, Qt::AlignHCenter);

    for (int i = 0; i < 5; ++i) {
        const AdminButton& b = kAdminButtons[i];
        // A row without a caption takes its text from schoolSettingsCaption, which keeps this
        // button in step with the name used there.
        const QString caption = b.caption ? adminText(b.caption) : ui::schoolSettingsCaption();
        m_cbAdmin[i] = functionButton(this, QStringLiteral("cbAdmin_%1").arg(i), caption, adminText(b.toolTip), 240,
                                      b.top);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(m_cbAdmin[i], &QPushButton::clicked, this, [this, i] { cbAdmin_Click(i); });
    }
    // Here the index is also the report type number that prepareReportSelection writes into the
    // dialog.
    for (int i = 0; i < admin::kReportTypes; ++i) {
        const admin::ReportOpening& r = admin::reportOpening(i);
        m_cmdReports[i] = functionButton(this, QStringLiteral("cmdReports_%1").arg(i), admin::openingText(r.button),
                                         admin::openingText(r.toolTip), r.left, r.top);
        connect(m_cmdReports[i], &QPushButton::clicked, this, [this, i] { cmdReports_Click(i); });
    }

    // Keyboard order: down the data edits, down each report column, the
    // processes, then the page's Login button.
    QWidget* order[] = {m_cbAdmin[0],    m_cbAdmin[1],    m_cbAdmin[2],    m_cmdReports[3], m_cmdReports[0],
                        m_cmdReports[1], m_cmdReports[2], m_cmdReports[4], m_cmdReports[5], m_cbAdmin[3],
                        m_cbAdmin[4],    exitButton()};
    // Each call links one pair, so the 12 widgets need 11 calls. The test on i + 1 stops the loop
    // before order[i + 1] would pass the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void AdminPage::applyHomeMode()
{
    // The flag and the captions belong together: cbAdmin_Click reads the flag to decide what
    // button 0 does and whether button 4 does anything. Nothing here switches the page back.
    m_home = true;
    m_cbAdmin[0]->setText(tr("Ad&min Password"));
    m_cbAdmin[0]->setToolTip(tr("maintain Administrator password"));
    m_cbAdmin[4]->hide();
}

void AdminPage::cbAdmin_Click(int index)
{
    switch (index) {
    case 0:
        if (m_home)
            administratorPassword();
        else
            teachers();
        break;
    case 1:
        students();
        break;
    case 2:
        schoolSettings();
        break;
    case 3:
        purgeScores();
        break;
    case 4:
        // Hiding the button does not stop a direct call of this public method, so the mode is
        // tested here too.
        if (!m_home)
            UpAYear();
        break;
    default:
        break;
    }
}

void AdminPage::teachers()
{
    dialogs::frmTeachers dialog(&m_state, window());
    ui::DialogRunner::exec(dialog);
}

void AdminPage::administratorPassword()
{
    db::DataEnvironment& de = db::deMirthel();
    try {
        // A recordset that is already open is used as it stands, with its current row; the query
        // runs only when it is closed.
        if (!de.isOpen(QStringLiteral("rsqTeachers")))
            de.qTeachers(); // stands on its first row: the administrator
        dialogs::frmTeachers dialog(&m_state, window());
        // Only the dialog's password step is called; the dialog is not run through DialogRunner
        // here.
        dialog.TeacherPassword();
        // Closed after use, so that the next call finds it closed and queries the rows again.
        de.closeRecordset(QStringLiteral("rsqTeachers"));
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    // Placed after the try block, so the flag is set even when the password step ended in a
    // reported error.
    m_state.setRefreshLoginTeachers(true);
}

void AdminPage::students()
{
    {
        // The inner block destroys the dialog before the student lists are read again.
        dialogs::frmStudents dialog(&m_state, window());
        ui::DialogRunner::exec(dialog);
    }
    // The login teacher's students again, the first of them chosen.
    m_state.FillStudentLists();
    m_shell.chooseStudent(0); // nothing when the chooser is empty
}

void AdminPage::schoolSettings()
{
    dialogs::frmSchoolSettings dialog(&m_state, window());
    ui::DialogRunner::exec(dialog);
}

void AdminPage::purgeScores()
{
    dialogs::frmPurgeScores dialog(window());
    ui::DialogRunner::exec(dialog);
}

void AdminPage::cmdReports_Click(int index)
{
    ReportSelectionDialog dialog(window());
    // This must come before exec, because the dialog gets its caption, description, frames and
    // type number from outside.
    admin::prepareReportSelection(dialog, index);
    ui::DialogRunner::exec(dialog);
}

// Two separate Yes answers are needed before the database is touched; any other answer to either
// question leaves without a change.
void AdminPage::UpAYear()
{
    const QString first = tr("This function will put all students up to the next year level. You can "
                             "then make manual changes for exceptions if needed. ")
        + QStringLiteral("\r\n\r\n") + tr("Do you want to put all students up a year?");
    if (ui::question(first, tr("Commence New Year"), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    const QString second = tr("There is no function to undo this procedure. Do you really want to put "
                              "all students up a year - final question, update will be done as soon as "
                              "you press Yes?");
    // No is the default here: Enter twice must not do what cannot be undone.
    if (ui::question(second, tr("Confirm New Year"), ui::Buttons::YesNoDefaultNo, ui::Icon::Question)
        != ui::Answer::Yes)
        return;

    // Declared outside the try block because the closing message needs the count.
    int updated = 0;
    try {
        // Lives only inside the try block, so it is gone before the error message or the result is
        // shown.
        const ui::PointerShape hourglass(Qt::WaitCursor);
        // One statement: every year goes up, or none does.
        updated = db::deMirthel().moveAllStudentsUpAYear();
    } catch (const std::exception& e) {
        ui::reportError(e, tr("Student Year Update"), ui::Icon::Exclamation);
        return;
    }
    ui::message(tr("%1 student records were updated").arg(updated), tr("Student Year Update"),
                ui::Icon::Information);
    // Reached only after a successful update, as the catch block returns.
    chooseStudentAgain();
}

void AdminPage::chooseStudentAgain()
{
    // The student is remembered by number, not by row, since the refilled list may have another
    // order or length. A value of -1 means that nobody was current.
    qint32 chosen = -1;
    try {
        db::DataEnvironment& de = db::deMirthel();
        if (de.isOpen(QStringLiteral("rsqStudents"))) {
            const db::Recordset& students = de.rsqStudents();
            if (!students.eof() && !students.bof())
                chosen = students.value(QStringLiteral("Student_No")).toInt();
        }
    } catch (const std::exception&) {
        // Nobody known to be chosen: the first student is, as after the
        // student dialog.
    }
    // The number must be read before this call, which replaces the recordset's rows and with them
    // the current position.
    m_state.FillStudentLists();
    // Row 0 stands unless the remembered student is found again.
    int row = 0;
    try {
        db::Recordset& students = db::deMirthel().rsqStudents();
        // Positions in the recordset count from 1 and chooser rows from 0, so a student found at
        // position 3 is row 2.
        if (chosen >= 0 && students.findFirst(QStringLiteral("Student_No"), chosen))
            row = students.absolutePosition() - 1;
    } catch (const std::exception&) {
        // The list could not be read again (FillStudentLists said why).
    }
    m_shell.chooseStudent(row); // nothing when the chooser is empty
}
