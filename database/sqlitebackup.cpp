#include "sqlitebackup.h"
#include "connection.h"
#include "newsqlitefile.h"
#include "outputguard.h"
#include "sqlitefile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

namespace {

// A backup is no one's waiting screen: it waits longer than the program
// for writers to let go of a file in rollback mode, where every commit
// keeps readers out for a moment (busy writers may do so for seconds).
constexpr int kBusyTimeoutMs = 60000;
constexpr int kPagesPerStep = 256;
// How long a step may go on finding the source locked by a writer before
// the backup gives up.
constexpr int kLockedGiveUpMs = 30000;

Error failure(const QString& what, sqlite3* handle)
{
    const QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QCoreApplication::translate("SqliteBackup",
        "out of memory");
    return Error(Error::Kind::CantRead, Error::kCantRead, QStringLiteral("%1: %2").arg(what, why));
}

// One sqlite3 handle, closed at the end.
class Handle {
public:
    Handle(const QString& uri, int flags)
    {
        const int rc = sqlite3_open_v2(uri.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK)
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QCoreApplication::translate("SqliteBackup",
                "out of memory");
        else
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~Handle() { sqlite3_close_v2(m_db); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* get() const { return m_db; }
    const QString& error() const { return m_error; }

    void exec(const char* sql, const QString& what)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw failure(what, m_db);
    }

    // The first column of the first row of `sql` as text.
    QString text(const char* sql, const QString& what)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw failure(what, m_db);
        QString value;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw failure(what, m_db);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// The finished copy is checked through the database layer, which tells a
// foreign or newer database apart as the program does; the check names the
// original, not the copy.
void checkScoresDatabase(const QString& copy, const QString& original)
{
    try {
        Connection check(uniqueConnectionName(QStringLiteral("mirthel-backup")));
        check.open(Target::fromDbName(copy), Access::ReadOnly);
    } catch (const Error& e) {
        QString description = e.description();
        throw Error(e.kind(), e.number(), description.replace(copy, original));
    }
}

void copyPages(sqlite3* source, sqlite3* copy, const ProgressFn& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        throw failure(QCoreApplication::translate("SqliteBackup", "The backup cannot start"), copy);
    int lockedMs = 0;
    int rc = SQLITE_OK;
    while (true) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (rc == SQLITE_OK)
            continue;
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && lockedMs < kLockedGiveUpMs) {
            QThread::msleep(50);
            lockedMs += 50;
            continue;
        }
        break;
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    QCoreApplication::translate("SqliteBackup",
                        "The backup failed: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace

BackupResult backupSqlite(const QString& from, const QString& to, bool force, const ProgressFn& progress)
{
    const Target source = Target::fromDbName(from);
    if (source.engine != Engine::SQLite)
        throw Error::usage(QCoreApplication::translate("SqliteBackup",
            "backup copies an SQLite scores file; back up a PostgreSQL database with "
                                     "pg_dump"));
    const QFileInfo sourceInfo(source.path);
    const QFileInfo target(to);
    if (target.exists() && sourceInfo.exists() && target.canonicalFilePath() == sourceInfo.canonicalFilePath())
        throw Error::usage(QCoreApplication::translate("SqliteBackup",
            "%1 is the database itself; name another file").arg(target.absoluteFilePath()));
    if (target.exists() && !force)
        throw Error::usage(QCoreApplication::translate("SqliteBackup",
            "%1 already exists; use --force to replace it").arg(target.absoluteFilePath()));
    if (target.exists() && !target.isFile())
        throw Error::usage(QCoreApplication::translate("SqliteBackup",
            "%1 is not a file").arg(target.absoluteFilePath()));
    // A missing or foreign file is told apart before anything is made.
    SqliteFile::check(source.path, Access::ReadOnly);

    struct stat st {};
    const mode_t mode = ::stat(QFile::encodeName(sourceInfo.absoluteFilePath()).constData(), &st) == 0
        ? (st.st_mode & 0777)
        : NewSqliteFile::defaultMode();
    NewSqliteFile file(to, mode);
    {
        Handle original(SqliteFile::openUri(source.path, Access::ReadOnly), SQLITE_OPEN_READONLY);
        if (!original.get() || !original.error().isEmpty())
            throw Error(Error::Kind::CantRead, Error::kCantRead,
                        QCoreApplication::translate("SqliteBackup",
                            "The database file %1 cannot be opened: %2").arg(source.path, original.error()));
        Handle copy(SqliteFile::openUri(file.buildPath(), Access::ReadWrite), SQLITE_OPEN_READWRITE);
        if (!copy.get() || !copy.error().isEmpty())
            throw Error(Error::Kind::CantRead, Error::kCantRead,
                        QCoreApplication::translate("SqliteBackup",
                            "The backup file cannot be opened: %1").arg(copy.error()));

        try {
            // One read snapshot for the whole copy: the backup then never
            // sees a write half-way (and never starts over for one).
            original.exec("BEGIN", QCoreApplication::translate("SqliteBackup", "The database cannot be read"));
            original.text("SELECT count(*) FROM sqlite_master", QCoreApplication::translate("SqliteBackup",
                "The database cannot be read"));
            copyPages(original.get(), copy.get(), progress);
            original.exec("COMMIT", QCoreApplication::translate("SqliteBackup", "The database cannot be read"));

            const QString check = copy.text("PRAGMA quick_check", QCoreApplication::translate("SqliteBackup",
                "The backup cannot be checked"));
            if (check != QLatin1String("ok"))
                throw Error(Error::Kind::CantRead, Error::kCantRead,
                            QCoreApplication::translate("SqliteBackup",
                                "The backup does not pass SQLite's check: %1").arg(check));
        } catch (const Error& e) {
            // SQLite tells a full disk without naming the file.
            if (sqliteDiskFull(copy.get()) || diskNearlyFull(QFileInfo(file.path()).absolutePath()))
                throw Error(e.kind(), e.number(), diskFullText(file.path()));
            throw;
        }
    }
    checkScoresDatabase(file.buildPath(), sourceInfo.absoluteFilePath());
    file.place();
    return {file.path(), QFileInfo(file.path()).size()};
}

} // namespace db
