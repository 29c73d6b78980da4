#pragma once
// The setup tool mirthel-admin as built, run by the tests that use it: its
// runs, where it is pointed on each engine, and the roles it leaves behind.
#include "database/connection.h"
#include "database/dblogins.h"
#include "database/recordset.h"
#include "support/dbfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>

struct Run {
    int code = -1;
    QString out;
    QString err;
};

inline QString adminProgram()
{
    const QString dir = qEnvironmentVariableIsSet("MIRTHEL_BIN_DIR") ? qEnvironmentVariable("MIRTHEL_BIN_DIR")
                                                                      : QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(QStringLiteral("mirthel-admin"));
}

// The owner's password reaches the tool as it should reach it: in
// PGPASSWORD, never on its command line.
inline QProcessEnvironment adminEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString server = testsupport::DbFixture::pgServerUri();
    if (!server.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), db::Target::fromDbName(server).password);
    return env;
}

inline Run admin(const QStringList& arguments)
{
    QProcess p;
    p.setProcessEnvironment(adminEnvironment());
    p.start(adminProgram(), arguments);
    Run r;
    if (!p.waitForFinished(300000)) {
        r.err = QStringLiteral("mirthel-admin did not run: ") + p.errorString();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

inline QString describe(const Run& r)
{
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3").arg(r.code).arg(r.out, r.err);
}

inline QSettings settingsIn(const QString& dir)
{
    return QSettings(QDir(dir).filePath(QStringLiteral("Mirthel/Quantora.conf")), QSettings::IniFormat);
}

inline int count(db::Connection& con, const QString& from)
{
    return con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + from)->value(QStringLiteral("N")).toInt();
}

// Drops the PostgreSQL roles of a database when the test ends (after the
// fixture has dropped the database itself: declare it first).
struct RolesDropped {
    QString database;
    ~RolesDropped()
    {
        if (database.isEmpty())
            return;
        try {
            db::Connection admin(testsupport::DbFixture::uniqueName(QStringLiteral("admin-roles")));
            admin.open(db::Target::fromDbName(testsupport::DbFixture::pgServerUri()), db::Access::ReadWrite, false);
            for (const QString& role : {db::readerRoleName(database), db::writerRoleName(database)})
                admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
        } catch (const db::Error&) {
        }
    }
};

inline QString withoutPassword(const db::Target& target)
{
    return target.withLogin(target.user, QString()).toDbName();
}

// Where the setup tool is pointed: a file in the fixture's folder (SQLite)
// or the fixture's database (PostgreSQL), whose roles then go at the end.
inline QString toolTarget(const testsupport::DbFixture& fixture, RolesDropped& roles, const QString& file)
{
    if (fixture.engine() == db::Engine::SQLite)
        return QDir(fixture.folder()).filePath(file);
    roles.database = fixture.target().database;
    return withoutPassword(fixture.target());
}

// The database the tool was pointed at, with the owner's login for this process.
inline db::Target ownerTarget(const testsupport::DbFixture& fixture, const QString& given)
{
    return fixture.engine() == db::Engine::SQLite ? db::Target::fromDbName(given) : fixture.target();
}
