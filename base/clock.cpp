/*
 * Supplies the built-in clock and random generator, and the two slots through which clock() and
 * random() reach whichever object is installed. Each slot starts on its default, and setting
 * nullptr goes back to it.
 */
#include "clock.h"
#include "replaceable.h"

#include <QThread>
#include <random>

namespace sys {
namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void nap(int milliseconds) override { QThread::msleep(static_cast<unsigned long>(milliseconds)); }
};

class DefaultRandom final : public Random {
public:
    // Seeded from the system's entropy, so runs differ until seed() fixes the sequence.
    DefaultRandom() : m_engine(std::random_device{}()) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    void seed(quint64 value) override { m_engine.seed(value); }

private:
    std::mt19937_64 m_engine;
};

// Objects in one file are constructed from top to bottom, so each default exists before the slot
// that refers to it.
SystemClock g_systemClock;
Replaceable<Clock> g_clock(g_systemClock);
DefaultRandom g_defaultRandom;
Replaceable<Random> g_random(g_defaultRandom);

} // namespace

Clock& clock() { return g_clock.get(); }
Clock* setClock(Clock* c) { return g_clock.replace(c); }

Random& random() { return g_random.get(); }

void nameLocalTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
Random* setRandom(Random* r) { return g_random.replace(r); }

} // namespace sys
