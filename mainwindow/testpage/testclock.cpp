/*
 * Times a test in whole seconds and reports it through signals. Each tick works out the elapsed
 * time from the start moment instead of counting ticks, so late ticks add no error. Once the time
 * exceeds MaxTestTime, tick stops the clock, shows a message and emits timeOver.
 */
#include "testclock.h"

#include "base/clock.h"
#include "base/prompter.h"
#include "engine/mxdata.h"
#include "forms/formwidgets.h"

#include <algorithm>

namespace {
constexpr int kTickMs = 1000;

QDateTime toWholeSecond(QDateTime moment)
{
    const QTime t = moment.time();
    moment.setTime(QTime(t.hour(), t.minute(), t.second()));
    return moment;
}
} // namespace

TestClock::TestClock(const mx::mxData& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_timer.setObjectName(QStringLiteral("tTimer"));
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TestClock::tick);
}

void TestClock::StartTestClock()
{
    m_running = true;
    m_start = toWholeSecond(sys::clock().now());
    emit runningChanged(true);
    m_timer.start();
}

void TestClock::StopTestClock()
{
    m_end = toWholeSecond(sys::clock().now());
    m_running = false;
    m_timer.stop();
    emit runningChanged(false);
}

int TestClock::secondsBetween(const QDateTime& from, const QDateTime& to)
{
    // Both moments lose their milliseconds first: from 10:00:00.900 to 10:00:01.100 counts as 1
    // second.
    return int(toWholeSecond(from).secsTo(toWholeSecond(to)));
}

int TestClock::elapsed() const
{
    const qint64 seconds = secondsBetween(m_start, m_running ? sys::clock().now() : m_end);
    // A 16-bit count, as the counter keeps it.
    return int(std::clamp<qint64>(seconds, -32768, 32767));
}

void TestClock::tick()
{
    if (!m_running)
        return;
    const int seconds = elapsed();
    // A test at exactly MaxTestTime still goes on.
    if (seconds > m_engine.MaxTestTime()) {
        // Stopped before the message, so the timer is already off while it shows.
        StopTestClock();
        ui::message(tr("Test Time Over\r\n\r\nNo Score Recorded"), ui::appTitle(), ui::Icon::Exclamation);
        emit timeOver();
        return;
    }
    const int testTime = m_engine.TestTime();
    emit counterChanged(counterText(seconds, testTime), counterColour(seconds, testTime));
}

QString TestClock::counterText(int elapsed, int testTime)
{
    const int difference = elapsed - testTime;
    const QString sign = difference > 0 ? QStringLiteral("+") : QString();
    return tr("Time: %1 (%2%3)").arg(elapsed).arg(sign).arg(difference);
}

QColor TestClock::counterColour(int elapsed, int testTime)
{
    // Keeps the divisions below from dividing by zero.
    if (testTime <= 0)
        return QColor(255, 0, 0);
    // At 15 of 30 seconds both parts are 127.5, rounded to 128. The limits keep them within 0 to
    // 255 when elapsed is negative or beyond testTime.
    const int red = std::min(255, ui::roundHalfEven(double(elapsed) / testTime * 255.0));
    const int blue = std::max(0, ui::roundHalfEven(double(testTime - elapsed) / testTime * 255.0));
    return QColor(std::max(0, red), 0, std::min(255, blue));
}
