// The test page: the sheet's layout for the student's levels, Go, answer
// entry in the floating edit box, reading aloud, worked answers, the status
// dots and the test clock.
#include "main/testmain.h"
#include "tst_ui_testsheet_fixture.h"

#include <QSignalSpy>
#include <QToolTip>

namespace {

// Drives the test page through its widgets and reads back what the sheet, the clock and the
// recorded prompts then show. Apart from the pure counter text cases, each test opens its own
// SQLite database and builds a SheetRig from two lists of four numbers, levels first, so no test
// depends on another. Operators are indexed 0 multiplication, 1 addition, 2 subtraction, 3
// division throughout. Tests that need a running test call goAndWait first, then move the grid's
// current cell, send keys, or advance the rig's clock and tick by hand.
constexpr db::Engine kSQLite = db::Engine::SQLite;

// The event goes straight to the widget and is handled before the call returns, so neither
// keyboard focus nor an active window matters. No release follows. The text must be given for a
// character to reach a line edit; a bare key suits Return and Backspace. A stack event is right
// here because sendEvent does not take ownership.
void typeOn(QWidget* widget, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

} // namespace

// Qt Test finds the cases through the private slots and runs them in this order; a slot ending in
// _data supplies the rows for the slot of the same name without it.
class TestUiTestSheet : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsLevels();
    void shuffledColumnsOrderFramesAndLabels();
    void goFillsSheetAndStartsClock();
    void digitOpensEditBoxOnAnswerCellsOnly();
    void enterMovesToNextAnswer_data();
    void enterMovesToNextAnswer();
    void editBoxKeepsDigitsAndStoresOnEnter();
    void doubleClickCorrectsAnswer();
    void readsQuestionsAloudForBeginners();
    void noReadingAloudFromLevelFour();
    void workedAnswersAfterTheTest();
    void statusDots();
    void counterText_data();
    void counterText();
    void timeOverEndsTestWithoutScore();
    void sheetLetsGoOfItsWidgetsBeforeTheyGo();
};

// A level gives as many questions as its number but at least 3, so levels 1, 4, 12 and 9 give 3,
// 4, 12 and 9. The longest group sets the row count, 12. The columns are one for the question
// number plus four groups of five (operand, sign, operand, equals, answer): 1 + 4 * 5 = 21.
void TestUiTestSheet::layoutFollowsLevels()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 4, 12, 9}), ints({3, 3, 3, 3}));
    QTableWidget* grid = rig.grid();
    QCOMPARE(grid->rowCount(), 12);
    QCOMPARE(grid->columnCount(), 21);
    // Column 0 numbers the questions from 1 while rows count from 0.
    QCOMPARE(rig.sheet().text(11, 0), QStringLiteral("12"));

    const QColor blank = rig.sheet().blankColour();
    // Multiplication has 3 questions: its group is blank from row 3 on.
    QVERIFY(rig.sheet().cellBackColour(2, 1) != blank);
    QCOMPARE(rig.sheet().text(2, 4), QStringLiteral("="));
    QCOMPARE(rig.sheet().text(2, 2), QStringLiteral("x"));
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(rig.sheet().cellBackColour(3, c), blank);
        QVERIFY(rig.sheet().text(3, c).isEmpty());
    }
    // Addition 4, subtraction 12, division 9 questions.
    QVERIFY(rig.sheet().cellBackColour(3, 9) != blank);
    QCOMPARE(rig.sheet().cellBackColour(4, 9), blank);
    QVERIFY(rig.sheet().cellBackColour(11, 14) != blank);
    QVERIFY(rig.sheet().cellBackColour(8, 19) != blank);
    QCOMPARE(rig.sheet().cellBackColour(9, 19), blank);

    // Every cell shows: the grid is as large as its cells.
    const int frame = 2 * grid->frameWidth();
    // Position of the last column plus its width plus both frame edges: any less would cut off the
    // last cell or call for scrolling.
    QCOMPARE(grid->width(), grid->columnViewportPosition(20) + grid->columnWidth(20) + frame);
    QCOMPARE(grid->height(), grid->rowViewportPosition(11) + grid->rowHeight(11) + frame);
    QCOMPARE(grid->columnWidth(5), grid->columnWidth(1));
    QVERIFY(grid->columnWidth(2) < grid->columnWidth(1));
    QCOMPARE(grid->x(), rig.page->cmdGo()->x());
    // The grid is laid out but stays hidden until Go.
    QVERIFY(grid->isHidden());

    // Level numbers and the band above the grid.
    QCOMPARE(rig.page->levelFrame(2)->levelLabel()->text(), QStringLiteral("12"));
    // The band fills the grid's width without gaps: Go spans the number column and the first
    // group, the counter starts where Go ends, and Stop runs from there to the grid's right edge.
    QCOMPARE(rig.page->cmdGo()->width(), rig.sheet().groupPixelWidth() + grid->columnWidth(0));
    QCOMPARE(rig.page->counter()->x(), rig.page->cmdGo()->x() + rig.page->cmdGo()->width());
    QCOMPARE(rig.page->cmdStop()->x(), rig.page->counter()->x() + rig.page->counter()->width());
    QCOMPARE(rig.page->cmdStop()->x() + rig.page->cmdStop()->width(), grid->x() + grid->width());
}

