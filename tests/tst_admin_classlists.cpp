// mirthel-admin import and export on both engines: class lists as
// spreadsheets save them go in as typed or are refused row by row with
// nothing written; exported scores read back one row per score.
#include "main/testmain.h"
#include "database/connection.h"
#include "database/password.h"
#include "database/recordset.h"
#include "base/csv.h"
#include "support/admintool.h"
#include "support/dbfixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using testsupport::admin;
using testsupport::count;
using testsupport::describe;
using testsupport::RolesDropped;
using testsupport::writeFile;

namespace {

// A school made by init (the sample teacher "Mrs Sample Teacher", number 1,
// with "Sample Student") plus three teachers: Mrs Anna Jones, Dr Ann Lee
// and Dr Bob Lee. Its owner connection for reading back.
class School {
public:
    // Works out targets and paths only; no school exists until make() has returned empty text.
    // m_owner is derived from m_given, so m_given has to be declared before it: members are
    // initialised in order of declaration, whatever order this list has.
    explicit School(const testsupport::DbFixture& fixture, RolesDropped& roles)
        : m_given(testsupport::toolTarget(fixture, roles, QStringLiteral("school.db"))),
          m_owner(testsupport::ownerTarget(fixture, m_given)),
          m_settings(QDir(fixture.folder()).filePath(QStringLiteral("settings")))
    {
    }

    // Empty text when ready, else what failed.
    QString make()
    {
        // The school is made by the tool itself, so the imports and exports run on tables exactly
        // as init leaves them. The settings go into the fixture's folder, beside everything else
        // the test makes.
        const auto r = admin({QStringLiteral("init"), QStringLiteral("--db"), m_given, QStringLiteral("--mode"),
                              QStringLiteral("School"), QStringLiteral("--settings-dir"), m_settings});
        // On failure m_con stays null, so con(), students() and teacherNo() may be called only
        // after an empty result. MAKE_SCHOOL ends the test before any of them is reached.
        if (r.code != 0)
            return describe(r);
        // This connection stays open while later admin() calls work on the same database, so what
        // the tool has written is read back over a connection that is not the tool's.
        m_con = std::make_unique<db::Connection>(testsupport::DbFixture::uniqueName(QStringLiteral("school")));
        m_con->open(m_owner, db::Access::ReadWrite);
        // One Jones and two Lees, both "Dr", on purpose: "Mrs Jones" names a single teacher, "Dr
        // Lee" fits two and must be refused, and "Dr Bob Lee" is definite again. Adding another
        // Jones or changing a title here changes which rows the imports accept.
        for (const auto& [title, first, last] : {std::tuple {"Mrs", "Anna", "Jones"}, std::tuple {"Dr", "Ann", "Lee"},
                                                  std::tuple {"Dr", "Bob", "Lee"}})
            m_con->execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                          "\"Teacher_LName\") VALUES (?, ?, ?)"),
                           {db::Param::text(QLatin1String(title)), db::Param::text(QLatin1String(first)),
                            db::Param::text(QLatin1String(last))});
        return {};
    }

    // The database as the tool is told it with --db; the tests' own reading goes through con(),
    // which was opened on the owner's target instead.
    const QString& given() const { return m_given; }
    db::Connection& con() { return *m_con; }
    // Includes the sample student that init made, so the tests compare with a count taken
    // beforehand and never with a fixed total.
    int students() { return count(*m_con, QStringLiteral("\"mxStudents\"")); }
    // The last name comes first, in the order of the two placeholders. One teacher is expected to
    // match; the three added by make() have distinct pairs of names. Teacher numbers are looked up
    // because the database hands them out.
    qint32 teacherNo(const QString& last, const QString& first)
    {
        return m_con
            ->query(QStringLiteral("SELECT \"Teacher_No\" FROM \"mxTeachers\" WHERE \"Teacher_LName\" = ? AND "
                                   "\"Teacher_FName\" = ?"),
                    {db::Param::text(last), db::Param::text(first)})
            ->value(QStringLiteral("Teacher_No"))
            .toInt();
    }

private:
    QString m_given;
    db::Target m_owner;
    QString m_settings;
    // Null until make() has succeeded, and from then on open until the School goes out of scope at
    // the end of the test.
    std::unique_ptr<db::Connection> m_con;
};

