// The report selection dialog, driven headless: its load step and linked
// controls, the captions of each report type, the preview with its PDF
// export, the empty-result and error messages, the certificate dates
// recorded only after Yes, and the students filter cleared on close.
#include "main/testmain.h"
#include "support/fakeclock.h"
#include "support/school.h"
#include "support/scoresdb.h"
#include "support/scriptedprompter.h"

#include "database/dataenvironment.h"
#include "database/sqlvalue.h"
#include "mainwindow/admin/reportopenings.h"
#include "reports/datebox.h"
#include "reports/frmreportselection.h"
#include "base/settings.h"
#include "forms/dialogrunner.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <utility>

using reports::frmReportSelection;
using reports::ReportType;
using testsupport::School;

namespace {

// Test times are fixed in 2026 and fall on the full hour, so at(4, 20, 15) is 20 April 2026 at
// 15:00. Keeping one year lets the fixture's scores and the fake clock agree, whatever day the
// tests are run.
QDateTime at(int month, int day, int hour = 10) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// Searches the form and its nested children for a control with this object name and this type. A
// control of another type counts as missing, so T must be its class or a base of it. Callers use
// the pointer at once; the warning tells which name was wanted before a null one is followed.
template <typename T>
T* child(QWidget& form, const char* name)
{
    T* w = form.findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// Presses the button through QAbstractButton::click(), which works on a form that has not been
// shown and does not move the keyboard focus. A disabled button ignores it, so a test that sees no
// effect should look there as well.
void click(QWidget& form, const char* name) { child<QAbstractButton>(form, name)->click(); }

// A school of two classes: Mr Tom Hall (Ada, Bob) and Ms Una Vale (Dee),
// tests in April, levels passed by Ada; the login page stands on Una Vale.
struct ClassesFixture {
    // The record numbers School hands back, kept so that tests can compare requests and filters by
    // number and not by name.
    qint32 tom = 0, una = 0, ada = 0, bob = 0, dee = 0;

    explicit ClassesFixture(EngineDb& scores)
    {
        School school(scores);
        tom = school.teacher(QStringLiteral("Mr"), QStringLiteral("Tom"), QStringLiteral("Hall"));
        una = school.teacher(QStringLiteral("Ms"), QStringLiteral("Una"), QStringLiteral("Vale"));
        ada = school.student(tom, QStringLiteral("Ada"), QStringLiteral("Byron"), 4);
        bob = school.student(tom, QStringLiteral("Bob"), QStringLiteral("Cole"), 4);
        dee = school.student(una, QStringLiteral("Dee"), QStringLiteral("Eyre"), 5);
        // Scores fall on 2 and 3 April. With the clock at 20 April the dialog's default range
        // starts on 6 April, so a test that wants these scores must first move the start date
        // back.
        school.score(ada, at(4, 2), 40);
        school.score(bob, at(4, 3), 55);
        school.score(dee, at(4, 3), 70);
        // Ada passes two operators at level 2 and Bob one at level 1: three rows, but only two
        // pairs of student and level. The certificate test relies on that difference.
        school.levelPassed(ada, 0, 2, at(4, 2));
        school.levelPassed(ada, 1, 2, at(4, 3));
        school.levelPassed(bob, 0, 1, at(4, 3));
    }

    // Puts the shared login recordset on the given teacher, as the login page would leave it. The
    // close comes first so that the query is run afresh and sees teachers added since; the teacher
    // must therefore be in the table already. A form reads this position while it is being
    // prepared, so call this before that.
    static void loginOn(qint32 teacher)
    {
        db::DataEnvironment& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsqLoginTeachers"));
        de.qLoginTeachers();
        de.rsqLoginTeachers().findFirst(QStringLiteral("Teacher_No"), teacher);
    }
};

// Holds the application settings in one mode for the length of a test. Declare it before the form,
// so that it is destroyed after the form and the settings outlive it.
struct SchoolMode {
    explicit SchoolMode(const QString& mode = QStringLiteral("School"))
    {
        // The reset clears what an earlier test may have loaded, and the one in the destructor
        // keeps this mode from reaching the next test.
        app::Settings::reset();
        app::Settings::instance().load(QStringLiteral("x"), mode, QStringLiteral("1.0.60"));
    }
    ~SchoolMode() { app::Settings::reset(); }
};

// Reads the date straight from the table, past the dialog and its recordsets; a null value means
// that no certificate has been recorded. The level is not part of the condition, so it suits
// students with one passed level for each operator, as in the fixture.
QVariant certificateDate(EngineDb& scores, qint32 student, int op)
{
    return scores.row(QStringLiteral("SELECT \"Level_Certificate_Date\" AS \"D\" FROM \"mxLevelsPassed\" "
                                     "WHERE \"Student_No\" = ? AND \"Level_Operator\" = ?"),
                      {db::Param::lng(student), db::Param::integer(qint16(op))})
        ->value(QStringLiteral("D"));
}

} // namespace

// Each test builds its own database, sets mode, clock and login position where it needs them, then
// prepares a form and drives it by object name. Messages land in a ScriptedPrompter and dialogs in
// a ScopedDialogHandler, so nothing waits for a person. Both must be in place before the click
// that needs them, because the click returns only when the whole report step is over.
class TestReportSelection : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its data by the name plus "_data", so the two must be renamed
    // together. The rows repeat the test for each engine; tests without such a slot name SQLite
    // themselves.
    void loadsWithTheLoginTeacherAndLinkedControls_data() { testsupport::DbFixture::addEngineRows(); }
    void loadsWithTheLoginTeacherAndLinkedControls();
    void teachersAreReadAtEveryOpening_data() { testsupport::DbFixture::addEngineRows(); }
    void teachersAreReadAtEveryOpening();
    void typedDatesAreTakenWithinTheRange();
    void eachTypeOpensWithItsCaptionAndFrames();
    void homeModeHidesTheStudentSelection();
    void previewShowsTheReportAndExportsIt_data() { testsupport::DbFixture::addEngineRows(); }
    void previewShowsTheReportAndExportsIt();
    void emptySelectionIsToldNotShown();
    void certificateDatesOnlyAfterYes_data() { testsupport::DbFixture::addEngineRows(); }
    void certificateDatesOnlyAfterYes();
    void reprintNeedsAStudent();
    void failuresAreReportedUnderTheDialogsTitle();
};

