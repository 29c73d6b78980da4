// A classroom whose computers die while marking: marking clients killed
// (SIGKILL) at random moments, round after round, on both engines, and after
// each round `mirthel-admin check` of everything a crash could leave
// half-written. First, that the check finds what such a crash would leave.
//
// A few rounds of a few clients each here; many in the long run of the
// benchmarks (`cmake --build build --target bench_crash`, 300 rounds), or
// MIRTHEL_CRASH_ROUNDS=N tst_crash killedClientsLeaveNothingHalfWritten.
// MIRTHEL_CRASH_SEED repeats a run; MIRTHEL_CRASH_CLIENT names another
// mirthel-admin build whose clients are killed (the check stays this
// build's), to try the harness on an older engine.
#include "main/testmain.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "support/admintool.h"
#include "support/dbfixture.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

using testsupport::admin;
using testsupport::adminEnvironment;
using testsupport::adminProgram;
using testsupport::describe;
using testsupport::ownerTarget;
using testsupport::RolesDropped;
using testsupport::toolTarget;
using Run = testsupport::AdminRun;

constexpr int kRounds = 6;
constexpr int kClients = 4;
constexpr int kLongestLifeMs = 600; // a client is killed within this after its start signal

// A demo school to crash into: init and demo through the tool. The database
// the tool was pointed at, or an empty string (with the failure in `why`).
QString demoSchool(const testsupport::DbFixture& fixture, RolesDropped& roles, const QString& settings, int students,
                   int tests, QString& why)
{
    const QString given = toolTarget(fixture, roles, QStringLiteral("crash/scores.db"));
    Run r = admin({QStringLiteral("init"), QStringLiteral("--db"), given, QStringLiteral("--mode"),
                   QStringLiteral("School"), QStringLiteral("--settings-dir"), settings});
    if (r.code == 0)
        r = admin({QStringLiteral("demo"), QStringLiteral("--db"), given, QStringLiteral("--teachers"),
                   QStringLiteral("1"), QStringLiteral("--students"), QString::number(students),
                   QStringLiteral("--tests"), QString::number(tests)});
    why = describe(r);
    return r.code == 0 ? given : QString();
}

// Declares `fixture` (of the test row's engine), `settings` and `given`: a
// demo school of `students` students with `tests` tests each.
#define DEMO_SCHOOL(students, tests)                                                                    \
    QFETCH(db::Engine, engine);                                                                         \
    RolesDropped roles;                                                                                 \
    MIRTHEL_DB_FIXTURE(fixture, engine);                                                                \
    const QString settings = QDir(fixture.folder()).filePath(QStringLiteral("settings"));               \
    QString why;                                                                                        \
    const QString given = demoSchool(fixture, roles, settings, (students), (tests), why);               \
    QVERIFY2(!given.isEmpty(), qPrintable(why))

// The check reads with the login `given` names (a school server's owner):
// the classroom login of the settings may not read every row.
Run check(const QString& given)
{
    return admin({QStringLiteral("check"), QStringLiteral("--db"), given});
}

// The marking clients of one round, each on students of its own.
class Classroom {
public:
    Classroom(const QString& given, const QString& settings, quint64 seed)
    {
        const QString program = qEnvironmentVariable("MIRTHEL_CRASH_CLIENT", adminProgram());
        for (int k = 0; k < kClients; ++k) {
            auto client = std::make_unique<QProcess>();
            client->setProcessEnvironment(adminEnvironment());
            client->start(program, {QStringLiteral("simulate-client"), QStringLiteral("--clients"),
                                    QString::number(kClients), QStringLiteral("--client"), QString::number(k),
                                    QStringLiteral("--tests"), QStringLiteral("1000"), QStringLiteral("--seed"),
                                    QString::number(seed + quint64(k)), QStringLiteral("--settings-dir"), settings});
            client->write(given.toUtf8() + '\n'); // the database goes on the input
            client->waitForBytesWritten(-1);
            m_clients.push_back(std::move(client));
        }
    }

