#pragma once
#include "connection.h"

namespace db {

// Tells what kind of file system a folder lies on. The default asks the
// kernel (statfs); tests put in their own answer.
class FileSystems {
public:
    virtual ~FileSystems() = default;
    // True for a network or user-space file system, and when it cannot be
    // told (the safe answer).
    virtual bool isNetwork(const QString& folder) const;
};

// Installs f (not owned; nullptr: the kernel's answer again); returns what it
// replaced, nullptr for the default.
FileSystems* setFileSystems(FileSystems* f);

// The checks an SQLite database file gets before it is opened, so that the
// failures can be told apart and a missing file is never created.
class SqliteFile {
    Q_DECLARE_TR_FUNCTIONS(SqliteFile)

public:
    // Throws Error: FileMoved (empty or invalid path, missing folder),
    // DatabaseGone (the folder is there, the file is not), CantRead (a
    // folder at the path, no permission, or not writable for ReadWrite) or
    // WrongType/kNotADatabase (the file is not an SQLite database).
    static void check(const QString& path, Access access);

    // The name to hand to QSQLITE (with QSQLITE_OPEN_URI): a file: URI
    // whose mode opens an existing file only.
    static QString openUri(const QString& path, Access access);

    // True when the file's folder lies on a network or user-space file
    // system (NFS, SMB/CIFS, 9p, FUSE, ...), where WAL must not be used.
    // Asks the installed FileSystems.
    static bool onNetworkFileSystem(const QString& path);

    // The files SQLite holds open in this process, by connection name.
    // Closing any descriptor of a file drops every POSIX lock the process
    // holds on it, SQLite's too (another process may then checkpoint and
    // delete the WAL under it), so check() leaves the header of a held file
    // to SQLite's own first read.
    static void hold(const QString& connectionName, const QString& path);
    static void release(const QString& connectionName);
};

} // namespace db
