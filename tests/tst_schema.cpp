// The scores database schema as the program builds it, on both engines:
// tables, views, relationships, keys, the marker, the empty content and, on
// PostgreSQL, the classroom login's rights.
#include "main/testmain.h"
#include "support/scoresdb.h"

#include "buildconfig.h"

#include "database/dataenvironment.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/schemainstall.h"
#include "database/schemaroles.h"

#include <QTest>

using db::Param;

namespace {

// The false condition returns no rows, so only the column names are read, which works for tables
// and views alike. The double quotes keep the mixed case of the names, which PostgreSQL would
// otherwise fold to lower case.
QStringList fieldsOf(db::Connection& con, const QString& relation)
{
    return con.query(QStringLiteral("SELECT * FROM \"%1\" WHERE 1 = 0").arg(relation))->fieldNames();
}

// The expected side of the column checks, taken from the schema's own declaration. An unknown
// table gives an empty list, not an error, so the names passed here must match the declaration
// exactly.
QStringList tableColumns(const QString& table)
{
    for (const auto& t : db::schema::tables())
        if (t.name == table) {
            QStringList names;
            for (const auto& c : t.columns)
                names << c.name;
            return names;
        }
    return {};
}

// The sql argument is whatever follows FROM: a quoted table, a join or a subquery with its alias,
// and a WHERE clause if needed. The params fill its question marks in order. The quoted alias
// keeps its capital N on PostgreSQL, so that value() can ask for it by that name.
int count(db::Connection& con, const QString& sql, const db::Params& params = {})
{
    return con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + sql, params)->value(QStringLiteral("N")).toInt();
}

// The owner URI (with its password) of a PostgreSQL fixture, or the file.
QString ownerDb(const EngineDb& scores)
{
    // install() has to be given the owner's login on PostgreSQL, and the fixture's name carries
    // it. On SQLite the scores object's own name is enough.
    return scores.fixture().engine() == db::Engine::SQLite ? scores.dbName() : scores.fixture().dbName();
}

// Adds a pupil under the lowest-numbered teacher, so at least one teacher must exist. The new
// number is read back as the highest one, which holds while numbers rise and nothing else inserts
// students in between.
qint32 addStudent(db::Connection& con, const QString& first)
{
    con.execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_Teacher_No\") "
                               "VALUES (?, 'Pupil', (SELECT MIN(\"Teacher_No\") FROM \"mxTeachers\"))"),
                {Param::text(first)});
    return con.query(QStringLiteral("SELECT MAX(\"Student_No\") AS \"N\" FROM \"mxStudents\""))
        ->value(QStringLiteral("N"))
        .toInt();
}

// Gives the student one row in each of the two tables that depend on mxStudents. The level is
// always operator 0, level 1, so a second call for the same student would break the key on
// mxLevelsPassed.
void addScoreAndLevel(db::Connection& con, qint32 student, const QDateTime& when)
{
    con.execute(QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", \"Maths_OScore\") "
                               "VALUES (?, ?, 12)"),
                {Param::lng(student), Param::date(when)});
    con.execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_Operator\", \"Level_No\", "
                               "\"Level_Passed_Date\") VALUES (?, 0, 1, ?)"),
                {Param::lng(student), Param::date(when)});
}

} // namespace

