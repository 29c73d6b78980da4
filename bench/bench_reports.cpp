// Times each report from selection to PDF file on a demo school of 1,500
// students (40 tests each by default), on SQLite and, when
// MIRTHEL_TEST_PG_URI names a PostgreSQL server, on PostgreSQL.
//
//   bench_reports [--students N] [--tests N] [--runs N]
//
// One run is what "Preview & Print" and the setup tool's report command do:
// the command run with the date range (the whole school's history), the
// selection's filter, the rows copied, every page laid out and painted into
// a PDF file. The median of the runs is printed against the target of 1 s,
// with the median CPU time of this process beside it: on a machine shared
// with other work the wall time mostly measures the wait for a core. The
// database server's own time (PostgreSQL) is not in the CPU figure.
// Certificates are timed for the whole school (every level passed not yet
// certificated: thousands of pages) and for one class.
#include "benchschool.h"
#include "database/dataenvironment.h"
#include "reports/layout/reportproduction.h"
#include "base/clock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <ctime>
#include <optional>

namespace {

using bench::median;
using bench::out;

constexpr double kTargetMs = 1000;

struct Result {
    QString report;
    double medianMs = 0;
    int rows = 0;
    qint64 bytes = 0;
};

struct Case {
    QString label;
    reports::ReportRequest request;
};

QList<Case> cases(db::DataEnvironment& de)
{
    auto dated = [](reports::ReportType type) {
        reports::ReportRequest r;
        r.type = type;
        r.selection = reports::StudentSelection::All;
        r.from = QDate(2000, 1, 1);
        r.to = QDate::currentDate();
        r.awarded = sys::clock().now();
        return r;
    };
    de.closeRecordset(QStringLiteral("rsVwTeachers"));
    de.VwTeachers();
    db::Recordset& teachers = de.rsVwTeachers();
    // Over the whole history hardly anybody ends lower than they began.
    reports::ReportRequest lastMonth = dated(reports::ReportType::Difficulties);
    lastMonth.from = lastMonth.to.addMonths(-1);
    reports::ReportRequest oneClass = dated(reports::ReportType::Certificates);
    oneClass.selection = reports::StudentSelection::Teacher;
    oneClass.teacher = {teachers.value(QStringLiteral("Teacher_No")).toInt(),
                        teachers.value(QStringLiteral("Teacher_FName")).toString(),
                        teachers.value(QStringLiteral("Teacher_LName")).toString()};
    return {{QStringLiteral("achievement"), dated(reports::ReportType::Achievement)},
            {QStringLiteral("most improved"), dated(reports::ReportType::MostImproved)},
            {QStringLiteral("difficulties"), lastMonth},
            {QStringLiteral("usage"), dated(reports::ReportType::Usage)},
            {QStringLiteral("current levels"), dated(reports::ReportType::StudentLevels)},
            {QStringLiteral("certificates, one class"), oneClass},
            {QStringLiteral("certificates, school"), dated(reports::ReportType::Certificates)}};
}

std::optional<QList<Result>> benchEngine(const QString& label, const QString& db, const bench::SchoolRuns& o)
{
    out() << label << ":" << Qt::endl;
    QTemporaryDir settings;
    if (!bench::openDemoSchool(db, o.students, o.tests, settings))
        return std::nullopt;
    auto& de = db::deMirthel();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QList<Result> results;
    try {
        for (const Case& c : cases(de)) {
            Result r {c.label};
            QList<double> times;
            QList<double> cpu;
            for (int run = 0; run < o.runs; ++run) {
                QElapsedTimer t;
                t.start();
                const std::clock_t cpuStart = std::clock();
                const reports::PreparedReport prepared = reports::prepareReport(de, c.request);
                if (prepared.report)
                    reports::writePdf(*prepared.report, pdf);
                times << t.nsecsElapsed() / 1e6;
                cpu << double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
                r.rows = prepared.recordCount;
                r.bytes = QFileInfo(pdf).size();
            }
            r.medianMs = median(times);
            out() << "  " << c.label << ": " << QString::number(r.medianMs, 'f', 0) << " ms"
                  << (r.medianMs <= kTargetMs ? "" : " !") << " (CPU " << QString::number(median(cpu), 'f', 0)
                  << " ms), " << r.rows << " rows, " << r.bytes / 1024 << " KiB"
                  << Qt::endl;
            results << r;
        }
    } catch (const db::Error& e) {
        out() << "  failed: " << e.description() << Qt::endl;
        return std::nullopt;
    }
    db::DataEnvironment::reset();
    return results;
}

} // namespace

int main(int argc, char* argv[])
{
    sys::nameLocalTimeZone(); // as the program's start-up does
    QGuiApplication app(argc, argv);
    const bench::SchoolRuns o = bench::schoolRuns(app.arguments(), {1500, 40, 3});
    out() << "Demo school: " << o.students << " students x " << o.tests << " tests; median of " << o.runs
          << " runs, target " << kTargetMs << " ms (! marks a miss)" << Qt::endl;
    const auto engines = bench::onEngines<QList<Result>>(
        QStringLiteral("mirthel_bench_reports"),
        [&](const QString& label, const QString& db) { return benchEngine(label, db, o); });
    if (engines.isEmpty())
        return 1;
    bool allMet = true;
    for (const auto& e : engines)
        for (const Result& r : e.second)
            allMet = allMet && r.medianMs <= kTargetMs;
    out() << (allMet ? "Every median is within its target." : "Medians marked ! miss their target.") << Qt::endl;
    return 0;
}
