/*
 * Runs the setup tool as a child process, collects its exit code and output, and helps tests
 * prepare its target and check the results. A test takes an address from toolTarget(), passes it
 * to admin() and opens the same database itself through ownerTarget(). On PostgreSQL the address
 * carries no password: the tool finds it in its environment, and ownerTarget() falls back on the
 * fixture's own login.
 */
#include "admintool.h"

#include "database/dblogins.h"
#include "database/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testsupport {

QString adminProgram()
{
    const QString dir = qEnvironmentVariableIsSet("MIRTHEL_BIN_DIR") ? qEnvironmentVariable("MIRTHEL_BIN_DIR")
                                                                      : QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(QStringLiteral("mirthel-admin"));
}

QProcessEnvironment adminEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a test server the inherited environment is passed on unchanged.
    const QString server = DbFixture::pgServerUri();
    if (!server.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), db::Target::fromDbName(server).password);
    return env;
}

AdminRun admin(const QStringList& arguments)
{
    return admin(arguments, adminEnvironment());
}

AdminRun admin(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(adminProgram(), arguments);
    AdminRun r;
    // Also false when the program could not be started. The code then keeps its initial -1, the
    // same value a crash gives below.
    if (!p.waitForFinished(300000)) {
        r.err = QStringLiteral("mirthel-admin did not run: ") + p.errorString();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString describe(const AdminRun& r)
{
    // The two outputs are filled in by one call, so a "%3" inside the tool's own output is not
    // taken for a placeholder.
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3").arg(r.code).arg(r.out, r.err);
}

QSettings settingsIn(const QString& dir)
{
    return QSettings(QDir(dir).filePath(QStringLiteral("Mirthel/Quantora.conf")), QSettings::IniFormat);
}

int count(db::Connection& con, const QString& from)
{
    // The alias is quoted because PostgreSQL folds unquoted names to lower case. `from` goes into
    // the statement as it stands.
    return con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + from)->value(QStringLiteral("N")).toInt();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // The size comparison catches a short write, and flush() brings out errors that buffering
    // would hide.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

RolesDropped::~RolesDropped()
{
    // toolTarget() fills this in for PostgreSQL only, so an SQLite test has nothing to drop.
    if (database.isEmpty())
        return;
    // Roles belong to the server and outlive the database. PostgreSQL refuses to drop a role that
    // still has privileges in a database, which is why the database must go first. Errors end here
    // because an exception must not leave a destructor.
    try {
        db::Connection admin(DbFixture::uniqueName(QStringLiteral("admin-roles")));
        admin.open(db::Target::fromDbName(DbFixture::pgServerUri()), db::Access::ReadWrite, false);
        for (const QString& role :
             {db::classroomRoleName(database), db::readerRoleName(database), db::writerRoleName(database)})
            admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
    } catch (const db::Error&) {
    }
}

QString withoutPassword(const db::Target& target)
{
    return target.withLogin(target.user, QString()).toDbName();
}

QString toolTarget(const DbFixture& fixture, RolesDropped& roles, const QString& file)
{
    if (fixture.engine() == db::Engine::SQLite)
        return QDir(fixture.folder()).filePath(file);
    roles.database = fixture.target().database;
    return withoutPassword(fixture.target());
}

db::Target ownerTarget(const DbFixture& fixture, const QString& given)
{
    // An SQLite path is complete as given; a PostgreSQL address from toolTarget() lacks the
    // password.
    return fixture.engine() == db::Engine::SQLite ? db::Target::fromDbName(given) : fixture.target();
}

} // namespace testsupport
