// A classroom marking at once: `mirthel-admin simulate` with 30 client
// processes on a demo school, on
//   - SQLite (a school's file keeps the rollback journal), beside a plain C
//     loop of the same writes through the sqlite3 API on the same file (30
//     processes, one transaction per test);
//   - the test server, when MIRTHEL_TEST_PG_URI names its owner login
//     (fsync off: the program's own cost);
//   - a durable PostgreSQL server that the benchmark starts itself (fsync and
//     synchronous commit on, as a school's server runs), beside pgbench
//     writing the same rows on the same server (30 clients, prepared, two
//     inserts and one update in one transaction per test). The program and
//     pgbench take turns, round after round, each with the same clients and
//     the same tests a client: the machine's load changes from one moment to
//     the next, and a turn each shares it fairly. Each round's ratio is
//     printed; the median of the rounds is judged.
// The program's figure is `simulate`'s "all clients at once": from the
// moment every connected client starts to the last one's last test;
// pgbench's is its rate without the connection time.
// On SQLite and the test server a short run (40 tests a client) shows the
// clients' first tests, when each server session is new; then the given
// number a client.
// Targets: on the test server at least 1,000 recorded tests per second; on
// the durable server at least 0.8 of pgbench's rate; SQLite finishes with no
// error and no lost row.
//
//   bench_classroom [--clients N] [--tests N] [--rounds N] [--no-durable | --durable-only]
// (default 30 clients, 200 tests a client, 3 rounds). The durable server:
// port MIRTHEL_BENCH_PG_PORT (default 54339), data in pg-durable/ beside the
// build's bin folder, stopped at the end.
#include "benchschool.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const QString kSqliteClient = QStringLiteral("--sqlite-client");

struct Options {
    int clients = 30;
    int tests = 200;
    int rounds = 3;
    bool durable = true;
    bool others = true; // SQLite and the test server
};

struct Run {
    double marking = 0; // tests per second, marking alone
    bool ok = false;
};

Run simulate(const QString& db, const QString& settings, int clients, int tests)
{
    Run run;
    const auto output = bench::adminOutput({QStringLiteral("simulate"), QStringLiteral("--db"), db,
                                            QStringLiteral("--clients"), QString::number(clients),
                                            QStringLiteral("--tests"), QString::number(tests),
                                            QStringLiteral("--settings-dir"), settings});
    if (!output)
        return run; // simulate exits 1 on any error or missing row
    for (const QString& line : output->split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Simulated")) || line.startsWith(QLatin1String("Score rows")))
            bench::out() << "  " << line << Qt::endl;
    }
    const auto match = QRegularExpression(QStringLiteral("all clients at once: [0-9.]+ s \\((\\d+) tests per second"))
                           .match(*output);
    run.marking = match.hasMatch() ? match.captured(1).toDouble() : 0;
    run.ok = true;
    return run;
}

// The demo students, numbered from `first`, `per` to a client.
struct Students {
    int first = 0;
    int per = 1;
};

Students demoStudents(const QString& db, int clients)
{
    db::Connection con(QStringLiteral("bench-classroom-students"));
    con.open(db::Target::fromDbName(db), db::Access::ReadOnly);
    auto rs = con.query(QStringLiteral("SELECT MIN(\"Student_No\") AS \"F\", COUNT(*) AS \"N\" FROM \"mxStudents\" "
                                       "WHERE \"Student_FName\" <> 'Sample'"));
    return {rs->value(QStringLiteral("F")).toInt(), std::max(1, rs->value(QStringLiteral("N")).toInt() / clients)};
}

// --- The SQLite baseline: the same writes in a plain C loop ------------------------

// One test's writes, in one transaction, as the program makes them.
const char* const kSqliteStatements[] = {
    "BEGIN IMMEDIATE",
    "INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", \"Maths_Date\", \"Maths_MLvl\", \"Maths_MScore\", "
    "\"Maths_MPct\", \"Maths_SLvl\", \"Maths_SScore\", \"Maths_SPct\", \"Maths_ALvl\", \"Maths_AScore\", "
    "\"Maths_APct\", \"Maths_DLvl\", \"Maths_DScore\", \"Maths_DPct\", \"Maths_Time\", \"Maths_OScore\", "
    "\"Maths_OLvl\", \"Maths_OPct\") VALUES (?, ?, 3, 8, 0.67, 3, 8, 0.67, 3, 8, 0.67, 3, 8, 0.67, 150, 32, 3, 0.67)",
    "INSERT INTO \"mxLevelsPassed\" (\"Student_No\", \"Level_No\", \"Level_Operator\", \"Level_Passed_Date\") "
    "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING",
    "UPDATE \"mxStudents\" SET \"Student_MLevel\" = 3, \"Student_MStatus\" = 4, \"Student_ALevel\" = 3, "
    "\"Student_AStatus\" = 4, \"Student_SLevel\" = 3, \"Student_SStatus\" = 4, \"Student_DLevel\" = 3, "
    "\"Student_DStatus\" = 4 WHERE \"Student_No\" = ?",
    "COMMIT",
};