void TestReportSelection::loadsWithTheLoginTeacherAndLinkedControls()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    const ClassesFixture classes(scores);
    const SchoolMode school;
    // The clock is set before the form is prepared, because the default range and the latest date
    // allowed are worked out from today.
    FakeClock clock(at(4, 20, 15));
    ClassesFixture::loginOn(classes.una);

    std::optional<QString> studentsFilter;
    {
        // The form lives in an inner block so that it is gone by the last checks, which look at
        // what closing it did to the shared students recordset.
        frmReportSelection form(nullptr);
        admin::prepareReportSelection(form, int(ReportType::Achievement));
        auto* teachers = child<QComboBox>(form, "datcomboTeachers");
        QCOMPARE(teachers->currentText(), QStringLiteral("Ms Una Vale"));
        auto* students = child<QComboBox>(form, "cbStudents");
        QCOMPARE(students->count(), 1);
        QCOMPARE(students->itemText(0), QStringLiteral("Dee Eyre"));
        // Choosing a teacher refilters the students recordset and refills the second box: from Dee
        // alone to Ada and Bob, with the first of them current.
        teachers->setCurrentIndex(teachers->findText(QStringLiteral("Mr Tom Hall")));
        QCOMPARE(students->count(), 2);
        QCOMPARE(students->currentText(), QStringLiteral("Ada Byron"));
        // The filter is set on the recordset that the whole program shares, not on a private copy.
        // That is why the form has to take it off again when it closes.
        QCOMPARE(db::deMirthel().rsqUpdStudents().filter(), QStringLiteral("Student_Teacher_No = %1").arg(classes.tom));

        // The pickers: a fortnight up to today, never backwards, never before 2000.
        auto* start = child<reports::DateBox>(form, "DTPicker1_0");
        auto* end = child<reports::DateBox>(form, "DTPicker1_1");
        QCOMPARE(start->date(), QDate(2026, 4, 6));
        QCOMPARE(end->date(), QDate(2026, 4, 20));
        QCOMPARE(end->maximumDate(), QDate(2026, 4, 20));
        QCOMPARE(start->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(start->displayFormat(), QStringLiteral("dd MMMM yyyy"));
        // Each box limits the other. With the end at 10 April, setting the start to the 15th gives
        // the 10th; with the start at the 8th, setting the end to the 1st gives the 8th. A date
        // set from code is moved to the nearest limit, while a typed one out of range leaves the
        // old date, as the typing test shows.
        end->setDate(QDate(2026, 4, 10));
        start->setDate(QDate(2026, 4, 15)); // after the end: refused
        QCOMPARE(start->date(), QDate(2026, 4, 10));
        start->setDate(QDate(2026, 4, 8));
        end->setDate(QDate(2026, 4, 1));
        QCOMPARE(end->date(), QDate(2026, 4, 8));

        // Options show their own controls.
        form.show();
        // The form had to be shown first: isVisible() is false for any control in a window that is
        // not shown, and the checks below would then say nothing about the options.
        click(form, "obSelection_1");
        child<QSlider>(form, "sliderYear")->setValue(7);
        QVERIFY(child<QSlider>(form, "sliderYear")->isVisible());
        QVERIFY(!teachers->isVisible());
        QCOMPARE(child<QLabel>(form, "lblLabel_1")->text(), QStringLiteral("Year: 7"));
        QCOMPARE(form.request().selection, reports::StudentSelection::Year);
        QCOMPARE(reports::selectionText(form.request()), QStringLiteral("All Year 7 students"));
        click(form, "obSelection_2");
        QVERIFY(!child<QSlider>(form, "sliderYear")->isVisible() && !teachers->isVisible());
        click(form, "obSelection_0");
        QVERIFY(teachers->isVisible());

        // Every control has a name a screen reader can say.
        for (QWidget* w : form.findChildren<QWidget*>()) {
            // Hidden controls are passed over, since a screen reader does not reach them. The line
            // edits inside other controls are met here too, because findChildren goes down through
            // all levels.
            if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                                     || qobject_cast<QSlider*>(w) || qobject_cast<QLineEdit*>(w)))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
        // The same form is prepared a second time for another report type, so preparing must also
        // work on a form already in use.
        admin::prepareReportSelection(form, int(ReportType::Certificates));
        // The second certificate option is the reprint of one student's certificate, which is why
        // the student box appears with it.
        click(form, "obCertOption_1");
        QVERIFY(students->isVisible());
        // A box is named by its label (on Linux through the "labelled by"
        // relation; a combo box's own name is its current entry).
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(students);
        // Each relation is a pair of the related control and the kind of relation, so "first" is
        // the label's own interface.
        const auto labels = a->relations(QAccessible::Label);
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Student:"));
        QCOMPARE(child<QLabel>(form, "lblLabel_2")->buddy(), students);
    }
    // Closed: the students recordset shows every row again.
    QCOMPARE(db::deMirthel().rsqUpdStudents().filter(), QString());
    QCOMPARE(db::deMirthel().rsqUpdStudents().recordCount(), 4); // with the sample student
}

