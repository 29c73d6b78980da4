/*
 * Builds a new scores database from a request, either as an SQLite file or on a PostgreSQL server,
 * and reports how to reach it. The entry point at the end parses the address, wraps table creation
 * and content into one callback, and hands that to the routine for the engine. Both routines run
 * the callback inside a transaction and undo their own work by letting the exception travel on.
 * For SQLite the undo is a temporary file that is never renamed; for PostgreSQL it is the
 * rollback, plus dropping a database created in the same run.
 */
#include "schemainstall.h"
#include "dberror.h"
#include "newsqlitefile.h"
#include "outputguard.h"
#include "recordset.h"
#include "schema.h"
#include "schemaauthority.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>

namespace db::schema {

namespace {

using Fill = std::function<void(Connection&)>;

Installed installSqlite(const Target& given, bool force, SqliteJournal journal, const Fill& fill)
{
    const QFileInfo info(given.path);
    const QString path = info.absoluteFilePath();
    // Without force anything at the path is refused, a folder included; with force the next check
    // still refuses whatever is not a regular file.
    if (info.exists() && !force)
        throw Error::usage(QCoreApplication::translate("SchemaInstall",
            "%1 already exists; use --force to replace it").arg(path));
    if (info.exists() && !info.isFile())
        throw Error::usage(QCoreApplication::translate("SchemaInstall", "%1 is not a file").arg(path));
    // Built under a temporary name beside the target, then renamed into
    // place: the path never holds a half-made database.
    NewSqliteFile file(path, NewSqliteFile::defaultMode());
    {
        // The inner block ends the connection's life before file.place(), so the file is renamed
        // only once SQLite has let go of it.
        Connection con(uniqueConnectionName(QStringLiteral("mirthel-install")));
        try {
            Target target = given;
            target.path = file.buildPath();
            con.setSqliteJournal(journal);
            con.open(target, Access::ReadWrite, false);
            con.transaction([&] { fill(con); });
            con.close();
        } catch (const Error& e) {
            // SQLite tells a full disk as "disk I/O error", or names no file.
            if (sqliteDiskFull(con.database()) || diskNearlyFull(info.absolutePath()))
                throw Error(e.kind(), e.number(), diskFullText(path));
            // Leaving by exception skips file.place(), so a database already at the path stays as
            // it was.
            throw;
        }
    }
    file.place();

    Installed done;
    done.engine = Engine::SQLite;
    done.dbName = path;
    return done;
}

// The login in `owner` must be allowed to create roles, and databases too when the named one is
// missing.
Installed installPostgres(const Target& owner, bool force, const Fill& fill)
{
    if (owner.database.isEmpty())
        throw Error::usage(QCoreApplication::translate("SchemaInstall",
            "The address %1 names no database").arg(owner.displayName()));
    const QString maintenanceDb = QStringLiteral("postgres");

    // Set only when this run made the database, so that the cleanup below never drops one that was
    // there before.
    bool created = false;
    if (owner.database != maintenanceDb) {
        Connection admin(uniqueConnectionName(QStringLiteral("mirthel-install")));
        Target server = owner;
        server.database = maintenanceDb;
        admin.open(server, Access::ReadWrite, false);
        auto found = admin.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM pg_database WHERE datname = ?"),
                                 {Param::text(owner.database)});
        if (found->value(QStringLiteral("N")).toInt() == 0) {
            // CREATE DATABASE cannot run inside a transaction; it is undone
            // below when the rest fails.
            admin.execute(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(owner.database)));
            created = true;
        }
    }

    Installed done;
    done.engine = Engine::PostgreSQL;
    done.dbName = owner.withLogin(QString(), QString()).toDbName();
    // The connection lives inside the try block and is gone before the handler runs; PostgreSQL
    // refuses to drop a database that still has sessions.
    try {
        Connection con(uniqueConnectionName(QStringLiteral("mirthel-install")));
        con.open(owner, Access::ReadWrite, false);
        con.transaction([&] {
            // Checked and dropped in the same transaction as the rebuild: if a forced install
            // fails later on, the rollback brings the old tables back.
            if (hasAnySchemaObject(con)) {
                if (!force)
                    throw Error::usage(QCoreApplication::translate("SchemaInstall",
                        "The database %1 already holds a Mirthel scores database; "
                                                 "use --force to replace it")
                                      .arg(owner.withLogin(QString(), QString()).displayName()));
                // The authority goes before the tables because its views read them.
                dropAuthority(con);
                dropSchema(con);
            }
            // The order matters: the views and functions need the tables, and the classroom login
            // is given rights on those views and functions.
            fill(con);
            createAuthority(con);
            done.logins = provisionClassroom(con, owner.database);
        });
    } catch (...) {
        if (created) {
            try {
                // Connects to the maintenance database again, since a session cannot drop the
                // database it is connected to.
                Connection admin(uniqueConnectionName(QStringLiteral("mirthel-install")));
                Target server = owner;
                server.database = maintenanceDb;
                admin.open(server, Access::ReadWrite, false);
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdentifier(owner.database)));
            } catch (const Error&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    return done;
}

} // namespace

Installed install(const InstallRequest& request)
{
    const Target target = Target::fromDbName(request.db);
    // Captures by reference, which holds because both installers run it before install returns.
    const Fill fill = [&](Connection& con) {
        createSchema(con);
        if (request.content)
            request.content(con);
        else
            writeEmptyContent(con);
    };
    return target.engine == Engine::SQLite ? installSqlite(target, request.force, request.journal, fill)
                                           : installPostgres(target, request.force, fill);
}

} // namespace db::schema
