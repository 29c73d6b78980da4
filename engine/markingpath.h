#pragma once
#include "levelprogress.h"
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
// place for the test page and the setup tool alike: each operator passes or
// fails against its pass mark (every operator fails when the test took too
// long), and the test is recorded whether or not it finished in time: its
// score row, a levels-passed row for each rise and the student row with any
// new personal best, together or not at all. A test the database did not
// take leaves the student's levels and statuses as they were.
class MarkingPath {
public:
    // A stop after at most the abort time is a quick finish: nothing is
    // marked or recorded.
    static bool isQuickFinish(const mxData& engine, int elapsed);

    static MarkingOutcome record(mxData& engine, const MarkedSheet& sheet);

    // One operator of a marked sheet judged and applied to `levels`: a pass
    // or a failure (every operator fails a test that took too long), and
    // the level change it brings.
    static MarkingOutcome::OperatorResult judge(LevelProgress& levels, int index, int right, bool qualified);
};

} // namespace mx
