// Opening databases: where a dbName points, the failures told apart, and the
// settings every connection gets (journal mode, foreign keys, read-only
// access, waiting for a busy file or held rows).
#include "main/testmain.h"
#include "support/dbfixture.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/sqlitefile.h"
#include "base/replaceable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace db;
using testsupport::DbFixture;

namespace {

QString journalMode(Connection& con)
{
    return con.query(QStringLiteral("PRAGMA journal_mode"))->value(0).toString().toLower();
}

int countRows(Connection& con, const QString& table)
{
    return con.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table))->value(0).toInt();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Every folder lies on a network share, or none does.
class PretendFileSystems final : public FileSystems {
public:
    explicit PretendFileSystems(bool network) : m_network(network) {}
    bool isNetwork(const QString&) const override { return m_network; }

private:
    bool m_network;
};

} // namespace

Q_DECLARE_METATYPE(db::SqliteJournal)

class TstDbLayerOpen : public QObject {
    Q_OBJECT
private slots:
    void targetFromDbName_data();
    void targetFromDbName();
    void openFailures_data();
    void openFailures();
    void missingFileIsNeverCreated();
    void markerCheckCanBeSkipped_data() { DbFixture::addEngineRows(); }
    void markerCheckCanBeSkipped();
    void pathWithUnusualCharacters();
    void journalModeIsOneAllComputersCanShare_data();
    void journalModeIsOneAllComputersCanShare();
    void walHeldByAnotherComputerIsRefusedOverTheNetwork();
    void foreignKeysEnforced_data() { DbFixture::addEngineRows(); }
    void foreignKeysEnforced();
    void readOnlyConnectionRefusesWrites_data() { DbFixture::addEngineRows(); }
    void readOnlyConnectionRefusesWrites();
    void busyFileMakesAWriterWait();
    void heldRowsEndTheWaitWithAClearMessage_data() { DbFixture::addEngineRows(); }
    void heldRowsEndTheWaitWithAClearMessage();
    void writersAtOnceOutwaitAHeldDatabase_data() { DbFixture::addEngineRows(); }
    void writersAtOnceOutwaitAHeldDatabase();
};

void TstDbLayerOpen::targetFromDbName_data()
{
    QTest::addColumn<QString>("dbName");
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("display");

    QTest::newRow("file path") << "/srv/school/scores.db" << Engine::SQLite << "/srv/school/scores.db" << ""
                               << "" << "" << 5432 << "" << "" << "/srv/school/scores.db";
    QTest::newRow("full uri, encoded password")
        << "postgresql://teacher:p%40ss%3Aw0rd%2F@db.school.example:6543/scores?sslmode=require&application_name=mx"
        << Engine::PostgreSQL << "" << "teacher" << "p@ss:w0rd/" << "db.school.example" << 6543 << "scores"
        << "sslmode=require;application_name=mx" << "teacher@db.school.example:6543/scores";
    QTest::newRow("postgres scheme, default port")
        << "postgres://student@localhost/scores" << Engine::PostgreSQL << "" << "student" << "" << "localhost" << 5432
        << "scores" << "" << "student@localhost:5432/scores";
    QTest::newRow("IPv6 host") << "postgresql://u:pw@[::1]:5433/db" << Engine::PostgreSQL << "" << "u" << "pw" << "::1"
                               << 5433 << "db" << "" << "u@[::1]:5433/db";
    QTest::newRow("socket folder as option")
        << "postgresql://u@/scores?host=/run/postgresql&connect_timeout=2" << Engine::PostgreSQL << "" << "u" << ""
        << "/run/postgresql" << 5432 << "scores" << "connect_timeout=2" << "u@/run/postgresql:5432/scores";
    QTest::newRow("encoded database name") << "POSTGRESQL://u:x@h/my%20scores" << Engine::PostgreSQL << "" << "u"
                                           << "x" << "h" << 5432 << "my scores" << "" << "u@h:5432/my scores";
}

void TstDbLayerOpen::targetFromDbName()
{
    QFETCH(QString, dbName);
    QFETCH(Engine, engine);
    QFETCH(QString, display);

    const Target t = Target::fromDbName(dbName);
    QVERIFY(t.engine == engine);
    QTEST(t.path, "path");
    QTEST(t.user, "user");
    QTEST(t.password, "password");
    QTEST(t.host, "host");
    QTEST(t.port, "port");
    QTEST(t.database, "database");
    QTEST(t.options, "options");
    QCOMPARE(t.displayName(), display);
    if (!t.password.isEmpty())
        QVERIFY(!t.displayName().contains(t.password));

    // What toDbName writes reads back the same.
    const Target again = Target::fromDbName(t.toDbName());
    QVERIFY(again.engine == t.engine);
    QCOMPARE(again.path, t.path);
    QCOMPARE(again.user, t.user);
    QCOMPARE(again.password, t.password);
    QCOMPARE(again.host, t.host);
    QCOMPARE(again.port, t.port);
    QCOMPARE(again.database, t.database);
    QCOMPARE(again.options, t.options);
}

