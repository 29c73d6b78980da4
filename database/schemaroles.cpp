#include "schemaroles.h"
#include "dberror.h"
#include "recordset.h"
#include "schema.h"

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

void createOrUpdateRole(Connection& owner, const QString& role, const QString& password)
{
    auto existing = owner.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM pg_roles WHERE rolname = ?"),
                                {Param::text(role)});
    const bool exists = existing->value(QStringLiteral("N")).toInt() > 0;
    // Role statements take no parameters. What is spliced in is a quoted
    // role name made by this program and a verifier of base64 text, which
    // the check below keeps free of quotes.
    const QString verifier = scramVerifier(password);
    static const QRegularExpression safe(QStringLiteral("^SCRAM-SHA-256\\$[0-9]+:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=:]+$"));
    if (!safe.match(verifier).hasMatch())
        throw Error(Error::Kind::Usage, Error::kUsage, QStringLiteral("Unexpected password verifier"));
    owner.execute(QStringLiteral("%1 ROLE %2 WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD '%3'")
                             .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), quotedIdentifier(role), verifier));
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

DbLogins provisionRoles(Connection& owner, const QString& database)
{
    DbLogins logins {{readerRoleName(database), randomSecret()}, {writerRoleName(database), randomSecret()}};
    createOrUpdateRole(owner, logins.reader.user, logins.reader.password);
    createOrUpdateRole(owner, logins.writer.user, logins.writer.password);

    const QString reader = quotedIdentifier(logins.reader.user);
    const QString writer = quotedIdentifier(logins.writer.user);
    auto current = owner.query(QStringLiteral("SELECT current_schema() AS \"S\""));
    const QString schemaName = quotedIdentifier(current->value(QStringLiteral("S")).toString());

    owner.execute(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3").arg(quotedIdentifier(database), reader, writer));
    owner.execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2, %3").arg(schemaName, reader, writer));
    for (const Table& t : tables()) {
        const QString table = quotedIdentifier(t.name);
        owner.execute(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(table, reader));
        owner.execute(QStringLiteral("GRANT %1 ON %2 TO %3")
                                 .arg(t.readOnly ? QStringLiteral("SELECT") : QStringLiteral("SELECT, INSERT, UPDATE, DELETE"),
                                      table, writer));
        for (const Column& c : t.columns) {
            if (c.type != ColumnType::AutoKey || t.readOnly)
                continue;
            // The key's sequence, named (and quoted) by the server.
            auto seq = owner.query(QStringLiteral("SELECT pg_get_serial_sequence(?, ?) AS \"Q\""),
                                   {Param::text(table), Param::text(c.name)});
            owner.execute(QStringLiteral("GRANT USAGE, SELECT ON SEQUENCE %1 TO %2")
                                     .arg(seq->value(QStringLiteral("Q")).toString(), writer));
        }
    }
    for (const QString& v : viewNames())
        owner.execute(QStringLiteral("GRANT SELECT ON %1 TO %2, %3").arg(quotedIdentifier(v), reader, writer));
    return logins;
}

} // namespace db::schema