void TestReportSelection::teachersAreReadAtEveryOpening()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    const ClassesFixture classes(scores);
    const SchoolMode mode;
    FakeClock clock(at(4, 20, 15));
    ScriptedPrompter prompter;
    int previews = 0;
    // Counts each dialog and closes it as rejected, so "previews" tells whether a report got as
    // far as being shown.
    ui::ScopedDialogHandler handler([&](QDialog&) { return ++previews, int(QDialog::Rejected); });
    ClassesFixture::loginOn(classes.una);
    // The teachers listed, besides the sample one.
    auto names = [](const QComboBox* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            if (!list->itemText(i).contains(QLatin1String("Sample")))
                all << list->itemText(i);
        all.sort();
        return all;
    };
    {
        frmReportSelection first(nullptr);
        admin::prepareReportSelection(first, int(ReportType::Achievement));
        QCOMPARE(names(child<QComboBox>(first, "datcomboTeachers")), (QStringList {"Mr Tom Hall", "Ms Una Vale"}));
    }

    // Meanwhile a teacher joins, one is renamed and the login page's teacher leaves.
    School school(scores);
    school.teacher(QStringLiteral("Dr"), QStringLiteral("Wyn"), QStringLiteral("Ash"));
    scores.owner().execute(QStringLiteral("UPDATE \"mxTeachers\" SET \"Teacher_FName\" = ? WHERE \"Teacher_No\" = ?"),
                           {db::Param::text(QStringLiteral("Tim")), db::Param::lng(classes.tom)});
    // Dee is moved to Tom's class before Una's row is deleted, so no student is left pointing at a
    // teacher who is gone. It also makes Tom's class three strong for the check further down.
    scores.owner().execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Teacher_No\" = ? WHERE \"Student_No\" = ?"),
                           {db::Param::lng(classes.tom), db::Param::lng(classes.dee)});
    scores.owner().execute(QStringLiteral("DELETE FROM \"mxTeachers\" WHERE \"Teacher_No\" = ?"),
                           {db::Param::lng(classes.una)});
    // The login position is not set again, so it still stands on Una, whose number is no longer in
    // the table. The new form must read the teachers itself and find no match for her.
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Achievement));
    auto* teachers = child<QComboBox>(form, "datcomboTeachers");
    QCOMPARE(names(teachers), (QStringList {"Dr Wyn Ash", "Mr Tim Hall"}));
    // Her class is gone: nobody's class is chosen, and no report of another's.
    QCOMPARE(teachers->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(form, "cbStudents")->count(), 0);
    QCOMPARE(form.request().teacher.number, 0);
    // The range now covers the scores of 2 and 3 April. The message that follows can then only
    // come from the missing teacher, not from the dates.
    child<reports::DateBox>(form, "DTPicker1_0")->setDate(QDate(2026, 4, 1));
    click(form, "cmdReport_1");
    QCOMPARE(previews, 0);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].text, QStringLiteral("There are no scores for your selection"));

    // A teacher chosen by hand is the one reported on, whatever the list's order.
    teachers->setCurrentIndex(teachers->findText(QStringLiteral("Mr Tim Hall")));
    QCOMPARE(form.request().teacher.number, classes.tom);
    QCOMPARE(reports::selectionText(form.request()), QStringLiteral("Class of Tim Hall"));
    QCOMPARE(child<QComboBox>(form, "cbStudents")->count(), 3);
    click(form, "cmdReport_1");
    QCOMPARE(previews, 1);

    // The login page's teacher found by number, not by place in the list.
    ClassesFixture::loginOn(classes.tom);
    frmReportSelection again(nullptr);
    admin::prepareReportSelection(again, int(ReportType::Achievement));
    QCOMPARE(child<QComboBox>(again, "datcomboTeachers")->currentText(), QStringLiteral("Mr Tim Hall"));
}

