// Stop and marking: the exact-text rule for answers, quick finishes, tests
// that took too long, the recorded score and the feedback that follows.
#include "main/testmain.h"
#include "tst_ui_testsheet_fixture.h"

#include "database/sqlvalue.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>

namespace {

// Checks what happens when a pupil's test is stopped: which answers count, whether the result is
// kept, how levels move and which clips and sounds follow. A case opens a database with ENGINE_DB,
// builds a SheetRig on it with a level and a status per operator, starts the test, fills in
// answers and presses Stop; only the cell-marking case calls the marking object directly. The
// outcome is then read back from the page's widgets, the database rows and the recorded prompts,
// captions and sounds. Random draws are scripted where they matter, and a script must be in place
// before the Stop that uses it.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Both helpers read the widget's palette, which is where the marking colours show up, so a check
// needs no painted pixels.
QColor back(QWidget* w) { return w->palette().color(QPalette::Window); }
QColor fore(QWidget* w) { return w->palette().color(QPalette::WindowText); }

} // namespace

class TestUiMarking : public QObject {
    Q_OBJECT
private slots:
    // Runs ahead of each data row, not once for the class, so useSourceMedia() is in force for
    // each of them.
    void init() { useSourceMedia(); }

    void markAnswerCell_data();
    void markAnswerCell();
    void quickFinish_data();
    void quickFinish();
    // addEngineRows() supplies the `engine` column that the test body fetches, so the same case is
    // repeated per engine. The cases whose outcome is not tied to an engine open SQLite directly.
    void markedTestIsRecorded_data() { testsupport::DbFixture::addEngineRows(); }
    void markedTestIsRecorded();
    void pupilRemovedWhileTakingTheTest_data() { testsupport::DbFixture::addEngineRows(); }
    void pupilRemovedWhileTakingTheTest();
    void tooLongFailsEveryOperator_data();
    void tooLongFailsEveryOperator();
    void typedAnswerReachesSheetBeforeStop();
    void downComesBeforeUpWithoutReward();
    void randomRewardOnThree();
};

void TestUiMarking::markAnswerCell_data()
{
    QTest::addColumn<int>("column");   // the answer column of the group
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    // Default columns: x at 1, + at 6, - at 11, division at 16.
    QTest::newRow("3 + 4 = 7") << 10 << "3" << "4" << "7" << true;
    // Text decides, not value: 007, 7.0 and 7. equal 7 as numbers and still fail, so marking must
    // not parse what was typed and compare numbers.
    QTest::newRow("3 + 4 = 007") << 10 << "3" << "4" << "007" << false;
    QTest::newRow("3 + 4 = 7.0") << 10 << "3" << "4" << "7.0" << false;
    QTest::newRow("3 + 4 = 7.") << 10 << "3" << "4" << "7." << false;
    QTest::newRow("3 + 4 empty") << 10 << "3" << "4" << "" << false;
    QTest::newRow("6 x 7 = 42") << 5 << "6" << "7" << "42" << true;
    QTest::newRow("9 - 4 = 5") << 15 << "9" << "4" << "5" << true;
    QTest::newRow("9 - 4 = -5") << 15 << "9" << "4" << "-5" << false;
    QTest::newRow("56 / 8 = 7") << 20 << "56" << "8" << "7" << true;
    QTest::newRow("56 / 8 = 7.00") << 20 << "56" << "8" << "7.00" << false;
    // Question cells no question holds: nothing is right, nothing overflows.
    QTest::newRow("huge x huge") << 5 << QString(63, u'7') << "2" << "2" << false;
    // The sum would fit a signed 64-bit integer, yet the answer is refused: operands of 1e18 lie
    // outside what counts as a question.
    QTest::newRow("1e18 + 1e18") << 10 << "1e18" << "1e18" << "2000000000000000000" << false;
    QTest::newRow("inf + 1") << 10 << "inf" << "1" << "inf" << false;
    QTest::newRow("nan - 2") << 15 << "nan" << "2" << "nan" << false;
    // The product is minus 10 to the 18th, inside the signed 64-bit limit of about 9.22 times
    // that, so operands of this size must still be marked right.
    QTest::newRow("largest question") << 5 << "1000000000" << "-1000000000" << "-1000000000000000000" << true;
}

