#include "answertext.h"

#include "operators.h"

#include <cmath>

namespace mx {
namespace {

// No question comes near this; beyond it a cell holds no operand, and the
// product of two operands stays within qint64.
constexpr double kLargestOperand = 1e9;

// The operand in a question cell, to the nearest whole number.
bool readsAsOperand(const QString& text, qint64* value)
{
    double v = 0;
    if (!readsAsNumber(text, &v) || !std::isfinite(v) || std::fabs(v) > kLargestOperand)
        return false;
    *value = qint64(std::nearbyint(v));
    return true;
}

} // namespace

bool readsAsNumber(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double v = trimmed.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && !trimmed.isEmpty();
}

QString rightAnswer(const QString& first, int op, const QString& second)
{
    qint64 f = 0;
    qint64 g = 0;
    if (!readsAsOperand(second, &g) || !readsAsOperand(first, &f))
        return QString();
    switch (op) {
    case Multiplication:
        return QString::number(g * f);
    case Addition:
        return QString::number(g + f);
    case Subtraction:
        return QString::number(f - g);
    case Division:
        if (g == 0)
            return QString();
        return QString::number(double(f) / double(g), 'g', 15);
    default:
        return QString();
    }
}

QString expectedAnswer(const QString& answer, const QString& first, int op, const QString& second)
{
    if (!readsAsNumber(answer))
        return QString();
    return rightAnswer(first, op, second);
}

bool isRightAnswer(const QString& answer, const QString& first, int op, const QString& second)
{
    return !answer.isEmpty() && answer == expectedAnswer(answer, first, op, second);
}

} // namespace mx
