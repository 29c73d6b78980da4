#include "newsqlitefile.h"
#include "dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace db {

namespace {

const char* const kJournals[] = {"-wal", "-shm", "-journal"};

} // namespace

NewSqliteFile::NewSqliteFile(const QString& path, mode_t mode) : m_path(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(Error::Kind::FileMoved, Error::kFileMoved,
                    QStringLiteral("The folder %1 cannot be created").arg(info.absolutePath()));
    QTemporaryFile temp(QDir(info.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    temp.setAutoRemove(false);
    if (!temp.open())
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    QStringLiteral("Cannot create a file in %1: %2").arg(info.absolutePath(), temp.errorString()));
    m_buildPath = temp.fileName();
    temp.close();
    // A temporary file is private to its owner; the database gets the bits asked for.
    ::chmod(QFile::encodeName(m_buildPath).constData(), mode);
}

NewSqliteFile::~NewSqliteFile()
{
    // Once placed, only journals can be left under the build name.
    remove(m_buildPath);
}

void NewSqliteFile::place()
{
    // A replaced database's journal files must not meet the new file.
    for (const char* suffix : kJournals)
        QFile::remove(m_path + QLatin1String(suffix));
    if (std::rename(QFile::encodeName(m_buildPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        throw Error(Error::Kind::CantRead, Error::kCantRead,
                    QStringLiteral("Cannot move the new database to %1: %2")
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
    for (const char* suffix : kJournals)
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace db
