#pragma once
#include "base/clock.h"

#include <initializer_list>
#include <optional>

namespace mx {

// Whole numbers drawn from a uniform source in [0, 1). Every draw takes the
// whole part (rounding down) of a scaled uniform value, so each number of a
// range is equally likely.
class RandomDraw {
public:
    // source == nullptr draws from the program's generator, sys::random(),
    // looked up at every draw so that a test may install its own.
    explicit RandomDraw(sys::Random* source = nullptr) : m_source(source) {}

    // U(a..b): a uniform whole number from a to b inclusive.
    int uniform(int low, int high);
    // A uniform member of a set: U(smallest..largest), repeated until the
    // value is a member.
    int fromSet(std::initializer_list<int> members);
    // "1 in n": one fresh draw U(1..n) that came out 1.
    bool oneIn(int n) { return uniform(1, n) == 1; }

    // Re-seeds the program's generator: from the clock, or from a fixed seed
    // when one is given (tests).
    static void reseed(std::optional<quint64> fixedSeed = std::nullopt);

private:
    double next();

    sys::Random* m_source;
};

} // namespace mx
