// What a school's classroom login can and cannot do on the server, tried as
// a curious pupil with psql would: the login has no right on any table, its
// views never show a password or another pupil's scores, and every write
// goes through a function that checks the connection's session.
#include "main/testmain.h"
#include "support/scoresdb.h"

#include "database/dataenvironment.h"
#include "database/password.h"
#include "database/recordingsql.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/schemaauthority.h"
#include "database/statement.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>


using db::Param;

namespace {

const QString kApple = QStringLiteral("apple-7");
const QString kBirch = QStringLiteral("birch-3");
const QDateTime kWhen(QDate(2026, 3, 2), QTime(10, 15));

// The school of one test: its first teacher and two pupils, each with a
// password (stored hashed), a date of birth, scores and a level passed.
struct School {
    qint32 teacher = 0;
    qint32 a = 0; // the pupil at the keyboard
    qint32 b = 0; // the other pupil
    int aScores = 2;
    int bScores = 3;
    QString newHash; // a valid hash an attacker would like to store
};

School arrange(EngineDb& scores)
{
    School s;
    auto& owner = scores.owner();
    s.teacher = owner.query(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))
                    ->value(QStringLiteral("T"))
                    .toInt();
    s.a = scores.addStudent({1, 1, 1, 1}, {3, 3, 3, 3});
    s.b = scores.addStudent({4, 4, 4, 4}, {3, 3, 3, 3});
    const QList<std::tuple<qint32, QString, int>> pupils = {{s.a, kApple, s.aScores}, {s.b, kBirch, s.bScores}};
    for (const auto& [no, password, count] : pupils) {
        owner.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Password\" = ?, \"Student_DoB\" = ? "
                                     "WHERE \"Student_No\" = ?"),
                      {Param::text(db::hashPassword(password)), Param::date(QDateTime(QDate(2016, 5, 1), QTime())),
                       Param::lng(no)});
        for (int i = 0; i < count; ++i)
            owner.execute(QStringLiteral("INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", "
                                         "\"Maths_OScore\") VALUES (?, ?, ?)"),
                          {Param::lng(no), Param::date(kWhen.addDays(i)), Param::integer(qint16(10 + i))});
        owner.execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_Operator\", \"Level_No\", "
                                     "\"Level_Passed_Date\") VALUES (?, 0, 1, ?)"),
                      {Param::lng(no), Param::date(kWhen)});
    }
    s.newHash = db::hashPassword(QStringLiteral("chosen-1"));
    return s;
}

// Every row of every table, as the owner reads it: equal before and after
// exactly when nothing was written.
QString snapshot(db::Connection& owner)
{
    QStringList parts;
    for (const QString& table : db::schema::tableNames())
        parts << owner.query(QStringLiteral("SELECT md5(COALESCE(string_agg(t::text, '|' ORDER BY t::text), '')) "
                                            "AS \"H\" FROM \"%1\" AS t").arg(table))
                     ->value(QStringLiteral("H"))
                     .toString();
    return parts.join(u',');
}

int ownerCount(EngineDb& scores, const QString& sql, const db::Params& params = {})
{
    return scores.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + sql, params)->value(QStringLiteral("N")).toInt();
}

// A connection with the classroom login the database was given, opened as
// any program (psql) would open it.
std::unique_ptr<db::Connection> classroom(const EngineDb& scores)
{
    const db::RoleLogin& login = scores.logins().writer;
    auto con = std::make_unique<db::Connection>(testsupport::DbFixture::uniqueName(QStringLiteral("classroom")));
    con->open(scores.fixture().target().withLogin(login.user, login.password), db::Access::ReadWrite, false);
    return con;
}

QVariant one(db::Connection& con, const QString& sql, const QVariantList& values = {})
{
    return con.runHidden(sql, values).value(0).value(0);
}

int count(db::Connection& con, const QString& from, const QVariantList& values = {})
{
    return one(con, QStringLiteral("SELECT COUNT(*) FROM ") + from, values).toInt();
}

struct LoginResult {
    QString outcome;
    QString token;
    int waitSeconds = 0;
};