void TestUiTestSheet::shuffledColumnsOrderFramesAndLabels()
{
    ENGINE_DB(database, kSQLite);
    // Above level 17 the groups are shuffled: draw 8 of 24 puts addition in
    // column 1, multiplication in 6, subtraction in 11 and division in 16.
    ScriptedRandom random({7.5 / 24.0});
    // One level above 17 is enough to shuffle all four groups; the other three are at level 1
    // here.
    SheetRig rig(database, ints({18, 1, 1, 1}), ints({3, 3, 3, 3}));
    QCOMPARE(rig.engine.AColumn(), 1);
    QCOMPARE(rig.engine.MColumn(), 6);
    QCOMPARE(rig.sheet().text(0, 2), QStringLiteral("+"));
    QCOMPARE(rig.sheet().text(0, 7), QStringLiteral("x"));

    // Frames keep their operator's index whatever the shuffle; only their position moves.
    auto frameX = [&](int i) { return rig.page->levelFrame(i)->x(); };
    QVERIFY(frameX(1) < frameX(0)); // addition first
    QVERIFY(frameX(0) < frameX(2));
    QVERIFY(frameX(2) < frameX(3));
    // The first frame is wider by the question-number column.
    QCOMPARE(rig.page->levelFrame(1)->width(), rig.sheet().groupPixelWidth() + rig.grid()->columnWidth(0));

    // Each score label stands under its operator's answer column.
    QTableWidget* grid = rig.grid();
    const int gridLeft = grid->x() + grid->frameWidth();
    // The answer is the fifth column of a group, so first column + 4: multiplication 6 + 4 = 10,
    // addition 1 + 4 = 5, division 16 + 4 = 20.
    QCOMPARE(rig.page->txtScores(0)->x(), gridLeft + grid->columnViewportPosition(10));
    QCOMPARE(rig.page->txtScores(1)->x(), gridLeft + grid->columnViewportPosition(5));
    QCOMPARE(rig.page->txtPercent(3)->width(), grid->columnWidth(20));
}

