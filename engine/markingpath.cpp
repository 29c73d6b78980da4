#include "markingpath.h"

#include "mxdata.h"

namespace mx {

bool MarkingPath::isQuickFinish(const mxData& engine, int elapsed) { return elapsed <= engine.AbortTime(); }

MarkingOutcome MarkingPath::record(mxData& engine, const MarkedSheet& sheet)
{
    MarkingOutcome outcome;
    outcome.qualified = sheet.elapsed <= engine.TestTime();

    // The score row carries the levels of the test.
    const LevelProgress before = engine.progress();
    const db::ScoreRecord score = ScoreRecorder::scoreRecord(
        engine.CurrentStudentNumber(),
        {engine.Level(Multiplication), engine.Level(Addition), engine.Level(Subtraction), engine.Level(Division)},
        {sheet.right[Multiplication], sheet.right[Addition], sheet.right[Subtraction], sheet.right[Division]},
        sheet.elapsed, sheet.scoreDate);
    outcome.totalScore = score.overallScore;

    QList<db::LevelPassed> passed;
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
        if (result.levelUp)
            passed.append({i - 1, result.levelBefore});
        outcome.anyUp = outcome.anyUp || result.levelUp;
        outcome.anyDown = outcome.anyDown || result.levelDown;
    }

    const ScoreRecorder::Written written =
        engine.RecordTest(score, passed, sheet.scoreDate, outcome.qualified, sheet.elapsed);
    if (!written.stored) {
        // A test the database did not take changes nothing: the student's
        // levels and statuses stay as stored (the child was told why).
        engine.restoreProgress(before);
        for (int i : kOperators)
            outcome.operators[i].levelUp = outcome.operators[i].levelDown = false;
        outcome.anyUp = outcome.anyDown = false;
    }
    outcome.personalBest = written.newBest;
    return outcome;
}

} // namespace mx
