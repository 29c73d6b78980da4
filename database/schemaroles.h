#pragma once
#include "connection.h"
#include "dblogins.h"

#include <QByteArray>
#include <QString>

// The database roles of a PostgreSQL scores database: a read-only role
// (SELECT on every table and view) and a read-write role (reads everything,
// changes the tables the program changes). Their passwords are generated
// here and handed to the server only as SCRAM-SHA-256 verifiers, so that the
// passwords themselves never reach the server or its logs.
namespace db::schema {

// A random password of letters and digits.
QString randomSecret(int length = 24);

// The SCRAM-SHA-256 verifier PostgreSQL stores for a password:
// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (RFC 5802,
// RFC 7677); a random salt when none is given.
QString scramVerifier(const QString& password, const QByteArray& salt = {}, int iterations = 4096);

// Creates the two roles of `database` and grants them their rights on the
// schema's objects. A role of that name that already exists is used (with a
// new password) only when an earlier provisionRoles made it for this very
// database (its comment says so); any other role of that name, another
// program's or another scores database's, is never changed: Error(Usage)
// before anything is done. A database created for the roles
// (`databaseIsNew`) is closed to PUBLIC: only its owner and the two roles
// may connect. Runs on the owner's connection to that database, inside its
// transaction; returns the roles' logins.
DbLogins provisionRoles(Connection& owner, const QString& database, bool databaseIsNew);

} // namespace db::schema
