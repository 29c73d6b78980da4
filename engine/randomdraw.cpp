/*
 * Scales values from a random source to whole numbers, using the program's generator unless a
 * source was given.
 */
#include "randomdraw.h"

#include <algorithm>
#include <cmath>

namespace mx {

double RandomDraw::next()
{
    return (m_source ? *m_source : sys::random()).next();
}

int RandomDraw::uniform(int low, int high)
{
    const double r = next();
    // For 3 to 5, r = 0.5 gives floor(3 * 0.5 + 3) = 4.
    const int value = static_cast<int>(std::floor(static_cast<double>(high - low + 1) * r + low));
    // A source that returned exactly 1.0 would overshoot by one.
    return std::min(value, high);
}

int RandomDraw::fromSet(std::initializer_list<int> members)
{
    // The set must not be empty. For {2, 10}, values from 3 to 9 are thrown away and drawn again.
    const auto [low, high] = std::minmax(members);
    for (;;) {
        const int value = uniform(low, high);
        if (std::find(members.begin(), members.end(), value) != members.end())
            return value;
    }
}

void RandomDraw::reseed(std::optional<quint64> fixedSeed)
{
    sys::random().seed(fixedSeed ? *fixedSeed
                                 : static_cast<quint64>(sys::clock().now().toMSecsSinceEpoch()));
}

} // namespace mx