// A baseline client: prints "ready", waits for a line, writes `tests` tests
// and prints "done N from T0 to T1" (ms since the epoch).
int sqliteClient(const QString& file, int client, const Students& students, int tests)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    constexpr int kCount = int(std::size(kSqliteStatements));
    sqlite3_stmt* statements[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        if (sqlite3_prepare_v2(db, kSqliteStatements[i], -1, &statements[i], nullptr) != SQLITE_OK) {
            fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 1;
        }
    }
    printf("ready\n");
    fflush(stdout);
    char line[16];
    if (!fgets(line, sizeof line, stdin)) {
        // the end of the input starts it too
    }
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    int done = 0;
    for (int t = 0; t < tests; ++t) {
        const int student = students.first + client * students.per + t % students.per;
        const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        sqlite3_bind_int(statements[1], 1, student);
        sqlite3_bind_text(statements[1], 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statements[2], 1, student);
        sqlite3_bind_int(statements[2], 2, 1 + t % 30000);
        sqlite3_bind_int(statements[2], 3, t % 4);
        sqlite3_bind_text(statements[2], 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statements[3], 1, student);
        bool ok = true;
        for (int i = 0; i < kCount && ok; ++i) {
            ok = sqlite3_step(statements[i]) == SQLITE_DONE;
            if (!ok)
                fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            sqlite3_reset(statements[i]);
        }
        if (ok)
            ++done;
        else
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    printf("done %d from %lld to %lld\n", done, start, QDateTime::currentMSecsSinceEpoch());
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_close(db);
    return done == tests ? 0 : 1;
}

// Runs the baseline clients together; tests per second from the common
// start to the last client's end, or 0 when one failed.
double sqliteLoop(const QString& file, int clients, int tests)
{
    const Students students = demoStudents(file, clients);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int k = 0; k < clients; ++k) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {kSqliteClient, file, QString::number(k), QString::number(students.first),
                                 QString::number(students.per), QString::number(tests)});
    }
    for (const auto& p : processes) {
        while (!p->canReadLine() && p->waitForReadyRead(-1)) {
        }
        p->readLine();
    }
    const qint64 go = QDateTime::currentMSecsSinceEpoch();
    for (const auto& p : processes) {
        p->write("go\n");
        p->closeWriteChannel();
    }
    qint64 end = go;
    int written = 0;
    bool ok = true;
    for (const auto& p : processes) {
        ok = p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
        const auto match = QRegularExpression(QStringLiteral("done (\\d+) from \\d+ to (\\d+)"))
                               .match(QString::fromLatin1(p->readAllStandardOutput()));
        if (match.hasMatch()) {
            written += match.captured(1).toInt();
            end = std::max(end, match.captured(2).toLongLong());
        }
    }
    const double seconds = std::max<qint64>(1, end - go) / 1000.0;
    bench::out() << "  C loop (sqlite3 API), " << clients << " processes: " << written << " tests in "
                 << QString::number(seconds, 'f', 2) << " s (" << QString::number(written / seconds, 'f', 0)
                 << " tests per second)" << Qt::endl;
    return ok ? written / seconds : 0;
}

// --- The PostgreSQL baseline: pgbench --------------------------------------------------