void TstDbLayerOpen::openFailures_data()
{
    DbFixture::addEngineColumn();
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<Error::Kind>("kind");
    QTest::addColumn<int>("number");

    const auto row = [](Engine engine, const char* scenario, Error::Kind kind, int number) {
        QTest::addRow("%s: %s", DbFixture::engineName(engine), scenario)
            << engine << QString::fromLatin1(scenario) << kind << number;
    };
    const Engine s = Engine::SQLite;
    row(s, "empty path", Error::Kind::FileMoved, Error::kFileMoved);
    row(s, "missing folder", Error::Kind::FileMoved, Error::kFileMoved);
    row(s, "file in place of the folder", Error::Kind::FileMoved, Error::kFileMoved);
    row(s, "missing file", Error::Kind::DatabaseGone, Error::kDatabaseGone);
    row(s, "folder at the path", Error::Kind::CantRead, Error::kCantRead);
    row(s, "no read permission", Error::Kind::CantRead, Error::kCantRead);
    row(s, "text file", Error::Kind::WrongType, Error::kNotADatabase);
    row(s, "short file", Error::Kind::WrongType, Error::kNotADatabase);
    row(s, "no marker", Error::Kind::WrongType, Error::kNotMirthel);
    row(s, "marker without a version", Error::Kind::WrongType, Error::kNotMirthel);
    row(s, "newer marker", Error::Kind::WrongType, Error::kNotMirthel);
    const Engine p = Engine::PostgreSQL;
    row(p, "server unreachable", Error::Kind::ServerUnreachable, Error::kServerUnreachable);
    row(p, "wrong password", Error::Kind::LoginRefused, Error::kLoginRefused);
    row(p, "no such role", Error::Kind::LoginRefused, Error::kLoginRefused);
    row(p, "no such database", Error::Kind::DatabaseGone, Error::kDatabaseGone);
    row(p, "no marker", Error::Kind::WrongType, Error::kNotMirthel);
    row(p, "newer marker", Error::Kind::WrongType, Error::kNotMirthel);
}

void TstDbLayerOpen::openFailures()
{
    QFETCH(Engine, engine);
    QFETCH(QString, scenario);
    QFETCH(Error::Kind, kind);
    QFETCH(int, number);
    MIRTHEL_DB_FIXTURE(fx, engine);

    Target target = fx.target();
    const QString dir = fx.folder();
    if (scenario == "empty path") {
        target.path.clear();
    } else if (scenario == "missing folder") {
        target.path = dir + "/gone/scores.db";
    } else if (scenario == "file in place of the folder") {
        writeFile(dir + "/plain", "x");
        target.path = dir + "/plain/scores.db";
    } else if (scenario == "missing file") {
        target.path = dir + "/absent.db";
    } else if (scenario == "folder at the path") {
        QVERIFY(QDir(dir).mkdir("folder.db"));
        target.path = dir + "/folder.db";
    } else if (scenario == "no read permission") {
        if (::geteuid() == 0)
            QSKIP("root reads every file: a permission failure cannot be made");
        fx.writeMarker();
        QVERIFY(QFile::setPermissions(target.path, QFile::Permissions()));
    } else if (scenario == "text file") {
        writeFile(target.path, QByteArray("Student,Score\n").repeated(100));
    } else if (scenario == "short file") {
        writeFile(target.path, "SQLite");
    } else if (scenario == "marker without a version") {
        fx.exec({QStringLiteral("CREATE TABLE \"mxSchemaInfo\" (\"Schema_Version\" INTEGER)")});
    } else if (scenario == "newer marker") {
        fx.writeMarker(SchemaMarker::currentVersion(fx.engine()) + 1);
    } else if (scenario == "server unreachable") {
        target.host = "127.0.0.1";
        target.port = 1;
    } else if (scenario == "wrong password") {
        target.password = "Wrong-Passw0rd!";
    } else if (scenario == "no such role") {
        target.user = "mirthel_no_such_role";
        target.password = "Secret-Of-Nobody7";
    } else if (scenario == "no such database") {
        target.database = DbFixture::uniqueName("mirthel_absent").toLower().replace('-', '_');
    }

    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        Connection con(DbFixture::uniqueName("open"));
        try {
            con.open(target, access);
            QFAIL("the database opened");
        } catch (const Error& e) {
            QVERIFY2(e.kind() == kind, qPrintable(e.description()));
            QCOMPARE(e.number(), number);
            QVERIFY(!e.description().isEmpty());
            if (engine == Engine::PostgreSQL) {
                QVERIFY2(e.description().contains(target.displayName()), qPrintable(e.description()));
                QVERIFY(!e.description().contains(fx.target().password));
                if (!target.password.isEmpty())
                    QVERIFY(!e.description().contains(target.password));
            }
        }
        QVERIFY(!con.isOpen());
    }
}

