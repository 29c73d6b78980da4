#pragma once
#include "connection.h"
#include "dblogins.h"

#include <QString>
#include <functional>

// Creating an empty scores database, all or nothing:
// - SQLite: the file is built under a temporary name in its folder and
//   renamed into place when complete;
// - PostgreSQL (given an owner URI): the database is created when missing,
//   then tables, views, content, roles and grants go in one transaction; a
//   database created here is dropped again when that fails.
namespace db::schema {

struct InstallRequest {
    QString db;         // SQLite file path, or postgresql:// URI of a login that may create roles
    bool force = false; // replace an existing scores database
    // SQLite: the journal the new file keeps (Wal for a home installation,
    // Rollback for a school's file that computers may share over a network).
    SqliteJournal journal = SqliteJournal::Rollback;
    // What fills the new tables, inside the same transaction; when not set,
    // the content of an empty scores database (writeEmptyContent).
    std::function<void(Connection&)> content = {};
};

struct Installed {
    Engine engine = Engine::SQLite;
    QString dbName;  // the dbName setting: absolute file path, or the URI without login
    DbLogins logins; // PostgreSQL: the two roles' logins; SQLite: empty
};

// Throws db::Error; nothing is left half-written. Refuses (Kind::Usage) to
// replace an existing database (SQLite: any file at the path; PostgreSQL: a
// database holding any object of the schema) unless request.force is set.
Installed install(const InstallRequest& request);

} // namespace db::schema
