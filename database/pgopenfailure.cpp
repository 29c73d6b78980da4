/*
 * Turns the message of a failed PostgreSQL connection into an Error. classify has kindOf pick the
 * kind from the wording alone, then builds a description from the server's name and the message
 * with the password masked; wording that kindOf does not know counts as an unreachable server.
 */
#include "pgopenfailure.h"

#include <QRegularExpression>

namespace db {

Error::Kind PgOpenFailure::kindOf(const QString& message)
{
    const QString text = message.toLower();
    // The patterns are in lower case because the text is; a missing database is tested first and
    // wins over a refusal.
    if (text.contains(QRegularExpression(QStringLiteral(R"(database ".*" does not exist)"))))
        return Error::Kind::DatabaseGone;
    static const char* const kRefusals[] = {
        "password authentication failed",
        "authentication failed",
        "no password supplied",
        "no pg_hba.conf entry",
        "pg_hba.conf rejects",
        "is not permitted to log in",
        "permission denied",
        "role \"",
    };
    for (const char* refusal : kRefusals) {
        if (text.contains(QLatin1String(refusal)))
            return Error::Kind::LoginRefused;
    }
    return Error::Kind::ServerUnreachable;
}

Error PgOpenFailure::classify(const QString& message, const Target& target)
{
    QString why = message.simplified();
    // With an empty search text, replace() would put the mask around each character.
    if (target.password.size() > 0)
        why.replace(target.password, QStringLiteral("****"));
    const QString server = target.displayName();
    switch (kindOf(message)) {
    case Error::Kind::DatabaseGone:
        return Error(Error::Kind::DatabaseGone, Error::kDatabaseGone,
                     tr("The database %1 does not exist: %2").arg(server, why));
    case Error::Kind::LoginRefused:
        return Error(Error::Kind::LoginRefused, Error::kLoginRefused,
                     tr("The database server %1 refused the login: %2").arg(server, why));
    default:
        return Error(Error::Kind::ServerUnreachable, Error::kServerUnreachable,
                     tr("The database server %1 cannot be reached: %2").arg(server, why));
    }
}

} // namespace db
