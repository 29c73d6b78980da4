#pragma once
#include "connection.h"
#include "dberror.h"
#include "dblogins.h"
#include "param.h"
#include "recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace db {

// One recorded test as it goes into mxMathsScores. Per-operator arrays are
// indexed by operator: 0 multiplication, 1 addition, 2 subtraction,
// 3 division. Percentages are fractions (0..1); they are stored rounded to
// two decimals.
struct ScoreRecord {
    qint32 studentNo = 0;
    QDateTime date;
    std::array<int, 4> level {1, 1, 1, 1};
    std::array<int, 4> score {0, 0, 0, 0};  // weighted scores
    std::array<double, 4> percent {0, 0, 0, 0};
    int time = 0;      // seconds from start to stop
    int overallScore = 0;
    int overallLevel = 1;
    double overallPercent = 0;
};

// The student row after a marked test. Per-operator arrays are indexed as in
// ScoreRecord. A qualifying test whose total beats the stored best (or ties
// it in less time) becomes the new best.
struct StudentAfterTest {
    qint32 studentNo = 0;
    std::array<int, 4> level {1, 1, 1, 1};
    std::array<int, 4> status {3, 3, 3, 3};
    bool qualifies = false;
    int totalScore = 0;
    int time = 0;
    QDateTime scoreDate;
};

// What writing the student row found.
struct StudentWritten {
    bool found = false;   // the student had a row
    bool newBest = false; // and the test became their best
};

// A level passed in a marked test: operator 0 multiplication ... 3 division.
struct LevelPassed {
    int levelOperator = 0;
    int levelNo = 1;
};

// The data environment deMirthel: the program's one way to the scores
// database. It owns the three connections and the recordsets of its named
// commands; running command X leaves its rows in the recordset "rs" + X
// (qStudents fills rsqStudents), reachable as rs("rsqStudents") or
// rsqStudents(). A command whose recordset is still open cannot run again:
// the caller closes it first (closeRecordset or rs(...).close()).
//
// Connections: conReadOnly (read-only login; the file opened read-only on
// SQLite) for the read commands, conTestUpdates (read-write login) for the
// updatable commands and every statement that changes data, conReports
// (read-only login) for the report commands. conTestUpdates is opened when
// the object is created; the other two on first use.
//
// Every method that talks to the database throws db::Error on failure.
class DataEnvironment {
public:
    using OpenFailureReporter = std::function<void(const Error&)>;

    // --- Program-wide set-up (call before the first deMirthel()) ----------
    // The dbName setting: an SQLite file path or a postgresql:// URI without
    // a password.
    static void setDbName(const QString& dbName);
    static QString dbName();
    // The logins of the database roles (PostgreSQL). When none are set, they
    // are read from the secrets file of the settings folder given here (see
    // dblogins.h); when that holds none, the login named in dbName is used,
    // or else the database's roles (<database>_student, <database>_writer),
    // their passwords found by libpq (~/.pgpass, PGPASSFILE).
    static void setSettingsDir(const QString& settingsDir);
    static void setLogins(const std::optional<DbLogins>& logins);
    // The journal of an SQLite scores file (default Keep): a school
    // installation always uses the rollback journal, so that computers
    // reaching the file over the network and the one holding it on its disk
    // agree.
    static void setSqliteJournal(SqliteJournal journal);
    // Called once when opening the database during creation fails; the
    // object is created all the same and its next command throws. Default:
    // none (the failure is only remembered).
    static void setOpenFailureReporter(OpenFailureReporter reporter);

    // The one object, created on first call (see deMirthel()).
    static DataEnvironment& instance();
    // Destroys the object (closing its recordsets and connections) so that
    // the next instance() creates a new one. For tests and for switching
    // databases; set-up values are kept.
    static void reset();

    ~DataEnvironment();
    DataEnvironment(const DataEnvironment&) = delete;
    DataEnvironment& operator=(const DataEnvironment&) = delete;

    // The error of the failed open during creation, if any.
    const std::optional<Error>& openError() const { return m_openError; }

    // --- Connections ------------------------------------------------------
    Connection& conReadOnly();    // opened on first use
    Connection& conTestUpdates(); // opened at creation
    Connection& conReports();     // opened on first use

    // --- Named commands ---------------------------------------------------
    // Generic form: the command's name and its parameters in order.
    void run(const QString& command, const Params& params = {});

