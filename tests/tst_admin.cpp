// mirthel-admin, run as the built program: its arguments, init and demo on
// both engines, and what it leaves behind when it fails.
#include "main/testmain.h"
#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schemaauthority.h"
#include "database/schemaroles.h"
#include "database/sqlvalue.h"
#include "support/admintool.h"
#include "support/dbfixture.h"

#include "buildconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using testsupport::admin;
using testsupport::adminEnvironment;
using testsupport::adminProgram;
using testsupport::count;
using testsupport::describe;
using testsupport::ownerTarget;
using testsupport::RolesDropped;
using testsupport::settingsIn;
using testsupport::toolTarget;
using testsupport::withoutPassword;
using Run = testsupport::AdminRun;

// Databases and roles made on the test server by a test, dropped at its end.
struct ServerLeftovers {
    QStringList databases;
    QStringList roles;
    ~ServerLeftovers()
    {
        try {
            db::Connection admin(testsupport::DbFixture::uniqueName(QStringLiteral("admin-leftovers")));
            admin.open(db::Target::fromDbName(testsupport::DbFixture::pgServerUri()), db::Access::ReadWrite, false);
            admin.execute(QStringLiteral("SET client_min_messages = warning"));
            for (const QString& database : databases)
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
            for (const QString& role : roles)
                admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
        } catch (const db::Error&) {
        }
    }
};

// The owner's login to another database of the test server, and a
// connection with it.
db::Target serverDatabase(const QString& database)
{
    db::Target target = db::Target::fromDbName(testsupport::DbFixture::pgServerUri());
    target.database = database;
    return target;
}

std::unique_ptr<db::Connection> serverConnection(const QString& database = QStringLiteral("postgres"))
{
    auto con = std::make_unique<db::Connection>(testsupport::DbFixture::uniqueName(QStringLiteral("admin-server")));
    con->open(serverDatabase(database), db::Access::ReadWrite, false);
    return con;
}

bool databaseExists(const QString& database)
{
    return serverConnection()
               ->query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM pg_database WHERE datname = ?"),
                       {db::Param::text(database)})
               ->value(QStringLiteral("N"))
               .toInt()
        > 0;
}

// The parent process of a process, from /proc; 0 when it is gone.
qint64 parentOf(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// Score rows whose overall score is not the sum of their weighted scores.
const QString kOScoreIsNotTheSum = QStringLiteral(
    "\"mxMathsScores\" WHERE \"Maths_OScore\" <> \"Maths_MScore\" + \"Maths_AScore\" + \"Maths_SScore\" + "
    "\"Maths_DScore\"");

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void helpDocumentsTheTool();
    void languageFollowsTheSettingThenTheSystem_data();
    void languageFollowsTheSettingThenTheSystem();
    void initThenDemoGiveADatabaseTheProgramOpens_data() { testsupport::DbFixture::addEngineRows(); }
    void initThenDemoGiveADatabaseTheProgramOpens();
    void demoAndSimulateGoThroughTheEngine_data() { testsupport::DbFixture::addEngineRows(); }
    void demoAndSimulateGoThroughTheEngine();
    void existingDatabaseIsKeptWithoutForce();
    void unreachableServerLeavesNothing();
    void demoNeedsAScoresDatabase();
    void initNeverTakesOverARoleItDidNotMake();
    void newDatabaseLetsOnlyItsOwnRolesIn();
    void initAgainWithAnOwnerThatIsNoSuperuser();
    void upgradeBringsAnOlderSchoolDatabaseUpToDate();
    void initClosesADatabaseMadeByHand();
    void ownerPasswordStaysOffTheCommandLine();
    void simulateClientsGetTheirDatabaseOffTheCommandLine_data() { testsupport::DbFixture::addEngineRows(); }
    void simulateClientsGetTheirDatabaseOffTheCommandLine();
    void longWorkShowsProgressOnATerminalOnly();
};

void TestAdmin::initTestCase()
{
    QVERIFY2(QFile::exists(adminProgram()), qPrintable(adminProgram() + QStringLiteral(" is not built")));
}

