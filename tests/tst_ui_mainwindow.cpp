// The main window: a whole test from login to the stored score, the
// toolbar's states, the student chooser, the pages' layout, help and the
// question before the program ends.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "database/sqlvalue.h"
#include "forms/twips.h"

#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Reads the action's own flag. It stays true when the toolbar has no room and moves the button to
// its overflow menu, so adminToolbarAtCommonWidths measures the chooser's rectangle as well.
bool shown(QAction* action) { return action->isVisible(); }

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named X_data before X to
// get its rows, so the two names must match. Every test makes its own database with ENGINE_DB and
// its own window with WindowRig. What outlives a test is the process-wide state behind
// app::state() and db::deMirthel(). A failing QVERIFY or QCOMPARE leaves the function it stands
// in, so the steps after it are not run.
class TestUiMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Adds one row per database engine, which the test picks up as "engine" with QFETCH. Tests
    // without such a _data slot name SQLite themselves and run on it alone.
    void wholeTestFromLoginToStoredScore_data() { testsupport::DbFixture::addEngineRows(); }
    void wholeTestFromLoginToStoredScore();
    void toolbarStatesOfStudentAndTest();
    void toolbarStatesOfAdminMode();
    void studentChooserSteps();
    void exitQuestionOnEveryWayOfClosing_data();
    void exitQuestionOnEveryWayOfClosing();
    void pagesShareOneRectangle();
    void lowResolutionFonts_data();
    void lowResolutionFonts();
    void helpWithoutHelpFile();
    void graphPageFedWithStudentScores();
    void runningSheetNeverScoredForAnotherChild_data() { testsupport::DbFixture::addEngineRows(); }
    void runningSheetNeverScoredForAnotherChild();
    void goRefusedWhileLevelsUnknown_data() { testsupport::DbFixture::addEngineRows(); }
    void goRefusedWhileLevelsUnknown();
    void failingGraphQueryStillShowsGraphPage_data() { testsupport::DbFixture::addEngineRows(); }
    void failingGraphQueryStillShowsGraphPage();
    void refusedGraphDataIsToldAndNameStaysWithData_data() { testsupport::DbFixture::addEngineRows(); }
    void refusedGraphDataIsToldAndNameStaysWithData();
    void adminToolbarAtCommonWidths_data();
    void adminToolbarAtCommonWidths();
    void pagesBehindTakeNoKeys();
};

// Plays one full sheet through the widgets and then follows the result into both tables. The steps
// build on each other: the login sets the current student, Go starts the clock, and Stop marks and
// stores.
void TestUiMainWindow::wholeTestFromLoginToStoredScore()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Mirthel - can you do better next time?"));
    QCOMPARE(window.frontPage(), 0);

    rig.logInPupil();
    // A message box during login is reported by its own text. value(0) gives a default entry where
    // [0] would run past the end, which matters because the list is empty when the check passes.
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    QCOMPARE(rig.engine.CurrentStudentName(), QStringLiteral("Test Pupil"));
    QCOMPARE(rig.toolbar().txtUser()->text(), QStringLiteral("Test Pupil"));
    QCOMPARE(window.frontPage(), 1);
    QVERIFY(rig.toolbar().isPressed(QStringLiteral("mtest")));
    QVERIFY(!window.bLoginPrompts());
    // Only the first three sounds are compared, in order, so sounds played later in the login do
    // not disturb the check.
    QCOMPARE(rig.sounds.names().mid(0, 3), (QStringList{"teacher.wav", "student.wav", "password.wav"}));

    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    QVERIFY(window.bTestRunning());
    // The rig's clock is moved by hand, so the test does not wait. These 45 seconds come back
    // below as Maths_Time 45 and as the 9:00:45 in Maths_Date, which is therefore the moment of
    // Stop and not of Go.
    rig.clock.advance(45 * 1000);
    rig.typeAllAnswers();
    QCOMPARE(rig.testPage().sheet().grid()->currentColumn(), 5); // round the sheet and back
    QTest::mouseClick(rig.testPage().cmdStop(), Qt::LeftButton);
    QVERIFY(!window.bTestRunning());
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));

    // Four operators with 3 right answers each make the 12 stored as Maths_OScore. The percentage
    // is shown as "100%" but stored as the fraction 1.0.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rig.testPage().txtScores(i)->text(), QStringLiteral("3"));
        QCOMPARE(rig.testPage().txtPercent(i)->text(), QStringLiteral("100%"));
    }
    auto score = database.row(QStringLiteral("SELECT * FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                              {db::Param::lng(rig.pupilNo)});
    // Stop must store exactly one row; the value() calls that follow read from it.
    QCOMPARE(score->recordCount(), 1);
    QCOMPARE(score->value(QStringLiteral("Maths_Time")).toInt(), 45);
    QCOMPARE(score->value(QStringLiteral("Maths_OScore")).toInt(), 12);
    QCOMPARE(score->value(QStringLiteral("Maths_OPct")).toDouble(), 1.0);
    // A date that cannot be converted becomes an invalid QDateTime, so the comparison fails
    // cleanly instead of reading an empty optional.
    QCOMPARE(db::sqlvalue::toDateTime(score->value(QStringLiteral("Maths_Date"))).value_or(QDateTime()),
             QDateTime(QDate(2026, 3, 2), QTime(9, 0, 45)));
    auto student = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                {db::Param::lng(rig.pupilNo)});
    // This pupil starts with 3 in all four columns, as runningSheetNeverScoredForAnotherChild
    // finds when nothing is scored. One passed test makes each of them 4 and leaves Student_MLevel
    // at 1.
    for (const char* column : {"Student_MStatus", "Student_AStatus", "Student_SStatus", "Student_DStatus"})
        QCOMPARE(student->value(QString::fromLatin1(column)).toInt(), 4);
    QCOMPARE(student->value(QStringLiteral("Student_MLevel")).toInt(), 1);
    QCOMPARE(student->value(QStringLiteral("Student_BestScore")).toInt(), 12);
    QCOMPARE(student->value(QStringLiteral("Student_BestTime")).toInt(), 45);
    // One blue dot per operator now.
    QCOMPARE(rig.testPage().levelFrame(0)->dot(0)->colour(), QColor(0, 0, 255));
    QVERIFY(rig.toolbar().button(QStringLiteral("login"))->isEnabled());
    QVERIFY(rig.toolbar().button(QStringLiteral("mscores"))->isEnabled());
}

