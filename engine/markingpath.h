#pragma once
#include "operators.h"

#include <QDateTime>

namespace mx {

class mxData;

// What a marked sheet hands to the engine: the seconds from start to stop,
// the right answers per operator (by operator index), the moment of marking.
struct MarkedSheet {
    int elapsed = 0;
    PerOperator<int> right;
    QDateTime scoreDate;
};

// What the engine decided, for the feedback of the test page.
struct MarkingOutcome {
    struct OperatorResult {
        int levelBefore = 1;
        int questions = 0;
        bool passed = false;
        bool levelUp = false;
        bool levelDown = false;
    };

    bool qualified = false; // finished within the test time
    int totalScore = 0;
    bool personalBest = false;
    bool anyUp = false;
    bool anyDown = false;
    PerOperator<OperatorResult> operators;
};

// The decisions of a Stop once the sheet is marked, in one widget-free
// place for the test page and the setup tool alike: the test is recorded
// (whether or not it finished in time), each operator passes or fails
// against its pass mark (every operator fails when the test took too long),
// a level rise records the level passed, and the student row is written
// back with any new personal best.
class MarkingPath {
public:
    // A stop after at most the abort time is a quick finish: nothing is
    // marked or recorded.
    static bool isQuickFinish(const mxData& engine, int elapsed);

    static MarkingOutcome record(mxData& engine, const MarkedSheet& sheet);
};

} // namespace mx
