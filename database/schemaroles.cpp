#include "schemaroles.h"
#include "dberror.h"
#include "recordset.h"
#include "schema.h"

#include <optional>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace db::schema {

namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// PBKDF2-HMAC-SHA-256 with one output block (32 bytes), as SCRAM uses it.
QByteArray saltedPassword(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray u = hmac(password, salt + QByteArray::fromHex("00000001"));
    QByteArray result = u;
    for (int i = 1; i < iterations; ++i) {
        u = hmac(password, u);
        for (qsizetype b = 0; b < result.size(); ++b)
            result[b] = char(result[b] ^ u[b]);
    }
    return result;
}

struct RoleSpec {
    QString name;
    QString password;
    QString marker; // the comment that says for which database init made it
};

// The comment of a role made here: it names the database exactly (two
// databases may clean up to the same role name).
QString rolesDatabase(const QString& database)
{
    return QStringLiteral("Mirthel scores database \"%1\": ").arg(database);
}

QString roleMarker(const QString& database, const QString& kind)
{
    return rolesDatabase(database) + QStringLiteral("%1 role, made by mirthel-admin init").arg(kind);
}

// The comment of the role of that name; nullopt when there is no such role.
std::optional<QString> roleComment(Connection& owner, const QString& name)
{
    auto found = owner.query(QStringLiteral("SELECT shobj_description(oid, 'pg_authid') AS \"C\" FROM pg_roles "
                                            "WHERE rolname = ?"),
                             {Param::text(name)});
    if (found->eof())
        return std::nullopt;
    return found->value(QStringLiteral("C")).toString();
}

// True when the role exists; refuses a role this database's init did not make.
bool ownRoleExists(Connection& owner, const RoleSpec& role, const QString& database)
{
    const auto comment = roleComment(owner, role.name);
    if (!comment)
        return false;
    if (*comment != role.marker)
        throw Error(Error::Kind::Usage, Error::kUsage,
                    QStringLiteral("The database server already has a role named %1 that mirthel-admin init did not "
                                   "make for the database %2; init changes no role it did not make. Choose another "
                                   "database name, or drop or rename that role if it is no longer used.")
                        .arg(role.name, database));
    return true;
}

// Server-side quoting of a text as an SQL literal (statements about roles
// take no parameters).
QString literal(Connection& owner, const QString& text)
{
    return owner.query(QStringLiteral("SELECT quote_literal(CAST(? AS text)) AS \"L\""), {Param::text(text)})
        ->value(QStringLiteral("L"))
        .toString();
}

void createOrUpdateRole(Connection& owner, const RoleSpec& role, bool exists)
{
    // What is spliced in is a quoted role name made by this program, a
    // verifier of base64 text, which the check below keeps free of quotes,
    // and literals quoted by the server.
    const QString verifier = scramVerifier(role.password);
    static const QRegularExpression safe(QStringLiteral("^SCRAM-SHA-256\\$[0-9]+:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=:]+$"));
    if (!safe.match(verifier).hasMatch())
        throw Error(Error::Kind::Usage, Error::kUsage, QStringLiteral("Unexpected password verifier"));
    const QString name = quotedIdentifier(role.name);
    if (exists) {
        // Naming the superuser attribute at all, even to deny it, takes a
        // superuser; the owner init runs as is only allowed to make roles.
        owner.execute(QStringLiteral("ALTER ROLE %1 WITH LOGIN NOCREATEDB NOCREATEROLE PASSWORD '%2'").arg(name, verifier));
        return;
    }
    owner.execute(QStringLiteral("CREATE ROLE %1 WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD '%2'")
                      .arg(name, verifier));
    owner.execute(QStringLiteral("COMMENT ON ROLE %1 IS %2").arg(name, literal(owner, role.marker)));
}

} // namespace

QString randomSecret(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr int size = sizeof alphabet - 1;
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(size)]);
    return out;
}

QString scramVerifier(const QString& password, const QByteArray& salt, int iterations)
{
    QByteArray s = salt;
    if (s.isEmpty()) {
        s.resize(16);
        QRandomGenerator::system()->generate(s.begin(), s.end());
    }
    const QByteArray salted = saltedPassword(password.toUtf8(), s, iterations);
    const QByteArray storedKey = QCryptographicHash::hash(hmac(salted, "Client Key"), QCryptographicHash::Sha256);
    const QByteArray serverKey = hmac(salted, "Server Key");
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(s.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

RoleLogin provisionRole(Connection& owner, const QString& database, const QString& name, const QString& kind)
{
    const RoleSpec role {name, randomSecret(), roleMarker(database, kind)};
    createOrUpdateRole(owner, role, ownRoleExists(owner, role, database));
    return {role.name, role.password};
}

void dropOwnRole(Connection& owner, const QString& database, const QString& name)
{
    const auto comment = roleComment(owner, name);
    if (!comment)
        return;
    if (!comment->startsWith(rolesDatabase(database)))
        throw Error(Error::Kind::Usage, Error::kUsage,
                    QStringLiteral("The database server has a role named %1 that mirthel-admin did not make for the "
                                   "database %2; it is left as it is.")
                        .arg(name, database));
    const QString role = quotedIdentifier(name);
    // Every right it was given on this database (it owns nothing).
    const QString schemaName = quotedIdentifier(currentSchema(owner));
    for (const QString& on : {QStringLiteral("ALL TABLES IN SCHEMA ") + schemaName,
                              QStringLiteral("ALL SEQUENCES IN SCHEMA ") + schemaName,
                              QStringLiteral("SCHEMA ") + schemaName,
                              QStringLiteral("DATABASE ") + quotedIdentifier(database)})
        owner.execute(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(on, role));
    owner.execute(QStringLiteral("DROP ROLE %1").arg(role));
}

} // namespace db::schema