// This has to be a macro: QFAIL returns from the function it stands in, so inside a helper
// function it would leave the helper and let the test run on with a null connection. The School is
// declared in the caller's scope, so the macro needs a block of its own, not the body of an if
// without braces. The empty loop at the end takes the semicolon.
#define MAKE_SCHOOL(var, fixture, roles)                                                                    \
    School var(fixture, roles);                                                                             \
    if (const QString problem_ = var.make(); !problem_.isEmpty())                                           \
        QFAIL(qPrintable(problem_));                                                                        \
    do {                                                                                                    \
    } while (false)

} // namespace

// Qt Test pairs each test with the slot of the same name plus "_data" and runs the test once for
// every row that slot adds, here one per database engine. Renaming a test means renaming its
// partner as well. Each run makes a school of its own, so no test depends on rows left by another.
class TestAdminClassLists : public QObject {
    Q_OBJECT
private slots:
    void importStoresTheRowsAsTyped_data() { testsupport::DbFixture::addEngineRows(); }
    void importStoresTheRowsAsTyped();
    void importRefusesRowsWithTheirReasons_data() { testsupport::DbFixture::addEngineRows(); }
    void importRefusesRowsWithTheirReasons();
    void importTakesNamesInOneUnicodeForm_data() { testsupport::DbFixture::addEngineRows(); }
    void importTakesNamesInOneUnicodeForm();
    void unreadableListWritesNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void unreadableListWritesNothing();
    void exportReadsBackOneRowPerScore_data() { testsupport::DbFixture::addEngineRows(); }
    void exportReadsBackOneRowPerScore();
};

// Semicolons, a byte-order mark, CR LF, the columns in another order under
// other names, quotes, separators and a line break inside quoted fields,
// and an empty row below the table.
void TestAdminClassLists::importStoresTheRowsAsTyped()
{
    // The locals are destroyed in reverse order: first the School with its open connection, then
    // the fixture, and the roles last. Keep these declarations in this order, as each one is used
    // by those after it.
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    MAKE_SCHOOL(school, fixture, roles);
    const QString file = QDir(fixture.folder()).filePath(QStringLiteral("class.csv"));
    QVERIFY(writeFile(file, "\xEF\xBB\xBF"
                            "Surname;Forename;Teacher;School Year;Password;Notes\r\n"
                            "Jones;\"Ann \"\"Nan\"\"\";Mrs Jones;3;pass1;\r\n"
                            "\"Smith; Jr\";Bob;2;4;\"pa;s\"\"s\";\"likes\r\nsums\"\r\n"
                            "O'Brien;Zo\xC3\xAB;  mrs. ANNA  jones ;5;p\xC3\xA4sswort;\r\n"
                            "Lee;  Cy ;Dr Bob Lee;0; sp ce;\r\n"
                            ";;;;;\r\n"));
    const int before = school.students();

    // The dry run comes first: run after the real import, it would find the same students already
    // there and refuse them.
    auto r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), file,
                    QStringLiteral("--dry-run")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // The teacher is told by her stored name although the row spells it "  mrs. ANNA  jones ",
    // which shows the text was matched to a record and not merely echoed.
    QVERIFY2(r.out.contains(QStringLiteral("line 5: would add Zo\u00EB O'Brien (year 5) for Mrs Anna Jones")),
             qPrintable(r.out));
    // A column beyond the five is mentioned and passed over; it is no reason to refuse the list.
    QVERIFY(r.out.contains(QLatin1String("\"Notes\" is not read")));
    QCOMPARE(school.students(), before); // a dry run writes nothing

    r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), file});
    // With no row refused the error output must be empty as well, not just the exit code zero.
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(describe(r)));
    // Four of four: the header and the empty last row are not part of the total.
    QVERIFY2(r.out.contains(QLatin1String("Added 4 of 4 rows")), qPrintable(r.out));
    QCOMPARE(school.students(), before + 4);

    const qint32 jones = school.teacherNo(QStringLiteral("Jones"), QStringLiteral("Anna"));
    const qint32 lee = school.teacherNo(QStringLiteral("Lee"), QStringLiteral("Bob"));
    // What each row should have become. Doubled quotes are single again ("pa;s\"s"), separators
    // inside quotes have stayed in the field, and year 0 is an accepted value.
    struct Expected {
        QString first, last;
        qint32 teacher;
        int year;
        QString password;
    } const expected[] = {
        {QStringLiteral("Ann \"Nan\""), QStringLiteral("Jones"), jones, 3, QStringLiteral("pass1")},
        {QStringLiteral("Bob"), QStringLiteral("Smith; Jr"), 2, 4, QStringLiteral("pa;s\"s")},
        {QStringLiteral("Zo\u00EB"), QStringLiteral("O'Brien"), jones, 5, QStringLiteral("p\u00E4sswort")},
        {QStringLiteral("Cy"), QStringLiteral("Lee"), lee, 0, QStringLiteral(" sp ce")}, // names trimmed, passwords not
    };
    // Looking up by the exact names also tests the trimming: "  Cy " is found only if it was
    // stored as "Cy". One record, not merely some, rules out a row added twice.
    for (const Expected& e : expected) {
        auto row = school.con().query(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_FName\" = ? AND "
                                                     "\"Student_LName\" = ?"),
                                      {db::Param::text(e.first), db::Param::text(e.last)});
        QVERIFY2(row->recordCount() == 1, qPrintable(e.first + u' ' + e.last));
        QCOMPARE(row->value(QStringLiteral("Student_Teacher_No")).toInt(), e.teacher);
        QCOMPARE(row->value(QStringLiteral("Student_Year")).toInt(), e.year);
        // The list has no columns for levels, statuses or the best score, so these are the values
        // import itself gives a new student: level 1 and status 3 in all four, and a best score of
        // 0.
        for (const char* column : {"Student_MLevel", "Student_ALevel", "Student_SLevel", "Student_DLevel"})
            QCOMPARE(row->value(QLatin1String(column)).toInt(), 1);
        for (const char* column : {"Student_MStatus", "Student_AStatus", "Student_SStatus", "Student_DStatus"})
            QCOMPARE(row->value(QLatin1String(column)).toInt(), 3);
        QCOMPARE(row->value(QStringLiteral("Student_BestScore")).toInt(), 0);
        // Only a hash is stored, so the password cannot be compared as text. The match is made
        // with the password exactly as typed, including the leading space of " sp ce"; a trimmed
        // one would fail here.
        const QVariant stored = row->value(QStringLiteral("Student_Password"));
        QVERIFY(db::isPasswordHash(stored.toString()));
        QVERIFY(db::passwordMatches(stored, e.password));
    }
}