// The engine tests run once for each row of their _data slot and get a database of that engine
// through ENGINE_DB. They write through the owner connection and through db::deMirthel(), and
// expect both to see the same rows. Their counts rely on a start with only the sample student. The
// last two tests need no rows: one is for PostgreSQL alone, the other computes a text without a
// database.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its data by the _data suffix, so a renamed test needs its data
    // slot renamed with it. Without the rows QFETCH would find no engine column.
    void installGivesTablesViewsAndMarker_data() { testsupport::DbFixture::addEngineRows(); }
    void installGivesTablesViewsAndMarker();
    void emptyDatabaseContent_data() { testsupport::DbFixture::addEngineRows(); }
    void emptyDatabaseContent();
    void deletingAStudentTakesScoresAndLevels_data() { testsupport::DbFixture::addEngineRows(); }
    void deletingAStudentTakesScoresAndLevels();
    void keysAndChecksRefuseBadRows_data() { testsupport::DbFixture::addEngineRows(); }
    void keysAndChecksRefuseBadRows();
    void displayColumnsAgreeAcrossEngines_data() { testsupport::DbFixture::addEngineRows(); }
    void displayColumnsAgreeAcrossEngines();
    void existingDatabaseNeedsForce_data() { testsupport::DbFixture::addEngineRows(); }
    void existingDatabaseNeedsForce();
    void postgresRolesHaveTheirRights();
    void scramVerifierFollowsRfc7677();
};

void TestSchema::installGivesTablesViewsAndMarker()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& con = scores.owner();

    // The lists are compared whole, so a missing, extra or reordered column fails, not just a
    // wrong name.
    for (const QString& table : db::schema::tableNames())
        QCOMPARE(fieldsOf(con, table), tableColumns(table));

    // The views that pass on a whole table reuse its declared columns, so a column added to the
    // table is expected in those views at once.
    const QStringList student = tableColumns(QStringLiteral("mxStudents"));
    const QStringList teacher = tableColumns(QStringLiteral("mxTeachers"));
    const QList<std::pair<QString, QStringList>> views = {
        {QStringLiteral("qScoreSummary"),
         {"Maths_Student_No", "Maths_Key", "Date", "Score", "Percent", "Time", "Level"}},
        {QStringLiteral("qScoreDetail"),
         {"Maths_Key", "xLevel", "xScore", "xPercent", "+Level", "+Score", "+Percent", "-Level", "-Score", "-Percent",
          "\\Level", "\\Score", "\\Percent"}},
        {QStringLiteral("qStudentScoresGraph"),
         {"Maths_Student_No", "Date", "Time", "Score", "MScore", "AScore", "SScore", "DScore"}},
        {QStringLiteral("qRank"), {"Student_No", "Student_BestDate", "Student_Teacher_No", "Student_Year"}},
        {QStringLiteral("qStudents"), student + QStringList {"Name"}},
        {QStringLiteral("qUpdStudents"), student + QStringList {"Name"}},
        {QStringLiteral("qLoginTeachers"), {"Name", "Teacher_No", "Teacher_Password"}},
        {QStringLiteral("qTeachers"), teacher + QStringList {"Name"}},
        {QStringLiteral("qControl"), tableColumns(QStringLiteral("mxControl"))},
        {QStringLiteral("qCertificatesSub"), {"Student_No", "Level_No", "Level_Passed_Date", "Operator_Desc"}},
        {QStringLiteral("qCertificatesSub_Reprint"), {"Student_No", "Level_No", "Level_Passed_Date", "Operator_Desc"}},
    };
    // A view added to the schema without an entry above changes one size but not the other and
    // fails here, before the loop could pass over it.
    QCOMPARE(views.size(), db::schema::viewNames().size());
    // Columns are looked up one by one, so their order is free and a view may have more of them.
    // The message names the view and the column that is missing.
    for (const auto& [view, expected] : views) {
        const QStringList fields = fieldsOf(con, view);
        for (const QString& column : expected)
            QVERIFY2(fields.contains(column), qPrintable(view + QStringLiteral(" lacks ") + column));
    }

    // The password columns hold a hash; the program's layer opens the
    // database with its marker check.
    QVERIFY(con.definedSize(QStringLiteral("mxStudents"), QStringLiteral("Student_Password")) >= db::kPasswordColumnSize);
    QVERIFY(con.definedSize(QStringLiteral("mxTeachers"), QStringLiteral("Teacher_Password")) >= db::kPasswordColumnSize);
    // This call comes before the two checks because they look at its outcome: an open without
    // error and the single row of the control record.
    db::deMirthel().qControl();
    QVERIFY(!db::deMirthel().openError());
    QCOMPARE(db::deMirthel().rsqControl().recordCount(), 1);
}

