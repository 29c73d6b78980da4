#include "simulation.h"
#include "enginesession.h"
#include "initcommand.h"

#include "base/clock.h"
#include "base/terminalprogress.h"
#include "database/recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <memory>
#include <numeric>
#include <vector>

namespace admin {

namespace {

const QString kSimulateClient = QStringLiteral("simulate-client");
const QString kReady = QStringLiteral("ready to mark");
// How often a client tells how far it is.
constexpr qint64 kProgressEveryMs = 100;

int scoreCount(db::Connection& con, const QString& fromWhere)
{
    return con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\"") + fromWhere)
        ->value(QStringLiteral("N"))
        .toInt();
}

QList<qint32> studentNumbers(db::Connection& con)
{
    QList<qint32> numbers;
    auto rs = con.query(QStringLiteral("SELECT \"Student_No\" FROM \"mxStudents\" ORDER BY \"Student_No\""));
    for (; !rs->eof(); rs->moveNext())
        numbers << rs->value(QStringLiteral("Student_No")).toInt();
    return numbers;
}

// A client's share of the students: those at places k, k + N, k + 2N...
QList<qint32> studentsOfClient(const QList<qint32>& all, int client, int clients)
{
    QList<qint32> mine;
    for (qsizetype i = client; i < all.size(); i += clients)
        mine << all[i];
    return mine;
}

// The database goes to a client through its input (see runSimulateClient),
// never on its command line, which every user of the computer can read.
QStringList clientArguments(const Options& o, int client)
{
    QStringList arguments {kSimulateClient,
                           QStringLiteral("--clients"),
                           QString::number(o.clients),
                           QStringLiteral("--client"),
                           QString::number(client),
                           QStringLiteral("--tests"),
                           QString::number(o.tests),
                           QStringLiteral("--seed"),
                           QString::number(o.seed + quint64(client))};
    if (!o.settingsDir.isEmpty())
        arguments << QStringLiteral("--settings-dir") << o.settingsDir;
    return arguments;
}

// Waits until a client says it is ready to mark (or has ended); what it
// printed so far.
QString awaitReady(QProcess& client)
{
    QString printed;
    while (!printed.contains(kReady)) {
        if (!client.waitForReadyRead(-1) && client.state() == QProcess::NotRunning)
            break;
        printed += QString::fromLocal8Bit(client.readAllStandardOutput());
    }
    return printed;
}

} // namespace

int runSimulate(const Options& options, QTextStream& out, QTextStream& err)
{
    int before = 0;
    {
        EngineSession session(options.db, options.settingsDir);
        session.logInTeacher(); // every row counted, also on a classroom login
        const qsizetype students = studentNumbers(session.updates()).size();
        if (students < options.clients)
            throw AdminError {
                QCoreApplication::translate("Simulation",
                                            "simulate needs at least %1 students for %1 clients; the database has "
                                            "%2 (fill it with demo first)")
                    .arg(options.clients)
                    .arg(students)};
        before = scoreCount(session.updates(), QString());
    }

    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int k = 0; k < options.clients; ++k) {
        clients.push_back(std::make_unique<QProcess>());
        clients.back()->start(QCoreApplication::applicationFilePath(), clientArguments(options, k));
        clients.back()->write(options.db.toUtf8() + '\n');
        clients.back()->waitForBytesWritten(-1); // see below: written out now, not when waited on
    }
    // Like a classroom whose computers are all logged in: every client
    // connects first, then all start marking together.
    QStringList output(options.clients);
    for (int k = 0; k < options.clients; ++k)
        output[k] = awaitReady(*clients[k]);
    const qint64 go = QDateTime::currentMSecsSinceEpoch();
    // Each word is written out at once: a QProcess writes its buffer only
    // while it is being waited on, so the last clients would otherwise start
    // only when the first ones had finished.
    for (const auto& client : clients) {
        client->write("go\n");
        client->waitForBytesWritten(-1);
        client->closeWriteChannel();
    }

    // Each client says "marked N" as it goes.
    {
        sys::TerminalProgress progress(QCoreApplication::translate("Simulation", "Marking tests"),
                                       qint64(options.clients) * options.tests);
        QList<int> marked(options.clients, 0);
        const QRegularExpression markedLine(QStringLiteral("marked (\\d+)\n"));
        for (bool running = true; running;) {
            running = false;
            for (int k = 0; k < options.clients; ++k) {
                QProcess& p = *clients[k];
                if (p.state() != QProcess::NotRunning) {
                    running = true;
                    p.waitForReadyRead(20);
                }
                output[k] += QString::fromLocal8Bit(p.readAllStandardOutput());
                // The last whole line tells.
                for (auto it = markedLine.globalMatch(output[k].right(64)); it.hasNext();)
                    marked[k] = it.next().captured(1).toInt();
            }
            progress.set(std::accumulate(marked.begin(), marked.end(), qint64(0)));
        }
    }

    QStringList errors;
    int recorded = 0;
    qint64 lastEnd = go;
    for (int k = 0; k < options.clients; ++k) {
        QProcess& p = *clients[k];
        // (waitForFinished is false for a process that has already ended)
        const bool finished = p.state() == QProcess::NotRunning || p.waitForFinished(-1);
        output[k] += QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString messages = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("recorded (\\d+) from (\\d+) to (\\d+)")).match(output[k]);
        const int clientCount = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (match.hasMatch())
            lastEnd = std::max(lastEnd, match.captured(3).toLongLong());
        recorded += clientCount;
        out << QCoreApplication::translate("Simulation", "client %1: %2 tests").arg(k).arg(clientCount) << Qt::endl;
        if (!finished || p.exitStatus() != QProcess::NormalExit)
            errors << QCoreApplication::translate("Simulation", "client %1 did not finish: %2")
                          .arg(k)
                          .arg(p.errorString());
        else if (p.exitCode() != 0 || !messages.isEmpty())
            errors << QCoreApplication::translate("Simulation", "client %1 (exit %2): %3")
                          .arg(k)
                          .arg(p.exitCode())
                          .arg(messages);
    }
    // Overall, with the clients' start-up (connecting, reading their
    // students); and the marking alone, from the common start to the last
    // client's last test.
    const double seconds = std::max<qint64>(1, timer.elapsed()) / 1000.0;
    const double marking = std::max<qint64>(1, lastEnd - go) / 1000.0;
    out << QCoreApplication::translate("Simulation",
                                       "Simulated %1 clients x %2 tests: %3 tests in %4 s with start-up (%5 tests "
                                       "per second); marking, all clients at once: %6 s (%7 tests per "
                                       "second)")
               .arg(QString::number(options.clients), QString::number(options.tests), QString::number(recorded),
                    decimalText(seconds, 2), decimalText(recorded / seconds, 0), decimalText(marking, 2),
                    decimalText(recorded / marking, 0))
        << Qt::endl;

    EngineSession session(options.db, options.settingsDir);
    session.logInTeacher();
    const int expected = options.clients * options.tests;
    const int added = scoreCount(session.updates(), QString()) - before;
    out << QCoreApplication::translate("Simulation", "Score rows added: %1 of %2").arg(added).arg(expected) << Qt::endl;
    if (added != expected)
        errors
            << QCoreApplication::translate("Simulation", "%1 score rows were added, not %2").arg(added).arg(expected);
    const int wrong = scoreCount(session.updates(), QStringLiteral(" WHERE \"Maths_OScore\" <> \"Maths_MScore\" + "
                                                              "\"Maths_AScore\" + \"Maths_SScore\" + \"Maths_DScore\""));
    if (wrong != 0)
        errors << QCoreApplication::translate(
                      "Simulation", "%1 score rows have an overall score that is not the sum of their weighted scores")
                      .arg(wrong);
    for (const QString& e : errors)
        err << "mirthel-admin: " << e << Qt::endl;
    return errors.isEmpty() ? 0 : 1;
}

