/*
 * Opens, checks, uses and closes one named Qt SQL connection to an SQLite file or a PostgreSQL
 * database. open() closes what was there, connects, settles SQLite's journal mode and, when asked,
 * checks the schema marker; a failure in these steps closes the connection again. Statements and
 * columns are kept by connection name and must be forgotten before the connection goes or its
 * schema changes. Transactions nest through a depth counter: the outermost is a real one, the
 * inner ones are savepoints. BusyPatience decides after a failed try whether the caller may try
 * again.
 */
#include "connection.h"
#include "catalog.h"
#include "pgopenfailure.h"
#include "recordset.h"
#include "sqlitefile.h"
#include "statement.h"

#include <QSqlError>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace db {

namespace {

// In seconds, and only a default: a connect_timeout among the target's own options is kept.
constexpr int kPostgresConnectTimeoutS = 5;

// SQLite's result code SQLITE_NOTADB, by which openSqlite() tells a foreign file from other read
// failures.
constexpr int kSqliteNotADatabase = 26;

// Client-library options in the form QPSQL passes on: key=value pairs
// separated by ";", values quoted when they hold spaces or quotes. A connect
// timeout is always there, and the server settings for the lock wait and the
// statement limit go first in "options" (settings given in dbName come later
// and win).
QString postgresOptions(const QString& options)
{
    // For example, "sslmode=require" becomes sslmode=require, then connect_timeout=5, then the
    // quoted options with the two server limits, joined by semicolons.
    QStringList result;
    bool hasTimeout = false;
    const QString serverSettings =
        QStringLiteral("-c lock_timeout=%1 -c statement_timeout=%2").arg(kLockWaitMs).arg(kStatementLimitMs);
    bool hasServerOptions = false;
    const QStringList pairs = options.split(u';', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        // Without a "=", indexOf() gives -1 and left(-1) returns the whole text, so the pair
        // becomes a key with an empty value, written as key=''.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = pair.left(eq).trimmed();
        QString value = eq >= 0 ? pair.mid(eq + 1) : QString();
        if (key.isEmpty())
            continue;
        hasTimeout = hasTimeout || key == QLatin1String("connect_timeout");
        if (key == QLatin1String("options")) {
            value = serverSettings + u' ' + value;
            hasServerOptions = true;
        }
        if (value.isEmpty() || value.contains(u' ') || value.contains(u'\'') || value.contains(u'\\')) {
            // Backslashes are doubled first; the other way round, those put before the quotes
            // would be doubled too. The value it's becomes 'it\'s'.
            value.replace(u'\\', QLatin1String("\\\\"));
            value.replace(u'\'', QLatin1String("\\'"));
            value = u'\'' + value + u'\'';
        }
        result << key + u'=' + value;
    }
    if (!hasTimeout)
        result << QStringLiteral("connect_timeout=%1").arg(kPostgresConnectTimeoutS);
    if (!hasServerOptions)
        result << QStringLiteral("options='%1'").arg(serverSettings);
    return result.join(u';');
}

Error notMirthel(const Target& target, const QString& why)
{
    return Error(Error::Kind::WrongType, Error::kNotMirthel,
                 QCoreApplication::translate("Connection", "%1 is not a Mirthel scores database: %2")
                     .arg(target.displayName(), why));
}

} // namespace

QString uniqueConnectionName(const QString& purpose)
{
    // Qt lists connections by name for the whole process, and adding a name again replaces the
    // earlier connection. One counter serves every purpose, so "a" and then "b" in a fresh process
    // give a#0 and b#1.
    static QAtomicInt counter;
    return purpose + QStringLiteral("#%1").arg(counter.fetchAndAddRelaxed(1));
}

Connection::Connection(QString name)
    : m_name(std::move(name))
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const Target& target, Access access, bool checkMarker)
{
    close();
    m_target = target;
    m_access = access;
    try {
        if (target.engine == Engine::SQLite)
            openSqlite();
        else
            openPostgres();
        if (target.engine == Engine::SQLite)
            settleJournalMode();
        if (checkMarker)
            checkSchemaMarker();
    } catch (...) {
        // The name may already be registered with Qt and the file held, so both are undone before
        // the same exception goes on to the caller.
        close();
        throw;
    }
}

