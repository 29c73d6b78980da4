#pragma once
#include <map>
#include "base/prompter.h"
#include "base/replaceable.h"
#include "database/connection.h"
#include "engine/mxdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace admin {

// The drill engine on the database given to the tool, reached as the
// program reaches it: through the data environment, its update connection
// and the one marking path. Every message the engine would show the user
// is kept as an error instead.
class EngineSession {
    Q_DECLARE_TR_FUNCTIONS(EngineSession)

public:
    // db: an SQLite file or a postgresql:// URI. On PostgreSQL the logins
    // kept in settingsDir are used when given, else the login of the URI.
    // Throws db::Error when the database cannot be opened (or is no Mirthel
    // scores database).
    EngineSession(const QString& db, const QString& settingsDir);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // The update connection: the one the marking path writes on.
    db::Connection& updates();

    // The student logs in: they become the engine's current student, their
    // levels are read and the database is readied for their tests. On a
    // school's classroom login the server opens their session with the demo
    // password, or the sample student with init's sample password
    // (AdminError when it refuses); a student whose session is open already
    // is not logged in again.
    void logIn(qint32 studentNo);
    // On a classroom login: the first teacher's session (demo or sample
    // password, as logIn), under which every row can be read; AdminError
    // when it is refused. Nothing on another login.
    void logInTeacher();

    // One test per date (oldest first) of the student, as the test page
    // takes it: a sheet drawn for the student's levels, each answer right
    // with chance `skill`, a time drawn around the sheet's test time, then
    // the marking path with the date as its score date.
    void takeTests(qint32 studentNo, const QList<QDateTime>& dates, double skill);

    // What the engine reported so far ("title: text"), oldest first.
    const QStringList& errors() const;

private:
    class ErrorLog;
    std::unique_ptr<ErrorLog> m_log;
    std::optional<sys::Installed<ui::Prompter>> m_logInstalled;
    std::unique_ptr<mx::mxData> m_engine;
    std::optional<qint32> m_sessionStudent; // whose session is the connections' now
    std::map<qint32, QString> m_kept;        // the sessions of students logged in before, by student
};

} // namespace admin
