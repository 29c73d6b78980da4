// Test sheet parameters: construction defaults, question counts, test times
// and the start columns of the operator blocks.
#include "main/testmain.h"
#include "base/appstate.h"
#include "engine/mxdata.h"
#include "support/scoresdb.h"
#include "support/scriptedprompter.h"

#include <QtTest>
#include <set>

using mx::SheetParameters;

Q_DECLARE_METATYPE(QList<int>)

class TestEngineSheet : public QObject {
    Q_OBJECT
private slots:
    void constructionDefaults();
    void questionCounts_data();
    void questionCounts();
    void testTimes_data();
    void testTimes();
    void operatorTimes_data();
    void operatorTimes();
    void columnOrdersAreNumberedAndDistinct();
    void columnsKeepDefaultsUpToSeventeen();
    void columnsShuffleEvenlyFromEighteen();
    // The rows come from the shared fixture and provide the "engine" column fetched in the test,
    // so the test repeats for each engine row added there.
    void initialiseOpensTheDatabase_data() { testsupport::DbFixture::addEngineRows(); }
    void initialiseOpensTheDatabase();
    void initialiseFailure_data();
    void initialiseFailure();
};

void TestEngineSheet::constructionDefaults()
{
    mxData engine;
    QCOMPARE((QList<int>{engine.MColumn(), engine.AColumn(), engine.SColumn(), engine.DColumn()}),
             (QList<int>{1, 6, 11, 16}));
    // Every operator block is five columns wide, so operators 1 to 4 start at 1, 6, 11 and 16. The
    // same formula serves as the default layout in the column tests below.
    for (int i : mx::kOperators)
        QCOMPARE(engine.StartColumn(i), 1 + 5 * (i - 1));
    QCOMPARE(engine.MOpChr(), QStringLiteral("x"));
    QCOMPARE(engine.AOpChr(), QStringLiteral("+"));
    QCOMPARE(engine.sOpChr(), QStringLiteral("-"));
    QCOMPARE(engine.DOpChr(), QString(QChar(0x00F7))); // a real division sign
    for (const QString& font : {engine.MFontName(), engine.AFontName(), engine.sFontName(), engine.DFontName()})
        QCOMPARE(font, QStringLiteral("MS Sans Serif"));
    QCOMPARE(engine.Font(mx::Division), (mx::FontFace{"MS Sans Serif", 12.0, true}));
    // Red is in the lowest byte, then green, then blue: 255 + 51200 + 13107200 = 13158655.
    // Swapping red and blue would give another number, because they differ here.
    QCOMPARE(mx::rgb(255, 200, 200), 255u + 256u * 200u + 65536u * 200u);
}

void TestEngineSheet::questionCounts_data()
{
    QTest::addColumn<QList<int>>("levels"); // M, A, S, D
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<int>("maxQuestions");
    QTest::newRow("all level 1") << QList<int>{1, 1, 1, 1} << QList<int>{3, 3, 3, 3} << 3;
    // The question count follows the level between 3 and 12: level 1 is raised to 3, 4 stays 4,
    // and 20 is capped at 12.
    QTest::newRow("mixed") << QList<int>{1, 4, 12, 20} << QList<int>{3, 4, 12, 12} << 12;
    QTest::newRow("middle") << QList<int>{5, 7, 2, 9} << QList<int>{5, 7, 3, 9} << 9;
    QTest::newRow("level 0 reads as 1") << QList<int>{0, 0, 0, 0} << QList<int>{3, 3, 3, 3} << 3;
}

void TestEngineSheet::questionCounts()
{
    QFETCH(QList<int>, levels);
    QFETCH(QList<int>, questions);
    QFETCH(int, maxQuestions);
    mx::LevelProgress progress;
    // Operators count from 1 and the row lists from 0, hence i - 1. The order is multiplication,
    // addition, subtraction, division.
    for (int i : mx::kOperators)
        progress.setLevel(i, levels[i - 1]);
    for (int i : mx::kOperators)
        QCOMPARE(SheetParameters::questionsFor(progress.level(i)), questions[i - 1]);
    // The grid has as many rows as the largest count.
    QCOMPARE(SheetParameters::questionsFor(progress.maxLevel()), maxQuestions);
    // This checks the table row itself, so that a mistyped maximum is not taken for an engine
    // error. The check above works from the highest level because a higher level never gives fewer
    // questions.
    QCOMPARE(maxQuestions, *std::max_element(questions.begin(), questions.end()));
}