void TestReportSelection::typedDatesAreTakenWithinTheRange()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    const SchoolMode school;
    FakeClock clock(at(4, 20, 15));
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Achievement));
    form.show();
    form.activateWindow();
    // Typed keys need a real keyboard focus, which some headless platforms do not give. The test
    // is then skipped and not failed.
    if (!QTest::qWaitForWindowActive(&form))
        QSKIP("the dialog is not made active here: no keyboard focus");

    // As a teacher types: into the box, all its text chosen, the date in the
    // shown format, then Tab to the next control.
    struct Case {
        const char* box;
        const char* typed;
        QDate from, to; // the range afterwards
    };
    // The rows build on each other: each starts from the range the one before it left. The refused
    // 15 April, for example, depends on the end having been moved to 10 April just above it, so
    // adding or reordering rows changes what the later ones must expect.
    const Case cases[] = {
        {"DTPicker1_0", "01 April 2026", {2026, 4, 1}, {2026, 4, 20}},
        {"DTPicker1_0", "5 march 2026", {2026, 3, 5}, {2026, 4, 20}}, // no leading zero, any case
        {"DTPicker1_1", "10 April 2026", {2026, 3, 5}, {2026, 4, 10}},
        {"DTPicker1_0", "15 April 2026", {2026, 3, 5}, {2026, 4, 10}},  // after the end: refused
        {"DTPicker1_1", "21 April 2026", {2026, 3, 5}, {2026, 4, 10}},  // after today: refused
        {"DTPicker1_1", "31 February 2026", {2026, 3, 5}, {2026, 4, 10}}, // no such day
        {"DTPicker1_1", "01 January 2026", {2026, 3, 5}, {2026, 4, 10}},  // before the start: refused
        {"DTPicker1_0", "29 December 2025", {2025, 12, 29}, {2026, 4, 10}}, // across the year
    };
    for (const Case& c : cases) {
        QWidget* box = child<QWidget>(form, c.box);
        box->setFocus();
        // Keys go to whatever control really has the focus, which may be an inner part of the date
        // box and not the box itself.
        QWidget* typing = QApplication::focusWidget();
        QVERIFY(typing);
        // Selecting all first makes the typed date replace the old text; otherwise it would be
        // inserted into it.
        QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typing, QString::fromLatin1(c.typed));
        // Leaving the box is what makes it take or refuse the text, so the range is read only
        // after Tab.
        QTest::keyClick(typing, Qt::Key_Tab);
        // Both ends are compared each time, so a change to one box that also moved the other would
        // show up.
        QVERIFY2(form.request().from == c.from && form.request().to == c.to,
                 qPrintable(QStringLiteral("%1 typed: %2 to %3")
                                .arg(QLatin1String(c.typed), form.request().from.toString(Qt::ISODate),
                                     form.request().to.toString(Qt::ISODate))));
    }
    // The box shows a date taken in its own format.
    QCOMPARE(child<reports::DateBox>(form, "DTPicker1_0")->lineEdit()->text(), QStringLiteral("29 December 2025"));
    // A date still being typed when the report is asked for is the report's.
    child<QWidget>(form, "DTPicker1_0")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02 January 2026"));
    ScriptedPrompter prompter; // nobody's scores: told so
    click(form, "cmdReport_1");
    QCOMPARE(form.request().from, QDate(2026, 1, 2));

    // The calendar still drops down, limited by the other box.
    auto* end = child<reports::DateBox>(form, "DTPicker1_1");
    end->dropButton()->click();
    auto* calendar = end->findChild<QCalendarWidget*>();
    QVERIFY(calendar && calendar->isVisible());
    // The calendar takes its lower limit from the start just typed, 2 January, and its upper one
    // from the clock's today.
    QCOMPARE(calendar->minimumDate(), QDate(2026, 1, 2));
    QCOMPARE(calendar->maximumDate(), QDate(2026, 4, 20));
    // The signal is sent by hand in place of a mouse click on a day; the box must take the date
    // and close the calendar.
    emit calendar->clicked(QDate(2026, 4, 14));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(form.request().to, QDate(2026, 4, 14));
}

