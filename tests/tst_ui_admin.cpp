// The admin page and its dialogs, driven as a teacher drives them: Up a
// Year, the report buttons, the password dialog, teacher and student
// maintenance, on both engines; home-mode captions; names and keyboard
// order for a screen reader.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "database/schema.h"
#include "database/sqlvalue.h"
#include "dialogs/frmchangepassword.h"
#include "dialogs/frmstudents.h"
#include "dialogs/frmteachers.h"
#include "forms/dialogrunner.h"
#include "forms/widgetprompter.h"
#include "mainwindow/admin/adminpage.h"
#include "mainwindow/scores/scoresframes.h"
#include "mainwindow/scores/scorespage.h"
#include "support/dialogprobe.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMessageBox>
#include <QSlider>

namespace {

using ui::Answer;

// A password pair that a rule refuses: the message it gives.
struct Refusal {
    // The two boxes are held apart so that a row can break either kind of rule: "abc" in both
    // boxes matches but is too short, while "abcd" with "abce" is long enough but differs.
    QString first;
    QString second;
    // The whole text, leading number included, since it is compared for equality.
    QString message;
};

// Types each refused pair into the two boxes and presses `save`: the rule's
// message each time, the boxes as typed, and `unchanged` still true.
void verifyRefusals(const ScriptedPrompter& prompter, QLineEdit* (&boxes)[2], QAbstractButton* save,
                    const QList<Refusal>& refusals, const std::function<bool()>& unchanged)
{
    // The rows run in order on the same open dialog, so each refusal must leave it ready for the
    // next pair. A failed QCOMPARE or QVERIFY2 returns from this helper alone: the test is marked
    // failed, but the calling handler carries on.
    for (const Refusal& r : refusals) {
        // type() has to replace what a box holds, not add to it. With "abc" left over from the
        // first row, the check below that the second box reads "abce" would fail.
        type(boxes[0], r.first);
        type(boxes[1], r.second);
        // The click is delivered synchronously, so the refusal is already recorded when the next
        // line reads it.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(asked(prompter), r.message);
        QCOMPARE(boxes[1]->text(), r.second);
        // The caller's condition is evaluated after each row, so a dialog that closed or changed
        // mode on the first refusal is caught there. The message printed on failure tells which
        // row it was.
        QVERIFY2(unchanged(), qPrintable(r.message));
    }
}

// Returns the QVariant itself, so a caller can tell Null from year 0; toInt() would give 0 for
// both.
QVariant year(EngineDb& database, qint32 studentNo)
{
    return database.row(QStringLiteral("SELECT \"Student_Year\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                        {db::Param::lng(studentNo)})
        ->value(QStringLiteral("Student_Year"));
}

// Takes the lowest number in the table, so it stays right after addTeacher as long as added
// teachers get higher numbers than the sample one.
qint32 sampleTeacherNo(EngineDb& database)
{
    return database.row(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))
        ->value(QStringLiteral("T"))
        .toInt();
}

// The title is fixed as 'Ms', so a teacher added as Busy, Bee is looked up in the lists as "Ms
// Busy Bee".
qint32 addTeacher(EngineDb& database, const QString& first, const QString& last)
{
    database.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                            "\"Teacher_LName\", \"Teacher_Password\") VALUES ('Ms', ?, ?, 'pass')"),
                             {db::Param::text(first), db::Param::text(last)});
    // The new row is found by the highest number, a query that reads the same on both engines. It
    // relies on numbers growing and on nothing else inserting in between.
    return database.row(QStringLiteral("SELECT MAX(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))
        ->value(QStringLiteral("T"))
        .toInt();
}

// The last name is fixed as 'Pupil', so the tests find these students as "Gone Pupil" or "Ten
// Pupil". Pass a null QVariant for a student without a year.
qint32 addPupil(EngineDb& database, const QString& first, qint32 teacherNo, const QVariant& year)
{
    // A missing year is bound as a Null that still carries the integer type. A given one is
    // narrowed to 16 bits, so it has to stay within 32767.
    database.owner().execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", "
                                            "\"Student_Teacher_No\", \"Student_Year\") VALUES (?, 'Pupil', ?, ?)"),
                             {db::Param::text(first), db::Param::lng(teacherNo),
                              year.isNull() ? db::Param::null(db::Param::Type::Integer)
                                            : db::Param::integer(qint16(year.toInt()))});
    return database.row(QStringLiteral("SELECT MAX(\"Student_No\") AS \"N\" FROM \"mxStudents\""))
        ->value(QStringLiteral("N"))
        .toInt();
}

// Gives the first row whose text equals the name exactly, case included, or -1 when there is none.
// The deletion tests rely on the -1 to show that an entry has gone from the list.
int rowNamed(QListView* list, const QString& name)
{
    // The text is read from the column the view displays, as the model may hold others beside it.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, list->modelColumn()).data().toString() == name)
            return row;
    return -1;
}

// A message box as "title: its buttons, Enter the one Enter presses".
QString describeBox(QMessageBox* box)
{
    // Yes and No are named by their role, because a button's own text can carry an ampersand or a
    // translation. A box without a default button passes null here and comes out as "none".
    const auto name = [box](QAbstractButton* b) {
        switch (box->standardButton(b)) {
        case QMessageBox::Yes:
            return QStringLiteral("Yes");
        case QMessageBox::No:
            return QStringLiteral("No");
        default:
            return b ? b->text() : QStringLiteral("none");
        }
    };
    // Asking for the buttons in a fixed order keeps the description independent of how the
    // platform arranges them; a button the box lacks comes back null and is skipped.
    QStringList buttons;
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
        if (QAbstractButton* button = box->button(b))
            buttons << name(button);
    // For the final Up a Year question this gives "Confirm New Year: Yes No, Enter No".
    return box->windowTitle() + QStringLiteral(": ") + buttons.join(u' ') + QStringLiteral(", Enter ")
        + name(box->defaultButton());
}

// Title, first name and last name as the lists show them. The same text finds the teacher on the
// login page and in the teacher dialog.
const QString kSampleTeacher = QStringLiteral("Mrs Sample Teacher");

// The sample teacher logs in with Admin access: the admin page in front.
AdminPage& logInTeacher(WindowRig& rig, const QString& password = db::schema::samplePassword())
{
    // The outcome is not checked here: a refused password also ends with the admin page being
    // returned. Callers tell success from refusal by frontPage(), which is 4 for the admin page,
    // or by the last message asked.
    rig.login().obMode(1)->click();
    rig.login().chooseTeacher(rowNamed(rig.login().dlTeachers(), kSampleTeacher));
    QTest::keyClicks(rig.login().txtPassword(), password);
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    // The window has its admin page whether or not anyone logged in; homeModeCaptions reads it
    // without a login.
    return *rig.window->adminPage();
}

// Back at the login page, the pupil logs in with Test access.
void logInPupilAgain(WindowRig& rig, const QString& password)
{
    // The window may still be on the admin page, so the login page comes to the front first. Mode
    // 0 is the pupil's way in, where logInTeacher uses mode 1.
    rig.window->Activate_Login();
    rig.login().obMode(0)->click();
    rig.login().chooseTeacher(rowNamed(rig.login().dlTeachers(), kSampleTeacher));
    rig.choosePupil();
    QTest::keyClicks(rig.login().txtPassword(), password);
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
}

