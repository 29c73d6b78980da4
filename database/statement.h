#pragma once
#include "dberror.h"
#include "param.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

namespace db {

// The query a statement ran: owned by the caller, or one of the connection's
// prepared statements lent until the next statement of the same text.
// Read its rows before running that text again. A lent statement is
// finished when its result goes (on SQLite a statement not finished would
// keep its read snapshot, and the file's lock, open).
class QueryResult {
public:
    explicit QueryResult(std::unique_ptr<QSqlQuery> owned);
    explicit QueryResult(QSqlQuery& lent);
    QueryResult(QueryResult&& other) noexcept;
    QueryResult& operator=(QueryResult&&) = delete;
    ~QueryResult();

    QSqlQuery& operator*() const { return *m_query; }
    QSqlQuery* operator->() const { return m_query; }

private:
    std::unique_ptr<QSqlQuery> m_owned;
    QSqlQuery* m_query;
};

// Runs one SQL text on a connection with its values bound in order to the
// "?" markers. Any failure throws Error(Statement) with the engine's text.
//
// A text with values is prepared once per connection and then only executed
// (on PostgreSQL one round trip instead of three; on SQLite no parsing while
// the file's write lock is held); forget() drops those statements, as
// Connection does when it closes or the schema may change.
class Statement {
    Q_DECLARE_TR_FUNCTIONS(Statement)

public:
    // Throws Error(Usage) when the connection is not open.
    static QSqlDatabase openDatabase(const QString& connectionName);

    static QueryResult run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {},
                           bool forwardOnly = true);
    static QueryResult run(const QSqlDatabase& database, const QString& sql, const Params& params,
                           bool forwardOnly = true);

    // Prepares a text with values and keeps it, as run() does on its first
    // run, without executing it; nothing when it is kept already.
    static void prepare(const QSqlDatabase& database, const QString& sql, bool forwardOnly = true);

    static QVariantList bind(const Params& params);

    // Drops the prepared statements kept for a connection.
    static void forget(const QString& connectionName);

    // The error for a failed statement or driver call (Kind::Busy when a
    // wait for another connection's rows or file ran out).
    static Error error(const QSqlError& error, const QSqlDriver* driver);
    // Whether an error of error() is a lock wait that ran out (another
    // connection held the rows or the file), as against a statement that
    // ran too long.
    static bool isLockWait(const Error& error);
    // The primary result code of an SQLite error (the driver reports the
    // extended code, whose low byte is the primary one); -1 when it has none.
    static int sqliteCode(const QSqlError& error);
};

// Double-quotes an SQL identifier (mixed case survives on both engines).
QString quoted(const QString& identifier);

} // namespace db
