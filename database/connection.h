#pragma once
#include "dberror.h"
#include "param.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class Recordset;

enum class Engine { SQLite, PostgreSQL };
enum class Access { ReadOnly, ReadWrite };

// The journal an SQLite file keeps. Every computer that shares a file must
// use the same one, and WAL cannot work over a network file system: WAL's
// shared memory is not shared between computers. A file's mode therefore
// changes only towards the rollback journal once it is made; a connection
// that would run WAL over a network file system refuses to open
// (Error::Kind::SharedJournal).
enum class SqliteJournal {
    Keep,     // the mode the file has (a home installation)
    Rollback, // always the rollback journal (a school installation: its
              // computers may reach the file over the network)
    Wal,      // WAL when the file lies on a local disk (making a home
              // installation's file)
};

// Where a database lies, parsed from the dbName setting: a file path
// (SQLite) or a postgresql:// URI.
struct Target {
    Engine engine = Engine::SQLite;
    QString path;          // SQLite: the file
    QString host;          // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;      // never logged, never shown
    QString options;       // extra libpq options (sslmode=..., connect_timeout=...)

    static Target fromDbName(const QString& dbName);
    // Text safe to show to a user: the file, or user@host:port/database.
    QString displayName() const;
    // A copy with another login.
    Target withLogin(const QString& user, const QString& password) const;
    // The dbName text that parses back to this target (a PostgreSQL URI
    // carries the password: never show it).
    QString toDbName() const;
};

// Schema version marker that every Mirthel scores database carries. Opening
// a database without it (or with a newer version) is a WrongType failure.
// A PostgreSQL scores database carries version 2: its authority lies on
// the server (schemaauthority.h). One of version 1, made by an older init,
// is refused until mirthel-admin upgrade has moved it.
struct SchemaMarker {
    static constexpr const char* kTable = "mxSchemaInfo";
    static constexpr const char* kColumn = "Schema_Version";
    static constexpr int kCurrentVersion = 1;
    static constexpr int kServerAuthorityVersion = 2;
    // The version this program makes and opens on an engine.
    static int currentVersion(Engine engine)
    {
        return engine == Engine::PostgreSQL ? kServerAuthorityVersion : kCurrentVersion;
    }
};

// How long a statement waits for rows or a file that another connection
// holds before it fails with Error::Kind::Busy (SQLite's busy timeout,
// PostgreSQL's lock_timeout), and how long one PostgreSQL statement may run
// at most (statement_timeout).
inline constexpr int kLockWaitMs = 5000;
inline constexpr int kStatementLimitMs = 30000;

// How long work that must not be lost (a child's marked test, the levels it
// is marked at) keeps trying while another computer holds what it needs.
// One try waits kLockWaitMs; a classroom of computers writing one SQLite
// file at once can keep a writer out longer than that, since the file's
// lock is not handed out in turn. Only when the database stays held this
// long is the user told it is busy.
inline constexpr int kBusyPatienceMs = 60000;
// The patience in force: kBusyPatienceMs unless set (tests shorten it).
int busyPatienceMs();
void setBusyPatienceMs(int ms);

// The schema a school server's classroom login sees (schemaauthority.h):
// its views stand for the tables, its functions do every write.
inline constexpr const char* kClassroomSchema = "mirthel_classroom";

// A Qt connection name no other connection of the process has:
// "<purpose>#<n>".
QString uniqueConnectionName(const QString& purpose);

// One open connection. Opening tells the failures apart (see Error::Kind).
// SQLite connections get the lock wait and foreign keys, and settle the
// file's journal (SqliteJournal); PostgreSQL connections get the lock wait
// and the statement limit.
class Connection {
    Q_DECLARE_TR_FUNCTIONS(Connection)

public:
    explicit Connection(QString name); // a Qt connection name unique in the process
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The journal the next SQLite open settles on (default Keep).
    void setSqliteJournal(SqliteJournal journal) { m_journal = journal; }

