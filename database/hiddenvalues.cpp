// Connection::runHidden: statements whose values travel as protocol
// parameters on the driver's own libpq connection.
#include "connection.h"
#include "sqlvalue.h"
#include "statement.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

#include <dlfcn.h>
#include <type_traits>
#include <memory>
#include <vector>

namespace db {

namespace {

// libpq's functions, taken from the library the PostgreSQL driver loaded:
// the program does not link libpq itself, so that a home installation on
// SQLite never loads it (nor the TLS and Kerberos libraries it pulls in).
struct Libpq {
    // decltype takes each signature from libpq's header without calling the function, so no link
    // to the library is needed.
    decltype(&::PQprepare) prepare = nullptr;
    decltype(&::PQexecPrepared) execPrepared = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorField) resultErrorField = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQnfields) nfields = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQclear) clear = nullptr;
    // True only when every pointer above was found. It must be checked before one of them is
    // called, as the others may be null.
    bool ok = false;
};

const Libpq& libpq()
{
    // Runs once, and a failed load is remembered as well: later calls get the same result until
    // the process ends. The handle is not closed, which keeps the pointers valid.
    static const Libpq lib = [] {
        Libpq l;
        void* handle = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return l;
        const auto take = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            return fn != nullptr;
        };
        l.ok = take(l.prepare, "PQprepare")
            && take(l.execPrepared, "PQexecPrepared") && take(l.resultStatus, "PQresultStatus")
            && take(l.resultErrorField, "PQresultErrorField") && take(l.errorMessage, "PQerrorMessage")
            && take(l.nfields, "PQnfields") && take(l.ntuples, "PQntuples") && take(l.getisnull, "PQgetisnull")
            && take(l.getvalue, "PQgetvalue") && take(l.getlength, "PQgetlength") && take(l.clear, "PQclear");
        return l;
    }();
    return lib;
}

PGconn* libpqConnection(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The driver names the type by its C name (PGconn is a typedef).
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The QVariant holds the pointer itself, so constData() is the address of a PGconn*. The cast
    // checks nothing, which is why the type name is compared first. The connection still belongs
    // to the driver and must not be closed here.
    return *static_cast<PGconn* const*>(handle.constData());
}

QByteArray textOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return sqlvalue::dateText(value.toDateTime()).toUtf8();
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Double:
        // Seventeen significant digits bring back the same double when the text is read again;
        // fewer could change its last bits.
        return QByteArray::number(value.toDouble(), 'g', 17);
    default:
        return value.toString().toUtf8();
    }
}

