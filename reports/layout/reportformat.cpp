#include "reportformat.h"

#include "database/sqlvalue.h"

#include <QLocale>
#include <cmath>

namespace reports {

namespace {

// English names, three-letter short months ("Sep").
const QLocale& english()
{
    static const QLocale locale = QLocale::c();
    return locale;
}

bool isNumberFormat(const QString& format)
{
    for (const QChar c : format)
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char('.') && c != QLatin1Char(',')
            && c != QLatin1Char('%'))
            return false;
    return !format.isEmpty();
}

QString formatNumber(double value, const QString& format)
{
    const bool percent = format.contains(QLatin1Char('%'));
    if (percent)
        value *= 100;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < format.size() && format[i] != QLatin1Char('%'); ++i)
            ++decimals;
    // Halves away from zero, as printed figures are read.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0.00"
    const QString text = format.contains(QLatin1Char(','))
        ? QLocale(QLocale::English, QLocale::UnitedKingdom).toString(rounded, 'f', decimals)
        : QString::number(rounded, 'f', decimals);
    return percent ? text + QLatin1Char('%') : text;
}

// One run of the same letter in a date format.
QString datePart(const QDate& date, QChar letter, qsizetype count)
{
    switch (letter.toLower().unicode()) {
    case 'd':
        if (count >= 4)
            return english().dayName(date.dayOfWeek(), QLocale::LongFormat);
        if (count == 3)
            return english().dayName(date.dayOfWeek(), QLocale::ShortFormat);
        return count == 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
    case 'm':
        if (count >= 4)
            return english().monthName(date.month(), QLocale::LongFormat);
        if (count == 3)
            return english().monthName(date.month(), QLocale::ShortFormat);
        return count == 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                          : QString::number(date.month());
    case 'y':
        return count >= 3 ? QString::number(date.year())
                          : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
    default:
        return QString(count, letter);
    }
}

QString formatDate(const QDate& date, const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype j = i;
        while (j < format.size() && format[j] == c)
            ++j;
        out += datePart(date, c, j - i);
        i = j;
    }
    return out;
}

QString plain(const QVariant& value)
{
    if (db::sqlvalue::isNumeric(value)) {
        const double d = value.toDouble();
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return d == std::trunc(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 12);
        return value.toString();
    }
    if (value.typeId() == QMetaType::QDateTime)
        return english().toString(value.toDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return english().toString(value.toDate(), QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (format.isEmpty())
        return plain(value);
    if (isNumberFormat(format)) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? formatNumber(d, format) : value.toString();
    }
    if (const auto when = db::sqlvalue::toDateTime(value))
        return formatDate(when->date(), format);
    return plain(value);
}

} // namespace reports