void TestUiMarking::markAnswerCell()
{
    QFETCH(int, column);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    ENGINE_DB(database, db::Engine::SQLite);
    SheetRig rig(database, ints({5, 5, 5, 5}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    // An answer's operands sit four and two columns to its left: for addition at column 10 they
    // are in 6 and 8. Overwriting them in row 0 lets the row's own question be marked instead of
    // the one the test was started with.
    rig.sheet().setText(0, column - 4, first);
    rig.sheet().setText(0, column - 2, second);
    rig.sheet().setText(0, column, answer);

    // MarkAnswerCell adds to the counter it is given and does not reset it. Starting from 4 makes
    // that visible: a right answer gives 5, a wrong one leaves 4.
    int counter = 4;
    rig.marking->MarkAnswerCell(0, column, counter);
    QCOMPARE(counter, right ? 5 : 4);
    QCOMPARE(rig.sheet().cellBackColour(0, column), right ? kBlue : QColor(Qt::white));
    QCOMPARE(rig.sheet().cellForeColour(0, column), right ? QColor(Qt::white) : kRed);
    // The division rows also check the expected text itself: 56 / 8 must come out as 7 without
    // decimals, even when the cell holds 7.00.
    if (column == 20)
        QCOMPARE(rig.marking->ExpectedAnswer(0, column), answer.isEmpty() ? QString() : QStringLiteral("7"));
}

void TestUiMarking::quickFinish_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("marked");
    // The limit is inclusive: a stop at 10 seconds is still a quick finish, and at 11 the test is
    // marked. Shifting the comparison by one second breaks one of these two rows.
    QTest::newRow("at the abort time") << 10 << false;
    QTest::newRow("one second later") << 11 << true;
}

void TestUiMarking::quickFinish()
{
    QFETCH(int, seconds);
    QFETCH(bool, marked);
    ENGINE_DB(database, db::Engine::SQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    rig.goAndWait(seconds);
    rig.answerAll();
    rig.page->cmdStop()->click();

    // These hold on both paths: even a test that is not recorded must stop the clock and give
    // login and the scores graph back.
    QVERIFY(!rig.page->clock().bTestRunning());
    QVERIFY(rig.shell.loginEnabled);
    QVERIFY(rig.shell.scoresGraphEnabled);
    QCOMPARE(rig.scoreRows(), marked ? 1 : 0);
    QCOMPARE(rig.page->lblScores()->isHidden(), !marked);
    if (marked) {
        QVERIFY(rig.prompter.asked.isEmpty());
        QCOMPARE(rig.sheet().cellBackColour(0, 5), kBlue);
        return;
    }
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, QStringLiteral("Quick Finish\r\n\r\nNo Score Recorded"));
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Information);
    QCOMPARE(rig.prompter.asked[0].title, ui::appTitle());
    // Nothing was marked.
    QCOMPARE(rig.sheet().cellBackColour(0, 5), QColor(Qt::white));
    QCOMPARE(rig.sheet().cellForeColour(0, 5), QColor(Qt::black));
    QVERIFY(rig.feedback.shownCaptions().isEmpty());
}