struct ResultFree {
    void operator()(PGresult* r) const { libpq().clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// The statements each connection has had the server prepare, by text: a
// text runs many times (a marked test, a login), and a prepared one is
// only bound and executed. Names are never used twice in the process, so
// a connection opened again under the same Qt name prepares afresh.
struct Prepared {
    // Guards both the map and the counter, which connections on different threads share.
    QMutex mutex;
    QHash<QString, QHash<QByteArray, QByteArray>> byConnection;
    quint64 next = 0;
};

Prepared& prepared()
{
    static Prepared p;
    return p;
}

// Prefers the server's primary message and SQLSTATE. Without a result, or with one that has no
// such field, it falls back to the connection's last message, trimmed because libpq ends it with a
// newline. The texts are copied, so the result may be freed afterwards.
Error failure(const Libpq& pq, PGconn* con, PGresult* result, const QSqlDatabase& database)
{
    const QString message =
        QString::fromUtf8(result ? pq.resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
    const QString code = QString::fromLatin1(result ? pq.resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr);
    const QString text = message.isEmpty() ? QString::fromUtf8(pq.errorMessage(con)).trimmed() : message;
    return Statement::error(QSqlError(text, text, QSqlError::StatementError, code), database.driver());
}

bool succeeded(const Libpq& pq, PGresult* result)
{
    // libpq can return no result at all, for example when it runs out of memory; that counts as a
    // failure. Statements with and without rows both succeed.
    const ExecStatusType status = result ? pq.resultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

} // namespace

// Prepared statements end with their server session, so the names kept for a connection must go
// when it closes. Otherwise the next connection under the same Qt name would find them and execute
// statements that its session does not have.
void forgetHiddenStatements(const QString& connectionName)
{
    Prepared& p = prepared();
    const QMutexLocker lock(&p.mutex);
    p.byConnection.remove(connectionName);
}

namespace {

} // namespace

QList<QVariantList> Connection::runHidden(const QString& sql, const QVariantList& values)
{
    return runWithHiddenValues(openDatabase(), sql, values);
}

QList<QVariantList> Connection::callClassroom(const QString& function, const QVariantList& values)
{
    return callClassroomFunction(openDatabase(), function, values);
}

QList<QVariantList> callClassroomFunction(const QSqlDatabase& database, const QString& function,
                                          const QVariantList& values)
{
    // PostgreSQL numbers its parameters from 1. Two values give a call ending in ($1, $2) and none
    // gives (); only the names of the schema and the function enter the SQL text.
    QStringList marks;
    for (qsizetype i = 1; i <= values.size(); ++i)
        marks << QStringLiteral("$%1").arg(i);
    return runWithHiddenValues(database,
                               QStringLiteral("SELECT * FROM %1.%2(%3)")
                                   .arg(quoted(QLatin1String(kClassroomSchema)), quoted(function),
                                        marks.join(QStringLiteral(", "))),
                               values);
}

// Prepares the text the first time a connection uses it, then binds the values and executes. The
// marks $1, $2 and so on must follow the order of the values. Columns come back as strings
// whatever their SQL type, and NULL as an invalid QVariant, so the caller converts them.
QList<QVariantList> runWithHiddenValues(const QSqlDatabase& database, const QString& sql, const QVariantList& values)
{
    PGconn* con = libpqConnection(database);
    const Libpq& pq = libpq();
    if (!con || !pq.ok)
        throw Error::usage(QStringLiteral("Hidden values need a PostgreSQL connection"));
    // Owns the bytes that pointers refers to, so it must live until execPrepared returns.
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(std::size_t(values.size()));
    for (const QVariant& v : values) {
        const bool null = v.isNull() || !v.isValid();
        // A null still takes a slot, which keeps both lists in step with the parameter numbers.
        // libpq reads a null pointer as SQL NULL, while an empty text has a valid pointer and
        // stays an empty string.
        texts.push_back(null ? QByteArray() : textOf(v));
        pointers.push_back(null ? nullptr : texts.back().constData());
    }
    const QByteArray text = sql.toUtf8();
    QByteArray name;
    {
        Prepared& p = prepared();
        const QMutexLocker lock(&p.mutex);
        name = p.byConnection.value(database.connectionName()).value(text);
    }
    if (name.isEmpty()) {
        Prepared& p = prepared();
        {
            // Held only to take a number, not during prepare, so that a slow server does not block
            // the other connections.
            const QMutexLocker lock(&p.mutex);
            name = "mirthel_hidden_" + QByteArray::number(++p.next);
        }
        // With no parameter types given, the server infers them from the statement.
        const Result made(pq.prepare(con, name.constData(), text.constData(), int(pointers.size()), nullptr));
        if (!succeeded(pq, made.get()))
            throw failure(pq, con, made.get(), database);
        const QMutexLocker lock(&p.mutex);
        // Stored only after the server has accepted the statement; after a failure the next call
        // prepares again under a new number.
        p.byConnection[database.connectionName()].insert(text, name);
    }
    // No lengths or formats are passed, so the values go as zero-terminated text, and the final 0
    // asks for text results.
    const Result result(
        pq.execPrepared(con, name.constData(), int(pointers.size()), pointers.data(), nullptr, nullptr, 0));
    if (!succeeded(pq, result.get()))
        throw failure(pq, con, result.get(), database);
    QList<QVariantList> rows;
    const int columns = pq.nfields(result.get());
    for (int r = 0; r < pq.ntuples(result.get()); ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << (pq.getisnull(result.get(), r, c)
                        ? QVariant()
                        : QVariant(QString::fromUtf8(pq.getvalue(result.get(), r, c), pq.getlength(result.get(), r, c))));
        rows << row;
    }
    return rows;
}

} // namespace db