QString postgresBin(const QString& program)
{
    QStringList dirs = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(dirs.begin(), dirs.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return dirs.isEmpty() ? program : QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(dirs.last(), program);
}

// The same rows as a marked test, one transaction per test, each client on
// students of its own.
const char kPgbenchScript[] = R"(\set s :first + :client_id * :per + random(0, :per - 1)
\set op random(0, 3)
\set lvl random(1, 30000)
BEGIN;
INSERT INTO "mxMathsScores" ("Maths_Student_No", "Maths_Date", "Maths_MLvl", "Maths_MScore", "Maths_MPct", "Maths_SLvl", "Maths_SScore", "Maths_SPct", "Maths_ALvl", "Maths_AScore", "Maths_APct", "Maths_DLvl", "Maths_DScore", "Maths_DPct", "Maths_Time", "Maths_OScore", "Maths_OLvl", "Maths_OPct") VALUES (:s, CURRENT_TIMESTAMP, 3, 8, 0.67, 3, 8, 0.67, 3, 8, 0.67, 3, 8, 0.67, 150, 32, 3, 0.67);
INSERT INTO "mxLevelsPassed" ("Student_No", "Level_No", "Level_Operator", "Level_Passed_Date") VALUES (:s, :lvl, :op, CURRENT_TIMESTAMP) ON CONFLICT DO NOTHING;
UPDATE "mxStudents" SET "Student_MLevel" = 3, "Student_MStatus" = 4, "Student_ALevel" = 3, "Student_AStatus" = 4, "Student_SLevel" = 3, "Student_SStatus" = 4, "Student_DLevel" = 3, "Student_DStatus" = 4 WHERE "Student_No" = :s;
END;
)";

// pgbench's transactions per second on the database (owner login), each
// client running `tests` transactions, or 0.
double pgbench(const QString& db, int clients, int tests)
{
    const db::Target target = db::Target::fromDbName(db);
    const Students students = demoStudents(db, clients);
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("test.sql")));
    if (!script.open(QIODevice::WriteOnly) || script.write(kPgbenchScript) < 0)
        return 0;
    script.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), target.password);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(postgresBin(QStringLiteral("pgbench")),
            {QStringLiteral("-n"), QStringLiteral("-M"), QStringLiteral("prepared"), QStringLiteral("-c"),
             QString::number(clients), QStringLiteral("-j"), QStringLiteral("2"), QStringLiteral("-t"),
             QString::number(tests), QStringLiteral("-f"), script.fileName(), QStringLiteral("-D"),
             QStringLiteral("first=%1").arg(students.first), QStringLiteral("-D"),
             QStringLiteral("per=%1").arg(students.per), QStringLiteral("-h"), target.host, QStringLiteral("-p"),
             QString::number(target.port), QStringLiteral("-U"), target.user, target.database});
    p.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(p.readAll());
    const auto match = QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(output);
    if (!match.hasMatch()) {
        bench::out() << "  pgbench failed: " << output.trimmed() << Qt::endl;
        return 0;
    }
    const double tps = match.captured(1).toDouble();
    bench::out() << "  pgbench, " << clients << " clients x " << tests << " tests, same rows: "
                 << QString::number(tps, 'f', 0) << " tests per second" << Qt::endl;
    return tps;
}

// --- The runs ------------------------------------------------------------------------

bool makeSchool(const QString& db, const QString& settings, int clients)
{
    return bench::runAdmin({QStringLiteral("init"), QStringLiteral("--db"), db, QStringLiteral("--mode"),
                            QStringLiteral("School"), QStringLiteral("--settings-dir"), settings,
                            QStringLiteral("--force")})
        && bench::runAdmin({QStringLiteral("demo"), QStringLiteral("--db"), db, QStringLiteral("--students"),
                            QString::number(clients * 2), QStringLiteral("--tests"), QStringLiteral("2")});
}

void printRatio(double program, double baseline, const char* baselineName)
{
    const double ratio = baseline > 0 ? program / baseline : 0;
    bench::out() << "  ratio to " << baselineName << ": " << QString::number(ratio, 'f', 2) << Qt::endl;
}

// The classroom on one database beside its baseline; the rate judged
// against `rateTarget` when given.
bool benchEngine(const QString& name, const QString& db, const Options& o, double rateTarget)
{
    bench::out() << name << Qt::endl;
    QTemporaryDir settings;
    if (!makeSchool(db, settings.path(), o.clients))
        return false;
    bool met = true;
    Run run;
    for (int tests : {40, o.tests}) {
        run = simulate(db, settings.path(), o.clients, tests);
        met = met && run.ok;
    }
    if (rateTarget > 0) {
        bench::out() << "  sustained: " << run.marking << " tests per second (target " << rateTarget << "): "
                     << (run.marking >= rateTarget ? "met" : "NOT met") << Qt::endl;
        met = met && run.marking >= rateTarget;
    }
    const db::Target target = db::Target::fromDbName(db);
    const double baseline = target.engine == db::Engine::SQLite ? sqliteLoop(target.path, o.clients, o.tests)
                                                                : pgbench(db, o.clients, o.tests);
    printRatio(run.marking, baseline, target.engine == db::Engine::SQLite ? "the C loop" : "pgbench");
    return met;
}

