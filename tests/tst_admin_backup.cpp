// mirthel-admin backup and copy: a consistent SQLite backup while the
// program writes, and a school moved up to PostgreSQL with every row, its
// logins working and its keys going on past the copied ones.
#include "main/testmain.h"
#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "support/admintool.h"
#include "support/dbfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::admin;
using testsupport::count;
using testsupport::describe;
using testsupport::RolesDropped;
using testsupport::settingsIn;

namespace {

const QString kOScoreIsNotTheSum = QStringLiteral(
    "\"mxMathsScores\" WHERE \"Maths_OScore\" <> \"Maths_MScore\" + \"Maths_AScore\" + \"Maths_SScore\" + "
    "\"Maths_DScore\"");

// The row count of every table of the schema but its marker.
QList<int> tableCounts(const QString& dbName)
{
    db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("counts")));
    con.open(db::Target::fromDbName(dbName), db::Access::ReadOnly);
    QList<int> counts;
    for (const QString& table : db::schema::tableNames()) {
        if (table != QLatin1String(db::SchemaMarker::kTable))
            counts << count(con, db::schema::quotedIdentifier(table));
    }
    return counts;
}

// Logs a demo teacher and one of their students in as the program does
// (its settings folder holds the roles' logins when there are any): an
// empty text when both passwords "pass" verify, else what went wrong.
QString demoLoginWorks(const QString& dbName, const QString& settingsDir)
{
    db::DataEnvironment::reset();
    db::DataEnvironment::setLogins(std::nullopt);
    db::DataEnvironment::setSettingsDir(settingsDir);
    db::DataEnvironment::setDbName(dbName);
    auto& de = db::deMirthel();
    QString problem;
    if (de.openError()) {
        problem = de.openError()->description();
    } else {
        de.qLoginTeachers();
        db::Recordset& teachers = de.rsqLoginTeachers();
        while (!teachers.eof() && teachers.value(QStringLiteral("Name")).toString() == QLatin1String("Mrs Sample Teacher"))
            teachers.moveNext();
        // As the login page checks a password: on a school's classroom login
        // the server checks it (the password column reads empty there).
        using Person = db::DataEnvironment::Person;
        const auto logsIn = [&](Person person, db::Recordset& rows, const QString& key, const QString& password) {
            return de.logIn(person, rows.value(key).toInt(), rows.value(password), QStringLiteral("pass")).result
                == db::DataEnvironment::LoginOutcome::Result::Ok;
        };
        if (teachers.eof()
            || !logsIn(Person::Teacher, teachers, QStringLiteral("Teacher_No"), QStringLiteral("Teacher_Password"))) {
            problem = QStringLiteral("no demo teacher logs in");
        } else {
            de.qStudents(teachers.value(QStringLiteral("Teacher_No")).toInt());
            if (de.rsqStudents().eof()
                || !logsIn(Person::Student, de.rsqStudents(), QStringLiteral("Student_No"),
                           QStringLiteral("Student_Password")))
                problem = QStringLiteral("no demo student logs in");
        }
    }
    db::DataEnvironment::reset();
    return problem;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A demo school on SQLite in `dir`: its file; empty when it could not be made.
QString sqliteDemoSchool(const QString& dir, const QString& settings, const QString& mode, QString* problem)
{
    const QString file = QDir(dir).filePath(QStringLiteral("school.db"));
    auto r = admin({QStringLiteral("init"), QStringLiteral("--db"), file, QStringLiteral("--mode"), mode,
                    QStringLiteral("--settings-dir"), settings});
    if (r.code == 0)
        r = admin({QStringLiteral("demo"), QStringLiteral("--db"), file, QStringLiteral("--teachers"), QStringLiteral("2"),
                   QStringLiteral("--students"), QStringLiteral("6"), QStringLiteral("--tests"), QStringLiteral("10")});
    if (r.code != 0) {
        *problem = describe(r);
        return {};
    }
    return file;
}

} // namespace

class TestAdminBackup : public QObject {
    Q_OBJECT
private slots:
    void backupIsConsistentWhileTheProgramWrites();
    void backupRefusesWhatItWouldSpoil();
    void backupRemovesWhatAKilledOneLeft();
    void copyMovesASchoolToPostgreSQL();
    void copyThatFailsLeavesNothing();
};

