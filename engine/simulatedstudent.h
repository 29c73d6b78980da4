#pragma once
#include "markingpath.h"
#include "randomdraw.h"

#include <QDateTime>

namespace mx {

class mxData;

// How well a simulated student does: the chance of answering a question
// right and the seconds one question takes (on average). With a pace set,
// the time of the whole sheet is drawn around that share of the sheet's test
// time instead (from 10% under to 10% over it; 1.0 is right on the limit).
struct Ability {
    double rightChance = 0.85;
    double secondsPerQuestion = 4.0;
    double pace = 0.0;
};

// Takes a test as a student would, through the engine's own generation and
// marking: the sheet is laid out and drawn for the current student's levels,
// each question is answered right or wrong by chance, and the marked sheet
// goes down the one marking path, so the stored scores, levels and bests
// follow the same rules as a real test. Used to fill demonstration and
// benchmark databases.
class SimulatedStudent {
public:
    explicit SimulatedStudent(mxData& engine, RandomDraw draw = RandomDraw()) : m_engine(engine), m_draw(draw) {}

    // One test of the engine's current student, marked at `when` (the levels
    // passed carry that moment too). A quick finish is never simulated.
    MarkingOutcome takeTest(const QDateTime& when, const Ability& ability);

    // The right answer of a drawn question of operator index 1 to 4.
    static int answerOf(int index, int first, int second);

private:
    mxData& m_engine;
    RandomDraw m_draw;
};

} // namespace mx
