#pragma once
// Rows of a small school for database tests, written on the owner's
// connection of an installed scores database (scores through the data
// environment's own insert).
#include "support/scoresdb.h"

#include "database/dataenvironment.h"

#include <QDateTime>
#include <array>

namespace testsupport {

using db::Param;

// Rows arranged on the owner's connection (scores through deMirthel's own
// insert statement).
class School {
public:
    explicit School(EngineDb& scores) : m_con(scores.owner()) {}

    qint32 teacher(const QString& title, const QString& first, const QString& last)
    {
        m_con.execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\") "
                                     "VALUES (?, ?, ?)"),
                      {Param::text(title), Param::text(first), Param::text(last)});
        return last_(QStringLiteral("Teacher_No"), QStringLiteral("mxTeachers"));
    }

    qint32 student(qint32 teacher, const QString& first, const QString& last, int year = 3, int best = 0,
                   const QDateTime& bestDate = {}, int bestTime = 0)
    {
        m_con.execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_Year\", "
                                     "\"Student_Teacher_No\", \"Student_BestScore\", \"Student_BestDate\", "
                                     "\"Student_BestTime\", \"Student_MLevel\") VALUES (?, ?, ?, ?, ?, ?, ?, 4)"),
                      {Param::text(first), Param::text(last), Param::integer(qint16(year)), Param::lng(teacher),
                       Param::integer(qint16(best)),
                       bestDate.isValid() ? Param::date(bestDate) : Param::null(Param::Type::Date),
                       Param::integer(qint16(bestTime))});
        return last_(QStringLiteral("Student_No"), QStringLiteral("mxStudents"));
    }

    // A test of the student; mLevel is the multiplication level.
    qint32 score(qint32 student, const QDateTime& date, int overall, int mLevel = 1)
    {
        return score(student, date, overall, std::array<int, 4> {mLevel, 1, 1, 1});
    }

    // A test of the student at these levels (M, A, S, D).
    qint32 score(qint32 student, const QDateTime& date, int overall, const std::array<int, 4>& levels)
    {
        db::ScoreRecord s;
        s.studentNo = student;
        s.date = date;
        s.level = levels;
        s.overallScore = overall;
        db::deMirthel().addScore(s);
        return last_(QStringLiteral("Maths_Key"), QStringLiteral("mxMathsScores"));
    }

    void levelPassed(qint32 student, int op, int level, const QDateTime& passed, const QDateTime& certified = {})
    {
        m_con.execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_Operator\", \"Level_No\", "
                                     "\"Level_Passed_Date\", \"Level_Certificate_Date\") VALUES (?, ?, ?, ?, ?)"),
                      {Param::lng(student), Param::integer(qint16(op)), Param::integer(qint16(level)), Param::date(passed),
                       certified.isValid() ? Param::date(certified) : Param::null(Param::Type::Date)});
    }

    int count(const QString& from, const db::Params& params = {})
    {
        return m_con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + from, params)
            ->value(QStringLiteral("N"))
            .toInt();
    }

private:
    qint32 last_(const QString& key, const QString& table)
    {
        return m_con.query(QStringLiteral("SELECT MAX(\"%1\") AS \"K\" FROM \"%2\"").arg(key, table))
            ->value(QStringLiteral("K"))
            .toInt();
    }

    db::Connection& m_con;
};

} // namespace testsupport