// Changing the current index raises any question about unsaved changes before this returns, so a
// scripted answer must be queued beforehand.
void chooseRow(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, list->modelColumn())); }

// The student dialog's list is a QListWidget and the teacher dialog's a QListView. The compiler
// takes this overload for the former, with the same -1 for a name that is not there.
int rowNamed(QListWidget* list, const QString& name)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. Tests with such a partner run once for each engine row and fetch
// `engine`; those without one open SQLite themselves.
class TestUiAdmin : public QObject {
    Q_OBJECT
private slots:
    void upAYear_data() { testsupport::DbFixture::addEngineRows(); }
    void upAYear();
    void upAYearEnterTwiceChangesNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void upAYearEnterTwiceChangesNothing();
    void upAYearReachesTheChosenStudent_data() { testsupport::DbFixture::addEngineRows(); }
    void upAYearReachesTheChosenStudent();
    void homeModeCaptions();
    void reportButtonsOpenTheSelection();
    void passwordRulesAndAnApostrophePassword_data() { testsupport::DbFixture::addEngineRows(); }
    void passwordRulesAndAnApostrophePassword();
    void teacherPasswordChangeReachesTheLogin();
    void teachersAddedAndRefused_data() { testsupport::DbFixture::addEngineRows(); }
    void teachersAddedAndRefused();
    void teachersUnsavedChanges();
    void administratorPasswordAtHome();
    void studentsChosenAddedAndDeleted_data() { testsupport::DbFixture::addEngineRows(); }
    void studentsChosenAddedAndDeleted();
    void studentsUnsavedChangesAndBadInput();
    void studentsAtHome();
    void namesAndKeyboardOrder();
};

void TestUiAdmin::upAYear()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    // A second teacher's pupil shows that the update is not confined to the class of the teacher
    // who logs in.
    const qint32 teacher = addTeacher(database, QStringLiteral("Other"), QStringLiteral("Teacher"));
    const qint32 seven = addPupil(database, QStringLiteral("Seven"), teacher, 7);
    const qint32 none = addPupil(database, QStringLiteral("Nobody"), sampleTeacherNo(database), QVariant());
    // Counted after both inserts, so the total includes the pupil whose year is Null. The message
    // checked below reports that row as updated too, although its value stays Null.
    const int total = database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxStudents\""))
                          ->value(QStringLiteral("N"))
                          .toInt();
    AdminPage& page = logInTeacher(rig);
    QCOMPARE(rig.window->frontPage(), 4);

    // No to either question changes nothing.
    for (const QList<Answer>& answers : {QList<Answer>{Answer::No}, QList<Answer>{Answer::Yes, Answer::No}}) {
        // Cleared in each round so that the size check counts this round's questions alone. After
        // the loop the list still holds the two questions of the second round, which the checks
        // below it read.
        rig.prompter.asked.clear();
        // One answer is queued for each question expected. A single No must end the matter after
        // the first box; Yes then No must get as far as the second and still write nothing.
        for (Answer a : answers)
            rig.prompter.queue(a);
        QTest::mouseClick(page.cbAdmin(4), Qt::LeftButton);
        QCOMPARE(rig.prompter.asked.size(), answers.size());
        QCOMPARE(year(database, seven).toInt(), 7);
    }
    QCOMPARE(rig.prompter.asked.at(0).title, QStringLiteral("Commence New Year"));
    QCOMPARE(rig.prompter.asked.at(0).text,
             QStringLiteral("This function will put all students up to the next year level. You can then make "
                            "manual changes for exceptions if needed. \r\n\r\nDo you want to put all students up a "
                            "year?"));
    QCOMPARE(rig.prompter.asked.at(1).title, QStringLiteral("Confirm New Year"));
    // Only the opening sentence is compared here, unlike the first question, whose full text is
    // checked.
    QVERIFY(rig.prompter.asked.at(1).text.startsWith(QStringLiteral("There is no function to undo this procedure.")));

    // Yes twice: every year one up, whatever the teacher; Null stays Null.
    for (int run = 1; run <= 2; ++run) {
        // Two answers serve three boxes: the two questions take them, and the closing information
        // box needs none.
        rig.prompter.asked.clear();
        rig.prompter.queue(Answer::Yes);
        rig.prompter.queue(Answer::Yes);
        QTest::mouseClick(page.cbAdmin(4), Qt::LeftButton);
        QCOMPARE(rig.prompter.asked.size(), 3);
        QCOMPARE(rig.prompter.asked.at(2).text, QStringLiteral("%1 student records were updated").arg(total));
        QCOMPARE(rig.prompter.asked.at(2).title, QStringLiteral("Student Year Update"));
        QCOMPARE(rig.prompter.asked.at(2).icon, ui::Icon::Information);
        // The year follows the run: 7 becomes 8 after the first pass and 9 after the second, while
        // the sample pupil goes from 3 to 4 and then 5.
        QCOMPARE(year(database, seven).toInt(), 7 + run);
        QCOMPARE(year(database, rig.pupilNo).toInt(), 3 + run);
        QVERIFY(year(database, none).isNull());
    }
}

// Enter on each question, as a teacher hurrying through: the first one's
// default is Yes, the final one's No, and nothing is changed.
void TestUiAdmin::upAYearEnterTwiceChangesNothing()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);

    // Each box: its title, its buttons and the one Enter presses.
    QStringList shown;
    // The click further down does not return while a message box is open, since the box runs its
    // own event loop. The timer keeps firing inside that loop, which is what lets the test press
    // Enter on a box that blocks it.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Most ticks may find no box, or one not yet on screen; they do nothing and the next tick
        // looks again.
        if (!box || !box->isVisible())
            return;
        // Described before the key is sent, because Enter closes the box.
        shown << describeBox(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    {
        // Real message boxes are needed here, as a scripted prompter has no default button to
        // press. The inner block ends their use before the results are compared, and `installed`
        // goes before `boxes`, the reverse of their declaration.
        ui::WidgetPrompter boxes;
        const sys::Installed<ui::Prompter> installed(ui::setPrompter, &boxes);
        QTest::mouseClick(page.cbAdmin(4), Qt::LeftButton);
    }
    poll.stop();

    // The comparison covers the number of boxes, their order and their defaults in one go. A Yes
    // default on the second box would show up both here and as year 4 in the database.
    QCOMPARE(shown, (QStringList {QStringLiteral("Commence New Year: Yes No, Enter Yes"),
                                  QStringLiteral("Confirm New Year: Yes No, Enter No")}));
    QCOMPARE(year(database, rig.pupilNo).toInt(), 3);
}

