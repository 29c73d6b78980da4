#pragma once
#include "connection.h"

namespace db {

// Tells apart why a PostgreSQL server could not be connected to, from the
// client library's message: the server did not answer, refused the login,
// or has no such database. The description names the server and the reason
// and never holds the password.
class PgOpenFailure {
    Q_DECLARE_TR_FUNCTIONS(PgOpenFailure)

public:
    static Error classify(const QString& message, const Target& target);
    static Error::Kind kindOf(const QString& message);
};

} // namespace db