// Walks one window through logged out, logged in, test running and logged out again. Each part
// starts from the state the one before it left, so the blocks cannot be reordered.
void TestUiMainWindow::toolbarStatesOfStudentAndTest()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    MainToolbar& bar = rig.toolbar();
    auto button = [&](const char* key) { return bar.button(QString::fromLatin1(key)); };

    // Logged out, test mode.
    QVERIFY(bar.isPressed(QStringLiteral("login")));
    QVERIFY(button("login")->isEnabled());
    // Visible and enabled are separate promises here: the test button stays in sight while nobody
    // is logged in, but cannot be pressed.
    QVERIFY(shown(button("mtest")) && !button("mtest")->isEnabled());
    QVERIFY(!button("mscores")->isEnabled() && !button("mgraph")->isEnabled());
    QVERIFY(!shown(button("admin")));
    // phUser goes with the name box and phStudent with the chooser. One pair is shown while the
    // other is hidden, and toolbarStatesOfAdminMode finds them the other way round.
    QVERIFY(shown(button("phUser")) && bar.txtUser()->isVisible());
    QVERIFY(!shown(button("phStudent")) && !bar.comboUser()->isVisible());
    QVERIFY(!shown(button("prevStudent")) && !shown(button("nextStudent")));

    // Student logged in.
    rig.logInPupil();
    QVERIFY(bar.isPressed(QStringLiteral("mtest")));
    QVERIFY(button("mtest")->isEnabled() && button("mscores")->isEnabled() && button("mgraph")->isEnabled());
    QVERIFY(button("login")->isEnabled());
    QCOMPARE(bar.txtUser()->text(), QStringLiteral("Test Pupil"));

    // Test running.
    rig.testPage().cmdGo()->click();
    // Login can be reached from the toolbar, the menu and the pages' own buttons. All of these
    // must be closed while a sheet runs, since a login in the middle would change the child the
    // sheet belongs to.
    QVERIFY(!button("login")->isEnabled());
    QVERIFY(!rig.window->menuEntry(QStringLiteral("mlogin"))->isEnabled());
    QVERIFY(!button("mscores")->isEnabled() && !button("mgraph")->isEnabled());
    QVERIFY(bar.isPressed(QStringLiteral("mtest")));

    // No page's Login button leads away from a running test either.
    for (int i = 1; i < 5; ++i)
        QVERIFY(!rig.window->page(i)->exitButton()->isEnabled());

    // A quick finish ends it and gives the buttons back.
    rig.clock.advance(5000);
    // Stop after 5 seconds on an unanswered sheet counts as a quick finish: one message and no
    // score. The answered sheet of 45 seconds in wholeTestFromLoginToStoredScore ends without a
    // message.
    rig.testPage().cmdStop()->click();
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, QStringLiteral("Quick Finish\r\n\r\nNo Score Recorded"));
    QVERIFY(button("login")->isEnabled());
    QVERIFY(rig.window->menuEntry(QStringLiteral("mlogin"))->isEnabled());
    // Page 0 is left out because its button does not lead to the login page: it ends the program,
    // as exitQuestionOnEveryWayOfClosing shows.
    for (int i = 1; i < 5; ++i)
        QVERIFY(rig.window->page(i)->exitButton()->isEnabled());

    // Logged out again: the name box forgets the child.
    rig.testPage().exitButton()->click();
    QCOMPARE(rig.window->frontPage(), 0);
    QVERIFY(bar.txtUser()->isVisible());
    QCOMPARE(bar.txtUser()->text(), QString());
}