void TestUiMarking::markedTestIsRecorded()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    // Multiplication one pass from a level rise; the others neutral.
    SheetRig rig(database, ints({5, 1, 1, 1}), ints({5, 3, 3, 3}));
    rig.goAndWait(40);
    rig.answerAll();
    // Level 1 sets three questions, so one blank leaves 2 of 3, shown rounded as 67%.
    rig.sheet().setText(0, 10, QString()); // one addition left out
    rig.page->cmdStop()->click();

    QCOMPARE(rig.page->txtScores(0)->text(), QStringLiteral("5"));
    QCOMPARE(rig.page->txtScores(1)->text(), QStringLiteral("2"));
    QCOMPARE(rig.page->txtPercent(0)->text(), QStringLiteral("100%"));
    QCOMPARE(rig.page->txtPercent(1)->text(), QStringLiteral("67%"));
    QVERIFY(rig.page->txtPercent(1)->isVisible());
    // The result rows stand under the sheet, each line whole, the percents
    // clear of the scores above them.
    QTableWidget* grid = rig.grid();
    for (QLabel* label : {rig.page->lblScores(), rig.page->lblPercent(), rig.page->txtScores(0),
                          rig.page->txtPercent(0)})
        QVERIFY2(label->height() >= QFontMetrics(label->font()).height(), qPrintable(label->objectName()));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(rig.page->txtScores(i)->y() >= grid->y() + grid->height());
        // QRect::bottom() is the last pixel row inside the label, hence the + 1 for the first free
        // row under it.
        QVERIFY(rig.page->txtPercent(i)->y() >= rig.page->txtScores(i)->geometry().bottom() + 1);
    }
    QVERIFY(rig.page->lblPercent()->y() >= rig.page->lblScores()->geometry().bottom() + 1);
    QCOMPARE(rig.sheet().cellForeColour(0, 10), kRed);
    // 2 of 3 beats the 0.6 of level 1: every operator passed.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(back(rig.page->txtPercent(i)), kBlue);
        QCOMPARE(fore(rig.page->txtPercent(i)), QColor(Qt::white));
    }
    QCOMPARE(back(rig.page->levelFrame(0)), QColor(96, 96, 255));
    QCOMPARE(rig.page->levelFrame(0)->levelLabel()->text(), QStringLiteral("6"));
    // Weighted: 5 + 13 at level 5, then 2, 3 and 3 at level 1.
    QCOMPARE(rig.page->counter()->line(0)->text(), QStringLiteral("Time: 40"));
    QCOMPARE(rig.page->counter()->line(1)->text(), QStringLiteral("Score: 26"));
    QVERIFY(rig.page->counter()->line(1)->isVisibleTo(rig.page->counter()));
    QCOMPARE(rig.page->counter()->colour(), kBlue);

    // The row stores weighted figures, not the counts on the page: multiplication shows 5 but is
    // saved as 18, and the overall 26 is 18 + 2 + 3 + 3. Maths_MLvl keeps 5, the level the test
    // was taken at, though the pupil has moved to 6.
    auto score = database.row(QStringLiteral("SELECT * FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                              {db::Param::lng(rig.studentNo)});
    QCOMPARE(score->recordCount(), 1);
    QCOMPARE(score->value(QStringLiteral("Maths_MScore")).toInt(), 18);
    QCOMPARE(score->value(QStringLiteral("Maths_AScore")).toInt(), 2);
    QCOMPARE(score->value(QStringLiteral("Maths_OScore")).toInt(), 26);
    QCOMPARE(score->value(QStringLiteral("Maths_Time")).toInt(), 40);
    QCOMPARE(score->value(QStringLiteral("Maths_MLvl")).toInt(), 5);

    auto student = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                {db::Param::lng(rig.studentNo)});
    // Multiplication began at level 5 with status 5; one more pass lifts the level to 6 and puts
    // the status back to 3. Addition only climbs one step, from 3 to 4.
    QCOMPARE(student->value(QStringLiteral("Student_MLevel")).toInt(), 6);
    QCOMPARE(student->value(QStringLiteral("Student_MStatus")).toInt(), 3);
    QCOMPARE(student->value(QStringLiteral("Student_AStatus")).toInt(), 4);
    QCOMPARE(student->value(QStringLiteral("Student_BestScore")).toInt(), 26);
    const QDateTime scoreDate = db::sqlvalue::toDateTime(score->value(QStringLiteral("Maths_Date"))).value_or(QDateTime());
    const QDateTime bestDate =
        db::sqlvalue::toDateTime(student->value(QStringLiteral("Student_BestDate"))).value_or(QDateTime());
    // Checked first because two unreadable dates would both become a null QDateTime and compare
    // equal.
    QVERIFY(scoreDate.isValid());
    QCOMPARE(bestDate, scoreDate);

    // Personal best, then the level rise; no random reward after them.
    QCOMPARE(rig.feedback.shownCaptions(),
             (QStringList{"Marking...", "Your Mirthel", "Up a Level"}));
    QCOMPARE(rig.sounds.names(), (QStringList{"mirthel.wav", "upalevel.wav"}));
    QVERIFY(!rig.feedback.window());
}

// Another computer removes the pupil while the test runs here: Stop says
// what happened in a teacher's words, and the level frames show no change.
void TestUiMarking::pupilRemovedWhileTakingTheTest()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    // The same start as in markedTestIsRecorded(), where Stop raises multiplication to level 6.
    // The 5 expected at the end therefore shows that the rise was withheld.
    SheetRig rig(database, ints({5, 1, 1, 1}), ints({5, 3, 3, 3}));
    rig.goAndWait(40);
    rig.answerAll();
    // Deleted through the owner's connection after the answers are in and before Stop, so the page
    // gets no notice until it tries to save.
    database.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                             {db::Param::lng(rig.studentNo)});
    rig.page->cmdStop()->click();

    QCOMPARE(rig.prompter.titles(), QStringList {QStringLiteral("Error Adding Score")});
    QVERIFY2(rig.prompter.asked[0].text.contains(
                 QStringLiteral("This pupil has been removed from the scores database by another computer")),
             qPrintable(rig.prompter.asked[0].text));
    QCOMPARE(rig.page->levelFrame(0)->levelLabel()->text(), QStringLiteral("5"));
    QCOMPARE(rig.scoreRows(), 0);
}

void TestUiMarking::tooLongFailsEveryOperator_data()
{
    QTest::addColumn<int>("overTime");
    QTest::newRow("at the test time") << 0;
    QTest::newRow("one second over") << 1;
}

