#include "scorerecorder.h"

#include "database/sqlvalue.h"
#include "levelprogress.h"
#include "sheetparameters.h"
#include "startup/core/clock.h"
#include "startup/core/prompter.h"

#include <cmath>
#include <numeric>

namespace mx {

// Holds the busy pointer for the length of one database operation.
class ScoreRecorder::Busy {
public:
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

} // namespace

int ScoreRecorder::weightOffset(int level)
{
    // Levels 1 to 11 are summed one by one; every level from 12 on adds 12.
    int offset = 0;
    const int summed = std::min(level, SheetParameters::kMaxQuestions);
    for (int i = 1; i < summed; ++i)
        offset += SheetParameters::questionsFor(i);
    if (level > SheetParameters::kMaxQuestions)
        offset += SheetParameters::kMaxQuestions * (level - SheetParameters::kMaxQuestions);
    return offset;
}

double ScoreRecorder::roundedShare(int part, int whole)
{
    if (whole <= 0)
        return 0.0;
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
    for (std::size_t k = 0; k < 4; ++k) {
        const int questions = SheetParameters::questionsFor(levels[k]);
        record.level[k] = levels[k];
        record.score[k] = weightedScore(levels[k], correct[k]);
        record.percent[k] = roundedShare(correct[k], questions);
        totalCorrect += correct[k];
        totalQuestions += questions;
    }
    record.overallScore = std::accumulate(record.score.begin(), record.score.end(), 0);
    record.overallLevel = std::accumulate(levels.begin(), levels.end(), 0) / 4;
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
    return totalScore == best && !bestTime.isNull() && time < bestTime.toInt();
}

void ScoreRecorder::readLevels(qint32 studentNo, LevelProgress& levels) const
{
    try {
        auto& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsqStudentLevels"));
        de.qStudentLevels(studentNo);
        db::Recordset& rs = de.rsqStudentLevels();
        if (rs.eof())
            return;
        for (int i : kOperators) {
            const QVariant level = rs.value(kLevelColumns[i]);
            levels.setLevel(i, level.isNull() ? 1 : level.toInt());
            levels.trackMaxLevel(levels.levelText(i));
            const QVariant status = rs.value(kStatusColumns[i]);
            levels.setStatus(i, status.isNull() ? LevelProgress::kNeutralStatus : status.toInt());
        }
    } catch (const std::exception&) {
        // Never reported: the values written so far stay.
    }
}

void ScoreRecorder::addScore(const db::ScoreRecord& record) const
{
    try {
        Busy busy(*this);
        db::deMirthel().addScore(record);
    } catch (const db::Error& e) {
        ui::prompter().ask(QString::number(e.number()) + QStringLiteral(": ") + e.description(),
                           QStringLiteral("Error Adding Score"), ui::Buttons::Ok, ui::Icon::Exclamation);
    } catch (const std::exception& e) {
        ui::prompter().ask(QString::number(db::Error::kStatement) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()),
                           QStringLiteral("Error Adding Score"), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
}

void ScoreRecorder::recordLevelPassed(qint32 studentNo, int level, int levelOperator) const
{
    db::deMirthel().recordLevelPassed(studentNo, levelOperator, level, sys::clock().now());
}

bool ScoreRecorder::updateStudent(qint32 studentNo, const LevelProgress& levels, const QDateTime& scoreDate,
                                  bool qualifies, int time, int totalScore) const
{
    Busy busy(*this);
    db::Recordset* rs = nullptr;
    try {
        auto& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsUpdStudentBest"));
        de.UpdStudentBest(studentNo);
        rs = &de.rsUpdStudentBest();
        for (int i : {Multiplication, Division, Addition, Subtraction}) {
            rs->setValue(kLevelColumns[i], levels.level(i));
            rs->setValue(kStatusColumns[i], levels.status(i));
        }
        const bool newBest = qualifies && beatsBest(rs->value(kBestScore), rs->value(kBestTime), totalScore, time);
        if (newBest) {
            rs->setValue(kBestScore, totalScore);
            rs->setValue(kBestDate, scoreDate);
            rs->setValue(kBestTime, time);
        }
        rs->update();
        rs->close();
        return newBest;
    } catch (const std::exception&) {
        // Silent: the row is not written.
        try {
            if (rs && rs->isOpen()) {
                if (rs->editMode() != db::Recordset::EditMode::None)
                    rs->cancelUpdate();
                rs->close();
            }
        } catch (const std::exception&) {
        }
        return false;
    }
}

bool ScoreRecorder::getBestScores(qint32 studentNo, bool refreshStudents, QDateTime& bestDate, int& bestScore,
                                  int& bestTime) const
{
    Busy busy(*this);
    bool refreshed = false;
    try {
        auto& de = db::deMirthel();
        if (refreshStudents) {
            const int previousPosition =
                de.isOpen(QStringLiteral("rsqStudents")) ? de.rsqStudents().absolutePosition() : -1;
            de.closeRecordset(QStringLiteral("rsqStudents"));
            de.qStudents(de.rsqLoginTeachers().value(QStringLiteral("Teacher_No")).toInt());
            db::Recordset& students = de.rsqStudents();
            if (students.recordCount() > 0)
                moveToStudent(students, studentNo, previousPosition);
            refreshed = true;
        }
        db::Recordset& rs = de.rsqStudents();
        if (!rs.isNull(kBestScore))
            bestScore = rs.value(kBestScore).toInt();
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
    if (fallbackPosition >= 1 && fallbackPosition <= students.recordCount())
        students.setAbsolutePosition(fallbackPosition);
    else
        students.moveFirst();
}

} // namespace mx
