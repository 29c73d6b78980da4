/*
 * Keeps the two PostgreSQL logins in an INI file and derives role names that fit PostgreSQL's
 * identifier rules. writeLogins checks the four values before it touches the disk, then swaps a
 * finished file into place; readLogins takes it back through QSettings, so the group and key names
 * in the two must stay alike. The three role name functions share roleName and differ only in the
 * suffix.
 */
#include "dblogins.h"
#include "dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

const QString kGroup = QStringLiteral("Database");

// `text` names the file as %1 and the reason as %2.
Error fileError(const QString& text, const QString& path)
{
    return Error(Error::Kind::Statement, Error::kStatement,
                 text.arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

// Values are written unquoted, so they must stay within a plain alphabet.
void checkPlain(const QString& value)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!plain.match(value).hasMatch())
        throw Error(Error::Kind::Usage, Error::kUsage,
                    QCoreApplication::translate("DbLogins",
                        "Database logins may hold only letters, digits and underscores"));
}

QString roleName(const QString& database, const QString& suffix)
{
    // After lowering, each character outside a-z, 0-9 and _ becomes an underscore: "Year 5-B" with
    // "_writer" gives year_5_b_writer. "2024" would begin with a digit, which an unquoted
    // identifier may not, and gives mx2024_writer.
    QString base = database.toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    if (base.isEmpty() || base.at(0).isDigit())
        base.prepend(QStringLiteral("mx"));
    constexpr int kMaxIdentifier = 63; // PostgreSQL's NAMEDATALEN - 1
    // The base is cut and the suffix kept whole, since the suffix tells the roles apart:
    // "_classroom" takes 10 characters and leaves 53 for the base.
    return base.left(kMaxIdentifier - suffix.size()) + suffix;
}

} // namespace

QString secretsFilePath(const QString& settingsDir)
{
    return QDir(settingsDir).filePath(QStringLiteral("Mirthel/Quantora-secrets.conf"));
}

DbLogins readLogins(const QString& settingsDir)
{
    DbLogins logins;
    if (settingsDir.isEmpty())
        return logins;
    const QString path = secretsFilePath(settingsDir);
    if (!QFileInfo::exists(path))
        return logins;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(kGroup);
    logins.reader = {s.value(QStringLiteral("ReaderUser")).toString(),
                     s.value(QStringLiteral("ReaderPassword")).toString()};
    logins.writer = {s.value(QStringLiteral("WriterUser")).toString(),
                     s.value(QStringLiteral("WriterPassword")).toString()};
    return logins;
}

void writeLogins(const QString& settingsDir, const DbLogins& logins)
{
    for (const QString& v : {logins.reader.user, logins.reader.password, logins.writer.user, logins.writer.password})
        checkPlain(v);
    const QString path = secretsFilePath(settingsDir);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Error(Error::Kind::Statement, Error::kStatement,
                    QCoreApplication::translate("DbLogins", "Cannot create the folder of %1").arg(path));

    const QByteArray text = QStringLiteral("[%1]\nReaderUser=%2\nReaderPassword=%3\nWriterUser=%4\nWriterPassword=%5\n")
                                .arg(kGroup, logins.reader.user, logins.reader.password, logins.writer.user,
                                     logins.writer.password)
                                .toUtf8();

    // Written under a temporary name created with mode 0600, then renamed
    // into place, so the file is never readable by others nor half written.
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new";
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw fileError(QCoreApplication::translate("DbLogins", "Cannot create %1: %2"), path);
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    qsizetype written = 0;
    // A write may take only part of the text or be interrupted by a signal, so the loop goes on
    // from what was written; a result of 0 counts as failure, or the loop could spin forever.
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += n > 0 ? n : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.constData(), target.constData()) != 0) {
        // Built before the unlink, which could overwrite the errno that the message reads.
        const Error e = fileError(QCoreApplication::translate("DbLogins", "Cannot write %1: %2"), path);
        ::unlink(temp.constData());
        throw e;
    }
}

QString classroomRoleName(const QString& database)
{
    return roleName(database, QStringLiteral("_classroom"));
}

QString readerRoleName(const QString& database)
{
    return roleName(database, QStringLiteral("_student"));
}

QString writerRoleName(const QString& database)
{
    return roleName(database, QStringLiteral("_writer"));
}

} // namespace db