void TestUiMarking::tooLongFailsEveryOperator()
{
    QFETCH(int, overTime);
    ENGINE_DB(database, db::Engine::SQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}), 9999);
    rig.page->cmdGo()->click();
    // Scripted only after Go, so that nothing drawn while the test starts can use up the value. A
    // draw of 0.0 is not the one that brings a random reward.
    ScriptedRandom noReward({0.0});
    // TestTime() counts seconds and the clock takes milliseconds; widening to qint64 comes before
    // the multiplication.
    rig.clock.advance(qint64(rig.engine.TestTime() + overTime) * 1000);
    rig.answerAll();
    rig.page->cmdStop()->click();

    const bool qualified = overTime == 0;
    QCOMPARE(rig.scoreRows(), 1);
    QCOMPARE(rig.sounds.names().contains(QStringLiteral("toolong.wav")), !qualified);
    QCOMPARE(rig.page->counter()->colour(), qualified ? kBlue : kRed);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(back(rig.page->txtPercent(i)), qualified ? kBlue : QColor(Qt::white));
    auto student = database.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                {db::Param::lng(rig.studentNo)});
    // One test moves the status one step from 3: a pass to 4, a failure to 2. The answers are
    // right in both rows, so time alone decides.
    QCOMPARE(student->value(QStringLiteral("Student_DStatus")).toInt(), qualified ? 4 : 2);
}

void TestUiMarking::typedAnswerReachesSheetBeforeStop()
{
    ENGINE_DB(database, db::Engine::SQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    rig.host.activateWindow();
    // hasFocus() further down is true only in an active window, so the case cannot go on without
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&rig.host));
    rig.goAndWait(30);
    rig.answerAll();
    rig.sheet().setText(0, 5, QString());
    const QString answer = rig.rightAnswer(0, 5);

    QTableWidget* grid = rig.grid();
    grid->setFocus();
    grid->setCurrentCell(0, 5);
    QTest::keyClicks(grid, answer);
    QVERIFY(rig.editBox()->hasFocus());
    QCOMPARE(rig.editBox()->text(), answer);
    // The typed text is still only in the edit box. Without this check the later ones could pass
    // although Stop had committed nothing.
    QVERIFY(rig.sheet().text(0, 5).isEmpty());

    QTest::mouseClick(rig.page->cmdStop(), Qt::LeftButton);
    QCOMPARE(rig.sheet().text(0, 5), answer);
    QCOMPARE(rig.sheet().cellBackColour(0, 5), kBlue);
    QCOMPARE(rig.page->txtScores(0)->text(), QStringLiteral("3"));
}

void TestUiMarking::downComesBeforeUpWithoutReward()
{
    ENGINE_DB(database, db::Engine::SQLite);
    // Multiplication passes into a level rise, addition (level 4) fails into
    // a level drop; a best of 9999 is not beaten.
    SheetRig rig(database, ints({1, 4, 1, 1}), ints({5, 1, 3, 3}), 9999);
    rig.goAndWait(30);
    // 2.5 / 7 is the middle of the third of seven slices, the draw that does bring a reward.
    // Finding the three values untouched at the end proves that no draw was made, not merely that
    // it missed.
    ScriptedRandom reward({2.5 / 7.0, 0.0, 0.0});
    rig.answerAll();
    // Blanking these addition answers fails the operator, and with its status already at 1 the
    // failure costs a level: 4 becomes 3.
    for (int r = 0; r < 4; ++r)
        rig.sheet().setText(r, 10, QString());
    rig.page->cmdStop()->click();

    QCOMPARE(rig.feedback.shownCaptions(), (QStringList{"Marking...", "Down a Level", "Up a Level"}));
    QCOMPARE(rig.sounds.names(), (QStringList{"dnalevel.wav", "upalevel.wav"}));
    QCOMPARE(back(rig.page->levelFrame(1)), QColor(255, 96, 96));
    QCOMPARE(back(rig.page->levelFrame(0)), QColor(96, 96, 255));
    QCOMPARE(fore(rig.page->txtPercent(1)), kRed);
    QCOMPARE(rig.engine.iALevel(), 3);
    QCOMPARE(rig.engine.iMLevel(), 2);
    QCOMPARE(reward.values.size(), 3); // no draw for a random reward
}

void TestUiMarking::randomRewardOnThree()
{
    ENGINE_DB(database, db::Engine::SQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}), 9999);
    rig.goAndWait(30);
    rig.sounds.played.clear(); // the first question read aloud
    // 3 of 7 shows a reward: the second clip (fish), the fourth sound.
    ScriptedRandom reward({2.5 / 7.0, 1.5 / 4.0, 3.5 / 4.0});
    rig.answerAll();
    rig.page->cmdStop()->click();
    // The empty caption belongs to the random reward, whose window has no title, unlike the level
    // and personal best ones.
    QCOMPARE(rig.feedback.shownCaptions(), (QStringList{"Marking...", QString()}));
    QCOMPARE(rig.sounds.names(), QStringList{"r4.wav"});
    // The three draws decide whether there is a reward, which clip and which sound. 3.5 / 4 lies
    // in the last of four slices, hence r4.wav.
    QVERIFY(reward.values.isEmpty());
}

MIRTHEL_TEST_MAIN(TestUiMarking)
#include "tst_ui_marking.moc"