void TstDbLayerOpen::missingFileIsNeverCreated()
{
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    Target target = fx.target();
    target.path = fx.folder() + "/absent.db";
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        Connection con(DbFixture::uniqueName("open"));
        MIRTHEL_VERIFY_DB_ERROR(con.open(target, access, false), Error::Kind::DatabaseGone);
        QVERIFY(!QFile::exists(target.path));
    }
}

void TstDbLayerOpen::markerCheckCanBeSkipped()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);

    Connection con(DbFixture::uniqueName("open"));
    con.open(fx.target(), Access::ReadWrite, false); // still empty: the setup tool's case
    QVERIFY(con.isOpen());
    con.close();
    QVERIFY(!con.isOpen());

    fx.writeMarker();
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        con.open(fx.target(), access);
        QVERIFY(con.isOpen());
        QVERIFY(con.access() == access);
        QVERIFY(con.engine() == engine);
    }
}

void TstDbLayerOpen::pathWithUnusualCharacters()
{
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    fx.writeMarker();
    const QString folder = fx.folder() + "/Scores & Co #1?%20 100%";
    QVERIFY(QDir().mkpath(folder));
    Target target = fx.target();
    target.path = folder + "/my scores?.db";
    QVERIFY(QFile::copy(fx.target().path, target.path));

    Connection con(DbFixture::uniqueName("open"));
    con.open(target, Access::ReadWrite);
    con.execute("CREATE TABLE \"T\" (\"N\" INTEGER)");
    con.close();

    // The file at that very path changed; nothing was made elsewhere.
    con.open(target, Access::ReadOnly);
    QCOMPARE(countRows(con, "T"), 0);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& f : files)
        QVERIFY2(f.startsWith("my scores?.db"), qPrintable(f));
}

void TstDbLayerOpen::journalModeIsOneAllComputersCanShare_data()
{
    QTest::addColumn<SqliteJournal>("journal");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("fileMode");
    QTest::addColumn<QString>("expected");
    // A home installation keeps what its file has: WAL only when init made
    // it so on a local disk, never switched on by a later opening.
    QTest::newRow("home, local disk, WAL file") << SqliteJournal::Keep << false << "wal" << "wal";
    QTest::newRow("home, local disk, rollback file") << SqliteJournal::Keep << false << "delete" << "delete";
    QTest::newRow("home, network, WAL file") << SqliteJournal::Keep << true << "wal" << "delete";
    // A school's file may be reached over the network from other computers:
    // also the computer that holds it on its disk uses the rollback journal.
    QTest::newRow("school, local disk, WAL file") << SqliteJournal::Rollback << false << "wal" << "delete";
    QTest::newRow("school, network, WAL file") << SqliteJournal::Rollback << true << "wal" << "delete";
    // A new home installation's file.
    QTest::newRow("new home file, local disk") << SqliteJournal::Wal << false << "delete" << "wal";
    QTest::newRow("new home file, network") << SqliteJournal::Wal << true << "delete" << "delete";
}

void TstDbLayerOpen::journalModeIsOneAllComputersCanShare()
{
    QFETCH(SqliteJournal, journal);
    QFETCH(bool, network);
    QFETCH(QString, fileMode);
    QFETCH(QString, expected);
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    fx.writeMarker();
    fx.exec({"PRAGMA journal_mode = " + fileMode});
    QCOMPARE(journalMode(*fx.connect(Access::ReadOnly, true)), fileMode);

    PretendFileSystems fileSystems(network);
    const sys::Installed<FileSystems> installed(setFileSystems, &fileSystems);
    Connection writer(DbFixture::uniqueName("writer"));
    writer.setSqliteJournal(journal);
    writer.open(fx.target(), Access::ReadWrite);
    QCOMPARE(journalMode(writer), expected);
    // The reader opened afterwards finds the mode in the file's header.
    QCOMPARE(journalMode(*fx.connect(Access::ReadOnly, true)), expected);
}