void TestEngineSheet::testTimes_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<int>("seconds");
    QTest::newRow("level 1 everywhere") << QList<int>{1, 1, 1, 1} << 180;
    QTest::newRow("level 12 everywhere") << QList<int>{12, 12, 12, 12} << 288;
    QTest::newRow("level 20 everywhere") << QList<int>{20, 20, 20, 20} << 192;
    QTest::newRow("level 30 everywhere") << QList<int>{30, 30, 30, 30} << 96;
    // The addition binds tighter than <<, so the row receives the single value 210. The terms are
    // the times of the four operators in list order, which shows that the total is a plain sum.
    QTest::newRow("1, 4, 12, 20") << QList<int>{1, 4, 12, 20} << 45 + 45 + 72 + 48;
    QTest::newRow("11, 7, 24, 36") << QList<int>{11, 7, 24, 36} << 66 + 45 + 36 + 48;
}

void TestEngineSheet::testTimes()
{
    QFETCH(QList<int>, levels);
    QFETCH(int, seconds);
    mx::LevelProgress progress;
    for (int i : mx::kOperators)
        progress.setLevel(i, levels[i - 1]);
    SheetParameters sheet;
    sheet.setTestTime(progress);
    QCOMPARE(sheet.testTime(), seconds);
}

void TestEngineSheet::operatorTimes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("seconds");
    // Time is questions times seconds per question. Seven questions at 6 seconds make 42, below
    // the minimum of 45 that applies to low levels; level 11 gives 66 and is past it.
    QTest::newRow("7: 42 raised to 45") << 7 << 45;
    QTest::newRow("11: 66") << 11 << 66;
    QTest::newRow("12: 72, no floor") << 12 << 72;
    QTest::newRow("17: 6 a question") << 17 << 72;
    QTest::newRow("18: 4 a question") << 18 << 48;
    QTest::newRow("23") << 23 << 48;
    // Twelve questions at 3 seconds make 36, which is under 45 and still stands, so the minimum
    // must not be applied at these levels.
    QTest::newRow("24: 3 a question") << 24 << 36;
    QTest::newRow("29") << 29 << 36;
    QTest::newRow("30: 2 a question") << 30 << 24;
    QTest::newRow("35") << 35 << 24;
    // The seconds per question fall from 6 to 2 as levels rise, then go back up to 4 at level 36,
    // so the time does not fall steadily with the level.
    QTest::newRow("36: 4 a question") << 36 << 48;
}

void TestEngineSheet::operatorTimes()
{
    QFETCH(int, level);
    QFETCH(int, seconds);
    QCOMPARE(SheetParameters::operatorTime(level), seconds);
}

void TestEngineSheet::columnOrdersAreNumberedAndDistinct()
{
    std::set<QList<int>> layouts;
    // Four blocks can be arranged in 4! = 24 ways. Each order must use the four start columns
    // exactly once, and the set size checked after the loop shows that no arrangement occurs
    // twice, so all 24 are covered.
    for (int order = 1; order <= 24; ++order) {
        const auto c = SheetParameters::columnsOfOrder(order);
        const QList<int> layout{c[mx::Multiplication], c[mx::Addition], c[mx::Subtraction], c[mx::Division]};
        QCOMPARE(std::set<int>(layout.begin(), layout.end()), (std::set<int>{1, 6, 11, 16}));
        layouts.insert(layout);
        // Orders 1-6 put multiplication in column 1, 7-12 addition, and so on.
        QCOMPARE(c[(order - 1) / 6 + 1], 1);
    }
    QCOMPARE(layouts.size(), std::size_t(24));

    auto layout = [](int order) {
        const auto c = SheetParameters::columnsOfOrder(order);
        return QList<int>{c[mx::Multiplication], c[mx::Addition], c[mx::Subtraction], c[mx::Division]};
    };
    // The loop above would still pass if orders were swapped within a group of six. These samples
    // fix the exact numbering: order 2 keeps multiplication in 1 and puts addition in 11,
    // subtraction in 16 and division in 6.
    QCOMPARE(layout(1), (QList<int>{1, 6, 11, 16}));
    QCOMPARE(layout(2), (QList<int>{1, 11, 16, 6}));
    QCOMPARE(layout(6), (QList<int>{1, 11, 6, 16}));
    QCOMPARE(layout(8), (QList<int>{6, 1, 11, 16})); // addition 1, subtraction 11, division 16
    QCOMPARE(layout(13), (QList<int>{11, 16, 1, 6})); // subtraction first, then D 6, M 11, A 16
    QCOMPARE(layout(22), (QList<int>{16, 11, 6, 1})); // division first, then M, A, S over 16, 11, 6
}

