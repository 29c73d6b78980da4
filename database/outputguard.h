#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QSqlDatabase;
struct sqlite3;

namespace db {

// A file of the installation that no report, export, backup or new
// database may replace: the SQLite scores file, its journals (-journal,
// -wal, -shm: a stray one is taken for the database's own and spoils it),
// and the settings and logins files.
struct ProtectedFile {
    QString path;
    QString what; // "the scores database", "Mirthel's settings" ...
};

// The protected files of an installation: those of the SQLite scores file
// `dbName` (none for a PostgreSQL address), and the settings, old settings
// and logins files in each of `settingsFolders`.
QList<ProtectedFile> protectedFiles(const QString& dbName, const QStringList& settingsFolders);

// Why a new file may not be written at `output`: it is a folder, or it is
// one of `protectedFiles` or the journal of another SQLite database
// however it is written (relative, with ./ or .., through symbolic links,
// a hard link, or a link to a file not made yet). Empty when it may.
QString outputRefusal(const QString& output, const QList<ProtectedFile>& protectedFiles);

// True when a write to `output` would land on `file` (however either is
// written, as outputRefusal compares them).
bool landsOn(const QString& output, const QString& file);

// outputRefusal as a thrown Error (Kind::Usage).
void checkOutput(const QString& output, const QList<ProtectedFile>& protectedFiles);

// The message for a write that failed because the disk holding `file` is
// full.
QString diskFullText(const QString& file);
// True when next to no room is left on the disk holding `folder`: asked
// after a write failed for a reason not told (SQLite says "disk I/O error"),
// while what was written is still there.
bool diskNearlyFull(const QString& folder);
// True when the last failure of an SQLite connection was a full disk
// (SQLite's "database or disk is full", or an I/O error for want of
// space). False for other connections.
bool sqliteDiskFull(sqlite3* handle);
bool sqliteDiskFull(const QSqlDatabase& database);

// Fills a new file at `output` through `write`, whole or not at all: built
// under a temporary name beside it and renamed into place when complete, an
// existing file staying as it was on failure. Checked first with
// checkOutput. Throws Error: refused (Usage), or the file cannot be
// written (Statement; a full disk said as such).
void writeWholeFile(const QString& output, const QList<ProtectedFile>& protectedFiles,
                    const std::function<bool(QIODevice&)>& write);

} // namespace db