void TstDbLayerOpen::walHeldByAnotherComputerIsRefusedOverTheNetwork()
{
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    fx.writeMarker();
    fx.exec({"PRAGMA journal_mode = WAL"});
    // The computer whose disk holds the file has it open in WAL mode...
    const auto local = fx.connect(Access::ReadWrite, true);
    QCOMPARE(journalMode(*local), "wal");

    // ...so one reaching it over the network can switch it back to the
    // rollback journal neither for writing nor for reading: it refuses,
    // saying why and what to do.
    PretendFileSystems network(true);
    const sys::Installed<FileSystems> installed(setFileSystems, &network);
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        Connection remote(DbFixture::uniqueName("remote"));
        remote.setSqliteJournal(SqliteJournal::Rollback);
        try {
            remote.open(fx.target(), access);
            QFAIL(qPrintable("opened in " + journalMode(remote) + " mode"));
        } catch (const Error& e) {
            QCOMPARE(e.kind(), Error::Kind::SharedJournal);
            QVERIFY2(e.description().contains("network share") && e.description().contains(fx.target().path),
                     qPrintable(e.description()));
        }
        QVERIFY(!remote.isOpen());
    }
    QCOMPARE(journalMode(*local), "wal");
}

void TstDbLayerOpen::foreignKeysEnforced()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    fx.exec({"CREATE TABLE \"Parent\" (\"Id\" INTEGER PRIMARY KEY)",
             "CREATE TABLE \"Child\" (\"Id\" INTEGER PRIMARY KEY,"
             " \"ParentId\" INTEGER REFERENCES \"Parent\" (\"Id\"))",
             "INSERT INTO \"Parent\" (\"Id\") VALUES (1)", "INSERT INTO \"Child\" (\"Id\", \"ParentId\") VALUES (1, 1)"});

    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        // Each new connection enforces them (SQLite's setting is per connection).
        const auto con = fx.connect(access);
        if (access == Access::ReadOnly) {
            QCOMPARE(countRows(*con, "Child"), 1);
            continue;
        }
        MIRTHEL_VERIFY_DB_ERROR(con->execute("INSERT INTO \"Child\" (\"Id\", \"ParentId\") VALUES (2, ?)",
                                             {Param::lng(99)}),
                                Error::Kind::Statement);
        MIRTHEL_VERIFY_DB_ERROR(con->execute("DELETE FROM \"Parent\""), Error::Kind::Statement);
        QCOMPARE(countRows(*con, "Child"), 1);
        QCOMPARE(countRows(*con, "Parent"), 1);
    }
}

void TstDbLayerOpen::readOnlyConnectionRefusesWrites()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    fx.exec({"CREATE TABLE \"T\" (\"N\" INTEGER)", "INSERT INTO \"T\" (\"N\") VALUES (1)"});

    const auto con = fx.connect(Access::ReadOnly);
    QCOMPARE(countRows(*con, "T"), 1);
    MIRTHEL_VERIFY_DB_ERROR(con->execute("INSERT INTO \"T\" (\"N\") VALUES (?)", {Param::lng(2)}),
                            Error::Kind::Statement);
    MIRTHEL_VERIFY_DB_ERROR(con->execute("DELETE FROM \"T\""), Error::Kind::Statement);
    MIRTHEL_VERIFY_DB_ERROR(con->transaction([&] { con->execute("UPDATE \"T\" SET \"N\" = 5"); }),
                            Error::Kind::Statement);
    QCOMPARE(countRows(*fx.connect(), "T"), 1);
}

void TstDbLayerOpen::busyFileMakesAWriterWait()
{
    MIRTHEL_DB_FIXTURE(fx, Engine::SQLite);
    fx.writeMarker();
    const auto first = fx.connect(Access::ReadWrite, true);
    first->execute("CREATE TABLE \"T\" (\"N\" INTEGER)");

    std::atomic<bool> started = false;
    std::atomic<bool> written = false;
    QString failure;
    qint64 waitedMs = 0;
    std::thread second;
    first->transaction([&] {
        first->execute("INSERT INTO \"T\" (\"N\") VALUES (1)");
        // Another connection (as another computer would) writes meanwhile:
        // a read, then a write in one transaction.
        second = std::thread([&] {
            try {
                const auto con = fx.connect(Access::ReadWrite, true);
                started = true;
                QElapsedTimer timer;
                timer.start();
                con->transaction([&] {
                    const int n = countRows(*con, "T");
                    con->execute("INSERT INTO \"T\" (\"N\") VALUES (?)", {Param::lng(n + 1)});
                });
                waitedMs = timer.elapsed();
                written = true;
            } catch (const Error& e) {
                started = true;
                failure = e.description();
            }
        });
        while (!started)
            QThread::msleep(10);
        QThread::msleep(500); // hold the write lock a while
    });
    second.join();

    QVERIFY2(written, qPrintable(failure));
    QVERIFY2(waitedMs >= 300, qPrintable(QString::number(waitedMs)));
    const auto rs = first->query("SELECT \"N\" FROM \"T\" ORDER BY \"N\"");
    QCOMPARE(rs->recordCount(), 2);
    rs->moveLast();
    QCOMPARE(rs->value("N").toInt(), 2); // it saw the first writer's row
}

