// Progress of the setup tool's long work: drawn in place on a terminal,
// nothing at all on a pipe or file.
#include "main/testmain.h"
#include "base/terminalprogress.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Reads until nothing is left. Both callers first make the descriptor non-blocking: the other end
// is still open, so an ordinary read of an empty one would wait forever instead of returning -1.
QByteArray drain(int fd)
{
    QByteArray all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return all;
        all.append(buffer, n);
    }
}

} // namespace

class TestTerminalProgress : public QObject {
    Q_OBJECT
private slots:
    void drawsOnATerminal();
    void quietOnAPipe();
    void text_data();
    void text();
};

void TestTerminalProgress::drawsOnATerminal()
{
    int master = -1, slave = -1;
    // The slave end counts as a terminal for the progress object; what is written there can be
    // read back from the master end.
    QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    {
        // Nothing calls finish() here. The inner block destroys the object before the output is
        // read, so the closing newline must come by then.
        sys::TerminalProgress progress(QStringLiteral("Copying rows"), 1000, slave);
        QVERIFY(progress.isShown());
        for (int i = 0; i < 1000; ++i)
            progress.advance();
    }
    const QString shown = QString::fromUtf8(drain(master));
    ::close(slave);
    ::close(master);
    // Redrawn in place, seldom (not once per step), and ended with the whole count.
    QVERIFY2(shown.startsWith(QLatin1String("\rCopying rows: 0 of 1000 (0%)")), qPrintable(shown));
    QVERIFY2(shown.trimmed().endsWith(QLatin1String("Copying rows: 1000 of 1000 (100%)")), qPrintable(shown));
    // The limit leaves room for a carriage return that the terminal itself may put before the
    // final newline.
    QVERIFY(shown.count(u'\r') < 20);
    QVERIFY(shown.endsWith(u'\n'));
}

void TestTerminalProgress::quietOnAPipe()
{
    int fds[2];
    QVERIFY(::pipe(fds) == 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    {
        sys::TerminalProgress progress(QStringLiteral("Copying rows"), 10, fds[1]);
        QVERIFY(!progress.isShown());
        // Even explicit calls, followed by the destructor, must write nothing.
        progress.set(10);
        progress.finish();
    }
    QCOMPARE(drain(fds[0]), QByteArray());
    ::close(fds[0]);
    ::close(fds[1]);
}

void TestTerminalProgress::text_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    // 40 * 100 / 120 is 33.3, shown as 33.
    QTest::newRow("part") << qint64(40) << qint64(120) << "Rows: 40 of 120 (33%)";
    // A total of 0 means unknown: no "of" part and no percentage, hence no division by zero.
    QTest::newRow("total unknown") << qint64(7) << qint64(0) << "Rows: 7";
    // 130 of 120 would be 108%. The percentage stops at 100 while the count is shown as it is.
    QTest::newRow("past the total") << qint64(130) << qint64(120) << "Rows: 130 of 120 (100%)";
}

void TestTerminalProgress::text()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(sys::TerminalProgress::text(QStringLiteral("Rows"), done, total), text);
}

MIRTHEL_TEST_GUILESS_MAIN(TestTerminalProgress)
#include "tst_terminalprogress.moc"
