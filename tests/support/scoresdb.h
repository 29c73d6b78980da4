#pragma once
// A scores database for one engine test: a fresh database of the fixture's
// engine, given the whole schema and the empty content, and made the data
// environment's database for the length of the test.
#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/schema.h"
#include "database/schemaauthority.h"
#include "database/schemainstall.h"
#include "support/dbfixture.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

class EngineDb {
public:
    explicit EngineDb(db::Engine engine) : m_fixture(std::make_unique<testsupport::DbFixture>(engine)) {}

    ~EngineDb()
    {
        m_owner.reset();
        db::DataEnvironment::reset();
        db::DataEnvironment::setLogins(std::nullopt);
        const db::DbLogins logins = m_installed.logins;
        m_fixture.reset();
        // The roles belong to the server, not to the dropped database.
        if (!logins.isEmpty() && !testsupport::DbFixture::pgServerUri().isEmpty()) {
            try {
                db::Connection admin(testsupport::DbFixture::uniqueName(QStringLiteral("enginedb-roles")));
                admin.open(db::Target::fromDbName(testsupport::DbFixture::pgServerUri()), db::Access::ReadWrite, false);
                for (const QString& role : {logins.reader.user, logins.writer.user})
                    admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
            } catch (const db::Error&) {
            }
        }
    }

    const testsupport::DbFixture& fixture() const { return *m_fixture; }

    // Builds the schema; an empty string on success, else what went wrong.
    QString install()
    {
        try {
            db::schema::InstallRequest request;
            request.db = m_fixture->engine() == db::Engine::SQLite
                ? m_fixture->folder() + QStringLiteral("/engine.mdb")
                : m_fixture->dbName();
            m_installed = db::schema::install(request);
            db::DataEnvironment::reset();
            db::DataEnvironment::setDbName(m_installed.dbName);
            db::DataEnvironment::setLogins(m_installed.logins.isEmpty() ? std::nullopt
                                                                        : std::optional(m_installed.logins));
            logInTeacher();
            return {};
        } catch (const db::Error& e) {
            return QStringLiteral("%1: %2").arg(e.number()).arg(e.description());
        }
    }

    const QString& dbName() const { return m_installed.dbName; }

    // The logins install() made: on PostgreSQL the classroom login, for
    // the reads and the writes alike.
    const db::DbLogins& logins() const { return m_installed.logins; }

    // Through a classroom login the program's writes need a session: the
    // first teacher's (a teacher may do all the program does), opened as
    // the Admin login opens it. Nothing elsewhere.
    void logInTeacher()
    {
        if (m_fixture->engine() != db::Engine::PostgreSQL || !db::deMirthel().conTestUpdates().isClassroom())
            return;
        auto teacher = owner().query(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""));
        const auto outcome = db::deMirthel().logIn(db::DataEnvironment::Person::Teacher,
                                                   teacher->value(QStringLiteral("T")).toInt(), {},
                                                   db::schema::samplePassword());
        if (outcome.result != db::DataEnvironment::LoginOutcome::Result::Ok)
            qWarning("The sample teacher's session was not opened");
    }

    // The installed database with the owner's login.
    db::Target ownerTarget() const
    {
        return m_fixture->engine() == db::Engine::SQLite ? db::Target::fromDbName(m_installed.dbName)
                                                         : m_fixture->target();
    }

    // The owner's connection, for arranging rows and reading them back.
    db::Connection& owner()
    {
        if (!m_owner) {
            m_owner = std::make_unique<db::Connection>(testsupport::DbFixture::uniqueName(QStringLiteral("owner")));
            m_owner->open(ownerTarget(), db::Access::ReadWrite, false);
        }
        return *m_owner;
    }

    // A teacher and a student with the given levels and statuses (M, A, S, D);
    // the new student's number.
    qint32 addStudent(const QList<QVariant>& levels, const QList<QVariant>& statuses,
                      const QVariant& bestScore = 0, const QVariant& bestTime = 0)
    {
        auto& con = owner();
        auto teacher = con.query(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""));
        const qint32 teacherNo = teacher->value(QStringLiteral("T")).toInt();
        auto typed = [](const QVariant& v, db::Param::Type t) {
            return v.isNull() ? db::Param::null(t) : db::Param{t, v};
        };
        db::Params params{db::Param::text(QStringLiteral("Test")), db::Param::text(QStringLiteral("Pupil")),
                          db::Param::lng(teacherNo), db::Param::integer(3)};
        for (const QVariant& l : levels)
            params << typed(l, db::Param::Type::Integer);
        for (const QVariant& s : statuses)
            params << typed(s, db::Param::Type::Integer);
        params << typed(bestScore, db::Param::Type::Integer) << typed(bestTime, db::Param::Type::Integer);
        con.execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", "
                                   "\"Student_Teacher_No\", \"Student_Year\", "
                                   "\"Student_MLevel\", \"Student_ALevel\", \"Student_SLevel\", \"Student_DLevel\", "
                                   "\"Student_MStatus\", \"Student_AStatus\", \"Student_SStatus\", \"Student_DStatus\", "
                                   "\"Student_BestScore\", \"Student_BestTime\") "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    params);
        auto last = con.query(QStringLiteral("SELECT MAX(\"Student_No\") AS \"N\" FROM \"mxStudents\""));
        return last->value(QStringLiteral("N")).toInt();
    }

    // One row of a query on the owner's connection.
    std::unique_ptr<db::Recordset> row(const QString& sql, const db::Params& params = {})
    {
        return owner().query(sql, params);
    }

private:
    std::unique_ptr<testsupport::DbFixture> m_fixture;
    db::schema::Installed m_installed;
    std::unique_ptr<db::Connection> m_owner;
};

// Declares `var`, an installed engine database for `engine`; skips the test
// when the engine is not available.
#define ENGINE_DB(var, engine)                                                                          \
    EngineDb var(engine);                                                                               \
    if (!var.fixture().skipReason().isEmpty())                                                          \
        QSKIP(qPrintable(var.fixture().skipReason()));                                                  \
    if (!var.fixture().error().isEmpty())                                                               \
        QFAIL(qPrintable(var.fixture().error()));                                                       \
    if (const QString problem = var.install(); !problem.isEmpty())                                      \
        QFAIL(qPrintable(problem));                                                                     \
    do {                                                                                                \
    } while (false)