void TestEngineSheet::columnsKeepDefaultsUpToSeventeen()
{
    mx::LevelProgress progress;
    // One operator at 17 is enough to make the highest level 17, the last one that keeps the
    // default layout. The other three stay at level 1.
    progress.setLevel(mx::Division, 17);
    SheetParameters sheet;
    mx::RandomDraw draw;
    sys::random().seed(7);
    // A single shuffled draw could give the default layout by chance, one time in 24. Repeating it
    // 200 times rules that out in practice.
    for (int k = 0; k < 200; ++k) {
        sheet.setColumns(progress.maxLevel(), draw);
        for (int i : mx::kOperators)
            QCOMPARE(sheet.startColumn(i), 1 + 5 * (i - 1));
    }
}

void TestEngineSheet::columnsShuffleEvenlyFromEighteen()
{
    SheetParameters sheet;
    mx::RandomDraw draw;
    // The fixed seed makes the draws repeat from run to run. With another seed or another way of
    // drawing, even a uniform shuffle would exceed the limit below about once in a thousand runs.
    sys::random().seed(11);
    std::map<QList<int>, int> seen;
    const int n = 24 * 500;
    for (int k = 0; k < n; ++k) {
        sheet.setColumns(18, draw);
        ++seen[{sheet.startColumn(1), sheet.startColumn(2), sheet.startColumn(3), sheet.startColumn(4)}];
    }
    // This has to come before the sum: a layout that was never drawn has no entry in the map and
    // would add nothing to chi.
    QCOMPARE(seen.size(), std::size_t(24));
    double chi = 0;
    for (const auto& [layout, count] : seen)
        chi += (count - 500.0) * (count - 500.0) / 500.0;
    // 23 degrees of freedom: the 99.9% point is about 49.7.
    QVERIFY2(chi < 49.7, qPrintable(QString::number(chi)));
}

void TestEngineSheet::initialiseOpensTheDatabase()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    ScriptedPrompter prompter;
    // The variable has the same name as the namespace. A name in front of :: is looked up without
    // regard to variables, so mx::rgb still means the namespace while mx.MColour() means the
    // object.
    mxData mx;
    QCOMPARE(mx.MColour(), mx::Colour(0)); // not before initialisation
    QVERIFY(mx.InitialiseVars());
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(mx.MColour(), mx::rgb(255, 200, 200));
    QCOMPARE(mx.AColour(), mx::rgb(255, 255, 200));
    QCOMPARE(mx.SColour(), mx::rgb(200, 200, 255));
    QCOMPARE(mx.DColour(), mx::rgb(200, 255, 200));
    QCOMPARE(mx.Colours(mx::Subtraction), mx.SColour());
    QCOMPARE(mx.MaxTestTime(), 600);
    QCOMPARE(mx.AbortTime(), 10);
    // Initialisation must not leave this recordset open after reading from it.
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqControl")));
    QCOMPARE(mx.gdbname(), data.dbName());
}

void TestEngineSheet::initialiseFailure_data()
{
    QTest::addColumn<bool>("databaseGone");
    QTest::newRow("reported") << false;
    QTest::newRow("already reported at start-up") << true;
}

void TestEngineSheet::initialiseFailure()
{
    QFETCH(bool, databaseGone);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    app::resetState();
    // Set after resetState(), so that the reset cannot overwrite the value taken from the row.
    app::state().bDatabaseGone = databaseGone;
    db::DataEnvironment::reset();
    mxData mx;
    // The folder does not exist inside the new temporary directory, so the database cannot be
    // opened there.
    mx.setGdbname(dir.filePath(QStringLiteral("no such folder/scores.mdb")));
    QVERIFY(!mx.InitialiseVars());
    // The shared state is put back before the checks that follow, because a failing QVERIFY or
    // QCOMPARE returns from the function at once and later tests would inherit it.
    app::resetState();
    db::DataEnvironment::reset();
    if (databaseGone) {
        // With the flag set, initialisation still returns false but asks nothing, so the user does
        // not get a second message.
        QVERIFY(prompter.asked.isEmpty());
        return;
    }
    // The count is checked first because the lines below read entry 0.
    QCOMPARE(prompter.asked.size(), 1);
    // The message has to start with an error number, possibly negative, then a colon, a space and
    // some text, in the form "-12: text".
    QVERIFY2(prompter.asked[0].text.contains(QRegularExpression(QStringLiteral("^-?\\d+: .+"))),
             qPrintable(prompter.asked[0].text));
    QCOMPARE(prompter.asked[0].title, ui::appTitle());
    QCOMPARE(prompter.asked[0].buttons, ui::Buttons::Ok);
}

MIRTHEL_TEST_GUILESS_MAIN(TestEngineSheet)
#include "tst_engine_sheet.moc"