void TestUiTestSheet::goFillsSheetAndStartsClock()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({5, 5, 5, 5}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);

    QVERIFY(rig.page->clock().bTestRunning());
    QVERIFY(!rig.page->cmdGo()->isEnabled());
    QCOMPARE(rig.page->cmdGo()->text(), QStringLiteral("GO"));
    QVERIFY(rig.page->cmdStop()->isEnabled());
    QVERIFY(!rig.shell.loginEnabled);
    QVERIFY(!rig.shell.scoresGraphEnabled);
    QVERIFY(rig.grid()->isVisible());
    QVERIFY(rig.page->counter()->isVisible());
    // Go puts the cursor on the first answer of the first group, ready for typing.
    QCOMPARE(rig.grid()->currentRow(), 0);
    QCOMPARE(rig.grid()->currentColumn(), 5);
    QVERIFY(rig.page->lblScores()->isHidden());

    // Level 5 gives five questions in every group, so rows 0 to 4 are in use in all four answer
    // columns.
    for (int r = 0; r < 5; ++r) {
        for (int c : {5, 10, 15, 20}) {
            QVERIFY(rig.sheet().text(r, c).isEmpty());
            QCOMPARE(rig.sheet().cellBackColour(r, c), QColor(Qt::white));
        }
        // A division reads product / divisor.
        const int product = rig.sheet().text(r, 16).toInt();
        const int divisor = rig.sheet().text(r, 18).toInt();
        // This must come before the remainder: text that is no number reads as 0, and a failed
        // QVERIFY leaves the test before it could divide by zero.
        QVERIFY(divisor > 0);
        QCOMPARE(product % divisor, 0);
        // An operand has no leading zero, but a lone 0 is allowed.
        QVERIFY(!rig.sheet().text(r, 1).startsWith(QLatin1Char('0')) || rig.sheet().text(r, 1) == QLatin1String("0"));
    }

    // A second Go replaces the questions and empties the answers.
    rig.sheet().setText(0, 5, QStringLiteral("99"));
    // Called directly because the Go button is disabled while a test runs.
    rig.page->Go();
    QVERIFY(rig.sheet().text(0, 5).isEmpty());
}

void TestUiTestSheet::digitOpensEditBoxOnAnswerCellsOnly()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    QTableWidget* grid = rig.grid();

    // Outside a test nothing opens.
    rig.page->LayoutTestSheet();
    // Shown by hand, since without Go the grid is hidden; the clock is not running, and that alone
    // must keep the box shut on an answer cell.
    grid->show();
    grid->setCurrentCell(0, 5);
    typeOn(grid, Qt::Key_7, QStringLiteral("7"));
    QVERIFY(rig.editBox()->isHidden());

    rig.goAndWait(0);
    grid->setCurrentCell(0, 1);
    typeOn(grid, Qt::Key_7, QStringLiteral("7"));
    QVERIFY(rig.editBox()->isHidden());

    grid->setCurrentCell(0, 5);
    typeOn(grid, Qt::Key_7, QStringLiteral("7"));
    QVERIFY(rig.editBox()->isVisible());
    // The digit that opens the box is also its first character, so no keystroke is lost.
    QCOMPARE(rig.editBox()->text(), QStringLiteral("7"));
    QCOMPARE(rig.sheet().iEditRow(), 0);
    QCOMPARE(rig.sheet().iEditCol(), 5);
    // Over the cell, two pixels in, and four pixels smaller.
    const QRect cell = grid->visualRect(grid->currentIndex());
    // visualRect is in viewport coordinates while the box's position is compared in the page's,
    // hence the mapping.
    const QPoint cellTopLeft = grid->viewport()->mapTo(rig.page, cell.topLeft());
    QCOMPARE(rig.editBox()->pos(), cellTopLeft + QPoint(2, 2));
    QCOMPARE(rig.editBox()->width(), grid->columnWidth(5) - 4);
    QCOMPARE(rig.editBox()->height(), grid->rowHeight(0) - 4);
}

// Enter goes to the answer column one row down in the same group, from whichever of its cells it
// is pressed: (1, 6) leads to (2, 10). After a group's last question it goes to row 0 of the next
// group's answers, and from the last group it wraps to the first.
void TestUiTestSheet::enterMovesToNextAnswer_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");
    // Levels 1, 4, 12, 12: 3, 4, 12 and 12 questions.
    QTest::newRow("down the column") << 0 << 5 << 1 << 5;
    QTest::newRow("last multiplication to addition") << 2 << 5 << 0 << 10;
    QTest::newRow("operand of the second group") << 1 << 6 << 2 << 10;
    QTest::newRow("last row of subtraction") << 11 << 15 << 0 << 20;
    QTest::newRow("last group back to the first") << 11 << 20 << 0 << 5;
}

void TestUiTestSheet::enterMovesToNextAnswer()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 4, 12, 12}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    rig.grid()->setCurrentCell(row, column);
    typeOn(rig.grid(), Qt::Key_Return);
    QCOMPARE(rig.grid()->currentRow(), nextRow);
    QCOMPARE(rig.grid()->currentColumn(), nextColumn);
    QVERIFY(rig.sheet().speakQuestions());
}

