#include "recordingsql.h"
#include "sqlvalue.h"

#include <cmath>

namespace db::recording {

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

namespace {

QList<Param::Type> typesOf(const Params& params)
{
    QList<Param::Type> types;
    for (const Param& p : params)
        types << p.type;
    return types;
}

const QString kBestColumns = QStringLiteral("\"Student_BestScore\" SMALLINT, \"Student_BestTime\" SMALLINT, "
                                            "\"Student_BestDate\" TIMESTAMP");

QList<Write> buildWrites()
{
    using T = Param::Type;
    const ScoreRecord score;
    const StudentAfterTest student;
    const int scoreValues = int(scoreParams(score).size());
    const int studentValues = int(studentParams(student).size());
    const int testValues = int(recordTestParams(score, {}, {}, student).size());
    return {
        {QStringLiteral("add_score"), scoreInsert(), typesOf(scoreParams(score)), Right::OwnStudent, {1}, {}},
        {QStringLiteral("record_level_passed"), levelsPassedInsert(1),
         typesOf(levelsPassedParams(0, {{0, 1}}, {})), Right::OwnStudent, {1}, {}},
        {QStringLiteral("update_student_after_test"), studentUpdate(), typesOf(studentParams(student)),
         Right::OwnStudent, {studentValues}, kBestColumns},
        // The pupil's number stands in the score row, the levels passed
        // and the student row.
        {QStringLiteral("record_test"), recordTestText(), typesOf(recordTestParams(score, {}, {}, student)),
         Right::OwnStudent, {1, scoreValues + 1, testValues}, kBestColumns},
        // The schema's cascading delete takes the scores and levels passed along.
        {QStringLiteral("delete_student"), QStringLiteral("DELETE FROM \"mxStudents\" WHERE (\"Student_No\" = ?)"),
         {T::Long}},
        {QStringLiteral("delete_teacher"), QStringLiteral("DELETE FROM \"mxTeachers\" WHERE (\"Teacher_No\" = ?)"),
         {T::Long}},
        {QStringLiteral("move_all_students_up_a_year"),
         QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Year\" = (\"Student_Year\" + 1)"), {}},
        {QStringLiteral("purge_scores_before"),
         QStringLiteral("DELETE FROM \"mxMathsScores\" WHERE (\"Maths_Date\" < ?)"), {T::Date}},
        {QStringLiteral("mark_certificate_printed"),
         QStringLiteral("UPDATE \"mxLevelsPassed\" SET \"Level_Certificate_Date\" = ? WHERE (\"Student_No\" = ?) "
                        "AND (\"Level_Operator\" = ?) AND (\"Level_No\" = ?) AND (\"Level_Certificate_Date\" IS NULL)"),
         {T::Date, T::Long, T::Integer, T::Integer}},
    };
}

} // namespace

const QList<Write>& writes()
{
    static const QList<Write> all = buildWrites();
    return all;
}

const Write& write(const QString& function)
{
    for (const Write& w : writes())
        if (w.function == function)
            return w;
    throw Error::usage(QStringLiteral("There is no write named %1").arg(function));
}

QString numbered(const QString& sql, int first)
{
    QString out;
    out.reserve(sql.size() + sql.size() / 4);
    bool quoted = false;
    int n = first;
    for (const QChar c : sql) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u'?' && !quoted)
            out += u'$' + QString::number(n++);
        else
            out += c;
    }
    return out;
}

} // namespace db::recording
