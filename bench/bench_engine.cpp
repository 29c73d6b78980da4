// The drill engine's two moments a student waits for:
//  - Go: laying out and drawing a full sheet (columns, test time and the
//    questions of all four operators). Target: well under 1 ms.
//  - Stop: the marking path's database work (score row, statuses, levels
//    passed, student row) on an SQLite scores file (WAL) and, when
//    MIRTHEL_TEST_PG_URI names a test server's owner login, on a PostgreSQL
//    database made for the run and dropped after it. Target: median under
//    5 ms on each.
//
// Many clients marking at once: bench_classroom.
//
//   QT_QPA_PLATFORM=offscreen ./bench_engine [stops]
#include "database/dataenvironment.h"
#include "database/connection.h"
#include "database/dblogins.h"
#include "database/schemainstall.h"
#include "engine/mxdata.h"
#include "engine/simulatedstudent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void benchGo(mxData& engine)
{
    const int sheets = 20000;
    for (int level : {1, 12, 24, 40}) {
        QElapsedTimer timer;
        timer.start();
        int sink = 0;
        for (int s = 0; s < sheets; ++s) {
            engine.Randomize();
            engine.SetColumns();
            engine.SetTestTime();
            for (int q = 0; q < 12; ++q) {
                int f = 0, g = 0;
                engine.Generate_M(level, f, g);
                sink += f + g;
                engine.Generate_A(level, f, g);
                sink += f + g;
                engine.Generate_S(level, f, g);
                sink += f + g;
                engine.Generate_M(level, f, g);
                sink += f + g;
            }
        }
        const double us = double(timer.nsecsElapsed()) / 1000.0 / sheets;
        std::printf("Go, level %2d, 48 questions: %8.2f us per sheet (checksum %d)\n", level, us, sink % 10);
    }
}

int benchStops(const QString& engineName, const QString& db, int stops)
{
    db::schema::InstallRequest request;
    request.db = db;
    const auto installed = db::schema::install(request);
    db::DataEnvironment::reset();
    db::DataEnvironment::setDbName(installed.dbName);
    db::DataEnvironment::setLogins(installed.logins);

    mxData engine;
    if (!engine.InitialiseVars())
        return 1;
    auto& de = db::deMirthel();
    auto student = de.conTestUpdates().query(QStringLiteral("SELECT MIN(\"Student_No\") AS \"N\" FROM \"mxStudents\""));
    engine.setCurrentStudentNumber(student->value(QStringLiteral("N")).toInt());

    mx::SimulatedStudent pupil(engine);
    std::vector<double> ms;
    QDateTime when(QDate(2026, 1, 5), QTime(9, 0));
    for (int k = 0; k < stops; ++k) {
        QElapsedTimer timer;
        timer.start();
        pupil.takeTest(when, mx::Ability{0.9, 3.0});
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        when = when.addSecs(3600);
    }
    std::printf("Stop on %s (%d tests): median %.2f ms, worst %.2f ms; levels now %d %d %d %d\n",
                qPrintable(engineName), stops, median(ms), *std::max_element(ms.begin(), ms.end()),
                engine.iMLevel(), engine.iALevel(), engine.iSLevel(), engine.iDLevel());
    db::DataEnvironment::reset();
    return 0;
}

// A database of its own on the test server, dropped with its roles at the end.
int benchStopsOnPostgres(const QString& ownerUri, int stops)
{
    const QString name = QStringLiteral("mirthel_bench_%1").arg(QCoreApplication::applicationPid());
    QUrl uri(ownerUri);
    uri.setPath(QLatin1Char('/') + name);
    int result = 1;
    try {
        result = benchStops(QStringLiteral("PostgreSQL"), uri.toString(), stops);
    } catch (const db::Error& e) {
        std::printf("Stop on PostgreSQL: %s\n", qPrintable(e.description()));
    }
    db::DataEnvironment::reset();
    db::Connection owner(QStringLiteral("bench-owner"));
    owner.open(db::Target::fromDbName(ownerUri), db::Access::ReadWrite, false);
    owner.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    for (const QString& role : {db::readerRoleName(name), db::writerRoleName(name)})
        owner.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int stops = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 200;
    mxData engine;
    benchGo(engine);
    QTemporaryDir dir;
    int result = benchStops(QStringLiteral("SQLite (WAL)"), dir.filePath(QStringLiteral("bench.mdb")), stops);
    const QString pg = qEnvironmentVariable("MIRTHEL_TEST_PG_URI");
    if (!pg.isEmpty())
        result |= benchStopsOnPostgres(pg, stops);
    return result;
}