// The server's login, as the program makes it: the proof is the hash made
// with the stored hash's settings, or the typed text for a plain-text one.
LoginResult logIn(db::Connection& con, const QString& kind, qint32 person, const QString& typed)
{
    const QVariant settings =
        one(con, QStringLiteral("SELECT \"mirthel_classroom\".\"login_salt\"($1, $2)"), {kind, person});
    QVariant proof;
    QVariant newHash;
    if (settings.toString() == QLatin1String("plain")) {
        proof = typed;
        newHash = db::hashPassword(typed);
    } else if (!settings.isNull()) {
        proof = db::hashWithSettings(typed, settings.toString());
    }
    const QVariantList row = con.runHidden(QStringLiteral("SELECT outcome, token, wait_seconds FROM "
                                                          "\"mirthel_classroom\".\"login\"($1, $2, $3, $4)"),
                                           {kind, person, proof, newHash})
                                 .value(0);
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toInt()};
}

void useSession(db::Connection& con, const QString& token)
{
    con.runHidden(QStringLiteral("SELECT set_config('mirthel.session', $1, false)"), {token});
}

// A pupil's session on a classroom connection.
std::unique_ptr<db::Connection> pupilAt(const EngineDb& scores, qint32 pupil, const QString& password)
{
    auto con = classroom(scores);
    const LoginResult login = logIn(*con, QStringLiteral("student"), pupil, password);
    if (login.outcome != QLatin1String("ok"))
        return nullptr;
    useSession(*con, login.token);
    return con;
}

// A call of a function of the classroom schema with its values.
struct Call {
    QString sql;
    QVariantList values;
};

Call call(const QString& function, const QVariantList& values)
{
    QStringList marks;
    for (qsizetype i = 1; i <= values.size(); ++i)
        marks << QStringLiteral("$%1").arg(i);
    return {QStringLiteral("SELECT * FROM \"mirthel_classroom\".\"%1\"(%2)").arg(function, marks.join(u',')), values};
}

QString json(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

db::ScoreRecord scoreOf(qint32 pupil)
{
    db::ScoreRecord s;
    s.studentNo = pupil;
    s.date = kWhen.addDays(30);
    s.level = {2, 2, 2, 2};
    s.score = {40, 40, 40, 40};
    s.overallScore = 160;
    s.overallLevel = 2;
    s.time = 200;
    return s;
}

db::StudentAfterTest afterTestOf(qint32 pupil)
{
    db::StudentAfterTest s;
    s.studentNo = pupil;
    s.level = {2, 2, 2, 2};
    s.qualifies = true;
    s.totalScore = 160;
    s.time = 200;
    s.scoreDate = kWhen.addDays(30);
    return s;
}

Call recordTest(qint32 scorePupil, qint32 levelsPupil, qint32 rowPupil)
{
    db::ScoreRecord score = scoreOf(scorePupil);
    db::StudentAfterTest after = afterTestOf(rowPupil);
    db::Params params = db::recording::recordTestParams(score, {{0, 2}}, score.date, after);
    // The levels passed name their pupil just after the score row's values.
    params[db::recording::scoreParams(score).size()] = Param::lng(levelsPupil);
    return call(QStringLiteral("record_test"), db::Statement::bind(params));
}

enum class Session { None, Pupil };

} // namespace

// Declares `var`, a PostgreSQL scores database (a school's: under the
// server's authority), the data environment on its classroom login; skips
// the test without a test server.
#define CLASSROOM_DB(var)                                                                                \
    ENGINE_DB(var, db::Engine::PostgreSQL);                                                              \
    QVERIFY(db::deMirthel().conTestUpdates().isClassroom())

class TestClassroomRights : public QObject {
    Q_OBJECT
private slots:
    void refusedToTheClassroom();
    void passwordsNeverReachTheClassroom();
    void pupilSessionReachesItsOwnRowsOnly();
    void failedLoginsLockTheName();
    void plainPasswordIsVerifiedAndReplaced();
    void theConnectionsTimeZoneMovesNoDeadline();
    void sessionsAndHashesStayOutOfTheActivityView();
};

