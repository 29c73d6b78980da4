// The statements the program runs on the data environment's connections,
// besides its named commands. Every value is a bound parameter.
#include "dataenvironment.h"
#include "password.h"
#include "schema.h"
#include "sqlvalue.h"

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

namespace {

// The score row of a test and its values.
QString scoreInsert()
{
    return QStringLiteral(
        "INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", "
        "\"Maths_MLvl\", \"Maths_MScore\", \"Maths_MPct\", \"Maths_SLvl\", \"Maths_SScore\", \"Maths_SPct\", "
        "\"Maths_ALvl\", \"Maths_AScore\", \"Maths_APct\", \"Maths_DLvl\", \"Maths_DScore\", \"Maths_DPct\", "
        "\"Maths_Time\", \"Maths_OScore\", \"Maths_OLvl\", \"Maths_OPct\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

Params scoreParams(const ScoreRecord& s)
{
    Params params {Param::lng(s.studentNo), Param::date(s.date)};
    // Per operator in the column order M, S, A, D.
    for (int op : {0, 2, 1, 3})
        params << Param::integer(small(s.level[op])) << Param::integer(small(s.score[op]))
               << Param::dbl(twoDecimals(s.percent[op]));
    params << Param::integer(small(s.time)) << Param::integer(small(s.overallScore))
           << Param::integer(small(s.overallLevel)) << Param::dbl(twoDecimals(s.overallPercent));
    return params;
}

// Levels passed, `rows` of them; a row already there (the same student,
// operator and level) is left as it is.
QString levelsPassedInsert(qsizetype rows)
{
    QStringList values;
    for (qsizetype i = 0; i < rows; ++i)
        values << QStringLiteral("(?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_No\", \"Level_Operator\", "
                          "\"Level_Passed_Date\") VALUES ")
        + values.join(QStringLiteral(", ")) + QStringLiteral(" ON CONFLICT DO NOTHING");
}

Params levelsPassedParams(qint32 studentNo, const QList<LevelPassed>& passed, const QDateTime& date)
{
    Params params;
    for (const LevelPassed& p : passed)
        params << Param::lng(studentNo) << Param::integer(small(p.levelNo)) << Param::integer(small(p.levelOperator))
               << Param::date(date);
    return params;
}

// The student row after a test. Every SET sees the row as it was, so the
// best is compared with the stored one in the same statement; the row as
// written comes back.
QString studentUpdate()
{
    const QString beats = QStringLiteral("(? = 1 AND (\"Student_BestScore\" < ? OR (\"Student_BestScore\" = ? "
                                         "AND \"Student_BestTime\" > ?)))");
    return QStringLiteral("UPDATE \"mxStudents\" SET \"Student_MLevel\" = ?, \"Student_MStatus\" = ?, "
                          "\"Student_ALevel\" = ?, \"Student_AStatus\" = ?, \"Student_SLevel\" = ?, "
                          "\"Student_SStatus\" = ?, \"Student_DLevel\" = ?, \"Student_DStatus\" = ?, "
                          "\"Student_BestDate\" = CASE WHEN %1 THEN ? ELSE \"Student_BestDate\" END, "
                          "\"Student_BestTime\" = CASE WHEN %1 THEN ? ELSE \"Student_BestTime\" END, "
                          "\"Student_BestScore\" = CASE WHEN %1 THEN ? ELSE \"Student_BestScore\" END "
                          "WHERE (\"Student_No\" = ?) "
                          "RETURNING \"Student_BestScore\", \"Student_BestTime\", \"Student_BestDate\"")
        .arg(beats);
}

Params studentParams(const StudentAfterTest& s)
{
    Params params;
    for (int op = 0; op < 4; ++op)
        params << Param::integer(small(s.level[op])) << Param::integer(small(s.status[op]));
    const Params beats {Param::integer(s.qualifies ? 1 : 0), Param::lng(s.totalScore), Param::lng(s.totalScore),
                        Param::lng(s.time)};
    params << beats << Param::date(s.scoreDate) << beats << Param::integer(small(s.time)) << beats
           << Param::integer(small(s.totalScore)) << Param::lng(s.studentNo);
    return params;
}

// Whether the row as written holds this test as its new best: a new best
// carries the test's score, time and date (a best stored before cannot have
// the same moment of marking).
bool holdsNewBest(const QVariant& bestScore, const QVariant& bestTime, const QVariant& bestDate,
                  const StudentAfterTest& s)
{
    const auto date = sqlvalue::toDateTime(bestDate);
    return s.qualifies && bestScore.toInt() == s.totalScore && bestTime.toInt() == s.time && date
        && sqlvalue::dateText(*date) == sqlvalue::dateText(s.scoreDate);
}

StudentWritten studentWritten(Recordset& row, const StudentAfterTest& s)
{
    if (row.recordCount() == 0)
        return {};
    row.moveFirst();
    return {true, holdsNewBest(row.value(QStringLiteral("Student_BestScore")),
                               row.value(QStringLiteral("Student_BestTime")),
                               row.value(QStringLiteral("Student_BestDate")), s)};
}

// A test raises each operator at most once.
constexpr int kRiseSlots = 4;

// A marked test whole, for PostgreSQL: each part of a WITH runs once, to its
// end, all or nothing with the statement. The levels passed have a slot per
// operator, an empty one (NULL) inserting nothing: one text for every test,
// prepared once per connection and then only executed. The casts type the
// slots' values, which a VALUES list would leave as text.
const QString& recordTestText()
{
    static const QString text = [] {
        QStringList rises;
        for (int i = 0; i < kRiseSlots; ++i)
            rises << QStringLiteral("(CAST(? AS SMALLINT), CAST(? AS SMALLINT))");
        return QStringLiteral("WITH \"Score\" AS (") + scoreInsert()
            + QStringLiteral("), \"Passed\" AS (INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_No\", "
                             "\"Level_Operator\", \"Level_Passed_Date\") SELECT CAST(? AS INTEGER), \"Level\", "
                             "\"Operator\", CAST(? AS TIMESTAMP) FROM (VALUES ")
            + rises.join(QStringLiteral(", "))
            + QStringLiteral(") AS \"Rises\" (\"Operator\", \"Level\") WHERE \"Level\" IS NOT NULL "
                             "ON CONFLICT DO NOTHING), \"Student\" AS (")
            + studentUpdate() + QStringLiteral(") SELECT * FROM \"Student\"");
    }();
    return text;
}

Params recordTestParams(const ScoreRecord& score, const QList<LevelPassed>& passed, const QDateTime& passedDate,
                        const StudentAfterTest& student)
{
    Params params = scoreParams(score);
    params << Param::lng(student.studentNo) << Param::date(passedDate);
    for (int i = 0; i < kRiseSlots; ++i) {
        if (i < passed.size())
            params << Param::integer(small(passed[i].levelOperator)) << Param::integer(small(passed[i].levelNo));
        else
            params << Param::null(Param::Type::Integer) << Param::null(Param::Type::Integer);
    }
    params << studentParams(student);
    return params;
}

} // namespace

void DataEnvironment::addScore(const ScoreRecord& s)
{
    conTestUpdates().execute(scoreInsert(), scoreParams(s));
}

std::unique_ptr<Recordset> DataEnvironment::levelPassedRows(qint32 studentNo, int levelOperator, int levelNo)
{
    return conTestUpdates().query(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE (\"Student_No\" = ?) "
                                                 "AND (\"Level_Operator\" = ?) AND (\"Level_No\" = ?)"),
                                  {Param::lng(studentNo), Param::integer(small(levelOperator)),
                                   Param::integer(small(levelNo))});
}

bool DataEnvironment::recordLevelPassed(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& passed)
{
    // The unique key of (student, operator, level) keeps the first row, also
    // when another computer records the same level at the same moment.
    return conTestUpdates().execute(levelsPassedInsert(1),
                                    levelsPassedParams(studentNo, {{levelOperator, levelNo}}, passed))
        > 0;
}

StudentWritten DataEnvironment::updateStudentAfterTest(const StudentAfterTest& student)
{
    const auto row = conTestUpdates().query(studentUpdate(), studentParams(student));
    return studentWritten(*row, student);
}

std::optional<StudentWritten> DataEnvironment::recordTestAtOnce(const ScoreRecord& score,
                                                                const QList<LevelPassed>& passed,
                                                                const QDateTime& passedDate,
                                                                const StudentAfterTest& student)
{
    Connection& con = conTestUpdates();
    if (con.engine() != Engine::PostgreSQL || con.inTransaction() || passed.size() > kRiseSlots)
        return std::nullopt;
    // The row read straight off the statement: no recordset for one row.
    StudentWritten written;
    con.forEachRow(recordTestText(), recordTestParams(score, passed, passedDate, student), [&](const QSqlQuery& row) {
        written = {true, holdsNewBest(row.value(0), row.value(1), row.value(2), student)};
    });
    return written;
}

void DataEnvironment::prepareTestRecording()
{
    Connection& con = conTestUpdates();
    if (con.engine() == Engine::PostgreSQL && !con.inTransaction())
        con.prepare(recordTestText());
}

int DataEnvironment::studentCount()
{
    auto rs = conTestUpdates().query(
        QStringLiteral("SELECT COUNT(\"Student_No\") AS \"RecCount\" FROM \"mxStudents\""));
    return rs->value(QStringLiteral("RecCount")).toInt();
}

bool DataEnvironment::studentExists(qint32 studentNo)
{
    return conTestUpdates()
               .query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE (\"Student_No\" = ?)"),
                      {Param::lng(studentNo)})
               ->recordCount()
        > 0;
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
    // Every row before the day goes, or none does.
    Connection& con = conTestUpdates();
    int deleted = 0;
    con.transaction([&] {
        deleted = con.execute(QStringLiteral("DELETE FROM \"mxMathsScores\" WHERE (\"Maths_Date\" < ?)"),
                              {Param::date(QDateTime(day, QTime(0, 0)))});
    });
    return deleted;
}

int DataEnvironment::markCertificatePrinted(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& printed)
{
    return conTestUpdates().execute(
        QStringLiteral("UPDATE \"mxLevelsPassed\" SET \"Level_Certificate_Date\" = ? WHERE (\"Student_No\" = ?) "
                       "AND (\"Level_Operator\" = ?) AND (\"Level_No\" = ?) AND (\"Level_Certificate_Date\" IS NULL)"),
        {Param::date(printed), Param::lng(studentNo), Param::integer(small(levelOperator)),
         Param::integer(small(levelNo))});
}

} // namespace db
