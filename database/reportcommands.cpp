#include "reportcommands.h"
#include "schema.h"

#include <QStringList>

namespace db::reports {

namespace {

// The student columns every date-range report groups by or shows.
const QString kStudentColumns = QStringLiteral(
    "\"s\".\"Student_No\", \"s\".\"Student_FName\", \"s\".\"Student_LName\", \"s\".\"Student_Teacher_No\", "
    "\"s\".\"Student_Year\"");

// Both date parameters, once: strictly after the first, strictly before the
// second.
const QList<int> kRange {0, 1};

// The key of a student's first (or last) test in the range, in recorded
// order: by date, then by key. One index seek per student.
QString rangeEndKey(const QString& studentColumn, bool last)
{
    const QString direction = last ? QStringLiteral(" DESC") : QString();
    return QStringLiteral("(SELECT \"k\".\"Maths_Key\" FROM \"mxMathsScores\" AS \"k\" "
                          "WHERE \"k\".\"Maths_Student_No\" = %1 AND \"k\".\"Maths_Date\" > ? AND \"k\".\"Maths_Date\" < ? "
                          "ORDER BY \"k\".\"Maths_Date\"%2, \"k\".\"Maths_Key\"%2 LIMIT 1)")
        .arg(studentColumn, direction);
}

QString byLastName()
{
    // The name order with the table's alias in front of each column.
    return QStringLiteral("LOWER(COALESCE(\"s\".\"Student_LName\", '')), LOWER(COALESCE(\"s\".\"Student_FName\", '')), "
                          "\"s\".\"Student_No\"");
}

// A student's scores in the range joined to the student, grouped per student.
QString groupedScores(const QString& aggregates, const QString& order)
{
    return QStringLiteral("SELECT %1, %2 "
                          "FROM \"mxStudents\" AS \"s\" INNER JOIN \"mxMathsScores\" AS \"m\" "
                          "ON \"s\".\"Student_No\" = \"m\".\"Maths_Student_No\" "
                          "WHERE \"m\".\"Maths_Date\" > ? AND \"m\".\"Maths_Date\" < ? "
                          "GROUP BY %1 ORDER BY %3")
        .arg(kStudentColumns, aggregates, order);
}

} // namespace

Sql mostImprovedSql()
{
    // "f" is the first test in the range. FirstScore replaces a first score
    // of 0 by 1, and so does the divisor of ImprovePerc (a fraction: 0.125
    // for an eighth better).
    const QString firstNonZero =
        QStringLiteral("CASE WHEN \"f\".\"Maths_OScore\" = 0 THEN 1 ELSE \"f\".\"Maths_OScore\" END");
    const QString improve = QStringLiteral("\"b\".\"BestScore\" - \"f\".\"Maths_OScore\"");
    return {QStringLiteral("SELECT %1, \"b\".\"BestScore\", %2 AS \"FirstScore\", %3 AS \"ImproveScore\", "
                           "CAST(%3 AS DOUBLE PRECISION) / %2 AS \"ImprovePerc\" "
                           "FROM (SELECT \"Maths_Student_No\", MAX(\"Maths_OScore\") AS \"BestScore\" FROM \"mxMathsScores\" "
                           "WHERE \"Maths_Date\" > ? AND \"Maths_Date\" < ? GROUP BY \"Maths_Student_No\") AS \"b\" "
                           "INNER JOIN \"mxStudents\" AS \"s\" ON \"s\".\"Student_No\" = \"b\".\"Maths_Student_No\" "
                           "INNER JOIN \"mxMathsScores\" AS \"f\" ON \"f\".\"Maths_Key\" = %4 "
                           "ORDER BY \"ImprovePerc\" DESC NULLS LAST, \"s\".\"Student_No\"")
                .arg(kStudentColumns, firstNonZero, improve, rangeEndKey(QStringLiteral("\"b\".\"Maths_Student_No\""), false)),
            kRange + kRange};
}

Sql achievementSql()
{
    // Only students whose teacher exists.
    return {QStringLiteral("SELECT %1, MAX(\"m\".\"Maths_OScore\") AS \"BestScore\" "
                           "FROM (\"mxTeachers\" AS \"t\" INNER JOIN \"mxStudents\" AS \"s\" "
                           "ON \"t\".\"Teacher_No\" = \"s\".\"Student_Teacher_No\") "
                           "INNER JOIN \"mxMathsScores\" AS \"m\" ON \"s\".\"Student_No\" = \"m\".\"Maths_Student_No\" "
                           "WHERE \"m\".\"Maths_Date\" > ? AND \"m\".\"Maths_Date\" < ? "
                           "GROUP BY %1 "
                           "ORDER BY \"BestScore\" DESC NULLS LAST, \"s\".\"Student_No\"")
                .arg(kStudentColumns),
            kRange};
}

Sql useageSql()
{
    return {groupedScores(QStringLiteral("COUNT(*) AS \"Scores\""), byLastName()), kRange};
}

Sql difficultySql()
{
    // Per operator: aaX the level of the first test in the range, bbX that of
    // the last, XX their difference; a student is listed when any
    // difference is below 0. "f" and "l" are the first and last tests.
    const struct {
        char op;
        const char* column;
    } ops[] = {{'M', "Maths_MLvl"}, {'A', "Maths_ALvl"}, {'S', "Maths_SLvl"}, {'D', "Maths_DLvl"}};
    QStringList selected, falls;
    for (const auto& o : ops) {
        const QString op(QLatin1Char(o.op));
        const QString aa = QStringLiteral("\"f\".\"%1\"").arg(QLatin1String(o.column));
        const QString bb = QStringLiteral("\"l\".\"%1\"").arg(QLatin1String(o.column));
        selected << QStringLiteral("%1 AS \"aa%3\", %2 AS \"bb%3\", %2 - %1 AS \"%3%3\"").arg(aa, bb, op);
        falls << QStringLiteral("%2 - %1 < 0").arg(aa, bb);
    }
    const QString student = QStringLiteral("\"mxStudents\".\"Student_No\"");
    return {QStringLiteral("SELECT %1, %2 "
                           "FROM (SELECT \"Student_No\" AS \"No\", %3 AS \"FirstKey\", %4 AS \"LastKey\" "
                           "FROM \"mxStudents\") AS \"r\" "
                           "INNER JOIN \"mxStudents\" AS \"s\" ON \"s\".\"Student_No\" = \"r\".\"No\" "
                           "INNER JOIN \"mxMathsScores\" AS \"f\" ON \"f\".\"Maths_Key\" = \"r\".\"FirstKey\" "
                           "INNER JOIN \"mxMathsScores\" AS \"l\" ON \"l\".\"Maths_Key\" = \"r\".\"LastKey\" "
                           "WHERE %5 ORDER BY %6")
                .arg(kStudentColumns, selected.join(QStringLiteral(", ")), rangeEndKey(student, false),
                     rangeEndKey(student, true), falls.join(QStringLiteral(" OR ")), byLastName()),
            kRange + kRange};
}

Sql studentLevelsSql()
{
    return {QStringLiteral("SELECT * FROM \"mxStudents\" ORDER BY %1").arg(schema::studentsByLastNameSql()), {}};
}

QString certificatesParentSql(bool reprint)
{
    // One row per student and level; the student's teacher must exist.
    return QStringLiteral("SELECT \"s\".\"Student_No\", \"s\".\"Student_Teacher_No\" AS \"Teacher_No\", "
                          "%1 AS \"Student_Name\", \"s\".\"Student_FName\", %2 AS \"Teacher_Name\", "
                          "\"l\".\"Level_No\", \"s\".\"Student_Year\" "
                          "FROM (\"mxTeachers\" AS \"t\" INNER JOIN \"mxStudents\" AS \"s\" "
                          "ON \"t\".\"Teacher_No\" = \"s\".\"Student_Teacher_No\") "
                          "INNER JOIN \"mxLevelsPassed\" AS \"l\" ON \"s\".\"Student_No\" = \"l\".\"Student_No\" "
                          "WHERE \"l\".\"Level_Certificate_Date\" %3 "
                          "GROUP BY \"s\".\"Student_No\", \"s\".\"Student_Teacher_No\", \"s\".\"Student_FName\", "
                          "\"s\".\"Student_LName\", \"t\".\"Teacher_Title\", \"t\".\"Teacher_FName\", "
                          "\"t\".\"Teacher_LName\", \"l\".\"Level_No\", \"s\".\"Student_Year\" "
                          "ORDER BY \"s\".\"Student_No\", \"l\".\"Level_No\"")
        .arg(schema::studentNameSql(), schema::teacherNameSql(),
             reprint ? QStringLiteral("IS NOT NULL") : QStringLiteral("IS NULL"));
}

QString certificatesChildSql(bool reprint)
{
    return QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"Student_No\", \"Level_No\", \"Level_Operator\"")
        .arg(reprint ? QStringLiteral("qCertificatesSub_Reprint") : QStringLiteral("qCertificatesSub"));
}

QString certificatesChildName(bool reprint)
{
    return reprint ? QStringLiteral("repCertificatesSub_Reprint") : QStringLiteral("repCertificatesSub");
}

} // namespace db::reports
