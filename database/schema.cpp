/*
 * Describes the database once as lists of tables, indexes and views, and turns them into the SQL
 * that creates, drops and detects it on SQLite or PostgreSQL. Tables and indexes are the same data
 * for both engines; the differences are confined to the column types and the date and percentage
 * expressions inside the views. The order of the table list carries the foreign-key order:
 * creation walks it forwards, dropping walks it backwards. The name and ordering expressions are
 * also handed out as SQL text, which the report commands insert into their own queries.
 */
#include "schema.h"
#include "dberror.h"
#include "password.h"
#include "recordset.h"


namespace db::schema {

namespace {

// Serves index columns and unique keys. Everything from the first space on is copied unquoted, so
// a column name passed here must not contain a space itself.
QString quotedList(const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns) {
        // "Column DESC" keeps its direction outside the quotes.
        const int space = c.indexOf(QLatin1Char(' '));
        // "Student_BestScore DESC" is cut at 17: the name before it is quoted, and mid keeps the
        // space, giving "Student_BestScore" DESC.
        out << (space < 0 ? quotedIdentifier(c) : quotedIdentifier(c.left(space)) + c.mid(space));
    }
    return out.join(QStringLiteral(", "));
}

// def is SQL text pasted as it stands after DEFAULT, so a text default would have to bring its own
// quotes; empty means no DEFAULT clause. size matters for Text columns only.
Column col(const char* name, ColumnType type, int size = 0, const char* def = "")
{
    return Column {QString::fromLatin1(name), type, size, QString::fromLatin1(def)};
}

// --- Engine-specific expressions of the views, kept together so that both
// engines deliver the same display texts. ---------------------------------

// "2026-03-02 09:05"
QString displayDateTime(Engine engine, const QString& column)
{
    // The column arrives already quoted and is pasted in as is. Only % followed by a digit is a
    // marker for arg, so the strftime codes pass through untouched.
    if (engine == Engine::SQLite)
        return QStringLiteral("strftime('%Y-%m-%d %H:%M', %1)").arg(column);
    return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI')").arg(column);
}

// "02 Mar 26" (the graph's row labels)
QString displayShortDate(Engine engine, const QString& column)
{
    // SQLite's strftime has no month names, so the month is cut out of a string of three-letter
    // names: for March, 3 * 3 - 2 = 7, and the three characters from position 7 are "Mar". The
    // year loses its first two digits, 2026 becoming "26".
    if (engine == Engine::SQLite)
        return QStringLiteral("strftime('%d', %1) || ' ' || "
                              "substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * CAST(strftime('%m', %1) AS INTEGER) - 2, 3)"
                              " || ' ' || substr(strftime('%Y', %1), 3, 2)")
            .arg(column);
    return QStringLiteral("to_char(%1, 'DD Mon YY')").arg(column);
}

// "64%" from the stored fraction 0.64: a whole percentage, halves away
// from zero (numeric rounding on PostgreSQL; its double rounding goes to even).
QString displayPercent(Engine engine, const QString& column)
{
    // ROUND returns a real here, so without the cast the text would read "64.0%". A stored 0.125
    // gives 12.5 and shows as "13%" on both engines; a null fraction stays null.
    if (engine == Engine::SQLite)
        return QStringLiteral("(CAST(ROUND(%1 * 100) AS INTEGER) || '%')").arg(column);
    return QStringLiteral("(ROUND((%1 * 100)::numeric)::integer || '%')").arg(column);
}

// Names joined with single spaces; a missing part is left out.
QString joinedName(const QStringList& columns)
{
    // Concatenating a null makes the whole result null, hence the COALESCE around each part. TRIM
    // then removes the space a missing first or last part leaves: no first name and "Lee" gives "
    // Lee", then "Lee".
    QStringList parts;
    for (const QString& c : columns)
        parts << QStringLiteral("COALESCE(%1, '')").arg(quotedIdentifier(c));
    return QStringLiteral("TRIM(%1)").arg(parts.join(QStringLiteral(" || ' ' || ")));
}

// A null sorts as empty text. Without that the engines would disagree, since by default SQLite
// puts nulls first in ascending order and PostgreSQL puts them last.
QString caseBlind(const char* column)
{
    return QStringLiteral("LOWER(COALESCE(\"%1\", ''))").arg(QLatin1String(column));
}


// The condition completes the WHERE on the certificate date. With IS NULL and IS NOT NULL as the
// two conditions, each passed level shows up in exactly one of the two views. The CASE has no
// ELSE, so an operator outside 0 to 3 keeps its row but gets a null description.
QString certificatesSub(const char* condition)
{
    return QStringLiteral(
               "SELECT \"Student_No\", \"Level_No\", \"Level_Passed_Date\", "
               "CASE \"Level_Operator\" WHEN 0 THEN 'Multiplication' WHEN 1 THEN 'Addition' "
               "WHEN 2 THEN 'Subtraction' WHEN 3 THEN 'Division' END AS \"Operator_Desc\", "
               "\"Level_Operator\", \"Level_Certificate_Date\" "
               "FROM \"mxLevelsPassed\" WHERE \"Level_Certificate_Date\" %1")
        .arg(QLatin1String(condition));
}

} // namespace