// Switches the login page to admin mode, logs a teacher in and switches back. The mode changes the
// toolbar at once, before anyone has logged in.
void TestUiMainWindow::toolbarStatesOfAdminMode()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    MainToolbar& bar = rig.toolbar();
    auto button = [&](const char* key) { return bar.button(QString::fromLatin1(key)); };
    QWidget* graph = rig.window->grphScores();
    QVERIFY(graph);
    // property() gives an invalid value, read as false, for a name the widget does not have. The
    // check for true after the mode change is what proves that CanPrint exists.
    QCOMPARE(graph->property("CanPrint").toBool(), false);

    rig.login().obMode(1)->click();
    QVERIFY(!shown(button("mtest")));
    QVERIFY(shown(button("admin")) && !button("admin")->isEnabled());
    QCOMPARE(graph->property("CanPrint").toBool(), true);
    // isHidden() asks whether the list itself was hidden. isVisible() would also be false merely
    // because a parent is not on the screen.
    QVERIFY(rig.login().dlStudents()->isHidden());
    QCOMPARE(rig.window->findChild<QLabel*>(QStringLiteral("Label1_0"))->text(), QStringLiteral("1. Choose Teacher"));

    rig.chooseTeacher();
    QVERIFY(rig.login().txtPassword()->isEnabled());
    QVERIFY(rig.login().cmdLogin()->isEnabled());
    // The chooser is filled as soon as the teacher is chosen, before the password is typed: two
    // entries, the sample student and the test pupil.
    QCOMPARE(bar.comboUser()->count(), 2);
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("sample"));
    rig.login().cmdLogin()->click();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));

    QCOMPARE(rig.window->frontPage(), 4);
    QVERIFY(bar.isPressed(QStringLiteral("admin")));
    QVERIFY(button("admin")->isEnabled());
    QVERIFY(shown(button("phStudent")) && bar.comboUser()->isVisible());
    QVERIFY(!shown(button("phUser")) && !bar.txtUser()->isVisible());
    QVERIFY(shown(button("prevStudent")) && shown(button("nextStudent")));
    // The teacher's first student is the current one.
    db::Recordset& students = db::deMirthel().rsqStudents();
    // Row 0 of the shared student recordset must be the student the chooser starts on. Both have
    // to keep the same order, or stepping would pick the wrong child.
    QCOMPARE(rig.engine.CurrentStudentNumber(), students.valueAt(0, QStringLiteral("Student_No")).toInt());

    // Back to test mode: logged out again.
    rig.login().obMode(0)->click();
    QVERIFY(shown(button("mtest")) && !shown(button("admin")));
    QVERIFY(bar.isPressed(QStringLiteral("login")));
    // -1 is the student number while nobody is logged in.
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);
}

// With two students both ends of the list are one step apart: at index 0 only "next" is enabled,
// at index 1 only "previous".
void TestUiMainWindow::studentChooserSteps()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    MainToolbar& bar = rig.toolbar();
    rig.login().obMode(1)->click();
    rig.chooseTeacher();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("sample"));
    rig.login().cmdLogin()->click();

    QAction* previous = bar.button(QStringLiteral("prevStudent"));
    QAction* next = bar.button(QStringLiteral("nextStudent"));
    QCOMPARE(bar.comboUser()->currentIndex(), 0);
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    // Triggering "previous" from code on the first student must leave the chooser at 0. A step to
    // -1 would mean no choice at all in a combo box.
    previous->trigger();
    QCOMPARE(bar.comboUser()->currentIndex(), 0);

    next->trigger();
    QCOMPARE(bar.comboUser()->currentIndex(), 1);
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    db::Recordset& students = db::deMirthel().rsqStudents();
    // One step has to move three things together: the chooser's index, the engine's current
    // student and the name box. All are compared with the same recordset row.
    QCOMPARE(rig.engine.CurrentStudentNumber(), students.valueAt(1, QStringLiteral("Student_No")).toInt());
    QCOMPARE(bar.txtUser()->text(), students.valueAt(1, QStringLiteral("Name")).toString());
}

