// Times a refresh of the scores page, its queries and its painting
// together, on a demo school of 1,500 students with 200 tests each (300,000
// score rows), on SQLite and, when MIRTHEL_TEST_PG_URI names a PostgreSQL
// server, on PostgreSQL. Target: a median under 50 ms, which feels instant.
//
//   bench_scores [--students N] [--tests N] [--runs N] [--screenshot PATH] [--bulk 1]
//
// The school is made with mirthel-admin init and demo; with --bulk 1 the demo
// marks 2 tests a student and their score rows are then copied, in one
// transaction, up to N a student (millions of rows in a minute: compare
// --tests 200 with --tests 2000). Each run picks a
// student as the login page leaves one chosen (not timed), then times
// RefreshScores and an immediate repaint of the page. --screenshot saves
// the page of the last student shown on the first engine as a PNG.
#include "base/clock.h"
#include "benchschool.h"
#include "database/dataenvironment.h"
#include "database/recordset.h"
#include "engine/mxdata.h"
#include "mainwindow/scores/scorespage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

using bench::median;
using bench::out;
constexpr double kTargetMs = 50;

struct Options {
    int students = 1500;
    int tests = 200;
    int runs = 50;
    QString screenshot;
    bool bulk = false;
};

struct Result {
    double medianMs = 0;
    double worstMs = 0;
};

// The teacher and student chosen on the login page: the login recordsets
// on their rows, the student in the engine.
void choose(mx::mxData& engine, qint32 teacher, qint32 student)
{
    db::DataEnvironment& de = db::deMirthel();
    de.closeRecordset(QStringLiteral("rsqLoginTeachers"));
    de.qLoginTeachers();
    de.rsqLoginTeachers().findFirst(QStringLiteral("Teacher_No"), teacher);
    de.closeRecordset(QStringLiteral("rsqStudents"));
    de.qStudents(teacher);
    de.rsqStudents().findFirst(QStringLiteral("Student_No"), student);
    engine.setCurrentStudent(&de.rsqStudents());
}

std::optional<Result> benchEngine(const QString& label, const QString& db, const Options& o, bool screenshot)
{
    out() << label << ":" << Qt::endl;
    QTemporaryDir settings;
    const int marked = o.bulk ? std::min(2, o.tests) : o.tests;
    if (!bench::openDemoSchool(db, o.students, marked, settings)
        || (o.bulk && marked > 0 && !bench::multiplyScores(o.tests / marked - 1)))
        return std::nullopt;
    Result result;
    try {
        db::DataEnvironment& de = db::deMirthel();
        // A school whose settings are made: the ranks show, no message.
        const QDateTime yearStart(QDate(QDate::currentDate().year() - 1, 9, 1), QTime(0, 0));
        de.conTestUpdates().execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_SchoolRankLimit\" = 10, "
                                                   "\"Control_YearStartDate\" = ?"),
                                    {db::Param::date(yearStart)});

        mx::mxData engine;
        engine.InitialiseVars();
        {
            QWidget window;
            window.resize(1280, 760);
            auto* page = new ScoresPage(engine, true, &window);
            page->SetupScoreList();
            page->setGeometry(7, 40, 1266, 713);
            window.show();
            page->exitButton()->move(page->width() - page->exitButton()->width() - 3,
                                     page->height() - page->exitButton()->height() - 7);
            page->arrange();

            auto students = de.conReadOnly().query(QStringLiteral(
                "SELECT \"Student_No\", \"Student_Teacher_No\" FROM \"mxStudents\" ORDER BY \"Student_No\""));
            QRandomGenerator pick(11);
            QList<double> times;
            for (int run = -1; run < o.runs; ++run) { // run -1 warms up
                students->setCurrentRow(pick.bounded(students->recordCount()));
                choose(engine, students->value(QStringLiteral("Student_Teacher_No")).toInt(),
                       students->value(QStringLiteral("Student_No")).toInt());
                QElapsedTimer t;
                t.start();
                page->RefreshScores();
                page->repaint();
                if (run >= 0)
                    times << t.nsecsElapsed() / 1e6;
            }
            result.medianMs = median(times);
            result.worstMs = *std::max_element(times.begin(), times.end());
            if (screenshot) {
                page->grab().save(o.screenshot);
                out() << "  page of " << engine.CurrentStudentName() << " saved to " << o.screenshot << Qt::endl;
            }
        }
    } catch (const db::Error& e) {
        out() << "  failed: " << e.description() << Qt::endl;
        return std::nullopt;
    }
    db::DataEnvironment::reset();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    sys::nameLocalTimeZone(); // as the program's start-up does
    QApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--students"))
            o.students = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--tests"))
            o.tests = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            o.runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--screenshot"))
            o.screenshot = args[i + 1];
        else if (args[i] == QLatin1String("--bulk"))
            o.bulk = args[i + 1].toInt() != 0;
    }
    out() << "Demo school: " << o.students << " students x " << o.tests << " tests = " << o.students * o.tests
        << " score rows; " << o.runs << " refreshes each" << Qt::endl;
    // The page is saved once, from the first engine.
    const auto engines = bench::onEngines<Result>(
        QStringLiteral("mirthel_bench_scores"), [&, first = true](const QString& label, const QString& db) mutable {
            const bool screenshot = first && !o.screenshot.isEmpty();
            first = false;
            return benchEngine(label, db, o, screenshot);
        });
    if (engines.isEmpty())
        return 1;

    out() << Qt::endl << "RefreshScores + repaint, ms:" << Qt::endl;
    bool met = true;
    for (const auto& [name, r] : engines) {
        out() << QStringLiteral("  %1 median %2  worst %3  (target median < %4)%5")
                   .arg(name, -12)
                   .arg(r.medianMs, 0, 'f', 2)
                   .arg(r.worstMs, 0, 'f', 2)
                   .arg(kTargetMs)
                   .arg(r.medianMs < kTargetMs ? QString() : QStringLiteral("  MISSED"))
            << Qt::endl;
        met = met && r.medianMs < kTargetMs;
    }
    out() << (met ? "Every median is within its target." : "A median misses its target.") << Qt::endl;
    return 0;
}
