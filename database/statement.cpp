/*
 * Runs SQL texts through Qt's SQL module and turns their failures into Error objects. A text
 * without values is executed directly; one with values is looked up among the statements prepared
 * on its connection, and is prepared and kept if it is new. The caller reads the rows through a
 * QueryResult, which either owns its query or borrows a kept one and finishes it at the end. The
 * kept statements live in one process-wide table under a mutex, so forget() has to run before a
 * connection goes away. Statement::error() separates waits that ran out from other failures.
 */
#include "statement.h"
#include "connection.h"
#include "sqlvalue.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <unordered_map>
#include <utility>

namespace db {

namespace {

// Statement texts kept per connection. Beyond this the texts are run without
// being kept (the program's own texts are far fewer).
constexpr std::size_t kMaxPreparedPerConnection = 256;

// Gives the standard maps below Qt's own hash for their QString keys.
struct QStringHash {
    std::size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

// Statements prepared on a connection, by text.
class PreparedStatements {
public:
    // The pointer outlives the lock and stays valid until drop() or forget() removes the entry; a
    // growing map does not move the query. The mutex guards the maps, not the query, so a
    // connection's statements still belong to the one thread that uses the connection.
    QSqlQuery* find(const QString& connection, const QString& key)
    {
        QMutexLocker lock(&m_mutex);
        const auto c = m_byConnection.find(connection);
        if (c == m_byConnection.end())
            return nullptr;
        const auto it = c->second.find(key);
        return it == c->second.end() ? nullptr : it->second.get();
    }

    // Keeps the query; nullptr (and the query back in `query`) when full.
    QSqlQuery* keep(const QString& connection, const QString& key, std::unique_ptr<QSqlQuery>& query)
    {
        QMutexLocker lock(&m_mutex);
        auto& statements = m_byConnection[connection];
        if (statements.size() >= kMaxPreparedPerConnection)
            return nullptr;
        // The pointer is taken before the move, which empties `query`. Callers look the key up
        // with find() first, because emplace() does not replace an entry that is already there.
        QSqlQuery* kept = query.get();
        statements.emplace(key, std::move(query));
        return kept;
    }

    void drop(const QString& connection, const QString& key)
    {
        // Declared before the lock, so it is destroyed after the lock is released: freeing a
        // statement may mean a trip to the server, and other connections should not wait for that.
        std::unique_ptr<QSqlQuery> gone;
        QMutexLocker lock(&m_mutex);
        const auto c = m_byConnection.find(connection);
        if (c == m_byConnection.end())
            return;
        if (const auto it = c->second.find(key); it != c->second.end()) {
            gone = std::move(it->second);
            c->second.erase(it);
        }
    }

