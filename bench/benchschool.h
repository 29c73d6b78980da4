#pragma once
// Shared by the benchmarks that time the program on a demo school: making
// the school with the setup tool, opening it as the program does, running
// on both engines, medians.
#include "base/settings.h"
#include "database/connection.h"
#include "database/dataenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace bench {

inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The size of the demo school and the number of timed runs, from a
// benchmark's command line (--students N --tests N --runs N); other
// arguments are left to the caller.
struct SchoolRuns {
    int students;
    int tests;
    int runs;
};

inline SchoolRuns schoolRuns(const QStringList& args, SchoolRuns runs)
{
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        int* value = args[i] == QLatin1String("--students") ? &runs.students
            : args[i] == QLatin1String("--tests")           ? &runs.tests
            : args[i] == QLatin1String("--runs")            ? &runs.runs
                                                            : nullptr;
        if (value)
            *value = args[++i].toInt();
    }
    return runs;
}

// Runs the setup tool built beside the benchmark; its whole output, or
// nothing (with the failure printed) when it failed.
inline std::optional<QString> adminOutput(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mirthel-admin")), arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out() << "mirthel-admin " << arguments.first() << " failed: " << p.errorString() << Qt::endl;
        return std::nullopt;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Runs the setup tool; the first line of its output is echoed.
inline bool runAdmin(const QStringList& arguments)
{
    const auto output = adminOutput(arguments);
    if (output)
        out() << "  " << output->section(QLatin1Char('\n'), 0, 0) << Qt::endl;
    return output.has_value();
}

// Makes a demo school of `students` students with `tests` tests each at
// `db` (settings in `settings`) and opens it through the data environment.
// False, with the reason printed, when either step fails.
inline bool openDemoSchool(const QString& db, int students, int tests, const QTemporaryDir& settings)
{
    QElapsedTimer load;
    load.start();
    if (!runAdmin({QStringLiteral("init"), QStringLiteral("--db"), db, QStringLiteral("--mode"), QStringLiteral("School"),
                   QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("--force")})
        || !runAdmin({QStringLiteral("demo"), QStringLiteral("--db"), db, QStringLiteral("--teachers"),
                      QString::number(std::max(1, students / 30)), QStringLiteral("--students"),
                      QString::number(students), QStringLiteral("--tests"), QString::number(tests)}))
        return false;
    out() << "  made in " << QString::number(load.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;

    const QString dbName =
        QSettings(QDir(settings.path()).filePath(app::SettingsFiles::currentRelative()), QSettings::IniFormat)
            .value(QStringLiteral("dbName"))
            .toString();
    db::DataEnvironment::reset();
    db::DataEnvironment::setSettingsDir(settings.path());
    db::DataEnvironment::setDbName(dbName);
    if (const auto& error = db::deMirthel().openError()) {
        out() << "  cannot open: " << error->description() << Qt::endl;
        return false;
    }
    return true;
}

// Adds `copies` copies of every score row of the open school, each copy a
// day earlier than the one before, in one transaction: years of history in
// seconds, where marking them one by one through the engine would take an
// hour. Only the score rows grow (the students' rows and levels passed stay).
inline bool multiplyScores(int copies)
{
    if (copies <= 0)
        return true;
    QElapsedTimer timer;
    timer.start();
    try {
        db::Connection& con = db::deMirthel().conTestUpdates();
        const QString earlier = con.engine() == db::Engine::SQLite
            ? QStringLiteral("datetime(s.\"Maths_Date\", '-' || n.\"i\" || ' days')")
            : QStringLiteral("s.\"Maths_Date\" - n.\"i\" * INTERVAL '1 day'");
        const QString columns = QStringLiteral(
            "\"Maths_MLvl\", \"Maths_MScore\", \"Maths_MPct\", \"Maths_SLvl\", \"Maths_SScore\", \"Maths_SPct\", "
            "\"Maths_ALvl\", \"Maths_AScore\", \"Maths_APct\", \"Maths_DLvl\", \"Maths_DScore\", \"Maths_DPct\", "
            "\"Maths_Time\", \"Maths_OScore\", \"Maths_OLvl\", \"Maths_OPct\"");
        QStringList fromS;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            fromS << QStringLiteral("s.") + c;
        con.transaction([&] {
            if (con.engine() == db::Engine::PostgreSQL) // the program's statement limit is not for a bulk load
                con.execute(QStringLiteral("SET LOCAL statement_timeout = 0"));
            con.execute(QStringLiteral("WITH RECURSIVE \"n\"(\"i\") AS (SELECT 1 UNION ALL SELECT \"i\" + 1 FROM \"n\" "
                                       "WHERE \"i\" < %1) INSERT INTO \"mxMathsScores\" (\"Maths_Student_No\", "
                                       "\"Maths_Date\", %2) SELECT s.\"Maths_Student_No\", %3, %4 FROM "
                                       "\"mxMathsScores\" s CROSS JOIN \"n\"")
                            .arg(copies)
                            .arg(columns, earlier, fromS.join(QStringLiteral(", "))));
            con.execute(con.engine() == db::Engine::SQLite ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE \"mxMathsScores\""));
        });
    } catch (const db::Error& e) {
        out() << "  adding score rows failed: " << e.description() << Qt::endl;
        return false;
    }
    out() << "  score rows multiplied by " << copies + 1 << " in " << QString::number(timer.elapsed() / 1000.0, 'f', 1)
          << " s" << Qt::endl;
    return true;
}

// Runs a benchmark, bench(engine name, db), on an SQLite file in a temporary
// folder and, when MIRTHEL_TEST_PG_URI names a test server's owner login,
// on the PostgreSQL database `pgDatabase` there (made again by each run).
// The results of the runs that worked, by engine name.
template <typename Result, typename Bench>
QList<std::pair<QString, Result>> onEngines(const QString& pgDatabase, Bench bench)
{
    QList<std::pair<QString, Result>> results;
    QTemporaryDir dir;
    const QString sqlite = QStringLiteral("SQLite");
    if (const std::optional<Result> r = bench(sqlite, dir.filePath(QStringLiteral("bench.db"))))
        results.append({sqlite, *r});
    const QString pg = qEnvironmentVariable("MIRTHEL_TEST_PG_URI");
    if (pg.isEmpty()) {
        out() << "PostgreSQL: skipped (MIRTHEL_TEST_PG_URI is not set)" << Qt::endl;
        return results;
    }
    db::Target target = db::Target::fromDbName(pg);
    target.database = pgDatabase;
    const QString postgres = QStringLiteral("PostgreSQL");
    if (const std::optional<Result> r = bench(postgres, target.toDbName()))
        results.append({postgres, *r});
    return results;
}

} // namespace bench