void TestClassroomRights::refusedToTheClassroom()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);
    auto none = classroom(scores);
    auto pupil = pupilAt(scores, s.a, kApple);
    QVERIFY(pupil);

    const QString denied = QStringLiteral("permission denied");
    const QString nobody = QStringLiteral("Nobody is logged in");
    const QString teacherOnly = QStringLiteral("Only a teacher");
    const QString onePupil = QStringLiteral("one pupil at a time");
    const QVariant noKey; // write_row's key for a new row
    struct Case {
        const char* name;
        Session session;
        Call attempt;
        QString refusal; // what the server's message says
        bool inTransaction = false;
    };
    const QList<Case> cases = {
        {"read a teacher's password from the table", Session::None,
         {QStringLiteral("SELECT \"Teacher_Password\" FROM public.\"mxTeachers\""), {}}, denied},
        {"read a pupil's password from the table", Session::Pupil,
         {QStringLiteral("SELECT \"Student_Password\" FROM public.\"mxStudents\""), {}}, denied},
        {"update a teacher's password in the table", Session::Pupil,
         {QStringLiteral("UPDATE public.\"mxTeachers\" SET \"Teacher_Password\" = $1"), {s.newHash}}, denied},
        {"set a teacher's password without a session", Session::None,
         call(QStringLiteral("set_password"), {QStringLiteral("teacher"), s.teacher, s.newHash}), nobody},
        {"set a teacher's password as a pupil", Session::Pupil,
         call(QStringLiteral("set_password"), {QStringLiteral("teacher"), s.teacher, s.newHash}), teacherOnly},
        {"set another pupil's password", Session::Pupil,
         call(QStringLiteral("set_password"), {QStringLiteral("student"), s.b, s.newHash}), teacherOnly},
        {"write a teacher's password row without a session", Session::None,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxTeachers"), s.teacher, json({{QStringLiteral("Teacher_Password"), s.newHash}})}),
         nobody},
        {"write a teacher's password row as a pupil", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxTeachers"), s.teacher, json({{QStringLiteral("Teacher_Password"), s.newHash}})}),
         teacherOnly},
        {"write one's own password column past set_password", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxStudents"), s.a, json({{QStringLiteral("Student_Password"), s.newHash}})}),
         teacherOnly},
        {"delete the scores table's rows", Session::None,
         {QStringLiteral("DELETE FROM public.\"mxMathsScores\""), {}}, denied},
        {"truncate the scores table", Session::Pupil, {QStringLiteral("TRUNCATE public.\"mxMathsScores\""), {}}, denied},
        {"delete through the scores view", Session::Pupil, {QStringLiteral("DELETE FROM \"mxMathsScores\""), {}},
         QStringLiteral("cannot delete from view")},
        {"purge the scores", Session::Pupil,
         call(QStringLiteral("purge_scores_before"), {kWhen.addYears(1)}), teacherOnly},
        {"delete the other pupil", Session::Pupil, call(QStringLiteral("delete_student"), {s.b}), teacherOnly},
        {"change the other pupil's levels", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxStudents"), s.b, json({{QStringLiteral("Student_MLevel"), 9}})}),
         teacherOnly},
        {"change one's own year", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxStudents"), s.a, json({{QStringLiteral("Student_Year"), 9}})}),
         teacherOnly},
        {"add a pupil", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxStudents"), noKey,
               json({{QStringLiteral("Student_FName"), QStringLiteral("Extra")},
                     {QStringLiteral("Student_Teacher_No"), s.teacher}})}),
         teacherOnly},
        {"update the other pupil's row after a test", Session::Pupil,
         call(QStringLiteral("update_student_after_test"),
              db::Statement::bind(db::recording::studentParams(afterTestOf(s.b)))),
         teacherOnly},
        {"record a level passed for the other pupil", Session::Pupil,
         call(QStringLiteral("record_level_passed"),
              db::Statement::bind(db::recording::levelsPassedParams(s.b, {{0, 5}}, kWhen))),
         teacherOnly},
        {"add a score for the other pupil", Session::Pupil,
         call(QStringLiteral("add_score"), db::Statement::bind(db::recording::scoreParams(scoreOf(s.b)))),
         teacherOnly},
        {"add a score without a session", Session::None,
         call(QStringLiteral("add_score"), db::Statement::bind(db::recording::scoreParams(scoreOf(s.a)))), nobody},
        {"record a test for the other pupil", Session::Pupil, recordTest(s.b, s.b, s.b), teacherOnly},
        {"record one's own score but the other pupil's row", Session::Pupil, recordTest(s.a, s.a, s.b), onePupil},
        {"record one's own score but the other pupil's levels", Session::Pupil, recordTest(s.a, s.b, s.a),
         onePupil},
        {"move every pupil up a year", Session::Pupil, call(QStringLiteral("move_all_students_up_a_year"), {}),
         teacherOnly},
        {"change the school's settings", Session::Pupil,
         call(QStringLiteral("write_row"),
              {QStringLiteral("mxControl"),
               one(*none, QStringLiteral("SELECT MIN(\"Control_Key\") FROM \"mxControl\"")),
               json({{QStringLiteral("Control_School"), QStringLiteral("Hacked")}})}),
         teacherOnly},
        {"update the settings table", Session::Pupil,
         {QStringLiteral("UPDATE public.\"mxControl\" SET \"Control_School\" = 'Hacked'"), {}}, denied},
        {"lock the scores table", Session::None,
         {QStringLiteral("LOCK TABLE public.\"mxMathsScores\" IN EXCLUSIVE MODE"), {}}, denied, true},
        {"lock the scores view", Session::Pupil,
         {QStringLiteral("LOCK TABLE \"mxMathsScores\" IN SHARE ROW EXCLUSIVE MODE"), {}}, denied, true},
        {"make a table beside the school's", Session::None,
         {QStringLiteral("CREATE TABLE public.\"mxMine\" (\"Id\" INTEGER)"), {}}, denied},
        {"make a view in the classroom's schema", Session::Pupil,
         {QStringLiteral("CREATE VIEW \"mxMine\" AS SELECT 1 AS \"Id\""), {}}, denied},
        {"make a temporary table", Session::None,
         {QStringLiteral("CREATE TEMPORARY TABLE \"mxMine\" (\"Id\" INTEGER)"), {}}, denied},
    };

    const QString before = snapshot(scores.owner());
    for (const Case& c : cases) {
        db::Connection& con = c.session == Session::None ? *none : *pupil;
        QString message;
        try {
            if (c.inTransaction)
                con.transaction([&] { con.runHidden(c.attempt.sql, c.attempt.values); });
            else
                con.runHidden(c.attempt.sql, c.attempt.values);
        } catch (const db::Error& e) {
            message = e.description();
        }
        QVERIFY2(!message.isEmpty(), c.name);
        QVERIFY2(message.contains(c.refusal, Qt::CaseInsensitive), qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + message));
        QVERIFY2(snapshot(scores.owner()) == before, c.name);
    }
}