void TestAdmin::badArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList {} << "no command";
    QTest::newRow("unknown command") << QStringList {"create"} << "unknown command";
    QTest::newRow("init without db") << QStringList {"init", "--mode", "School"} << "--db";
    QTest::newRow("init without mode") << QStringList {"init", "--db", "x.db"} << "--mode";
    QTest::newRow("mode in lower case") << QStringList {"init", "--db", "x.db", "--mode", "school"} << "School or Home";
    QTest::newRow("unknown option") << QStringList {"init", "--db", "x.db", "--mode", "Home", "--fast"} << "--fast";
    QTest::newRow("option of the other command") << QStringList {"demo", "--db", "x.db", "--force"} << "--force";
    QTest::newRow("value missing") << QStringList {"demo", "--db"} << "needs a value";
    QTest::newRow("negative count") << QStringList {"demo", "--db", "x.db", "--students", "-1"} << "--students";
    QTest::newRow("count not a number") << QStringList {"demo", "--db", "x.db", "--tests=many"} << "--tests";
    QTest::newRow("no teachers") << QStringList {"demo", "--db", "x.db", "--teachers", "0"} << "--teachers";
    QTest::newRow("simulate without clients")
        << QStringList {"simulate", "--db", "x.db", "--clients", "0", "--tests", "5"} << "--clients";
    QTest::newRow("import without csv") << QStringList {"import", "--db", "x.db"} << "--csv";
    QTest::newRow("export from a bad day")
        << QStringList {"export", "--db", "x.db", "--csv", "o.csv", "--from", "1/2/2025"} << "YYYY-MM-DD";
    QTest::newRow("export ending before it starts")
        << QStringList {"export", "--db", "x.db", "--csv", "o.csv", "--from", "2025-03-02", "--to", "2025-03-01"}
        << "--to";
    QTest::newRow("dry run is import's") << QStringList {"export", "--db", "x.db", "--csv", "o.csv", "--dry-run"}
                                         << "--dry-run";
    QTest::newRow("backup without a file") << QStringList {"backup", "--db", "x.db"} << "--to";
    QTest::newRow("copy without a source") << QStringList {"copy", "--to", "postgresql://h/d"} << "--from";
    QTest::newRow("copy takes no db") << QStringList {"copy", "--db", "x.db", "--from", "x.db", "--to", "postgresql://h/d"}
                                      << "--db";
    QTest::newRow("upgrade of an SQLite file") << QStringList {"upgrade", "--db", "x.db"} << "PostgreSQL";
    QTest::newRow("client beyond clients")
        << QStringList {"simulate-client", "--clients", "2", "--client", "2"} << "--client";
    QTest::newRow("database of a client on its command line")
        << QStringList {"simulate-client", "--db", "x.db", "--clients", "2", "--client", "1"} << "--db";
    const QStringList report {"report", "--db", "x.db", "--pdf", "x.pdf"};
    QTest::newRow("report of unknown type") << report + QStringList {"--type", "marks"} << "unknown report type \"marks\"";
    QTest::newRow("report without type") << report << "--type";
    QTest::newRow("report without file") << QStringList {"report", "--db", "x.db", "--type", "usage"} << "--pdf";
    QTest::newRow("report with a bad date")
        << report + QStringList {"--type", "usage", "--from", "2026-02-30"} << "--from must be a date YYYY-MM-DD";
    QTest::newRow("report with a day-first date")
        << report + QStringList {"--type", "usage", "--to", "15/03/2026"} << "--to must be a date";
    QTest::newRow("report range backwards")
        << report + QStringList {"--type", "usage", "--from", "2026-03-02", "--to", "2026-03-01"} << "is after --to";
    QTest::newRow("report of levels with dates")
        << report + QStringList {"--type", "levels", "--from", "2026-03-02"} << "takes no --from";
    QTest::newRow("level of a list report") << report + QStringList {"--type", "usage", "--level", "3"} << "certificates only";
    QTest::newRow("reprint of a list report") << report + QStringList {"--type", "usage", "--reprint"} << "certificates only";
    QTest::newRow("two selections")
        << report + QStringList {"--type", "usage", "--teacher", "1", "--all"} << "one of --teacher, --year and --all";
}

void TestAdmin::badArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const Run r = admin(arguments);
    QVERIFY2(r.code == 2, qPrintable(describe(r)));
    QVERIFY2(r.err.startsWith(QLatin1String("mirthel-admin: ")) && r.err.contains(message), qPrintable(describe(r)));
    QVERIFY(r.out.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty()); // nothing made
}

void TestAdmin::helpDocumentsTheTool()
{
    const Run r = admin({QStringLiteral("--help")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    for (const char* part : {"init --db PATH|URI --mode School|Home", "--settings-dir", "--force", "demo --db",
                             "--teachers", "--seed", "_classroom", "mirthel_classroom", "Quantora-secrets.conf", "0600", "pass",
                             "simulate --db PATH|URI --clients N --tests M", "tests per second",
                             "report --db PATH|URI --type TYPE", "--reprint", "--pdf FILE", "exit status 3",
                             "import --db PATH|URI --csv FILE", "--dry-run", "ONE REFUSED ROW STOPS THE IMPORT",
                             "--skip-refused", "export --db PATH|URI --csv FILE", "backup --db PATH --to FILE",
                             "copy --from PATH --to URI", "pg_dump", "upgrade --db URI [--settings-dir DIR]",
                             "/etc/xdg/Mirthel/Quantora.conf"})
        QVERIFY2(r.out.contains(QLatin1String(part)), part);
}

void TestAdmin::languageFollowsTheSettingThenTheSystem_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("setting"); // the Language value; none when empty
    QTest::addColumn<bool>("spanish");
    QTest::newRow("system English") << "en_GB.UTF-8" << "" << false;
    QTest::newRow("system Spanish") << "es_ES.UTF-8" << "" << true;
    QTest::newRow("setting Spanish on an English system") << "C.UTF-8" << "es" << true;
    QTest::newRow("setting English on a Spanish system") << "es_ES.UTF-8" << "en" << false;
}

// The tool speaks the language the program would on the same computer:
// its --settings-dir's Language value first, then the system's.
void TestAdmin::languageFollowsTheSettingThenTheSystem()
{
    QFETCH(QString, lang);
    QFETCH(QString, setting);
    QFETCH(bool, spanish);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Mirthel")));
    if (!setting.isEmpty())
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Mirthel/Quantora.conf")),
                                       "[General]\nLanguage=" + setting.toLatin1() + "\n"));
    QProcessEnvironment env = testsupport::adminEnvironment();
    env.insert(QStringLiteral("LANG"), lang);
    const QStringList settings {QStringLiteral("--settings-dir"), dir.path()};
    const Run help = admin(QStringList {QStringLiteral("--help")} + settings, env);
    QVERIFY2(help.code == 0, qPrintable(describe(help)));
    QCOMPARE(help.out.startsWith(QLatin1String("Uso:")), spanish);
    QCOMPARE(help.out.startsWith(QLatin1String("Usage:")), !spanish);
    // A refusal likewise; the option it names stays as it is.
    const Run refused = admin(QStringList {QStringLiteral("check")} + settings, env);
    QVERIFY2(refused.code == 2, qPrintable(describe(refused)));
    QVERIFY2(refused.err.contains(spanish ? QLatin1String("check necesita --db") : QLatin1String("check needs --db")),
             qPrintable(describe(refused)));
}

