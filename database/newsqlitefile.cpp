#include "newsqlitefile.h"
#include "dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

QString buildTemplate(const QFileInfo& target)
{
    return QDir(target.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName()));
}

// Takes the lock a build file is held by while its maker lives: the open
// file, or -1 when another process holds it or the file is gone. Where the
// file system has no such locks, the file comes back unlocked and
// `unlocked` is set.
int lockBuildFile(const QString& path, bool* unlocked = nullptr)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && unlocked) {
            *unlocked = true;
            return fd;
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the build files (and their journals) that earlier runs for
// `target` left behind when they were killed: those nobody holds locked.
void removeAbandoned(const QFileInfo& target)
{
    const QDir folder(target.absolutePath());
    static const QString journals = QStringLiteral("(-wal|-shm|-journal)?");
    const QRegularExpression name(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}%2$")
                                      .arg(QRegularExpression::escape(target.fileName()), journals));
    const QStringList entries = folder.entryList({QStringLiteral(".%1.*").arg(target.fileName())},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        const QString path = folder.filePath(entry);
        if (!m.captured(1).isEmpty()) {
            // A journal whose database went before it.
            if (!QFileInfo::exists(path.chopped(m.capturedLength(1))))
                QFile::remove(path);
            continue;
        }
        bool unlocked = false;
        const int fd = lockBuildFile(path, &unlocked);
        if (fd < 0 || unlocked) { // another run is building it, or nothing tells
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        NewSqliteFile::remove(path);
        ::close(fd);
    }
}

} // namespace

NewSqliteFile::NewSqliteFile(const QString& path, mode_t mode) : m_path(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(Error::Kind::FileMoved, Error::kFileMoved,
                    tr("The folder %1 cannot be created").arg(info.absolutePath()));
    removeAbandoned(info);
    // Locked at once, and checked to be still there: a sweep by another run
    // may come between the file's making and its lock.
    for (int attempt = 0; attempt < 3 && m_lock < 0; ++attempt) {
        QTemporaryFile temp(buildTemplate(info));
        temp.setAutoRemove(false);
        if (!temp.open())
            throw Error(Error::Kind::CantRead, Error::kCantRead,
                        tr("Cannot create a file in %1: %2").arg(info.absolutePath(), temp.errorString()));
        m_buildPath = temp.fileName();
        temp.close();
        bool unlocked = false;
        m_lock = lockBuildFile(m_buildPath, &unlocked);
        struct stat locked {}, named {};
        if (m_lock >= 0
            && (::fstat(m_lock, &locked) != 0 || ::stat(QFile::encodeName(m_buildPath).constData(), &named) != 0
                || locked.st_ino != named.st_ino || locked.st_dev != named.st_dev)) {
            ::close(m_lock);
            m_lock = -1;
        }
    }
    if (m_lock < 0)
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    tr("Cannot create a file in %1: it was taken away at once").arg(info.absolutePath()));
    // A temporary file is private to its owner; the database gets the bits asked for.
    ::chmod(QFile::encodeName(m_buildPath).constData(), mode);
}

NewSqliteFile::~NewSqliteFile()
{
    // Once placed, only journals can be left under the build name.
    remove(m_buildPath);
    if (m_lock >= 0)
        ::close(m_lock);
}

void NewSqliteFile::place()
{
    // A replaced database's journal files must not meet the new file.
    for (const char* suffix : kSqliteJournalSuffixes)
        QFile::remove(m_path + QLatin1String(suffix));
    if (std::rename(QFile::encodeName(m_buildPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    tr("Cannot move the new database to %1: %2")
                        .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
}

mode_t NewSqliteFile::defaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void NewSqliteFile::remove(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : kSqliteJournalSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace db
