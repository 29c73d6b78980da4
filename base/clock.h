#pragma once
#include <QDateTime>
#include <QtGlobal>

// The clock and the source of randomness, injectable so that timing and
// question drawing can be tested without waiting or guessing.
namespace sys {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Lets a polling wait give the processor back for a moment.
    virtual void nap(int milliseconds) = 0;
};

Clock& clock();
// Installs c (not owned; nullptr: the system clock); returns the clock it
// replaced, nullptr for the system clock.
Clock* setClock(Clock* c);

// Uniform draws in [0, 1), like a classic Rnd.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    virtual void seed(quint64 value) = 0;
};

Random& random();

// Names the local time zone (TZ=:/etc/localtime) when TZ is unset: without
// it the C library looks at /etc/localtime on every local-time conversion,
// which shows in date-heavy lists and in marking. Same zone, same meaning.
// Call at the start of main, before any thread.
void nameLocalTimeZone();
// Installs r (not owned; nullptr: the default generator); returns the one it
// replaced, nullptr for the default.
Random* setRandom(Random* r);

} // namespace sys