void TestAdmin::initThenDemoGiveADatabaseTheProgramOpens()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    const QString settings = QDir(fixture.folder()).filePath(QStringLiteral("settings"));
    const QString given = toolTarget(fixture, roles, QStringLiteral("school/scores.db"));

    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"), QStringLiteral("Home"),
                   QStringLiteral("--settings-dir"), settings});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    const QString dbName = settingsIn(settings).value(QStringLiteral("dbName")).toString();
    QCOMPARE(settingsIn(settings).value(QStringLiteral("Mode")).toString(), QStringLiteral("Home"));
    QCOMPARE(settingsIn(settings).value(QStringLiteral("Version")).toString(), QStringLiteral(MIRTHEL_VERSION_TEXT));
    if (engine == db::Engine::SQLite) {
        QCOMPARE(dbName, given);
    } else {
        const db::Target target = db::Target::fromDbName(dbName);
        QVERIFY(target.user.isEmpty() && target.password.isEmpty()); // no login in the settings
        QCOMPARE(target.database, fixture.target().database);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(db::secretsFilePath(settings)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(!r.out.contains(db::readLogins(settings).reader.password)); // never printed
    }

    r = admin({QStringLiteral("demo"), QStringLiteral("--db"), given, QStringLiteral("--teachers"), QStringLiteral("2"),
               QStringLiteral("--students"), QStringLiteral("5"), QStringLiteral("--tests"), QStringLiteral("3"),
               QStringLiteral("--seed"), QStringLiteral("7")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QVERIFY(r.out.contains(QLatin1String("\"pass\"")));
    {
        // The demo school has a year start from which its tests count.
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("admin-control")));
        con.open(ownerTarget(fixture, given), db::Access::ReadOnly);
        auto control = con.query(QStringLiteral("SELECT \"Control_YearStartDate\" AS \"D\" FROM \"mxControl\""));
        const auto yearStart = db::sqlvalue::toDateTime(control->value(QStringLiteral("D")));
        QVERIFY(yearStart);
        auto before = con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\" WHERE \"Maths_Date\" < ?"),
                                {db::Param::date(*yearStart)});
        QCOMPARE(before->value(QStringLiteral("N")).toInt(), 0);
    }

    // The program's own way in: the settings, the logins beside them and the
    // marker check.
    db::DataEnvironment::reset();
    db::DataEnvironment::setLogins(std::nullopt);
    db::DataEnvironment::setSettingsDir(settings);
    db::DataEnvironment::setDbName(dbName);
    auto& de = db::deMirthel();
    QVERIFY2(!de.openError(), de.openError() ? qPrintable(de.openError()->description()) : "");
    QCOMPARE(count(de.conReadOnly(), QStringLiteral("\"mxTeachers\"")), 3);
    QCOMPARE(count(de.conReadOnly(), QStringLiteral("\"mxStudents\"")), 6);
    // A school's classroom login shows the scores only to a session: none
    // before a login, all of them to a teacher's (below).
    const bool classroom = de.conReadOnly().isClassroom();
    QCOMPARE(classroom, engine == db::Engine::PostgreSQL);
    QCOMPARE(count(de.conReadOnly(), QStringLiteral("\"mxMathsScores\"")), classroom ? 0 : 15);
    // Each account its own salted hash, though all share the password (read
    // with the owner's login: a school's classroom login sees no password).
    db::Connection owner(testsupport::DbFixture::uniqueName(QStringLiteral("admin-hashes")));
    owner.open(ownerTarget(fixture, given), db::Access::ReadOnly);
    QCOMPARE(count(owner, QStringLiteral("(SELECT DISTINCT \"P\" FROM (SELECT \"Teacher_Password\" AS \"P\" FROM "
                                                    "\"mxTeachers\" UNION ALL SELECT \"Student_Password\" FROM "
                                                    "\"mxStudents\") a) b")),
             9);
    QVERIFY(!de.holdsOnlySampleStudent());
    de.qLoginTeachers();
    db::Recordset& teachers = de.rsqLoginTeachers();
    while (teachers.value(QStringLiteral("Name")).toString() == QLatin1String("Mrs Sample Teacher"))
        teachers.moveNext(); // a demo teacher
    // The demo password logs in, as the login page checks it (on a school's
    // server, the server checks it).
    const auto logIn = [&](db::DataEnvironment::Person person, db::Recordset& row, const QString& prefix) {
        return de.logIn(person, row.value(prefix + QStringLiteral("_No")).toInt(),
                        classroom ? QVariant() : row.value(prefix + QStringLiteral("_Password")), QStringLiteral("pass"))
            .result;
    };
    QCOMPARE(logIn(db::DataEnvironment::Person::Teacher, de.rsqLoginTeachers(), QStringLiteral("Teacher")),
             db::DataEnvironment::LoginOutcome::Result::Ok);
    QCOMPARE(count(de.conReadOnly(), QStringLiteral("\"mxMathsScores\"")), 15);
    // Every score's overall score is the sum of its weighted scores.
    QCOMPARE(count(de.conReadOnly(), kOScoreIsNotTheSum), 0);
    de.qStudents(de.rsqLoginTeachers().value(QStringLiteral("Teacher_No")).toInt());
    QVERIFY(de.rsqStudents().recordCount() > 0);
    QCOMPARE(logIn(db::DataEnvironment::Person::Student, de.rsqStudents(), QStringLiteral("Student")),
             db::DataEnvironment::LoginOutcome::Result::Ok);
    db::DataEnvironment::reset();
}