    void qScoreSummary(const QString& studentNo); // student number as decimal text; newest 20 first
    void qStudentScoresGraph(qint32 studentNo);
    void qRankYear(qint16 year);
    void qRankClass(qint16 teacher, const QDateTime& date);
    void qRankSchool();
    void qControl();
    void mxThoughts();
    void qLoginTeachers();
    void qStudents(qint32 teacherNo);
    void qScoreDetail(qint32 mathsKey);
    void qStudentLevels(qint32 studentNo);
    void UpdStudentBest(qint32 studentNo); // updatable
    void qTeachers();                      // updatable
    void qUpdStudents();                   // updatable
    void VwTeachers();
    void UpdControl();                     // updatable
    void repCertificatesMain();            // hierarchical: child "repCertificatesSub"
    void repCertificatesMain_Reprint();    // hierarchical: child "repCertificatesSub_Reprint"
    void repMostImproved(const QDateTime& firstDate, const QDateTime& secondDate);
    void repAchievement(const QDateTime& firstDate, const QDateTime& secondDate);
    void repUseage(const QDateTime& firstDate, const QDateTime& secondDate);
    void repDifficulty(const QDateTime& firstDate, const QDateTime& secondDate);
    void repStudentLevels();

    // The names of every command, in the order they are documented.
    static QStringList commandNames();

    // --- Recordsets -------------------------------------------------------
    // The recordset a command left, by its name ("rs" + command). Throws
    // Error (Kind::Usage) when the name is unknown or the command has not
    // run yet.
    Recordset& rs(const QString& recordsetName);
    // True when the command has run and its recordset is still open.
    bool isOpen(const QString& recordsetName) const;
    // Closes the recordset when it is open; nothing otherwise.
    void closeRecordset(const QString& recordsetName);

    Recordset& rsqScoreSummary() { return rs(QStringLiteral("rsqScoreSummary")); }
    Recordset& rsqStudentScoresGraph() { return rs(QStringLiteral("rsqStudentScoresGraph")); }
    Recordset& rsqRankYear() { return rs(QStringLiteral("rsqRankYear")); }
    Recordset& rsqRankClass() { return rs(QStringLiteral("rsqRankClass")); }
    Recordset& rsqRankSchool() { return rs(QStringLiteral("rsqRankSchool")); }
    Recordset& rsqControl() { return rs(QStringLiteral("rsqControl")); }
    Recordset& rsmxThoughts() { return rs(QStringLiteral("rsmxThoughts")); }
    Recordset& rsqLoginTeachers() { return rs(QStringLiteral("rsqLoginTeachers")); }
    Recordset& rsqStudents() { return rs(QStringLiteral("rsqStudents")); }
    Recordset& rsqScoreDetail() { return rs(QStringLiteral("rsqScoreDetail")); }
    Recordset& rsqStudentLevels() { return rs(QStringLiteral("rsqStudentLevels")); }
    Recordset& rsUpdStudentBest() { return rs(QStringLiteral("rsUpdStudentBest")); }
    Recordset& rsqTeachers() { return rs(QStringLiteral("rsqTeachers")); }
    Recordset& rsqUpdStudents() { return rs(QStringLiteral("rsqUpdStudents")); }
    Recordset& rsVwTeachers() { return rs(QStringLiteral("rsVwTeachers")); }
    Recordset& rsUpdControl() { return rs(QStringLiteral("rsUpdControl")); }
    Recordset& rsrepCertificatesMain() { return rs(QStringLiteral("rsrepCertificatesMain")); }
    Recordset& rsrepCertificatesMain_Reprint() { return rs(QStringLiteral("rsrepCertificatesMain_Reprint")); }
    Recordset& rsrepMostImproved() { return rs(QStringLiteral("rsrepMostImproved")); }
    Recordset& rsrepAchievement() { return rs(QStringLiteral("rsrepAchievement")); }
    Recordset& rsrepUseage() { return rs(QStringLiteral("rsrepUseage")); }
    Recordset& rsrepDifficulty() { return rs(QStringLiteral("rsrepDifficulty")); }
    Recordset& rsrepStudentLevels() { return rs(QStringLiteral("rsrepStudentLevels")); }

    // --- Logins -----------------------------------------------------------
    // Who logs in: a student (Test mode, or a family member at home) or a
    // teacher (Admin mode; at home the administrator).
    enum class Person { Student, Teacher };
    struct LoginOutcome {
        enum class Result { Ok, Wrong, Locked };
        Result result = Result::Wrong;
        int waitSeconds = 0; // how long the name now waits before the next try (after too many wrong ones)
    };
    // Checks a typed password for a person. Against `stored`, the row's
    // password column as read, where the login may read it (SQLite, a
    // database owner's login); on a school's classroom login the server
    // checks it, counts the failures, and opens a session for the person on
    // success, which every connection then works under until logOut() or
    // another login. Throws Error when the database fails.
    LoginOutcome logIn(Person person, qint32 number, const QVariant& stored, const QString& typed);
    // Ends the session opened by logIn, if any (also when the object goes).
    void logOut();
    bool hasSession() const { return !m_session.isEmpty(); }
    // A computer that keeps several people logged in and takes turns among
    // them (the setup tool's simulated classroom): detachSession leaves the
    // session open on the server and hands back its token, which
    // attachSession makes the connections' session again; the next logIn
    // then opens a session beside it. Nothing on other logins.
    QString detachSession();
    void attachSession(const QString& token);