    // Throws Error. checkMarker=false opens a database that is still to be
    // given its schema (the setup tool).
    void open(const Target& target, Access access, bool checkMarker = true);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_target.engine; }
    // A school's classroom login on PostgreSQL: it sees only the classroom
    // schema, and every write goes through the server's functions
    // (schemaauthority.h) under the session of the person logged in.
    bool isClassroom() const { return m_classroom; }
    Access access() const { return m_access; }
    const Target& target() const { return m_target; }
    QSqlDatabase database() const;
    const QString& name() const { return m_name; }

    // Runs a statement that returns no rows; the number of rows affected.
    int execute(const QString& sql, const Params& params = {});
    // Runs a statement that returns rows; the whole result, row count known.
    std::unique_ptr<Recordset> query(const QString& sql, const Params& params = {});
    // Has the server prepare a statement with values now, as the first run
    // of its text would; later runs of the text only execute it. Nothing
    // when it is prepared already.
    void prepare(const QString& sql);
    // Runs a statement that returns rows and hands them to `row` one by one
    // as they come, without holding them all (long exports and copies).
    // Values are the driver's: an SQLite date is its stored text.
    void forEachRow(const QString& sql, const Params& params, const std::function<void(const QSqlQuery&)>& row);
    // PostgreSQL: runs a statement whose values must never show where other
    // sessions can read them. The driver writes bound values into the text
    // it sends, and the server shows each session's last text to every
    // other session of the same login (pg_stat_activity): a password, its
    // hash or a session token goes instead as a protocol parameter ($1,
    // $2, ... in `sql`), apart from the text. Rows come back as text values,
    // an SQL NULL as a null QVariant. Throws Error like execute().
    QList<QVariantList> runHidden(const QString& sql, const QVariantList& values = {});
    // runHidden of one of the classroom schema's functions with these
    // values (each its parameter, in order): its rows.
    QList<QVariantList> callClassroom(const QString& function, const QVariantList& values);

    // Runs a query whose rows can be changed and added, written back to
    // `table` by its primary key `keyColumn`.
    // On a classroom login the rows go to the server's function write_row,
    // which checks the session's rights.
    std::unique_ptr<Recordset> queryUpdatable(const QString& sql, const Params& params,
                                              const QString& table, const QString& keyColumn);
    // A hierarchical recordset: parent rows, each with the child rows whose
    // relation columns equal the parent's (childName names them).
    struct Relation {
        QString parentColumn;
        QString childColumn;
    };
    std::unique_ptr<Recordset> shape(const QString& parentSql, const Params& parentParams,
                                     const QString& childSql, const Params& childParams,
                                     const QList<Relation>& relations, const QString& childName);

    // The declared maximum length of a text column of a table; 0 when the
    // column has none.
    int definedSize(const QString& table, const QString& column);

    // Runs fn inside a transaction; rolls back and rethrows on an exception
    // (also when the commit fails). Called inside another transaction of
    // this connection, fn runs under a savepoint: an exception undoes fn's
    // work alone, and the outer transaction can carry on.
    template <typename Fn> void transaction(Fn&& fn);
    // True while a transaction of this connection is open.
    bool inTransaction() const { return m_transactionDepth > 0; }

private:
    void openSqlite();
    void openPostgres();
    void checkSchemaMarker();
    void settleJournalMode();
    QSqlDatabase openDatabase() const; // throws Usage when not open
    void forgetKept();                 // prepared statements, catalog columns

    void beginTransaction();
    void commit();
    void rollback() noexcept;

    QString m_name;
    Target m_target;
    Access m_access = Access::ReadOnly;
    int m_transactionDepth = 0; // 1 in a transaction, more under savepoints
    SqliteJournal m_journal = SqliteJournal::Keep;
    bool m_classroom = false;
};

// Connection::runHidden on a Qt connection of the driver QPSQL. Each text is
// prepared on the server once per connection; forgetHiddenStatements drops
// what is kept for a connection that closes.
QList<QVariantList> runWithHiddenValues(const QSqlDatabase& database, const QString& sql, const QVariantList& values);
QList<QVariantList> callClassroomFunction(const QSqlDatabase& database, const QString& function,
                                          const QVariantList& values);
void forgetHiddenStatements(const QString& connectionName);

// Runs `attempt` (a whole transaction, or a read) and, while it fails
// because another computer held the database (Error::Kind::Busy, a lock
// wait that ran out), runs it whole again after a short pause, for up to
// busyPatienceMs() in all; then throws Busy, saying how long the database
// was held. Inside a transaction of `con` it runs once: only the
// transaction's owner can start it again. Any other failure is thrown at
// once. `attempt` must start afresh each time (reset what it collects).
template <typename Fn> void retryWhileBusy(const Connection& con, Fn&& attempt);

// The waiting of retryWhileBusy, apart from the template.
class BusyPatience {
    Q_DECLARE_TR_FUNCTIONS(BusyPatience)

public:
    explicit BusyPatience(Engine engine);
    // After a failed try: returns when another try is due (after a short
    // pause); throws `failure` when it is no lock wait, or the final Busy
    // error when the patience is spent.
    void afterFailure(const Error& failure);

private:
    Engine m_engine;
    QElapsedTimer m_since;
};

template <typename Fn> void retryWhileBusy(const Connection& con, Fn&& attempt)
{
    if (con.inTransaction()) {
        attempt();
        return;
    }
    BusyPatience patience(con.engine());
    for (;;) {
        try {
            attempt();
            return;
        } catch (const Error& e) {
            if (e.kind() != Error::Kind::Busy)
                throw;
            patience.afterFailure(e);
        }
    }
}

template <typename Fn> void Connection::transaction(Fn&& fn)
{
    beginTransaction();
    try {
        fn();
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace db
