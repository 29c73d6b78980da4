#include "enginesession.h"
#include "initcommand.h"

#include "base/clock.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "engine/simulatedstudent.h"

namespace admin {

class EngineSession::ErrorLog final : public ui::Prompter {
public:
    ui::Answer ask(const QString& text, const QString& title, ui::Buttons, ui::Icon) override
    {
        errors << title + QStringLiteral(": ") + text;
        return ui::Answer::Ok;
    }
    QStringList errors;
};

EngineSession::EngineSession(const QString& db, const QString& settingsDir) : m_log(std::make_unique<ErrorLog>())
{
    db::DataEnvironment::reset();
    db::DataEnvironment::setDbName(db);
    db::DataEnvironment::setSettingsDir(settingsDir);
    // No settings folder: the login named in the URI serves every connection.
    db::DataEnvironment::setLogins(settingsDir.isEmpty() ? std::optional<db::DbLogins>(db::DbLogins {})
                                                         : std::nullopt);
    if (const auto& error = db::deMirthel().openError()) {
        const db::Error e = *error;
        db::DataEnvironment::reset();
        throw e;
    }
    m_logInstalled.emplace(ui::setPrompter, m_log.get());
    m_engine = std::make_unique<mx::mxData>();
    if (!m_engine->InitialiseVars()) {
        const QString error = m_log->errors.value(0, QStringLiteral("the engine could not start"));
        m_engine.reset();
        m_logInstalled.reset();
        db::DataEnvironment::reset();
        throw AdminError {error};
    }
}

EngineSession::~EngineSession()
{
    m_engine.reset();
    m_logInstalled.reset();
    db::DataEnvironment::reset();
}

db::Connection& EngineSession::updates()
{
    return db::deMirthel().conTestUpdates();
}

void EngineSession::logIn(qint32 studentNo)
{
    m_engine->setCurrentStudentNumber(studentNo);
}

void EngineSession::takeTests(qint32 studentNo, const QList<QDateTime>& dates, double skill)
{
    logIn(studentNo);
    mx::SimulatedStudent student(*m_engine, mx::RandomDraw());
    for (const QDateTime& when : dates) {
        // Mostly within the test time, now and then a little over it.
        const mx::Ability ability {skill, 4.0, 0.8 + 0.25 * sys::random().next()};
        student.takeTest(when, ability);
    }
}

const QStringList& EngineSession::errors() const
{
    return m_log->errors;
}

} // namespace admin