// The column names carry no table alias, so the expression fits only queries in which a single
// table has these columns.
QString studentNameSql()
{
    return joinedName({QStringLiteral("Student_FName"), QStringLiteral("Student_LName")});
}

// certificatesParentSql selects this expression and groups by the same three columns. A further
// column added here must join that GROUP BY too, or PostgreSQL rejects the query.
QString teacherNameSql()
{
    return joinedName({QStringLiteral("Teacher_Title"), QStringLiteral("Teacher_FName"), QStringLiteral("Teacher_LName")});
}

// The key comes last so that students with equal names still have a fixed order.
QString studentsByFirstNameSql()
{
    return QStringLiteral("%1, %2, \"Student_No\"").arg(caseBlind("Student_FName"), caseBlind("Student_LName"));
}

// The report commands repeat this order with a table alias in byLastName(); change both together.
QString studentsByLastNameSql()
{
    return QStringLiteral("%1, %2, \"Student_No\"").arg(caseBlind("Student_LName"), caseBlind("Student_FName"));
}

QString teachersByNameSql()
{
    return QStringLiteral("%1, %2, \"Teacher_No\"").arg(caseBlind("Teacher_LName"), caseBlind("Teacher_FName"));
}

// An inner quote is doubled, so a"b becomes "a""b". Quoting also preserves case: PostgreSQL folds
// unquoted names to lower case and would not find mxStudents.
QString quotedIdentifier(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// For PostgreSQL only, as SQLite has no current_schema() function. A null result comes back as an
// empty string.
QString currentSchema(Connection& con)
{
    return con.query(QStringLiteral("SELECT current_schema() AS \"S\""))->value(QStringLiteral("S")).toString();
}

// A table must stand after the tables its foreign keys refer to: teachers, then students, then
// scores and levels passed. createStatements and dropStatements both rely on this order.
const QList<Table>& tables()
{
    using T = ColumnType;
    // Each entry gives the name, columns, foreign keys and unique keys. The unique key of
    // mxLevelsPassed allows one row per student, operator and level. Built on the first call and
    // kept, so the returned reference stays valid.
    static const QList<Table> all = {
        {QStringLiteral("mxTeachers"),
         {col("Teacher_No", T::AutoKey), col("Teacher_Title", T::Text, length::kTitle),
          col("Teacher_FName", T::Text, length::kName), col("Teacher_LName", T::Text, length::kName),
          col("Teacher_Room", T::Text, length::kRoom), col("Teacher_Password", T::Text, kPasswordColumnSize)},
         {},
         {}},
        {QStringLiteral("mxStudents"),
         {col("Student_No", T::AutoKey), col("Student_FName", T::Text, length::kName),
          col("Student_LName", T::Text, length::kName), col("Student_DoB", T::DateTime),
          col("Student_Year", T::Integer), col("Student_Teacher_No", T::Long),
          col("Student_Password", T::Text, kPasswordColumnSize), col("Student_MLevel", T::Integer),
          col("Student_ALevel", T::Integer), col("Student_SLevel", T::Integer), col("Student_DLevel", T::Integer),
          col("Student_MStatus", T::Byte), col("Student_AStatus", T::Byte), col("Student_SStatus", T::Byte),
          col("Student_DStatus", T::Byte), col("Student_BestScore", T::Integer, 0, "0"),
          col("Student_BestDate", T::DateTime), col("Student_BestTime", T::Integer, 0, "0")},
         // A teacher with students cannot be deleted.
         {{QStringLiteral("Student_Teacher_No"), QStringLiteral("mxTeachers"), QStringLiteral("Teacher_No"), false}},
         {}},
        {QStringLiteral("mxMathsScores"),
         {col("Maths_Key", T::AutoKey), col("Maths_Student_No", T::Long), col("Maths_Date", T::DateTime),
          col("Maths_MLvl", T::Integer), col("Maths_ALvl", T::Integer), col("Maths_SLvl", T::Integer),
          col("Maths_DLvl", T::Integer), col("Maths_MScore", T::Integer), col("Maths_AScore", T::Integer),
          col("Maths_SScore", T::Integer), col("Maths_DScore", T::Integer), col("Maths_MPct", T::Fraction),
          col("Maths_APct", T::Fraction), col("Maths_SPct", T::Fraction), col("Maths_DPct", T::Fraction),
          col("Maths_Time", T::Integer), col("Maths_OScore", T::Integer), col("Maths_OLvl", T::Integer),
          col("Maths_OPct", T::Fraction)},
         // Deleting a student deletes their scores in the same statement.
         {{QStringLiteral("Maths_Student_No"), QStringLiteral("mxStudents"), QStringLiteral("Student_No"), true}},
         {}},
        {QStringLiteral("mxLevelsPassed"),
         {col("Student_No", T::Long), col("Level_Operator", T::Integer), col("Level_No", T::Integer),
          col("Level_Passed_Date", T::DateTime), col("Level_Certificate_Date", T::DateTime)},
         // ... and their levels passed.
         {{QStringLiteral("Student_No"), QStringLiteral("mxStudents"), QStringLiteral("Student_No"), true}},
         {{QStringLiteral("Student_No"), QStringLiteral("Level_Operator"), QStringLiteral("Level_No")}}},
        {QStringLiteral("mxThoughts"), {col("Thought", T::Text, length::kThought)}, {}, {}, true},
        {QStringLiteral("mxControl"),
         {col("Control_Key", T::AutoKey), col("Control_School", T::Text, length::kSchool),
          col("Control_YearStartDate", T::DateTime), col("Control_SchoolRankLimit", T::Long)},
         {},
         {}},
        // The schema-version marker that opening a database checks.
        {QString::fromLatin1(SchemaMarker::kTable), {col(SchemaMarker::kColumn, T::Long)}, {}, {}, true},
    };
    return all;
}

const QList<Index>& indexes()
{
    // Column order matters. rangeEndKey in the report commands fixes the student, bounds the date
    // and sorts by date and key in one direction, so ixScoresStudentDate can deliver the first or
    // last test from one end of the range without sorting.
    static const QList<Index> all = {
        // Score history, graph and the date-range reports: a student's
        // scores in recorded order (date, then key).
        {QStringLiteral("ixScoresStudentDate"), QStringLiteral("mxMathsScores"),
         {QStringLiteral("Maths_Student_No"), QStringLiteral("Maths_Date"), QStringLiteral("Maths_Key")}},
        // Login list and teacher maintenance: students by teacher.
        {QStringLiteral("ixStudentsTeacher"), QStringLiteral("mxStudents"), {QStringLiteral("Student_Teacher_No")}},
        // Ranks: students by best score.
        {QStringLiteral("ixStudentsBest"), QStringLiteral("mxStudents"),
         {QStringLiteral("Student_BestScore DESC"), QStringLiteral("Student_BestTime")}},
    };
    return all;
}

// The engine changes only how dates and percentages are formatted; names and columns are the same
// for both, which viewNames relies on. No view reads another view, so their order is free.
QList<View> views(Engine engine)
{
    const QString scoreDate = QStringLiteral("\"Maths_Date\"");
    auto percent = [engine](const char* column) {
        return displayPercent(engine, quotedIdentifier(QLatin1String(column)));
    };
    // The inserted expressions contain % signs themselves; arg with several arguments fills all
    // markers in one pass and does not rescan them. The raw Maths_Date stays beside the display
    // text because "02 Mar 26" does not sort by date. PostgreSQL expands * when a view is created,
    // so a column added to a table later needs the view recreated.
    return {
        {QStringLiteral("qScoreSummary"),
         QStringLiteral("SELECT \"Maths_Student_No\", \"Maths_Key\", \"Maths_Date\", %1 AS \"Date\", "
                        "\"Maths_OScore\" AS \"Score\", %2 AS \"Percent\", \"Maths_Time\" AS \"Time\", "
                        "\"Maths_OLvl\" AS \"Level\" FROM \"mxMathsScores\"")
             .arg(displayDateTime(engine, scoreDate), percent("Maths_OPct"))},
        {QStringLiteral("qScoreDetail"),
         QStringLiteral("SELECT \"Maths_Key\", \"Maths_Student_No\", "
                        "\"Maths_MLvl\" AS \"xLevel\", \"Maths_MScore\" AS \"xScore\", %1 AS \"xPercent\", "
                        "\"Maths_ALvl\" AS \"+Level\", \"Maths_AScore\" AS \"+Score\", %2 AS \"+Percent\", "
                        "\"Maths_SLvl\" AS \"-Level\", \"Maths_SScore\" AS \"-Score\", %3 AS \"-Percent\", "
                        "\"Maths_DLvl\" AS \"\\Level\", \"Maths_DScore\" AS \"\\Score\", %4 AS \"\\Percent\" "
                        "FROM \"mxMathsScores\"")
             .arg(percent("Maths_MPct"), percent("Maths_APct"), percent("Maths_SPct"), percent("Maths_DPct"))},
        {QStringLiteral("qStudentScoresGraph"),
         QStringLiteral("SELECT \"Maths_Student_No\", \"Maths_Key\", \"Maths_Date\", %1 AS \"Date\", "
                        "\"Maths_Time\" AS \"Time\", \"Maths_OScore\" AS \"Score\", \"Maths_MScore\" AS \"MScore\", "
                        "\"Maths_AScore\" AS \"AScore\", \"Maths_SScore\" AS \"SScore\", \"Maths_DScore\" AS \"DScore\" "
                        "FROM \"mxMathsScores\"")
             .arg(displayShortDate(engine, scoreDate))},
        {QStringLiteral("qRank"),
         QStringLiteral("SELECT \"Student_No\", %1 AS \"Name\", \"Student_BestScore\", \"Student_BestDate\", "
                        "\"Student_BestTime\", \"Student_Teacher_No\", \"Student_Year\" FROM \"mxStudents\"")
             .arg(studentNameSql())},
        {QStringLiteral("qStudents"),
         QStringLiteral("SELECT \"mxStudents\".*, %1 AS \"Name\" FROM \"mxStudents\"").arg(studentNameSql())},
        {QStringLiteral("qUpdStudents"),
         QStringLiteral("SELECT \"mxStudents\".*, %1 AS \"Name\" FROM \"mxStudents\"").arg(studentNameSql())},
        {QStringLiteral("qLoginTeachers"),
         QStringLiteral("SELECT %1 AS \"Name\", \"Teacher_No\", \"Teacher_Password\", \"Teacher_Title\", "
                        "\"Teacher_FName\", \"Teacher_LName\" FROM \"mxTeachers\"")
             .arg(teacherNameSql())},
        {QStringLiteral("qTeachers"),
         QStringLiteral("SELECT \"mxTeachers\".*, %1 AS \"Name\" FROM \"mxTeachers\"").arg(teacherNameSql())},
        {QStringLiteral("qControl"), QStringLiteral("SELECT * FROM \"mxControl\"")},
        {QStringLiteral("qCertificatesSub"), certificatesSub("IS NULL")},
        {QStringLiteral("qCertificatesSub_Reprint"), certificatesSub("IS NOT NULL")},
    };
}

// Keeps the creation order, which dropStatements reverses.
QStringList tableNames()
{
    QStringList names;
    for (const Table& t : tables())
        names << t.name;
    return names;
}

QStringList viewNames()
{
    QStringList names;
    // Either engine would do, as only the names are used.
    for (const View& v : views(Engine::SQLite))
        names << v.name;
    return names;
}

QString columnTypeSql(const Column& column, Engine engine)
{
    switch (column.type) {
    case ColumnType::AutoKey:
        // The primary key is part of the type, so a table can have only one AutoKey column.
        // AUTOINCREMENT stops SQLite from reusing the keys of deleted rows, so that key order
        // remains insertion order. BY DEFAULT lets PostgreSQL accept an explicit key in an INSERT,
        // as SQLite does.
        return engine == Engine::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                        : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case ColumnType::Integer:
        // Integer is the 16-bit type on PostgreSQL, up to 32767; larger numbers need Long.
        return QStringLiteral("SMALLINT");
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Byte:
        // PostgreSQL has no one-byte integer, so the CHECK keeps the range: 255 is accepted, 256
        // refused. A null passes the CHECK.
        return QStringLiteral("SMALLINT CHECK (%1 BETWEEN 0 AND 255)").arg(quotedIdentifier(column.name));
    case ColumnType::DateTime:
        // SQLite keeps the bound "yyyy-MM-dd HH:mm:ss" text, which compares
        // in date order; PostgreSQL has the type.
        return QStringLiteral("TIMESTAMP");
    case ColumnType::Text:
        // PostgreSQL refuses longer text, while SQLite does not enforce the length. The size must
        // be at least 1, since PostgreSQL rejects VARCHAR(0); the default size of col() will not
        // do here.
        return QStringLiteral("VARCHAR(%1)").arg(column.size);
    case ColumnType::Fraction:
        return QStringLiteral("DOUBLE PRECISION");
    }
    return {};
}

// Tables come first, because the indexes and views name them. The statements have no IF NOT EXISTS
// and so fail where an object of the same name is present.
QStringList createStatements(Engine engine)
{
    QStringList out;
    for (const Table& t : tables()) {
        QStringList parts;
        for (const Column& c : t.columns) {
            // Builds, for example, "Student_BestScore" SMALLINT DEFAULT 0.
            QString def = quotedIdentifier(c.name) + QLatin1Char(' ') + columnTypeSql(c, engine);
            if (!c.defaultValue.isEmpty())
                def += QStringLiteral(" DEFAULT ") + c.defaultValue;
            parts << def;
        }
        // Table constraints have to follow all column definitions, so they are added after the
        // column loop.
        for (const QStringList& u : t.uniqueKeys)
            parts << QStringLiteral("UNIQUE (%1)").arg(quotedList(u));
        // Without ON DELETE CASCADE the database refuses to delete a parent row that is still
        // referred to.
        for (const ForeignKey& fk : t.foreignKeys)
            parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)%4")
                         .arg(quotedIdentifier(fk.column), quotedIdentifier(fk.refTable), quotedIdentifier(fk.refColumn),
                              fk.cascadeDelete ? QStringLiteral(" ON DELETE CASCADE") : QString());
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedIdentifier(t.name), parts.join(QStringLiteral(", ")));
    }
    for (const Index& i : indexes())
        out << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(quotedIdentifier(i.name), quotedIdentifier(i.table), quotedList(i.columns));
    for (const View& v : views(engine))
        out << QStringLiteral("CREATE VIEW %1 AS %2").arg(quotedIdentifier(v.name), v.select);
    return out;
}

