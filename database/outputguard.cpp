/*
 * Keeps output files from replacing the installation's own files, and writes them whole. A caller
 * gathers the protected files, and each output path is resolved to where a write would really land
 * before it is compared with them. writeWholeFile runs that check first, then fills a temporary
 * file and commits it when nothing has failed. The disk-full helpers sort out failures whose
 * reported reason is vague, so that the user is told about the disk and not about a general write
 * error.
 */
#include "outputguard.h"
#include "dberror.h"
#include "dblogins.h"
#include "newsqlitefile.h"

#include "base/settings.h"
#include "connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace db {

namespace {

// Where a write to `path` lands: symbolic links followed (also one that
// points to a file not made yet), the folder's own path without links,
// ./ or .. in it.
QString reachedPath(const QString& path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    // Follows one link at a time, because a canonical path exists only for a file that exists, and
    // the last link may point to one not made yet. The limit of 40 ends a ring of links.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo link(p);
        if (!link.isSymLink())
            break;
        const QString next = link.symLinkTarget();
        if (next.isEmpty())
            break;
        p = next;
    }
    const QFileInfo info(p);
    if (info.exists())
        return info.canonicalFilePath();
    // For a file not made yet the folder alone is resolved and the name put back: with /a a link
    // to /b, /a/new.txt gives /b/new.txt. A folder that does not exist either has an empty
    // canonical path, and its absolute path is used instead.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
}

// The same file by another name (a hard link) when both exist.
bool sameFile(const QString& a, const QString& b)
{
    // Device and inode together identify a file. When either path cannot be examined the answer is
    // false, so files not made yet must be matched by path.
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isSqliteDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The header is 15 characters and a closing zero byte; the explicit size of 16 keeps that byte
    // in the comparison. A shorter file, an empty one included, does not match.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

QList<ProtectedFile> protectedFiles(const QString& dbName, const QStringList& settingsFolders)
{
    QList<ProtectedFile> files;
    // The marker macro lets the translation tools find each text, while this call does the
    // translating at run time.
    const auto what = [](const char* text) { return QCoreApplication::translate("OutputGuard", text); };
    const Target target = Target::fromDbName(dbName);
    if (target.engine == Engine::SQLite && !target.path.trimmed().isEmpty()) {
        files.append({target.path, what(QT_TRANSLATE_NOOP("OutputGuard", "the scores database"))});
        // Listed whether or not they exist now, since a file newly made under such a name would be
        // taken for the database's own.
        for (const char* suffix : kSqliteJournalSuffixes)
            files.append({target.path + QLatin1String(suffix),
                          what(QT_TRANSLATE_NOOP("OutputGuard", "the scores database's journal"))});
    }
    for (const QString& folder : settingsFolders) {
        const QDir dir(folder);
        files.append({dir.filePath(app::SettingsFiles::currentRelative()),
                      what(QT_TRANSLATE_NOOP("OutputGuard", "Mirthel's settings file"))});
        files.append({dir.filePath(app::SettingsFiles::legacyRelative()),
                      what(QT_TRANSLATE_NOOP("OutputGuard", "Mirthel's old settings file"))});
        files.append({secretsFilePath(folder), what(QT_TRANSLATE_NOOP("OutputGuard", "the file of the database logins"))});
    }
    return files;
}

bool landsOn(const QString& output, const QString& file)
{
    // Comparing resolved paths also works for files not made yet; comparing inodes catches hard
    // links, whose paths differ.
    const QString reached = reachedPath(output);
    return reachedPath(file) == reached || sameFile(file, reached);
}

QString outputRefusal(const QString& output, const QList<ProtectedFile>& protectedFiles)
{
    // Qt and SQLite read a leading colon as no file on disk (":memory:").
    if (output.trimmed().isEmpty() || output.startsWith(u':'))
        return QCoreApplication::translate("OutputGuard",
            "\"%1\" is not the name of a file on disk: name a file").arg(output);
    const QString reached = reachedPath(output);
    if (QFileInfo(reached).isDir())
        return QCoreApplication::translate("OutputGuard", "%1 is a folder, not a file: name a file").arg(output);
    for (const ProtectedFile& file : protectedFiles) {
        if (landsOn(reached, file.path))
            return QCoreApplication::translate("OutputGuard",
                "%1 is %2 (%3): name another file").arg(output, file.what, reachedPath(file.path));
    }
    // Settings files are known by their names wherever they lie (an
    // installation's --settings-dir is not known to every command).
    const QStringList settingsNames {app::SettingsFiles::currentRelative(), app::SettingsFiles::legacyRelative(),
                                     QFileInfo(secretsFilePath(QStringLiteral("/"))).dir().dirName() + u'/'
                                         + QFileInfo(secretsFilePath(QStringLiteral("/"))).fileName()};
    // The slash put before the name makes it match whole path parts, so a longer file name that
    // merely ends the same way is let through.
    for (const QString& name : settingsNames) {
        if (reached.endsWith(u'/' + name))
            return QCoreApplication::translate("OutputGuard",
                "%1 is a settings file of Mirthel (%2): name another file").arg(output, reached);
    }
    // The journal of another SQLite database would be taken for that
    // database's own.
    for (const char* suffix : kSqliteJournalSuffixes) {
        // For scores.db-wal the four characters of the suffix are cut off and scores.db is
        // examined. Without a database of that name beside it, the output is allowed.
        if (reached.endsWith(QLatin1String(suffix))) {
            const QString database = reached.chopped(qsizetype(std::strlen(suffix)));
            if (isSqliteDatabase(database))
                return QCoreApplication::translate("OutputGuard",
                    "%1 is the journal of the database %2: name another file").arg(output, database);
        }
    }
    return {};
}

void checkOutput(const QString& output, const QList<ProtectedFile>& protectedFiles)
{
    const QString refusal = outputRefusal(output, protectedFiles);
    if (!refusal.isEmpty())
        throw Error(Error::Kind::Usage, Error::kUsage, refusal);
}

QString diskFullText(const QString& file)
{
    return QCoreApplication::translate("OutputGuard",
        "The disk is full: no space left on the disk holding %1").arg(file);
}

bool diskNearlyFull(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    // Counts the space open to ordinary users. Widened to 64 bits before multiplying, so large
    // disks do not overflow. With 4096-byte units, 15 free ones (61440 bytes) count as nearly full
    // and 16 (65536) do not.
    return quint64(fs.f_bavail) * fs.f_frsize < 64 * 1024;
}

bool sqliteDiskFull(sqlite3* handle)
{
    // Extended result codes keep the primary code in the low byte, hence the mask. An I/O error
    // has another primary code, and there the system's error number tells whether space ran out.
    return handle && ((sqlite3_errcode(handle) & 0xff) == SQLITE_FULL || sqlite3_system_errno(handle) == ENOSPC);
}

bool sqliteDiskFull(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.driver())
        return false;
    const QVariant handle = database.driver()->handle();
    // The type name is checked before the cast below, because the driver's handle holds a
    // different pointer type for another kind of database.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return sqliteDiskFull(*static_cast<sqlite3* const*>(handle.data()));
}

