/*
 * Picks operand ranges by level and draws a pair from them. Levels below 1 count as 1, levels up
 * to 35 use a table row, and from 36 on the ranges are computed and keep growing. Addition and
 * subtraction share one table and redraw the whole pair until the second operand is no larger than
 * the first; addition then reshapes the accepted pair. The order of the draws matters, since
 * changing it changes the sheet that a fixed seed gives.
 */
#include "questiongenerator.h"

#include <algorithm>
#include <utility>

namespace mx {
namespace {

// Levels 18 to 35 repeat the rows of 18 to 23 three times.
int repeatedRow(int level)
{
    // Level 27 gives 18 + 9 % 6 = 21, while 24 and 30 both give 18.
    return level >= 18 && level <= 35 ? 18 + (level - 18) % 6 : level;
}

} // namespace

// Each row draws second from 1 or higher, which division relies on because it divides by second.
void QuestionGenerator::generateM(int level, int& first, int& second)
{
    level = std::max(level, 1);
    if (level >= 36) {
        // The lower bounds alternate with p and the upper ones rise every two levels. Level 36
        // draws 3 to 10 by 6 to 14, level 37 draws 6 to 10 by 8 to 14, and level 38 draws 3 to 11
        // by 6 to 15.
        const int n = level - 36;
        const int p = n % 2;
        const int h = n / 2;
        first = m_draw.uniform(3 * (p + 1), h + 10);
        second = m_draw.uniform(2 * p + 6, h + 14);
        return;
    }
    // No default is needed: the level is 1 to 35 here, and repeatedRow folds it into 1 to 23.
    switch (repeatedRow(level)) {
    case 1: first = m_draw.uniform(0, 9); second = 1; break;
    case 2: first = m_draw.uniform(0, 15); second = 1; break;
    case 3: first = m_draw.uniform(0, 5); second = 2; break;
    case 4: first = m_draw.uniform(0, 9); second = m_draw.uniform(1, 2); break;
    case 5: first = m_draw.uniform(0, 10); second = m_draw.fromSet({2, 10}); break;
    case 6: first = m_draw.uniform(0, 12); second = m_draw.fromSet({2, 10}); break;
    case 7:
        first = m_draw.uniform(0, 12);
        // With second 5, a first above 6 is halved and rounded down: 12 becomes 6 and 7 becomes 3,
        // so 3 to 6 turn up more often than 0 to 2.
        second = m_draw.fromSet({2, 5, 10});
        // The five-times table stays within 5 x 6.
        if (second == 5 && first > 6)
            first /= 2;
        break;
    case 8: first = m_draw.uniform(0, 12); second = m_draw.fromSet({2, 5, 10}); break;
    case 9: first = m_draw.uniform(0, 6); second = m_draw.uniform(3, 5); break;
    case 10: first = m_draw.uniform(0, 12); second = m_draw.uniform(3, 5); break;
    case 11: first = m_draw.uniform(7, 12); second = m_draw.uniform(3, 5); break;
    case 12: first = m_draw.uniform(0, 6); second = m_draw.uniform(6, 8); break;
    case 13: first = m_draw.uniform(0, 12); second = m_draw.uniform(6, 8); break;
    case 14: first = m_draw.uniform(7, 12); second = m_draw.uniform(6, 8); break;
    case 15: first = m_draw.uniform(0, 6); second = m_draw.fromSet({9, 11, 12}); break;
    case 16: first = m_draw.uniform(0, 12); second = m_draw.fromSet({9, 11, 12}); break;
    case 17: first = m_draw.uniform(7, 12); second = m_draw.fromSet({9, 11, 12}); break;
    case 18: first = m_draw.uniform(0, 12); second = m_draw.uniform(3, 5); break;
    case 19: first = m_draw.uniform(4, 12); second = m_draw.uniform(3, 5); break;
    case 20: first = m_draw.uniform(0, 12); second = m_draw.uniform(6, 8); break;
    case 21: first = m_draw.uniform(4, 12); second = m_draw.uniform(6, 8); break;
    case 22: first = m_draw.uniform(0, 12); second = m_draw.fromSet({9, 11, 12}); break;
    case 23: first = m_draw.uniform(4, 12); second = m_draw.fromSet({9, 11, 12}); break;
    }
}

void QuestionGenerator::generateAS(int level, int& first, int& second, bool& special)
{
    level = std::max(level, 1);
    // Rows with a "1 in n" choice: n, then the special ranges, then the usual.
    auto choose = [&](int n, int f1, int f2, int s1, int s2, int o1, int o2, int p1, int p2) {
        if (m_draw.oneIn(n)) {
            special = true;
            first = m_draw.uniform(f1, f2);
            second = m_draw.uniform(s1, s2);
        } else {
            first = m_draw.uniform(o1, o2);
            second = m_draw.uniform(p1, p2);
        }
    };
    auto plain = [&](int o1, int o2, int p1, int p2) {
        first = m_draw.uniform(o1, o2);
        second = m_draw.uniform(p1, p2);
    };

    if (level >= 36) {
        // Level 36 has m = 6 and h = 18: one question in four draws 216 to 972 with 6 to 36, the
        // others 6 to 216 with 6 to 18. From level 38 the special range reaches past 999.
        const int m = level / 6;
        const int h = level / 2;
        choose(4, 6 * level, 27 * level, m, level, m, 6 * level, m, h);
        return;
    }
    switch (repeatedRow(level)) {
    case 1: first = m_draw.uniform(0, 4); second = 1; break;
    case 2: first = m_draw.uniform(0, 8); second = 1; break;
    case 3: plain(0, 8, 0, 2); break;
    case 4: plain(0, 13, 0, 2); break;
    case 5: plain(0, 5, 0, 5); break;
    case 6: plain(0, 10, 0, 5); break;
    case 7: plain(0, 10, 0, 10); break;
    case 8: plain(0, 15, 0, 5); break;
    case 9: plain(2, 15, 0, 10); break;
    case 10: plain(2, 20, 0, 10); break;
    case 11: plain(2, 50, 0, 10); break;
    // One question in eight takes 100 to 999 with 0 to 5, the others 2 to 100 with 0 to 10.
    case 12: choose(8, 100, 999, 0, 5, 2, 100, 0, 10); break;
    case 13: choose(6, 150, 999, 0, 10, 2, 150, 0, 10); break;
    case 14: plain(2, 20, 0, 15); break;
    case 15: plain(2, 50, 0, 15); break;
    case 16: choose(6, 100, 999, 0, 15, 2, 100, 0, 15); break;
    case 17: choose(4, 150, 999, 0, 20, 2, 150, 0, 15); break;
    case 18: plain(2, 20, 0, 10); break;
    case 19: plain(2, 50, 0, 10); break;
    case 20: choose(8, 100, 999, 0, 10, 2, 100, 0, 10); break;
    case 21: choose(6, 150, 999, 0, 15, 2, 150, 0, 10); break;
    case 22: choose(6, 100, 999, 0, 15, 2, 100, 0, 15); break;
    case 23: choose(4, 150, 999, 0, 20, 2, 150, 0, 15); break;
    }
}

void QuestionGenerator::generateS(int level, int& first, int& second)
{
    bool special = false;
    // In row 1 second is fixed at 1, so a first of 0 is redrawn and the answer never falls below
    // zero.
    do {
        generateAS(level, first, second, special);
    } while (second > first);
}

void QuestionGenerator::generateA(int level, int& first, int& second)
{
    bool special = false;
    // A special pair always ends this loop, because its first is at least 100 against a second of
    // at most 20, or from level 36 at least six times the largest second. So special cannot be
    // left over from a rejected pair.
    do {
        generateAS(level, first, second, special);
    } while (second > first);
    // A special draw is the sum: the question adds up to the three-digit number.
    if (special)
        first -= second;
    // Until here first is never the smaller operand; the exchange lets 40 + 3 appear as 3 + 40.
    if (level >= 16 && m_draw.oneIn(8))
        std::swap(first, second);
}

} // namespace mx