// The demo takes every test through the marking path: levels rise by the
// engine's rules with a levels-passed row for each level left behind, and
// each test keeps its own date. simulate then adds N x M rows from N
// processes at once.
void TestAdmin::demoAndSimulateGoThroughTheEngine()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    const QString settings = QDir(fixture.folder()).filePath(QStringLiteral("settings"));
    const QString given = toolTarget(fixture, roles, QStringLiteral("demo/scores.db"));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"),
                   QStringLiteral("School"), QStringLiteral("--settings-dir"), settings});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    r = admin({QStringLiteral("demo"), QStringLiteral("--db"), given, QStringLiteral("--teachers"), QStringLiteral("1"),
               QStringLiteral("--students"), QStringLiteral("4"), QStringLiteral("--tests"), QStringLiteral("20")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));

    db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("admin-engine")));
    con.open(ownerTarget(fixture, given), db::Access::ReadWrite);
    QCOMPARE(count(con, QStringLiteral("\"mxMathsScores\"")), 80);
    QCOMPARE(count(con, kOScoreIsNotTheSum), 0);
    QVERIFY(count(con, QStringLiteral("\"mxStudents\" WHERE \"Student_MLevel\" > 1 OR \"Student_ALevel\" > 1 OR "
                                      "\"Student_SLevel\" > 1 OR \"Student_DLevel\" > 1"))
            > 0);
    // Every student starts at level 1, so level L of an operator means levels
    // 1 to L - 1 of it were each passed (first date kept).
    const char* const levelColumns[] = {"Student_MLevel", "Student_ALevel", "Student_SLevel", "Student_DLevel"};
    for (int op = 0; op < 4; ++op) {
        const QString level = QStringLiteral("s.\"%1\"").arg(QLatin1String(levelColumns[op]));
        auto off = con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxStudents\" s WHERE %1 - 1 <> "
                                            "(SELECT COUNT(*) FROM \"mxLevelsPassed\" p WHERE p.\"Student_No\" = "
                                            "s.\"Student_No\" AND p.\"Level_Operator\" = ? AND p.\"Level_No\" < %1)")
                                 .arg(level),
                             {db::Param::integer(qint16(op))});
        QCOMPARE(off->value(QStringLiteral("N")).toInt(), 0);
    }
    // Each test its own score date, spread over months.
    auto dates = con.query(QStringLiteral("SELECT COUNT(DISTINCT \"Maths_Date\") AS \"N\", MIN(\"Maths_Date\") AS "
                                          "\"First\", MAX(\"Maths_Date\") AS \"Last\" FROM \"mxMathsScores\""));
    QVERIFY(dates->value(QStringLiteral("N")).toInt() >= 78);
    const auto first = db::sqlvalue::toDateTime(dates->value(QStringLiteral("First")));
    const auto last = db::sqlvalue::toDateTime(dates->value(QStringLiteral("Last")));
    QVERIFY(first && last && first->daysTo(*last) > 60);

    const QStringList simulate {QStringLiteral("simulate"), QStringLiteral("--db"), given, QStringLiteral("--clients"),
                                QStringLiteral("3"), QStringLiteral("--tests"), QStringLiteral("5")};
    r = admin(simulate + QStringList {QStringLiteral("--settings-dir"), settings}); // the program's own logins
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(QLatin1String("tests per second")), qPrintable(r.out));
    QCOMPARE(count(con, QStringLiteral("\"mxMathsScores\"")), 95);
    QCOMPARE(count(con, kOScoreIsNotTheSum), 0);

    // More clients than students is refused before anything is written.
    r = admin({QStringLiteral("simulate"), QStringLiteral("--db"), given, QStringLiteral("--clients"),
               QStringLiteral("9"), QStringLiteral("--tests"), QStringLiteral("1")});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("demo first")), qPrintable(describe(r)));
    QCOMPARE(count(con, QStringLiteral("\"mxMathsScores\"")), 95);
}

void TestAdmin::existingDatabaseIsKeptWithoutForce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("scores.db"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    const QStringList init {QStringLiteral("init"), QStringLiteral("--db"), file, QStringLiteral("--mode"),
                            QStringLiteral("School"), QStringLiteral("--settings-dir"), settings};
    Run r = admin(init);
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("--force")), qPrintable(describe(r)));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("precious"));
    f.close();
    QVERIFY(!QFile::exists(QDir(settings).filePath(QStringLiteral("Mirthel/Quantora.conf"))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("scores.db")});

    r = admin(init + QStringList {QStringLiteral("--force")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // Built aside and renamed: no temporary file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("scores.db")});
    db::Connection con(QStringLiteral("admin-forced"));
    con.open(db::Target::fromDbName(file), db::Access::ReadOnly);
    QCOMPARE(count(con, QStringLiteral("\"mxStudents\"")), 1);
}

void TestAdmin::unreachableServerLeavesNothing()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const Run r = admin({QStringLiteral("init"), QStringLiteral("--db"),
                         QStringLiteral("postgresql://someone:secret@127.0.0.1:1/mirthel"), QStringLiteral("--mode"),
                         QStringLiteral("School"), QStringLiteral("--settings-dir"), settings});
    QVERIFY2(r.code == 1 && r.err.startsWith(QLatin1String("mirthel-admin: ")), qPrintable(describe(r)));
    QVERIFY(!r.err.contains(QLatin1String("secret")));
    QVERIFY(!QFile::exists(QDir(settings).filePath(QStringLiteral("Mirthel/Quantora.conf"))));
    QVERIFY(!QFile::exists(db::secretsFilePath(settings)));
}

