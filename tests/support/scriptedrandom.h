#pragma once
#include "base/clock.h"
#include "base/replaceable.h"

#include <QList>

// Draws prepared values in order (0 once they are used up), to pin down
// question draws, shuffled columns and random rewards. Installed for its
// lifetime.
class ScriptedRandom final : public sys::Random {
public:
    explicit ScriptedRandom(QList<double> values = {}) : values(std::move(values)) {}

    double next() override { return values.isEmpty() ? 0.0 : values.takeFirst(); }
    void seed(quint64) override {}
    bool allUsed() const { return values.isEmpty(); }

    QList<double> values; // still to come

private:
    sys::Installed<sys::Random> m_installed {sys::setRandom, this};
};
