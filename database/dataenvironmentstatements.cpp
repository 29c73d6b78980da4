// The statements the program runs on the data environment's connections,
// besides its named commands. Every value is a bound parameter.
#include "dataenvironment.h"
#include "password.h"
#include "schema.h"

#include <cmath>

namespace db {

namespace {

// Fractions are kept with two decimals.
double twoDecimals(double fraction)
{
    return std::round(fraction * 100.0) / 100.0;
}

qint16 small(int value)
{
    return static_cast<qint16>(value);
}

} // namespace

std::unique_ptr<Recordset> DataEnvironment::onlySampleStudentRows()
{
    return conReadOnly().query(QStringLiteral("SELECT \"Student_FName\" AS \"FName\", \"Student_LName\" AS \"LName\", "
                                              "\"Student_Password\" AS \"sPassword\" FROM \"mxStudents\""));
}

bool DataEnvironment::holdsOnlySampleStudent()
{
    const auto rows = onlySampleStudentRows();
    if (rows->recordCount() != 1)
        return false;
    rows->moveFirst();
    return rows->value(QStringLiteral("FName")).toString() == QLatin1String("Sample")
        && rows->value(QStringLiteral("LName")).toString() == QLatin1String("Student")
        && passwordMatches(rows->value(QStringLiteral("sPassword")), schema::samplePassword());
}

void DataEnvironment::addScore(const ScoreRecord& s)
{
    Params params {Param::lng(s.studentNo), Param::date(s.date)};
    // Per operator in the column order M, S, A, D.
    for (int op : {0, 2, 1, 3})
        params << Param::integer(small(s.level[op])) << Param::integer(small(s.score[op]))
               << Param::dbl(twoDecimals(s.percent[op]));
    params << Param::integer(small(s.time)) << Param::integer(small(s.overallScore))
           << Param::integer(small(s.overallLevel)) << Param::dbl(twoDecimals(s.overallPercent));
    conTestUpdates().execute(
        QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", "
                       "\"Maths_MLvl\", \"Maths_MScore\", \"Maths_MPct\", \"Maths_SLvl\", \"Maths_SScore\", \"Maths_SPct\", "
                       "\"Maths_ALvl\", \"Maths_AScore\", \"Maths_APct\", \"Maths_DLvl\", \"Maths_DScore\", \"Maths_DPct\", "
                       "\"Maths_Time\", \"Maths_OScore\", \"Maths_OLvl\", \"Maths_OPct\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        params);
}

std::unique_ptr<Recordset> DataEnvironment::levelPassedRows(qint32 studentNo, int levelOperator, int levelNo)
{
    return conTestUpdates().query(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE (\"Student_No\" = ?) "
                                                 "AND (\"Level_Operator\" = ?) AND (\"Level_No\" = ?)"),
                                  {Param::lng(studentNo), Param::integer(small(levelOperator)),
                                   Param::integer(small(levelNo))});
}

void DataEnvironment::insertLevelPassed(qint32 studentNo, int levelNo, int levelOperator, const QDateTime& passed)
{
    conTestUpdates().execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_No\", "
                                            "\"Level_Operator\", \"Level_Passed_Date\") VALUES (?, ?, ?, ?)"),
                             {Param::lng(studentNo), Param::integer(small(levelNo)),
                              Param::integer(small(levelOperator)), Param::date(passed)});
}

bool DataEnvironment::recordLevelPassed(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& passed)
{
    if (levelPassedRows(studentNo, levelOperator, levelNo)->recordCount() > 0)
        return false;
    try {
        insertLevelPassed(studentNo, levelNo, levelOperator, passed);
    } catch (const Error&) {
        // Another computer may have recorded it in between (the unique key
        // refuses a second row): then it is recorded, and this is no error.
        if (levelPassedRows(studentNo, levelOperator, levelNo)->recordCount() > 0)
            return false;
        throw;
    }
    return true;
}

int DataEnvironment::studentCount()
{
    auto rs = conTestUpdates().query(
        QStringLiteral("SELECT COUNT(\"Student_No\") AS \"RecCount\" FROM \"mxStudents\""));
    return rs->value(QStringLiteral("RecCount")).toInt();
}

int DataEnvironment::deleteStudent(qint32 studentNo)
{
    // The schema's cascading delete takes the scores and levels passed along.
    return conTestUpdates().execute(QStringLiteral("DELETE FROM \"mxStudents\" WHERE (\"Student_No\" = ?)"),
                                    {Param::lng(studentNo)});
}

std::unique_ptr<Recordset> DataEnvironment::studentsOfTeacher(qint32 teacherNo)
{
    return conReadOnly().query(
        QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE (\"Student_Teacher_No\" = ?)"),
        {Param::lng(teacherNo)});
}

int DataEnvironment::deleteTeacher(qint32 teacherNo)
{
    return conTestUpdates().execute(QStringLiteral("DELETE FROM \"mxTeachers\" WHERE (\"Teacher_No\" = ?)"),
                                    {Param::lng(teacherNo)});
}

void DataEnvironment::setStudentPassword(qint32 studentNo, const QString& typed)
{
    const QString hash = hashPassword(typed);
    conTestUpdates().execute(
        QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Password\" = ? WHERE (\"Student_No\" = ?)"),
        {Param::text(hash), Param::lng(studentNo)});
}

void DataEnvironment::setTeacherPassword(qint32 teacherNo, const QString& typed)
{
    const QString hash = hashPassword(typed);
    conTestUpdates().execute(
        QStringLiteral("UPDATE \"mxTeachers\" SET \"Teacher_Password\" = ? WHERE (\"Teacher_No\" = ?)"),
        {Param::text(hash), Param::lng(teacherNo)});
}

int DataEnvironment::moveAllStudentsUpAYear()
{
    return conTestUpdates().execute(
        QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Year\" = (\"Student_Year\" + 1)"));
}

int DataEnvironment::purgeScoresBefore(const QDate& day)
{
    return conTestUpdates().execute(QStringLiteral("DELETE FROM \"mxMathsScores\" WHERE (\"Maths_Date\" < ?)"),
                                    {Param::date(QDateTime(day, QTime(0, 0)))});
}

int DataEnvironment::markCertificatesPrinted(qint32 studentNo, int levelNo, const QDateTime& printed)
{
    return conTestUpdates().execute(
        QStringLiteral("UPDATE \"mxLevelsPassed\" SET \"Level_Certificate_Date\" = ? WHERE (\"Student_No\" = ?) "
                       "AND (\"Level_No\" = ?) AND (\"Level_Certificate_Date\" IS NULL)"),
        {Param::date(printed), Param::lng(studentNo), Param::integer(small(levelNo))});
}

} // namespace db