// Some systems export "é" as "e" and a combining accent: such a name is the
// same name as the one typed composed, and is stored composed (NFC).
void TestAdminClassLists::importTakesNamesInOneUnicodeForm()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    MAKE_SCHOOL(school, fixture, roles);
    // First and last name are held together with their comma, so one %1 fills two fields: the row
    // becomes "1,José,Núñez,3,kite7".
    const QString composed = QStringLiteral("Jos\u00E9,\u00D1\u00FA\u00F1ez");
    const QString decomposed = QStringLiteral("Jose\u0301,N\u0303u\u0301n\u0303ez");
    // This name occurs only in its decomposed form, so nothing but the import can have composed it
    // when it is looked up below.
    const QString newcomer = QStringLiteral("Zoe\u0308,A\u0308rz"); // Zoë Ärz
    const QString first = QDir(fixture.folder()).filePath(QStringLiteral("first.csv"));
    const QString second = QDir(fixture.folder()).filePath(QStringLiteral("second.csv"));
    const QString header = QStringLiteral("Teacher,First Name,Last Name,Year,Password\n");
    QVERIFY(writeFile(first, (header + QStringLiteral("1,%1,3,kite7\n").arg(composed)).toUtf8()));
    QVERIFY(writeFile(second, (header + QStringLiteral("1,%1,3,lion42\n1,%2,3,mango\n").arg(decomposed, newcomer)).toUtf8()));

    auto r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), first});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // Without --skip-refused the repeated José would keep the newcomer out too, and the last check
    // would have nothing to find.
    r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), second,
               QStringLiteral("--skip-refused")});
    // The message shows the composed spelling although this file holds the decomposed one, so the
    // name is composed before it is compared and reported. The exit code is 1 even though the
    // other row was added.
    QVERIFY2(r.code == 1 && r.err.contains(QStringLiteral("line 2 refused: Jos\u00E9 \u00D1\u00FA\u00F1ez is already a student")),
             qPrintable(describe(r)));
    // Counts exact matches of the composed spelling. A result of 1 means for José that no second
    // composed copy was added, and for Zoë that her name did not go in as it was typed.
    const auto named = [&](const QString& firstName, const QString& lastName) {
        return school.con()
            .query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxStudents\" WHERE \"Student_FName\" = ? AND "
                                  "\"Student_LName\" = ?"),
                   {db::Param::text(firstName), db::Param::text(lastName)})
            ->value(QStringLiteral("N"))
            .toInt();
    };
    QCOMPARE(named(QStringLiteral("Jos\u00E9"), QStringLiteral("\u00D1\u00FA\u00F1ez")), 1);
    QCOMPARE(named(QStringLiteral("Zo\u00EB"), QStringLiteral("\u00C4rz")), 1); // stored composed
}