void Connection::openSqlite()
{
    const QString& path = m_target.path;
    // Checked first: QSQLITE would create a missing file, and its own errors
    // do not tell a missing folder from a foreign file.
    SqliteFile::check(path, m_access);

    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    database.setDatabaseName(SqliteFile::openUri(path, m_access));
    // The database name set above is a URI, which SQLite reads as one only with QSQLITE_OPEN_URI.
    // The busy timeout makes a statement wait for a lock before it fails.
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs);
    if (m_access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database.setConnectOptions(options);
    if (!database.open()) {
        SqliteFile::check(path, m_access); // gone or changed since the check?
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    tr("The database file %1 cannot be opened: %2")
                        .arg(path, Statement::error(database.lastError(), database.driver()).description()));
    }
    // Paired with release() in close(), which open() also reaches when the probe below fails.
    SqliteFile::hold(m_name, path);
    // The first statement that reads the file: a foreign file fails here.
    QSqlQuery probe(database);
    // SQLite leaves foreign keys off by default and keeps the setting per connection, so it has to
    // be turned on at each open. Counting the schema rows forces a real read of the file.
    if (!probe.exec(QStringLiteral("PRAGMA foreign_keys = ON"))
        || !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError error = probe.lastError();
        if (Statement::sqliteCode(error) == kSqliteNotADatabase)
            throw Error(Error::Kind::WrongType, Error::kNotADatabase,
                        tr("The file %1 is not a database").arg(path));
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    tr("The database file %1 cannot be read: %2")
                        .arg(path, Statement::error(error, database.driver()).description()));
    }
}

void Connection::openPostgres()
{
    if (m_target.port <= 0)
        throw Error(Error::Kind::ServerUnreachable, Error::kServerUnreachable,
                    tr("The database address %1 has no valid port").arg(m_target.displayName()));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    if (!database.isValid())
        throw Error(Error::Kind::ServerUnreachable, Error::kServerUnreachable,
                    tr("The PostgreSQL driver (QPSQL) is not installed"));
    database.setHostName(m_target.host);
    database.setPort(m_target.port);
    database.setDatabaseName(m_target.database);
    database.setUserName(m_target.user);
    database.setPassword(m_target.password);
    database.setConnectOptions(postgresOptions(m_target.options));
    if (!database.open()) {
        const QSqlError error = database.lastError();
        // The server's or client library's own message is classified when there is one; the
        // driver's general text is only the fallback.
        const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        throw PgOpenFailure::classify(message, m_target);
    }
    // One round trip: a read-only connection's transactions are read only
    // (SET SESSION CHARACTERISTICS ... READ ONLY), and whether the login is
    // a classroom's.
    const QueryResult q = Statement::run(
        database, QStringLiteral("SELECT current_schema() = '%1'%2")
                      .arg(QLatin1String(kClassroomSchema),
                           m_access == Access::ReadOnly
                               ? QStringLiteral(", set_config('default_transaction_read_only', 'on', false)")
                               : QString()));
    // current_schema() is the first existing schema on the login's search path. When there is
    // none, the comparison gives NULL, which toBool() turns into false. queryUpdatable() hands
    // this flag to its recordsets.
    m_classroom = q->next() && q->value(0).toBool();
}