void TestReportSelection::eachTypeOpensWithItsCaptionAndFrames()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    const SchoolMode school;
    struct Case {
        ReportType type;
        const char* caption;
        const char* description;
        // Which of the three optional frames the type shows. Certificates go by level and option
        // and have no date range; the student levels report needs none of the three.
        bool dates, level, certificate;
    };
    const QList<Case> cases = {
        {ReportType::Achievement, "Mirthel Achievement Report",
         "Reports students by their best overall score in the nominated date range.", true, false, false},
        {ReportType::MostImproved, "Mirthel Most Improved Report",
         "Reports students by percentage improvement in score over the nominated date range.", true, false, false},
        {ReportType::Difficulties, "Students Having Difficulty Report",
         "Reports students who may be having difficulties in the nominated date range (ie they are at a lower level "
         "at the end than they were at the beginning).",
         true, false, false},
        {ReportType::Certificates, "Mirthel Certificates",
         "Produces Achievement Certificates for students who have passed the nominated level but have not yet had a "
         "certificate for that level.",
         false, true, true},
        {ReportType::Usage, "Usage Report",
         "Reports how many tests each student has done in the nominated date range (Note: those who have done zero "
         "will not be reported).",
         true, false, false},
        {ReportType::StudentLevels, "Current Student Levels", "Reports current student levels for each operation.", false,
         false, false},
    };
    for (const Case& c : cases) {
        // A new form for each type, so that no frame is left shown or hidden by the type before
        // it.
        frmReportSelection form(nullptr);
        admin::prepareReportSelection(form, int(c.type));
        form.show();
        QCOMPARE(form.windowTitle(), QString::fromLatin1(c.caption));
        QCOMPARE(form.lblReportDesc()->text(), QString::fromLatin1(c.description));
        // The label carries the report type's number as text and stays hidden from the user.
        QCOMPARE(form.lblRepType()->text(), QString::number(int(c.type)));
        QVERIFY(!form.lblRepType()->isVisible());
        // True for each type here because the mode is School; the next test covers Home.
        QCOMPARE(form.frameStudentSelection()->isVisible(), true);
        QCOMPARE(form.frameDateRange()->isVisible(), c.dates);
        QCOMPARE(form.frameLevel()->isVisible(), c.level);
        QCOMPARE(form.frameCertOption()->isVisible(), c.certificate);
        // For looking at by hand: MIRTHEL_SHOT_DIR=folder keeps a picture of each.
        if (const QString shots = qEnvironmentVariable("MIRTHEL_SHOT_DIR"); !shots.isEmpty())
            form.grab().save(QStringLiteral("%1/selection-%2.png").arg(shots).arg(int(c.type)));
    }
}