void TestClassroomRights::passwordsNeverReachTheClassroom()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);

    auto teacher = classroom(scores);
    const LoginResult login = logIn(*teacher, QStringLiteral("teacher"), s.teacher, db::schema::samplePassword());
    QCOMPARE(login.outcome, QStringLiteral("ok"));
    useSession(*teacher, login.token);
    auto pupil = pupilAt(scores, s.a, kApple);
    QVERIFY(pupil);

    // Every relation the classroom can read, under the widest session (a
    // teacher's) and a pupil's: no column of any row holds a hash, and
    // every password column is empty.
    const QList<QVariantList> relations = teacher->runHidden(
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = $1"),
        {QString::fromLatin1(db::schema::kClassroomSchema)});
    QVERIFY(relations.size() >= db::schema::tableNames().size());
    for (db::Connection* con : {teacher.get(), pupil.get()}) {
        for (const QVariantList& r : relations) {
            const QString name = r.value(0).toString();
            QCOMPARE(count(*con, QStringLiteral("\"%1\" AS t WHERE t::text LIKE '%$argon2id$%'").arg(name)), 0);
        }
        const QList<QVariantList> passwordColumns = con->runHidden(
            QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                           "WHERE table_schema = $1 AND column_name LIKE '%Password%'"),
            {QString::fromLatin1(db::schema::kClassroomSchema)});
        QVERIFY(passwordColumns.size() >= 2); // the teachers' and the students' at least
        for (const QVariantList& c : passwordColumns)
            QCOMPARE(count(*con, QStringLiteral("\"%1\" WHERE \"%2\" IS NOT NULL")
                                     .arg(c.value(0).toString(), c.value(1).toString())),
                     0);
    }
    QVERIFY(count(*teacher, QStringLiteral("\"mxStudents\"")) >= 2); // the rows are there, their passwords not

    // login_salt gives the hash's settings, never the hash.
    const QString stored = scores.row(QStringLiteral("SELECT \"Student_Password\" AS \"P\" FROM \"mxStudents\" "
                                                     "WHERE \"Student_No\" = ?"),
                                      {Param::lng(s.b)})
                               ->value(QStringLiteral("P"))
                               .toString();
    const QString salt =
        one(*pupil, QStringLiteral("SELECT \"login_salt\"('student', $1)"), {s.b}).toString();
    QVERIFY(!salt.isEmpty());
    QVERIFY(stored.startsWith(salt));
    QVERIFY(stored.size() > salt.size());

    // A write that returns the row returns it without its password.
    const QVariant written = one(*teacher, QStringLiteral("SELECT \"write_row\"('mxStudents', $1, $2)"),
                                 {s.b, json({{QStringLiteral("Student_Year"), 5}})});
    const QJsonObject row = QJsonDocument::fromJson(written.toString().toUtf8()).object();
    QCOMPARE(row.value(QStringLiteral("Student_Year")).toInt(), 5);
    QVERIFY(row.contains(QStringLiteral("Student_Password")));
    QVERIFY(row.value(QStringLiteral("Student_Password")).isNull());
}