void Connection::checkSchemaMarker()
{
    const QSqlDatabase database = openDatabase();
    const auto columns = Catalog(database, m_target.engine).columns(QLatin1String(SchemaMarker::kTable));
    // A missing table gives an empty list, so it ends here just like a missing column, without
    // running a query that would fail.
    if (!Catalog::find(columns, QLatin1String(SchemaMarker::kColumn)))
        throw notMirthel(m_target, tr("it has no schema marker"));
    const QueryResult q = Statement::run(database, QStringLiteral("SELECT MAX(%1) FROM %2")
                                                       .arg(quoted(QLatin1String(SchemaMarker::kColumn)),
                                                            quoted(QLatin1String(SchemaMarker::kTable))));
    const QVariant version = q->next() ? q->value(0) : QVariant();
    // MAX over an empty table still returns one row, holding NULL. Zero, negative numbers and text
    // that is not a number are refused as well.
    if (version.isNull() || version.toInt() < 1)
        throw notMirthel(m_target, tr("its schema marker holds no version"));
    const int current = SchemaMarker::currentVersion(m_target.engine);
    // With a current version of 3, a marker of 4 is refused here, 2 is refused below with the
    // upgrade steps, and only 3 passes.
    if (version.toInt() > current)
        throw notMirthel(m_target, tr("it was made by a newer version of Mirthel (schema %1, this "
                                      "version reads up to %2)")
                                       .arg(version.toInt())
                                       .arg(current));
    if (version.toInt() < current)
        throw Error(Error::Kind::LoginRefused, Error::kNotMirthel,
                    tr("The school's scores database %1 was set up by an older Mirthel, whose classroom "
                       "logins may change any row, and must be upgraded before it is used. On the "
                       "computer where it was set up, run:\r\n"
                       "mirthel-admin upgrade --db postgresql://OWNER@%2:%3/%4\r\n"
                       "then copy the settings files it prints to every classroom computer.")
                        .arg(m_target.displayName(), m_target.host)
                        .arg(m_target.port)
                        .arg(m_target.database));
}

void Connection::settleJournalMode()
{
    const QSqlDatabase database = openDatabase();
    const auto modeInEffect = [&] {
        const QueryResult q = Statement::run(database, QStringLiteral("PRAGMA journal_mode"));
        return q->next() ? q->value(0).toString().toLower() : QString();
    };
    // A failed switch is not an error by itself: the mode is read again afterwards, and only that
    // answer decides whether the file can be used.
    const auto trySwitch = [&](const QString& mode) {
        try {
            Statement::run(database, QStringLiteral("PRAGMA journal_mode = ") + mode);
        } catch (const Error&) {
            // Another connection holds the file; the mode in effect decides.
        }
    };
    const QString wal = QStringLiteral("wal");
    const bool network = SqliteFile::onNetworkFileSystem(m_target.path);
    // The mode is a property of the file, so only a writer changes it. A WAL file on a network
    // share goes to DELETE whatever m_journal says; a local one does so only for Rollback. A file
    // in another mode goes to WAL only when it is local and Wal is wanted.
    if (m_access == Access::ReadWrite) {
        const QString mode = modeInEffect();
        if (mode == wal && (network || m_journal == SqliteJournal::Rollback))
            trySwitch(QStringLiteral("DELETE"));
        else if (mode != wal && !network && m_journal == SqliteJournal::Wal)
            trySwitch(QStringLiteral("WAL"));
    }
    // Asked again because the switch may have failed, and because a read-only connection arrives
    // here without having tried one.
    const QString mode = modeInEffect();
    // Processes using WAL coordinate through memory shared on one computer, which a network file
    // system cannot give them. Opening is refused for readers too.
    if (mode == wal && network)
        throw Error(Error::Kind::SharedJournal, Error::kSharedJournal,
                    tr("The scores file %1 is in write-ahead-log (WAL) mode, which does not work over a "
                       "network share, and it cannot be switched back to the rollback journal while "
                       "another computer has it open. Close Mirthel on every computer that uses this "
                       "file, then start it here again. Computers that share one scores file should "
                       "all be set up as a school installation.")
                        .arg(m_target.path));
    // With WAL this never corrupts; only a power cut may undo the last commits.
    if (mode == wal && m_access == Access::ReadWrite)
        Statement::run(database, QStringLiteral("PRAGMA synchronous = NORMAL"));
}

void Connection::forgetKept()
{
    Statement::forget(m_name);
    Catalog::forget(m_name);
}

void Connection::close()
{
    // Only the counter is reset here; the engine itself undoes a transaction still open when its
    // connection closes.
    m_transactionDepth = 0;
    m_classroom = false;
    forgetHiddenStatements(m_name);
    forgetKept(); // the kept statements go before their connection
    SqliteFile::release(m_name);
    // Nothing is registered when close() has already run, or when open() failed before
    // addDatabase(); the destructor and open() both rely on calling close() in that state.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The inner block destroys this handle before removeDatabase(), which needs the connection
        // to be out of use. The false keeps the lookup from opening a closed connection.
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    // An unknown name gives an invalid QSqlDatabase rather than an error, and a closed connection
    // comes back closed.
    return QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false) : QSqlDatabase();
}