void TestReportSelection::homeModeHidesTheStudentSelection()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    const ClassesFixture classes(scores);
    const SchoolMode home(QStringLiteral("Home"));
    ClassesFixture::loginOn(classes.tom);
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Usage));
    form.show();
    // Checked after show(), so the result comes from the frame being hidden and not from the
    // window being closed.
    QVERIFY(!form.frameStudentSelection()->isVisible());
    // Hiding the frame does not leave the choice open: the request still asks for the class of the
    // teacher who is logged in.
    QCOMPARE(form.request().selection, reports::StudentSelection::Teacher);
    QCOMPARE(form.request().teacher.number, classes.tom);
}

void TestReportSelection::previewShowsTheReportAndExportsIt()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    const ClassesFixture classes(scores);
    const SchoolMode school;
    FakeClock clock(at(4, 20, 15));
    ClassesFixture::loginOn(classes.tom);
    ScriptedPrompter prompter;
    // The folder is removed with its contents when the test ends, so the exported file leaves
    // nothing behind.
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("class.pdf"));

    QStringList shown;
    // This handler is entered twice, once inside the other: the preview comes first, and
    // triggering its export opens the file chooser before that first call has returned. "shown"
    // records both in that order, and also takes a line for each thing found wrong with the
    // preview.
    ui::ScopedDialogHandler handler([&](QDialog& dialog) {
        shown << dialog.objectName() + QLatin1Char(':') + dialog.windowTitle();
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            chooser->selectFile(exported);
            return int(QDialog::Accepted);
        }
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
            if (!dialog.isModal() || dialog.parentWidget() == nullptr)
                shown << QStringLiteral("not modal or not owned");
            // Opened over most of the screen, the page as wide as the window.
            const QRect room = dialog.screen()->availableGeometry();
            // Whole-number arithmetic: on a screen with 1000 pixels of free width, the window must
            // be at least 850 wide. The last condition keeps it from hanging over the edge.
            if (dialog.width() < room.width() * 85 / 100 || dialog.height() < room.height() * 85 / 100
                || !room.contains(dialog.geometry()))
                shown << QStringLiteral("opened at %1x%2 of %3x%4")
                             .arg(dialog.width())
                             .arg(dialog.height())
                             .arg(room.width())
                             .arg(room.height());
            if (preview->findChild<QPrintPreviewWidget*>()->zoomMode() != QPrintPreviewWidget::FitToWidth)
                shown << QStringLiteral("page not fitted to the width");
            preview->findChild<QAction*>(QStringLiteral("actionExportPdf"))->trigger();
        }
        // Reached by the preview once its export is done, and by any other dialog; it closes them.
        return int(QDialog::Rejected);
    });
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Achievement));
    // Moves the start back from 6 April so that the scores of Ada and Bob, on the 2nd and 3rd, are
    // in the report.
    child<reports::DateBox>(form, "DTPicker1_0")->setDate(QDate(2026, 4, 1));
    click(form, "cmdReport_1");
    // Compared as one joined string, so a failure prints the whole list, including any complaint
    // the handler added.
    QCOMPARE(shown.join(QLatin1Char('|')), (QStringList {"ReportPreview:Mirthel Achievement Report", "ExportPdfDialog:Export PDF"}.join(QLatin1Char('|'))));
    // value(0) gives an empty entry when nothing was asked, where an index would be out of range.
    QVERIFY2(prompter.asked.isEmpty(), qPrintable(prompter.asked.value(0).text));
    QFile pdf(exported);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a written document from an empty or
    // foreign file.
    QVERIFY(pdf.read(5) == "%PDF-");
    // Still open for the next report.
    QVERIFY(form.result() == 0);
}

