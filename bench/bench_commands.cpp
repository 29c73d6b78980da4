// Times the data environment's commands on a demo school of 1,500 students
// with 200 tests each (300,000 score rows), on SQLite and, when
// MIRTHEL_TEST_PG_URI names a PostgreSQL server, on PostgreSQL.
//
//   bench_commands [--students N] [--tests N] [--runs N]
//
// The school is made with mirthel-admin init and demo (timed too). Each
// command runs with its recordset closed before; the median of the runs is
// printed with its target: 20 ms for the commands of the scores page and
// the login list, 500 ms for the reports.
#include "base/clock.h"
#include "benchschool.h"
#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using bench::median;
using bench::out;

// One command to time. Its name also leads to its recordset: benchEngine() puts "rs" before it, so
// it must match the command that `call` runs.
struct Measure {
    QString command;
    double targetMs;
    // `run` counts from 0 and lets a command take another argument in each run; those without a
    // varying argument ignore it.
    std::function<void(db::DataEnvironment&, int run)> call;
};

struct Result {
    QString command;
    double targetMs;
    double medianMs;
    // Row count of the last timed run, so for commands with varying arguments it belongs to that
    // run's argument alone.
    int rows;
};

// The school's numbers the commands take: some students, their teachers
// and tests, and the year start.
struct Sample {
    QList<qint32> students;
    // Filled in step with `students`: the entry at an index is the teacher of the student at the
    // same index.
    QList<qint32> teachers;
    QList<qint32> scoreKeys;
    QDateTime yearStart;
    QDateTime rangeStart;
    QDateTime rangeEnd;
};

