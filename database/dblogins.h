#pragma once
#include <QString>

// Logins of the program's connections to a PostgreSQL scores database: one
// for the read and report connections, one for the update connection (on a
// school's database both are its classroom login). mirthel-admin init
// creates the role with a random password and keeps the logins in a
// secrets file beside the settings, readable by its owner only (mode 0600):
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

// Role names for a database, per database since PostgreSQL roles belong to
// the whole server: "<database>_classroom", the one login of the classroom
// computers (both connections), and the two an older init made,
// "<database>_student" (read) and "<database>_writer" (read-write).
QString classroomRoleName(const QString& database);
QString readerRoleName(const QString& database);
QString writerRoleName(const QString& database);

} // namespace db