void TestReportSelection::emptySelectionIsToldNotShown()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    const ClassesFixture classes(scores);
    const SchoolMode school;
    FakeClock clock(at(4, 20, 15));
    ScriptedPrompter prompter;
    int dialogs = 0;
    ui::ScopedDialogHandler handler([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    // The order matters: the messages are checked below by their place, one for each type in this
    // list.
    for (ReportType type : {ReportType::Usage, ReportType::StudentLevels, ReportType::Certificates}) {
        frmReportSelection form(nullptr);
        admin::prepareReportSelection(form, int(type));
        click(form, "obSelection_1");
        // The fixture's students are in years 4 and 5, so year 9 leaves each of the three reports
        // empty.
        child<QSlider>(form, "sliderYear")->setValue(9); // nobody is in year 9
        click(form, "cmdReport_1");
    }
    // An empty report must stop at the message, before a preview is opened.
    QCOMPARE(dialogs, 0);
    QCOMPARE(prompter.asked.size(), 3);
    QCOMPARE(prompter.asked[0].text, QStringLiteral("There are no scores for your selection"));
    QCOMPARE(prompter.asked[1].text, QStringLiteral("There are no students for your selection"));
    QCOMPARE(prompter.asked[2].text, QStringLiteral("There are no certificates fitting your selection"));
    for (const auto& a : prompter.asked)
        QCOMPARE(a.icon, ui::Icon::Exclamation);
}

void TestReportSelection::certificateDatesOnlyAfterYes()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    const ClassesFixture classes(scores);
    const SchoolMode school;
    FakeClock clock(at(4, 20, 15));
    ClassesFixture::loginOn(classes.tom);
    ScriptedPrompter prompter;
    int previews = 0;
    bool passMeanwhile = false;
    // The handler runs while the preview is open, after the report has been prepared.
    // std::exchange clears the flag as it reads it, so the extra pass is added during one preview
    // only; a second would add the same pass again.
    ui::ScopedDialogHandler handler([&](QDialog&) {
        if (std::exchange(passMeanwhile, false))
            School(scores).levelPassed(classes.ada, 2, 2, at(4, 20, 15));
        return ++previews, int(QDialog::Rejected);
    });

    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Certificates));
    click(form, "obLevel_1"); // every level
    // The answer is queued before the click, because the question is asked and answered before
    // click() returns.
    prompter.queue(ui::Answer::No);
    click(form, "cmdReport_1");
    QCOMPARE(previews, 1);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].text, QStringLiteral("Update Certificate Printed Date"));
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Update"));
    QCOMPARE(prompter.asked[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(prompter.asked[0].icon, ui::Icon::Question);
    // After No the preview has been shown but no date is written, so the same certificates can be
    // printed again below.
    QVERIFY(certificateDate(scores, classes.ada, 0).isNull());

    // Printed at 15:00; the date is the moment "Preview & Print" was pressed.
    // While the preview is open Ada passes subtraction at level 2 (on
    // another computer): not on her certificate, so it stays new.
    passMeanwhile = true;
    prompter.queue(ui::Answer::Yes);
    click(form, "cmdReport_1");
    QCOMPARE(previews, 2);
    // One question from the first round, then the question and the count from the second, which
    // puts the count at index 2.
    QCOMPARE(prompter.asked.size(), 3);
    QCOMPARE(prompter.asked[2].text, QStringLiteral("2 student records updated!")); // Ada level 2, Bob level 1
    QCOMPARE(prompter.asked[2].buttons, ui::Buttons::Ok);
    // Three rows get a date although the message said two: Ada's two operators at level 2 share
    // one certificate, so the count is of certificates and not of rows.
    for (auto [student, op] : {std::pair {classes.ada, 0}, {classes.ada, 1}, {classes.bob, 0}}) {
        const auto date = db::sqlvalue::toDateTime(certificateDate(scores, student, op));
        QVERIFY(date.has_value());
        QCOMPARE(*date, at(4, 20, 15));
    }
    // The pass added during the preview keeps its null date. The update must go by the list of
    // levels made when the report was prepared; asking the table again afterwards would also mark
    // this one, and Ada would not get its certificate.
    QVERIFY(certificateDate(scores, classes.ada, 2).isNull());
    // Prepared directly from the form's request, without a preview, to see what the next run would
    // print: one certificate, with only the new pass on it.
    const reports::PreparedReport next = reports::prepareReport(db::deMirthel(), form.request());
    QCOMPARE(next.recordCount, 1);
    QCOMPARE(next.printedLevels, (QList<reports::LevelPassedKey> {{classes.ada, 2, 2}}));

    // Reprinting asks nothing afterwards.
    click(form, "obCertOption_1");
    click(form, "cmdReport_1");
    QCOMPARE(previews, 3);
    QCOMPARE(prompter.asked.size(), 3);
}

void TestReportSelection::reprintNeedsAStudent()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    School school(scores);
    // A teacher without students leaves the student box empty, so a reprint has nobody to print
    // for.
    const qint32 empty = school.teacher(QStringLiteral("Mr"), QStringLiteral("No"), QStringLiteral("Pupils"));
    const SchoolMode mode;
    ClassesFixture::loginOn(empty);
    ScriptedPrompter prompter;
    int previews = 0;
    ui::ScopedDialogHandler handler([&](QDialog&) { return ++previews, int(QDialog::Rejected); });
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Certificates));
    click(form, "obCertOption_1");
    QCOMPARE(child<QComboBox>(form, "cbStudents")->count(), 0);
    // With no student chosen the form must say so and stop; neither a preview nor the date
    // question may follow.
    click(form, "cmdReport_1");
    QCOMPARE(previews, 0);
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].text, QStringLiteral("There is no certificate to reprint"));
}

