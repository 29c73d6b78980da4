/*
 * Turns a data range into an axis with round values: the constructor widens the range to include
 * zero and picks the step, and the ticks and label format then follow from that step.
 */
#include "mxaxisscale.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace mxgraph {

namespace {

// The nice number (1, 2, 2.5, 5 times a power of ten) at or above `x`.
double niceStepAbove(double x)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fractionPart = x / power;
    for (double nice : { 1.0, 2.0, 2.5, 5.0 }) {
        if (fractionPart <= nice * (1.0 + 1e-9))
            return nice * power;
    }
    return 10.0 * power;
}

} // namespace

AxisScale::AxisScale(double minValue, double maxValue, int maxTicks)
{
    if (minValue > maxValue) {
        minValue = 0.0;
        maxValue = 1.0;
    }
    minValue = std::min(minValue, 0.0);
    maxValue = std::max(maxValue, 0.0);
    if (maxValue - minValue < 1e-12)
        maxValue = minValue + 1.0;

    const int intervals = std::max(1, maxTicks - 1);
    // A range of 47 with maxTicks 6 gives 9.4, so the step is 10. Rounding both ends outwards can
    // exceed maxTicks: -1 to 9 gets step 2 and ends -2 and 10, which makes seven ticks.
    m_step = niceStepAbove((maxValue - minValue) / intervals);
    m_min = std::floor(minValue / m_step + 1e-9) * m_step;
    m_max = std::ceil(maxValue / m_step - 1e-9) * m_step;
    if (m_max - m_min < m_step * 0.5)
        m_max = m_min + m_step;
    // Step 0.25 starts with one decimal and gains another because 0.25 / 0.1 leaves a half, so its
    // labels show two.
    const double digits = -std::floor(std::log10(m_step) + 1e-9);
    m_decimals = std::clamp(int(digits) + (std::fmod(m_step / std::pow(10.0, -digits), 1.0) > 1e-6 ? 1 : 0), 0, 6);
}

QList<double> AxisScale::ticks() const
{
    QList<double> values;
    const int count = int(std::llround((m_max - m_min) / m_step));
    values.reserve(count + 1);
    for (int i = 0; i <= count; ++i)
        values.append(m_min + i * m_step);
    return values;
}

QString AxisScale::label(double value) const
{
    // Rounding noise just below zero would otherwise print as "-0".
    if (std::abs(value) < m_step * 1e-6)
        value = 0.0;
    return QLocale().toString(value, 'f', m_decimals);
}

} // namespace mxgraph