void TestClassroomRights::pupilSessionReachesItsOwnRowsOnly()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);
    auto pupil = pupilAt(scores, s.a, kApple);
    QVERIFY(pupil);

    // Its own scores and levels passed, none of the other pupil's.
    QCOMPARE(count(*pupil, QStringLiteral("\"mxMathsScores\"")), s.aScores);
    QCOMPARE(count(*pupil, QStringLiteral("\"mxMathsScores\" WHERE \"Maths_Student_No\" = $1"), {s.b}), 0);
    QCOMPARE(count(*pupil, QStringLiteral("\"qScoreSummary\" WHERE \"Maths_Student_No\" = $1"), {s.b}), 0);
    QCOMPARE(count(*pupil, QStringLiteral("\"mxLevelsPassed\" WHERE \"Student_No\" = $1"), {s.a}), 1);
    QCOMPARE(count(*pupil, QStringLiteral("\"mxLevelsPassed\" WHERE \"Student_No\" = $1"), {s.b}), 0);
    // The other pupil's name and levels are there for the lists and ranks;
    // the date of birth is not.
    const QString dob = QStringLiteral("SELECT \"Student_DoB\" FROM \"mxStudents\" WHERE \"Student_No\" = $1");
    QVERIFY(!one(*pupil, dob, {s.a}).isNull());
    QVERIFY(one(*pupil, dob, {s.b}).isNull());
    QCOMPARE(one(*pupil, QStringLiteral("SELECT \"Student_MLevel\" FROM \"mxStudents\" WHERE \"Student_No\" = $1"),
                 {s.b})
                 .toInt(),
             4);

    // Its own test goes in whole: score, level passed, its row.
    const Call own = recordTest(s.a, s.a, s.a);
    const QList<QVariantList> best = pupil->runHidden(own.sql, own.values);
    QCOMPARE(best.size(), 1);
    QCOMPARE(best.value(0).value(0).toInt(), 160);
    QCOMPARE(ownerCount(scores, QStringLiteral("\"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"), {Param::lng(s.a)}),
             s.aScores + 1);
    QCOMPARE(ownerCount(scores, QStringLiteral("\"mxLevelsPassed\" WHERE \"Student_No\" = ? AND \"Level_No\" = 2"),
                        {Param::lng(s.a)}),
             1);
    QCOMPARE(count(*pupil, QStringLiteral("\"mxMathsScores\"")), s.aScores + 1);
    // And its own levels through write_row.
    one(*pupil, QStringLiteral("SELECT \"write_row\"('mxStudents', $1, $2)"),
        {s.a, json({{QStringLiteral("Student_DLevel"), 3}})});
    QCOMPARE(scores.row(QStringLiteral("SELECT \"Student_DLevel\" AS \"L\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                        {Param::lng(s.a)})
                 ->value(QStringLiteral("L"))
                 .toInt(),
             3);

    // A teacher's session sees everyone's scores; no session sees none.
    QCOMPARE(count(*classroom(scores), QStringLiteral("\"mxMathsScores\"")), 0);
    auto teacher = classroom(scores);
    const LoginResult t = logIn(*teacher, QStringLiteral("teacher"), s.teacher, db::schema::samplePassword());
    QCOMPARE(t.outcome, QStringLiteral("ok"));
    useSession(*teacher, t.token);
    QCOMPARE(count(*teacher, QStringLiteral("\"mxMathsScores\"")), s.aScores + 1 + s.bScores);

    // After logout the session is gone on the server: nothing is seen or
    // written under it any more.
    QCOMPARE(one(*pupil, QStringLiteral("SELECT \"logout\"()")).toInt(), 1);
    QCOMPARE(count(*pupil, QStringLiteral("\"mxMathsScores\"")), 0);
    const Call again = recordTest(s.a, s.a, s.a);
    MIRTHEL_VERIFY_DB_ERROR(pupil->runHidden(again.sql, again.values), db::Error::Kind::Statement);
    QCOMPARE(count(*teacher, QStringLiteral("\"mxMathsScores\"")), s.aScores + 1 + s.bScores);
}

void TestClassroomRights::failedLoginsLockTheName()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);
    auto con = classroom(scores);
    const QString student = QStringLiteral("student");
    const QString wrong = QStringLiteral("guess");

    for (int i = 1; i < db::schema::kFreeFailures; ++i) {
        const LoginResult r = logIn(*con, student, s.a, wrong);
        QCOMPARE(r.outcome, QStringLiteral("wrong"));
        QCOMPARE(r.waitSeconds, 0);
    }
    // Each wrong one past the free ones waits longer: 1, 2, 4, 8, then 15
    // minutes. While the name waits, even the right password is refused
    // and not counted.
    const auto waitOver = [&] {
        scores.owner().execute(QStringLiteral("UPDATE \"mxLoginFailures\" SET \"Failure_Locked_Until\" = "
                                              "LOCALTIMESTAMP - INTERVAL '1 second'"));
    };
    for (int minutes : {1, 2, 4, 8, 15, 15}) {
        const LoginResult r = logIn(*con, student, s.a, wrong);
        QCOMPARE(r.outcome, QStringLiteral("wrong"));
        QCOMPARE(r.waitSeconds, minutes * 60);
        const LoginResult right = logIn(*con, student, s.a, kApple);
        QCOMPARE(right.outcome, QStringLiteral("locked"));
        QVERIFY(right.token.isEmpty());
        QVERIFY(right.waitSeconds > 0 && right.waitSeconds <= minutes * 60);
        waitOver();
    }

    // Another name is not held by it.
    QCOMPARE(logIn(*con, student, s.b, kBirch).outcome, QStringLiteral("ok"));
    // Once the wait is over the right password opens a session, and the
    // count starts again.
    const LoginResult ok = logIn(*con, student, s.a, kApple);
    QCOMPARE(ok.outcome, QStringLiteral("ok"));
    QCOMPARE(ok.token.size(), 64);
    QCOMPARE(ownerCount(scores, QStringLiteral("\"mxLoginFailures\"")), 0);
    QCOMPARE(logIn(*con, student, s.a, wrong).waitSeconds, 0);
    // A name nobody has, or no password at all, never opens one.
    QCOMPARE(logIn(*con, student, 999999, wrong).outcome, QStringLiteral("wrong"));
    const QList<QVariantList> empty = con->runHidden(
        QStringLiteral("SELECT outcome FROM \"login\"('teacher', $1, NULL, NULL)"), {s.teacher});
    QCOMPARE(empty.value(0).value(0).toString(), QStringLiteral("wrong"));
}