void TestReportSelection::failuresAreReportedUnderTheDialogsTitle()
{
    ENGINE_DB(scores, db::Engine::SQLite);
    const ClassesFixture classes(scores);
    const SchoolMode school;
    ScriptedPrompter prompter;
    frmReportSelection form(nullptr);
    admin::prepareReportSelection(form, int(ReportType::Usage));
    // Dropped only after the form is prepared, so that the error arises inside the button's own
    // handler and not while the form is loading.
    scores.owner().execute(QStringLiteral("DROP TABLE \"mxMathsScores\""));
    click(form, "cmdReport_1");
    QCOMPARE(prompter.asked.size(), 1);
    // The title names the form and the handler where the error was caught, so one caught elsewhere
    // would not match.
    QCOMPARE(prompter.asked[0].title, QStringLiteral("frmReportSelection:cmdReport_Click"));
    QCOMPARE(prompter.asked[0].icon, ui::Icon::Exclamation);
    // The wording of the error comes from the database, so only the separator between its parts is
    // checked.
    QVERIFY2(prompter.asked[0].text.contains(QLatin1String(": ")), qPrintable(prompter.asked[0].text));
    QVERIFY(form.isVisible() || !form.result()); // the dialog stays
}

// Supplies the program's main function for this class. The class has Q_OBJECT in a .cpp file, so
// the .moc include has to stay, and below the class; without it the slots could not be found or
// linked.
MIRTHEL_TEST_MAIN(TestReportSelection)
#include "tst_ui_reportselection.moc"
