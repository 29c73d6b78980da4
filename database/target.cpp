/*
 * Turns a database name into a Target and back into text. A name that starts with a PostgreSQL
 * scheme is cut up as a URI; any other name is taken as an SQLite file path. The URI is split
 * while still percent-encoded and its pieces are decoded afterwards, so an encoded delimiter
 * inside a password or name does not split it. toDbName writes the full form that fromDbName can
 * read again, password included, while displayName leaves out the password and the options.
 */
#include "connection.h"

#include <QUrl>

namespace db {

namespace {

bool isPostgresUri(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString decoded(const QString& part)
{
    // A plus sign stays a plus sign here; just %XX sequences are decoded, in the query as well.
    return QUrl::fromPercentEncoding(part.toUtf8());
}

QString encoded(const QString& part)
{
    // Percent-encoding leaves plain ASCII, so Latin-1 loses nothing. An @ becomes %40 and a slash
    // %2F.
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

int parsePort(const QString& text)
{
    // "5433" gives 5433, while "0", "65536" and "abc" give -1, the mark for a port that could not
    // be used.
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : -1;
}

// host, [v6host] or either with ":port".
void parseHostPort(const QString& text, Target& t)
{
    QString host = text;
    QString port;
    if (host.startsWith(u'[')) {
        // An IPv6 address holds colons of its own, so the port is looked for after the closing
        // bracket: "[::1]:5433" gives host "::1" and port "5433".
        const qsizetype close = host.indexOf(u']');
        if (close > 0) {
            const QString rest = host.mid(close + 1);
            host = host.mid(1, close - 1);
            if (rest.startsWith(u':'))
                port = rest.mid(1);
        }
    } else if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
    t.host = decoded(host);
    // Without a port in the text, t.port keeps the value the Target started with.
    if (!port.isEmpty())
        t.port = parsePort(port);
}

// postgresql://[user[:password]@][host][:port][/database][?key=value&...]
// Query keys that name a part of the address (host, port, user, password,
// dbname) set that part; every other key is an option for the client library.
Target parseUri(const QString& uri)
{
    Target t;
    t.engine = Engine::PostgreSQL;
    QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);

    QString query;
    // The query is cut off before the slash and the @ are searched for, so a socket folder in
    // "?host=/run/db" is not mistaken for the database part.
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        authority = rest.left(slash);
        t.database = decoded(rest.mid(slash + 1));
    }
    // The last @ ends the login, so "ann:p@ss@db" still gives user "ann", password "p@ss" and host
    // "db".
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        t.user = decoded(colon >= 0 ? userInfo.left(colon) : userInfo);
        if (colon >= 0)
            t.password = decoded(userInfo.mid(colon + 1));
    }
    parseHostPort(authority, t);

    QStringList options;
    const QStringList pairs = query.split(u'&', Qt::SkipEmptyParts);
    // This runs after the authority is parsed, so a query key overrides the same part given there,
    // and of two equal keys the later one wins.
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = decoded(eq >= 0 ? pair.left(eq) : pair);
        const QString value = eq >= 0 ? decoded(pair.mid(eq + 1)) : QString();
        if (key == QLatin1String("host"))
            t.host = value;
        else if (key == QLatin1String("port"))
            t.port = parsePort(value);
        else if (key == QLatin1String("user"))
            t.user = value;
        else if (key == QLatin1String("password"))
            t.password = value;
        else if (key == QLatin1String("dbname"))
            t.database = value;
        else
            options << key + u'=' + value;
    }
    t.options = options.join(u';');
    return t;
}

} // namespace

Target Target::fromDbName(const QString& dbName)
{
    const QString trimmed = dbName.trimmed();
    if (isPostgresUri(trimmed))
        return parseUri(trimmed);
    Target t;
    t.engine = Engine::SQLite;
    // The path is kept as given, outer spaces included; the trimmed copy serves to recognise and
    // parse a URI.
    t.path = dbName;
    return t;
}

QString Target::displayName() const
{
    if (engine == Engine::SQLite)
        return path;
    QString text;
    if (!user.isEmpty())
        text += user + u'@';
    const QString shownHost = host.isEmpty() ? QStringLiteral("localhost") : host;
    // Brackets keep an IPv6 address apart from the port, as in "ann@[::1]:5433/scores". A socket
    // folder starts with a slash and goes without them.
    text += shownHost.contains(u':') && !shownHost.startsWith(u'/') ? u'[' + shownHost + u']' : shownHost;
    // A port that did not parse is not shown as a number it never was.
    if (port > 0)
        text += u':' + QString::number(port);
    text += u'/' + database;
    return text;
}

Target Target::withLogin(const QString& newUser, const QString& newPassword) const
{
    Target t = *this;
    t.user = newUser;
    t.password = newPassword;
    return t;
}

QString Target::toDbName() const
{
    if (engine == Engine::SQLite)
        return path;
    QString uri = QStringLiteral("postgresql://");
    // A password without a user is written as ":secret@", which parseUri reads back as an empty
    // user and that password.
    if (!user.isEmpty() || !password.isEmpty()) {
        uri += encoded(user);
        if (!password.isEmpty())
            uri += u':' + encoded(password);
        uri += u'@';
    }
    if (host.startsWith(u'/')) {
        // A socket folder does not fit the authority: it travels as an option.
        uri += u':' + QString::number(port) + u'/' + encoded(database) + QStringLiteral("?host=")
            + encoded(host);
    } else {
        uri += host.contains(u':') ? u'[' + host + u']' : encoded(host);
        uri += u':' + QString::number(port) + u'/' + encoded(database);
    }
    const QStringList pairs = options.split(u';', Qt::SkipEmptyParts);
    // With a socket folder, "?host=" has already opened the query, so the first option follows
    // with an ampersand.
    QChar separator = host.startsWith(u'/') ? u'&' : u'?';
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        uri += separator + encoded(pair.left(eq)) + u'=' + encoded(eq >= 0 ? pair.mid(eq + 1) : QString());
        separator = u'&';
    }
    return uri;
}

} // namespace db