// Checks the rows a new database starts with. Other tests build on them: addStudent() needs the
// teacher, and the student counts in existingDatabaseNeedsForce() include the sample student.
void TestSchema::emptyDatabaseContent()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& con = scores.owner();

    auto control = con.query(QStringLiteral("SELECT * FROM \"mxControl\""));
    QCOMPARE(control->recordCount(), 1);
    // An unnamed school is the stored word None, whereas a year that has not been set is a real
    // null.
    QCOMPARE(control->value(QStringLiteral("Control_School")).toString(), QStringLiteral("None"));
    QVERIFY(control->isNull(QStringLiteral("Control_YearStartDate")));

    // Duplicates and empty texts are left out before counting, so twenty different thoughts are
    // needed, not just twenty rows. The alias t is there because PostgreSQL has long demanded one
    // for a subquery in FROM.
    QVERIFY(count(con, QStringLiteral("(SELECT DISTINCT \"Thought\" FROM \"mxThoughts\" WHERE \"Thought\" <> '') AS t")) >= 20);
    QCOMPARE(count(con, QStringLiteral("\"mxTeachers\"")), 1);

    // Read through the view, not the table, because Name exists only there: Sample and Student are
    // joined with one space.
    auto student = con.query(QStringLiteral("SELECT * FROM \"qStudents\""));
    QCOMPARE(student->recordCount(), 1);
    QCOMPARE(student->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Sample"));
    QCOMPARE(student->value(QStringLiteral("Student_LName")).toString(), QStringLiteral("Student"));
    QCOMPARE(student->value(QStringLiteral("Name")).toString(), QStringLiteral("Sample Student"));
    // With no test taken yet, the best score and time read as 0 while the best date stays null, so
    // no invented day can appear as a result.
    QCOMPARE(student->value(QStringLiteral("Student_BestScore")).toInt(), 0);
    QCOMPARE(student->value(QStringLiteral("Student_BestTime")).toInt(), 0);
    QVERIFY(student->isNull(QStringLiteral("Student_BestDate")));
    const QVariant stored = student->value(QStringLiteral("Student_Password"));
    QVERIFY(db::isPasswordHash(stored.toString())); // never the plain build setting
    // The stored value is a hash, so the sample password can only be checked through
    // passwordMatches(), not by comparing texts.
    QVERIFY(db::passwordMatches(stored, QStringLiteral(MIRTHEL_SAMPLE_PASSWORD)));

    // The first-run test finds the sample student alone, and no longer once
    // the password changed.
    QVERIFY(db::deMirthel().holdsOnlySampleStudent());
    // Nothing but the password changes here. The database still holds one student, so the answer
    // below shows that holdsOnlySampleStudent() looks at more than the number of rows.
    db::deMirthel().setStudentPassword(student->value(QStringLiteral("Student_No")).toInt(), QStringLiteral("other"));
    QVERIFY(!db::deMirthel().holdsOnlySampleStudent());
}

// Two students get the same kind of rows and one is deleted. The rows of the other show that the
// delete reaches only what belongs to the given student.
void TestSchema::deletingAStudentTakesScoresAndLevels()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& con = scores.owner();
    const qint32 gone = addStudent(con, QStringLiteral("Gone"));
    const qint32 kept = addStudent(con, QStringLiteral("Kept"));
    const QDateTime when(QDate(2026, 2, 3), QTime(10, 0));
    // Both students share date, operator and level, so the student number is all that tells their
    // rows apart.
    addScoreAndLevel(con, gone, when);
    addScoreAndLevel(con, kept, when);

    // The result counts students only. One student, one score and one level go, yet the answer is
    // 1, not 3.
    QCOMPARE(db::deMirthel().deleteStudent(gone), 1);
    QCOMPARE(count(con, QStringLiteral("\"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"), {Param::lng(gone)}), 0);
    QCOMPARE(count(con, QStringLiteral("\"mxLevelsPassed\" WHERE \"Student_No\" = ?"), {Param::lng(gone)}), 0);
    QCOMPARE(count(con, QStringLiteral("\"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"), {Param::lng(kept)}), 1);
    QCOMPARE(count(con, QStringLiteral("\"mxLevelsPassed\" WHERE \"Student_No\" = ?"), {Param::lng(kept)}), 1);
}

