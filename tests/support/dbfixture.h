#pragma once
#include "database/connection.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace testsupport {

// A fresh, empty database for one test on one engine, gone afterwards.
//   SQLite:     an empty database file in a temporary folder.
//   PostgreSQL: a database of its own (unique name) on the server of
//               MIRTHEL_TEST_PG_URI, dropped WITH (FORCE) at the end.
// When MIRTHEL_TEST_PG_URI is not set, a PostgreSQL fixture is not ready and
// says why: use MIRTHEL_DB_FIXTURE, which skips the test then.
class DbFixture {
public:
    explicit DbFixture(db::Engine engine);
    ~DbFixture();
    DbFixture(const DbFixture&) = delete;
    DbFixture& operator=(const DbFixture&) = delete;

    bool isReady() const { return m_skipReason.isEmpty() && m_error.isEmpty(); }
    const QString& skipReason() const { return m_skipReason; }
    const QString& error() const { return m_error; }

    db::Engine engine() const { return m_target.engine; }
    const db::Target& target() const { return m_target; }
    QString dbName() const { return m_target.toDbName(); }
    // A temporary folder for the test's own files (the SQLite database lies in it).
    QString folder() const { return m_dir.path(); }

    // A new connection with a name of its own; by default read-write and
    // without the schema marker check.
    std::unique_ptr<db::Connection> connect(db::Access access = db::Access::ReadWrite,
                                            bool checkMarker = false) const;
    // Runs each statement on a fresh read-write connection.
    void exec(const QStringList& statements) const;
    // Writes the schema marker table and its row: the database then opens
    // as a Mirthel scores database (unless version is newer than this
    // program reads). By default the version this program makes on the
    // fixture's engine.
    void writeMarker(int version = -1) const;

    // Column type of an auto-number key on this engine.
    QString autoNumberKey() const;

    // The test server's owner URI; empty when MIRTHEL_TEST_PG_URI is unset.
    static QString pgServerUri();
    static const char* engineName(db::Engine engine);
    static QString uniqueName(const QString& prefix);

    // Data-driven tests: the column "engine" and one row per engine.
    static void addEngineColumn();
    static void addEngineRows();

private:
    void createSqlite();
    void createPostgres();

    db::Target m_target;
    QTemporaryDir m_dir;
    db::Target m_server; // PostgreSQL: the owner's login to the server's own database
    QString m_skipReason;
    QString m_error;
};

} // namespace testsupport

// Declares `var`, a fixture for `engine`; skips the test when the engine is
// not available and fails it when the database cannot be made.
#define MIRTHEL_DB_FIXTURE(var, engine)                                                                  \
    testsupport::DbFixture var(engine);                                                                  \
    if (!var.skipReason().isEmpty())                                                                     \
        QSKIP(qPrintable(var.skipReason()));                                                             \
    if (!var.error().isEmpty())                                                                          \
        QFAIL(qPrintable(var.error()));                                                                  \
    do {                                                                                                 \
    } while (false)

// Checks that `expr` throws db::Error of the given Kind.
#define MIRTHEL_VERIFY_DB_ERROR(expr, expectedKind)                                                       \
    do {                                                                                                 \
        try {                                                                                            \
            expr;                                                                                        \
        } catch (const db::Error& dbError_) {                                                            \
            QVERIFY2(dbError_.kind() == (expectedKind), qPrintable(dbError_.description()));             \
            break;                                                                                       \
        }                                                                                                \
        QFAIL("no db::Error thrown by: " #expr);                                                         \
    } while (false)