void TestAdminBackup::backupIsConsistentWhileTheProgramWrites()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QString problem;
    const QString school = sqliteDemoSchool(dir.path(), settings, QStringLiteral("School"), &problem);
    QVERIFY2(!school.isEmpty(), qPrintable(problem));
    const int scoresBefore = tableCounts(school).value(2);
    ::chmod(QFile::encodeName(school).constData(), 0640);

    // A computer marking tests while backups are taken (one: SQLite's
    // writers on a busy machine would wait for each other, not for backups).
    QProcess writers;
    writers.start(testsupport::adminProgram(),
                  {QStringLiteral("simulate"), QStringLiteral("--db"), school, QStringLiteral("--clients"),
                   QStringLiteral("1"), QStringLiteral("--tests"), QStringLiteral("400")});
    QVERIFY(writers.waitForStarted());
    int taken = 0;
    for (; taken < 10 && (taken < 2 || writers.state() == QProcess::Running); ++taken) {
        const QString copy = dir.filePath(QStringLiteral("during-%1.db").arg(taken));
        const auto r = admin({QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to"), copy});
        QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("Backed up")), qPrintable(describe(r)));
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("during")));
        con.open(db::Target::fromDbName(copy), db::Access::ReadOnly); // a scores database
        QCOMPARE(con.query(QStringLiteral("PRAGMA integrity_check"))->value(0).toString(), QStringLiteral("ok"));
        QCOMPARE(count(con, kOScoreIsNotTheSum), 0);
        const int scores = count(con, QStringLiteral("\"mxMathsScores\""));
        QVERIFY2(scores >= scoresBefore && scores <= scoresBefore + 400, qPrintable(QString::number(scores)));
        // A school's file keeps the rollback journal, and so does its copy.
        QCOMPARE(con.query(QStringLiteral("PRAGMA journal_mode"))->value(0).toString(), QStringLiteral("delete"));
    }
    QVERIFY(writers.waitForFinished(120000));
    QVERIFY2(writers.exitCode() == 0, writers.readAllStandardError().constData());

    const QString last = dir.filePath(QStringLiteral("during-0.db"));
    const auto r = admin({QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to"), last,
                          QStringLiteral("--force")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QCOMPARE(tableCounts(last), tableCounts(school));
    QCOMPARE(tableCounts(last).value(2), scoresBefore + 400);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(last).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640)); // the original's permissions
    QVERIFY(!QFile::exists(last + QStringLiteral("-wal")));
    const QString loginProblem = demoLoginWorks(last, QString());
    QVERIFY2(loginProblem.isEmpty(), qPrintable(loginProblem));
    // Nothing but the backups is left in the folder.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(name.startsWith(QLatin1String("school.db")) || name.startsWith(QLatin1String("during-")), qPrintable(name));
}

void TestAdminBackup::backupRefusesWhatItWouldSpoil()
{
    QTemporaryDir dir;
    QString problem;
    const QString school = sqliteDemoSchool(dir.path(), dir.filePath(QStringLiteral("settings")), QStringLiteral("Home"), &problem);
    QVERIFY2(!school.isEmpty(), qPrintable(problem));
    const QByteArray original = contents(school);
    const QString existing = dir.filePath(QStringLiteral("keep.db"));
    QVERIFY(testsupport::writeFile(existing, "precious"));
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    const QString nowhere = dir.filePath(QStringLiteral("nowhere.db"));
    const QString foreign = dir.filePath(QStringLiteral("other.db"));
    QVERIFY(testsupport::writeFile(foreign, QByteArray()));
    {
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("foreign")));
        con.open(db::Target::fromDbName(foreign), db::Access::ReadWrite, false);
        con.execute(QStringLiteral("CREATE TABLE \"mxStudents\" (\"x\" INTEGER)"));
    }

    const struct {
        QString db;
        QString to;
        const char* error;
    } cases[] = {
        {school, existing, "--force"},
        {school, school, "is the scores database"},
        {missing, nowhere, "none.db"},
        {foreign, nowhere, "other.db is not a Mirthel scores database"},
        {QStringLiteral("postgresql://someone@127.0.0.1:1/mirthel"), nowhere, "pg_dump"},
    };
    for (const auto& c : cases) {
        QStringList arguments {QStringLiteral("backup"), QStringLiteral("--db"), c.db, QStringLiteral("--to"), c.to};
        if (c.to == school)
            arguments << QStringLiteral("--force"); // not even then
        const auto r = admin(arguments);
        QVERIFY2(r.code == 1 && r.err.contains(QLatin1String(c.error)), qPrintable(describe(r)));
    }
    QCOMPARE(contents(existing), QByteArray("precious"));
    QCOMPARE(contents(school), original);
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!QFile::exists(nowhere));

    // A home installation's file keeps its write-ahead log in the copy too.
    const auto r = admin({QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to"), nowhere});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("home-copy")));
    con.open(db::Target::fromDbName(nowhere), db::Access::ReadOnly);
    QCOMPARE(con.query(QStringLiteral("PRAGMA journal_mode"))->value(0).toString(), QStringLiteral("wal"));
}

// A backup killed half-way leaves its hidden build file (as large as the
// database) and its journal; the next backup to that file removes them, but
// not the file of a backup still running beside it.
void TestAdminBackup::backupRemovesWhatAKilledOneLeft()
{
    QTemporaryDir dir;
    QString problem;
    const QString school = sqliteDemoSchool(dir.path(), dir.filePath(QStringLiteral("settings")), QStringLiteral("Home"), &problem);
    QVERIFY2(!school.isEmpty(), qPrintable(problem));
    const QDir backups(dir.filePath(QStringLiteral("backups")));
    QVERIFY(QDir().mkpath(backups.path()));
    const QString killed = backups.filePath(QStringLiteral(".copy.db.Ab3dE9"));
    const QString running = backups.filePath(QStringLiteral(".copy.db.Zz9yX8"));
    const QString notOurs = backups.filePath(QStringLiteral(".copy.db.notes"));
    for (const QString& file : {killed, killed + QStringLiteral("-journal"), running, notOurs})
        QVERIFY(testsupport::writeFile(file, contents(school)));
    // The running backup holds its file locked, as every backup does.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    const auto r = admin({QStringLiteral("backup"), QStringLiteral("--db"), school, QStringLiteral("--to"),
                          backups.filePath(QStringLiteral("copy.db"))});
    ::close(held);
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QCOMPARE(backups.entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList {QStringLiteral(".copy.db.Zz9yX8"), QStringLiteral(".copy.db.notes"), QStringLiteral("copy.db")}));
}

