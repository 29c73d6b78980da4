/*
 * Creates a throwaway database for a test, hands out connections to it and removes it at the end.
 * The constructor does not pass on a db::Error but records it in m_error, or a missing server in
 * m_skipReason, so these are to be checked before connecting. For PostgreSQL, m_server is the
 * login that creates and drops databases, and m_target is the same login pointed at the new one.
 * For SQLite, the file lies in m_dir and disappears with that folder.
 */
#include "dbfixture.h"

#include "database/dberror.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace testsupport {

namespace {

// Quotes inside the name are not doubled, so the name must not contain any.
QString quotedName(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

DbFixture::DbFixture(db::Engine engine)
{
    // Set first, so that engine() answers correctly even when the constructor returns early.
    m_target.engine = engine;
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("No temporary folder: %1").arg(m_dir.errorString());
        return;
    }
    try {
        if (engine == db::Engine::SQLite)
            createSqlite();
        else
            createPostgres();
    } catch (const db::Error& e) {
        m_error = QStringLiteral("The test database could not be made: %1 %2").arg(e.number()).arg(e.description());
    }
}

DbFixture::~DbFixture()
{
    // Drops only a database this fixture really created: the name is still empty if CREATE
    // DATABASE failed.
    if (m_target.engine != db::Engine::PostgreSQL || m_target.database.isEmpty() || !m_error.isEmpty()
        || !m_skipReason.isEmpty())
        return;
    try {
        db::Connection admin(uniqueName(QStringLiteral("dbfixture-drop")));
        admin.open(m_server, db::Access::ReadWrite, false);
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(m_target.database)));
    } catch (const db::Error& e) {
        qWarning("Test database %s was not dropped: %s", qPrintable(m_target.database), qPrintable(e.description()));
    }
}

void DbFixture::createSqlite()
{
    m_target.path = m_dir.filePath(QStringLiteral("scores.db"));
    const QString name = uniqueName(QStringLiteral("dbfixture-create"));
    {
        // The database handle and the query must be destroyed before removeDatabase(), which
        // otherwise warns that the connection is still in use; hence the inner block.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(m_target.path);
        QSqlQuery q(database);
        // SQLite writes nothing to a new file until something is stored. Creating and dropping a
        // table leaves a real database file without tables.
        if (!database.open() || !q.exec(QStringLiteral("CREATE TABLE \"dbfixture\" (\"x\" INTEGER)"))
            || !q.exec(QStringLiteral("DROP TABLE \"dbfixture\"")))
            m_error = QStringLiteral("The test database file could not be made: %1").arg(q.lastError().text());
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void DbFixture::createPostgres()
{
    const QString uri = pgServerUri();
    if (uri.isEmpty()) {
        m_skipReason = QStringLiteral("MIRTHEL_TEST_PG_URI is not set: start the test server with "
                                      "scripts/pg-test-server.sh (scripts/test.sh does) and export its URI");
        return;
    }
    m_server = db::Target::fromDbName(uri);
    // Gives a name such as mirthel_test_0123456789abcdef: 29 characters, well within PostgreSQL's
    // limit of 63 bytes.
    const QString database = uniqueName(QStringLiteral("mirthel_test")).toLower().replace(u'-', u'_');
    db::Connection admin(uniqueName(QStringLiteral("dbfixture-create")));
    admin.open(m_server, db::Access::ReadWrite, false);
    admin.execute(QStringLiteral("CREATE DATABASE %1").arg(quotedName(database)));
    // Assigned only after the database exists, because the destructor takes a name in m_target as
    // a sign that there is something to drop.
    m_target = m_server;
    m_target.database = database;
}

std::unique_ptr<db::Connection> DbFixture::connect(db::Access access, bool checkMarker) const
{
    auto con = std::make_unique<db::Connection>(uniqueName(QStringLiteral("dbfixture")));
    con->open(m_target, access, checkMarker);
    return con;
}

void DbFixture::exec(const QStringList& statements) const
{
    // One connection serves the whole list, so session state such as a temporary table carries
    // over from one statement to the next. A db::Error ends the run and reaches the caller.
    const auto con = connect();
    for (const QString& sql : statements)
        con->execute(sql);
}

void DbFixture::writeMarker(int version) const
{
    // Any negative version means the current one; 0 is written as it is.
    if (version < 0)
        version = db::SchemaMarker::currentVersion(engine());
    const auto con = connect();
    // There is no IF NOT EXISTS, so a second call on the same fixture throws.
    con->execute(QStringLiteral("CREATE TABLE %1 (%2 INTEGER)")
                     .arg(quotedName(QLatin1String(db::SchemaMarker::kTable)),
                          quotedName(QLatin1String(db::SchemaMarker::kColumn))));
    con->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                     .arg(quotedName(QLatin1String(db::SchemaMarker::kTable)),
                          quotedName(QLatin1String(db::SchemaMarker::kColumn))),
                 {db::Param::lng(version)});
}

QString DbFixture::autoNumberKey() const
{
    return engine() == db::Engine::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                          : QStringLiteral("SERIAL PRIMARY KEY");
}

QString DbFixture::pgServerUri()
{
    return qEnvironmentVariable("MIRTHEL_TEST_PG_URI");
}

const char* DbFixture::engineName(db::Engine engine)
{
    return engine == db::Engine::SQLite ? "sqlite" : "postgresql";
}

QString DbFixture::uniqueName(const QString& prefix)
{
    // Id128 is 32 hexadecimal digits without braces or dashes; the first 16 are kept, so
    // "dbfixture" becomes a name of 26 characters. Qt replaces an open connection when another is
    // added under its name, so names must differ.
    return prefix + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

void DbFixture::addEngineColumn()
{
    QTest::addColumn<db::Engine>("engine");
}

void DbFixture::addEngineRows()
{
    addEngineColumn();
    // The PostgreSQL row is added even without a server; the test then skips itself through
    // MIRTHEL_DB_FIXTURE.
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL})
        QTest::newRow(engineName(engine)) << engine;
}

} // namespace testsupport
