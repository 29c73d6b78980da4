/*
 * Plays a whole test against the engine without a user. The columns and test time are set first,
 * then questions are generated and answered operator by operator while right answers and seconds
 * add up. The finished sheet is marked under a clock fixed at the requested moment.
 */
#include "simulatedstudent.h"

#include "base/clock.h"
#include "base/replaceable.h"
#include "mxdata.h"

#include <algorithm>
#include <cmath>

namespace mx {
namespace {

// A clock that stands still at one moment while it is installed.
class MomentClock final : public sys::Clock {
public:
    explicit MomentClock(const QDateTime& moment) : m_moment(moment) {}
    QDateTime now() const override { return m_moment; }
    // Returns at once, so nothing waits while time stands still.
    void nap(int) override {}

private:
    QDateTime m_moment;
    // Declared after m_moment, so the moment is already set when the clock is installed.
    sys::Installed<sys::Clock> m_installed {sys::setClock, this};
};

} // namespace

int SimulatedStudent::answerOf(int index, int first, int second)
{
    switch (index) {
    case Multiplication: return first * second;
    case Addition: return first + second;
    case Subtraction: return first - second;
    // Division reuses the multiplication operands: 6 and 7 are asked as 42 / 7, so the answer is
    // the first.
    default: return first; // (first x second) / second
    }
}

MarkingOutcome SimulatedStudent::takeTest(const QDateTime& when, const Ability& ability)
{
    m_engine.SetColumns();
    m_engine.SetTestTime();

    MarkedSheet sheet;
    sheet.scoreDate = when;
    double seconds = 0;
    for (int i : kOperators) {
        const int level = m_engine.Level(i);
        for (int q = 0; q < m_engine.Questions(i); ++q) {
            int first = 0;
            int second = 0;
            if (i == Multiplication || i == Division)
                m_engine.Generate_M(level, first, second);
            else if (i == Addition)
                m_engine.Generate_A(level, first, second);
            else
                m_engine.Generate_S(level, first, second);
            const int expected = answerOf(i, first, second);
            // A chance of 0.85 accepts the draws 0 to 8499 out of 0 to 9999.
            const bool right = m_draw.uniform(0, 9999) < ability.rightChance * 10000.0;
            const int given = right ? expected : expected + 1;
            if (given == expected)
                ++sheet.right[i];
            // Each question takes between half and one and a half times the average.
            seconds += ability.secondsPerQuestion * (0.5 + m_draw.uniform(0, 1000) / 1000.0);
        }
    }
    // Replaces the summed seconds: a test time of 200 at pace 1.0 gives 180 to 220.
    if (ability.pace > 0)
        seconds = m_engine.TestTime() * ability.pace * (0.9 + m_draw.uniform(0, 1000) / 5000.0);
    // Stays at least one second above the abort time.
    sheet.elapsed = std::max(m_engine.AbortTime() + 1, static_cast<int>(std::lround(seconds)));

    MomentClock clock(when);
    return m_engine.MarkTest(sheet);
}

} // namespace mx
