#pragma once
#include "connection.h"
#include "dblogins.h"

#include <QByteArray>
#include <QString>

// The login roles of a PostgreSQL scores database. Their passwords are
// generated here and handed to the server only as SCRAM-SHA-256 verifiers,
// so that the passwords themselves never reach the server or its logs.
namespace db::schema {

// A random password of letters and digits.
QString randomSecret(int length = 24);

// The SCRAM-SHA-256 verifier PostgreSQL stores for a password:
// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (RFC 5802,
// RFC 7677); a random salt when none is given.
QString scramVerifier(const QString& password, const QByteArray& salt = {}, int iterations = 4096);

// A login role of `database` named `name` (`kind` says what it is for, in
// its comment): made with a random password, or given a new one when an
// earlier run made it for this very database (its comment says so). Any
// other role of that name, another program's or another scores
// database's, is never changed: Error(Usage) before anything is done.
// Its password reaches the server only as a SCRAM verifier. Runs on the
// owner's connection inside its transaction.
RoleLogin provisionRole(Connection& owner, const QString& database, const QString& name, const QString& kind);

// Takes every right of the role `name` on this database and drops it, when
// it is a role made for this database (by its comment); nothing when there
// is no such role. A role made for something else is refused as above.
void dropOwnRole(Connection& owner, const QString& database, const QString& name);

} // namespace db::schema
