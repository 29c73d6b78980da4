// The statements the program runs on the data environment's connections,
// besides its named commands. Every value is a bound parameter.
#include "dataenvironment.h"
#include "recordingsql.h"
#include "password.h"
#include "schema.h"
#include "sqlvalue.h"
#include "statement.h"

namespace db {

using namespace recording;

namespace {

// The cast checks nothing: the value must lie between -32768 and 32767. Operators run from 0 to 3,
// well inside that.
qint16 smallValue(int value)
{
    return static_cast<qint16>(value);
}

} // namespace

// The name selects both the server's function and the local statement, so one parameter list has
// to suit both. The test is on the optional and not on the number: a server count of 0 is a
// finished write and must not run the statement again.
int DataEnvironment::runWrite(const QString& function, const Params& params)
{
    if (const auto n = countThroughServer(function, params))
        return *n;
    return conTestUpdates().execute(recording::write(function).sql, params);
}

// Reads the password column, which a classroom login may not do; holdsOnlySampleStudent therefore
// comes here only on other logins.
std::unique_ptr<Recordset> DataEnvironment::onlySampleStudentRows()
{
    return conReadOnly().query(QStringLiteral("SELECT \"Student_FName\" AS \"FName\", \"Student_LName\" AS \"LName\", "
                                              "\"Student_Password\" AS \"sPassword\" FROM \"mxStudents\""));
}

// --- Logins and the server's functions ----------------------------------------

namespace {

// These words are arguments of the server's login_salt, login and set_password functions, so they
// cannot be changed on this side alone.
QString personKind(DataEnvironment::Person person)
{
    return person == DataEnvironment::Person::Teacher ? QStringLiteral("teacher") : QStringLiteral("student");
}

} // namespace

// The last argument, false, makes PostgreSQL keep the setting for the whole connection and not
// just the current transaction. After a logout the same statement overwrites the former person's
// token. Closed connections are skipped and catch up in openOnFirstUse.
void DataEnvironment::applySession(Connection& con)
{
    if (con.isOpen() && con.isClassroom())
        con.runHidden(QStringLiteral("SELECT set_config('mirthel.session', $1, false)"), {m_session});
}

DataEnvironment::LoginOutcome DataEnvironment::logIn(Person person, qint32 number, const QVariant& stored,
                                                     const QString& typed)
{
    Connection& con = conTestUpdates();
    // Off a classroom login the check is local: no session is opened, no failure is counted here,
    // and the outcome is never Locked.
    if (!con.isClassroom())
        return {passwordMatches(stored, typed) ? LoginOutcome::Result::Ok : LoginOutcome::Result::Wrong, 0};
    // The previous person's session ends before the new password is checked, so a failed login
    // leaves nobody logged in.
    logOut();
    const QString kind = personKind(person);
    // The server hands out the hash's settings, never the hash: the
    // password is hashed here the same way and the server compares.
    const QVariant settings = con.callClassroom(QStringLiteral("login_salt"), {kind, number}).value(0).value(0);
    // Stays null when the server gives no settings or the hash cannot be made. The login call is
    // made even then, so that the server decides the outcome.
    QVariant proof;
    QVariant newHash;
    if (settings.toString() == QLatin1String("plain")) {
        proof = typed; // an older database's plain text, replaced by a hash on success
        // A plain password longer than the limit can still log in, but no hash is sent along to
        // replace it.
        if (passwordLength(typed) <= kPasswordMaxLength)
            newHash = hashPassword(typed);
    } else if (!settings.isNull()) {
        const QString hash = hashWithSettings(typed, settings.toString());
        if (!hash.isEmpty())
            proof = hash;
    }
    // The row holds the outcome, the session token and the seconds to wait. For example ("locked",
    // null, 30) becomes Locked with waitSeconds 30. An empty answer gives default values and so
    // counts as Wrong with no wait.
    const QVariantList row = con.callClassroom(QStringLiteral("login"), {kind, number, proof, newHash}).value(0);
    const QString outcome = row.value(0).toString();
    LoginOutcome result;
    result.waitSeconds = row.value(2).toInt();
    if (outcome == QLatin1String("ok")) {
        // Puts the token on all open connections before the caller sees Ok, so its next query
        // already runs as this person.
        attachSession(row.value(1).toString());
        result.result = LoginOutcome::Result::Ok;
    } else {
        result.result = outcome == QLatin1String("locked") ? LoginOutcome::Result::Locked : LoginOutcome::Result::Wrong;
    }
    return result;
}

void DataEnvironment::logOut()
{
    if (m_session.isEmpty())
        return;
    // Takes the member and not conTestUpdates(), which would throw the stored open error; the
    // destructor comes through here too.
    Connection& con = *m_conTestUpdates;
    // The logout call carries no token, so it has to run while the connection's setting still
    // holds it. Should the call throw, m_session is kept.
    if (con.isOpen() && con.isClassroom())
        con.callClassroom(QStringLiteral("logout"), {});
    attachSession({});
}

// Only the member is emptied; the connections' setting stays until another token is attached.
// Because m_session is then empty, the logOut() at the start of the next logIn does not end the
// detached session on the server.
QString DataEnvironment::detachSession()
{
    QString token;
    token.swap(m_session);
    return token;
}

void DataEnvironment::attachSession(const QString& token)
{
    if (token == m_session)
        return;
    // Assigned before the loop because applySession reads the member and not the argument.
    m_session = token;
    for (Connection* c : {m_conTestUpdates.get(), m_conReadOnly.get(), m_conReports.get()})
        applySession(*c);
}

// Two results must be kept apart: nullopt means this is no classroom login and nothing ran, an
// empty list means the function ran and returned no rows. A caller that mixed them up could write
// twice.
std::optional<QList<QVariantList>> DataEnvironment::throughServer(const QString& function, const Params& params)
{
    Connection& con = conTestUpdates();
    if (!con.isClassroom())
        return std::nullopt;
    return con.callClassroom(function, Statement::bind(params));
}

std::optional<int> DataEnvironment::countThroughServer(const QString& function, const Params& params)
{
    const auto rows = throughServer(function, params);
    if (!rows)
        return std::nullopt;
    // The count is the first column of the first row; an answer without rows gives 0.
    return rows->value(0).value(0).toInt();
}

// On a classroom login this check changes who is logged in. A wrong student password leaves no
// session, and a refused teacher login does the same though the result is still true. With no
// teachers the student's session remains.
bool DataEnvironment::holdsOnlySampleStudent()
{
    if (conTestUpdates().isClassroom()) {
        // The password column cannot be read here: the server checks the
        // sample student's password by a login. The first run then goes on
        // under the administrator's session (the first teacher, while it
        // still has the sample password), which the first-run dialog saves
        // the family with.
        auto students = conReadOnly().query(
            QStringLiteral("SELECT \"Student_No\", \"Student_FName\", \"Student_LName\" FROM \"mxStudents\""));
        // Count and names are compared before any login, so a school with real students causes no
        // failed attempt that the server would count.
        if (students->recordCount() != 1 || students->value(QStringLiteral("Student_FName")).toString() != QLatin1String("Sample")
            || students->value(QStringLiteral("Student_LName")).toString() != QLatin1String("Student"))
            return false;
        if (logIn(Person::Student, students->value(QStringLiteral("Student_No")).toInt(), {}, schema::samplePassword())
                .result
            != LoginOutcome::Result::Ok)
            return false;
        auto teachers = conReadOnly().query(QStringLiteral("SELECT \"Teacher_No\" FROM \"qTeachers\" ORDER BY ")
                                            + schema::teachersByNameSql());
        if (teachers->recordCount() > 0) {
            teachers->moveFirst();
            // The outcome is not looked at: the answer concerns only the student, who has already
            // been confirmed.
            logIn(Person::Teacher, teachers->value(QStringLiteral("Teacher_No")).toInt(), {}, schema::samplePassword());
        }
        return true;
    }
    const auto rows = onlySampleStudentRows();
    if (rows->recordCount() != 1)
        return false;
    rows->moveFirst();
    return rows->value(QStringLiteral("FName")).toString() == QLatin1String("Sample")
        && rows->value(QStringLiteral("LName")).toString() == QLatin1String("Student")
        && passwordMatches(rows->value(QStringLiteral("sPassword")), schema::samplePassword());
}

namespace {

// No row back from the update means that the student does not exist, and both flags stay false.
// Otherwise holdsNewBest compares the best columns handed back with this test.
StudentWritten studentWritten(Recordset& row, const StudentAfterTest& s)
{
    if (row.recordCount() == 0)
        return {};
    row.moveFirst();
    return {true, holdsNewBest(row.value(QStringLiteral("Student_BestScore")),
                               row.value(QStringLiteral("Student_BestTime")),
                               row.value(QStringLiteral("Student_BestDate")), s)};
}

} // namespace

void DataEnvironment::addScore(const ScoreRecord& s)
{
    // Any answer from the server, even one without rows, means the score has been handled there;
    // the insert runs only on nullopt.
    if (!throughServer(QStringLiteral("add_score"), scoreParams(s)))
        conTestUpdates().execute(scoreInsert(), scoreParams(s));
}

std::unique_ptr<Recordset> DataEnvironment::levelPassedRows(qint32 studentNo, int levelOperator, int levelNo)
{
    return conTestUpdates().query(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE (\"Student_No\" = ?) "
                                                 "AND (\"Level_Operator\" = ?) AND (\"Level_No\" = ?)"),
                                  {Param::lng(studentNo), Param::integer(smallValue(levelOperator)),
                                   Param::integer(smallValue(levelNo))});
}

bool DataEnvironment::recordLevelPassed(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& passed)
{
    // The unique key of (student, operator, level) keeps the first row, also
    // when another computer records the same level at the same moment.
    const Params params = levelsPassedParams(studentNo, {{levelOperator, levelNo}}, passed);
    // A count of 0 from the server means the level was already there: false is returned and no
    // local insert follows.
    if (const auto n = countThroughServer(QStringLiteral("record_level_passed"), params))
        return *n > 0;
    // The 1 must match the single level packed into params above.
    return conTestUpdates().execute(levelsPassedInsert(1), params) > 0;
}

StudentWritten DataEnvironment::updateStudentAfterTest(const StudentAfterTest& student)
{
    if (const auto rows = throughServer(QStringLiteral("update_student_after_test"), studentParams(student))) {
        if (rows->isEmpty())
            return {};
        const QVariantList& r = rows->first();
        // Server rows are read by position: best score, best time, best date, the order in which
        // studentWritten reads them by name.
        return {true, holdsNewBest(r.value(0), r.value(1), r.value(2), student)};
    }
    const auto row = conTestUpdates().query(studentUpdate(), studentParams(student));
    return studentWritten(*row, student);
}

// Callers must tell three results apart: nullopt means nothing was done and the separate steps are
// still needed, found false means the student has no row, and found true carries the new-best
// answer. On a classroom login it also works inside the caller's transaction.
std::optional<StudentWritten> DataEnvironment::recordTestAtOnce(const ScoreRecord& score,
                                                                const QList<LevelPassed>& passed,
                                                                const QDateTime& passedDate,
                                                                const StudentAfterTest& student)
{
    Connection& con = conTestUpdates();
    if (con.isClassroom() && passed.size() <= kRiseSlots) {
        // One call: the server's function is all or nothing. Inside a
        // transaction of the caller it runs under a savepoint, so that a
        // refused test leaves the transaction usable for the step-by-step
        // way and the work before it.
        std::optional<QList<QVariantList>> rows;
        const auto call = [&] {
            // The classroom test above has passed, so this yields a list and never nullopt, and
            // rows can be dereferenced below.
            rows = throughServer(QStringLiteral("record_test"), recordTestParams(score, passed, passedDate, student));
        };
        if (con.inTransaction())
            con.transaction(call);
        else
            call();
        if (rows->isEmpty())
            return StudentWritten {};
        const QVariantList& r = rows->first();
        return StudentWritten {true, holdsNewBest(r.value(0), r.value(1), r.value(2), student)};
    }
    // A classroom login with more levels than kRiseSlots also arrives here and is turned away by
    // the last condition.
    if (con.engine() != Engine::PostgreSQL || con.inTransaction() || passed.size() > kRiseSlots)
        return std::nullopt;
    // The row read straight off the statement: no recordset for one row.
    StudentWritten written;
    // Without a returned row the callback does not run, and written keeps found as false.
    con.forEachRow(recordTestText(), recordTestParams(score, passed, passedDate, student), [&](const QSqlQuery& row) {
        written = {true, holdsNewBest(row.value(0), row.value(1), row.value(2), student)};
    });
    return written;
}

void DataEnvironment::prepareTestRecording()
{
    Connection& con = conTestUpdates();
    // The same conditions under which recordTestAtOnce uses this text. A classroom login calls the
    // server's function instead, so there is nothing to prepare.
    if (con.engine() == Engine::PostgreSQL && !con.inTransaction() && !con.isClassroom())
        con.prepare(recordTestText());
}

int DataEnvironment::studentCount()
{
    auto rs = conTestUpdates().query(
        QStringLiteral("SELECT COUNT(\"Student_No\") AS \"RecCount\" FROM \"mxStudents\""));
    // COUNT without grouping gives one row even for an empty table, so the value is read without
    // checking for a row.
    return rs->value(QStringLiteral("RecCount")).toInt();
}

bool DataEnvironment::studentExists(qint32 studentNo)
{
    return conTestUpdates()
               .query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE (\"Student_No\" = ?)"),
                      {Param::lng(studentNo)})
               ->recordCount()
        > 0;
}