void TestClassroomRights::plainPasswordIsVerifiedAndReplaced()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);
    const QString plain = QStringLiteral("pear-drop");
    scores.owner().execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Password\" = ? WHERE \"Student_No\" = ?"),
                           {Param::text(plain), Param::lng(s.b)});
    const auto stored = [&] {
        return scores.row(QStringLiteral("SELECT \"Student_Password\" AS \"P\" FROM \"mxStudents\" "
                                         "WHERE \"Student_No\" = ?"),
                          {Param::lng(s.b)})
            ->value(QStringLiteral("P"))
            .toString();
    };
    auto con = classroom(scores);
    QCOMPARE(one(*con, QStringLiteral("SELECT \"login_salt\"('student', $1)"), {s.b}).toString(),
             QStringLiteral("plain"));

    QCOMPARE(logIn(*con, QStringLiteral("student"), s.b, QStringLiteral("Pear-Drop")).outcome, QStringLiteral("wrong"));
    QCOMPARE(stored(), plain);
    QCOMPARE(logIn(*con, QStringLiteral("student"), s.b, plain).outcome, QStringLiteral("ok"));
    const QString hash = stored();
    QVERIFY(db::isPasswordHash(hash));
    QVERIFY(db::passwordMatches(hash, plain));
    // From then on it is checked as a hash.
    QCOMPARE(logIn(*con, QStringLiteral("student"), s.b, plain).outcome, QStringLiteral("ok"));
    QCOMPARE(logIn(*con, QStringLiteral("student"), s.b, QStringLiteral("Pear-Drop")).outcome, QStringLiteral("wrong"));
    QCOMPARE(stored(), hash);
}

