#include "schemainstall.h"
#include "dberror.h"
#include "recordset.h"
#include "schema.h"
#include "schemaroles.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace db::schema {

namespace {

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("mirthel-install#%1").arg(counter.fetchAndAddRelaxed(1));
}

Error refused(const QString& text)
{
    return Error(Error::Kind::Usage, Error::kUsage, text);
}

void removeSqliteFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void fillEmptyDatabase(Connection& con)
{
    createSchema(con);
    writeEmptyContent(con);
}

Installed installSqlite(const Target& given, bool force, SqliteJournal journal)
{
    const QFileInfo info(given.path);
    const QString path = info.absoluteFilePath();
    if (info.exists() && !force)
        throw refused(QStringLiteral("%1 already exists; use --force to replace it").arg(path));
    if (info.exists() && !info.isFile())
        throw refused(QStringLiteral("%1 is not a file").arg(path));
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(Error::Kind::FileMoved, Error::kFileMoved,
                    QStringLiteral("The folder %1 cannot be created").arg(info.absolutePath()));

    // Built under a temporary name beside the target, then renamed into
    // place: the path never holds a half-made database.
    QTemporaryFile temp(QDir(info.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    temp.setAutoRemove(false);
    if (!temp.open())
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    QStringLiteral("Cannot create a file in %1: %2").arg(info.absolutePath(), temp.errorString()));
    const QString tempPath = temp.fileName();
    temp.close();
    // A temporary file is private to its owner; the database gets the
    // permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(tempPath).constData(), 0666 & ~mask);

    try {
        {
            Connection con(connectionName());
            Target target = given;
            target.path = tempPath;
            con.setSqliteJournal(journal);
            con.open(target, Access::ReadWrite, false);
            con.transaction([&] { fillEmptyDatabase(con); });
            con.close();
        }
        // A replaced database's journal files must not meet the new file.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
        if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0)
            throw Error(Error::Kind::CantRead, Error::kCantRead,
                        QStringLiteral("Cannot move the new database to %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        removeSqliteFiles(tempPath);
        throw;
    }
    QFile::remove(tempPath + QLatin1String("-wal"));
    QFile::remove(tempPath + QLatin1String("-shm"));

    Installed done;
    done.engine = Engine::SQLite;
    done.dbName = path;
    return done;
}

Installed installPostgres(const Target& owner, bool force)
{
    if (owner.database.isEmpty())
        throw refused(QStringLiteral("The address %1 names no database").arg(owner.displayName()));
    const QString maintenanceDb = QStringLiteral("postgres");

    bool created = false;
    if (owner.database != maintenanceDb) {
        Connection admin(connectionName());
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
    try {
        Connection con(connectionName());
        con.open(owner, Access::ReadWrite, false);
        con.transaction([&] {
            if (hasAnySchemaObject(con)) {
                if (!force)
                    throw refused(QStringLiteral("The database %1 already holds a Mirthel scores database; "
                                                 "use --force to replace it")
                                      .arg(owner.withLogin(QString(), QString()).displayName()));
                dropSchema(con);
            }
            fillEmptyDatabase(con);
            done.logins = provisionRoles(con, owner.database, created);
        });
    } catch (...) {
        if (created) {
            try {
                Connection admin(connectionName());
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
    return target.engine == Engine::SQLite ? installSqlite(target, request.force, request.journal)
                                           : installPostgres(target, request.force);
}

} // namespace db::schema
