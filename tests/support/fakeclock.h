#pragma once
#include "base/clock.h"
#include "base/replaceable.h"

#include <functional>

// A clock that moves only when told to, or by `step` on every nap.
class FakeClock final : public sys::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 400)))
        : m_now(start)
    {
    }

    QDateTime now() const override { return m_now; }
    void nap(int milliseconds) override
    {
        ++naps;
        m_now = m_now.addMSecs(stepMs > 0 ? stepMs : milliseconds);
        if (onNap)
            onNap();
    }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

    qint64 stepMs = 0; // when > 0 each nap advances by this instead
    int naps = 0;
    // Runs after every nap (a test watching what a wait lets happen).
    std::function<void()> onNap;

private:
    QDateTime m_now;
    sys::Installed<sys::Clock> m_installed {sys::setClock, this};
};