void TestAdminBackup::copyMovesASchoolToPostgreSQL()
{
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, db::Engine::PostgreSQL);
    roles.database = fixture.target().database;
    const QString settings = QDir(fixture.folder()).filePath(QStringLiteral("settings"));
    QString problem;
    const QString school = sqliteDemoSchool(fixture.folder(), settings, QStringLiteral("Home"), &problem);
    QVERIFY2(!school.isEmpty(), qPrintable(problem));
    const QString classList = QDir(fixture.folder()).filePath(QStringLiteral("c.csv"));
    QVERIFY(testsupport::writeFile(classList, "teacher,first name,last name,year,password\n"
                                              "1,\"Ann \"\"Nan\"\"\",\"Smith; Jr\",3,pass\n"));
    auto r = admin({QStringLiteral("import"), QStringLiteral("--db"), school, QStringLiteral("--csv"), classList});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));

    const QString given = testsupport::withoutPassword(fixture.target());
    const QStringList copy {QStringLiteral("copy"), QStringLiteral("--from"), school, QStringLiteral("--to"), given,
                            QStringLiteral("--settings-dir"), settings};
    r = admin(copy);
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(describe(r)));
    QVERIFY2(r.out.contains(QLatin1String("mxMathsScores: 60 rows")), qPrintable(r.out));
    const QString dbName = settingsIn(settings).value(QStringLiteral("dbName")).toString();
    const db::Target target = db::Target::fromDbName(dbName);
    QCOMPARE(target.database, fixture.target().database);
    QVERIFY(target.user.isEmpty() && target.password.isEmpty());
    QCOMPARE(settingsIn(settings).value(QStringLiteral("Mode")).toString(), QStringLiteral("Home")); // kept
    QVERIFY(!db::readLogins(settings).isEmpty());

    // Every row, and each value as it was: the two databases export alike.
    QCOMPARE(tableCounts(fixture.dbName()), tableCounts(school));
    for (const QString& from : {school, given}) {
        r = admin({QStringLiteral("export"), QStringLiteral("--db"), from, QStringLiteral("--csv"),
                   from == school ? classList + QStringLiteral(".sqlite") : classList + QStringLiteral(".pg")});
        QVERIFY2(r.code == 0, qPrintable(describe(r)));
    }
    QCOMPARE(contents(classList + QStringLiteral(".pg")), contents(classList + QStringLiteral(".sqlite")));
    db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("copied")));
    con.open(db::Target::fromDbName(fixture.dbName()), db::Access::ReadWrite);
    QCOMPARE(count(con, QStringLiteral("\"mxStudents\" WHERE \"Student_FName\" = 'Ann \"Nan\"' AND \"Student_LName\" = "
                                       "'Smith; Jr'")),
             1);

    // The program logs in with the new roles.
    const QString loginProblem = demoLoginWorks(dbName, settings);
    QVERIFY2(loginProblem.isEmpty(), qPrintable(loginProblem));

    // New keys go on past the copied ones: a student through import, scores
    // through the program's writer login.
    const int lastStudent = con.query(QStringLiteral("SELECT MAX(\"Student_No\") AS \"N\" FROM \"mxStudents\""))->value(0).toInt();
    const int lastScore = con.query(QStringLiteral("SELECT MAX(\"Maths_Key\") AS \"N\" FROM \"mxMathsScores\""))->value(0).toInt();
    QVERIFY(testsupport::writeFile(classList, "teacher,first name,last name,year,password\n1,New,Kid,3,pass\n"));
    r = admin({QStringLiteral("import"), QStringLiteral("--db"), given, QStringLiteral("--csv"), classList});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QCOMPARE(con.query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE \"Student_FName\" = 'New'"))->value(0).toInt(),
             lastStudent + 1);
    r = admin({QStringLiteral("simulate"), QStringLiteral("--db"), dbName, QStringLiteral("--settings-dir"), settings,
               QStringLiteral("--clients"), QStringLiteral("1"), QStringLiteral("--tests"), QStringLiteral("2")});
    QVERIFY2(r.code == 0, qPrintable(describe(r)));
    QCOMPARE(con.query(QStringLiteral("SELECT MIN(\"Maths_Key\") AS \"N\" FROM \"mxMathsScores\" WHERE \"Maths_Key\" > ?"),
                       {db::Param::lng(lastScore)})
                 ->value(0)
                 .toInt(),
             lastScore + 1);

    // A database that holds anything is refused, and kept as it is.
    const QList<int> before = tableCounts(fixture.dbName());
    r = admin(copy);
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("is not empty")), qPrintable(describe(r)));
    QCOMPARE(tableCounts(fixture.dbName()), before);
}