void TestAdmin::demoNeedsAScoresDatabase()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    Run r = admin({QStringLiteral("demo"), QStringLiteral("--db"), missing});
    QVERIFY2(r.code == 1, qPrintable(describe(r)));
    QVERIFY(!QFile::exists(missing));

    const QString foreign = dir.filePath(QStringLiteral("other.db"));
    db::Connection con(QStringLiteral("admin-foreign"));
    {
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    con.open(db::Target::fromDbName(foreign), db::Access::ReadWrite, false);
    con.execute(QStringLiteral("CREATE TABLE \"mxStudents\" (\"x\" INTEGER)"));
    con.close();
    r = admin({QStringLiteral("demo"), QStringLiteral("--db"), foreign});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("not a Mirthel")), qPrintable(describe(r)));
}

// Role names come from the database name cleaned up, so two databases (or
// another program) may want the same role. init makes its own roles and uses
// again only those it made for this very database.
void TestAdmin::initNeverTakesOverARoleItDidNotMake()
{
    if (testsupport::DbFixture::pgServerUri().isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString base = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    const QString first = base + QStringLiteral("-a");
    const QString second = base + QStringLiteral("_a"); // the same role names as first
    const QString third = base + QStringLiteral("_c");
    ServerLeftovers leftovers {{first, second, third}, {db::classroomRoleName(first), db::classroomRoleName(third)}};
    QCOMPARE(db::classroomRoleName(first), db::classroomRoleName(second));
    QTemporaryDir dir;
    const auto init = [&](const QString& database, const QString& settings, const QStringList& more = {}) {
        return admin(QStringList {QStringLiteral("init"), QStringLiteral("--db"),
                                  withoutPassword(serverDatabase(database)), QStringLiteral("--mode"),
                                  QStringLiteral("School"), QStringLiteral("--settings-dir"), dir.filePath(settings)}
                     + more);
    };

    Run r = init(first, QStringLiteral("first"));
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    const db::DbLogins firstLogins = db::readLogins(dir.filePath(QStringLiteral("first")));

    r = init(second, QStringLiteral("second"));
    QVERIFY2(r.code == 1 && r.err.contains(db::classroomRoleName(second)) && r.err.contains(QLatin1String("did not make")),
             qPrintable(describe(r)));
    QVERIFY(!databaseExists(second));
    QVERIFY(db::readLogins(dir.filePath(QStringLiteral("second"))).isEmpty());
    // The first school's login still logs in with its own password.
    for (const db::RoleLogin& login : {firstLogins.reader, firstLogins.writer}) {
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("admin-first")));
        con.open(serverDatabase(first).withLogin(login.user, login.password), db::Access::ReadOnly);
        QCOMPARE(count(con, QStringLiteral("\"mxStudents\"")), 1);
    }

    // Another program's role of that name is left exactly as it was.
    const auto server = serverConnection();
    server->execute(QStringLiteral("CREATE ROLE \"%1\" WITH LOGIN CREATEDB PASSWORD 'theirs-1234'")
                        .arg(db::classroomRoleName(third)));
    const QString roleState = QStringLiteral("SELECT rolpassword || ' ' || rolcreatedb::text || ' ' || "
                                             "rolcanlogin::text AS \"S\" FROM pg_authid WHERE rolname = ?");
    const QString before =
        server->query(roleState, {db::Param::text(db::classroomRoleName(third))})->value(QStringLiteral("S")).toString();
    r = init(third, QStringLiteral("third"));
    QVERIFY2(r.code == 1 && r.err.contains(db::classroomRoleName(third)), qPrintable(describe(r)));
    QCOMPARE(server->query(roleState, {db::Param::text(db::classroomRoleName(third))})->value(QStringLiteral("S")).toString(),
             before);
    QVERIFY(!databaseExists(third));

    // init --force on its own database takes its own roles again.
    r = init(first, QStringLiteral("first"), {QStringLiteral("--force")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
}

// A database init made is closed to PUBLIC: its classroom login (and its
// owner) may connect, no other role of the server may, and nobody makes
// temporary tables in it.
void TestAdmin::newDatabaseLetsOnlyItsOwnRolesIn()
{
    if (testsupport::DbFixture::pgServerUri().isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    const QString stranger = database + QStringLiteral("_stranger");
    ServerLeftovers leftovers {{database}, {db::classroomRoleName(database), stranger}};
    QTemporaryDir dir;
    const Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), withoutPassword(serverDatabase(database)),
                         QStringLiteral("--mode"), QStringLiteral("School"), QStringLiteral("--settings-dir"),
                         dir.path()});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));

    const auto server = serverConnection();
    server->execute(QStringLiteral("CREATE ROLE \"%1\" WITH LOGIN").arg(stranger));
    const auto may = [&](const QString& role, const char* right) {
        return server
            ->query(QStringLiteral("SELECT has_database_privilege(?, ?, ?) AS \"P\""),
                    {db::Param::text(role), db::Param::text(database), db::Param::text(QLatin1String(right))})
            ->value(QStringLiteral("P"))
            .toBool();
    };
    QVERIFY(!may(stranger, "CONNECT"));
    QVERIFY(!may(stranger, "TEMPORARY"));
    QCOMPARE(count(*server, QStringLiteral("pg_roles WHERE rolname = '%1'").arg(db::classroomRoleName(database))), 1);
    QVERIFY(may(db::classroomRoleName(database), "CONNECT"));
    QVERIFY(!may(db::classroomRoleName(database), "TEMPORARY"));
}