void TestUiMainWindow::exitQuestionOnEveryWayOfClosing_data()
{
    // The string picks the branch in closeWindow: "close" and "mexit" are tested by name, and
    // whatever remains goes to the page's button.
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close";
    QTest::newRow("File > Exit") << "mexit";
    QTest::newRow("Exit button") << "cmdExit";
}

void TestUiMainWindow::exitQuestionOnEveryWayOfClosing()
{
    QFETCH(QString, way);
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    auto closeWindow = [&] {
        if (way == QLatin1String("close"))
            rig.window->close();
        else if (way == QLatin1String("mexit"))
            rig.window->menuEntry(QStringLiteral("mexit"))->trigger();
        else
            rig.window->page(0)->exitButton()->click();
    };

    // The answer is queued before the window is closed because the question is asked and answered
    // inside that call.
    rig.prompter.queue(ui::Answer::No);
    closeWindow();
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, QStringLiteral("Are You Sure You Want to Exit Now?"));
    QCOMPARE(rig.prompter.asked[0].title, QStringLiteral("Exit Program"));
    QCOMPARE(rig.prompter.asked[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Question);
    QVERIFY(rig.window);
    QVERIFY(rig.window->isVisible());

    rig.prompter.queue(ui::Answer::Yes);
    closeWindow();
    // A window deleted with deleteLater() goes only when its DeferredDelete event is delivered. No
    // event loop runs here to do that, so the events are sent by hand. rig.window is null
    // afterwards and must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rig.window);
}

void TestUiMainWindow::pagesShareOneRectangle()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    window.resize(1000, 760);
    // Lets the layout that follows the resize finish before the first page's rectangle is taken as
    // the measure for the others.
    QCoreApplication::processEvents();
    const QRect rectangle = window.page(0)->geometry();
    for (int i = 1; i < 5; ++i)
        QCOMPARE(window.page(i)->geometry(), rectangle);
    // The distances are given in twips and converted by the same functions the expected values use
    // throughout, so the test holds at other screen resolutions too.
    QCOMPARE(rectangle.left(), ui::twipsToPixelsX(100));
    QCOMPARE(rectangle.top(), rig.toolbar().y() + rig.toolbar().height() + ui::twipsToPixelsY(50));

    // Page buttons: bottom right on pages 1, 2 and 4, bottom left on 0 and 3.
    for (int i = 0; i < 5; ++i) {
        QToolButton* button = window.page(i)->exitButton();
        // The button's position is relative to its page, so it is measured from the page's height
        // and not from the rectangle's bottom in the window.
        QCOMPARE(button->y(), rectangle.height() - button->height() - ui::twipsToPixelsY(100));
        const bool right = i == 1 || i == 2 || i == 4;
        QCOMPARE(button->x(), right ? rectangle.width() - button->width() - ui::twipsToPixelsX(40)
                                    : ui::twipsToPixelsX(100));
    }
    // The thought arrows stand over the thoughts box, half its width each.
    QWidget* box = window.findChild<QWidget*>(QStringLiteral("txtThoughts"));
    QWidget* previous = window.findChild<QWidget*>(QStringLiteral("cmdThoughts_0"));
    QWidget* next = window.findChild<QWidget*>(QStringLiteral("cmdThoughts_1"));
    QVERIFY(previous->isVisible() && next->isVisible());
    // y() + height() is the first pixel row below the arrow, so equality means that the arrow
    // touches the box with neither gap nor overlap. QRect::bottom() would be one less.
    QCOMPARE(previous->y() + previous->height(), box->y());
    QCOMPARE(next->x(), previous->x() + previous->width());
    // Whole-number division rounds down: over a box 301 pixels wide each arrow is 150 wide and one
    // pixel stays free.
    QCOMPARE(previous->width(), box->width() / 2);
    QCOMPARE(rig.login().dlStudents()->height(), rig.login().dlTeachers()->height());
    // The graph is inset by 30 twips on each side, which takes 60 off the width and 60 off the
    // height.
    if (QWidget* graph = window.grphScores())
        QCOMPARE(graph->geometry(), QRect(ui::twipsToPixelsX(30), ui::twipsToPixelsY(30),
                                          rectangle.width() - ui::twipsToPixelsX(60),
                                          rectangle.height() - ui::twipsToPixelsY(60)));

    // Bringing a page to the front moves nothing.
    window.showPage(3);
    QCOMPARE(window.frontPage(), 3);
    QCOMPARE(window.page(3)->geometry(), rectangle);
    QVERIFY(!window.isLayoutBusy());
}

