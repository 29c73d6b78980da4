// Question generation: every pair inside its row's ranges, the invariants of
// each operator, draw order, and uniformity where a child would notice.
#include "main/testmain.h"
#include "engine/mxdata.h"
#include "support/fakeclock.h"
#include "support/scriptedrandom.h"

#include <QtTest>
#include <functional>
#include <map>
#include <set>

namespace {

// Because init() seeds with this value before each test, the statistical tests work on a
// repeatable sequence and do not fail now and then by chance.
constexpr quint64 kSeed = 20260302;
// Large enough that rare outcomes have to show up: a branch taken once in 8 draws is expected
// about 187 times in 1500.
constexpr int kDrawsPerLevel = 1500;

// The r that makes U(low..high) come out as value.
double rFor(int value, int low, int high) { return (value - low + 0.5) / (high - low + 1); }

// Both ends belong to the range, so {1, 1} admits exactly the value 1. The tables below rely on
// the member order for their brace initialisers.
struct Range {
    int low;
    int high;
    bool holds(int v) const { return v >= low && v <= high; }
};

// The multiplication table: first operand range, allowed second operands.
struct MRow {
    Range first;
    // A set and not a Range, because rows such as {2, 10} or {9, 11, 12} have gaps that a low and
    // a high could not express.
    std::set<int> second;
};

// Both ends are included. If low is above high the loop does not run and the set is empty.
std::set<int> span(int low, int high)
{
    std::set<int> s;
    for (int v = low; v <= high; ++v)
        s.insert(v);
    return s;
}

// Gives the expected row for a level: 1 to 23 come straight from the map, 24 to 35 are folded back
// onto 18 to 23, and 36 upwards are computed.
MRow mRow(int level)
{
    // Has to be tested before the folding below, which would otherwise turn level 36 into 18.
    if (level >= 36) {
        const int n = level - 36;
        const int p = n % 2;
        const int h = n / 2;
        // Level 36 has p = 0 and h = 0, giving first 3..10 and second 6..14. Level 39 has n = 3, p
        // = 1 and h = 1, giving first 6..11 and second 8..15.
        return {{3 * (p + 1), h + 10}, span(2 * p + 6, h + 14)};
    }
    // The six rows from 18 repeat: 24 becomes 18 again, and 35 becomes 18 + 17 % 6 = 23.
    if (level >= 18)
        level = 18 + (level - 18) % 6;
    static const std::map<int, MRow> rows = {
        {1, {{0, 9}, {1}}},          {2, {{0, 15}, {1}}},          {3, {{0, 5}, {2}}},
        {4, {{0, 9}, {1, 2}}},       {5, {{0, 10}, {2, 10}}},      {6, {{0, 12}, {2, 10}}},
        {7, {{0, 12}, {2, 5, 10}}},  {8, {{0, 12}, {2, 5, 10}}},   {9, {{0, 6}, {3, 4, 5}}},
        {10, {{0, 12}, {3, 4, 5}}},  {11, {{7, 12}, {3, 4, 5}}},   {12, {{0, 6}, {6, 7, 8}}},
        {13, {{0, 12}, {6, 7, 8}}},  {14, {{7, 12}, {6, 7, 8}}},   {15, {{0, 6}, {9, 11, 12}}},
        {16, {{0, 12}, {9, 11, 12}}}, {17, {{7, 12}, {9, 11, 12}}}, {18, {{0, 12}, {3, 4, 5}}},
        {19, {{4, 12}, {3, 4, 5}}},  {20, {{0, 12}, {6, 7, 8}}},   {21, {{4, 12}, {6, 7, 8}}},
        {22, {{0, 12}, {9, 11, 12}}}, {23, {{4, 12}, {9, 11, 12}}},
    };
    // at() throws for a level below 1 instead of inserting an empty row, so a wrong level cannot
    // pass unnoticed.
    return rows.at(level);
}

// The addition/subtraction table: the usual ranges and, where the row has a
// "1 in n" choice, the special ones.
struct ASRow {
    Range first;
    Range second;
    // The two special ranges are set together or left empty together. inSpecial() depends on this,
    // since it checks only the first before it dereferences the second.
    std::optional<Range> specialFirst;
    std::optional<Range> specialSecond;
};

ASRow asRow(int level)
{
    if (level >= 36) {
        const int m = level / 6;
        const int h = level / 2;
        // Level 36 gives m = 6 and h = 18: usual pairs from 6..216 and 6..18, special pairs from
        // 216..972 and 6..36.
        return {{m, 6 * level}, {m, h}, Range{6 * level, 27 * level}, Range{m, level}};
    }
    // The same folding as in mRow(), so both tables repeat with a period of six levels between 18
    // and 35.
    if (level >= 18)
        level = 18 + (level - 18) % 6;
    static const std::map<int, ASRow> rows = {
        {1, {{0, 4}, {1, 1}, {}, {}}},
        {2, {{0, 8}, {1, 1}, {}, {}}},
        {3, {{0, 8}, {0, 2}, {}, {}}},
        {4, {{0, 13}, {0, 2}, {}, {}}},
        {5, {{0, 5}, {0, 5}, {}, {}}},
        {6, {{0, 10}, {0, 5}, {}, {}}},
        {7, {{0, 10}, {0, 10}, {}, {}}},
        {8, {{0, 15}, {0, 5}, {}, {}}},
        {9, {{2, 15}, {0, 10}, {}, {}}},
        {10, {{2, 20}, {0, 10}, {}, {}}},
        {11, {{2, 50}, {0, 10}, {}, {}}},
        {12, {{2, 100}, {0, 10}, Range{100, 999}, Range{0, 5}}},
        {13, {{2, 150}, {0, 10}, Range{150, 999}, Range{0, 10}}},
        {14, {{2, 20}, {0, 15}, {}, {}}},
        {15, {{2, 50}, {0, 15}, {}, {}}},
        {16, {{2, 100}, {0, 15}, Range{100, 999}, Range{0, 15}}},
        {17, {{2, 150}, {0, 15}, Range{150, 999}, Range{0, 20}}},
        {18, {{2, 20}, {0, 10}, {}, {}}},
        {19, {{2, 50}, {0, 10}, {}, {}}},
        {20, {{2, 100}, {0, 10}, Range{100, 999}, Range{0, 10}}},
        {21, {{2, 150}, {0, 10}, Range{150, 999}, Range{0, 15}}},
        {22, {{2, 100}, {0, 15}, Range{100, 999}, Range{0, 15}}},
        {23, {{2, 150}, {0, 15}, Range{150, 999}, Range{0, 20}}},
    };
    return rows.at(level);
}

bool inPlain(const ASRow& row, int f, int s) { return row.first.holds(f) && row.second.holds(s); }
bool inSpecial(const ASRow& row, int f, int s)
{
    // Both operands must fit the special ranges of the same row. A row without special ranges
    // yields false before anything is dereferenced.
    return row.specialFirst && row.specialFirst->holds(f) && row.specialSecond->holds(s);
}

// Chi-square statistic of counts against equal expectation.
double chiSquare(const std::map<std::pair<int, int>, int>& counts, int total)
{
    // The number of cells is taken from the map, so the caller must enter each possible pair
    // beforehand, with a count of 0. A pair that was never drawn would otherwise drop out of the
    // statistic.
    const double expected = double(total) / double(counts.size());
    double chi = 0;
    for (const auto& [key, n] : counts)
        chi += (n - expected) * (n - expected) / expected;
    return chi;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each test. The
// tests come in two kinds: some draw many pairs from the seeded engine and check them against the
// tables above, others feed chosen random numbers through ScriptedRandom and check the exact
// result.
class TestGeneration : public QObject {
    Q_OBJECT
private slots:
    // The engine is shared by the tests, and the last one removes the fixed seed, so the starting
    // state is restored here each time. Randomize() comes second so that it starts the sequence
    // from the seed just set.
    void init()
    {
        m_engine.setFixedSeed(kSeed);
        m_engine.Randomize();
    }

    void multiplicationAndDivisionStayInTheirRows();
    void sharedTableStaysInItsRowsAndFlagsSpecials();
    void subtractionIsNeverNegative();
    void additionOrderAndSpecialSums();
    void levelSevenHalvesTheFiveTimesTable();
    void drawOrderIsChoiceThenFirstThenSecond();
    void additionSpecialBecomesTheSum();
    void additionExchangeTakesAFreshDraw();
    void fiveTimesSecondOperandIsEvenlySplit();
    void subtractionLevelSevenPairsAreEquallyLikely();
    void reseedingIsReproducibleAndClockSeeded();

private:
    mxData m_engine;
};

void TestGeneration::multiplicationAndDivisionStayInTheirRows()
{
    // Levels 1 to 40 cover the fixed rows, the folded levels 24 to 35 and five computed ones, with
    // both parities of level - 36.
    for (int level = 1; level <= 40; ++level) {
        const MRow row = mRow(level);
        std::set<int> seconds;
        for (int k = 0; k < kDrawsPerLevel; ++k) {
            // -99 lies outside each row's ranges, so an operand that the engine failed to write is
            // caught by the range checks.
            int f = -99, s = -99;
            m_engine.Generate_M(level, f, s);
            QVERIFY2(row.first.holds(f), qPrintable(QStringLiteral("level %1 first %2").arg(level).arg(f)));
            QVERIFY2(row.second.count(s), qPrintable(QStringLiteral("level %1 second %2").arg(level).arg(s)));
            // A division question (f x s) / s is exact with a divisor that is never 0.
            QVERIFY(s != 0);
            QCOMPARE((f * s) / s, f);
            QCOMPARE((f * s) % s, 0);
            seconds.insert(s);
        }
        // Every second operand of the row turns up.
        QCOMPARE(seconds, row.second);
    }
}

void TestGeneration::sharedTableStaysInItsRowsAndFlagsSpecials()
{
    for (int level = 1; level <= 40; ++level) {
        const ASRow row = asRow(level);
        int specials = 0;
        for (int k = 0; k < kDrawsPerLevel; ++k) {
            int f = -99, s = -99;
            // Must start as false for each draw: Generate_AS only sets the flag, so one special
            // pair would otherwise mark the following ones as special too.
            bool special = false;
            m_engine.Generate_AS(level, f, s, special);
            if (special) {
                ++specials;
                QVERIFY2(inSpecial(row, f, s), qPrintable(QStringLiteral("level %1 special (%2, %3)").arg(level).arg(f).arg(s)));
            } else {
                QVERIFY2(inPlain(row, f, s), qPrintable(QStringLiteral("level %1 (%2, %3)").arg(level).arg(f).arg(s)));
            }
        }
        // Checked in both directions: a row with special ranges must have used them at least once,
        // and a row without them must not have raised the flag.
        QCOMPARE(specials > 0, row.specialFirst.has_value());
    }
    // The flag is only ever set, never cleared.
    int f = 0, s = 0;
    // Level 1 has no special ranges, so the call has no reason to set the flag. If it is still
    // true afterwards, the caller's value was left alone.
    bool special = true;
    m_engine.Generate_AS(1, f, s, special);
    QVERIFY(special);
}

void TestGeneration::subtractionIsNeverNegative()
{
    for (int level = 1; level <= 40; ++level) {
        const ASRow row = asRow(level);
        for (int k = 0; k < kDrawsPerLevel; ++k) {
            int f = -99, s = -99;
            m_engine.Generate_S(level, f, s);
            // The ranges alone do not ensure this: level 1 allows first 0 and second 1, which
            // would give -1.
            QVERIFY2(s <= f, qPrintable(QStringLiteral("level %1: %2 - %3").arg(level).arg(f).arg(s)));
            // Generate_S does not report which branch it took, so a pair may fit either.
            QVERIFY(inPlain(row, f, s) || inSpecial(row, f, s));
        }
    }
}

void TestGeneration::additionOrderAndSpecialSums()
{
    for (int level = 1; level <= 40; ++level) {
        const ASRow row = asRow(level);
        int smallerFirst = 0;
        for (int k = 0; k < kDrawsPerLevel; ++k) {
            int f = -99, s = -99;
            m_engine.Generate_A(level, f, s);
            if (f < s)
                ++smallerFirst;
            // Undo a possible exchange: the larger operand was first.
            const int big = std::max(f, s);
            const int small = std::min(f, s);
            // Either a usual pair, or a special one whose sum is the drawn number.
            const bool usual = inPlain(row, big, small);
            // A special draw of 500 and 4 arrives as 496 + 4, so it is the sum that must lie in
            // the special first range. Taking the smaller operand as the second works because the
            // remainder is larger in each special row, at level 12 at least 100 - 5 = 95.
            const bool special = inSpecial(row, big + small, small);
            QVERIFY2(usual || special, qPrintable(QStringLiteral("level %1: %2 + %3").arg(level).arg(f).arg(s)));
            QVERIFY(f >= 0 && s >= 0);
        }
        if (level < 16)
            QVERIFY2(smallerFirst == 0, qPrintable(QStringLiteral("level %1").arg(level)));
        else
            QVERIFY2(smallerFirst > 0, qPrintable(QStringLiteral("level %1").arg(level)));
    }
    // Level 1: only 1 + 1 to 4 + 1 (a first operand of 0 is redrawn).
    std::set<int> firsts;
    // With four possible first operands, 500 draws make it practically certain that each turns up,
    // so the set comparison detects both a missing value and an extra one.
    for (int k = 0; k < 500; ++k) {
        int f = 0, s = 0;
        m_engine.Generate_A(1, f, s);
        QCOMPARE(s, 1);
        firsts.insert(f);
    }
    QCOMPARE(firsts, (std::set<int>{1, 2, 3, 4}));
}

void TestGeneration::levelSevenHalvesTheFiveTimesTable()
{
    struct Case {
        int first;
        int second;
        int expectedFirst;
    };
    // Whole part of first / 2 above 6, with 5 only.
    const Case cases[] = {{11, 5, 5}, {7, 5, 3}, {8, 5, 4}, {9, 5, 4}, {12, 5, 6}, {6, 5, 6}, {11, 2, 11}, {12, 10, 12}};
    for (const Case& c : cases) {
        // The second operand is drawn from the whole range 2..10, even though only 2, 5 and 10 are
        // accepted. rFor(11, 0, 12) is 11.5 / 13, the middle of the slot for 11, so rounding
        // cannot tip it into a neighbouring value.
        ScriptedRandom r({rFor(c.first, 0, 12), rFor(c.second, 2, 10)});
        int f = 0, s = 0;
        m_engine.Generate_M(7, f, s);
        QCOMPARE(s, c.second);
        QCOMPARE(f, c.expectedFirst);
        QVERIFY(r.allUsed());
    }
    // Level 8 keeps the same draw whole.
    ScriptedRandom r({rFor(11, 0, 12), rFor(5, 2, 10)});
    int f = 0, s = 0;
    // The pair (11, 5) that level 7 turns into (5, 5) has to come back with its 11 here.
    m_engine.Generate_M(8, f, s);
    QCOMPARE(f, 11);
}

void TestGeneration::drawOrderIsChoiceThenFirstThenSecond()
{
    {
        // Level 12: "1 in 8" came out 1, then the special first and second.
        ScriptedRandom r({rFor(1, 1, 8), rFor(456, 100, 999), rFor(3, 0, 5)});
        int f = 0, s = 0;
        bool special = false;
        // The first scripted number decides the branch, so it also decides which ranges the next
        // two are meant for. With the order changed, the values would come out differently.
        m_engine.Generate_AS(12, f, s, special);
        QVERIFY(special);
        QCOMPARE(f, 456);
        QCOMPARE(s, 3);
        QVERIFY(r.allUsed());
    }
    {
        // Level 12 otherwise: the usual ranges.
        ScriptedRandom r({rFor(2, 1, 8), rFor(77, 2, 100), rFor(9, 0, 10)});
        int f = 0, s = 0;
        bool special = false;
        m_engine.Generate_AS(12, f, s, special);
        QVERIFY(!special);
        QCOMPARE(f, 77);
        QCOMPARE(s, 9);
    }
    {
        // A set is drawn by repeating the range until a member comes out.
        ScriptedRandom r({rFor(4, 0, 10), rFor(3, 2, 10), rFor(7, 2, 10), rFor(10, 2, 10)});
        int f = 0, s = 0;
        m_engine.Generate_M(5, f, s);
        QCOMPARE(f, 4);
        QCOMPARE(s, 10);
        // The rejected 3 and 7 must have been consumed too, which shows that the second operand
        // was drawn three times while the first was drawn once.
        QVERIFY(r.allUsed());
    }
    {
        // {9, 11, 12}: 10 is drawn again.
        ScriptedRandom r({rFor(3, 0, 6), rFor(10, 9, 12), rFor(11, 9, 12)});
        int f = 0, s = 0;
        m_engine.Generate_M(15, f, s);
        QCOMPARE(s, 11);
        QVERIFY(r.allUsed());
    }
}

void TestGeneration::additionSpecialBecomesTheSum()
{
    // Level 12: an ordinary draw with second > first is redrawn; the special
    // draw that follows ends the repetition and becomes (first - second) + second.
    ScriptedRandom r({rFor(2, 1, 8), rFor(3, 2, 100), rFor(9, 0, 10), // 3 + 9: redrawn
                      rFor(1, 1, 8), rFor(500, 100, 999), rFor(4, 0, 5)});
    int f = 0, s = 0;
    // The redraw starts again at the choice of branch: (3, 9) is dropped, the new choice is 1, and
    // 500 and 4 become 496 + 4.
    m_engine.Generate_A(12, f, s);
    QCOMPARE(f, 496);
    QCOMPARE(s, 4);
    QVERIFY(r.allUsed());
}

void TestGeneration::additionExchangeTakesAFreshDraw()
{
    // Level 16, usual branch, then "1 in 8" for the exchange.
    ScriptedRandom swapped({rFor(3, 1, 6), rFor(40, 2, 100), rFor(7, 0, 15), rFor(1, 1, 8)});
    int f = 0, s = 0;
    // The exchange is decided by a fourth number, drawn after the pair. Here it is 1, so (40, 7)
    // is returned as (7, 40).
    m_engine.Generate_A(16, f, s);
    QCOMPARE(f, 7);
    QCOMPARE(s, 40);
    QVERIFY(swapped.allUsed());

    // The same first three numbers with a 2 as the fourth: only the exchange may differ from the
    // case above.
    ScriptedRandom kept({rFor(3, 1, 6), rFor(40, 2, 100), rFor(7, 0, 15), rFor(2, 1, 8)});
    m_engine.Generate_A(16, f, s);
    QCOMPARE(f, 40);
    QCOMPARE(s, 7);
    QVERIFY(kept.allUsed());
}

void TestGeneration::fiveTimesSecondOperandIsEvenlySplit()
{
    const int n = 20000;
    int twos = 0;
    for (int k = 0; k < n; ++k) {
        int f = 0, s = 0;
        // Seven of the nine values in 2..10 are rejected at this level. Drawing again must leave 2
        // and 10 equally likely.
        m_engine.Generate_M(5, f, s);
        twos += s == 2;
    }
    // Binomial(20000, 0.5): sd about 71; allow 5 sd.
    QVERIFY2(std::abs(twos - n / 2) < 355, qPrintable(QString::number(twos)));
}

void TestGeneration::subtractionLevelSevenPairsAreEquallyLikely()
{
    // 0 <= second <= first <= 10: 66 pairs.
    std::map<std::pair<int, int>, int> counts;
    // Enters all 11 * 12 / 2 = 66 pairs with a count of 0, so pairs that never come up still count
    // as cells in chiSquare().
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= a; ++b)
            counts[{a, b}] = 0;
    const int n = 66 * 400;
    for (int k = 0; k < n; ++k) {
        int f = 0, s = 0;
        // The pairs are only equally likely if both operands are redrawn after a negative result.
        // Redrawing the second alone would give (0, 0) a share of 1/11 instead of 1/66.
        m_engine.Generate_S(7, f, s);
        auto it = counts.find({f, s});
        // A pair outside the triangle ends the test here, before the iterator is dereferenced.
        QVERIFY(it != counts.end());
        ++it->second;
    }
    // 65 degrees of freedom: the 99.9% point is about 108.
    const double chi = chiSquare(counts, n);
    QVERIFY2(chi < 108.0, qPrintable(QString::number(chi)));
}

void TestGeneration::reseedingIsReproducibleAndClockSeeded()
{
    // Compares 40 numbers at once, since a single pair could well be equal after two different
    // seeds.
    auto sample = [this] {
        QList<int> v;
        for (int k = 0; k < 20; ++k) {
            int f = 0, s = 0;
            m_engine.Generate_M(13, f, s);
            v << f << s;
        }
        return v;
    };
    m_engine.Randomize();
    const QList<int> first = sample();
    m_engine.Randomize();
    QCOMPARE(sample(), first);

    // Without a fixed seed the clock seeds it: the same moment repeats, a
    // later moment does not.
    m_engine.setFixedSeed(std::nullopt);
    // Has to exist before Randomize() is called, so that the two seedings that follow see the same
    // moment.
    FakeClock clock;
    m_engine.Randomize();
    const QList<int> atNine = sample();
    m_engine.Randomize();
    QCOMPARE(sample(), atNine);
    clock.advance(1000);
    m_engine.Randomize();
    QVERIFY(sample() != atNine);
}

// The engine is tested without a GUI application. The moc include that follows is needed because a
// class with Q_OBJECT is defined in this .cpp.
MIRTHEL_TEST_GUILESS_MAIN(TestGeneration)
#include "tst_generation.moc"