QSqlDatabase Connection::openDatabase() const
{
    return Statement::openDatabase(m_name);
}

int Connection::execute(const QString& sql, const Params& params)
{
    // A text without values may change the schema (CREATE, DROP, ALTER...):
    // kept statements and columns may no longer fit it.
    if (params.isEmpty())
        forgetKept();
    const QueryResult q = Statement::run(openDatabase(), sql, params);
    // Qt gives -1 when the number of rows cannot be determined, so a negative result is not a
    // count.
    return q->numRowsAffected();
}

std::unique_ptr<Recordset> Connection::query(const QString& sql, const Params& params)
{
    const QSqlDatabase database = openDatabase();
    const QueryResult q = Statement::run(database, sql, params);
    return Recordset::load(*q, m_name, m_target.engine);
}

void Connection::prepare(const QString& sql)
{
    Statement::prepare(openDatabase(), sql);
}

void Connection::forEachRow(const QString& sql, const Params& params,
                            const std::function<void(const QSqlQuery&)>& row)
{
    const QueryResult q = Statement::run(openDatabase(), sql, params);
    // The callback gets the live query standing on the current row, so it must copy what it wants
    // to keep before it returns.
    while (q->next())
        row(*q);
    // next() returns false both at the end and on a failure; without this test a broken read would
    // look like a shorter result.
    if (q->lastError().type() != QSqlError::NoError)
        throw Statement::error(q->lastError(), q->driver()); // failed while the rows came in
    // Ends the read but leaves the statement prepared for its next run; an unfinished SQLite
    // statement could go on holding its read lock.
    q->finish();
}

std::unique_ptr<Recordset> Connection::queryUpdatable(const QString& sql, const Params& params,
                                                      const QString& table, const QString& keyColumn)
{
    auto rs = query(sql, params);
    rs->makeUpdatable(table, keyColumn, m_classroom);
    return rs;
}

std::unique_ptr<Recordset> Connection::shape(const QString& parentSql, const Params& parentParams,
                                             const QString& childSql, const Params& childParams,
                                             const QList<Relation>& relations, const QString& childName)
{
    auto parent = query(parentSql, parentParams);
    auto child = query(childSql, childParams);
    QStringList parentColumns;
    QStringList childColumns;
    // The two lists run in step: entry i of one is matched with entry i of the other, so several
    // relations together form one compound link.
    for (const Relation& r : relations) {
        parentColumns << r.parentColumn;
        childColumns << r.childColumn;
    }
    parent->attachChild(childName, std::move(child), parentColumns, childColumns);
    return parent;
}

int Connection::definedSize(const QString& table, const QString& column)
{
    // Kept in a variable because find() returns a pointer into this list, which is still read at
    // the end. A column without a declared length gives 0; an unknown one throws.
    const auto columns = Catalog(openDatabase(), m_target.engine).columns(table);
    const Catalog::Column* c = Catalog::find(columns, column);
    if (!c)
        throw Error(Error::Kind::Usage, Error::kUsage,
                    QStringLiteral("The table %1 has no column %2").arg(table, column));
    return c->size;
}

namespace {

// One value for the whole process, atomic so that a thread may change it while others are waiting.
std::atomic<int> g_busyPatienceMs {kBusyPatienceMs};

// Between two tries, so that a lock refused at once is not asked for in a
// tight loop.
constexpr int kBusyPauseMs = 100;

} // namespace

int busyPatienceMs() { return g_busyPatienceMs; }

// A negative value counts as 0, with which afterFailure() gives up on the first lock wait, since 0
// + 100 is not below 0.
void setBusyPatienceMs(int ms) { g_busyPatienceMs = std::max(0, ms); }