int runSimulateClient(const Options& options, QTextStream& out, QTextStream& err)
{
    sys::random().seed(options.seed);
    // The first line of the input is the database (a login's password with
    // it stays off the command line); the next one says go.
    QTextStream input(stdin);
    input.setEncoding(QStringConverter::Utf8);
    const QString db = input.readLine().trimmed();
    if (db.isEmpty())
        throw AdminError {QCoreApplication::translate("Simulation", "client %1 was given no database on its input")
                              .arg(options.client)};
    EngineSession session(db, options.settingsDir);
    const QList<qint32> mine = studentsOfClient(studentNumbers(session.updates()), options.client, options.clients);
    if (mine.isEmpty())
        throw AdminError {QCoreApplication::translate("Simulation", "client %1 has no students").arg(options.client)};

    // Ready, like computers whose pupils have logged in (on a school's
    // classroom login each student's session is opened now, so that the
    // marking alone is timed); then wait for the word to start (or the end
    // of the input when run on its own).
    for (auto it = mine.crbegin(); it != mine.crend(); ++it)
        session.logIn(*it);
    out << kReady << Qt::endl;
    input.readLine();

    // The tests go to the students in turn, a run of tests each, a minute apart.
    QDateTime when = sys::clock().now().addSecs(-60LL * options.tests);
    int recorded = 0;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    // Progress now and then, not after every test: each line wakes the
    // parent, which shares the computer's cores with the clients.
    QElapsedTimer sinceSaid;
    sinceSaid.start();
    const auto sayMarked = [&] {
        out << "marked " << (recorded + session.errors().size()) << Qt::endl;
        sinceSaid.restart();
    };
    for (qsizetype s = 0; s < mine.size(); ++s) {
        const int share = options.tests / int(mine.size()) + (s < options.tests % mine.size() ? 1 : 0);
        const double skill = 0.7 + 0.25 * sys::random().next();
        for (int t = 0; t < share; ++t, when = when.addSecs(60)) {
            const qsizetype errorsBefore = session.errors().size();
            session.takeTests(mine[s], {when}, skill);
            if (session.errors().size() == errorsBefore)
                ++recorded;
            if (sinceSaid.elapsed() >= kProgressEveryMs)
                sayMarked();
        }
    }
    sayMarked();
    out << "recorded " << recorded << " from " << start << " to " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
    for (const QString& e : session.errors())
        err << e << Qt::endl;
    return session.errors().isEmpty() ? 0 : 1;
}

} // namespace admin