// The first 1 opens the box on cell (0, 5), where Go left the cursor. The a and the minus are
// dropped and the 2 is added, giving 12. The period and the Backspace after it are judged by their
// joint result, which leaves 12 as it was.
void TestUiTestSheet::editBoxKeepsDigitsAndStoresOnEnter()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({5, 5, 5, 5}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    typeOn(rig.grid(), Qt::Key_1, QStringLiteral("1"));
    QLineEdit* box = rig.editBox();
    typeOn(box, Qt::Key_A, QStringLiteral("a"));
    typeOn(box, Qt::Key_Minus, QStringLiteral("-"));
    typeOn(box, Qt::Key_2, QStringLiteral("2"));
    typeOn(box, Qt::Key_Period, QStringLiteral("."));
    typeOn(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("12"));
    typeOn(box, Qt::Key_Return);
    QVERIFY(box->isHidden());
    QCOMPARE(rig.sheet().text(0, 5), QStringLiteral("12"));
    // Return in the box stores, closes it and then moves on just as Enter in the grid does.
    QCOMPARE(rig.grid()->currentRow(), 1);
    QCOMPARE(rig.grid()->currentColumn(), 5);
}

void TestUiTestSheet::doubleClickCorrectsAnswer()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({5, 5, 5, 5}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    rig.sheet().setText(2, 10, QStringLiteral("41"));
    rig.grid()->setCurrentCell(2, 10);
    // Stands in for the double click. Opened this way the box takes over the cell's present text,
    // 41, instead of starting from a typed digit.
    rig.sheet().BeginCellEdit(false, 0);
    QVERIFY(rig.editBox()->isVisible());
    QCOMPARE(rig.editBox()->text(), QStringLiteral("41"));

    // The box stores its text when it loses the focus, whatever takes it.
    rig.editBox()->setText(QStringLiteral("42"));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(rig.editBox(), &out);
    QVERIFY(rig.editBox()->isHidden());
    QCOMPARE(rig.sheet().text(2, 10), QStringLiteral("42"));
    // setText leaves the cursor behind the last character, at 2 here, so 0 shows that closing the
    // box reset it as well.
    QCOMPARE(rig.editBox()->cursorPosition(), 0);
}

void TestUiTestSheet::readsQuestionsAloudForBeginners()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    // Go has already put the cursor on an answer cell, which may itself have been read; clearing
    // lets the counts below start from nothing.
    rig.sounds.played.clear();
    TestSheet& sheet = rig.sheet();
    sheet.setText(1, 16, QStringLiteral("12"));
    sheet.setText(1, 18, QStringLiteral("3"));
    sheet.setText(2, 16, QStringLiteral("16"));
    sheet.setText(2, 18, QStringLiteral("1"));

    // Moving onto an unanswered answer cell plays three sounds: first operand, operator, second
    // operand.
    rig.grid()->setCurrentCell(1, 20);
    QCOMPARE(rig.sounds.names(), (QStringList{"12.wav", "d.wav", "3.wav"}));

    // An operand above 15 is not read; nor is an operand cell.
    rig.grid()->setCurrentCell(2, 20);
    rig.grid()->setCurrentCell(1, 16);
    QCOMPARE(rig.sounds.names().size(), 3);

    // Back on the unanswered cell: read again. Answered: silent.
    rig.grid()->setCurrentCell(1, 20);
    QCOMPARE(rig.sounds.names().size(), 6);
    sheet.setText(1, 20, QStringLiteral("4"));
    // The detour is needed because choosing the cell that is already current causes no change. Row
    // 0 adds three sounds, 6 + 3 = 9, and the return to the answered row adds none.
    rig.grid()->setCurrentCell(0, 20);
    rig.grid()->setCurrentCell(1, 20);
    QCOMPARE(rig.sounds.names().size(), 9); // row 0 was read, row 1 is answered
}

// Only division is at level 4, yet the addition cells at level 1 stay silent too: one higher level
// turns reading off for the whole sheet. The sounds are not cleared after Go, so its own first
// cell counts as well.
void TestUiTestSheet::noReadingAloudFromLevelFour()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 4}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    rig.grid()->setCurrentCell(1, 10);
    rig.grid()->setCurrentCell(2, 10);
    QVERIFY(rig.sounds.played.isEmpty());
}

