// Levels, statuses and pass marks of the drill engine.
#include "main/testmain.h"
#include "engine/levelprogress.h"
#include "engine/sheetparameters.h"

#include <QtTest>

using mx::LevelProgress;

namespace {

// A LevelProgress whose display calls are recorded.
struct Watched {
    LevelProgress progress;
    QList<QPair<int, int>> paints;       // (relative status, operator offset)
    QList<QPair<int, QString>> labels;   // (operator offset, text)

    Watched()
    {
        // Both lambdas capture this, so a Watched has to stay where it was built: a copy would
        // carry callbacks that still append to the lists of the original object.
        progress.onStatusPainted = [this](int s, int o) { paints.append({s, o}); };
        progress.onLevelShown = [this](int o, const QString& t) { labels.append({o, t}); };
    }
    void clear()
    {
        paints.clear();
        labels.clear();
    }
};

} // namespace

// Qt Test runs a slot such as passMarks() once per row of its passMarks_data() partner, matched by
// name. Slots without a partner run once.
class TestEngineProgress : public QObject {
    Q_OBJECT
private slots:
    void passMarks_data();
    void passMarks();
    void neededToPass_data();
    void neededToPass();
    void transitions_data();
    void transitions();
    void threeInARowMoveTheLevel();
    void writesSignalOnlyOnChange();
    void levelReadRules_data();
    void levelReadRules();
    void maxLevelFollowsLevels();
    void invalidateRefreshesEveryDisplay();
};

void TestEngineProgress::passMarks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("mark");
    // The rows sit on both sides of every step in the marks, 3/4, 6/7 and 9/10, so moving a
    // boundary by one level makes a row fail. Level 0 shares the mark of level 1, and 35 shows
    // that the mark stays at 0.85 after level 10.
    QTest::newRow("0 counts as 1") << 0 << 0.6;
    QTest::newRow("1") << 1 << 0.6;
    QTest::newRow("3") << 3 << 0.6;
    QTest::newRow("4") << 4 << 0.7;
    QTest::newRow("6") << 6 << 0.7;
    QTest::newRow("7") << 7 << 0.8;
    QTest::newRow("9") << 9 << 0.8;
    QTest::newRow("10") << 10 << 0.85;
    QTest::newRow("11") << 11 << 0.85;
    QTest::newRow("35") << 35 << 0.85;
}

void TestEngineProgress::passMarks()
{
    QFETCH(int, level);
    QFETCH(double, mark);
    // QCOMPARE compares doubles with a small relative tolerance, so the marks need not match bit
    // for bit.
    QCOMPARE(LevelProgress::qualification(level), mark);
}

void TestEngineProgress::neededToPass_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("needed");
    // Each entry is the smallest whole count above mark times questions. Level 4 has 4 questions
    // at 0.7, which is 2.8, so 3 are needed; level 12 has 12 at 0.85, which is 10.2, so 11 are
    // needed.
    const int needed[] = {2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11};
    const int questions[] = {3, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12};
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40};
    // The three arrays are read in parallel and the bound is a literal, so a new level needs an
    // entry in all three and a higher bound. A short array would be read past its end.
    for (int k = 0; k < 14; ++k)
        QTest::addRow("level %d", levels[k]) << levels[k] << questions[k] << needed[k];
}

void TestEngineProgress::neededToPass()
{
    QFETCH(int, level);
    QFETCH(int, questions);
    QFETCH(int, needed);
    QCOMPARE(mx::SheetParameters::questionsFor(level), questions);
    // Strictly greater than the pass mark: needed passes, one fewer fails.
    QVERIFY(LevelProgress::passes(needed, questions, level));
    // One correct answer fewer must fail. At level 12, 11 of 12 is about 0.917 and passes, while
    // 10 of 12 is about 0.833 and stays under 0.85.
    QVERIFY(!LevelProgress::passes(needed - 1, questions, level));
}

