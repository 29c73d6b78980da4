/*
 * Turns the right answers of a marked sheet into passes, failures and level moves, and has them
 * stored. The engine's live progress is copied first, then moved operator by operator, then handed
 * over for writing; if the write is refused, the copy is put back. The score row must therefore be
 * built before the judging loop, and the write must come after it.
 */
#include "markingpath.h"

#include "mxdata.h"
#include "sheetparameters.h"

namespace mx {

bool MarkingPath::isQuickFinish(const mxData& engine, int elapsed) { return elapsed <= engine.AbortTime(); }

MarkingOutcome MarkingPath::record(mxData& engine, const MarkedSheet& sheet)
{
    MarkingOutcome outcome;
    // The limit is inclusive: stopping exactly at the test time still qualifies.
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
        result = engine.JudgeOperator(i, sheet.right[i], outcome.qualified);
        // The row names the level that was passed, not the one reached, and counts operators from
        // 0, so Division (4) is stored as 3.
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
        // Only the level moves are withdrawn; passed, qualified and the total score still describe
        // the sheet.
        for (int i : kOperators)
            outcome.operators[i].levelUp = outcome.operators[i].levelDown = false;
        outcome.anyUp = outcome.anyDown = false;
    }
    outcome.personalBest = written.newBest;
    return outcome;
}

MarkingOutcome::OperatorResult MarkingPath::judge(LevelProgress& levels, int index, int right, bool qualified)
{
    MarkingOutcome::OperatorResult result;
    // Read before the status moves, because incStatus and decStatus may change the level while the
    // question count and pass mark belong to the old one.
    result.levelBefore = levels.level(index);
    result.questions = SheetParameters::questionsFor(result.levelBefore);
    // A test that took too long fails every operator.
    result.passed = LevelProgress::passes(qualified ? right : 0, result.questions, result.levelBefore);
    if (result.passed)
        levels.incStatus(index, result.levelUp);
    else
        levels.decStatus(index, result.levelDown);
    return result;
}

} // namespace mx