void TestUiTestSheet::workedAnswersAfterTheTest()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({5, 5, 5, 5}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    TestSheet& sheet = rig.sheet();
    sheet.setText(0, 1, QStringLiteral("7"));
    sheet.setText(0, 3, QStringLiteral("8"));
    sheet.setText(0, 16, QStringLiteral("56"));
    sheet.setText(0, 18, QStringLiteral("8"));

    // None while the test runs.
    const QPoint overFirst = rig.grid()->visualRect(rig.grid()->model()->index(0, 2)).center();
    QTest::mouseMove(rig.grid()->viewport(), overFirst);
    QVERIFY(rig.grid()->toolTip().isEmpty());

    rig.page->clock().StopTestClock();
    // The result comes from the operands, since the test fills neither answer cell. Any column of
    // a group serves (5 and 17 here), while the question-number column gives nothing.
    QCOMPARE(sheet.workedAnswer(0, 5), QStringLiteral("  7 x 8 = 56  "));
    QCOMPARE(sheet.workedAnswer(0, 17), QStringLiteral("  56 / 8 = 7  "));
    QVERIFY(sheet.workedAnswer(0, 0).isEmpty());
    // The pointer already stands at this spot, so the move is sent as an event of its own instead
    // of relying on the platform to report a move that goes nowhere.
    QMouseEvent move(QEvent::MouseMove, QPointF(overFirst), rig.grid()->viewport()->mapToGlobal(QPointF(overFirst)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.grid()->viewport(), &move);
    QCOMPARE(rig.grid()->toolTip(), QStringLiteral("  7 x 8 = 56  "));
}

void TestUiTestSheet::statusDots()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    LevelFrame* division = rig.page->levelFrame(3);
    // The first argument is the status, the second the operator. The sign picks the colour (blue
    // above zero, red below, green at zero) and the size picks one dot or two.
    rig.page->PaintStatus(2, 3);
    // isVisibleTo asks whether the dot would show if its frame did, so the result does not depend
    // on the page being on screen.
    QVERIFY(division->dot(0)->isVisibleTo(division));
    QVERIFY(division->dot(1)->isVisibleTo(division));
    QCOMPARE(division->dot(0)->colour(), QColor(0, 0, 255));
    QCOMPARE(division->dot(1)->colour(), QColor(0, 0, 255));
    // One dot's width stays free between the dot and the frame's right edge.
    QCOMPARE(division->dot(0)->x(), division->width() - 2 * division->dot(0)->width());
    QVERIFY(division->dot(0)->y() > division->dot(1)->y());

    // Values outside -2..2 change nothing.
    rig.page->PaintStatus(3, 3);
    rig.page->PaintStatus(96, 3);
    QVERIFY(division->dot(1)->isVisibleTo(division));

    LevelFrame* multiplication = rig.page->levelFrame(0);
    rig.page->PaintStatus(0, 0);
    QVERIFY(!multiplication->dot(1)->isVisibleTo(multiplication));
    QCOMPARE(multiplication->dot(0)->colour(), QColor(0, 255, 0));
    // A single dot sits at mid-height; with two, dot 0 is the lower one.
    QCOMPARE(multiplication->dot(0)->y(), (multiplication->height() - multiplication->dot(0)->height()) / 2);

    rig.page->PaintStatus(-2, 1);
    QCOMPARE(rig.page->levelFrame(1)->dot(1)->colour(), QColor(255, 0, 0));
    // The engine repaints on every status change.
    bool up = false;
    // The engine counts operators from 1, so its 3 is frame 2, subtraction. One step up from the
    // starting status shows a single blue dot.
    rig.engine.IncStatus(3, up);
    QCOMPARE(rig.page->levelFrame(2)->dot(0)->colour(), QColor(0, 0, 255));
    QVERIFY(!rig.page->levelFrame(2)->dot(1)->isVisibleTo(rig.page->levelFrame(2)));
}

