/*
 * Settles the password of a PostgreSQL login before the real work starts, and hides passwords
 * given on the command line. The login is tried once with a short-lived connection, and the
 * terminal is used only if the server refuses for lack of a password. A typed password travels
 * onward inside the returned database text, so that text must not be printed; messages use the
 * target's display name. Hiding works directly on the argument bytes, so whoever needs the real
 * password must have copied it before.
 */
#include "dblogin.h"

#include "database/connection.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace admin {

namespace {

// The client library's words when the server wants a password and none was
// found.
bool wantsPassword(const db::Error& e)
{
    // The kind alone is not enough: other refused logins share it, and those must not lead to a
    // prompt.
    return e.kind() == db::Error::Kind::LoginRefused && e.description().contains(QLatin1String("no password supplied"));
}

// Reads one line from the terminal without showing it; empty when there is
// no terminal.
QString askOnTerminal(const QString& prompt)
{
    // The terminal is opened by name, so asking works even when standard input or output is
    // redirected.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        return QString();
    termios saved {};
    const bool canHide = ::tcgetattr(tty, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        // With ECHO off, ECHONL still shows the final newline, so later output starts on a fresh
        // line.
        hidden.c_lflag &= tcflag_t(~ECHO);
        hidden.c_lflag |= ECHONL;
        ::tcsetattr(tty, TCSANOW, &hidden); // TCSANOW: what was typed ahead stays
    }
    // Asked only once the echo is off, so an answer typed at once is not shown.
    const QByteArray text = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t written = ::write(tty, text.constData(), size_t(text.size()));
    QByteArray line;
    char c = 0;
    // Reading byte by byte stops at the newline; end of input or a read error ends the line too.
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line += c;
    if (canHide)
        ::tcsetattr(tty, TCSANOW, &saved);
    ::close(tty);
    if (line.endsWith('\r'))
        line.chop(1);
    const QString password = QString::fromLocal8Bit(line);
    line.fill('\0');
    return password;
}

// Overwrites bytes [from, to) of text with '*'.
void mask(char* text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        text[i] = '*';
}

} // namespace

QString resolveDbLogin(const QString& db, QTextStream& err, bool mayAsk)
{
    const db::Target target = db::Target::fromDbName(db);
    if (target.engine != db::Engine::PostgreSQL)
        return db;
    // A password in the URI is used without a trial connection or a prompt.
    if (!target.password.isEmpty()) {
        err << "mirthel-admin: "
            << QCoreApplication::translate("DbLogin",
                                           "warning: the password in --db can be read by every user of "
                                           "this computer while the command runs; leave it out and put it "
                                           "in PGPASSWORD or ~/.pgpass, or type it when asked")
            << Qt::endl;
        return db;
    }
    if (!mayAsk)
        return db;
    try {
        // If this opens, the login needs no typed password, and the text can stay as given.
        db::Connection probe(QStringLiteral("mirthel-admin-login"));
        probe.open(target, db::Access::ReadOnly, false);
        return db;
    } catch (const db::Error& e) {
        if (!wantsPassword(e))
            return db; // the work itself reports what is wrong
    }
    const QString password
        = askOnTerminal(QCoreApplication::translate("DbLogin", "Password for %1: ").arg(target.displayName()));
    // Empty means either no terminal or just Enter pressed; both end here.
    if (password.isEmpty())
        throw db::Error(db::Error::Kind::LoginRefused, db::Error::kLoginRefused,
                        QCoreApplication::translate("DbLogin",
                                                    "The database server %1 wants a password: put it in PGPASSWORD or "
                                                    "~/.pgpass, or run mirthel-admin on a terminal to type it")
                            .arg(target.displayName()));
    return target.withLogin(target.user, password).toDbName();
}

void hidePasswords(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        char* arg = argv[i];
        const char* uri = ::strcasestr(arg, "postgres");
        const char* scheme = uri ? std::strstr(uri, "://") : nullptr;
        if (!scheme)
            continue;
        const std::size_t length = std::strlen(arg);
        const std::size_t authority = std::size_t(scheme - arg) + 3;
        std::size_t end = authority;
        while (end < length && arg[end] != '/' && arg[end] != '?' && arg[end] != '#')
            ++end;
        // user:password@host: the last "@" of the authority ends the login.
        std::size_t at = end;
        while (at > authority && arg[at - 1] != '@')
            --at;
        if (at > authority) {
            const std::size_t loginEnd = at - 1;
            // The first colon ends the user name, so a password that contains colons is masked
            // whole. A login without a colon has nothing to mask.
            std::size_t colon = authority;
            while (colon < loginEnd && arg[colon] != ':')
                ++colon;
            if (colon < loginEnd)
                mask(arg, colon + 1, loginEnd);
        }
        // ?password=... or &password=...
        for (char* p = std::strstr(arg + end, "password="); p; p = std::strstr(p + 1, "password=")) {
            // Skips longer parameter names that merely end in "password". Reading p[-1] stays
            // inside the argument, since the search starts after "://".
            if (p[-1] != '?' && p[-1] != '&')
                continue;
            const std::size_t from = std::size_t(p - arg) + std::strlen("password=");
            std::size_t to = from;
            while (to < length && arg[to] != '&' && arg[to] != '#')
                ++to;
            mask(arg, from, to);
        }
    }
}

} // namespace admin