    // True when every client connected and was told to start.
    bool start()
    {
        for (const auto& client : m_clients) {
            QByteArray said;
            while (!said.contains("ready to mark") && client->waitForReadyRead(30000))
                said += client->readAllStandardOutput();
            if (!said.contains("ready to mark"))
                return false;
        }
        for (const auto& client : m_clients) {
            client->write("go\n");
            client->waitForBytesWritten(-1);
            client->closeWriteChannel();
        }
        return true;
    }

    // Kills each client at its own random moment within kLongestLifeMs;
    // how many were still running (killed mid-way).
    int killAtRandom(QRandomGenerator& random)
    {
        std::vector<int> deaths;
        for (std::size_t k = 0; k < m_clients.size(); ++k)
            deaths.push_back(int(random.bounded(kLongestLifeMs)));
        QElapsedTimer since;
        since.start();
        int killed = 0;
        for (bool left = true; left;) {
            left = false;
            for (std::size_t k = 0; k < m_clients.size(); ++k) {
                QProcess& client = *m_clients[k];
                if (deaths[k] < 0)
                    continue;
                if (since.elapsed() >= deaths[k]) {
                    if (client.state() == QProcess::Running) {
                        client.kill();
                        ++killed;
                    }
                    client.waitForFinished(10000);
                    deaths[k] = -1;
                } else {
                    left = true;
                }
            }
            QThread::usleep(200);
        }
        return killed;
    }

    void killAll()
    {
        for (const auto& client : m_clients) {
            client->kill();
            client->waitForFinished(10000);
        }
    }

    // True while every client is still marking.
    bool allRunning() const
    {
        for (const auto& client : m_clients) {
            if (client->state() != QProcess::Running)
                return false;
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_clients;
};

} // namespace

class TestCrash : public QObject {
    Q_OBJECT
private slots:
    void checkFindsWhatACrashLeaves_data() { testsupport::DbFixture::addEngineRows(); }
    void checkFindsWhatACrashLeaves();
    void checkWhileClientsMarkFindsNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void checkWhileClientsMarkFindsNothing();
    void killedClientsLeaveNothingHalfWritten_data() { testsupport::DbFixture::addEngineRows(); }
    void killedClientsLeaveNothingHalfWritten();
};

// A whole demo school passes; each kind of half-written test is found: a
// score row whose student row was not written (the last score of a student
// taken away instead), a levels-passed row for a rise that never happened, a
// rise without its row, a score row that does not add up.
void TestCrash::checkFindsWhatACrashLeaves()
{
    DEMO_SCHOOL(4, 25);
    Run r = check(given);
    QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("consistent")), qPrintable(describe(r)));
    if (engine == db::Engine::PostgreSQL) {
        // The classroom login of the settings may not read every row: the
        // check says so rather than find what it cannot see.
        const Run classroom =
            admin({QStringLiteral("check"), QStringLiteral("--db"), given, QStringLiteral("--settings-dir"), settings});
        QVERIFY2(classroom.code == 1 && classroom.err.contains(QLatin1String("owner's login")),
                 qPrintable(describe(classroom)));
    }

    db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("crash-owner")));
    con.open(ownerTarget(fixture, given), db::Access::ReadWrite);
    QList<qint32> students;
    auto rs = con.query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" WHERE \"Student_FName\" <> 'Sample' "
                                       "ORDER BY \"Student_No\""));
    for (; !rs->eof(); rs->moveNext())
        students << rs->value(0).toInt();
    QCOMPARE(students.size(), 4);
    auto lastScore = [&](qint32 student) {
        return con.query(QStringLiteral("SELECT MAX(\"Maths_Key\") AS \"K\" FROM \"mxMathsScores\" WHERE "
                                        "\"Maths_Student_No\" = ?"),
                         {db::Param::lng(student)})
            ->value(0)
            .toInt();
    };
    con.execute(QStringLiteral("DELETE FROM \"mxMathsScores\" WHERE \"Maths_Key\" = ?"),
                {db::Param::lng(lastScore(students[0]))});
    con.execute(QStringLiteral("INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_No\", \"Level_Operator\", "
                               "\"Level_Passed_Date\") VALUES (?, 40, 0, ?)"),
                {db::Param::lng(students[1]), db::Param::date(QDateTime::currentDateTime())});
    auto passed = con.query(QStringLiteral("SELECT \"Level_No\", \"Level_Operator\" FROM \"mxLevelsPassed\" WHERE "
                                           "\"Student_No\" = ?"),
                            {db::Param::lng(students[2])});
    QVERIFY2(passed->recordCount() > 0, "the demo student passed no level");
    con.execute(QStringLiteral("DELETE FROM \"mxLevelsPassed\" WHERE \"Student_No\" = ? AND \"Level_No\" = ? AND "
                               "\"Level_Operator\" = ?"),
                {db::Param::lng(students[2]), db::Param::integer(qint16(passed->value(0).toInt())),
                 db::Param::integer(qint16(passed->value(1).toInt()))});
    con.execute(QStringLiteral("UPDATE \"mxMathsScores\" SET \"Maths_OScore\" = \"Maths_OScore\" + 1 WHERE \"Maths_Key\" = ?"),
                {db::Param::lng(lastScore(students[3]))});

    r = check(given);
    QVERIFY2(r.code == 1 && r.out.contains(QLatin1String("findings")), qPrintable(describe(r)));
    for (const QString& found :
         {QStringLiteral("student %1 (24 tests): ").arg(students[0]),
          QStringLiteral("student %1 (25 tests): a levels-passed row for level 40 of operator 0").arg(students[1]),
          QStringLiteral("student %1 (25 tests): no levels-passed row for level %2 of operator %3")
              .arg(students[2])
              .arg(passed->value(0).toInt())
              .arg(passed->value(1).toInt()),
          QStringLiteral("score row %1: the overall score").arg(lastScore(students[3]))})
        QVERIFY2(r.err.contains(found), qPrintable(found + QStringLiteral(" not in:\n") + r.err));
}