// One row per reason; one refused row keeps every row out unless
// --skip-refused, and a dry run writes nothing either way.
void TestAdminClassLists::importRefusesRowsWithTheirReasons()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    MAKE_SCHOOL(school, fixture, roles);
    const QString file = QDir(fixture.folder()).filePath(QStringLiteral("class.csv"));
    const struct {
        const char* row;
        // Only a part of the message: an ambiguous teacher's message goes on with numbers that the
        // table cannot know beforehand.
        const char* reason; // nullptr: accepted
    } rows[] = {
        {"Mrs Jones,Good,Kid,3,pass", nullptr},
        {"Mrs Nobody,A,B,3,pass", "unknown teacher \"Mrs Nobody\""},
        {"99,A,B,3,pass", "unknown teacher number 99"},
        {"Dr Lee,A,B,3,pass", "could be Dr Ann Lee (number"},
        {",A,B,3,pass", "no teacher given"},
        {"Mrs Jones,  ,B,3,pass", "empty first name"},
        {"Mrs Jones,C,D,3,abc", "the password must be 4 to 10 characters long (it has 3)"},
        {"Mrs Jones,E,F,3,abcdefghijk", "the password must be 4 to 10 characters long (it has 11)"},
        // Characters as a person counts them: ten emoji are ten, an accented letter one.
        {"Mrs Jones,Em,Oji,3,\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606\U0001F607\U0001F608\U0001F609", nullptr},
        {"Mrs Jones,Ac,Cent,3,e\u0301e\u0301e\u0301", "the password must be 4 to 10 characters long (it has 3)"},
        {"Mrs Jones,G,H,Year 3,pass", "the year \"Year 3\" is not a whole number"},
        {"Mrs Jones,Iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii,J,3,pass", "the first name is longer than 30 characters"},
        {"Mrs Sample Teacher,sample,STUDENT,1,pass", "sample STUDENT is already a student of Mrs Sample Teacher"},
        {"1,Kay,Lo,1,pass", nullptr},
        {"Mrs Anna Jones,good,kid,3,pass", "good kid of Mrs Anna Jones is already on line 2"},
    };
    // The password limits separate three ways of counting. Ten emoji take 20 UTF-16 units, so
    // counting units would refuse them as too long. Three accented letters written as letter plus
    // accent are six code points, so counting those would accept them; as characters they are
    // three and too few.
    QByteArray bytes("teacher,first name,last name,year,password\n");
    // The 15 table rows, without the row appended below, which has four reasons and is checked
    // separately.
    const qsizetype checked = std::size(rows);
    for (qsizetype i = 0; i < checked; ++i)
        bytes += QByteArray(rows[i].row) + '\n';
    // Several reasons in one row are all given.
    bytes += "Nobody,,B,x,abc\n";
    QVERIFY(writeFile(file, bytes));
    const int before = school.students();
    // Three runs share this command, and their order matters: the two that must write nothing come
    // first, and the last one adds the accepted rows.
    const QStringList import {QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), file};

    auto r = admin(import);
    QVERIFY2(r.code == 1, qPrintable(describe(r)));
    // Three rows were acceptable, yet none may have gone in: without --skip-refused the list is
    // taken whole or not at all.
    QCOMPARE(school.students(), before);
    QVERIFY2(r.out.contains(QLatin1String("Nothing was added")), qPrintable(r.out));
    const QStringList errors = r.err.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < checked; ++i) {
        const QString line = QStringLiteral("mirthel-admin: line %1 refused: ").arg(i + 2);
        const auto it = std::find_if(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(line); });
        // An accepted row must not be reported, even though it was kept out because of the others.
        if (!rows[i].reason) {
            QVERIFY2(it == errors.end(), qPrintable(r.err));
            continue;
        }
        QVERIFY2(it != errors.end(), qPrintable(line + QLatin1String(rows[i].reason) + u'\n' + r.err));
        QVERIFY2(it->contains(QLatin1String(rows[i].reason)), qPrintable(*it)); // `it` is valid here
    }
    // QVERIFY returns from the test here, since last() must not be called on an empty list.
    QVERIFY(!errors.isEmpty());
    const QString last = errors.last();
    // All four reasons have to stand in this one line; a check that stopped at the first fault of
    // a row would give only the unknown teacher.
    QVERIFY2(last.contains(QLatin1String("unknown teacher \"Nobody\"")) && last.contains(QLatin1String("empty first name"))
                 && last.contains(QLatin1String("year")) && last.contains(QLatin1String("password")),
             qPrintable(last));

    // The total of 16 is the 15 table rows and the appended one. The three accepted are Good, Em
    // and Kay. The exit code stays 1 because rows were refused, whether or not they are skipped.
    r = admin(import + QStringList {QStringLiteral("--dry-run"), QStringLiteral("--skip-refused")});
    QVERIFY2(r.code == 1 && r.out.contains(QLatin1String("3 of 16 rows would be added")), qPrintable(describe(r)));
    QCOMPARE(school.students(), before);

    r = admin(import + QStringList {QStringLiteral("--skip-refused")});
    QVERIFY2(r.code == 1 && r.out.contains(QLatin1String("Added 3 of 16 rows")), qPrintable(describe(r)));
    QCOMPARE(school.students(), before + 3);
    // The number alone could be right with the wrong rows, so the three are also asked for by
    // first name.
    QCOMPARE(count(school.con(), QStringLiteral("\"mxStudents\" WHERE \"Student_FName\" IN ('Good', 'Kay', 'Em')")), 3);
}

