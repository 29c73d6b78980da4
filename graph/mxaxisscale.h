#pragma once
#include <QList>
#include <QString>

namespace mxgraph {

// A value axis with "nice" round tick values (1, 2, 2.5 or 5 times a power
// of ten) covering the data, always including zero.
class AxisScale {
public:
    AxisScale() = default;
    // minValue > maxValue (no data) gives the scale 0 to 1.
    AxisScale(double minValue, double maxValue, int maxTicks);

    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double step() const { return m_step; }
    QList<double> ticks() const;
    QString label(double value) const;

    // Position of `value` between 0 (minimum) and 1 (maximum).
    double fraction(double value) const { return (value - m_min) / (m_max - m_min); }

private:
    double m_min = 0.0;
    double m_max = 1.0;
    double m_step = 0.2;
    int m_decimals = 1;
};

} // namespace mxgraph
