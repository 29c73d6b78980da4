/*
 * Tells apart the ways an SQLite file can fail to open before SQLite touches it, and builds the
 * URI it is then opened with. check() goes from the path text to stat, then to the header bytes
 * and the write permission, and throws at the first failure. A process-wide table under a mutex,
 * filled by hold() and emptied by release(), records the files SQLite has open; check() consults
 * it before opening a descriptor of its own. The question about network file systems goes through
 * a replaceable object, whose default asks statfs.
 */
#include "sqlitefile.h"

#include "base/replaceable.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace db {

namespace {

Error fail(Error::Kind kind, int number, const QString& text)
{
    return Error(kind, number, text);
}

QString reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Returns the errno value instead of -1, so that check() can switch on the cause; 0 means that st
// is filled in. stat follows symbolic links, so a link to a missing file gives ENOENT.
int statErrno(const QByteArray& path, struct stat* st)
{
    return ::stat(path.constData(), st) == 0 ? 0 : errno;
}

// Guards heldFiles(), which hands out a bare reference: take the lock before the call and keep it
// while the reference is in use.
QMutex heldMutex;
QHash<QString, QString>& heldFiles() // connection name -> absolute path
{
    static QHash<QString, QString> files;
    return files;
}

// Searches the values, because the table is keyed by connection. Two connections may hold one
// file, which then counts as held until both are released.
bool isHeld(const QString& absolutePath)
{
    QMutexLocker lock(&heldMutex);
    for (const QString& held : std::as_const(heldFiles()))
        if (held == absolutePath)
            return true;
    return false;
}

FileSystems g_kernelFileSystems;
sys::Replaceable<FileSystems> g_fileSystems(g_kernelFileSystems);

} // namespace

void SqliteFile::hold(const QString& connectionName, const QString& path)
{
    QMutexLocker lock(&heldMutex);
    heldFiles().insert(connectionName, QFileInfo(path).absoluteFilePath());
}

void SqliteFile::release(const QString& connectionName)
{
    QMutexLocker lock(&heldMutex);
    heldFiles().remove(connectionName);
}

void SqliteFile::check(const QString& path, Access access)
{
    if (path.trimmed().isEmpty())
        throw fail(Error::Kind::FileMoved, Error::kFileMoved, tr("No database file is set"));
    // The C calls below would stop at a zero character and look at a shorter path than the one
    // given.
    if (path.contains(QChar(0)))
        throw fail(Error::Kind::FileMoved, Error::kFileMoved,
                   tr("The database path is not valid: %1").arg(path));

    const QFileInfo info(path);
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct stat st {};
    switch (const int err = statErrno(file, &st)) {
    case 0:
        break;
    // ENOENT does not say which part of the path is missing, so the folder is looked at too. For
    // /data/scores.db, an existing /data gives DatabaseGone, and a missing one gives FileMoved.
    case ENOENT: {
        struct stat folderStat {};
        const int folderErr = statErrno(folder, &folderStat);
        if (folderErr == 0 && S_ISDIR(folderStat.st_mode))
            throw fail(Error::Kind::DatabaseGone, Error::kDatabaseGone,
                       tr("The database file %1 does not exist").arg(path));
        if (folderErr == EACCES)
            throw fail(Error::Kind::CantRead, Error::kCantRead,
                       tr("The database folder %1 cannot be read: %2")
                           .arg(info.absolutePath(), reason(folderErr)));
        throw fail(Error::Kind::FileMoved, Error::kFileMoved,
                   tr("The database folder %1 does not exist").arg(info.absolutePath()));
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        throw fail(Error::Kind::FileMoved, Error::kFileMoved,
                   tr("The database path %1 is not valid: %2").arg(path, reason(err)));
    default:
        throw fail(Error::Kind::CantRead, Error::kCantRead,
                   tr("The database file %1 cannot be read: %2").arg(path, reason(err)));
    }
    // stat succeeds on a folder as well, and without this test the failure would show up only at
    // the read, with a less telling message.
    if (S_ISDIR(st.st_mode))
        throw fail(Error::Kind::CantRead, Error::kCantRead,
                   tr("The database path %1 is a folder, not a file").arg(path));

    // access() works on the path and opens no descriptor, so the write permission can be tested
    // even on a held file. Nothing below this block may run for one.
    if (isHeld(info.absoluteFilePath())) {
        if (access == Access::ReadWrite && ::access(file.constData(), R_OK | W_OK) != 0)
            throw fail(Error::Kind::CantRead, Error::kCantRead,
                       tr("The database file %1 cannot be written: %2").arg(path, reason(errno)));
        return;
    }
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fail(Error::Kind::CantRead, Error::kCantRead,
                   tr("The database file %1 cannot be read: %2").arg(path, reason(errno)));
    char header[16] = {};
    ssize_t got = 0;
    // Kept apart from errno, which close() may overwrite before the message is built.
    int readErr = 0;
    // A read may return fewer bytes than asked for or be interrupted by a signal, so it is
    // repeated until 16 bytes are in. The end of the file gives 0 and leaves `got` short.
    while (got < ssize_t(sizeof header)) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readErr = errno; // e.g. EISDIR, EIO
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    if (readErr != 0)
        throw fail(Error::Kind::CantRead, Error::kCantRead,
                   tr("The database file %1 cannot be read: %2").arg(path, reason(readErr)));
    // An empty file is an empty SQLite database; anything else must carry
    // the SQLite header.
    static const char kMagic[16] = "SQLite format 3";
    // The signature is 15 characters and the terminating zero, 16 bytes in all, and the zero is
    // compared too. A file of 0 bytes passes, one of 10 bytes is refused without a comparison.
    if (got != 0 && (got < ssize_t(sizeof header) || std::memcmp(header, kMagic, sizeof header) != 0))
        throw fail(Error::Kind::WrongType, Error::kNotADatabase,
                   tr("The file %1 is not a database").arg(path));

    // Comes after the header test, so a write-protected file that is no database is reported as
    // WrongType and not as CantRead.
    if (access == Access::ReadWrite && ::access(file.constData(), R_OK | W_OK) != 0)
        throw fail(Error::Kind::CantRead, Error::kCantRead,
                   tr("The database file %1 cannot be written: %2").arg(path, reason(errno)));
}

QString SqliteFile::openUri(const QString& path, Access access)
{
    // Going through QUrl escapes the characters that have a meaning in a URI. A file named a?b.db
    // becomes a%3Fb.db; left as it is, the question mark would end the path and start the query.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(access == Access::ReadOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

bool SqliteFile::onNetworkFileSystem(const QString& path)
{
    return g_fileSystems.get().isNetwork(QFileInfo(path).absolutePath());
}

FileSystems* setFileSystems(FileSystems* f)
{
    return g_fileSystems.replace(f);
}

bool FileSystems::isNetwork(const QString& folder) const
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return true; // unknown: the safe answer
    // The cast keeps the comparison unsigned: in a signed 32-bit f_type, a value such as
    // 0xFF534D42 would be negative.
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x01021997UL: // 9p
    case 0x65735546UL: // FUSE
    case 0x73757245UL: // Coda
    case 0x5346414FUL: // AFS
    case 0x6B414653UL: // kAFS
    case 0x00C36400UL: // Ceph
    case 0x564CUL:     // NCP
    case 0x7461636FUL: // OCFS2
    case 0x01161970UL: // GFS2
    case 0x0BD00BD0UL: // Lustre
    case 0x786F4256UL: // VirtualBox shared folder
    case 0x47504653UL: // GPFS
        return true;
    default:
        return false;
    }
}

} // namespace db