void TestUiMainWindow::lowResolutionFonts_data()
{
    QTest::addColumn<bool>("lowResolution");
    QTest::newRow("640 x 480") << true;
    QTest::newRow("800 x 600") << false;
}

void TestUiMainWindow::lowResolutionFonts()
{
    QFETCH(bool, lowResolution);
    ENGINE_DB(database, db::Engine::SQLite);
    // Must be set before the rig is made, because the window takes its font sizes while it is
    // built.
    app::state().bLowResolution = lowResolution;
    WindowRig rig(database);
    // Put back straight after the window is built. The flag is shared by the whole process, and a
    // comparison failing further down would leave the function before a later reset.
    app::state().bLowResolution = false;
    const double listSize = lowResolution ? 8.0 : 12.0;
    // The design's sizes, drawn at the pages' scale.
    const double scale = ui::twipsScale(rig.window->page(0));
    QCOMPARE(ui::twipsScale(&rig.testPage()), scale);
    // Undoes the page scale: a 12 point font drawn at scale 1.5 measures 18, and 18 / 1.5 gives 12
    // again. QCOMPARE allows for the small rounding error of such doubles.
    auto designSize = [scale](const QWidget* w) { return w->font().pointSizeF() / scale; };
    QCOMPARE(designSize(rig.login().dlTeachers()), listSize);
    QCOMPARE(designSize(rig.login().dlStudents()), listSize);
    QCOMPARE(designSize(rig.window->findChild<QWidget*>(QStringLiteral("txtThoughts"))), listSize);
    QCOMPARE(designSize(rig.testPage().sheet().grid()), listSize);
    QCOMPARE(designSize(rig.testPage().sheet().editBox()), listSize);
    QCOMPARE(designSize(rig.testPage().lblScores()), listSize);
    // The widgets with a normal size of their own, 9.75 and 13.5 points, also drop to 8 in low
    // resolution.
    QCOMPARE(designSize(rig.testPage().txtPercent(0)), lowResolution ? 8.0 : 9.75);
    QCOMPARE(designSize(rig.testPage().levelFrame(3)->levelLabel()), lowResolution ? 8.0 : 13.5);
}

void TestUiMainWindow::helpWithoutHelpFile()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    // Set after the window is up, so the path has to be looked up when help is asked for and not
    // when the window is built.
    app::state().helpFile = QStringLiteral(MIRTHEL_SOURCE_DIR "/media/no-such-help.qhc");
    rig.window->menuEntry(QStringLiteral("mnuContents"))->trigger();
    rig.window->menuEntry(QStringLiteral("mnuSearch"))->trigger();
    QTest::keyClick(rig.window, Qt::Key_F1);
    // Three ways to ask for help, the two menu entries and F1, must give three messages with the
    // same title.
    QCOMPARE(rig.prompter.titles(), QStringList(3, QStringLiteral("No Documentation File")));
    QVERIFY(rig.prompter.asked[0].text.startsWith(QStringLiteral("The documentation file ")));
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Exclamation);
}

void TestUiMainWindow::graphPageFedWithStudentScores()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    rig.logInPupil();
    QWidget* graph = rig.window->grphScores();
    QVERIFY(graph);
    // The cast gives both sides of QCOMPARE the same type, which the macro needs, and keeps the
    // colour's bits.
    QCOMPARE(graph->property("MColour").toInt(), qint32(rig.engine.MColour()));
    rig.toolbar().button(QStringLiteral("mgraph"))->trigger();
    QCOMPARE(rig.window->frontPage(), 3);
    QCOMPARE(graph->property("StudentName").toString(), QStringLiteral("Test Pupil"));
    // The recordset must still be open once the page is shown and the student's name has been
    // handed to the graph.
    QVERIFY(db::deMirthel().isOpen(QStringLiteral("rsqStudentScoresGraph")));
}