void TestEngineProgress::transitions_data()
{
    QTest::addColumn<bool>("pass");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("newStatus");
    QTest::addColumn<int>("newLevel");
    QTest::addColumn<bool>("moved");
    // Painted values are the status minus the neutral 3, so status 4 is painted as 1 and status 2
    // as -1. The list is in call order, and a level move can paint twice.
    QTest::addColumn<QList<int>>("painted"); // relative statuses passed to PaintStatus

    // A pass: below neutral restarts at 4; otherwise +1, and the top resets to
    // neutral one level up.
    QTest::newRow("pass from 0") << true << 4 << 0 << 4 << 4 << false << QList<int>{1};
    QTest::newRow("pass from 1") << true << 4 << 1 << 4 << 4 << false << QList<int>{1};
    QTest::newRow("pass from 2") << true << 4 << 2 << 4 << 4 << false << QList<int>{1};
    QTest::newRow("pass from 3") << true << 4 << 3 << 4 << 4 << false << QList<int>{1};
    QTest::newRow("pass from 4") << true << 4 << 4 << 5 << 4 << false << QList<int>{2};
    // Status 5 steps to 6, painted as 3, then resets to 3, painted as 0, while the level goes from
    // 4 to 5. Starting at 6, the step reaches 7 and the first paint is 4.
    QTest::newRow("pass from 5") << true << 4 << 5 << 3 << 5 << true << QList<int>{3, 0};
    QTest::newRow("pass from 6") << true << 4 << 6 << 3 << 5 << true << QList<int>{4, 0};
    // A failure: above neutral restarts at 2; otherwise -1, and the bottom
    // resets to neutral one level down, except at level 1.
    QTest::newRow("fail from 6") << false << 4 << 6 << 2 << 4 << false << QList<int>{-1};
    QTest::newRow("fail from 5") << false << 4 << 5 << 2 << 4 << false << QList<int>{-1};
    QTest::newRow("fail from 4") << false << 4 << 4 << 2 << 4 << false << QList<int>{-1};
    QTest::newRow("fail from 3") << false << 4 << 3 << 2 << 4 << false << QList<int>{-1};
    QTest::newRow("fail from 2") << false << 4 << 2 << 1 << 4 << false << QList<int>{-2};
    // Mirror of the upward move: 1 steps to 0, painted as -3, then resets to neutral one level
    // lower. The next row starts at 0 already, and there only the reset is painted.
    QTest::newRow("fail from 1") << false << 4 << 1 << 3 << 3 << true << QList<int>{-3, 0};
    QTest::newRow("fail from 0") << false << 4 << 0 << 3 << 3 << true << QList<int>{0};
    // Level 1 is the floor. The status still drops and resets with both paints, but the level
    // stays at 1 and the flag must stay false because nothing moved.
    QTest::newRow("fail from 1 at level 1") << false << 1 << 1 << 3 << 1 << false << QList<int>{-3, 0};
    QTest::newRow("fail from 1 at level 2") << false << 2 << 1 << 3 << 1 << true << QList<int>{-3, 0};
    QTest::newRow("pass from 5 at level 35") << true << 35 << 5 << 3 << 36 << true << QList<int>{3, 0};
}

void TestEngineProgress::transitions()
{
    QFETCH(bool, pass);
    QFETCH(int, level);
    QFETCH(int, status);
    QFETCH(int, newStatus);
    QFETCH(int, newLevel);
    QFETCH(bool, moved);
    QFETCH(QList<int>, painted);

    // A fresh object for each operator keeps the untouched-operator check below meaningful, since
    // nothing remains from the previous pass of the loop.
    for (int op : mx::kOperators) {
        Watched w;
        w.progress.setLevel(op, level);
        w.progress.setStatus(op, status);
        // Writing the starting level and status can itself trigger display calls. Dropping them
        // here leaves only the calls made by the transition.
        w.clear();
        bool flag = false;
        if (pass)
            w.progress.incStatus(op, flag);
        else
            w.progress.decStatus(op, flag);
        QCOMPARE(w.progress.status(op), newStatus);
        QCOMPARE(w.progress.level(op), newLevel);
        QCOMPARE(flag, moved);
        QList<int> seen;
        for (const auto& p : w.paints) {
            // The display callbacks get a zero-based offset, while operators count from 1.
            QCOMPARE(p.second, op - 1);
            seen << p.first;
        }
        QCOMPARE(seen, painted);
        if (newLevel != level)
            QCOMPARE(w.labels, (QList<QPair<int, QString>>{{op - 1, QString::number(newLevel)}}));
        else
            QVERIFY(w.labels.isEmpty());
        // The other operators are untouched.
        for (int other : mx::kOperators)
            if (other != op)
                QCOMPARE(w.progress.status(other), LevelProgress::kNeutralStatus);

        // The out flag is only ever set, never cleared.
        bool stays = true;
        // From neutral, one pass or one failure cannot move the level, so the call has no reason
        // to write the flag. A true passed in must therefore come back true, which lets a caller
        // collect the result of several calls in one variable.
        w.progress.setStatus(op, 3);
        if (pass)
            w.progress.incStatus(op, stays);
        else
            w.progress.decStatus(op, stays);
        QVERIFY(stays);
    }
}