// The check reads every table at one moment: run while a classroom marks,
// it finds a score row and the student row it changed together, never one
// without the other.
void TestCrash::checkWhileClientsMarkFindsNothing()
{
    DEMO_SCHOOL(2 * kClients, 2);
    Classroom classroom(given, settings, 7);
    QVERIFY2(classroom.start(), "the clients did not start");
    int checked = 0;
    for (; checked < 6 && classroom.allRunning(); ++checked) {
        const Run r = check(given);
        if (r.code != 0)
            classroom.killAll();
        QVERIFY2(r.code == 0, qPrintable(QStringLiteral("check %1 while marking:\n%2").arg(checked + 1).arg(describe(r))));
    }
    const bool stillMarking = classroom.allRunning();
    classroom.killAll();
    QVERIFY2(checked == 6 && stillMarking, "the clients stopped before the checks were done");
}

void TestCrash::killedClientsLeaveNothingHalfWritten()
{
    DEMO_SCHOOL(2 * kClients, 2);

    const int rounds = qEnvironmentVariableIsSet("MIRTHEL_CRASH_ROUNDS")
        ? qEnvironmentVariableIntValue("MIRTHEL_CRASH_ROUNDS")
        : kRounds;
    const quint64 seed = qEnvironmentVariableIsSet("MIRTHEL_CRASH_SEED")
        ? qEnvironmentVariable("MIRTHEL_CRASH_SEED").toULongLong()
        : quint64(QDateTime::currentMSecsSinceEpoch());
    QRandomGenerator random {quint32(seed)};
    int killed = 0;
    for (int round = 1; round <= rounds; ++round) {
        Classroom classroom(given, settings, seed + quint64(round) * kClients);
        QVERIFY2(classroom.start(), qPrintable(QStringLiteral("round %1: the clients did not start").arg(round)));
        killed += classroom.killAtRandom(random);
        const Run r = check(given);
        QVERIFY2(r.code == 0,
                 qPrintable(QStringLiteral("round %1 of seed %2:\n%3").arg(round).arg(seed).arg(describe(r))));
        if (round == rounds)
            qInfo("%d rounds (seed %llu): %d clients killed while marking; %s", rounds, seed, killed,
                  qPrintable(r.out.trimmed()));
        else if (round % 25 == 0) // a long run tells how far it is
            qInfo("round %d of %d: %d clients killed so far", round, rounds, killed);
    }
    QVERIFY2(killed > 0, "no client was killed while it was marking");
}

MIRTHEL_TEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