// Faults of the list as a whole, as opposed to faults of single rows: each must end the command
// with its own message before any row is considered.
void TestAdminClassLists::unreadableListWritesNothing()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    MAKE_SCHOOL(school, fixture, roles);
    const QDir dir(fixture.folder());
    // A complete list with one acceptable row. Cases built on it differ by a single fault, and
    // were the list read in part, Ann Bee would be added and the final count would show it.
    const QByteArray good("teacher,first name,last name,year,password\n1,Ann,Bee,3,pass\n");
    const struct {
        const char* name;
        QByteArray bytes; // empty name: no file at all
        const char* error;
    } cases[] = {
        {"", {}, "Cannot read the class list"},
        {"latin1.csv", "teacher,first name,last name,year,password\n1,Zo\xEB,Bee,3,pass\n", "line 2: the text is not UTF-8"},
        {"book.xlsx", QByteArray("PK\x03\x04", 4) + good, "spreadsheet workbook"},
        {"open.csv", good + "1,\"Cy,Dee,3,pass\n", "line 3: a quoted field"},
        {"noheader.csv", "1,Ann,Bee,3,pass\n", "it lacks teacher, first name, last name, year, password"},
        {"nopassword.csv", "teacher,first name,last name,year\n1,Ann,Bee,3\n", "it lacks password"},
        {"twice.csv", "teacher,first name,last name,year,password,Surname\n", "\"last name\" twice"},
        {"empty.csv", "", "is empty"},
    };
    const int before = school.students();
    for (const auto& c : cases) {
        // The entry with the empty name is pointed at missing.csv, which is never written.
        const QString file = dir.filePath(*c.name ? QLatin1String(c.name) : QLatin1String("missing.csv"));
        if (*c.name)
            QVERIFY(writeFile(file, c.bytes));
        const auto r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"), file});
        QVERIFY2(r.code == 1 && r.err.contains(QLatin1String(c.error)), qPrintable(describe(r)));
        // Neither "would add" nor "Nothing was added" may appear, because these lists fail before
        // their rows are weighed.
        QVERIFY2(!r.out.contains(QLatin1String("add")), qPrintable(r.out));
    }
    // A folder in place of the file.
    const auto r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"),
                          dir.path()});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("Cannot read the class list")), qPrintable(describe(r)));
    // One count after all the cases is enough: a row added by any of them would still be there.
    QCOMPARE(school.students(), before);
}