// The chosen student goes up a year with everyone: the window reads them
// again, so their year rank counts among their new year group at once.
void TestUiAdmin::upAYearReachesTheChosenStudent()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    // The start date of 1 September 2025 lies before the best scores set below, which are dated 1
    // October 2025.
    database.owner().execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_SchoolRankLimit\" = 10, "
                                            "\"Control_YearStartDate\" = ?"),
                             {db::Param::date(QDateTime(QDate(2025, 9, 1), QTime(0, 0)))});
    // Two in year 3: the pupil, and one with a better best ahead of them.
    const qint32 ahead = addPupil(database, QStringLiteral("Ahead"), sampleTeacherNo(database), 3);
    // Writes a best score straight into the table. Date and time are the same for both students,
    // so the score alone puts one ahead of the other.
    const auto setBest = [&](qint32 student, int score) {
        database.owner().execute(
            QStringLiteral("UPDATE \"mxStudents\" SET \"Student_BestScore\" = ?, \"Student_BestDate\" = ?, "
                           "\"Student_BestTime\" = 100 WHERE \"Student_No\" = ?"),
            {db::Param::integer(qint16(score)), db::Param::date(QDateTime(QDate(2025, 10, 1), QTime(10, 0))),
             db::Param::lng(student)});
    };
    // With 500 against 100 the pupil comes second of the two, the rank expected at the end.
    setBest(ahead, 500);
    setBest(rig.pupilNo, 100);
    logInTeacher(rig);
    QComboBox* chooser = rig.toolbar().comboUser();
    const int pupilEntry = chooser->findText(QStringLiteral("Test Pupil"));
    // findText gives -1 for a missing entry, so this stops the test before a wrong index reaches
    // chooseStudent.
    QVERIFY(pupilEntry >= 0);
    rig.window->chooseStudent(pupilEntry);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);

    rig.prompter.queue(Answer::Yes);
    rig.prompter.queue(Answer::Yes);
    QTest::mouseClick(rig.window->adminPage()->cbAdmin(4), Qt::LeftButton);
    // The database is checked first and the window's own copy later, so a failure tells whether
    // the update or the reading again went wrong.
    QCOMPARE(year(database, rig.pupilNo).toInt(), 4);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo); // still the one chosen
    QCOMPARE(chooser->currentIndex(), pupilEntry);

    // The rank is read from the scores page, which this toolbar action opens.
    rig.toolbar().button(QStringLiteral("mscores"))->trigger();
    QCOMPARE(rig.engine.CurrentStudentYear(), 4);
    // Both students moved from year 3 to year 4, so the one with 500 still stands ahead of the
    // pupil's 100. A window that still took the pupil for year 3 would look in a group the other
    // student has left.
    QCOMPARE(rig.window->scoresPage()->frameRank()->lblRank(RankFrame::Year)->text(), QStringLiteral("2"));
}

void TestUiAdmin::homeModeCaptions()
{
    ENGINE_DB(database, db::Engine::SQLite);
    {
        // The school window lives in a block of its own, so it is gone before the home window
        // opens on the same database.
        WindowRig school(database);
        AdminPage& page = *school.window->adminPage();
        QCOMPARE(page.cbAdmin(0)->text(), QStringLiteral("&Teachers"));
        QCOMPARE(page.cbAdmin(0)->toolTip(), QStringLiteral("maintain teacher data"));
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // merely because the page is not in front, as nobody has logged in here.
        QVERIFY(!page.cbAdmin(4)->isHidden());
    }
    WindowRig home(database, QStringLiteral("Home"));
    AdminPage& page = *home.window->adminPage();
    // At home the first button serves the administrator's password instead of teacher maintenance,
    // and Up a Year is not offered; the student and report buttons keep working captions.
    QCOMPARE(page.cbAdmin(0)->text(), QStringLiteral("Ad&min Password"));
    QCOMPARE(page.cbAdmin(0)->toolTip(), QStringLiteral("maintain Administrator password"));
    QVERIFY(page.cbAdmin(4)->isHidden());
    QCOMPARE(page.cbAdmin(1)->text(), QStringLiteral("&Students"));
    QCOMPARE(page.cmdReports(3)->text(), QStringLiteral("&Certificates"));
    QCOMPARE(page.cmdReports(4)->toolTip(), QStringLiteral("useage report"));
}

void TestUiAdmin::reportButtonsOpenTheSelection()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);
    // The values are copied while the dialog is open, as they are compared after it has closed.
    struct Seen {
        QString caption, description, type;
        bool dateRange, level, certOption;
    };
    QList<Seen> seen;
    DialogScript script;
    // The handler runs when the dialog of this name opens, while the click that opened it is still
    // waiting.
    script.on(QStringLiteral("frmReportSelection"), [&](QDialog& dialog) {
        // Looks a frame up by object name and reports whether it has been left showing, so each
        // Seen row records which options the report offers.
        auto frame = [&](const char* name) { return !dialog.findChild<QWidget*>(QLatin1String(name))->isHidden(); };
        seen.append({dialog.windowTitle(), dialog.findChild<QLabel*>(QStringLiteral("lblReportDesc"))->text(),
                     dialog.findChild<QLabel*>(QStringLiteral("lblRepType"))->text(), frame("frameDateRange"),
                     frame("frameLevel"), frame("frameCertOption")});
        // Closing the dialog is what lets the waiting click return and the loop press the next
        // button.
        dialog.reject();
    });
    // Certificates come first because that report hides the date range; the achievement report
    // after it must bring the range back. A different order would not show whether one opening
    // leaves its mark on the next.
    for (int index : {3, 0, 5})
        QTest::mouseClick(page.cmdReports(index), Qt::LeftButton);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0].caption, QStringLiteral("Mirthel Certificates"));
    QCOMPARE(seen[0].description,
             QStringLiteral("Produces Achievement Certificates for students who have passed the nominated level but "
                            "have not yet had a certificate for that level."));
    // The type label carries the index of the button pressed: 3, 0 and 5 in the order of the loop.
    QCOMPARE(seen[0].type, QStringLiteral("3"));
    QVERIFY(!seen[0].dateRange && seen[0].level && seen[0].certOption);
    // The next report shows the date range again.
    QCOMPARE(seen[1].caption, QStringLiteral("Mirthel Achievement Report"));
    QCOMPARE(seen[1].type, QStringLiteral("0"));
    QVERIFY(seen[1].dateRange && !seen[1].level && !seen[1].certOption);
    QCOMPARE(seen[2].caption, QStringLiteral("Current Student Levels"));
    QCOMPARE(seen[2].type, QStringLiteral("5"));
    QVERIFY(!seen[2].dateRange && !seen[2].level && !seen[2].certOption);
}