// Checks two barriers in turn: the button that cannot leave a running sheet, and the abandoning of
// the sheet if the login page is opened from code. The sheet is fully answered, so one that
// slipped through would show up as a stored score.
void TestUiMainWindow::runningSheetNeverScoredForAnotherChild()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    rig.logInPupil();
    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    rig.clock.advance(40 * 1000);
    rig.typeAllAnswers();

    // The way out is closed while the sheet runs: the page's Login button
    // does nothing.
    QTest::mouseClick(rig.testPage().exitButton(), Qt::LeftButton);
    QCOMPARE(rig.window->frontPage(), 1);
    QVERIFY(rig.window->bTestRunning());
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);

    // Should the login page come up all the same, the sheet is abandoned:
    // the clock stops, Stop is off, and the next child to log in (here the
    // same one) gets no score for it.
    rig.window->Activate_Login();
    QVERIFY(!rig.window->bTestRunning());
    QVERIFY(!rig.testPage().cmdStop()->isEnabled());
    QVERIFY(rig.toolbar().button(QStringLiteral("login"))->isEnabled());
    QVERIFY(rig.window->menuEntry(QStringLiteral("mlogin"))->isEnabled());
    rig.logInPupil();
    QCOMPARE(rig.window->frontPage(), 1);
    QVERIFY(!rig.testPage().cmdStop()->isEnabled());
    rig.clock.advance(20 * 1000);
    // Called directly because the Stop button is disabled. A sheet still alive would now be marked
    // at 40 + 20 = 60 seconds; an abandoned one must do nothing, not even show a message.
    rig.window->marking()->Stop();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));

    auto scores = database.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""));
    // Counts the whole table, so a score stored under a different student would be noticed too.
    QCOMPARE(scores->value(QStringLiteral("N")).toInt(), 0);
    auto student = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                {db::Param::lng(rig.pupilNo)});
    for (const char* column : {"Student_MStatus", "Student_AStatus", "Student_SStatus", "Student_DStatus"})
        QCOMPARE(student->value(QString::fromLatin1(column)).toInt(), 3);
}

void TestUiMainWindow::goRefusedWhileLevelsUnknown()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    // Four different levels, so that a mix-up between operators shows. The second, 3, must return
    // as iALevel() and Maths_ALvl, and the fourth, 4, as Maths_DLvl and Student_DLevel.
    WindowRig rig(database, QStringLiteral("School"), ints({2, 3, 1, 4}));
    // The student row cannot be read while the child logs in. A classroom
    // login reads the classroom schema's view of the table (the server
    // checks the password in the table itself, which stays).
    const QString students = db::deMirthel().conReadOnly().isClassroom()
        ? QStringLiteral("ALTER VIEW \"%1\".").arg(QLatin1String(db::schema::kClassroomSchema))
        : QStringLiteral("ALTER TABLE ");
    // Teacher and pupil are chosen while the table can still be read, so the rename below is met
    // by the login alone.
    rig.chooseTeacher();
    rig.choosePupil();
    // Completes the prefix chosen above to, for example, ALTER TABLE "mxStudents" RENAME TO
    // "mxStudentsAway". It runs on the owner's connection, not on the one the window reads
    // through.
    database.owner().execute(students + QStringLiteral("\"mxStudents\" RENAME TO \"mxStudentsAway\""));
    QTest::keyClicks(rig.login().txtPassword(), QString::fromLatin1(WindowRig::kPupilPassword));
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    // The unreadable row does not stop the login or raise a message: the test page comes up, and
    // the trouble is told when Go needs the levels.
    QCOMPARE(rig.window->frontPage(), 1);
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));

    // Go is refused with a message while the levels stay unknown.
    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Exclamation);
    QVERIFY(!rig.window->bTestRunning());
    QVERIFY(rig.testPage().cmdGo()->isEnabled());
    QVERIFY(rig.toolbar().button(QStringLiteral("login"))->isEnabled());
    QVERIFY(rig.toolbar().button(QStringLiteral("mscores"))->isEnabled());

    // Once the row can be read again, Go reads the levels and the test is
    // marked and stored at them.
    database.owner().execute(students + QStringLiteral("\"mxStudentsAway\" RENAME TO \"mxStudents\""));
    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    // Still the one message from the refused attempt: the second Go must succeed silently.
    QCOMPARE(rig.prompter.asked.size(), 1);
    QVERIFY(rig.window->bTestRunning());
    QCOMPARE(rig.engine.iALevel(), 3);
    rig.clock.advance(qint64(rig.engine.TestTime() + 1) * 1000); // too long: every operator fails
    rig.testPage().cmdStop()->click();
    auto score = database.row(QStringLiteral("SELECT * FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                              {db::Param::lng(rig.pupilNo)});
    QCOMPARE(score->recordCount(), 1);
    QCOMPARE(score->value(QStringLiteral("Maths_ALvl")).toInt(), 3);
    QCOMPARE(score->value(QStringLiteral("Maths_DLvl")).toInt(), 4);
    auto student = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                {db::Param::lng(rig.pupilNo)});
    // The level stays at 4 after one failed test. The status is 2, where a passed test stores 4.
    QCOMPARE(student->value(QStringLiteral("Student_DLevel")).toInt(), 4);
    QCOMPARE(student->value(QStringLiteral("Student_DStatus")).toInt(), 2);
}