void TstDbLayerOpen::heldRowsEndTheWaitWithAClearMessage()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    fx.writeMarker();
    fx.exec({"CREATE TABLE \"T\" (\"N\" INTEGER)", "INSERT INTO \"T\" (\"N\") VALUES (1)"});

    // Another computer changes the row and keeps its transaction open (at
    // most 20 s, so that a wait without an end shows as a failure).
    std::atomic<bool> done = false;
    std::optional<Error> failure;
    qint64 waitedMs = 0;
    const auto holder = fx.connect(Access::ReadWrite, true);
    std::thread waiter;
    holder->transaction([&] {
        holder->execute("UPDATE \"T\" SET \"N\" = 2");
        waiter = std::thread([&] {
            QElapsedTimer timer;
            timer.start();
            try {
                const auto con = fx.connect(Access::ReadWrite, true);
                timer.restart();
                con->execute("UPDATE \"T\" SET \"N\" = 3");
            } catch (const Error& e) {
                failure = e;
            }
            waitedMs = timer.elapsed();
            done = true;
        });
        QElapsedTimer held;
        held.start();
        while (!done && held.elapsed() < 20000)
            QThread::msleep(20);
    });
    waiter.join();

    QVERIFY2(failure, qPrintable(QStringLiteral("the update went through after %1 ms").arg(waitedMs)));
    QVERIFY2(failure->kind() == Error::Kind::Busy, qPrintable(failure->description()));
    QCOMPARE(failure->number(), Error::kBusy);
    QVERIFY2(failure->description().startsWith("The scores database is busy"), qPrintable(failure->description()));
    QVERIFY2(waitedMs >= kLockWaitMs - 500, qPrintable(QString::number(waitedMs))); // it did wait
    QCOMPARE(countRows(*fx.connect(), "T"), 1);
    QCOMPARE(fx.connect()->query("SELECT \"N\" FROM \"T\"")->value(0).toInt(), 2);
}

// Several computers write at once while another one holds the database
// (the whole file on SQLite, the table on PostgreSQL) for longer than one
// lock wait: each writer tries its whole transaction again until it is in.
void TstDbLayerOpen::writersAtOnceOutwaitAHeldDatabase()
{
    QFETCH(Engine, engine);
    MIRTHEL_DB_FIXTURE(fx, engine);
    fx.writeMarker();
    fx.exec({"CREATE TABLE \"T\" (\"N\" INTEGER)"});

    constexpr int kWriters = 4;
    std::atomic<int> started = 0;
    QStringList failures;
    QMutex failuresLock;
    std::vector<std::thread> writers;
    const auto holder = fx.connect(Access::ReadWrite, true);
    holder->transaction([&] {
        holder->execute("INSERT INTO \"T\" (\"N\") VALUES (0)");
        if (engine == Engine::PostgreSQL)
            holder->execute("LOCK TABLE \"T\" IN EXCLUSIVE MODE");
        for (int k = 1; k <= kWriters; ++k)
            writers.emplace_back([&, k] {
                try {
                    const auto con = fx.connect(Access::ReadWrite, true);
                    ++started;
                    retryWhileBusy(*con, [&] {
                        con->transaction([&] {
                            con->execute("INSERT INTO \"T\" (\"N\") VALUES (?)", {Param::lng(k)});
                        });
                    });
                } catch (const Error& e) {
                    const QMutexLocker lock(&failuresLock);
                    failures << QStringLiteral("writer %1: %2").arg(k).arg(e.description());
                    ++started;
                }
            });
        while (started < kWriters)
            QThread::msleep(10);
        QThread::msleep(kLockWaitMs + 1000); // past the first wait of every writer
    });
    for (std::thread& w : writers)
        w.join();

    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    const auto rs = fx.connect()->query("SELECT \"N\" FROM \"T\" ORDER BY \"N\"");
    QCOMPARE(rs->recordCount(), kWriters + 1);
    rs->moveLast();
    QCOMPARE(rs->value("N").toInt(), kWriters);
}

MIRTHEL_TEST_GUILESS_MAIN(TstDbLayerOpen)
#include "tst_dblayer_open.moc"