void TestEngineProgress::threeInARowMoveTheLevel()
{
    LevelProgress p;
    p.setLevel(mx::Addition, 6);
    bool up = false;
    bool down = false;
    // Two passes take the status from 3 to 5, one short of a level change.
    p.incStatus(mx::Addition, up);
    p.incStatus(mx::Addition, up);
    QVERIFY(!up);
    p.decStatus(mx::Addition, down); // against the run: one step below neutral
    QCOMPARE(p.publicStatus(mx::Addition), -1);
    // The first failure dropped the status from 5 straight to 2. These two take it to 1 and then
    // 0, which resets it to 3 and lowers the level from 6 to 5.
    p.decStatus(mx::Addition, down);
    p.decStatus(mx::Addition, down);
    QVERIFY(down);
    QCOMPARE(p.level(mx::Addition), 5);
    QCOMPARE(p.publicStatus(mx::Addition), 0);
    // up is still false here, because no earlier pass completed a run. These three go 4, 5, 6 and
    // so bring the level back to 6.
    for (int k = 0; k < 3; ++k)
        p.incStatus(mx::Addition, up);
    QVERIFY(up);
    QCOMPARE(p.level(mx::Addition), 6);
}

void TestEngineProgress::writesSignalOnlyOnChange()
{
    Watched w;
    w.progress.setLevel(mx::Division, 7);
    w.progress.setStatus(mx::Division, 5);
    // Division is operator 4, hence offset 3, and status 5 is painted as 2. Both written values
    // differ from the initial ones, so one call of each kind is expected.
    QCOMPARE(w.labels, (QList<QPair<int, QString>>{{3, "7"}}));
    QCOMPARE(w.paints, (QList<QPair<int, int>>{{2, 3}}));
    w.clear();
    w.progress.setLevel(mx::Division, 7);
    w.progress.setStatus(mx::Division, 5);
    QVERIFY(w.labels.isEmpty());
    QVERIFY(w.paints.isEmpty());
}

void TestEngineProgress::levelReadRules_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    QTest::newRow("0 reads as 1") << 0 << 1;
    QTest::newRow("-1 reads as 1") << -1 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("17") << 17 << 17;
}

void TestEngineProgress::levelReadRules()
{
    QFETCH(int, written);
    QFETCH(int, read);
    LevelProgress p;
    QCOMPARE(p.level(mx::Subtraction), 1); // nothing written yet
    p.setLevel(mx::Subtraction, written);
    // The lower limit of 1 is applied on reading through level(). The text keeps the value as
    // written, so after writing -1 the level reads 1 but the text is "-1".
    QCOMPARE(p.level(mx::Subtraction), read);
    QCOMPARE(p.levelText(mx::Subtraction), QString::number(written));
}

void TestEngineProgress::maxLevelFollowsLevels()
{
    LevelProgress p;
    QCOMPARE(p.maxLevel(), 1);
    p.setLevel(mx::Multiplication, 3);
    p.setLevel(mx::Division, 19);
    QCOMPARE(p.maxLevel(), 19);
    p.setLevel(mx::Division, 2); // recomputed from all four, so it can fall
    QCOMPARE(p.maxLevel(), 3);
    // Multiplication at 0 no longer counts above the others, so division's 2 is now the largest.
    p.setLevel(mx::Multiplication, 0);
    QCOMPARE(p.maxLevel(), 2);

    // This path takes text and can only raise the maximum: 25 replaces 2, while 4 is lower and the
    // last string does not parse, so neither changes it.
    p.trackMaxLevel(QStringLiteral("25"));
    QCOMPARE(p.maxLevel(), 25);
    p.trackMaxLevel(QStringLiteral("4"));
    p.trackMaxLevel(QStringLiteral("not a number"));
    QCOMPARE(p.maxLevel(), 25);
}

void TestEngineProgress::invalidateRefreshesEveryDisplay()
{
    Watched w;
    for (int op : mx::kOperators) {
        w.progress.setLevel(op, 5 + op);
        w.progress.setStatus(op, 3);
    }
    w.clear();
    w.progress.invalidate();
    // Invalidated levels hold -1, which reads as 1, so the maximum falls back to 1 as well.
    QCOMPARE(w.progress.maxLevel(), 1);
    QCOMPARE(w.labels.size(), 4);
    QCOMPARE(w.paints.size(), 4);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(w.labels[k], (QPair<int, QString>{k, "-1"}));
        // Paints subtract the neutral 3, so 96 corresponds to a stored status of 99, which no
        // ordinary transition reaches.
        QCOMPARE(w.paints[k], (QPair<int, int>{96, k})); // outside -2..2: display unchanged
    }
    // The same values written again now always differ.
    w.clear();
    // Without invalidate() these writes would be silent, as repeated equal values are. Four calls
    // of each kind show that the stored marker values differ from the real ones.
    for (int op : mx::kOperators) {
        w.progress.setLevel(op, 5 + op);
        w.progress.setStatus(op, 3);
    }
    QCOMPARE(w.labels.size(), 4);
    QCOMPARE(w.paints.size(), 4);
}

// The class with Q_OBJECT is declared in this .cpp file, so its generated moc code has to be
// included after the declaration. Without it the meta-object would be undefined at link time.
MIRTHEL_TEST_GUILESS_MAIN(TestEngineProgress)
#include "tst_engine_progress.moc"
