#include "enginesession.h"
#include "demoschool.h"
#include "initcommand.h"

#include "base/clock.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/schema.h"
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
        const QString error = m_log->errors.value(0, tr("the engine could not start"));
        m_engine.reset();
        m_logInstalled.reset();
        db::DataEnvironment::reset();
        throw AdminError {error};
    }
}

EngineSession::~EngineSession()
{
    // The sessions kept for students taken in turn end with the run.
    try {
        auto& de = db::deMirthel();
        for (const auto& [student, token] : m_kept) {
            de.attachSession(token);
            de.logOut();
        }
    } catch (const std::exception&) {
        // They run out on the server by themselves.
    }
    m_engine.reset();
    m_logInstalled.reset();
    db::DataEnvironment::reset();
}

db::Connection& EngineSession::updates()
{
    return db::deMirthel().conTestUpdates();
}

namespace {

// A session of a demo school's person on a classroom login: the demo
// password, else init's sample password (the sample teacher and student
// keep it). A wrong try is cleared by the right one, so it never builds up
// to a wait.
bool openDemoSession(db::DataEnvironment::Person person, qint32 number)
{
    using Result = db::DataEnvironment::LoginOutcome::Result;
    auto& de = db::deMirthel();
    Result result = de.logIn(person, number, {}, QString::fromLatin1(kDemoPassword)).result;
    if (result == Result::Wrong)
        result = de.logIn(person, number, {}, db::schema::samplePassword()).result;
    return result == Result::Ok;
}

} // namespace

void EngineSession::logIn(qint32 studentNo)
{
    // On a school's classroom login the server keeps who is logged in and
    // takes only that person's scores: the student logs in with the password
    // as the login page does.
    // Students taken in turn stay logged in, like pupils who each keep a
    // computer: a student met before takes up the session kept for them.
    auto& de = db::deMirthel();
    if (de.conTestUpdates().isClassroom() && !(de.hasSession() && m_sessionStudent == studentNo)) {
        if (m_sessionStudent && de.hasSession())
            m_kept[*m_sessionStudent] = de.detachSession();
        m_sessionStudent.reset();
        if (const auto kept = m_kept.find(studentNo); kept != m_kept.end()) {
            de.attachSession(kept->second);
            m_kept.erase(kept);
            m_sessionStudent = studentNo;
            m_engine->setCurrentStudentNumber(studentNo);
            return;
        }
        if (!openDemoSession(db::DataEnvironment::Person::Student, studentNo))
            throw AdminError {tr("Student %1 does not log in with the demo password \"%2\" (nor with "
                                 "init's sample password): the classroom login writes only for a student "
                                 "logged in (use a demo school)")
                                  .arg(studentNo)
                                  .arg(QLatin1String(kDemoPassword))};
        m_sessionStudent = studentNo;
    }
    m_engine->setCurrentStudentNumber(studentNo);
}

void EngineSession::logInTeacher()
{
    auto& de = db::deMirthel();
    if (!de.conTestUpdates().isClassroom())
        return;
    m_sessionStudent.reset();
    const qint32 teacher = de.conReadOnly()
                               .query(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))
                               ->value(QStringLiteral("T"))
                               .toInt();
    if (!openDemoSession(db::DataEnvironment::Person::Teacher, teacher))
        throw AdminError {tr("Teacher %1 does not log in with the demo password \"%2\" (nor with init's "
                             "sample password), and the classroom login shows a school's scores only to "
                             "a teacher logged in: give --db the owner's login instead")
                              .arg(teacher)
                              .arg(QLatin1String(kDemoPassword))};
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
