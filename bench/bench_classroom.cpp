// A classroom marking at once: `mirthel-admin simulate` with 30 client
// processes on a demo school, on SQLite (WAL) and, when MIRTHEL_TEST_PG_URI
// names a PostgreSQL server's owner login, on PostgreSQL (database
// mirthel_bench_classroom, made again on each run).
// A short run (40 tests a client) shows the clients' first tests, when each
// server session is new; a long one (400 a client) the rate they sustain.
// Targets: PostgreSQL sustains at least 1,000 recorded tests per second;
// SQLite finishes with no error and no lost row.
//
//   bench_classroom [--clients N]
#include "benchschool.h"

#include <QRegularExpression>

namespace {

struct Run {
    int tests = 0;
    double marking = 0; // tests per second, marking alone
    bool ok = false;
};

Run simulate(const QString& db, const QString& settings, int clients, int tests)
{
    Run run;
    run.tests = tests;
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

bool benchEngine(const QString& name, const QString& db, int clients, double target)
{
    bench::out() << name << Qt::endl;
    QTemporaryDir settings;
    if (!bench::runAdmin({QStringLiteral("init"), QStringLiteral("--db"), db, QStringLiteral("--mode"),
                          QStringLiteral("School"), QStringLiteral("--settings-dir"), settings.path(),
                          QStringLiteral("--force")})
        || !bench::runAdmin({QStringLiteral("demo"), QStringLiteral("--db"), db, QStringLiteral("--students"),
                             QString::number(clients * 2), QStringLiteral("--tests"), QStringLiteral("2")}))
        return false;
    bool met = true;
    for (int tests : {40, 400}) {
        const Run run = simulate(db, settings.path(), clients, tests);
        met = met && run.ok;
        if (tests == 400 && target > 0) {
            bench::out() << "  sustained: " << run.marking << " tests per second (target " << target << "): "
                         << (run.marking >= target ? "met" : "NOT met") << Qt::endl;
            met = met && run.marking >= target;
        }
    }
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int clients = 30;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--clients"))
            clients = std::max(1, args[i + 1].toInt());
    }

    bool met = true;
    const auto runs = bench::onEngines<bool>(QStringLiteral("mirthel_bench_classroom"),
                                             [&](const QString& label, const QString& db) {
                                                 const double target = label == QLatin1String("PostgreSQL") ? 1000 : 0;
                                                 return std::optional<bool>(benchEngine(label, db, clients, target));
                                             });
    for (const auto& run : runs)
        met = met && run.second;
    return met ? 0 : 1;
}
