/*
 * Ties the current student to the levels held, the sheet settings and the score recording, and
 * re-emits the callbacks of its parts as signals. Choosing another student reloads the levels, and
 * the outcome of that read is kept: after a failed one, AddScore, UpdateMirthel and RecordTest
 * store nothing. A flag marks a newly stored personal best until the best scores have been fetched
 * again or the student changes.
 */
#include "mxdata.h"

#include "base/appstate.h"
#include "base/prompter.h"
#include "database/dataenvironment.h"

#include <array>

namespace mx {
namespace {

mxData* g_instance = nullptr;

} // namespace

mxData::mxData(QObject* parent) : QObject(parent)
{
    // A second engine leaves the registration alone; once the registered one is destroyed, the
    // next one constructed takes its place.
    if (!g_instance)
        g_instance = this;
    m_progress.onStatusPainted = [this](int relativeStatus, int operatorOffset) {
        emit PaintStatus(relativeStatus, operatorOffset);
    };
    m_progress.onLevelShown = [this](int operatorOffset, const QString& text) { emit LevelChanged(operatorOffset, text); };
    m_recorder.onBusy = [this](bool busy) { emit Busy(busy); };
}

mxData::~mxData()
{
    if (g_instance == this)
        g_instance = nullptr;
}

mxData* mxData::instance() { return g_instance; }

void mxData::setCurrentStudentNumber(qint32 number)
{
    if (number == m_studentNumber)
        return;
    // Emitted while the old number is still held, so a directly connected slot sees the student
    // who is leaving.
    emit HideTestGrid();
    m_studentNumber = number;
    m_bestRefresh = false;
    ReadLevels();
}

void mxData::setCurrentStudent(const db::Recordset* students)
{
    const bool onRow = students && !students->eof() && !students->bof();
    // The name is in place before the number's setter emits its signals and reloads the levels;
    // the year follows only afterwards.
    setCurrentStudentName(onRow ? students->value(QStringLiteral("Name")).toString() : QString());
    setCurrentStudentNumber(onRow ? students->value(QStringLiteral("Student_No")).toInt() : -1);
    setCurrentStudentYear(onRow ? students->value(QStringLiteral("Student_Year")).toInt() : 0);
}

void mxData::ReadLevels()
{
    // Must come before the read: a new student at the same level as the last one would otherwise
    // count as unchanged, and no listener would be told.
    m_progress.invalidate();
    m_levelsRead = m_recorder.readLevels(m_studentNumber, m_progress);
    // A student whose levels are known is about to take a test.
    if (m_levelsRead == ScoreRecorder::LevelsRead::Read)
        m_recorder.prepareRecording();
}

bool mxData::InitialiseVars()
{
    try {
        auto& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsqControl"));
        // The first command of the run: it opens the scores database.
        de.qControl();
        // The query serves only to open the database; its rows are not used here, so the recordset
        // is closed again at once.
        de.closeRecordset(QStringLiteral("rsqControl"));
        m_sheet.initialise();
        return true;
    } catch (const db::Error& e) {
        if (!app::state().bDatabaseGone)
            ui::errorMessage(e.number(), e.description());
    } catch (const std::exception& e) {
        // An exception from outside the database layer has no number of its own, so it is shown
        // under the general statement error.
        if (!app::state().bDatabaseGone)
            ui::errorMessage(db::Error::kStatement, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void mxData::SetColumns() { m_sheet.setColumns(MaxLevel(), m_draw); }

QString mxData::gdbname() const { return db::DataEnvironment::dbName(); }

void mxData::setGdbname(const QString& path) { db::DataEnvironment::setDbName(path); }

void mxData::AddScore(int iTime, int iMu, int iSu, int iAd, int iDi, int& iTotScore, const QDateTime& dScoreDate)
{
    const std::array<int, 4> levels = {iMLevel(), iALevel(), iSLevel(), iDLevel()};
    // The parameters come as multiplication, subtraction, addition, division, but the record wants
    // operator order, so iAd moves ahead of iSu to match the levels above.
    const std::array<int, 4> right = {iMu, iAd, iSu, iDi};
    const db::ScoreRecord record = ScoreRecorder::scoreRecord(m_studentNumber, levels, right, iTime, dScoreDate);
    iTotScore = record.overallScore;
    if (!refusedForUnreadLevels())
        m_recorder.addScore(record);
}

// Each refusal also shows the error, so call this once per test. A student without a row is not
// refused here.
bool mxData::refusedForUnreadLevels() const
{
    if (m_levelsRead != ScoreRecorder::LevelsRead::Failed)
        return false;
    ScoreRecorder::reportAddScoreError(db::Error::kStatement,
                                       tr("The student's levels could not be read from the scores "
                                          "database, so this test was not stored."));
    return true;
}

void mxData::RecordLevelPassed(int iLevel, int iOperator)
{
    m_recorder.recordLevelPassed(m_studentNumber, iLevel, iOperator);
}

void mxData::UpdateMirthel(const QDateTime& dScoreDate, bool bQualifies, int iTime, int iTotScore, bool& bBestScore)
{
    // Silent like the write's own failures; the score was refused already.
    if (m_levelsRead == ScoreRecorder::LevelsRead::Failed)
        return;
    if (m_recorder.updateStudent(m_studentNumber, m_progress, dScoreDate, bQualifies, iTime, iTotScore)) {
        bBestScore = true;
        m_bestRefresh = true;
    }
}

ScoreRecorder::Written mxData::RecordTest(const db::ScoreRecord& score, const QList<db::LevelPassed>& passed,
                                          const QDateTime& dScoreDate, bool bQualifies, int iTime)
{
    if (refusedForUnreadLevels())
        return {};
    // The student row is built from the progress as it stands now, so the operators must have been
    // judged before this call.
    const ScoreRecorder::Written written = m_recorder.recordTest(
        score, passed,
        ScoreRecorder::studentAfterTest(m_studentNumber, m_progress, dScoreDate, bQualifies, iTime, score.overallScore));
    if (written.newBest)
        m_bestRefresh = true;
    return written;
}

void mxData::GetBestScores(qint32 iStudentNumber, QDateTime& dBestDate, int& iBestScore, int& iBestTime)
{
    // The pending flag goes in with the call and is cleared only when the call returns true;
    // otherwise the next call asks again.
    Q_UNUSED(iStudentNumber) // the student is the current row of the login list
    if (m_recorder.getBestScores(m_studentNumber, m_bestRefresh, dBestDate, iBestScore, iBestTime))
        m_bestRefresh = false;
}

} // namespace mx