void TestAdminBackup::copyThatFailsLeavesNothing()
{
    RolesDropped roles;
    MIRTHEL_DB_FIXTURE(fixture, db::Engine::PostgreSQL);
    const QString settings = QDir(fixture.folder()).filePath(QStringLiteral("settings"));
    QString problem;
    const QString school = sqliteDemoSchool(fixture.folder(), settings, QStringLiteral("School"), &problem);
    QVERIFY2(!school.isEmpty(), qPrintable(problem));
    const QByteArray settingsBefore = contents(QDir(settings).filePath(QStringLiteral("Mirthel/Quantora.conf")));
    // SQLite keeps a name longer than its column; PostgreSQL would not.
    {
        db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("stretch")));
        con.open(db::Target::fromDbName(school), db::Access::ReadWrite);
        con.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_FName\" = ? WHERE \"Student_No\" = 3"),
                    {db::Param::text(QString(40, u'x'))});
    }
    const QString database = testsupport::DbFixture::uniqueName(QStringLiteral("mirthel_copy")).toLower().replace(u'-', u'_');
    roles.database = database;
    db::Target target = fixture.target();
    target.database = database;

    const auto r = admin({QStringLiteral("copy"), QStringLiteral("--from"), school, QStringLiteral("--to"),
                          testsupport::withoutPassword(target), QStringLiteral("--settings-dir"), settings});
    QVERIFY2(r.code == 1 && r.err.contains(QLatin1String("mxStudents row 3, column Student_FName"))
                 && r.err.contains(QLatin1String("longer than the 30 characters")),
             qPrintable(describe(r)));
    QVERIFY(!r.err.contains(fixture.target().password)); // the owner's password is never shown
    db::Connection server(testsupport::DbFixture::uniqueName(QStringLiteral("server")));
    server.open(db::Target::fromDbName(testsupport::DbFixture::pgServerUri()), db::Access::ReadOnly, false);
    QCOMPARE(count(server, QStringLiteral("pg_database WHERE datname = '%1'").arg(database)), 0);
    QCOMPARE(count(server, QStringLiteral("pg_roles WHERE rolname LIKE '%1%'").arg(database)), 0);
    QCOMPARE(contents(QDir(settings).filePath(QStringLiteral("Mirthel/Quantora.conf"))), settingsBefore);
    QVERIFY(!QFile::exists(db::secretsFilePath(settings)));
}

MIRTHEL_TEST_GUILESS_MAIN(TestAdminBackup)
#include "tst_admin_backup.moc"
