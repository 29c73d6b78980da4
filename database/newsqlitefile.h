#pragma once
#include <QCoreApplication>
#include <QString>

#include <sys/types.h>

namespace db {

// The files SQLite keeps beside a database while it works on it: the path
// with each suffix added.
inline constexpr const char* kSqliteJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// A new SQLite file, built under a temporary name beside the path it is
// meant for and renamed into place only when complete, so that the path
// never holds half a database. Without place() the temporary file and its
// journals are removed again; those of a run that was killed are removed by
// the next one for the same path (a live one keeps a lock on its file).
class NewSqliteFile {
    Q_DECLARE_TR_FUNCTIONS(NewSqliteFile)

public:
    // Makes the folder when needed and creates the temporary file with the
    // permission bits `mode`. Throws Error (FileMoved: the folder cannot be
    // made; CantRead: no file can be created in it).
    NewSqliteFile(const QString& path, mode_t mode);
    ~NewSqliteFile();
    NewSqliteFile(const NewSqliteFile&) = delete;
    NewSqliteFile& operator=(const NewSqliteFile&) = delete;

    // The absolute path it is meant for, and the file to build.
    const QString& path() const { return m_path; }
    const QString& buildPath() const { return m_buildPath; }

    // Renames the built file (closed by now) to the path, after removing
    // the journals a replaced database may have left there. Throws Error.
    void place();

    // The permission bits of any new file (0666 less the umask).
    static mode_t defaultMode();
    // Removes a database file with its journals (-wal, -shm, -journal).
    static void remove(const QString& path);

private:
    QString m_path;
    QString m_buildPath;
    int m_lock = -1; // holds the build file's lock while it lives
};

} // namespace db