// Each bad statement breaks a single rule while its other values are valid, so the error can be
// put down to that rule. Kind::Statement means that the database itself refused. The status value
// 256 is the first one past the byte range of 0 to 255.
void TestSchema::keysAndChecksRefuseBadRows()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& con = scores.owner();
    const qint32 student = addStudent(con, QStringLiteral("Ada"));
    // This stores operator 0, level 1 for the student, the very key that the first bad insert
    // repeats.
    addScoreAndLevel(con, student, QDateTime(QDate(2026, 2, 3), QTime(10, 0)));

    // One row per student, operator and level.
    MIRTHEL_VERIFY_DB_ERROR(
        con.execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_Operator\", \"Level_No\") "
                                   "VALUES (?, 0, 1)"),
                    {Param::lng(student)}),
        db::Error::Kind::Statement);
    // Scores and levels belong to an existing student.
    MIRTHEL_VERIFY_DB_ERROR(
        con.execute(QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\") VALUES (?)"), {Param::lng(99999)}),
        db::Error::Kind::Statement);
    // A teacher with students stays.
    auto teacher = con.query(QStringLiteral("SELECT \"Student_Teacher_No\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                             {Param::lng(student)});
    // The teacher number is read from Ada's own row, so the teacher being deleted certainly has a
    // student.
    MIRTHEL_VERIFY_DB_ERROR(db::deMirthel().deleteTeacher(teacher->value(QStringLiteral("Student_Teacher_No")).toInt()),
                            db::Error::Kind::Statement);
    // A status is a byte.
    MIRTHEL_VERIFY_DB_ERROR(
        con.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_MStatus\" = 256 WHERE \"Student_No\" = ?"),
                    {Param::lng(student)}),
        db::Error::Kind::Statement);
}

// Each engine formats dates and percentages in its own SQL. Both runs are held to the same literal
// texts, and that is how the test shows that the engines agree.
void TestSchema::displayColumnsAgreeAcrossEngines()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& con = scores.owner();
    const qint32 student = addStudent(con, QStringLiteral("Ada"));
    db::ScoreRecord s;
    s.studentNo = student;
    // Single-digit parts show whether the views pad with zeros, and the 7 seconds whether they are
    // cut off: qScoreSummary must give 2026-03-02 09:05.
    s.date = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7));
    s.level = {5, 2, 3, 1};
    s.score = {17, 5, 8, 2};
    // The third value has more than two decimals to test the rounding: 0.666 is shown as 67%. The
    // last one makes sure that zero reads 0% and not an empty text.
    s.percent = {0.8, 1.0, 0.666, 0.0};
    s.time = 140;
    // The total agrees with the parts: 17 + 5 + 8 + 2 = 32.
    s.overallScore = 32;
    s.overallLevel = 2;
    // Deliberately different from the mean of the four parts, which is about 0.62, so the 50%
    // expected below can only come from the overall value itself.
    s.overallPercent = 0.5;
    db::deMirthel().addScore(s);

    // The views are read without a WHERE clause, which works because the score just added is the
    // only one; value() then reads its row.
    auto summary = con.query(QStringLiteral("SELECT * FROM \"qScoreSummary\""));
    QCOMPARE(summary->value(QStringLiteral("Date")).toString(), QStringLiteral("2026-03-02 09:05"));
    QCOMPARE(summary->value(QStringLiteral("Percent")).toString(), QStringLiteral("50%"));
    QCOMPARE(summary->value(QStringLiteral("Score")).toInt(), 32);
    QCOMPARE(summary->value(QStringLiteral("Level")).toInt(), 2);
    auto graph = con.query(QStringLiteral("SELECT * FROM \"qStudentScoresGraph\""));
    // The graph has a shorter date than the summary: a padded day, an English month abbreviation
    // and a two-digit year.
    QCOMPARE(graph->value(QStringLiteral("Date")).toString(), QStringLiteral("02 Mar 26"));
    auto detail = con.query(QStringLiteral("SELECT * FROM \"qScoreDetail\""));
    QCOMPARE(detail->value(QStringLiteral("xLevel")).toInt(), 5);
    QCOMPARE(detail->value(QStringLiteral("+Score")).toInt(), 5);
    QCOMPARE(detail->value(QStringLiteral("-Percent")).toString(), QStringLiteral("67%")); // of 0.67 stored
    QCOMPARE(detail->value(QStringLiteral("\\Percent")).toString(), QStringLiteral("0%"));
    QCOMPARE(detail->value(QStringLiteral("xPercent")).toString(), QStringLiteral("80%"));

    // The teacher comes from the installation, not from this test. The view puts the title and
    // both names into one text.
    auto teacher = con.query(QStringLiteral("SELECT * FROM \"qLoginTeachers\""));
    QCOMPARE(teacher->value(QStringLiteral("Name")).toString(), QStringLiteral("Mrs Sample Teacher"));
}