void TestUiAdmin::passwordRulesAndAnApostrophePassword()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);
    // The quotes, semicolon and backslash all have a meaning in SQL or in string escapes, so a
    // password pasted into a statement instead of bound to it would fail or be stored altered.
    const QString typed = QStringLiteral("it's\";\\ok"); // 10 characters
    DialogScript script;
    script.on(QStringLiteral("frmStudents"), [&](QDialog& dialog) {
        auto& students = as<dialogs::frmStudents>(dialog);
        students.dlStudents()->setCurrentRow(rowNamed(students.dlStudents(), QStringLiteral("Test Pupil")));
        // Each click returns after the change password handler below has finished with its dialog,
        // so the two openings happen one after the other inside this handler.
        QTest::mouseClick(students.cmdPassword(), Qt::LeftButton); // cancelled below
        QTest::mouseClick(students.cmdPassword(), Qt::LeftButton);
        QCOMPARE(students.txtFName()->text(), QStringLiteral("Test")); // still on the pupil
        QTest::mouseClick(students.cmdExit(), Qt::LeftButton);
    });
    // Tells the two openings apart, as the same handler serves both: the first is cancelled, the
    // second goes through the rules and saves.
    int openings = 0;
    script.on(QStringLiteral("frmChangePassword"), [&](QDialog& dialog) {
        auto& password = as<dialogs::frmChangePassword>(dialog);
        QCOMPARE(password.windowTitle(), QStringLiteral("Change Password - Test Pupil"));
        QVERIFY(password.txtPassword(0)->text().isEmpty()); // nothing kept from the last opening
        if (++openings == 1) {
            // Left behind on purpose, so that the empty box checked at the next opening shows the
            // typed text was not kept.
            type(password.txtPassword(0), QStringLiteral("changed"));
            QTest::mouseClick(password.Command2(), Qt::LeftButton);
            return;
        }
        QLineEdit* boxes[2] = {password.txtPassword(0), password.txtPassword(1)};
        // The condition asks that the dialog is still open and that the message came with the
        // exclamation icon, so a refusal that closed the dialog would fail.
        verifyRefusals(rig.prompter, boxes, password.Command1(),
                       {{QStringLiteral("abc"), QStringLiteral("abc"),
                         QStringLiteral("43253: Passwords must be at least 4 characters")},
                        {QStringLiteral("abcd"), QStringLiteral("abce"),
                         QStringLiteral("43256: The New Password and Confirm Password must match")}},
                       [&] { return password.isVisible() && rig.prompter.asked.last().icon == ui::Icon::Exclamation; });
        type(password.txtPassword(0), typed);
        type(password.txtPassword(1), typed);
        // Enter in the second box must do the same as pressing the button; the refusals above used
        // the mouse.
        QTest::keyClick(password.txtPassword(1), Qt::Key_Return);
        QCOMPARE(password.result(), int(QDialog::Accepted));
    });
    QTest::mouseClick(page.cbAdmin(1), Qt::LeftButton);
    QCOMPARE(openings, 2);
    // The two refusals are the whole count: neither the cancelled opening nor the successful
    // change puts up a message.
    QCOMPARE(rig.prompter.asked.size(), 2);

    // The stored form is a hash of the password exactly as typed.
    const QVariant stored = database
                                .row(QStringLiteral("SELECT \"Student_Password\" FROM \"mxStudents\" WHERE "
                                                    "\"Student_No\" = ?"),
                                     {db::Param::lng(rig.pupilNo)})
                                ->value(QStringLiteral("Student_Password"));
    // The first check shows that plain text was not stored, the second that the hash belongs to
    // these very characters.
    QVERIFY(db::isPasswordHash(stored.toString()));
    QVERIFY(db::passwordMatches(stored, typed));

    // The pupil logs in with it.
    logInPupilAgain(rig, typed);
    // Still two, so the login raised no message; if it did, its text is printed with the failure.
    QVERIFY2(rig.prompter.asked.size() == 2, qPrintable(asked(rig.prompter)));
    // A pupil arrives at page 1, where a teacher's login ends at page 4.
    QCOMPARE(rig.window->frontPage(), 1);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
}

void TestUiAdmin::teacherPasswordChangeReachesTheLogin()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);
    DialogScript script;
    script.on(QStringLiteral("frmTeachers"), [&](QDialog& dialog) {
        auto& teachers = as<dialogs::frmTeachers>(dialog);
        QCOMPARE(teachers.txtFName()->text(), QStringLiteral("Sample")); // on the teacher who logged in
        // The password dialog opens and is dealt with inside this click. The name is checked again
        // afterwards because a save could have moved the dialog to another teacher.
        QTest::mouseClick(teachers.cmdPassword(), Qt::LeftButton);
        QCOMPARE(teachers.txtFName()->text(), QStringLiteral("Sample"));
        QTest::mouseClick(teachers.cmdExit(), Qt::LeftButton);
    });
    script.on(QStringLiteral("frmChangePassword"), [&](QDialog& dialog) {
        auto& password = as<dialogs::frmChangePassword>(dialog);
        QCOMPARE(password.windowTitle(), QStringLiteral("Change Password - Sample Teacher"));
        type(password.txtPassword(0), QStringLiteral("new'pass"));
        type(password.txtPassword(1), QStringLiteral("new'pass"));
        QTest::mouseClick(password.Command1(), Qt::LeftButton);
    });
    QTest::mouseClick(page.cbAdmin(0), Qt::LeftButton);
    // The order shows that the password dialog was reached from the teacher dialog and not opened
    // on its own.
    QCOMPARE(script.opened, (QStringList{"frmTeachers", "frmChangePassword"}));
    // Saving raises this flag, and showing the login page takes it down again. Without it the
    // login page would go on comparing with the teachers it read before the change.
    QVERIFY(rig.window->bRefreshLoginTeachers());

    // The login page reads its teachers again; the old password is refused.
    rig.window->Activate_Login();
    QVERIFY(!rig.window->bRefreshLoginTeachers());
    // Uses the sample password by default, which is now the old one.
    logInTeacher(rig);
    QCOMPARE(asked(rig.prompter), QStringLiteral("That password is wrong"));
    // keyClicks adds to what a box holds, so this login works only if the refused password no
    // longer stands in the way.
    logInTeacher(rig, QStringLiteral("new'pass"));
    QCOMPARE(rig.window->frontPage(), 4);
}