void TestUiTestSheet::counterText_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("start") << 0 << "Time: 0 (-30)" << QColor(0, 0, 255);
    // The colour fades from blue to red with the share of test time used: 12 / 30 = 0.4, so red is
    // 0.4 * 255 = 102 and blue is 255 - 102 = 153. The bracket holds elapsed minus test time, 12 -
    // 30 = -18.
    QTest::newRow("12 s") << 12 << "Time: 12 (-18)" << QColor(102, 0, 153);
    QTest::newRow("test time") << 30 << "Time: 30 (0)" << QColor(255, 0, 0);
    // Past the test time the colour stays full red, as 35 / 30 would carry it beyond 255.
    QTest::newRow("over") << 35 << "Time: 35 (+5)" << QColor(255, 0, 0);
}

void TestUiTestSheet::counterText()
{
    QFETCH(int, elapsed);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    // Both functions are static and work from their two arguments alone, so this case needs
    // neither database nor page.
    QCOMPARE(TestClock::counterText(elapsed, 30), text);
    QCOMPARE(TestClock::counterColour(elapsed, 30), colour);
}

void TestUiTestSheet::timeOverEndsTestWithoutScore()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    rig.goAndWait(0);
    // Attached after Go, so only the ticks made below are counted.
    QSignalSpy counter(&rig.page->clock(), &TestClock::counterChanged);
    rig.clock.advance(12 * 1000);
    rig.page->clock().tick();
    QCOMPARE(rig.page->counter()->line(0)->text(), TestClock::counterText(12, rig.engine.TestTime()));

    // Brings the elapsed time to exactly MaxTestTime, which is still allowed; the test ends only
    // once it is exceeded, one second later. The rig's clock counts milliseconds, the engine's
    // limits seconds.
    rig.clock.advance((rig.engine.MaxTestTime() - 12) * 1000);
    rig.page->clock().tick();
    QVERIFY(rig.page->clock().bTestRunning());
    QVERIFY(rig.prompter.asked.isEmpty());

    rig.clock.advance(1000);
    rig.page->clock().tick();
    QVERIFY(!rig.page->clock().bTestRunning());
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, QStringLiteral("Test Time Over\r\n\r\nNo Score Recorded"));
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Exclamation);
    QVERIFY(rig.page->cmdGo()->isEnabled());
    QVERIFY(!rig.page->cmdStop()->isEnabled());
    QCOMPARE(rig.scoreRows(), 0);
    // Three ticks but two signals: the tick that ends the test does not announce a new count.
    QCOMPARE(counter.size(), 2);
}

void TestUiTestSheet::sheetLetsGoOfItsWidgetsBeforeTheyGo()
{
    ENGINE_DB(database, kSQLite);
    SheetRig rig(database, ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    rig.goAndWait(30);
    rig.answerAll();
    rig.page->cmdStop()->click();

    // The sheet watches the grid, its viewport and the edit box: it must be
    // gone before any of them is taken down, or their last events reach it
    // through half-destroyed widgets.
    QStringList order;
    QObject::connect(&rig.sheet(), &QObject::destroyed, [&order] { order << QStringLiteral("sheet"); });
    // The casts give the list one element type, without which the loop could not deduce it.
    for (QObject* watched : {static_cast<QObject*>(rig.grid()), static_cast<QObject*>(rig.grid()->viewport()),
                             static_cast<QObject*>(rig.editBox())})
        QObject::connect(watched, &QObject::destroyed, [&order] { order << QStringLiteral("widget"); });
    delete rig.page;
    // The rig still holds this pointer after the delete; clearing it keeps later use from reaching
    // a destroyed page.
    rig.page = nullptr;
    // value(0) yields an empty string when nothing was recorded, so the comparison fails instead
    // of reading past the end.
    QCOMPARE(order.value(0), QStringLiteral("sheet"));
    // One entry for the sheet and one for each of the three watched widgets, so all four went with
    // the page.
    QCOMPARE(order.size(), 4);
}

// The moc include below is needed because a Q_OBJECT class is defined in this source file; without
// it the class's meta-object code would be missing at link time.
MIRTHEL_TEST_MAIN(TestUiTestSheet)
#include "tst_ui_testsheet.moc"
