// Start-up time and memory of the program against a bare Qt Widgets window
// (barewindow, built beside it), measured in one run, the two alternating
// so that load on the machine falls on both alike.
//
//   bench_startup [--runs N] [--settle MS] [--offscreen]
//
// A demo school on SQLite is made with the setup tool. Each start runs with
// MIRTHEL_MARK_SHOWN set: the program writes a mark to stderr once its main
// window is shown (the login page in front); the time from starting the
// process to that mark is the launch time. After --settle milliseconds
// more the resident memory (Rss of /proc/PID/smaps_rollup) is read and the
// process is ended. Both run on the X display of an Xvfb the benchmark
// starts (QT_QPA_PLATFORM=xcb), or with --offscreen on Qt's offscreen
// platform. Printed: the medians, their ratios and the targets (launch
// ratio 1.3, memory ratio 1.5).
#include "benchschool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace {

using bench::median;
using bench::out;

const QByteArray kMark = "mirthel: main window shown";

struct Sample {
    double launchMs;
    double rssMb;
};

// Rss of a running process in MB, from its smaps_rollup.
std::optional<double> rssMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
    return std::nullopt;
}

std::optional<Sample> measure(const QString& program, const QProcessEnvironment& env, int settleMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setReadChannel(QProcess::StandardError); // the mark comes there
    QElapsedTimer launch;
    launch.start();
    p.start(program, {});
    if (!p.waitForStarted(10000)) {
        out() << "  " << program << " did not start: " << p.errorString() << Qt::endl;
        return std::nullopt;
    }
    QByteArray err;
    std::optional<double> launchMs;
    while (!launchMs) {
        if (!p.waitForReadyRead(30000) && p.state() != QProcess::Running) {
            out() << "  " << program << " ended before its window showed: " << err << Qt::endl;
            return std::nullopt;
        }
        err += p.readAllStandardError();
        if (err.contains(kMark))
            launchMs = launch.nsecsElapsed() / 1e6;
        else if (launch.elapsed() > 30000) {
            out() << "  " << program << " showed no window in 30 s: " << err << Qt::endl;
            p.kill();
            p.waitForFinished();
            return std::nullopt;
        }
    }
    QThread::msleep(settleMs);
    const std::optional<double> rss = rssMb(p.processId());
    p.kill();
    p.waitForFinished();
    if (!rss)
        return std::nullopt;
    return Sample{*launchMs, *rss};
}

// Starts an Xvfb of its own; its display name, or nothing.
std::optional<QString> startXvfb(QProcess& xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return std::nullopt;
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
        number += xvfb.readAllStandardOutput();
    if (!number.contains('\n'))
        return std::nullopt;
    return QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = bench::schoolRuns(args, {60, 40, 9}).runs;
    int settleMs = 500;
    if (const qsizetype i = args.indexOf(QStringLiteral("--settle")); i > 0 && i + 1 < args.size())
        settleMs = args[i + 1].toInt();
    const bool offscreen = args.contains(QStringLiteral("--offscreen"));

    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    const QString db = dir.filePath(QStringLiteral("scores.db"));
    out() << "Demo school (SQLite, 60 students, 40 tests each):" << Qt::endl;
    if (!bench::runAdmin({QStringLiteral("init"), QStringLiteral("--db"), db, QStringLiteral("--mode"),
                          QStringLiteral("School"), QStringLiteral("--settings-dir"), settings, QStringLiteral("--force")})
        || !bench::runAdmin({QStringLiteral("demo"), QStringLiteral("--db"), db, QStringLiteral("--teachers"),
                             QStringLiteral("4"), QStringLiteral("--students"), QStringLiteral("60"),
                             QStringLiteral("--tests"), QStringLiteral("40")}))
        return 1;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home-config")));
    env.insert(QStringLiteral("MIRTHEL_MARK_SHOWN"), QStringLiteral("1"));
    QProcess xvfb;
    if (offscreen) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        const std::optional<QString> display = startXvfb(xvfb);
        if (!display) {
            out() << "Xvfb did not start (run with --offscreen where there is none)" << Qt::endl;
            return 1;
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), *display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    const QDir bin(QCoreApplication::applicationDirPath());
    const QString programs[2] = {bin.filePath(QStringLiteral("Mirthel")), bin.filePath(QStringLiteral("barewindow"))};
    out() << runs << " starts of each, alternating, on " << (offscreen ? "offscreen" : "xcb (Xvfb)")
          << "; memory read " << settleMs << " ms after the window showed" << Qt::endl;
    // One start of each first, not counted: the files come into the page cache.
    for (const QString& program : programs)
        if (!measure(program, env, 0))
            return 1;
    QList<double> launch[2], rss[2];
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            const std::optional<Sample> s = measure(programs[which], env, settleMs);
            if (!s)
                return 1;
            launch[which] << s->launchMs;
            rss[which] << s->rssMb;
        }
    if (xvfb.state() == QProcess::Running) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }

    const double launchRatio = median(launch[0]) / median(launch[1]);
    const double rssRatio = median(rss[0]) / median(rss[1]);
    out() << Qt::endl
          << "                                   Mirthel   bare window   ratio   target" << Qt::endl
          << "launch to main window shown (ms)   " << QString::number(median(launch[0]), 'f', 1).rightJustified(7)
          << QString::number(median(launch[1]), 'f', 1).rightJustified(14)
          << QString::number(launchRatio, 'f', 2).rightJustified(8) << "   <= 1.3" << Qt::endl
          << "resident memory at login (MB)      " << QString::number(median(rss[0]), 'f', 1).rightJustified(7)
          << QString::number(median(rss[1]), 'f', 1).rightJustified(14)
          << QString::number(rssRatio, 'f', 2).rightJustified(8) << "   <= 1.5" << Qt::endl;
    return 0;
}