void TestUiAdmin::teachersAddedAndRefused()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    // Two pupils are linked to this teacher, the count the refusal has to name; the idle teacher
    // has none and can be deleted.
    const qint32 busy = addTeacher(database, QStringLiteral("Busy"), QStringLiteral("Bee"));
    addPupil(database, QStringLiteral("One"), busy, 4);
    addPupil(database, QStringLiteral("Two"), busy, 4);
    const qint32 idle = addTeacher(database, QStringLiteral("Idle"), QStringLiteral("Ida"));
    // The sample teacher is left without pupils, so the refusal to delete them can come only from
    // being the one logged in and not from linked students.
    database.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\" WHERE \"Student_Teacher_No\" = ?"),
                             {db::Param::lng(sampleTeacherNo(database))});
    AdminPage& page = logInTeacher(rig);
    // Starts from a lowered flag, so finding it raised after the save shows that the save raised
    // it.
    rig.window->setRefreshLoginTeachers(false);
    rig.prompter.asked.clear();

    DialogScript script;
    script.on(QStringLiteral("frmTeachers"), [&](QDialog& dialog) {
        auto& teachers = as<dialogs::frmTeachers>(dialog);
        QCOMPARE(teachers.windowTitle(), QStringLiteral("Teacher Data"));
        // In edit mode the password has a button of its own and the two boxes are hidden. Adding a
        // teacher turns this round, as checked below.
        QVERIFY(teachers.txtPassword(0)->isHidden());
        QVERIFY(!teachers.cmdPassword()->isHidden());

        // New: the password rules, the dialog staying in add mode.
        QTest::mouseClick(teachers.cmds(0), Qt::LeftButton);
        // While a record is being added the list and Delete are disabled, so the new entry can
        // neither be left by choosing another teacher nor be mistaken for one to delete.
        QCOMPARE(teachers.mode(), dialogs::DataEditDialog::Mode::Add);
        QVERIFY(!teachers.dlTeachers()->isEnabled());
        QVERIFY(!teachers.cmds(3)->isEnabled());
        QVERIFY(teachers.cmdPassword()->isHidden());
        QVERIFY(teachers.txtFName()->text().isEmpty());
        type(teachers.txtTitle(), QStringLiteral("Mr"));
        type(teachers.txtFName(), QStringLiteral("New"));
        // The apostrophe takes a surname through the same quoting hazard as the password in the
        // earlier test; it is looked up by a bound parameter further down.
        type(teachers.txtLName(), QStringLiteral("O'Neil"));
        type(teachers.txtRoom(), QStringLiteral("12"));
        QLineEdit* boxes[2] = {teachers.txtPassword(0), teachers.txtPassword(1)};
        verifyRefusals(rig.prompter, boxes, teachers.cmds(1),
                       {{QStringLiteral("abc"), QStringLiteral("abc"),
                         QStringLiteral("43254: A password of at least 4 characters must be entered and confirmed")},
                        {QStringLiteral("abcd"), QStringLiteral("abce"),
                         QStringLiteral("43255: The Password and Confirm Password must match")}},
                       [&] {
                           // A refused save must leave the dialog adding, keep the surname already
                           // typed and show the message under the application's own title.
                           return teachers.mode() == dialogs::DataEditDialog::Mode::Add
                               && teachers.txtLName()->text() == QLatin1String("O'Neil")
                               && rig.prompter.asked.last().title == ui::appTitle();
                       });
        type(teachers.txtPassword(0), QStringLiteral("abcd"));
        type(teachers.txtPassword(1), QStringLiteral("abcd"));
        QTest::mouseClick(teachers.cmds(1), Qt::LeftButton);
        QCOMPARE(teachers.mode(), dialogs::DataEditDialog::Mode::Edit);
        QCOMPARE(teachers.txtLName()->text(), QStringLiteral("O'Neil")); // on the new teacher
        QVERIFY(rig.window->bRefreshLoginTeachers());

        // Delete: refused with the count, refused for oneself, else at once.
        const int before = int(rig.prompter.asked.size());
        // The three deletions go from refused to allowed. Each selection is made by name, because
        // the added teacher and the deletions shift the row numbers.
        chooseRow(teachers.dlTeachers(), rowNamed(teachers.dlTeachers(), QStringLiteral("Ms Busy Bee")));
        QTest::mouseClick(teachers.cmds(3), Qt::LeftButton);
        QCOMPARE(asked(rig.prompter), QStringLiteral("Teacher has 2 students linked - can't delete!"));
        QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Delete Teacher"));
        chooseRow(teachers.dlTeachers(), rowNamed(teachers.dlTeachers(), QStringLiteral("Mrs Sample Teacher")));
        QTest::mouseClick(teachers.cmds(3), Qt::LeftButton);
        QCOMPARE(asked(rig.prompter), QStringLiteral("Sorry - you can't delete yourself!"));
        chooseRow(teachers.dlTeachers(), rowNamed(teachers.dlTeachers(), QStringLiteral("Ms Idle Ida")));
        QTest::mouseClick(teachers.cmds(3), Qt::LeftButton);
        // The two refusals account for both messages, so the idle teacher went without being asked
        // about.
        QCOMPARE(rig.prompter.asked.size(), before + 2); // no question
        QCOMPARE(rowNamed(teachers.dlTeachers(), QStringLiteral("Ms Idle Ida")), -1);
        QTest::mouseClick(teachers.cmdExit(), Qt::LeftButton);
    });
    QTest::mouseClick(page.cbAdmin(0), Qt::LeftButton);

    auto added = database.row(QStringLiteral("SELECT * FROM \"mxTeachers\" WHERE \"Teacher_LName\" = ?"),
                              {db::Param::text(QStringLiteral("O'Neil"))});
    // One row shows that the refused attempts before the successful save inserted nothing.
    QCOMPARE(added->recordCount(), 1);
    QCOMPARE(added->value(QStringLiteral("Teacher_Room")).toString(), QStringLiteral("12"));
    QVERIFY(db::passwordMatches(added->value(QStringLiteral("Teacher_Password")), QStringLiteral("abcd")));
    QCOMPARE(database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxTeachers\" WHERE \"Teacher_No\" = ?"),
                          {db::Param::lng(idle)})
                 ->value(QStringLiteral("N"))
                 .toInt(),
             0);
    // The refused deletion is checked in the table as well, since a message alone would not prove
    // that the row was kept.
    QCOMPARE(database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxTeachers\" WHERE \"Teacher_No\" = ?"),
                          {db::Param::lng(busy)})
                 ->value(QStringLiteral("N"))
                 .toInt(),
             1);
}

void TestUiAdmin::teachersUnsavedChanges()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    addTeacher(database, QStringLiteral("Other"), QStringLiteral("One"));
    AdminPage& page = logInTeacher(rig);
    rig.prompter.asked.clear();
    // Looks up by first name, which this test leaves alone while it changes the last names. It
    // reads the database and not the dialog, so it tells what was really saved.
    auto lastName = [&](const QString& first) {
        return database
            .row(QStringLiteral("SELECT \"Teacher_LName\" FROM \"mxTeachers\" WHERE \"Teacher_FName\" = ?"),
                 {db::Param::text(first)})
            ->value(QStringLiteral("Teacher_LName"))
            .toString();
    };
    DialogScript script;
    script.on(QStringLiteral("frmTeachers"), [&](QDialog& dialog) {
        auto& teachers = as<dialogs::frmTeachers>(dialog);
        QListView* list = teachers.dlTeachers();
        chooseRow(list, rowNamed(list, kSampleTeacher));
        // Another teacher chosen while a change is pending: No drops it.
        type(teachers.txtLName(), QStringLiteral("Dropped"));
        // Queued before the row changes, because the question comes up and is answered within
        // chooseRow.
        rig.prompter.queue(Answer::No);
        chooseRow(list, rowNamed(list, QStringLiteral("Ms Other One")));
        QCOMPARE(rig.prompter.asked.size(), 1);
        QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Save Changes"));
        QCOMPARE(rig.prompter.asked.last().text,
                 QStringLiteral("You have unsaved changes. Do you want to save the changes now?"));
        QCOMPARE(teachers.txtFName()->text(), QStringLiteral("Other"));
        // Yes keeps it; the list goes where it was clicked.
        type(teachers.txtLName(), QStringLiteral("Kept"));
        rig.prompter.queue(Answer::Yes);
        chooseRow(list, rowNamed(list, QStringLiteral("Mrs Sample Teacher")));
        QCOMPARE(teachers.txtFName()->text(), QStringLiteral("Sample"));
        // Read while the dialog is still open: the change was written on moving to the other
        // teacher, not when the dialog closed.
        QCOMPARE(lastName(QStringLiteral("Other")), QStringLiteral("Kept"));
        // Cancel drops a change without a question.
        type(teachers.txtTitle(), QStringLiteral("Dr"));
        // Button 2 is Cancel; the title goes back to the stored "Mrs" and the count of questions
        // does not move.
        QTest::mouseClick(teachers.cmds(2), Qt::LeftButton);
        QCOMPARE(teachers.txtTitle()->text(), QStringLiteral("Mrs"));
        // Exit asks too; Yes saves.
        type(teachers.txtLName(), QStringLiteral("Teaching"));
        // No answer is queued for this question, so the save rests on the prompter's reply to an
        // unscripted one.
        QTest::mouseClick(teachers.cmdExit(), Qt::LeftButton);
        QVERIFY(!teachers.isVisible());
    });
    QTest::mouseClick(page.cbAdmin(0), Qt::LeftButton);
    // One question each for the dropped change, the kept change and Exit; Cancel adds none.
    QCOMPARE(rig.prompter.asked.size(), 3);
    QCOMPARE(lastName(QStringLiteral("Sample")), QStringLiteral("Teaching"));

    // A new teacher without a password, left by Exit: Yes applies the rules
    // and keeps the dialog open.
    script.on(QStringLiteral("frmTeachers"), [&](QDialog& dialog) {
        // The second press of the same button is served by this handler, which tries to leave a
        // half-filled new teacher behind.
        auto& teachers = as<dialogs::frmTeachers>(dialog);
        QTest::mouseClick(teachers.cmds(0), Qt::LeftButton);
        type(teachers.txtFName(), QStringLiteral("Half"));
        QTest::mouseClick(teachers.cmdExit(), Qt::LeftButton);
        // Reached through Exit, the text has no colon after the number, whereas the Save button's
        // message in teachersAddedAndRefused has one. The two expectations are therefore not
        // interchangeable.
        QCOMPARE(asked(rig.prompter),
                 QStringLiteral("43254 A password of at least 4 characters must be entered and confirmed"));
        QVERIFY(teachers.isVisible());
        // Cancel gives up the new record first, and after that Exit can close the dialog.
        QTest::mouseClick(teachers.cmds(2), Qt::LeftButton);
        QTest::mouseClick(teachers.cmdExit(), Qt::LeftButton);
        QVERIFY(!teachers.isVisible());
    });
    QTest::mouseClick(page.cbAdmin(0), Qt::LeftButton);
    QCOMPARE(database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxTeachers\" WHERE \"Teacher_FName\" = 'Half'"))
                 ->value(QStringLiteral("N"))
                 .toInt(),
             0);
}