// The program and pgbench in turn on the durable server, `o.rounds` times
// (the one that goes first changes from round to round); true when the
// median of the rounds' ratios meets the target and every run worked.
bool durableRounds(const QString& db, const Options& o, double ratioTarget)
{
    bench::out() << "PostgreSQL, durable (fsync and synchronous commit on): " << o.clients << " clients x " << o.tests
                 << " tests, the program and pgbench in turn" << Qt::endl;
    QTemporaryDir settings;
    if (!makeSchool(db, settings.path(), o.clients))
        return false;
    bool ok = true;
    QList<double> ratios;
    QList<double> programRates;
    QList<double> pgbenchRates;
    for (int round = 1; round <= o.rounds; ++round) {
        bench::out() << " round " << round << Qt::endl;
        Run run;
        double baseline = 0;
        if (round % 2) {
            run = simulate(db, settings.path(), o.clients, o.tests);
            baseline = pgbench(db, o.clients, o.tests);
        } else {
            baseline = pgbench(db, o.clients, o.tests);
            run = simulate(db, settings.path(), o.clients, o.tests);
        }
        ok = ok && run.ok && baseline > 0;
        printRatio(run.marking, baseline, "pgbench");
        programRates << run.marking;
        pgbenchRates << baseline;
        ratios << (baseline > 0 ? run.marking / baseline : 0);
    }
    const double ratio = bench::median(ratios);
    bench::out() << "  median of " << o.rounds << " rounds: the program " << QString::number(bench::median(programRates), 'f', 0)
                 << " tests per second, pgbench " << QString::number(bench::median(pgbenchRates), 'f', 0)
                 << "; ratio " << QString::number(ratio, 'f', 2) << " (target " << ratioTarget
                 << "): " << (ok && ratio >= ratioTarget ? "met" : "NOT met") << Qt::endl;
    return ok && ratio >= ratioTarget;
}

// A durable server of the benchmark's own for the length of the rounds.
bool onDurableServer(const Options& o)
{
    const QString script = QStringLiteral(MIRTHEL_SOURCE_DIR "/scripts/pg-test-server.sh");
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../pg-durable"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIRTHEL_TEST_PG_DURABLE"), QStringLiteral("1"));
    env.insert(QStringLiteral("MIRTHEL_TEST_PG_PORT"), qEnvironmentVariable("MIRTHEL_BENCH_PG_PORT", QStringLiteral("54339")));
    auto server = [&](const QString& command) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("sh"), {script, command, dir});
        p.waitForFinished(-1);
        return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
    };
    const QString owner = server(QStringLiteral("start"));
    if (owner.isEmpty()) {
        bench::out() << "durable PostgreSQL: the server did not start" << Qt::endl;
        return false;
    }
    db::Target target = db::Target::fromDbName(owner);
    target.database = QStringLiteral("mirthel_bench_durable");
    const bool met = durableRounds(target.toDbName(), o, 0.8);
    server(QStringLiteral("stop"));
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == kSqliteClient)
        return sqliteClient(args[2], args[3].toInt(), {args[4].toInt(), args[5].toInt()}, args[6].toInt());

    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--clients") && i + 1 < args.size())
            o.clients = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--tests") && i + 1 < args.size())
            o.tests = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            o.rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--no-durable"))
            o.durable = false;
        else if (args[i] == QLatin1String("--durable-only"))
            o.others = false;
    }

    bool met = true;
    if (o.others) {
        const auto runs = bench::onEngines<bool>(QStringLiteral("mirthel_bench_classroom"),
                                                 [&](const QString& label, const QString& db) {
                                                     const double target = label == QLatin1String("PostgreSQL") ? 1000 : 0;
                                                     return std::optional<bool>(benchEngine(label, db, o, target));
                                                 });
        for (const auto& run : runs)
            met = met && run.second;
    }
    if (o.durable)
        met = onDurableServer(o) && met;
    return met ? 0 : 1;
}