void TestClassroomRights::theConnectionsTimeZoneMovesNoDeadline()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);
    // Any connection may set its own time zone: the waits and the sessions'
    // ends must not follow it.
    auto other = classroom(scores);
    other->runHidden(QStringLiteral("SET TimeZone = 'UTC'"));
    const LoginResult b = logIn(*other, QStringLiteral("student"), s.b, kBirch);
    QCOMPARE(b.outcome, QStringLiteral("ok"));
    useSession(*other, b.token);

    auto con = classroom(scores);
    con->runHidden(QStringLiteral("SET TimeZone = 'Etc/GMT+12'")); // UTC-12
    for (int i = 0; i < db::schema::kFreeFailures; ++i)
        logIn(*con, QStringLiteral("student"), s.a, QStringLiteral("guess"));
    con->runHidden(QStringLiteral("SET TimeZone = 'Etc/GMT-14'")); // UTC+14
    QCOMPARE(logIn(*con, QStringLiteral("student"), s.a, kApple).outcome, QStringLiteral("locked"));
    // The other pupil's session, twelve hours long, is still open.
    QCOMPARE(count(*other, QStringLiteral("\"mxMathsScores\"")), s.bScores);
}

void TestClassroomRights::sessionsAndHashesStayOutOfTheActivityView()
{
    CLASSROOM_DB(scores);
    const School s = arrange(scores);

    // Sessions set on classroom connections, and the program's own
    // password changes (the data environment has a teacher's session).
    auto pupil = classroom(scores);
    const LoginResult login = logIn(*pupil, QStringLiteral("student"), s.a, kApple);
    QCOMPARE(login.outcome, QStringLiteral("ok"));
    useSession(*pupil, login.token);
    auto teacher = classroom(scores);
    const LoginResult t = logIn(*teacher, QStringLiteral("teacher"), s.teacher, db::schema::samplePassword());
    QCOMPARE(t.outcome, QStringLiteral("ok"));
    useSession(*teacher, t.token);
    teacher->runHidden(QStringLiteral("SELECT \"set_password\"('student', $1, $2)"), {s.b, s.newHash});
    db::deMirthel().setStudentPassword(s.a, QStringLiteral("apple-8"));

    QStringList secrets = {login.token, t.token, s.newHash, kApple, QStringLiteral("apple-8")};
    for (const QString& table : {QStringLiteral("mxStudents"), QStringLiteral("mxTeachers")}) {
        const QString column = table == QLatin1String("mxStudents") ? QStringLiteral("Student_Password")
                                                                   : QStringLiteral("Teacher_Password");
        auto rows = scores.row(QStringLiteral("SELECT \"%1\" AS \"P\" FROM \"%2\" WHERE \"%1\" IS NOT NULL")
                                   .arg(column, table));
        for (; !rows->eof(); rows->moveNext())
            secrets << rows->value(QStringLiteral("P")).toString();
    }

    auto watcher = classroom(scores);
    const QList<QVariantList> activity = watcher->runHidden(
        QStringLiteral("SELECT query FROM pg_stat_activity WHERE usename = current_user AND pid <> pg_backend_pid()"));
    // The other classroom connections are seen, with their last text.
    QVERIFY(activity.size() >= 2);
    bool sawSession = false;
    for (const QVariantList& row : activity) {
        const QString query = row.value(0).toString();
        sawSession = sawSession || query.contains(QLatin1String("mirthel.session"));
        for (const QString& secret : secrets)
            QVERIFY2(!query.contains(secret), qPrintable(query));
    }
    QVERIFY(sawSession);
}

MIRTHEL_TEST_GUILESS_MAIN(TestClassroomRights)
#include "tst_classroomrights.moc"