void TestUiAdmin::administratorPasswordAtHome()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database, QStringLiteral("Home"));
    // Home mode asks for the password alone, so logInTeacher, which picks a teacher from the list
    // first, is not used here.
    rig.login().obMode(1)->click();
    QTest::keyClicks(rig.login().txtPassword(), db::schema::samplePassword());
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    AdminPage& page = *rig.window->adminPage();
    QCOMPARE(rig.window->frontPage(), 4);
    DialogScript script;
    script.on(QStringLiteral("frmChangePassword"), [&](QDialog& dialog) {
        auto& password = as<dialogs::frmChangePassword>(dialog);
        QCOMPARE(password.windowTitle(), QStringLiteral("Change Administrator Password"));
        // One dialog class changes passwords for students and teachers alike; this tells that it
        // was opened for the teacher's record.
        QVERIFY(password.servesTeacher());
        type(password.txtPassword(0), QStringLiteral("home1"));
        type(password.txtPassword(1), QStringLiteral("home1"));
        QTest::mouseClick(password.Command1(), Qt::LeftButton);
    });
    QTest::mouseClick(page.cbAdmin(0), Qt::LeftButton);
    QCOMPARE(script.opened, QStringList{"frmChangePassword"}); // the teacher dialog stays unseen
    // The teacher dialog does its work without being shown, and the recordset it reads must not
    // stay open afterwards.
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqTeachers")));
    QVERIFY(rig.window->bRefreshLoginTeachers());
    rig.window->Activate_Login();
    rig.login().obMode(1)->click();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("home1"));
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    // The list of questions was not cleared in this test, so its being empty covers the change of
    // password as well as both logins.
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
    QCOMPARE(rig.window->frontPage(), 4);
}