// The clock starts here, not at the first failure, so make the object just before the first try;
// time spent blocked inside the tries counts too.
BusyPatience::BusyPatience(Engine engine) : m_engine(engine) { m_since.start(); }

void BusyPatience::afterFailure(const Error& failure)
{
    // Only a lock wait is worth another try; other failures leave at once, however much patience
    // remains.
    if (!Statement::isLockWait(failure))
        throw failure;
    const qint64 waited = m_since.elapsed();
    // Returning means the caller should try again. With a patience of 3000 ms, a failure after
    // 2850 ms pauses and returns, while one after 2900 ms gives up because the pause would use up
    // the rest.
    if (waited + kBusyPauseMs < busyPatienceMs()) {
        QThread::msleep(kBusyPauseMs);
        return;
    }
    // Rounded up to whole seconds, and at least 1: 2001 ms is told as 3 seconds, and 0 ms as 1.
    const qint64 seconds = std::max<qint64>(1, (waited + 999) / 1000);
    if (m_engine == Engine::SQLite)
        throw Error::lockWait(tr("The scores database is busy: for %1 seconds another computer has held the whole "
                                 "scores file locked, and it has not let go of it yet. Please try again in a "
                                 "moment; if the file stays busy, see whether Mirthel has stopped responding on "
                                 "another computer.")
                                  .arg(seconds));
    throw Error::lockWait(tr("The scores database is busy: for %1 seconds another computer has held the same "
                             "records, and it has not let go of them yet. Please try again in a moment.")
                              .arg(seconds));
}

namespace {

QString savepointName(int depth)
{
    return QStringLiteral("mx_step_%1").arg(depth);
}

} // namespace

void Connection::beginTransaction()
{
    // The first nested call finds depth 1, sets mx_step_1 and makes the depth 2. The counter goes
    // up only after the statement worked, so a failed SAVEPOINT leaves it matching the server.
    if (m_transactionDepth > 0) {
        Statement::run(openDatabase(), QStringLiteral("SAVEPOINT ") + savepointName(m_transactionDepth));
        ++m_transactionDepth;
        return;
    }
    // SQLite: take the write lock at once (waiting the busy timeout for it),
    // so a transaction never fails half-way for a writer that came between.
    const bool sqliteWriter = m_target.engine == Engine::SQLite && m_access == Access::ReadWrite;
    // A read-only connection uses the plain BEGIN, because IMMEDIATE asks for a write lock it
    // cannot have.
    Statement::run(openDatabase(), sqliteWriter ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    m_transactionDepth = 1;
}

void Connection::commit()
{
    // At depth 2 this releases mx_step_1, the name set when the depth was 1. The changes then
    // belong to the enclosing transaction and last only if that one commits.
    if (m_transactionDepth > 1) {
        Statement::run(openDatabase(), QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_transactionDepth - 1));
        // Lowered only after the release worked; if it throws, rollback() still finds the same
        // depth and undoes the right savepoint.
        --m_transactionDepth;
        return;
    }
    // Whatever COMMIT answers, the transaction is over (a failed commit is
    // rolled back by the server; rollback() then finds nothing to undo).
    m_transactionDepth = 0;
    Statement::run(openDatabase(), QStringLiteral("COMMIT"));
}

void Connection::rollback() noexcept
{
    if (m_transactionDepth > 1) {
        // Lowered first, both to get the name of the innermost savepoint and so that the level is
        // left even when the statements below fail.
        --m_transactionDepth;
        try {
            const QString name = savepointName(m_transactionDepth);
            Statement::run(openDatabase(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
            // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it is released
            // as well, and the open savepoints match the depth again.
            Statement::run(openDatabase(), QStringLiteral("RELEASE SAVEPOINT ") + name);
        } catch (...) {
            // The original failure is what the caller needs to see; the outer
            // transaction's own end settles the rest.
        }
        return;
    }
    m_transactionDepth = 0;
    // Being noexcept, the method would end the program if an exception escaped. After a failed
    // COMMIT there may be no transaction left, and the error from that ROLLBACK is dropped here.
    try {
        Statement::run(openDatabase(), QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The original failure is what the caller needs to see.
    }
}

} // namespace db