void TestUiMainWindow::failingGraphQueryStillShowsGraphPage()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    rig.logInPupil();
    // Dropped after the login, so the missing view is met only when the graph is asked for. The
    // page must come to the front even without data.
    database.owner().execute(QStringLiteral("DROP VIEW \"qStudentScoresGraph\""));
    rig.toolbar().button(QStringLiteral("mgraph"))->trigger();
    QCOMPARE(rig.window->frontPage(), 3);
    QVERIFY(rig.toolbar().isPressed(QStringLiteral("mgraph")));
}

void TestUiMainWindow::refusedGraphDataIsToldAndNameStaysWithData()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    // More tests than the graph takes (32767) for the pupil: one, doubled.
    database.owner().execute(
        QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", \"Maths_Time\", "
                       "\"Maths_OScore\", \"Maths_MScore\", \"Maths_AScore\", \"Maths_SScore\", \"Maths_DScore\") "
                       "VALUES (?, ?, 60, 10, 1, 2, 3, 4)"),
        {db::Param::lng(rig.pupilNo), db::Param::date(rig.clock.now())});
    // Each round copies all rows there are, and the copies keep the pupil's number: 1, 2, 4 and so
    // on up to 2^15 = 32768 after 15 rounds, one more than the graph takes.
    for (int i = 0; i < 15; ++i)
        database.owner().execute(QStringLiteral(
            "INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", \"Maths_Time\", \"Maths_OScore\", "
            "\"Maths_MScore\", \"Maths_AScore\", \"Maths_SScore\", \"Maths_DScore\") SELECT \"Maths_Student_No\", "
            "\"Maths_Date\", \"Maths_Time\", \"Maths_OScore\", \"Maths_MScore\", \"Maths_AScore\", \"Maths_SScore\", "
            "\"Maths_DScore\" FROM \"mxMathsScores\""));

    // A teacher looks at the sample student's graph, then steps on to the
    // pupil while the graph page is up.
    rig.login().obMode(1)->click();
    rig.chooseTeacher();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("sample"));
    rig.login().cmdLogin()->click();
    rig.toolbar().button(QStringLiteral("mgraph"))->trigger();
    QWidget* graph = rig.window->grphScores();
    QCOMPARE(graph->property("StudentName").toString(), QStringLiteral("Sample Student"));
    QVERIFY(rig.prompter.asked.isEmpty());

    rig.toolbar().button(QStringLiteral("nextStudent"))->trigger();
    // The current student does move on although the graph refuses the data. From here the engine
    // and the graph name different children, and the graph's name has to match the tests it draws.
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    QCOMPARE(rig.prompter.asked.size(), 1);
    QVERIFY2(rig.prompter.asked[0].text.contains(QStringLiteral("32767")), qPrintable(rig.prompter.asked[0].text));
    // The graph still shows the sample student's tests under their name.
    QCOMPARE(graph->property("StudentName").toString(), QStringLiteral("Sample Student"));
}

void TestUiMainWindow::adminToolbarAtCommonWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1024 px") << 1024;
    QTest::newRow("1280 px") << 1280;
}