void TestUiAdmin::studentsChosenAddedAndDeleted()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    const qint32 other = addTeacher(database, QStringLiteral("Other"), QStringLiteral("One"));
    // Two of this teacher's pupils are in year 7 and one in year 10, so choosing by year gives two
    // names and choosing by teacher gives three.
    addPupil(database, QStringLiteral("Yeven"), other, 7);
    addPupil(database, QStringLiteral("Yolanda"), other, 7);
    addPupil(database, QStringLiteral("Ten"), other, 10);
    const qint32 gone = addPupil(database, QStringLiteral("Gone"), sampleTeacherNo(database), 3);
    // A score for the student to be deleted, so that the empty count at the end proves the scores
    // were removed and were not simply missing.
    database.owner().execute(QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", "
                                            "\"Maths_OScore\") VALUES (?, '2026-03-01 10:00:00', 5)"),
                             {db::Param::lng(gone)});
    AdminPage& page = logInTeacher(rig);
    rig.prompter.asked.clear();
    rig.clock.stepMs = 500;

    // The texts in list order, so one comparison checks both who is listed and how they are
    // sorted.
    auto names = [](QListWidget* list) {
        QStringList n;
        for (int i = 0; i < list->count(); ++i)
            n << list->item(i)->text();
        return n;
    };
    DialogScript script;
    script.on(QStringLiteral("frmStudents"), [&](QDialog& dialog) {
        auto& students = as<dialogs::frmStudents>(dialog);
        QListWidget* list = students.dlStudents();
        // The logged-in teacher's students, the first chosen.
        QCOMPARE(names(list), (QStringList{"Gone Pupil", "Sample Student", "Test Pupil"}));
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(students.frameInputs()->isEnabled());
        QVERIFY(!students.datcomboTeachers()->isHidden());
        QVERIFY(students.sliderYear()->isHidden());

        // Year 7: an option alone reads nothing; Refresh does.
        QTest::mouseClick(students.obSelection(1), Qt::LeftButton);
        QVERIFY(students.datcomboTeachers()->isHidden());
        students.sliderYear()->setValue(7);
        QCOMPARE(students.lblLabel(1)->text(), QStringLiteral("Year: 7"));
        // Still the three of the first class: the year label follows the slider at once, but the
        // list waits for Refresh.
        QCOMPARE(list->count(), 3);
        QTest::mouseClick(students.Command1(), Qt::LeftButton);
        QCOMPARE(names(list), (QStringList{"Yeven Pupil", "Yolanda Pupil"}));
        // Nobody is in year 12. An empty list must disable the inputs, as there is no student for
        // them to show or change.
        students.sliderYear()->setValue(12);
        QTest::mouseClick(students.Command1(), Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QVERIFY(!students.frameInputs()->isEnabled());
        // Another teacher's class.
        QTest::mouseClick(students.obSelection(0), Qt::LeftButton);
        students.datcomboTeachers()->setCurrentIndex(students.datcomboTeachers()->findText(QStringLiteral("Ms Other One")));
        QTest::mouseClick(students.Command1(), Qt::LeftButton);
        // The year 10 pupil joins the two from year 7, which shows that the slider's year no
        // longer limits the list.
        QCOMPARE(names(list), (QStringList{"Ten Pupil", "Yeven Pupil", "Yolanda Pupil"}));
        QCOMPARE(students.datcomboStudTeacher()->currentText(), QStringLiteral("Ms Other One"));

        // New: the logged-in teacher, the password rules, then the defaults.
        QTest::mouseClick(students.cmds(0), Qt::LeftButton);
        QCOMPARE(students.mode(), dialogs::DataEditDialog::Mode::Add);
        QVERIFY(!list->isEnabled());
        // The list still shows the other teacher's class, yet a new student starts out with the
        // teacher who is logged in.
        QCOMPARE(students.datcomboStudTeacher()->currentText(), QStringLiteral("Mrs Sample Teacher"));
        type(students.txtFName(), QStringLiteral("Newbie"));
        type(students.txtLName(), QStringLiteral("Kid"));
        // Day first: 14 cannot be a month, so the date read back below as 14 March 2018 leaves no
        // doubt about the order.
        type(students.txtDoB(), QStringLiteral("14/3/2018"));
        type(students.txtYear(), QStringLiteral("2"));
        QLineEdit* boxes[2] = {students.txtPassword(0), students.txtPassword(1)};
        // The third pair matches and is long enough but has 11 characters, one more than allowed.
        verifyRefusals(rig.prompter, boxes, students.cmds(1),
                       {{QStringLiteral("abc"), QStringLiteral("abc"),
                         QStringLiteral("43254: A password of at least 4 characters must be entered and confirmed")},
                        {QStringLiteral("abcd"), QStringLiteral("abcx"),
                         QStringLiteral("43255: The Password and Confirm Password must match")},
                        {QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghijk"),
                         QStringLiteral("43256: Password has a maximum length of 10 characters")}},
                       [&] {
                           return students.mode() == dialogs::DataEditDialog::Mode::Add
                               && students.txtFName()->text() == QLatin1String("Newbie");
                       });
        type(students.txtPassword(0), QStringLiteral("kid1"));
        type(students.txtPassword(1), QStringLiteral("kid1"));
        QTest::mouseClick(students.cmds(1), Qt::LeftButton);
        QCOMPARE(students.mode(), dialogs::DataEditDialog::Mode::Edit);

        // Delete: the question names the student; Cancel keeps, OK removes
        // the student with their scores.
        QTest::mouseClick(students.obSelection(2), Qt::LeftButton);
        // The list showed another teacher's class, where the student to delete does not appear;
        // the third option and Refresh bring a list that holds them.
        QTest::mouseClick(students.Command1(), Qt::LeftButton);
        list->setCurrentRow(rowNamed(list, QStringLiteral("Gone Pupil")));
        const int before = int(rig.prompter.asked.size());
        // Only the first press of Delete has an answer queued. The second is left to the
        // prompter's own reply, which has to count as OK for the student to go.
        rig.prompter.queue(Answer::Cancel);
        QTest::mouseClick(students.cmds(3), Qt::LeftButton);
        QCOMPARE(asked(rig.prompter), QStringLiteral("Do you really want to remove Gone Pupil and all their scores?"));
        QCOMPARE(rig.prompter.asked.last().buttons, ui::Buttons::OkCancel);
        QVERIFY(rowNamed(list, QStringLiteral("Gone Pupil")) >= 0);
        QTest::mouseClick(students.cmds(3), Qt::LeftButton);
        // One question for each press, so the deletion itself raises no further message.
        QCOMPARE(rig.prompter.asked.size(), before + 2);
        QCOMPARE(rowNamed(list, QStringLiteral("Gone Pupil")), -1);
        // The list has moved on to another student, so New, Save, Cancel and Delete must all be
        // usable again.
        for (int i = 0; i < 4; ++i)
            QVERIFY(students.cmds(i)->isEnabled());
        QTest::mouseClick(students.cmdExit(), Qt::LeftButton);
    });
    QTest::mouseClick(page.cbAdmin(1), Qt::LeftButton);
    QCOMPARE(script.opened, QStringList{"frmStudents"});

    auto kid = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_FName\" = 'Newbie'"));
    QCOMPARE(kid->recordCount(), 1);
    // The teacher was never typed in, so this confirms that the preset choice was saved.
    QCOMPARE(kid->value(QStringLiteral("Student_Teacher_No")).toInt(), sampleTeacherNo(database));
    QCOMPARE(kid->value(QStringLiteral("Student_Year")).toInt(), 2);
    QCOMPARE(db::sqlvalue::toDateTime(kid->value(QStringLiteral("Student_DoB")))->date(), QDate(2018, 3, 14));
    // None of these fields was entered in the dialog: a new student starts at level 1 with status
    // 3 in each of the four.
    for (const char* op : {"M", "A", "S", "D"}) {
        QCOMPARE(kid->value(QStringLiteral("Student_%1Level").arg(QLatin1String(op))).toInt(), 1);
        QCOMPARE(kid->value(QStringLiteral("Student_%1Status").arg(QLatin1String(op))).toInt(), 3);
    }
    QCOMPARE(kid->value(QStringLiteral("Student_BestScore")).toInt(), 0);
    QVERIFY(db::passwordMatches(kid->value(QStringLiteral("Student_Password")), QStringLiteral("kid1")));
    QCOMPARE(database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\" WHERE "
                                         "\"Maths_Student_No\" = ?"),
                          {db::Param::lng(gone)})
                 ->value(QStringLiteral("N"))
                 .toInt(),
             0);

    // Afterwards the chooser holds the login teacher's class, the first chosen.
    QComboBox* chooser = rig.toolbar().comboUser();
    // The class had three, lost Gone Pupil and gained Newbie Kid, so it has three again. Newbie
    // Kid sorts before Sample Student and Test Pupil and is therefore the first one chosen.
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(rig.engine.CurrentStudentName(), QStringLiteral("Newbie Kid"));
}

