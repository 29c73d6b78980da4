#pragma once
#include "database/dataenvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace mx {

class LevelProgress;

// The engine's side of the scores database: reading the current student's
// levels and statuses, recording a marked test, the levels passed, the
// student row written back after marking, and the personal best.
//
// Every value reaches SQL as a bound parameter (through the data
// environment). A marked test is written in one transaction: its score row,
// the levels it passed and the student row are stored together or not at
// all, so a crash or a failure in between leaves nothing half-written.
class ScoreRecorder {
    Q_DECLARE_TR_FUNCTIONS(ScoreRecorder)

public:
    // What recording a marked test did.
    struct Written {
        bool stored = false;  // the score row, levels passed and student row are in
        bool newBest = false; // and the test is the student's new personal best
    };

    // Called with true before a database operation that may take a moment
    // and with false afterwards, also on error (the window's busy pointer).
    std::function<void(bool busy)> onBusy;

    // Added to the correct answers of an operator at a level: the question
    // counts of every lower level.
    static int weightOffset(int level);
    static int weightedScore(int level, int correct) { return correct + weightOffset(level); }
    // A share rounded to two decimals, as the scores table keeps it.
    static double roundedShare(int part, int whole);

    // The mxMathsScores row of a test. levels and correct are by operator
    // index order M, A, S, D.
    static db::ScoreRecord scoreRecord(qint32 studentNo, const std::array<int, 4>& levels,
                                       const std::array<int, 4>& correct, int time, const QDateTime& date);

    // The personal-best rule: a higher score, or the same score in less time.
    // A Null best never compares true.
    static bool beatsBest(const QVariant& bestScore, const QVariant& bestTime, int totalScore, int time);

    // What reading a student's levels found.
    enum class LevelsRead {
        Read,   // the student's row, read whole
        NoRow,  // no row for the student
        Failed, // the read failed: the row may hold anything
    };
    // Loads the student's levels and statuses into `levels`. Never reports: a
    // missing row keeps what is there, an error stops the read where it
    // happened. A database held by another computer is read again (see
    // db::retryWhileBusy).
    LevelsRead readLevels(qint32 studentNo, LevelProgress& levels) const;

    // Gets the database ready to record a test of the student just read
    // (see db::DataEnvironment::prepareTestRecording), so that the first
    // Stop takes no longer than the next ones. Fails silently: recording
    // prepares what it needs itself.
    void prepareRecording() const;

    // Inserts the test's row (tried again while another computer holds the
    // database); a failure is reported as "Error Adding Score".
    void addScore(const db::ScoreRecord& record) const;

    // The student row as a marked test leaves it: the levels and statuses
    // held in `levels`, and the test's part in the personal-best rule.
    static db::StudentAfterTest studentAfterTest(qint32 studentNo, const LevelProgress& levels,
                                                 const QDateTime& scoreDate, bool qualifies, int time,
                                                 int totalScore);

    // Records a marked test in one transaction: the score row, then each
    // level passed (dated now), then the student row. A level passed that
    // the database refuses is reported (number: description) and the test
    // is stored without it. While another computer holds the database the
    // whole transaction is tried again (see db::retryWhileBusy). When the
    // score row or the student row cannot be written, nothing of the test
    // is stored and "Error Adding Score" reports why (a pupil removed
    // meanwhile in those words).
    Written recordTest(const db::ScoreRecord& record, const QList<db::LevelPassed>& passed,
                       const db::StudentAfterTest& student) const;

    // Records a level passed unless the student has passed it before (the
    // first date is kept). Errors go to the caller (db::Error).
    void recordLevelPassed(qint32 studentNo, int level, int levelOperator) const;

    // Writes the levels and statuses back to the student's row, with a new
    // personal best when a qualifying test beat the stored one. True when it
    // stored a new best. Fails silently: on error nothing is written.
    bool updateStudent(qint32 studentNo, const LevelProgress& levels, const QDateTime& scoreDate,
                       bool qualifies, int time, int totalScore) const;

    // Personal best of the student on the current row of rsqStudents. When
    // refreshStudents is set, rsqStudents is first run again for the login
    // teacher and brought back to the student's row. An out value whose
    // column is Null keeps what the caller passed in. Fails silently.
    // True when rsqStudents was refreshed.
    bool getBestScores(qint32 studentNo, bool refreshStudents, QDateTime& bestDate, int& bestScore,
                       int& bestTime) const;

    // "Error Adding Score": number and description of why a test was not
    // stored.
    static void reportAddScoreError(int number, const QString& description);

private:
    class Busy;
    // A failure as a teacher can understand it: a test refused because its
    // pupil has been removed (by another computer) says so.
    static db::Error explained(const db::Error& failure, qint32 studentNo);
    // The row of the student, or else the row at fallbackPosition (1-based).
    static void moveToStudent(db::Recordset& students, qint32 studentNo, int fallbackPosition);
};

} // namespace mx
