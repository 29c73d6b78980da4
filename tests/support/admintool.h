#pragma once
// Running the setup tool mirthel-admin as built, for the tests of its
// commands.
#include "database/connection.h"
#include "support/dbfixture.h"

#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace testsupport {

struct AdminRun {
    int code = -1;
    QString out;
    QString err;
};

// The built tool: in MIRTHEL_BIN_DIR, else beside the test.
QString adminProgram();
// The tool's environment: the owner's password of the test server reaches it
// as it should reach it, in PGPASSWORD, never on its command line.
QProcessEnvironment adminEnvironment();
// Runs it with `arguments` in that environment and waits for it (up to
// five minutes).
AdminRun admin(const QStringList& arguments);
// The same in another environment.
AdminRun admin(const QStringList& arguments, const QProcessEnvironment& environment);
// Exit status and both outputs, for failure messages.
QString describe(const AdminRun& run);

// The settings file the tool writes under --settings-dir DIR.
QSettings settingsIn(const QString& dir);
// SELECT COUNT(*) FROM `from` (a table, with a WHERE clause if wanted).
int count(db::Connection& con, const QString& from);
// Writes a file whole; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

// Drops the PostgreSQL roles of a database when the test ends (after the
// fixture has dropped the database itself: declare it first).
struct RolesDropped {
    QString database;
    ~RolesDropped();
};

// A PostgreSQL address with its login's password left out.
QString withoutPassword(const db::Target& target);

// Where the setup tool is pointed: a file in the fixture's folder (SQLite)
// or the fixture's database without the password (PostgreSQL), whose roles
// then go at the end.
QString toolTarget(const DbFixture& fixture, RolesDropped& roles, const QString& file);
// The database the tool was pointed at, with the owner's login for this
// process.
db::Target ownerTarget(const DbFixture& fixture, const QString& given);

} // namespace testsupport