void TestUiAdmin::studentsUnsavedChangesAndBadInput()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);
    rig.prompter.asked.clear();
    // Reads the stored year each time it is called, so the test can see whether an edit got past
    // the boxes.
    auto pupilYear = [&] { return year(database, rig.pupilNo); };
    DialogScript script;
    script.on(QStringLiteral("frmStudents"), [&](QDialog& dialog) {
        auto& students = as<dialogs::frmStudents>(dialog);
        QListWidget* list = students.dlStudents();
        list->setCurrentRow(rowNamed(list, QStringLiteral("Test Pupil")));
        // A year that is not a number is refused when saved; the row stays.
        type(students.txtYear(), QStringLiteral("four"));
        QTest::mouseClick(students.cmds(1), Qt::LeftButton);
        // The upper limit is that of a 16-bit integer, the type in which addPupil binds the year
        // too.
        QCOMPARE(asked(rig.prompter), QStringLiteral("3421: Year must be a whole number from 0 to 32767, not \"four\""));
        QCOMPARE(students.txtYear()->text(), QStringLiteral("four"));
        // 31 February has the right form but does not exist. The year is made valid at the same
        // time, so the date alone is left to refuse.
        type(students.txtDoB(), QStringLiteral("31/02/2015"));
        type(students.txtYear(), QStringLiteral("4"));
        QTest::mouseClick(students.cmds(1), Qt::LeftButton);
        QVERIFY(asked(rig.prompter).startsWith(QStringLiteral("3421: Birth Date must be a date")));
        // The year 4 in the box was acceptable, but one bad field holds back the whole record.
        QCOMPARE(pupilYear().toInt(), 3);
        // The list changed with the change pending: the question, No drops it.
        rig.prompter.queue(Answer::No);
        list->setCurrentRow(rowNamed(list, QStringLiteral("Sample Student")));
        QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Save Changes"));
        QCOMPARE(students.txtFName()->text(), QStringLiteral("Sample"));
        // Yes on leaving keeps it.
        list->setCurrentRow(rowNamed(list, QStringLiteral("Test Pupil")));
        // Back to the stored 3 and not the 4 typed before, so answering No really dropped the
        // edit.
        QCOMPARE(students.txtYear()->text(), QStringLiteral("3"));
        type(students.txtYear(), QStringLiteral("5"));
        const int before = int(rig.prompter.asked.size());
        // Nothing is queued, so the prompter's own reply must count as Yes for the 5 to be saved.
        QTest::mouseClick(students.cmdExit(), Qt::LeftButton);
        QCOMPARE(rig.prompter.asked.size(), before + 1);
        QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Save Changes"));
        QVERIFY(!students.isVisible());
    });
    QTest::mouseClick(page.cbAdmin(1), Qt::LeftButton);
    QCOMPARE(pupilYear().toInt(), 5);
    // Closing the dialog must also close the recordset used for updating, even after refused
    // saves.
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqUpdStudents")));
}

void TestUiAdmin::studentsAtHome()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database, QStringLiteral("Home"));
    frmMirthel& window = *rig.window;
    // The dialog is built directly and never shown, so its parts are examined with isHidden(),
    // which does not depend on the dialog being on screen.
    dialogs::frmStudents students(&window, &window);
    QVERIFY(students.frameStudentSelection()->isHidden());
    QVERIFY(students.datcomboStudTeacher()->isHidden());
    QVERIFY(students.txtYear()->isHidden());
    QVERIFY(!students.txtFName()->isHidden());
    // Nobody has logged in, so the two sample students are listed without a teacher having been
    // chosen.
    QCOMPARE(students.dlStudents()->count(), 2);

    // With one student left in the whole database, Delete is refused.
    database.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\" WHERE \"Student_No\" <> ?"),
                             {db::Param::lng(rig.pupilNo)});
    // The rows were deleted behind the dialog's back, so it has to read the list again before
    // Delete can find one student left.
    students.RefreshStudents();
    QCOMPARE(students.dlStudents()->count(), 1);
    // Calls the handler of button 3 directly, as the dialog is not on screen to be clicked.
    students.cmds_Click(3);
    QCOMPARE(asked(rig.prompter), QStringLiteral("Delete not allowed - You must have at least one student"));
    QCOMPARE(rig.prompter.asked.last().title, QStringLiteral("Can't Delete"));
    QCOMPARE(students.dlStudents()->count(), 1);
}

void TestUiAdmin::namesAndKeyboardOrder()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    AdminPage& page = logInTeacher(rig);
    verifyNamed(&page);
    // Starting from the first button, this is the order in which Tab visits the page: the
    // certificates button leads the reports although its index is 3, and Up a Year comes last
    // before Exit.
    QCOMPARE(tabOrder(page.cbAdmin(0), 12),
             (QStringList{"cbAdmin_0", "cbAdmin_1", "cbAdmin_2", "cmdReports_3", "cmdReports_0", "cmdReports_1",
                          "cmdReports_2", "cmdReports_4", "cmdReports_5", "cbAdmin_3", "cbAdmin_4", "cmdExit_4"}));

    frmMirthel& window = *rig.window;
    {
        dialogs::frmTeachers teachers(&window, &window);
        // Shown first, because Tab passes over widgets that are not visible.
        teachers.show();
        verifyNamed(&teachers);
        QCOMPARE(accessibleName(teachers.txtFName()), QStringLiteral("First Name:"));
        QCOMPARE(tabOrder(teachers.dlTeachers(), 11),
                 (QStringList{"dlTeachers", "txtTitle", "txtFName", "txtLName", "txtRoom", "cmdPassword", "cmds_0",
                              "cmds_1", "cmds_2", "cmds_3", "cmdExit"}));
        // Add mode hides the password button and shows the two boxes, which must take its place in
        // the order straight after the room.
        teachers.cmds_Click(0);
        QCOMPARE(tabOrder(teachers.txtTitle(), 6),
                 (QStringList{"txtTitle", "txtFName", "txtLName", "txtRoom", "txtPassword_0", "txtPassword_1"}));
        // Leaves add mode again, so the dialog does not go out of scope with a half-entered
        // teacher.
        teachers.cmds_Click(2);
    }
    {
        dialogs::frmStudents students(&window, &window);
        students.show();
        verifyNamed(&students);
        // A chooser says its entry; its label is told through the relation.
        QAccessibleInterface* chooser = QAccessible::queryAccessibleInterface(students.datcomboStudTeacher());
        // Asks the chooser which widgets label it; each entry pairs an interface with the kind of
        // relation, hence the first of the first below.
        const auto labels = chooser->relations(QAccessible::Label);
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Teacher:"));
        // The selection's chooser and slider have room of their own.
        for (QWidget* chooser : {static_cast<QWidget*>(students.datcomboTeachers()),
                                 static_cast<QWidget*>(students.sliderYear())}) {
            // The slider is hidden at this point but is measured too, as it takes the chooser's
            // place when the year option is picked.
            QVERIFY(chooser->width() > 60);
            // The casts give the list one element type, since the two buttons are of different
            // classes. The rectangles are in their parent's coordinates, so the comparison is
            // meant for widgets in the same frame.
            for (QWidget* button : {static_cast<QWidget*>(students.obSelection(2)),
                                    static_cast<QWidget*>(students.Command1())})
                QVERIFY2(!chooser->geometry().intersects(button->geometry()), qPrintable(chooser->objectName()));
        }
        // The slider is missing from the order because it stays hidden while students are chosen
        // by teacher. Fourteen stops are enough to reach the Save button.
        QCOMPARE(tabOrder(students.obSelection(0), 14),
                 (QStringList{"obSelection_0", "obSelection_1", "obSelection_2", "datcomboTeachers", "Command1",
                              "dlStudents", "txtFName", "txtLName", "txtDoB", "txtYear", "datcomboStudTeacher",
                              "cmdPassword", "cmds_0", "cmds_1"}));
    }
    dialogs::frmChangePassword password(&window);
    password.show();
    verifyNamed(&password);
    QCOMPARE(accessibleName(password.txtPassword(1)), QStringLiteral("Confirm Password:"));
    // Both boxes come before the buttons, so a new password can be typed, confirmed and accepted
    // with the keyboard in one run.
    QCOMPARE(tabOrder(password.txtPassword(0), 4),
             (QStringList{"txtPassword_0", "txtPassword_1", "Command1", "Command2"}));
}

// Supplies the program's main for this class. The .moc include after it is needed because a class
// with Q_OBJECT declared in a source file has its meta-object code compiled as part of that same
// file.
MIRTHEL_TEST_MAIN(TestUiAdmin)
#include "tst_ui_admin.moc"
