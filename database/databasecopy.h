#pragma once
#include "schemainstall.h"
#include "sqlitebackup.h"

#include <QList>
#include <QString>
#include <utility>

namespace db {

struct CopyResult {
    schema::Installed installed;                  // the new database: dbName and its roles' logins
    QList<std::pair<QString, qint64>> rowsCopied; // per table, in copy order
};

// Copies a scores database into a new PostgreSQL database: the target is
// made as `mirthel-admin init` makes one (tables, saved queries, roles and
// grants), then every row of the source goes in, keys and all, in the same
// transaction, and each key's sequence is set past the copied keys. The
// source is read from one snapshot, so writes made meanwhile on other
// computers are either wholly in the copy or not at all.
//
// from: the source (an SQLite file or a postgresql:// URI); to: the
// owner's postgresql:// URI of a database that does not exist yet or is
// empty (no table or view at all). Throws Error: the target is not empty
// or not PostgreSQL (Usage), a source row does not fit the target (Usage,
// naming the table and the row), or a failure of either side. On failure
// nothing is left behind (a database created for the copy is dropped).
CopyResult copyDatabase(const QString& from, const QString& to, const ProgressFn& progress = {});

} // namespace db