void writeWholeFile(const QString& output, const QList<ProtectedFile>& protectedFiles,
                    const std::function<bool(QIODevice&)>& write)
{
    checkOutput(output, protectedFiles);
    const QString shown = QFileInfo(output).absoluteFilePath();
    QSaveFile file(output);
    // Told before the file is given up: closing it forgets the reason.
    auto failed = [&](const QString& reason) {
        const QFileDevice::FileError error = file.error();
        // Qt does not always tell a full disk from another write failure.
        const bool unknown = error == QFileDevice::NoError || error == QFileDevice::UnspecifiedError
            || error == QFileDevice::WriteError;
        // A resource error is taken as a full disk at once; the vague kinds are settled by
        // measuring the free space, and others, such as a permission error, keep Qt's own reason.
        const bool full = error == QFileDevice::ResourceError || (unknown && diskNearlyFull(QFileInfo(shown).absolutePath()));
        return Error(Error::Kind::Statement, Error::kStatement,
                     full ? diskFullText(shown) : QCoreApplication::translate("OutputGuard",
                         "The file %1 cannot be written: %2").arg(shown, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    // A write that failed on the way shows as the file's error even when
    // the writer took no notice.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        // The flush above pushes buffered data out, so a late write error shows here. The error is
        // built before cancelling, while the temporary file still takes up its space.
        const Error e = failed(file.errorString());
        file.cancelWriting();
        throw e;
    }
    if (!file.commit())
        throw failed(file.errorString());
}

} // namespace db
