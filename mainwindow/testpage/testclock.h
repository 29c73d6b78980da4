#pragma once
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace mx {
class mxData;
}

// The test clock: runs from Go to Stop, ticks once a second, reports the
// elapsed time as the counter shows it, and abandons a test that runs past
// the engine's MaxTestTime.
class TestClock : public QObject {
    Q_OBJECT
public:
    explicit TestClock(const mx::mxData& engine, QObject* parent = nullptr);

    bool bTestRunning() const { return m_running; }
    // When the clock last started and stopped, to the whole second.
    QDateTime dTestStart() const { return m_start; }
    QDateTime dTestEnd() const { return m_end; }

    void StartTestClock();
    void StopTestClock();
    // Whole seconds from the start to now (running) or to the stop.
    int elapsed() const;

    // One tick of the timer (public so the tests can tick without waiting).
    void tick();
    QTimer& tTimer() { return m_timer; }

    // "Time: 12 (-18)", "Time: 30 (0)", "Time: 35 (+5)".
    static QString counterText(int elapsed, int testTime);
    // Pure blue at the start, through purple to pure red at testTime.
    static QColor counterColour(int elapsed, int testTime);
    // Whole seconds between two moments, as second boundaries crossed.
    static int secondsBetween(const QDateTime& from, const QDateTime& to);

signals:
    void runningChanged(bool running);
    void counterChanged(const QString& text, const QColor& colour);
    // The test passed MaxTestTime and was stopped without a score.
    void timeOver();

private:
    const mx::mxData& m_engine;
    QTimer m_timer;
    bool m_running = false;
    QDateTime m_start;
    QDateTime m_end;
};