// The extra student marks the old database. Two students mean that it is still there, one means
// that a new one took its place.
void TestSchema::existingDatabaseNeedsForce()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    addStudent(scores.owner(), QStringLiteral("Extra"));
    // Drops the program's shared environment before install() works on the same database, so that
    // the later deMirthel() call starts afresh.
    db::DataEnvironment::reset();

    // The second member is the force flag. The refusal is of Kind::Usage, which sets it apart from
    // a statement the database rejects, and the count of 2 shows that nothing was lost.
    MIRTHEL_VERIFY_DB_ERROR(db::schema::install({ownerDb(scores), false}), db::Error::Kind::Usage);
    QCOMPARE(count(scores.owner(), QStringLiteral("\"mxStudents\"")), 2); // untouched

    const auto installed = db::schema::install({ownerDb(scores), true});
    // The new logins must be in place before deMirthel() is used again, since a reinstall changes
    // the password. Where install() returns no logins, none are set.
    db::DataEnvironment::setLogins(installed.logins.isEmpty() ? std::nullopt : std::optional(installed.logins));
    QCOMPARE(db::deMirthel().studentCount(), 1); // a new empty database
}

// The rights are tested twice: first as the catalogue reports them to the owner, then by logging
// in as the role and trying. The first covers every table, view and function, the second shows
// that real statements are refused.
void TestSchema::postgresRolesHaveTheirRights()
{
    ENGINE_DB(scores, db::Engine::PostgreSQL);
    // A second install gives a new password; it returns the one classroom
    // login, for reading and writing alike.
    const auto installed = db::schema::install({scores.fixture().dbName(), true});
    QVERIFY(!installed.dbName.contains(QLatin1String("@"))); // no login in the setting
    const QString role = db::classroomRoleName(scores.fixture().target().database);
    QCOMPARE(installed.logins.reader.user, role);
    QCOMPARE(installed.logins.writer.user, role);
    QCOMPARE(installed.logins.writer.password, installed.logins.reader.password);

    // What the catalogue grants it, read with the owner's login.
    auto& owner = scores.owner();
    // Asking the owner's connection for its schema avoids a fixed name here; the tables were made
    // in that schema.
    const QString data = owner.query(QStringLiteral("SELECT current_schema() AS \"S\""))->value(QStringLiteral("S")).toString();
    // The order is role, then schema, as has_schema_privilege() takes them.
    const db::Params inClassroom{Param::text(role), Param::text(QString::fromLatin1(db::schema::kClassroomSchema))};
    // No right of any kind on a table of the data schema, nor on its helper.
    QCOMPARE(count(owner, QStringLiteral("pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                         "AND c.relkind IN ('r', 'p', 'v', 'S') AND has_table_privilege(?, c.oid, "
                                         "'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')"),
                   {Param::text(data), Param::text(role)}),
             0);
    // A wrong schema name would also give the 0 above. Finding tables here shows that there was
    // something to check.
    QVERIFY(count(owner, QStringLiteral("pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                        "AND c.relkind = 'r'"),
                  {Param::text(data)})
            > 0);
    // PostgreSQL lets everyone execute a new function by default, so a helper passes only if that
    // right was taken away.
    QCOMPARE(count(owner, QStringLiteral("pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ? "
                                         "AND has_function_privilege(?, p.oid, 'EXECUTE')"),
                   {Param::text(data), Param::text(role)}),
             0);
    // The classroom schema: every view readable and none writable, every
    // function callable, nothing to be made there.
    const QString views = QStringLiteral("pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                         "AND c.relkind = 'v'");
    const int viewCount = count(owner, views, {Param::text(QString::fromLatin1(db::schema::kClassroomSchema))});
    // The program's table names must all resolve in this schema, so it needs at least as many
    // views as there are tables.
    QVERIFY(viewCount >= int(db::schema::tables().size()));
    QCOMPARE(count(owner, views + QStringLiteral(" AND has_table_privilege(?, c.oid, 'SELECT')"),
                   {Param::text(QString::fromLatin1(db::schema::kClassroomSchema)), Param::text(role)}),
             viewCount);
    // Given a list of rights, has_table_privilege() is true if the role holds any one of them. A
    // count of 0 therefore means that no view grants even a single kind of write.
    QCOMPARE(count(owner, views + QStringLiteral(" AND has_table_privilege(?, c.oid, 'INSERT, UPDATE, DELETE, TRUNCATE')"),
                   {Param::text(QString::fromLatin1(db::schema::kClassroomSchema)), Param::text(role)}),
             0);
    const QString functions = QStringLiteral("pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?");
    const int functionCount = count(owner, functions, {Param::text(QString::fromLatin1(db::schema::kClassroomSchema))});
    // Without this check an empty schema would pass the next comparison as 0 equal to 0.
    QVERIFY(functionCount > 0);
    QCOMPARE(count(owner, functions + QStringLiteral(" AND has_function_privilege(?, p.oid, 'EXECUTE')"),
                   {Param::text(QString::fromLatin1(db::schema::kClassroomSchema)), Param::text(role)}),
             functionCount);
    // The two calls take two parameters each, hence the doubled list. USAGE is needed to reach the
    // views and functions at all; CREATE would let the role add objects of its own.
    auto schemaRights = owner.query(QStringLiteral("SELECT has_schema_privilege(?, ?, 'USAGE') AS \"U\", "
                                                   "has_schema_privilege(?, ?, 'CREATE') AS \"C\""),
                                    inClassroom + inClassroom);
    QVERIFY(schemaRights->value(QStringLiteral("U")).toBool());
    QVERIFY(!schemaRights->value(QStringLiteral("C")).toBool());

    const auto years = [&] {
        return owner.query(QStringLiteral("SELECT \"Student_Year\" FROM \"mxStudents\""))->value(QStringLiteral("Student_Year"));
    };
    // Taken before the role's attempts, because both the UPDATE and the function tried below would
    // change this year.
    const QVariant yearBefore = years();

    const db::Target target = db::Target::fromDbName(installed.dbName);
    // The caller owns the connection. If open() throws, as it must for the wrong password at the
    // end, the unique_ptr frees the object on the way out.
    auto login = [&](const db::RoleLogin& r) {
        // Opened read-write on purpose: the grants, not the session, must refuse.
        auto con = std::make_unique<db::Connection>(testsupport::DbFixture::uniqueName(QStringLiteral("role")));
        con->open(target.withLogin(r.user, r.password), db::Access::ReadWrite);
        return con;
    };
    auto classroom = login(installed.logins.writer);
    QVERIFY(classroom->isClassroom());
    // Its search_path names the classroom schema alone: the program's names
    // are its views.
    QCOMPARE(classroom->query(QStringLiteral("SELECT current_setting('search_path') AS \"P\""))->value(QStringLiteral("P")).toString(),
             QString::fromLatin1(db::schema::kClassroomSchema));
    QCOMPARE(count(*classroom, QStringLiteral("\"qStudents\"")), 1);
    // The view must pass on the whole list of thoughts, with no row filtered out.
    QCOMPARE(count(*classroom, QStringLiteral("\"mxThoughts\"")), db::schema::thoughts().size());
    // The column is still there, so statements that name it keep working, but the hash behind it
    // is shown as null.
    QVERIFY(classroom->query(QStringLiteral("SELECT \"Student_Password\" FROM \"mxStudents\""))->isNull(QStringLiteral("Student_Password")));
    // The list covers writing through the views, reaching past them by the data schema's name, and
    // dropping or creating objects. The temporary table needs its own entry because that right
    // belongs to the database, not to a schema.
    for (const QString& sql : {QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Year\" = 2"),
                               QStringLiteral("INSERT INTO \"mxThoughts\" (\"Thought\") VALUES ('x')"),
                               QStringLiteral("DELETE FROM \"mxMathsScores\""),
                               QStringLiteral("SELECT * FROM \"%1\".\"mxStudents\"").arg(data),
                               QStringLiteral("DROP VIEW \"mxControl\""),
                               QStringLiteral("CREATE TABLE \"mxMine\" (\"X\" INTEGER)"),
                               QStringLiteral("CREATE TEMPORARY TABLE \"mxMine\" (\"X\" INTEGER)")})
        MIRTHEL_VERIFY_DB_ERROR(classroom->execute(sql), db::Error::Kind::Statement);
    // A write through a function needs a session: none is open here.
    MIRTHEL_VERIFY_DB_ERROR(classroom->query(QStringLiteral("SELECT \"move_all_students_up_a_year\"() AS \"N\"")),
                            db::Error::Kind::Statement);
    // Read with the owner's login, so it sees the table itself: neither the refused UPDATE nor the
    // refused function left a change behind.
    QCOMPARE(years(), yearBefore);

    // A wrong password is refused.
    MIRTHEL_VERIFY_DB_ERROR(login({role, QStringLiteral("wrong")}), db::Error::Kind::LoginRefused);
}

void TestSchema::scramVerifierFollowsRfc7677()
{
    // RFC 7677's example login: password "pencil", salt
    // W22ZaJ0SNY7soEsUEjb6gQ==, 4096 iterations, and the stored and server
    // keys a server keeps for it.
    const QString v = db::schema::scramVerifier(QStringLiteral("pencil"),
                                                QByteArray::fromBase64("W22ZaJ0SNY7soEsUEjb6gQ=="), 4096);
    // The parts are the method, the iterations and salt, then the stored key and the server key.
    // The salt is passed in as decoded bytes and must come out in the same Base64 text.
    QCOMPARE(v, QStringLiteral("SCRAM-SHA-256$4096:W22ZaJ0SNY7soEsUEjb6gQ==$"
                               "WG5d8oPm3OtcPnkdi4Uo7BkeZkBFzpcXkuLmtbsT4qY=:"
                               "wfPLwcE6nTWhTAmQ7tl2KeoiWGPlZqQxSrmfPwDl2dU="));
}

// The moc file is included below because a class with Q_OBJECT that is declared in a .cpp file
// needs its generated code in the same file.
MIRTHEL_TEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