    // --- Statements run at run time (all values bound) ----------------------
    // Start-up: FName, LName, sPassword of every student (conReadOnly).
    std::unique_ptr<Recordset> onlySampleStudentRows();
    // True when the students table holds exactly the sample student with
    // the sample initial password (the mode check is the caller's).
    bool holdsOnlySampleStudent();

    // Score recording (conTestUpdates).
    void addScore(const ScoreRecord& score);
    // Levels passed: the row of (student, operator, level) if there is one.
    // recordLevelPassed adds it unless it is there, in one statement, and
    // returns true when it did (a level passed again keeps its first date).
    std::unique_ptr<Recordset> levelPassedRows(qint32 studentNo, int levelOperator, int levelNo);
    bool recordLevelPassed(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& passed);
    // The levels, statuses and any new best written to the student's row in
    // one statement, without reading the row first.
    StudentWritten updateStudentAfterTest(const StudentAfterTest& student);
    // A marked test's score row, levels passed and student row in a single
    // statement: one round trip and one commit. Only PostgreSQL takes it,
    // and only outside a transaction of conTestUpdates (and for at most one
    // level passed per operator); elsewhere nullopt and nothing is done. On
    // error nothing is written.
    std::optional<StudentWritten> recordTestAtOnce(const ScoreRecord& score, const QList<LevelPassed>& passed,
                                                   const QDateTime& passedDate, const StudentAfterTest& student);
    // Has the server get recordTestAtOnce's statement ready on conTestUpdates
    // (PostgreSQL, outside a transaction; elsewhere nothing), so that the
    // first test marked takes one round trip like every other. Once per
    // connection; throws Error when the server refuses.
    void prepareTestRecording();

    // Student maintenance (conTestUpdates). deleteStudent removes the
    // student's scores and levels passed with the row.
    int studentCount(); // RecCount
    // Whether the student has a row (conTestUpdates).
    bool studentExists(qint32 studentNo);
    int deleteStudent(qint32 studentNo);
    // Teacher maintenance: the Student_No of every student of the teacher
    // (conReadOnly), and the delete (conTestUpdates).
    std::unique_ptr<Recordset> studentsOfTeacher(qint32 teacherNo);
    int deleteTeacher(qint32 teacherNo);

    // Password change: stores a new hash of the typed password.
    void setStudentPassword(qint32 studentNo, const QString& typed);
    void setTeacherPassword(qint32 teacherNo, const QString& typed);

    // New-year roll-over: adds 1 to every student's year; rows affected.
    int moveAllStudentsUpAYear();
    // Purge: deletes every score recorded before the start of `day`; rows
    // affected.
    int purgeScoresBefore(const QDate& day);
    // Certificates: sets the printed date of one levels-passed row (student,
    // operator 0 to 3, level) unless it has one already; rows affected. A
    // row recorded after the certificate was read is not among those the
    // caller names, so it keeps coming up as new.
    int markCertificatePrinted(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& printed);

private:
    DataEnvironment();
    void initialise();
    void ensureUsable() const;
    Connection& openOnFirstUse(Connection& con, Access access);
    Target targetFor(Access access) const;

    Recordset* findRecordset(const QString& recordsetName) const;
    void applySession(Connection& con);
    // One of the program's writes (recordingsql.h): on a classroom login
    // its server function's rows, elsewhere nullopt (the caller runs the
    // statement itself).
    std::optional<QList<QVariantList>> throughServer(const QString& function, const Params& params);
    std::optional<int> countThroughServer(const QString& function, const Params& params);
    // A write that gives the rows affected, through the server or not.
    int runWrite(const QString& function, const Params& params);

    std::unique_ptr<Connection> m_conReadOnly;
    std::unique_ptr<Connection> m_conTestUpdates;
    std::unique_ptr<Connection> m_conReports;
    std::optional<Error> m_openError;
    QString m_session; // the token of the session logIn opened on the server
    // Recordsets by name ("rsqStudents"); declared after the connections so
    // that they go first.
    std::map<QString, std::unique_ptr<Recordset>> m_recordsets;
};

// The program-wide data environment, created on first use.
inline DataEnvironment& deMirthel() { return DataEnvironment::instance(); }

} // namespace db
