#pragma once
#include "dataenvironment.h"
#include "param.h"

#include <QList>
#include <QString>

// The texts of the statements that change data, with their values in
// order. The data environment runs them; on a school's server the same
// texts are the bodies of the functions a classroom login calls instead (so
// both always write the same rows).
namespace db::recording {

// Who may run a write through the server's function: a teacher's session
// only, or also the session of the pupil whose number the statement names.
enum class Right { Teacher, OwnStudent };

struct Write {
    QString function;             // the server function's name
    QString sql;                  // with "?" markers
    QList<Param::Type> types;     // of the values, in order
    Right right = Right::Teacher;
    QList<int> students;          // OwnStudent: 1-based places of the pupil's number
    QString returns;              // empty: the rows affected; else the columns of its rows, "name type, ..."
};

// Every write, by function name: "add_score", "record_level_passed",
// "update_student_after_test", "record_test", "delete_student",
// "delete_teacher", "move_all_students_up_a_year", "purge_scores_before",
// "mark_certificate_printed".
const QList<Write>& writes();
const Write& write(const QString& function);

// A test raises each operator at most once.
constexpr int kRiseSlots = 4;

// The score row of a test and its values.
QString scoreInsert();
Params scoreParams(const ScoreRecord& s);
// Levels passed, `rows` of them; a row already there (the same student,
// operator and level) is left as it is.
QString levelsPassedInsert(qsizetype rows);
Params levelsPassedParams(qint32 studentNo, const QList<LevelPassed>& passed, const QDateTime& date);
// The student row after a test; the row as written comes back (best score,
// time and date).
QString studentUpdate();
Params studentParams(const StudentAfterTest& s);
// A marked test whole (PostgreSQL): score row, levels passed (kRiseSlots
// slots, an empty one NULL) and the student row in one statement.
const QString& recordTestText();
Params recordTestParams(const ScoreRecord& score, const QList<LevelPassed>& passed, const QDateTime& passedDate,
                        const StudentAfterTest& student);

// Whether the row as written holds this test as its new best.
bool holdsNewBest(const QVariant& bestScore, const QVariant& bestTime, const QVariant& bestDate,
                  const StudentAfterTest& s);

// The same text with its "?" markers numbered $first, $first+1, ... (the
// form of a function body's or a protocol statement's parameters).
QString numbered(const QString& sql, int first = 1);

} // namespace db::recording
