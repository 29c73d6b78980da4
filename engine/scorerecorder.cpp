/*
 * Turns a marked test into database rows, writes them, and reads levels and personal bests back.
 * The score record and the student row are first worked out in memory; recordTest then stores both
 * with the levels passed, trying one combined call and, if that is refused, separate steps inside
 * one transaction. Database calls go through the shared data environment, and a small guard object
 * shows the busy pointer while the longer ones run. Failures are either shown in a message,
 * swallowed with a neutral result, or, for a single level passed, left to the caller.
 */
#include "scorerecorder.h"

#include "base/clock.h"
#include "base/prompter.h"
#include "database/sqlvalue.h"
#include "levelprogress.h"
#include "sheetparameters.h"

#include <cmath>
#include <numeric>
#include <optional>

namespace mx {

// Holds the busy pointer for the length of one database operation.
class ScoreRecorder::Busy {
public:
    // Constructor and destructor pair the true and false calls, so the pointer is released on an
    // early return or an exception too. The check is needed because calling an empty std::function
    // throws.
    explicit Busy(const ScoreRecorder& owner) : m_owner(owner)
    {
        if (m_owner.onBusy)
            m_owner.onBusy(true);
    }
    ~Busy()
    {
        if (m_owner.onBusy)
            m_owner.onBusy(false);
    }
    // A copy would send a second false from its own destructor.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    const ScoreRecorder& m_owner;
};

namespace {

// Columns of the student row per operator index.
const PerOperator<QString> kLevelColumns = {{"Student_MLevel", "Student_ALevel", "Student_SLevel", "Student_DLevel"}};
const PerOperator<QString> kStatusColumns = {
    {"Student_MStatus", "Student_AStatus", "Student_SStatus", "Student_DStatus"}};

const QString kBestScore = QStringLiteral("Student_BestScore");
const QString kBestDate = QStringLiteral("Student_BestDate");
const QString kBestTime = QStringLiteral("Student_BestTime");

// Only marked for translation here; explained() translates it when it is shown. The context string
// has to match the one the class declares for tr(), or the translation is not found.
const char* const kStudentRemoved =
    QT_TRANSLATE_NOOP("ScoreRecorder", "This pupil has been removed from the scores database by another computer "
                                       "since logging in, so this test could not be stored.");

} // namespace

int ScoreRecorder::weightOffset(int level)
{
    // Levels 1 to 11 are summed one by one; every level from 12 on adds 12.
    int offset = 0;
    // Level 4 gives 3 + 3 + 3 = 9, the questions of levels 1 to 3. Level 12 gives 69, and level 13
    // gives 69 + 12 = 81. Level 1 and anything below it give 0.
    const int summed = std::min(level, SheetParameters::kMaxQuestions);
    for (int i = 1; i < summed; ++i)
        offset += SheetParameters::questionsFor(i);
    if (level > SheetParameters::kMaxQuestions)
        offset += SheetParameters::kMaxQuestions * (level - SheetParameters::kMaxQuestions);
    return offset;
}

double ScoreRecorder::roundedShare(int part, int whole)
{
    // Guards the division: no questions count as a share of 0.
    if (whole <= 0)
        return 0.0;
    // Multiplying by 100.0 first keeps the division out of integer arithmetic. 7 of 12 is 58.33,
    // rounded to 58, stored as 0.58.
    return std::round(100.0 * part / whole) / 100.0;
}

db::ScoreRecord ScoreRecorder::scoreRecord(qint32 studentNo, const std::array<int, 4>& levels,
                                           const std::array<int, 4>& correct, int time, const QDateTime& date)
{
    db::ScoreRecord record;
    record.studentNo = studentNo;
    record.date = date;
    record.time = time;
    int totalCorrect = 0;
    int totalQuestions = 0;
    // The arrays here run from 0 to 3, unlike the operator indexes 1 to 4 used with kOperators.
    for (std::size_t k = 0; k < 4; ++k) {
        const int questions = SheetParameters::questionsFor(levels[k]);
        record.level[k] = levels[k];
        record.score[k] = weightedScore(levels[k], correct[k]);
        record.percent[k] = roundedShare(correct[k], questions);
        totalCorrect += correct[k];
        totalQuestions += questions;
    }
    record.overallScore = std::accumulate(record.score.begin(), record.score.end(), 0);
    // Integer division drops the fraction: levels 3, 4, 4 and 4 sum to 15 and give 3.
    record.overallLevel = std::accumulate(levels.begin(), levels.end(), 0) / 4;
    // Taken from the summed counts, not as the mean of the four shares, so an operator with more
    // questions weighs more.
    record.overallPercent = roundedShare(totalCorrect, totalQuestions);
    return record;
}

bool ScoreRecorder::beatsBest(const QVariant& bestScore, const QVariant& bestTime, int totalScore, int time)
{
    if (bestScore.isNull())
        return false;
    const int best = bestScore.toInt();
    if (totalScore > best)
        return true;
    // On an equal score a Null best time cannot be beaten, and an equal time is no improvement.
    return totalScore == best && !bestTime.isNull() && time < bestTime.toInt();
}

ScoreRecorder::LevelsRead ScoreRecorder::readLevels(qint32 studentNo, LevelProgress& levels) const
{
    // The lambda may run several times, so each attempt closes the recordset, queries again and
    // sets the result anew. Values go straight into `levels` operator by operator, so an error
    // halfway leaves the earlier operators changed, which is why Failed is kept apart from NoRow.
    try {
        auto& de = db::deMirthel();
        LevelsRead read = LevelsRead::NoRow;
        // Read again while other computers keep the file to themselves: a
        // child whose levels stay unknown cannot start a test.
        db::retryWhileBusy(de.conReadOnly(), [&] {
            de.closeRecordset(QStringLiteral("rsqStudentLevels"));
            de.qStudentLevels(studentNo);
            db::Recordset& rs = de.rsqStudentLevels();
            if (rs.eof()) {
                read = LevelsRead::NoRow;
                return;
            }
            for (int i : kOperators) {
                const QVariant level = rs.value(kLevelColumns[i]);
                // A Null level counts as level 1, and a Null status below as the neutral one.
                levels.setLevel(i, level.isNull() ? 1 : level.toInt());
                // Has to follow setLevel, because it passes on the text of the level just set.
                levels.trackMaxLevel(levels.levelText(i));
                const QVariant status = rs.value(kStatusColumns[i]);
                levels.setStatus(i, status.isNull() ? LevelProgress::kNeutralStatus : status.toInt());
            }
            read = LevelsRead::Read;
        });
        return read;
    } catch (const std::exception&) {
        // Never reported: the values written so far stay.
        return LevelsRead::Failed;
    }
}

void ScoreRecorder::prepareRecording() const
{
    try {
        db::deMirthel().prepareTestRecording();
    } catch (const std::exception&) {
        // The first recording prepares it, and reports what goes wrong then.
    }
}

void ScoreRecorder::reportAddScoreError(int number, const QString& description)
{
    ui::prompter().ask(QString::number(number) + QStringLiteral(": ") + description, tr("Error Adding Score"),
                       ui::Buttons::Ok, ui::Icon::Exclamation);
}

db::Error ScoreRecorder::explained(const db::Error& failure, qint32 studentNo)
{
    // Only a refused statement can be due to a missing pupil; other kinds, such as Busy, pass
    // through unchanged.
    if (failure.kind() != db::Error::Kind::Statement)
        return failure;
    // Asks the database whether the student still exists and swaps only the description, keeping
    // the original number. An error during this look-up must not hide the first failure, so it is
    // dropped.
    try {
        // The database's own words (a broken reference) mean nothing to a
        // teacher; a pupil removed meanwhile is what happened.
        if (!db::deMirthel().studentExists(studentNo))
            return db::Error(db::Error::Kind::Statement, failure.number(), tr(kStudentRemoved));
    } catch (const std::exception&) {
        // The look-up failed as well: the failure as it came.
    }
    return failure;
}

void ScoreRecorder::addScore(const db::ScoreRecord& record) const
{
    try {
        // Declared inside the try block so that it is destroyed before a handler runs: the busy
        // pointer is gone by the time the message box opens.
        Busy busy(*this);
        auto& de = db::deMirthel();
        db::retryWhileBusy(de.conTestUpdates(), [&] { de.addScore(record); });
    } catch (const db::Error& e) {
        const db::Error shown = explained(e, record.studentNo);
        reportAddScoreError(shown.number(), shown.description());
    } catch (const std::exception& e) {
        reportAddScoreError(db::Error::kStatement, QString::fromLocal8Bit(e.what()));
    }
}

void ScoreRecorder::recordLevelPassed(qint32 studentNo, int level, int levelOperator) const
{
    // The data environment takes the operator before the level, the reverse of this method's own
    // order. Both are plain integers, so the compiler would not notice a swap.
    db::deMirthel().recordLevelPassed(studentNo, levelOperator, level, sys::clock().now());
}

db::StudentAfterTest ScoreRecorder::studentAfterTest(qint32 studentNo, const LevelProgress& levels,
                                                     const QDateTime& scoreDate, bool qualifies, int time,
                                                     int totalScore)
{
    db::StudentAfterTest student;
    student.studentNo = studentNo;
    // Operator indexes 1 to 4 become array positions 0 to 3.
    for (int i : kOperators) {
        student.level[std::size_t(i - 1)] = levels.level(i);
        student.status[std::size_t(i - 1)] = levels.status(i);
    }
    student.qualifies = qualifies;
    student.time = time;
    student.totalScore = totalScore;
    student.scoreDate = scoreDate;
    return student;
}

bool ScoreRecorder::updateStudent(qint32 studentNo, const LevelProgress& levels, const QDateTime& scoreDate,
                                  bool qualifies, int time, int totalScore) const
{
    Busy busy(*this);
    try {
        auto& de = db::deMirthel();
        bool newBest = false;
        db::retryWhileBusy(de.conTestUpdates(), [&] {
            newBest = de.updateStudentAfterTest(
                            studentAfterTest(studentNo, levels, scoreDate, qualifies, time, totalScore))
                          .newBest;
        });
        // Set by the last attempt, the one that succeeded; an exception leads to false instead.
        return newBest;
    } catch (const std::exception&) {
        return false; // silent: the row is not written
    }
}

ScoreRecorder::Written ScoreRecorder::recordTest(const db::ScoreRecord& record, const QList<db::LevelPassed>& passed,
                                                 const db::StudentAfterTest& student) const
{
    Written written;
    std::optional<db::Error> failure;
    // Refused levels are collected and shown only at the end, so no message box holds the
    // transaction open.
    QList<db::Error> passedFailures;
    {
        // This block ends before the reporting below, which takes the busy pointer away before any
        // message appears.
        Busy busy(*this);
        // Read once, outside the retries, so that all levels passed carry the same moment however
        // often the test is tried again.
        const QDateTime passedDate = sys::clock().now();
        try {
            auto& de = db::deMirthel();
            db::Connection& con = de.conTestUpdates();
            // The whole test again, for as long as other computers keep the
            // database to themselves: a child's test is never lost to a lock.
            db::retryWhileBusy(con, [&] {
                // Clears what an earlier attempt left behind; otherwise a refused level would be
                // reported once per attempt.
                written = {};
                passedFailures.clear();
                std::optional<db::StudentWritten> atOnce;
                try {
                    atOnce = de.recordTestAtOnce(record, passed, passedDate, student);
                } catch (const db::Error& e) {
                    // Nothing was written: step by step below finds the step
                    // that fails and handles it as its own. Rows another
                    // computer holds are waited for by trying it all again.
                    if (e.kind() == db::Error::Kind::Busy)
                        throw;
                }
                // Still empty after a refusal, in which case the steps below run.
                if (atOnce) {
                    written = {true, atOnce->newBest};
                    return;
                }
                // The outer transaction ties the score row, the levels and the student row
                // together: an exception leaving it undoes them all.
                con.transaction([&] {
                    de.addScore(record);
                    for (const db::LevelPassed& p : passed) {
                        try {
                            // A nested transaction for each level, so that a refused one is undone
                            // alone and the score row written before it survives.
                            con.transaction([&] {
                                de.recordLevelPassed(student.studentNo, p.levelOperator, p.levelNo, passedDate);
                            });
                        } catch (const db::Error& e) {
                            if (e.kind() == db::Error::Kind::Busy)
                                throw; // the whole test is tried again
                            // The rise stands and is written with the student row.
                            passedFailures << e;
                        }
                    }
                    written.newBest = de.updateStudentAfterTest(student).newBest;
                });
                // Reached only once the transaction has ended without an exception.
                written.stored = true;
            });
        } catch (const db::Error& e) {
            failure = explained(e, record.studentNo);
        } catch (const std::exception& e) {
            failure = db::Error(db::Error::Kind::Statement, db::Error::kStatement, QString::fromLocal8Bit(e.what()));
        }
    }
    // A fresh result is returned because newBest may already be set when a later part of the
    // transaction fails. Refused levels are not mentioned either, as nothing was stored.
    if (failure) {
        reportAddScoreError(failure->number(), failure->description());
        return {};
    }
    for (const db::Error& e : passedFailures)
        ui::errorMessage(e.number(), e.description());
    return written;
}

bool ScoreRecorder::getBestScores(qint32 studentNo, bool refreshStudents, QDateTime& bestDate, int& bestScore,
                                  int& bestTime) const
{
    Busy busy(*this);
    bool refreshed = false;
    try {
        auto& de = db::deMirthel();
        if (refreshStudents) {
            // Has to be read before the recordset is closed; -1 stands for no earlier position.
            const int previousPosition =
                de.isOpen(QStringLiteral("rsqStudents")) ? de.rsqStudents().absolutePosition() : -1;
            de.closeRecordset(QStringLiteral("rsqStudents"));
            de.qStudents(de.rsqLoginTeachers().value(QStringLiteral("Teacher_No")).toInt());
            db::Recordset& students = de.rsqStudents();
            if (students.recordCount() > 0)
                moveToStudent(students, studentNo, previousPosition);
            // Set before the best values are read, so the caller learns of the refresh even if
            // that reading fails.
            refreshed = true;
        }
        db::Recordset& rs = de.rsqStudents();
        if (!rs.isNull(kBestScore))
            bestScore = rs.value(kBestScore).toInt();
        // A date that cannot be converted leaves bestDate as the caller passed it, just like a
        // Null.
        if (!rs.isNull(kBestDate)) {
            if (const auto date = db::sqlvalue::toDateTime(rs.value(kBestDate)))
                bestDate = *date;
        }
        if (!rs.isNull(kBestTime))
            bestTime = rs.value(kBestTime).toInt();
    } catch (const std::exception&) {
        // Silent: the out values stay as far as they were set.
    }
    return refreshed;
}

void ScoreRecorder::moveToStudent(db::Recordset& students, qint32 studentNo, int fallbackPosition)
{
    if (students.findFirst(QStringLiteral("Student_No"), studentNo))
        return;
    // The refreshed list may be shorter than before, so the old position is checked against the
    // new count. With 20 rows left, position 21 leads to the first row. The caller makes sure
    // there is at least one row.
    if (fallbackPosition >= 1 && fallbackPosition <= students.recordCount())
        students.setAbsolutePosition(fallbackPosition);
    else
        students.moveFirst();
}

} // namespace mx
