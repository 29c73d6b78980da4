#pragma once
#include <QString>
#include <functional>

namespace db {

// How far a long copy has come: steps done of the total (0 when unknown).
using ProgressFn = std::function<void(qint64 done, qint64 total)>;

struct BackupResult {
    QString path;    // the backup's absolute path
    qint64 bytes = 0;
};

// Copies an SQLite scores database with SQLite's online backup: the copy
// is the database as it stood at one moment, even while the program writes
// to it on other computers (it keeps one read snapshot of the file for the
// whole copy; in WAL mode the writers go on meanwhile, in rollback mode they
// wait for the copy). The copy is built beside `to` and renamed into place
// when it is complete and checked, with the permissions and the journal
// (rollback or WAL) of the original.
//
// Throws Error: the source is missing, unreadable or no Mirthel scores
// database (as opening it says), `to` exists and force is not set (Usage),
// `to` is the source itself (Usage), or the copy fails. Nothing is left at
// `to` on failure (an existing file there stays as it was).
BackupResult backupSqlite(const QString& from, const QString& to, bool force, const ProgressFn& progress = {});

} // namespace db