// The owner the school's guide has schools make may create databases and
// roles but is no superuser; init, and init --force to start again, work
// with it.
void TestAdmin::initAgainWithAnOwnerThatIsNoSuperuser()
{
    if (testsupport::DbFixture::pgServerUri().isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    const QString owner = database + QStringLiteral("_owner");
    const QString password = QStringLiteral("Owner-pw-4821");
    ServerLeftovers leftovers {{database}, {db::classroomRoleName(database), owner}};
    serverConnection()->execute(
        QStringLiteral("CREATE ROLE \"%1\" WITH LOGIN CREATEDB CREATEROLE NOSUPERUSER PASSWORD '%2'").arg(owner, password));
    db::Target target = serverDatabase(database);
    target.user = owner;
    target.password.clear();
    QProcessEnvironment environment = adminEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password);
    QTemporaryDir dir;
    const QStringList init {QStringLiteral("init"), QStringLiteral("--db"), target.toDbName(), QStringLiteral("--mode"),
                            QStringLiteral("School"), QStringLiteral("--settings-dir"), dir.path()};

    Run r = admin(init, environment);
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    r = admin(init + QStringList {QStringLiteral("--force")}, environment);
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    // The login logs in with its new password.
    const db::DbLogins logins = db::readLogins(dir.path());
    for (const db::RoleLogin& login : {logins.reader, logins.writer}) {
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("admin-again")));
        con.open(serverDatabase(database).withLogin(login.user, login.password), db::Access::ReadOnly);
        QCOMPARE(count(con, QStringLiteral("\"mxStudents\"")), 1);
    }
}

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int markerVersion(db::Connection& owner)
{
    return owner.query(QStringLiteral("SELECT MAX(\"Schema_Version\") AS \"V\" FROM \"mxSchemaInfo\""))
        ->value(QStringLiteral("V"))
        .toInt();
}

// The program's data environment on the settings of `settings`; its open
// error, empty when it opened.
QString programOpens(const QString& settings)
{
    db::DataEnvironment::reset();
    db::DataEnvironment::setLogins(std::nullopt);
    db::DataEnvironment::setSettingsDir(settings);
    db::DataEnvironment::setDbName(settingsIn(settings).value(QStringLiteral("dbName")).toString());
    const auto& error = db::deMirthel().openError();
    return error ? error->description() : QString();
}

} // namespace

// A school's database as an older init left it (schema 1; a read-only role
// and a read-write role with rights on the tables) is refused by the
// program until upgrade gives it the server's authority and its classroom
// login, in one transaction: one that fails changes nothing, one that is
// done is not done again.
void TestAdmin::upgradeBringsAnOlderSchoolDatabaseUpToDate()
{
    if (testsupport::DbFixture::pgServerUri().isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    const QString reader = db::readerRoleName(database), writer = db::writerRoleName(database),
                  classroom = db::classroomRoleName(database);
    ServerLeftovers leftovers {{database}, {reader, writer, classroom}};
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString given = withoutPassword(serverDatabase(database));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"), QStringLiteral("Home"),
                   QStringLiteral("--settings-dir"), settings});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    const QString dbName = settingsIn(settings).value(QStringLiteral("dbName")).toString();

    const auto owner = serverConnection(database);
    owner->execute(QStringLiteral("SET client_min_messages = warning"));
    const auto rolesThere = [&] {
        return count(*owner, QStringLiteral("pg_roles WHERE rolname IN ('%1', '%2')").arg(reader, writer));
    };
    owner->transaction([&] {
        db::schema::dropAuthority(*owner);
        db::schema::dropOwnRole(*owner, database, classroom);
        owner->execute(QStringLiteral("UPDATE \"mxSchemaInfo\" SET \"Schema_Version\" = 1"));
        const db::DbLogins old {db::schema::provisionRole(*owner, database, reader, QStringLiteral("read-only")),
                                db::schema::provisionRole(*owner, database, writer, QStringLiteral("read-write"))};
        const QString data =
            owner->query(QStringLiteral("SELECT current_schema() AS \"S\""))->value(QStringLiteral("S")).toString();
        for (const char* grant :
             {"GRANT CONNECT ON DATABASE \"@B@\" TO \"@R@\", \"@W@\"", "GRANT USAGE ON SCHEMA \"@D@\" TO \"@R@\", \"@W@\"",
              "GRANT SELECT ON ALL TABLES IN SCHEMA \"@D@\" TO \"@R@\"",
              "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA \"@D@\" TO \"@W@\"",
              "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA \"@D@\" TO \"@W@\""})
            owner->execute(QString::fromLatin1(grant)
                               .replace(QLatin1String("@B@"), database)
                               .replace(QLatin1String("@R@"), reader)
                               .replace(QLatin1String("@W@"), writer)
                               .replace(QLatin1String("@D@"), data));
        db::writeLogins(settings, old);
    });
    const QString settingsFile = QDir(settings).filePath(QStringLiteral("Mirthel/Quantora.conf"));
    const QByteArray oldSettings = bytesOf(settingsFile), oldSecrets = bytesOf(db::secretsFilePath(settings));
    QVERIFY(programOpens(settings).contains(QLatin1String("mirthel-admin upgrade --db")));
    db::DataEnvironment::reset();

    const QStringList upgrade {QStringLiteral("upgrade"), QStringLiteral("--db"), given, QStringLiteral("--settings-dir"),
                               settings};
    // Another program's role of the classroom login's name stops it before
    // anything is changed.
    owner->execute(QStringLiteral("CREATE ROLE \"%1\"").arg(classroom));
    r = admin(upgrade);
    QVERIFY2(r.code == 1 && r.err.contains(classroom), qPrintable(describe(r)));
    QCOMPARE(markerVersion(*owner), 1);
    QCOMPARE(rolesThere(), 2);
    QCOMPARE(count(*owner, QStringLiteral("pg_namespace WHERE nspname = 'mirthel_classroom'")), 0);
    QCOMPARE(bytesOf(settingsFile), oldSettings);
    QCOMPARE(bytesOf(db::secretsFilePath(settings)), oldSecrets);
    owner->execute(QStringLiteral("DROP ROLE \"%1\"").arg(classroom));

    r = admin(upgrade);
    QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("/etc/xdg/Mirthel/Quantora-secrets.conf")),
             qPrintable(describe(r)));
    QCOMPARE(markerVersion(*owner), db::SchemaMarker::kServerAuthorityVersion);
    QCOMPARE(rolesThere(), 0);
    const db::DbLogins logins = db::readLogins(settings);
    QCOMPARE(logins.reader.user, classroom);
    QCOMPARE(logins.writer.user, classroom);
    QVERIFY(!r.out.contains(logins.reader.password));
    QCOMPARE(settingsIn(settings).value(QStringLiteral("Mode")).toString(), QStringLiteral("Home"));
    QCOMPARE(settingsIn(settings).value(QStringLiteral("Version")).toString(), QStringLiteral(MIRTHEL_VERSION_TEXT));
    QCOMPARE(settingsIn(settings).value(QStringLiteral("dbName")).toString(), dbName);
    {
        const QString error = programOpens(settings);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(db::deMirthel().conReadOnly().isClassroom());
        QCOMPARE(count(db::deMirthel().conReadOnly(), QStringLiteral("\"mxStudents\"")), 1);
        db::DataEnvironment::reset();
    }

    const QByteArray newSettings = bytesOf(settingsFile), newSecrets = bytesOf(db::secretsFilePath(settings));
    r = admin(upgrade);
    QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("already upgraded")), qPrintable(describe(r)));
    QCOMPARE(bytesOf(settingsFile), newSettings);
    QCOMPARE(bytesOf(db::secretsFilePath(settings)), newSecrets);
    QVERIFY(programOpens(settings).isEmpty());
    db::DataEnvironment::reset();
}