// Views go first, as PostgreSQL will not drop a table that a view depends on. Indexes need no
// statement because they vanish with their tables, and IF EXISTS lets a partly created schema be
// dropped.
QStringList dropStatements(Engine engine)
{
    Q_UNUSED(engine);
    QStringList out;
    for (const QString& v : viewNames())
        out << QStringLiteral("DROP VIEW IF EXISTS %1").arg(quotedIdentifier(v));
    // Held in a variable so that both iterators belong to the same list.
    const QStringList names = tableNames();
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(quotedIdentifier(*it));
    return out;
}

// Begins no transaction itself; a caller that wants all or nothing has to provide one.
void createSchema(Connection& con)
{
    for (const QString& sql : createStatements(con.engine()))
        con.execute(sql);
    // The version row is written last, once every object exists, so a run that stops earlier
    // leaves the marker table without its row.
    con.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                    .arg(quotedIdentifier(QString::fromLatin1(SchemaMarker::kTable)),
                         quotedIdentifier(QString::fromLatin1(SchemaMarker::kColumn))),
                {Param::lng(SchemaMarker::kCurrentVersion)});
}

void dropSchema(Connection& con)
{
    for (const QString& sql : dropStatements(con.engine()))
        con.execute(sql);
}

// One matching name is enough for true, so a partly created schema counts as present.
bool hasAnySchemaObject(Connection& con)
{
    QStringList names = tableNames() + viewNames();
    Params params;
    QStringList marks;
    // Adds one parameter and one marker per name, keeping the two lists equal in length.
    for (const QString& n : names) {
        params << Param::text(n);
        marks << QStringLiteral("?");
    }
    // information_schema.tables lists views as well as tables. The search is limited to the
    // current schema, where the unqualified CREATE statements put their objects.
    const QString sql = con.engine() == Engine::SQLite
        ? QStringLiteral("SELECT COUNT(*) AS \"N\" FROM sqlite_master WHERE name IN (%1)")
        : QStringLiteral("SELECT COUNT(*) AS \"N\" FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_name IN (%1)");
    auto rs = con.query(sql.arg(marks.join(QStringLiteral(", "))), params);
    // COUNT yields a row even when nothing matches, so there is always a current row to read.
    return rs->value(QStringLiteral("N")).toInt() > 0;
}

} // namespace db::schema