int DataEnvironment::deleteStudent(qint32 studentNo)
{
    return runWrite(QStringLiteral("delete_student"), {Param::lng(studentNo)});
}

std::unique_ptr<Recordset> DataEnvironment::studentsOfTeacher(qint32 teacherNo)
{
    return conReadOnly().query(
        QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE (\"Student_Teacher_No\" = ?)"),
        {Param::lng(teacherNo)});
}

int DataEnvironment::deleteTeacher(qint32 teacherNo)
{
    return runWrite(QStringLiteral("delete_teacher"), {Param::lng(teacherNo)});
}

namespace {

// A new password's hash into the person's row; on a classroom login
// through the server's function, which checks the session's right to it.
void storePassword(Connection& con, DataEnvironment::Person person, qint32 number, const QString& typed)
{
    // Hashed before the two ways part, so neither of them sends the typed password to the
    // database.
    const QString hash = hashPassword(typed);
    if (con.isClassroom()) {
        con.callClassroom(QStringLiteral("set_password"), {personKind(person), number, hash});
        return;
    }
    const bool teacher = person == DataEnvironment::Person::Teacher;
    // Table and column names cannot be bound, so they are filled in from fixed literals, while
    // hash and number stay bound. For a teacher this gives UPDATE "mxTeachers" SET
    // "Teacher_Password" = ? WHERE ("Teacher_No" = ?), with the hash first and the number second.
    con.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3 = ?)")
                    .arg(teacher ? QStringLiteral("\"mxTeachers\"") : QStringLiteral("\"mxStudents\""),
                         teacher ? QStringLiteral("\"Teacher_Password\"") : QStringLiteral("\"Student_Password\""),
                         teacher ? QStringLiteral("\"Teacher_No\"") : QStringLiteral("\"Student_No\"")),
                {Param::text(hash), Param::lng(number)});
}

} // namespace