// Every score once, with its student's names as stored; the day range
// takes whole days; the teacher limits to that teacher's students.
void TestAdminClassLists::exportReadsBackOneRowPerScore()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    MAKE_SCHOOL(school, fixture, roles);
    const QDir dir(fixture.folder());
    // Gives the export a body of ordinary scores, so the limits further down have something to
    // leave out.
    auto r = admin({QStringLiteral("demo"), QStringLiteral("--db"), school.given(), QStringLiteral("--teachers"),
                    QStringLiteral("2"), QStringLiteral("--students"), QStringLiteral("4"), QStringLiteral("--tests"),
                    QStringLiteral("6")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // A student whose names need quoting (and one a spreadsheet would take
    // for a formula), with one score late on 2 March 2020 and one on the 3rd.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("c.csv")),
                      "teacher;first name;last name;year;password\n"
                      "Dr Ann Lee;\"=1+2, \"\"Nan\"\"\";\"Smith; Jr\";3;pass\n"));
    r = admin({QStringLiteral("import"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"),
               dir.filePath(QStringLiteral("c.csv"))});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // The last name is unique to the imported student. It also confirms that the semicolon inside
    // the quotes stayed in the name.
    const qint32 student = school.con()
                               .query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE \"Student_LName\" = ?"),
                                      {db::Param::text(QStringLiteral("Smith; Jr"))})
                               ->value(QStringLiteral("Student_No"))
                               .toInt();
    // The two times are one second apart, on either side of midnight: the closest pair that a
    // limit by whole days has to separate. The percentages are stored as fractions, 0.57 and 0.5.
    for (const QDateTime& when : {QDateTime(QDate(2020, 3, 2), QTime(23, 59, 59)), QDateTime(QDate(2020, 3, 3), QTime(0, 0))})
        school.con().execute(QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", "
                                            "\"Maths_OScore\", \"Maths_OPct\", \"Maths_MPct\") VALUES (?, ?, 12, 0.57, 0.5)"),
                             {db::Param::lng(student), db::Param::date(when)});

    // Every call writes the same scores.csv again. Results of earlier calls stay valid, since each
    // reader is built from bytes already read into memory.
    auto exported = [&](const QStringList& limits) {
        const QString file = dir.filePath(QStringLiteral("scores.csv"));
        const auto run = admin(QStringList {QStringLiteral("export"), QStringLiteral("--db"), school.given(),
                                            QStringLiteral("--csv"), file}
                               + limits);
        QFile f(file);
        // QFAIL cannot be used in a lambda that returns a value, so a failure is only printed
        // here. After a failed run the file is not opened, so the reader gets no bytes instead of
        // the file left by the call before, and the caller's checks on the records fail.
        if (run.code != 0 || !f.open(QIODevice::ReadOnly))
            qWarning("%s", qPrintable(describe(run)));
        return sys::CsvReader(f.readAll());
    };

    const sys::CsvReader all = exported({});
    QVERIFY2(all.ok() && all.records().size() > 1, qPrintable(all.error()));
    const QStringList header = all.records().first().fields;
    QCOMPARE(header.first(), QStringLiteral("Test No"));
    QCOMPARE(header.size(), 23);
    // One record is the header. Equal numbers alone could hide one score missing and another
    // doubled, which is why the keys are collected below.
    QCOMPARE(all.records().size() - 1, count(school.con(), QStringLiteral("\"mxMathsScores\"")));
    QSet<QString> keys;
    for (qsizetype i = 1; i < all.records().size(); ++i) {
        const QStringList& fields = all.records()[i].fields;
        QCOMPARE(fields.size(), 23);
        // The "Test No" column holds Maths_Key, which finds the stored score and through it the
        // student.
        keys.insert(fields.first());
        auto stored = school.con().query(
            QStringLiteral("SELECT st.\"Student_FName\" AS \"F\", st.\"Student_LName\" AS \"L\" FROM \"mxMathsScores\" s "
                           "JOIN \"mxStudents\" st ON st.\"Student_No\" = s.\"Maths_Student_No\" WHERE s.\"Maths_Key\" = ?"),
            {db::Param::lng(fields.first().toInt())});
        QCOMPARE(stored->recordCount(), 1);
        const QString first = stored->value(QStringLiteral("F")).toString();
        // A formula-like name is written with a leading apostrophe.
        QCOMPARE(fields[3], first.startsWith(u'=') ? u'\'' + first : first);
        QCOMPARE(fields[4], stored->value(QStringLiteral("L")).toString());
    }
    // As many distinct keys as rows means no score came twice; with the equal count above, every
    // score is there exactly once.
    QCOMPARE(keys.size(), all.records().size() - 1);

    // The same date at both ends means that whole day: 23:59:59 on the 2nd is in, 00:00 on the 3rd
    // is out. An end taken as midnight at the start of the 2nd would lose the late score.
    const sys::CsvReader day = exported({QStringLiteral("--from"), QStringLiteral("2020-03-02"), QStringLiteral("--to"),
                                         QStringLiteral("2020-03-02")});
    QCOMPARE(day.records().size(), 2); // the header and the late score of the 2nd
    const QStringList score = day.records()[1].fields;
    // Fields 1 to 7 in one comparison: time, student number, first and last name, year, teacher
    // and an empty field. The quotes around Nan are plain again because the reader has undone the
    // doubling.
    QCOMPARE(score.mid(1, 7), (QStringList {QStringLiteral("2020-03-02 23:59:59"), QString::number(student),
                                             QStringLiteral("'=1+2, \"Nan\""), QStringLiteral("Smith; Jr"),
                                             QStringLiteral("3"), QStringLiteral("Dr Ann Lee"), QString()}));
    QCOMPARE(score[8], QStringLiteral("12"));
    // 0.57 is a telling value: times 100 it comes to 56.99999999999999 in double arithmetic, so
    // cutting off the fraction instead of rounding would give 56.
    QCOMPARE(score[10], QStringLiteral("57")); // whole percent
    QCOMPARE(score[13], QStringLiteral("50"));

    const sys::CsvReader lee = exported({QStringLiteral("--teacher"), QStringLiteral("Dr Ann Lee")});
    // The header and the two scores inserted above, as the imported student is the only one with
    // this teacher.
    QCOMPARE(lee.records().size(), 3);
    // The highest teacher number that has a student. The demo's teachers were added after the
    // others, so this is one of them.
    const qint32 demoTeacher = school.con()
                                   .query(QStringLiteral("SELECT MAX(\"Student_Teacher_No\") AS \"T\" FROM \"mxStudents\""))
                                   ->value(QStringLiteral("T"))
                                   .toInt();
    // A number is accepted in place of the name, as in a class list. The expected count is made
    // straight from the tables.
    const sys::CsvReader byNumber = exported({QStringLiteral("--teacher"), QString::number(demoTeacher)});
    QCOMPARE(byNumber.records().size() - 1,
             count(school.con(), QStringLiteral("\"mxMathsScores\" s JOIN \"mxStudents\" st ON st.\"Student_No\" = "
                                                "s.\"Maths_Student_No\" WHERE st.\"Student_Teacher_No\" = %1")
                                     .arg(demoTeacher)));
    // Without this, an export with no scores would pass the comparison above if the teacher had
    // none.
    QVERIFY(byNumber.records().size() > 1);

    // The teacher's name is looked up, never spliced into the statement.
    r = admin({QStringLiteral("export"), QStringLiteral("--db"), school.given(), QStringLiteral("--csv"),
               dir.filePath(QStringLiteral("x.csv")), QStringLiteral("--teacher"), QStringLiteral("x' OR '1'='1")});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("unknown teacher")), qPrintable(describe(r)));
    // The teacher is looked up before the output is opened, so a refused export leaves no empty
    // file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.csv"))));
}

// The class with Q_OBJECT is declared in a source file, not a header, so its moc output has to be
// included below, after the class is complete.
MIRTHEL_TEST_GUILESS_MAIN(TestAdminClassLists)
#include "tst_admin_classlists.moc"