// A database made by hand (or by an init killed after CREATE DATABASE)
// still lets PUBLIC connect and make temporary tables; init takes both
// away. upgrade finds nothing to upgrade in it.
void TestAdmin::initClosesADatabaseMadeByHand()
{
    if (testsupport::DbFixture::pgServerUri().isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    ServerLeftovers leftovers {{database}, {db::classroomRoleName(database)}};
    const auto server = serverConnection();
    server->execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
    QTemporaryDir dir;
    const QString given = withoutPassword(serverDatabase(database));

    Run r = admin({QStringLiteral("upgrade"), QStringLiteral("--db"), given, QStringLiteral("--settings-dir"), dir.path()});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("no Mirthel scores database")), qPrintable(describe(r)));
    QVERIFY(db::readLogins(dir.path()).isEmpty());
    QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Mirthel/Quantora.conf"))));

    r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"), QStringLiteral("School"),
               QStringLiteral("--settings-dir"), dir.path()});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    const QString acl = server
                            ->query(QStringLiteral("SELECT datacl::text AS \"A\" FROM pg_database WHERE datname = ?"),
                                    {db::Param::text(database)})
                            ->value(QStringLiteral("A"))
                            .toString();
    QVERIFY2(!acl.isEmpty() && !acl.contains(QLatin1String("{=")) && !acl.contains(QLatin1String(",=")), qPrintable(acl));
    QVERIFY2(acl.contains(db::classroomRoleName(database) + QStringLiteral("=c/")), qPrintable(acl));
}

// The owner's password comes from PGPASSWORD, ~/.pgpass or the terminal; one
// in the --db URI still works, with a warning, and ps shows it no longer.
void TestAdmin::ownerPasswordStaysOffTheCommandLine()
{
    const QString serverUri = testsupport::DbFixture::pgServerUri();
    if (serverUri.isEmpty())
        QSKIP("MIRTHEL_TEST_PG_URI is not set");
    const QString password = db::Target::fromDbName(serverUri).password;
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mx")).toLower().replace(u'-', u'_');
    ServerLeftovers leftovers {{database}, {db::classroomRoleName(database)}};
    QTemporaryDir dir;
    const QStringList init {QStringLiteral("init"), QStringLiteral("--mode"), QStringLiteral("School"),
                            QStringLiteral("--settings-dir"), dir.path(), QStringLiteral("--force"),
                            QStringLiteral("--db")};

    // Neither PGPASSWORD nor ~/.pgpass: asked for on the terminal (a pseudo
    // terminal here), not shown, and the work is done.
    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("PGPASSFILE"), dir.filePath(QStringLiteral("no-pgpass")));
    terminal.setProcessEnvironment(env);
    QStringList command {adminProgram()};
    command << init << withoutPassword(serverDatabase(database));
    terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"), command.join(u' '), QStringLiteral("/dev/null")});
    QVERIFY(terminal.waitForStarted());
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (!seen.contains("Password for") && waited.elapsed() < 60000 && terminal.state() == QProcess::Running) {
        terminal.waitForReadyRead(100);
        seen += terminal.readAll();
    }
    QVERIFY2(seen.contains("Password for"), seen.constData());
    terminal.write(password.toUtf8() + '\n');
    QVERIFY(terminal.waitForFinished(120000));
    seen += terminal.readAll();
    QVERIFY2(terminal.exitCode() == 0 && seen.contains("Created the scores database"), seen.constData());
    QVERIFY2(!seen.contains(password.toUtf8()), seen.constData()); // not echoed

    // Given in the URI: a warning, and the running tool's command line no
    // longer holds it.
    QProcess p;
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    p.start(adminProgram(), init + QStringList {serverDatabase(database).toDbName()});
    QByteArray err;
    while (!err.contains('\n') && p.waitForReadyRead(60000))
        err += p.readAllStandardError();
    // The warning comes once the arguments are read; the work takes longer.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QByteArray commandLine = cmdline.readAll();
    QVERIFY(p.waitForFinished(120000));
    err += p.readAllStandardError();
    QVERIFY2(p.exitCode() == 0 && err.contains("warning: the password in --db"), err.constData());
    QVERIFY2(commandLine.contains("--db") && !commandLine.contains(password.toUtf8()), commandLine.constData());
}

