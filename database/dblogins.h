#pragma once
#include <QString>

// Logins of the two database roles of a PostgreSQL scores database: a
// read-only role (SELECT only) for the read and report connections and a
// read-write role for the update connection. mirthel-admin init creates the
// roles with random passwords and keeps the logins in a secrets file beside
// the settings, readable by its owner only (mode 0600):
//   <settings dir>/Mirthel/Quantora-secrets.conf
//     [Database]
//     ReaderUser=..., ReaderPassword=..., WriterUser=..., WriterPassword=...
// The dbName setting itself never carries a password. SQLite databases have
// no roles: their read-only connections open the file read-only.
namespace db {

struct RoleLogin {
    QString user;
    QString password;
    bool isEmpty() const { return user.isEmpty(); }
};

struct DbLogins {
    RoleLogin reader;
    RoleLogin writer;
    bool isEmpty() const { return reader.isEmpty() && writer.isEmpty(); }
};

// <settingsDir>/Mirthel/Quantora-secrets.conf
QString secretsFilePath(const QString& settingsDir);
// The logins kept in the settings folder; empty when there are none.
DbLogins readLogins(const QString& settingsDir);
// Writes the logins, creating the file with mode 0600 (never readable by
// others, not even for a moment). Throws db::Error on failure.
void writeLogins(const QString& settingsDir, const DbLogins& logins);

// Role names for a database: "<database>_student" (read) and
// "<database>_writer" (read-write); per database, since PostgreSQL roles
// belong to the whole server.
QString readerRoleName(const QString& database);
QString writerRoleName(const QString& database);

} // namespace db