// Draws 50 students with their teachers, then score keys from the first ten of them. The lists
// feed measures(), which needs them filled.
Sample sampleOf(db::DataEnvironment& de)
{
    Sample s;
    auto students = de.conReadOnly().query(
        QStringLiteral("SELECT \"Student_No\", \"Student_Teacher_No\" FROM \"mxStudents\" ORDER BY \"Student_No\""));
    // The fixed seed and the ordered query give the same row positions again for the same number
    // of students, so both engines are asked about the same places in the list. A row can be drawn
    // more than once.
    QRandomGenerator pick(7);
    for (int i = 0; i < 50; ++i) {
        students->setCurrentRow(pick.bounded(students->recordCount()));
        s.students << students->value(QStringLiteral("Student_No")).toInt();
        s.teachers << students->value(QStringLiteral("Student_Teacher_No")).toInt();
    }
    for (qint32 student : std::as_const(s.students).mid(0, 10)) {
        auto keys = de.conReadOnly().query(
            QStringLiteral("SELECT \"Maths_Key\" FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
            {db::Param::lng(student)});
        // Takes rows 0, 40, 80 and so on: a student with 200 tests gives 5 keys, ten such students
        // 50.
        for (int r = 0; r < keys->recordCount(); r += 40)
            s.scoreKeys << keys->valueAt(r, QStringLiteral("Maths_Key")).toInt();
    }
    const QDateTime now = QDateTime::currentDateTime();
    s.yearStart = QDateTime(now.date().addMonths(-6), QTime(0, 0));
    s.rangeStart = now.addYears(-1);
    // A day ahead, so that scores stamped today still lie inside the range.
    s.rangeEnd = now.addDays(1);
    return s;
}

// Builds the list in the order in which the table is printed. The lambdas that use the sample
// capture it by value, so the returned list does not depend on `s` staying alive.
QList<Measure> measures(const Sample& s)
{
    constexpr double kInteractive = 20;
    constexpr double kReport = 500;
    // Wraps round the list: with 50 entries, run 53 takes index 3. The remainder needs a list that
    // is not empty.
    auto nth = [](const QList<qint32>& list, int run) { return list[run % list.size()]; };
    return {
        {QStringLiteral("qStudents"), kInteractive, [=](auto& de, int r) { de.qStudents(nth(s.teachers, r)); }},
        {QStringLiteral("qScoreSummary"), kInteractive,
         [=](auto& de, int r) { de.qScoreSummary(QString::number(nth(s.students, r))); }},
        {QStringLiteral("qScoreDetail"), kInteractive, [=](auto& de, int r) { de.qScoreDetail(nth(s.scoreKeys, r)); }},
        {QStringLiteral("qRankClass"), kInteractive,
         [=](auto& de, int r) { de.qRankClass(qint16(nth(s.teachers, r)), s.yearStart); }},
        {QStringLiteral("qRankYear"), kInteractive, [=](auto& de, int r) { de.qRankYear(qint16(1 + r % 6)); }},
        {QStringLiteral("qRankSchool"), kInteractive, [](auto& de, int) { de.qRankSchool(); }},
        {QStringLiteral("qStudentScoresGraph"), kInteractive,
         [=](auto& de, int r) { de.qStudentScoresGraph(nth(s.students, r)); }},
        {QStringLiteral("repAchievement"), kReport, [=](auto& de, int) { de.repAchievement(s.rangeStart, s.rangeEnd); }},
        {QStringLiteral("repMostImproved"), kReport, [=](auto& de, int) { de.repMostImproved(s.rangeStart, s.rangeEnd); }},
        {QStringLiteral("repUseage"), kReport, [=](auto& de, int) { de.repUseage(s.rangeStart, s.rangeEnd); }},
        {QStringLiteral("repDifficulty"), kReport, [=](auto& de, int) { de.repDifficulty(s.rangeStart, s.rangeEnd); }},
        {QStringLiteral("repStudentLevels"), kReport, [](auto& de, int) { de.repStudentLevels(); }},
        {QStringLiteral("repCertificatesMain"), kReport, [](auto& de, int) { de.repCertificatesMain(); }},
        {QStringLiteral("repCertificatesMain_Reprint"), kReport, [](auto& de, int) { de.repCertificatesMain_Reprint(); }},
    };
}

// Makes the demo school and times every command on it; nothing when the
// school could not be made.
std::optional<QList<Result>> benchEngine(const QString& label, const QString& db, const bench::SchoolRuns& o)
{
    out() << label << ":" << Qt::endl;
    // The folder is deleted when this object goes, so it is declared at function level to last
    // through all the timing.
    QTemporaryDir settings;
    if (!bench::openDemoSchool(db, o.students, o.tests, settings))
        return std::nullopt;
    auto& de = db::deMirthel();

    QList<Result> results;
    try {
        const Sample sample = sampleOf(de);
        for (const Measure& m : measures(sample)) {
            const QString rsName = QStringLiteral("rs") + m.command;
            // Reports get a third of the runs but at least 3: 25 runs become 8, and 6 runs become
            // 3 rather than 2.
            const int runs = m.targetMs > 100 ? std::max(3, o.runs / 3) : o.runs;
            // Uses the same argument as the first timed run, and its time is not recorded. The
            // recordset it leaves is closed at the top of the loop.
            m.call(de, 0); // warm-up
            QList<double> times;
            int rows = 0;
            for (int r = 0; r < runs; ++r) {
                // Stands before the timer starts, so closing the previous result is not counted.
                de.closeRecordset(rsName);
                QElapsedTimer t;
                t.start();
                m.call(de, r);
                // Nanoseconds to milliseconds with the fraction kept: 12,500,000 becomes 12.5.
                times << t.nsecsElapsed() / 1e6;
                rows = de.rs(rsName).recordCount();
            }
            de.closeRecordset(rsName);
            results << Result {m.command, m.targetMs, median(times), rows};
        }
    } catch (const db::Error& e) {
        // One failing command gives up the engine's whole list. A list that is returned therefore
        // has an entry for each measure, which the table in main() relies on.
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
    QCoreApplication app(argc, argv);
    const bench::SchoolRuns o = bench::schoolRuns(app.arguments(), {1500, 200, 25});
    out() << "Demo school: " << o.students << " students x " << o.tests << " tests = " << o.students * o.tests
        << " score rows" << Qt::endl;
    const auto engines = bench::onEngines<QList<Result>>(
        QStringLiteral("mirthel_bench"), [&](const QString& label, const QString& db) { return benchEngine(label, db, o); });
    // Ends here because the table takes its rows from the first engine's results.
    if (engines.isEmpty())
        return 1;

    // A negative width pads on the right, so command names line up on the left; the positive
    // widths push the figures to the right of their columns.
    out() << Qt::endl << QStringLiteral("%1").arg(QStringLiteral("median ms (rows)"), -31);
    for (const auto& e : engines)
        out() << QStringLiteral("%1").arg(e.first, 16);
    out() << QStringLiteral("%1").arg(QStringLiteral("target"), 10) << Qt::endl;
    bool allMet = true;
    // One index serves all engines, since their lists come from measures() in the same order.
    for (qsizetype i = 0; i < engines.first().second.size(); ++i) {
        const Result& first = engines.first().second[i];
        out() << QStringLiteral("%1").arg(first.command, -31);
        for (const auto& e : engines) {
            const Result& r = e.second[i];
            // A median exactly on the target counts as met.
            const bool met = r.medianMs <= r.targetMs;
            allMet = allMet && met;
            // 12.34 ms with 30 rows reads "12.34 (30)" and then a space or "!". The space holds
            // the mark's place, so the figures stay aligned whether or not the target was met.
            out() << QStringLiteral("%1").arg(QStringLiteral("%1 (%2)%3")
                                                .arg(r.medianMs, 0, 'f', 2)
                                                .arg(r.rows)
                                                .arg(met ? QStringLiteral(" ") : QStringLiteral("!")),
                                            16);
        }
        out() << QStringLiteral("%1").arg(QStringLiteral("< %1").arg(first.targetMs), 10) << Qt::endl;
    }
    out() << (allMet ? "Every median is within its target." : "Medians marked ! miss their target.") << Qt::endl;
    // Missed targets show in the table and the closing line, not in the exit status; 1 is returned
    // above when there are no results to print.
    return 0;
}
