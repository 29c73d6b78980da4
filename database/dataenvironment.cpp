/*
 * Creates the single DataEnvironment on demand from set-up values held outside it, opens its
 * connections and runs named commands into recordsets kept by name. A call such as qStudents goes
 * to run, which looks up the definition, checks the parameters, picks a connection, executes the
 * query and stores the result where rs finds it. The read-write connection opens during creation,
 * and a failure there is remembered and thrown again whenever a connection is asked for. The
 * set-up values are read when the object is built or a connection opens, so a later change leaves
 * open connections as they are until reset().
 */
#include "dataenvironment.h"
#include "datacommands.h"

#include "base/language.h"

#include <QAtomicInt>

namespace db {

namespace {

// Program-wide set-up, kept apart from the object so that it survives a
// reset.
struct Setup {
    QString dbName;
    QString settingsDir;
    // Without a value, targetFor reads the logins from settingsDir each time it needs them.
    std::optional<DbLogins> logins;
    SqliteJournal journal = SqliteJournal::Keep;
    DataEnvironment::OpenFailureReporter reporter;
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Empty before the first instance() and after reset(). Left alone, the object lives until the
// statics are destroyed at program exit.
std::unique_ptr<DataEnvironment>& theInstance()
{
    static std::unique_ptr<DataEnvironment> instance;
    return instance;
}

// rs() undoes this by dropping two characters, so the prefix and its mid(2) must change together.
QString recordsetNameOf(const QString& command)
{
    return QStringLiteral("rs") + command;
}

} // namespace

// --- Set-up ---------------------------------------------------------------

void DataEnvironment::setDbName(const QString& dbName)
{
    setup().dbName = dbName;
}

QString DataEnvironment::dbName()
{
    return setup().dbName;
}

void DataEnvironment::setSettingsDir(const QString& settingsDir)
{
    setup().settingsDir = settingsDir;
}

void DataEnvironment::setLogins(const std::optional<DbLogins>& logins)
{
    setup().logins = logins;
}

// The constructor copies this into the connection, so a change made later reaches only the next
// object.
void DataEnvironment::setSqliteJournal(SqliteJournal journal)
{
    setup().journal = journal;
}

void DataEnvironment::setOpenFailureReporter(OpenFailureReporter reporter)
{
    setup().reporter = std::move(reporter);
}

// A failed open is not tried again by later calls: the pointer is set, so they get the same object
// with its stored error until reset(). The reporter may itself call instance() without starting a
// second creation.
DataEnvironment& DataEnvironment::instance()
{
    auto& instance = theInstance();
    if (!instance) {
        // The object exists before it opens anything: a failed open leaves
        // it in place, and its next command fails.
        instance.reset(new DataEnvironment());
        instance->initialise();
    }
    return *instance;
}

// References taken earlier to the object, its connections or its recordsets are dangling after
// this.
void DataEnvironment::reset()
{
    theInstance().reset();
}

DataEnvironment::DataEnvironment()
{
    // Qt connection names are process-wide: a new object takes new ones.
    static QAtomicInt generation;
    // The counter's old value is used: the first object's names end in #0, those of the object
    // after a reset in #1.
    const QString suffix = QStringLiteral("#%1").arg(generation.fetchAndAddRelaxed(1));
    m_conReadOnly = std::make_unique<Connection>(QStringLiteral("deMirthel.conReadOnly") + suffix);
    m_conTestUpdates = std::make_unique<Connection>(QStringLiteral("deMirthel.conTestUpdates") + suffix);
    m_conReports = std::make_unique<Connection>(QStringLiteral("deMirthel.conReports") + suffix);
    // Has to come before initialise() opens this connection. The two read-only connections are
    // given no journal setting.
    m_conTestUpdates->setSqliteJournal(setup().journal);
}

DataEnvironment::~DataEnvironment()
{
    // Logging out needs the connection still open, so it comes before the closing below. An
    // exception leaving a destructor would end the program.
    try {
        logOut();
    } catch (const std::exception&) {
        // The session runs out on the server by itself.
    }
    // The connections are closed by hand here, before any member is destroyed, so the order of the
    // declarations alone would not get the recordsets out of the way in time.
    m_recordsets.clear();
    m_conReports->close();
    m_conReadOnly->close();
    m_conTestUpdates->close();
}

void DataEnvironment::initialise()
{
    try {
        // Opened directly and not through openOnFirstUse: a new object has no session to apply
        // yet.
        m_conTestUpdates->open(targetFor(Access::ReadWrite), Access::ReadWrite);
    } catch (const Error& e) {
        // Stored before the reporter runs, so that openError() already answers inside it.
        m_openError = e;
        if (setup().reporter)
            setup().reporter(e);
    }
}

// A configured role login wins over a user named in dbName, and each access level is decided by
// itself. With only a writer's login configured, ReadWrite uses it while ReadOnly falls back to
// the user in dbName or the database's role.
Target DataEnvironment::targetFor(Access access) const
{
    Target target = Target::fromDbName(setup().dbName);
    if (target.engine != Engine::PostgreSQL)
        return target; // SQLite: the read-only connections open the file read-only
    const DbLogins logins = setup().logins ? *setup().logins : readLogins(setup().settingsDir);
    const RoleLogin& role = access == Access::ReadOnly ? logins.reader : logins.writer;
    if (!role.isEmpty())
        return target.withLogin(role.user, role.password);
    if (!target.user.isEmpty())
        return target; // a login named in dbName, its password found by libpq
    // The database's own roles, their passwords found by libpq (~/.pgpass).
    return target.withLogin(access == Access::ReadOnly ? readerRoleName(target.database)
                                                       : writerRoleName(target.database),
                            QString());
}

// Throws a copy, so the same error can be reported any number of times. Nothing clears it during
// the object's life.
void DataEnvironment::ensureUsable() const
{
    if (m_openError)
        throw *m_openError;
}

Connection& DataEnvironment::openOnFirstUse(Connection& con, Access access)
{
    ensureUsable();
    if (!con.isOpen()) {
        // A login may have come before this connection was opened. attachSession skips closed
        // connections, so the session is applied here or the first query would run without it.
        con.open(targetFor(access), access);
        applySession(con);
    }
    return con;
}

Connection& DataEnvironment::conReadOnly()
{
    return openOnFirstUse(*m_conReadOnly, Access::ReadOnly);
}

Connection& DataEnvironment::conTestUpdates()
{
    // No opening is needed here: initialise() either opened the connection or left the error that
    // this throws.
    ensureUsable();
    return *m_conTestUpdates;
}

Connection& DataEnvironment::conReports()
{
    return openOnFirstUse(*m_conReports, Access::ReadOnly);
}

// --- Commands ---------------------------------------------------------------

QStringList DataEnvironment::commandNames()
{
    QStringList names;
    for (const commands::Command& c : commands::all())
        names << c.name;
    return names;
}

// The checks run before any query, so a usage error leaves the recordsets untouched. If the query
// itself throws, the map keeps the earlier, closed recordset.
void DataEnvironment::run(const QString& command, const Params& params)
{
    const commands::Command* def = commands::find(command);
    if (!def)
        throw Error::usage(QStringLiteral("There is no command named %1").arg(command));
    ensureUsable();
    const QString rsName = recordsetNameOf(command);
    if (isOpen(rsName))
        throw Error::usage(QStringLiteral("The recordset %1 is still open: close it before running %2 again")
                        .arg(rsName, command));
    if (params.size() != def->params.size())
        throw Error::usage(QStringLiteral("%1 takes %2 parameters, not %3")
                        .arg(command)
                        .arg(def->params.size())
                        .arg(params.size()));
    const Params typed = def->bind(params);

    Connection& con = def->connection == commands::On::TestUpdates ? conTestUpdates()
        : def->connection == commands::On::Reports                 ? conReports()
                                                                   : conReadOnly();
    std::unique_ptr<Recordset> result;
    // The hierarchical form is tested first and wins should a definition be updatable as well.
    if (def->isHierarchical())
        result = con.shape(def->sql, typed, def->childSql, {}, def->relations, def->childName);
    else if (def->isUpdatable())
        result = con.queryUpdatable(def->sql, typed, def->table, def->key);
    else
        result = con.query(def->sql, typed);
    // In the source language the order given by the SQL stands; in others the names are sorted
    // again by the rules of the user's locale.
    if (!def->nameOrder.isEmpty() && !app::inSourceLanguage())
        result->orderByNames(def->nameOrder, app::uiLocale());
    // Destroys the command's previous recordset, so a reference kept from an earlier rs() must not
    // be used after a new run.
    m_recordsets[rsName] = std::move(result);
}

// Bound as text, while the other commands taking a student number bind it as a 32-bit value.
void DataEnvironment::qScoreSummary(const QString& studentNo)
{
    run(QStringLiteral("qScoreSummary"), {Param::text(studentNo)});
}

void DataEnvironment::qStudentScoresGraph(qint32 studentNo)
{
    run(QStringLiteral("qStudentScoresGraph"), {Param::lng(studentNo)});
}

void DataEnvironment::qRankYear(qint16 year)
{
    run(QStringLiteral("qRankYear"), {Param::integer(year)});
}

// Parameters are matched by position: 16-bit values go through Param::integer, 32-bit ones through
// Param::lng.
void DataEnvironment::qRankClass(qint16 teacher, const QDateTime& date)
{
    run(QStringLiteral("qRankClass"), {Param::integer(teacher), Param::date(date)});
}

void DataEnvironment::qRankSchool()
{
    run(QStringLiteral("qRankSchool"));
}

void DataEnvironment::qControl()
{
    run(QStringLiteral("qControl"));
}

void DataEnvironment::mxThoughts()
{
    run(QStringLiteral("mxThoughts"));
}

void DataEnvironment::qLoginTeachers()
{
    run(QStringLiteral("qLoginTeachers"));
}

void DataEnvironment::qStudents(qint32 teacherNo)
{
    run(QStringLiteral("qStudents"), {Param::lng(teacherNo)});
}

void DataEnvironment::qScoreDetail(qint32 mathsKey)
{
    run(QStringLiteral("qScoreDetail"), {Param::lng(mathsKey)});
}

void DataEnvironment::qStudentLevels(qint32 studentNo)
{
    run(QStringLiteral("qStudentLevels"), {Param::lng(studentNo)});
}

void DataEnvironment::UpdStudentBest(qint32 studentNo)
{
    run(QStringLiteral("UpdStudentBest"), {Param::lng(studentNo)});
}

void DataEnvironment::qTeachers()
{
    run(QStringLiteral("qTeachers"));
}

void DataEnvironment::qUpdStudents()
{
    run(QStringLiteral("qUpdStudents"));
}

void DataEnvironment::VwTeachers()
{
    run(QStringLiteral("VwTeachers"));
}

void DataEnvironment::UpdControl()
{
    run(QStringLiteral("UpdControl"));
}

void DataEnvironment::repCertificatesMain()
{
    run(QStringLiteral("repCertificatesMain"));
}

void DataEnvironment::repCertificatesMain_Reprint()
{
    run(QStringLiteral("repCertificatesMain_Reprint"));
}

// run() checks only the number of parameters here, so dates passed in the wrong order are not
// noticed by that check.
void DataEnvironment::repMostImproved(const QDateTime& firstDate, const QDateTime& secondDate)
{
    run(QStringLiteral("repMostImproved"), {Param::date(firstDate), Param::date(secondDate)});
}

void DataEnvironment::repAchievement(const QDateTime& firstDate, const QDateTime& secondDate)
{
    run(QStringLiteral("repAchievement"), {Param::date(firstDate), Param::date(secondDate)});
}

void DataEnvironment::repUseage(const QDateTime& firstDate, const QDateTime& secondDate)
{
    run(QStringLiteral("repUseage"), {Param::date(firstDate), Param::date(secondDate)});
}

void DataEnvironment::repDifficulty(const QDateTime& firstDate, const QDateTime& secondDate)
{
    run(QStringLiteral("repDifficulty"), {Param::date(firstDate), Param::date(secondDate)});
}

void DataEnvironment::repStudentLevels()
{
    run(QStringLiteral("repStudentLevels"));
}

// --- Recordsets -------------------------------------------------------------

Recordset* DataEnvironment::findRecordset(const QString& recordsetName) const
{
    // A null result means the command has left nothing yet; a closed recordset is still found.
    const auto it = m_recordsets.find(recordsetName);
    return it == m_recordsets.end() ? nullptr : it->second.get();
}

Recordset& DataEnvironment::rs(const QString& recordsetName)
{
    if (Recordset* r = findRecordset(recordsetName))
        return *r;
    // Picks the message: "rsqStudents" before its first run gives "qStudents has not been run
    // yet", while "qStudents" without the prefix is reported as an unknown recordset.
    const bool known = recordsetName.startsWith(QLatin1String("rs")) && commands::find(recordsetName.mid(2));
    throw Error::usage(known ? QStringLiteral("%1 has not been run yet").arg(recordsetName.mid(2))
                      : QStringLiteral("There is no recordset named %1").arg(recordsetName));
}

// Unlike rs(), an unknown name does not throw: it gives false, just like a closed recordset.
bool DataEnvironment::isOpen(const QString& recordsetName) const
{
    const Recordset* r = findRecordset(recordsetName);
    return r && r->isOpen();
}

// The closed object stays in the map, so references to it hold until the command runs again or the
// environment goes.
void DataEnvironment::closeRecordset(const QString& recordsetName)
{
    if (Recordset* r = findRecordset(recordsetName); r && r->isOpen())
        r->close();
}

} // namespace db
