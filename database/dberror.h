#pragma once
#include <QString>
#include <exception>

namespace db {

// A failure of the database layer, thrown to the caller, who reports it
// (usually as "number: description"). Opening a database tells its outcomes
// apart by kind; the numbers are the ones the start-up messages key on.
class Error : public std::exception {
public:
    enum class Kind {
        FileMoved,          // missing folder or invalid path (3044)
        DatabaseGone,       // the folder is there, the database file is not (-2147220992)
        CantRead,           // the file exists but cannot be read (101)
        WrongType,          // not a database, or not a Mirthel scores database (3078 / 3343)
        ServerUnreachable,  // a PostgreSQL server that does not answer
        SharedJournal,      // an SQLite file in WAL mode reached over a network file system
        LoginRefused,       // a PostgreSQL server that refuses the login
        Cancelled,          // silent cancel (32755)
        Busy,               // rows or a file held by another connection were not free in time
        Statement,          // an SQL statement or command failed
        Usage,              // a caller broke a rule of the layer (bad filter, unknown field, closed recordset...)
    };

    static constexpr int kFileMoved = 3044;
    static constexpr int kPathNotValid = 3024;
    static constexpr int kDatabaseGone = -2147220992;
    static constexpr int kCantRead = 101;
    static constexpr int kNotADatabase = 3078;
    static constexpr int kNotMirthel = 3343;
    static constexpr int kCancelled = 32755;
    static constexpr int kServerUnreachable = 3151;
    static constexpr int kLoginRefused = 3029;
    static constexpr int kSharedJournal = 3050;
    static constexpr int kBusy = 3218;
    static constexpr int kStatement = 3000;
    static constexpr int kUsage = 3001;

    Error(Kind kind, int number, QString description)
        : m_kind(kind), m_number(number), m_description(std::move(description)),
          m_what(m_description.toUtf8())
    {
    }

    // A call the database layer refuses (kUsage).
    static Error usage(const QString& text) { return Error(Kind::Usage, kUsage, text); }
    // A wait for rows or a file that another connection held which ran out
    // (Kind::Busy, kBusy), as against a statement that ran too long. It is
    // told apart by this mark, never by its (translated) text.
    static Error lockWait(const QString& text)
    {
        Error e(Kind::Busy, kBusy, text);
        e.m_lockWait = true;
        return e;
    }

    Kind kind() const { return m_kind; }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }
    bool isLockWait() const { return m_lockWait; }

private:
    Kind m_kind;
    int m_number;
    QString m_description;
    QByteArray m_what;
    bool m_lockWait = false;
};

} // namespace db