void TestUiMainWindow::adminToolbarAtCommonWidths()
{
    QFETCH(int, width);
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    MainToolbar& bar = rig.toolbar();
    rig.window->resize(width, 768);
    QCoreApplication::processEvents();

    // Logged out in admin mode, resized: the name box, no chooser.
    rig.login().obMode(1)->click();
    // The height differs from the 768 set before, because a resize to the same size sends no
    // resize event and the toolbar would not be laid out again in the new mode.
    rig.window->resize(width, 740);
    QCoreApplication::processEvents();
    QVERIFY(bar.txtUser()->isVisible());
    QVERIFY(!bar.comboUser()->isVisible());
    QVERIFY(!shown(bar.button(QStringLiteral("phStudent"))));

    // A teacher logged in sees the chosen student's name in the chooser on
    // the toolbar itself, not in its overflow menu.
    rig.chooseTeacher();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("sample"));
    rig.login().cmdLogin()->click();
    QCoreApplication::processEvents();
    // A check that fails in here leaves only the lambda. The failure is recorded, but the test
    // goes on with the next step.
    auto chooserOnTheBar = [&](const QString& name) {
        QComboBox* chooser = bar.comboUser();
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->currentText(), name);
        // The chooser's own position is relative to its direct parent, so it is mapped to the
        // toolbar before the two rectangles are compared.
        const QRect onBar(chooser->mapTo(&bar, QPoint(0, 0)), chooser->size());
        QVERIFY2(bar.rect().contains(onBar), qPrintable(QStringLiteral("chooser at x %1, %2 wide, on a bar %3 wide")
                                                             .arg(onBar.x()).arg(onBar.width()).arg(bar.width())));
        // topRight() is the last pixel column inside the rectangle, hence the strict comparison:
        // in a window 1024 wide the largest allowed x is 1023. This also catches a toolbar that is
        // itself wider than the window.
        QVERIFY(bar.mapTo(rig.window, onBar.topRight()).x() < rig.window->width());
        // The name Qt gives the toolbar's own overflow button. No such button is as good as a
        // hidden one.
        auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!overflow || !overflow->isVisible());
        QVERIFY(shown(bar.button(QStringLiteral("nextStudent"))));
    };
    chooserOnTheBar(QStringLiteral("Sample Student"));
    // The same after stepping to the next student and a resize.
    bar.button(QStringLiteral("nextStudent"))->trigger();
    // Another height, 760 after 740, so that a resize really happens while the chooser is on the
    // bar.
    rig.window->resize(width, 760);
    QCoreApplication::processEvents();
    chooserOnTheBar(QStringLiteral("Test Pupil"));
}

void TestUiMainWindow::pagesBehindTakeNoKeys()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    window.activateWindow();
    // The application has no focus widget until one of its windows is active, and without one the
    // walk below would have nothing to check.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Tab walks the whole focus chain and never lands on a page behind.
    auto tabStaysOnFrontPage = [&] {
        QWidget* front = window.page(window.frontPage());
        // Tab wraps round at the end of the chain, so the walk needs a limit. A page with more
        // than 60 stops would not be walked whole. The focus widget is asked for again in each
        // round because the key press has moved it.
        for (int i = 0; i < 60; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus) {
                for (int p = 0; p < 5; ++p)
                    if (p != window.frontPage())
                        QVERIFY2(!window.page(p)->isAncestorOf(focus),
                                 qPrintable(focus->objectName() + QStringLiteral(" on a page behind")));
            }
            QTest::keyClick(focus ? focus : static_cast<QWidget*>(&window), Qt::Key_Tab);
        }
        QVERIFY(front->isVisible());
    };
    tabStaysOnFrontPage();
    // isVisible() is false as soon as a parent is hidden, so this holds when the page behind is
    // hidden as a whole. Its buttons then take no access keys.
    for (QPushButton* button : window.page(4)->findChildren<QPushButton*>())
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));

    // A test running: the login page behind takes no access key, so
    // "Click to &Login" cannot log the child in again over the sheet.
    rig.logInPupil();
    QTest::mouseClick(rig.testPage().cmdGo(), Qt::LeftButton);
    const QString operand = rig.testPage().sheet().text(0, 1);
    // An empty operand would make the comparison at the end pass even on a sheet that had been
    // cleared.
    QVERIFY(!operand.isEmpty());
    QCOMPARE(window.frontPage(), 1);
    tabStaysOnFrontPage();
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(window.frontPage(), 1);
    QVERIFY(window.bTestRunning());
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    // The same operand as before Alt+L shows that the sheet was not dealt anew, which the page
    // number and the running flag alone would not tell.
    QCOMPARE(rig.testPage().sheet().text(0, 1), operand);
}

// The class carries Q_OBJECT inside a .cpp file, so the code moc generates for it has to be
// included after the class; without it the program does not link.
MIRTHEL_TEST_MAIN(TestUiMainWindow)
#include "tst_ui_mainwindow.moc"