void DataEnvironment::setStudentPassword(qint32 studentNo, const QString& typed)
{
    storePassword(conTestUpdates(), Person::Student, studentNo, typed);
}

void DataEnvironment::setTeacherPassword(qint32 teacherNo, const QString& typed)
{
    storePassword(conTestUpdates(), Person::Teacher, teacherNo, typed);
}

// Each call moves everybody on again: run twice, it adds two years.
int DataEnvironment::moveAllStudentsUpAYear()
{
    return runWrite(QStringLiteral("move_all_students_up_a_year"), {});
}

int DataEnvironment::purgeScoresBefore(const QDate& day)
{
    // Every row before the day goes, or none does.
    Connection& con = conTestUpdates();
    int deleted = 0;
    // The day is bound as its midnight: for 1 September the limit is 1 September 00:00, so a score
    // from 23:59 the evening before goes and one from that morning stays. If the transaction
    // throws, no count is returned.
    con.transaction([&] { deleted = runWrite(QStringLiteral("purge_scores_before"), {Param::date(QDateTime(day, QTime(0, 0)))}); });
    return deleted;
}

int DataEnvironment::markCertificatePrinted(qint32 studentNo, int levelOperator, int levelNo, const QDateTime& printed)
{
    // The printed date comes first here although it is the method's last argument; the values are
    // bound by position, so this order has to stay in step with the statement and the server's
    // function.
    return runWrite(QStringLiteral("mark_certificate_printed"),
                    {Param::date(printed), Param::lng(studentNo), Param::integer(smallValue(levelOperator)),
                     Param::integer(smallValue(levelNo))});
}

} // namespace db