// simulate hands each client its database through the client's input, so
// that ps shows no login (nor any --db) on the clients' command lines.
void TestAdmin::simulateClientsGetTheirDatabaseOffTheCommandLine()
{
    QFETCH(db::Engine, engine);
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, engine);
    const QString given = toolTarget(fixture, roles, QStringLiteral("classroom/scores.db"));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"),
                   QStringLiteral("School"), QStringLiteral("--settings-dir"), fixture.folder()});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    r = admin({QStringLiteral("demo"), QStringLiteral("--db"), given, QStringLiteral("--teachers"), QStringLiteral("1"),
               QStringLiteral("--students"), QStringLiteral("3"), QStringLiteral("--tests"), QStringLiteral("1")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));

    // The owner's login with its password, as an older set-up gave it.
    const QString db = ownerTarget(fixture, given).toDbName();
    QProcess simulate;
    simulate.setProcessEnvironment(adminEnvironment());
    simulate.start(adminProgram(), {QStringLiteral("simulate"), QStringLiteral("--db"), db, QStringLiteral("--clients"),
                                    QStringLiteral("3"), QStringLiteral("--tests"), QStringLiteral("60")});
    QVERIFY(simulate.waitForStarted());
    QSet<QString> clientsSeen;
    QStringList leaks;
    while (!simulate.waitForFinished(5)) {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
        for (const QString& pid : pids) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QString line = QString::fromLocal8Bit(cmdline.readAll()).replace(QChar(0), u' ');
            if (!line.contains(QLatin1String("simulate-client")) || parentOf(pid) != simulate.processId())
                continue; // not one of this simulation's clients
            clientsSeen << pid;
            if (line.contains(QLatin1String("--db")) || line.contains(db))
                leaks << line;
        }
    }
    QVERIFY2(simulate.exitCode() == 0, simulate.readAllStandardError().constData());
    QVERIFY(!clientsSeen.isEmpty());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u'\n')));
}

// Each long command draws its progress on a terminal (a pseudo terminal
// here) and says nothing of it into a pipe.
void TestAdmin::longWorkShowsProgressOnATerminalOnly()
{
    QTemporaryDir dir;
    const QString school = dir.filePath(QStringLiteral("school.db"));
    const QString classList = dir.filePath(QStringLiteral("class.csv"));
    QVERIFY(testsupport::writeFile(classList, "teacher,first name,last name,year,password\n1,Ann,Bee,3,pass\n"));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), school, QStringLiteral("--mode"),
                   QStringLiteral("School"), QStringLiteral("--settings-dir"), dir.filePath(QStringLiteral("settings"))});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    const QString otherList = dir.filePath(QStringLiteral("other.csv"));
    QVERIFY(testsupport::writeFile(otherList, "teacher,first name,last name,year,password\n1,Cy,Dee,3,pass\n"));
    const struct {
        QStringList arguments;
        const char* label;
    } commands[] = {
        {{QStringLiteral("demo"), QStringLiteral("--db"), school, QStringLiteral("--teachers"), QStringLiteral("1"),
          QStringLiteral("--students"), QStringLiteral("3"), QStringLiteral("--tests"), QStringLiteral("2")},
         "Demo students"},
        {{QStringLiteral("simulate"), QStringLiteral("--db"), school, QStringLiteral("--clients"), QStringLiteral("1"),
          QStringLiteral("--tests"), QStringLiteral("4")},
         "Marking tests"},
        {{QStringLiteral("import"), QStringLiteral("--db"), school, QStringLiteral("--csv"), classList},
         "Protecting passwords"},
        {{QStringLiteral("export"), QStringLiteral("--db"), school, QStringLiteral("--csv"),
          dir.filePath(QStringLiteral("scores.csv"))},
         "Exporting scores"},
        {{QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to"),
          dir.filePath(QStringLiteral("backup.db")), QStringLiteral("--force")},
         "Copying pages"},
        {{QStringLiteral("report"), QStringLiteral("--db"), school, QStringLiteral("--type"), QStringLiteral("levels"),
          QStringLiteral("--pdf"), dir.filePath(QStringLiteral("levels.pdf"))},
         "Writing pages"},
    };
    for (const auto& c : commands) {
        QProcess terminal;
        terminal.setProcessEnvironment(adminEnvironment());
        terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"),
                                                  (QStringList {adminProgram()} + c.arguments).join(u' '),
                                                  QStringLiteral("/dev/null")});
        QVERIFY(terminal.waitForFinished(120000));
        const QString seen = QString::fromUtf8(terminal.readAll());
        const QString label = QLatin1String(c.label) + u':';
        QVERIFY2(terminal.exitCode() == 0 && seen.contains(label) && seen.contains(QLatin1String("(100%)")),
                 qPrintable(seen));
        // Piped: the same work (another class list), no progress.
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(classList, otherList);
        r = admin(arguments);
        QVERIFY2(r.code == 0, qPrintable(describe(r)));
        QVERIFY2(!r.err.contains(label) && !r.out.contains(label) && !r.err.contains(u'\r'), qPrintable(describe(r)));
    }
}

MIRTHEL_TEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