    void forget(const QString& connection)
    {
        std::unordered_map<QString, std::unique_ptr<QSqlQuery>, QStringHash> gone;
        {
            QMutexLocker lock(&m_mutex);
            const auto c = m_byConnection.find(connection);
            if (c == m_byConnection.end())
                return;
            gone = std::move(c->second);
            m_byConnection.erase(c);
        }
        // Destroyed outside the lock: each deallocates its statement.
    }

private:
    QMutex m_mutex;
    std::unordered_map<QString, std::unordered_map<QString, std::unique_ptr<QSqlQuery>, QStringHash>, QStringHash>
        m_byConnection;
};

PreparedStatements& prepared()
{
    static PreparedStatements statements;
    return statements;
}

// A kept statement's key: its text and how its rows are read.
QString keyOf(const QString& sql, bool forwardOnly)
{
    // The same text read both ways needs two entries, because the mode is set before a query is
    // prepared: SELECT 1 is kept as FSELECT 1 when forward-only and as SSELECT 1 otherwise.
    return (forwardOnly ? QLatin1Char('F') : QLatin1Char('S')) + sql;
}

std::unique_ptr<QSqlQuery> newQuery(const QSqlDatabase& database, bool forwardOnly)
{
    auto query = std::make_unique<QSqlQuery>(database);
    // Has to be set before the query is prepared or executed, which is why both callers get their
    // queries here.
    query->setForwardOnly(forwardOnly);
    // High-precision numerics are fetched as double, so their readers need not expect text.
    query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return query;
}

// A kept query still carries the values of its last run. They are replaced position by position,
// so the list must have one value for each marker.
void execute(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw Statement::error(query.lastError(), query.driver());
}

// Why a statement gave up: no wait was involved, another connection held what it needed, or it ran
// past its own time limit.
enum class Wait { None, Lock, Statement };

// The refusals the scores database's own functions raise that a person
// meets in the normal run of things (a login that ran out, a pupil at a
// teacher's task); they are shown in the user's language. The server's
// other messages are shown as it wrote them.
const char* const kServerRefusals[] = {
    QT_TRANSLATE_NOOP("Statement", "Nobody is logged in to the scores database on this computer, or the login has "
                                   "run out: log in again"),
    QT_TRANSLATE_NOOP("Statement", "Only a teacher may change that"),
};

// Both the SQLSTATE and the wording must match, letter for letter. If a refusal is reworded in the
// server's function and not in the list, it is shown untranslated.
QString shownServerText(const QString& text, const QSqlError& error, const QSqlDriver* driver)
{
    constexpr char kInsufficientPrivilege[] = "42501";
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL
        || error.nativeErrorCode() != QLatin1String(kInsufficientPrivilege))
        return text;
    for (const char* refusal : kServerRefusals) {
        if (text == QLatin1String(refusal))
            return QCoreApplication::translate("Statement", refusal);
    }
    return text;
}

// Whether a statement failed because a wait ran out: SQLite's busy timeout
// (SQLITE_BUSY, SQLITE_LOCKED), PostgreSQL's lock_timeout (SQLSTATE 55P03)
// or statement_timeout (57014, which a cancel request also gives).
Wait waitOf(const QSqlError& error, const QSqlDriver* driver)
{
    const QString code = error.nativeErrorCode();
    // Without a driver the engine is unknown, and the failure counts as an ordinary one.
    switch (driver ? driver->dbmsType() : QSqlDriver::UnknownDbms) {
    case QSqlDriver::PostgreSQL:
        if (code == QLatin1String("55P03"))
            return Wait::Lock;
        if (code == QLatin1String("57014") && error.databaseText().contains(QLatin1String("statement timeout")))
            return Wait::Statement;
        return Wait::None;
    case QSqlDriver::SQLite: {
        const int primary = Statement::sqliteCode(error);
        constexpr int kSqliteBusy = 5;
        constexpr int kSqliteLocked = 6;
        return primary == kSqliteBusy || primary == kSqliteLocked ? Wait::Lock : Wait::None;
    }
    default:
        return Wait::None;
    }
}

} // namespace

// m_query reads m_owned, which works because m_owned is declared first in the class and so is
// initialised first.
QueryResult::QueryResult(std::unique_ptr<QSqlQuery> owned)
    : m_owned(std::move(owned)), m_query(m_owned.get())
{
}

// m_owned stays empty, and the destructor takes that as the sign of a lent query.
QueryResult::QueryResult(QSqlQuery& lent) : m_query(&lent) {}

// The other object's pointer must be cleared: with m_owned moved out it would look like a lent
// result, and its destructor would finish the query while this one is still reading it.
QueryResult::QueryResult(QueryResult&& other) noexcept
    : m_owned(std::move(other.m_owned)), m_query(std::exchange(other.m_query, nullptr))
{
}

QueryResult::~QueryResult()
{
    // finish() frees the rows but leaves the statement prepared for its next run. An owned query
    // needs no such call, as it is destroyed with m_owned.
    if (m_query && !m_owned)
        m_query->finish();
}

QSqlDatabase Statement::openDatabase(const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        // The false keeps Qt from opening a closed connection by itself, so a closed one ends at
        // the throw below, like an unknown name.
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isOpen())
            return database;
    }
    throw Error(Error::Kind::Usage, Error::kUsage,
                tr("The database connection %1 is not open").arg(connectionName));
}

