#include "markingpath.h"

#include "database/dberror.h"
#include "mxdata.h"
#include "startup/core/prompter.h"

namespace mx {

bool MarkingPath::isQuickFinish(const mxData& engine, int elapsed) { return elapsed <= engine.AbortTime(); }

MarkingOutcome MarkingPath::record(mxData& engine, const MarkedSheet& sheet)
{
    MarkingOutcome outcome;
    outcome.qualified = sheet.elapsed <= engine.TestTime();

    engine.AddScore(sheet.elapsed, sheet.right[Multiplication], sheet.right[Subtraction],
                    sheet.right[Addition], sheet.right[Division], outcome.totalScore, sheet.scoreDate);

    for (int i : kOperators) {
        auto& result = outcome.operators[i];
        result.levelBefore = engine.Level(i);
        result.questions = engine.Questions(i);
        // A test that took too long fails every operator.
        const int right = outcome.qualified ? sheet.right[i] : 0;
        result.passed = LevelProgress::passes(right, result.questions, result.levelBefore);
        if (result.passed)
            engine.IncStatus(i, result.levelUp);
        else
            engine.DecStatus(i, result.levelDown);
        if (result.levelUp) {
            try {
                engine.RecordLevelPassed(result.levelBefore, i - 1);
            } catch (const db::Error& e) {
                // The rise itself stands and is written with the student row.
                ui::errorMessage(e.number(), e.description());
            }
        }
        outcome.anyUp = outcome.anyUp || result.levelUp;
        outcome.anyDown = outcome.anyDown || result.levelDown;
    }

    engine.UpdateMirthel(sheet.scoreDate, outcome.qualified, sheet.elapsed, outcome.totalScore,
                         outcome.personalBest);
    return outcome;
}

} // namespace mx