QueryResult Statement::run(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                           bool forwardOnly)
{
    if (values.isEmpty()) {
        // Without values the text runs as it is (PostgreSQL cannot prepare
        // every kind of statement, e.g. CREATE TABLE).
        auto query = newQuery(database, forwardOnly);
        if (!query->exec(sql))
            throw error(query->lastError(), query->driver());
        return QueryResult(std::move(query));
    }

    const QString connection = database.connectionName();
    const QString key = keyOf(sql, forwardOnly);
    if (QSqlQuery* query = prepared().find(connection, key)) {
        // execute() builds its Error before drop() destroys the query from which the text was
        // read. The query must not be touched after the drop.
        try {
            execute(*query, values);
        } catch (const Error&) {
            prepared().drop(connection, key); // prepared afresh next time
            throw;
        }
        return QueryResult(*query);
    }

    auto query = newQuery(database, forwardOnly);
    if (!query->prepare(sql))
        throw error(query->lastError(), query->driver());
    // Runs before the query is kept, so a text that fails on its first run leaves nothing in the
    // table.
    execute(*query, values);
    // With 256 texts kept already, keep() leaves `query` filled and the result owns it. Such a
    // text works the same but is prepared again on each run.
    if (QSqlQuery* kept = prepared().keep(connection, key, query))
        return QueryResult(*kept);
    return QueryResult(std::move(query));
}

// `forwardOnly` must be the same as in the later run(), since it is part of the key; otherwise
// run() does not find the statement and prepares another.
void Statement::prepare(const QSqlDatabase& database, const QString& sql, bool forwardOnly)
{
    const QString connection = database.connectionName();
    const QString key = keyOf(sql, forwardOnly);
    if (prepared().find(connection, key))
        return;
    auto query = newQuery(database, forwardOnly);
    if (!query->prepare(sql))
        throw error(query->lastError(), query->driver());
    // The answer can be ignored: when the table is full the query is destroyed on return, and
    // run() prepares the text itself.
    prepared().keep(connection, key, query);
}

QueryResult Statement::run(const QSqlDatabase& database, const QString& sql, const Params& params,
                           bool forwardOnly)
{
    // An empty `params` gives an empty list, so the text takes the direct way and is not prepared.
    return run(database, sql, bind(params), forwardOnly);
}

// The order of `params` is the order of the markers. A value that does not fit its type throws
// here, before the statement reaches the database.
QVariantList Statement::bind(const Params& params)
{
    QVariantList values;
    values.reserve(params.size());
    for (const Param& param : params)
        values << sqlvalue::forParam(param);
    return values;
}

// Destroys the queries, so a QueryResult that borrows one from this connection must be gone by
// then: its destructor would call finish() on a deleted query.
void Statement::forget(const QString& connectionName)
{
    prepared().forget(connectionName);
}

Error Statement::error(const QSqlError& error, const QSqlDriver* driver)
{
    // The engine's own text comes first, then the driver's, so that the message is not empty even
    // when neither gives one.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = tr("The database reported an unknown error");
    text = shownServerText(text, error, driver);
    // The limits are divided as whole numbers, so 2500 ms would be shown as 2 seconds. Both values
    // go into one arg() call, which leaves a %1 inside the engine's text as it is.
    switch (waitOf(error, driver)) {
    case Wait::None:
        break;
    case Wait::Lock:
        // An SQLite file is locked whole while one computer writes to it;
        // PostgreSQL holds only the rows being changed.
        if (driver && driver->dbmsType() == QSqlDriver::SQLite)
            return Error::lockWait(tr("The scores database is busy: another computer holds the whole scores file "
                                      "locked while it writes, and did not let go of it within %1 seconds. Please "
                                      "try again in a moment. (%2)")
                                       .arg(QString::number(kLockWaitMs / 1000), text));
        return Error::lockWait(tr("The scores database is busy: another computer is using the same records and did "
                                  "not let go of them within %1 seconds. Please try again in a moment. (%2)")
                                   .arg(QString::number(kLockWaitMs / 1000), text));
    case Wait::Statement:
        return Error(Error::Kind::Busy, Error::kBusy,
                     tr("The scores database did not finish this within %1 seconds, so it was stopped. "
                        "Please try again in a moment. (%2)")
                         .arg(QString::number(kStatementLimitMs / 1000), text));
    }
    return Error(Error::Kind::Statement, Error::kStatement, text);
}

// A statement that ran past its limit is Kind::Busy as well, so the kind alone does not settle it.
bool Statement::isLockWait(const Error& error)
{
    return error.kind() == Error::Kind::Busy && error.isLockWait();
}

int Statement::sqliteCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // SQLite's extended code 517, for example, gives 517 & 0xff = 5, the plain busy code that
    // waitOf() looks for. The -1 matches no result code.
    return ok ? (code & 0xff) : -1;
}

// A quote inside the name is doubled, so that it does not end the identifier: a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(u'"', QLatin1String("\"\""));
    return u'"' + text + u'"';
}

} // namespace db
