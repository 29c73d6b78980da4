#include "reportformat.h"

#include "base/language.h"
#include "database/sqlvalue.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace reports {

namespace {

// The names and figures of the language in use. English keeps the C
// locale's names, three-letter short months ("Sep").
QLocale names()
{
    return app::inSourceLanguage() ? QLocale::c() : app::uiLocale();
}

bool isNumberFormat(const QString& format)
{
    for (const QChar c : format)
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char('.') && c != QLatin1Char(',')
            && c != QLatin1Char('%'))
            return false;
    return !format.isEmpty();
}

// A figure in the language in use: English as the reports have always
// printed it, another language with its own decimal sign (and thousands
// separator where the format groups them).
QString figure(double value, char form, int precision, bool grouped)
{
    if (app::inSourceLanguage())
        return grouped ? QLocale(QLocale::English, QLocale::UnitedKingdom).toString(value, form, precision)
                       : QString::number(value, form, precision);
    QLocale locale = app::uiLocale();
    if (!grouped)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, form, precision);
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
    const QString text = figure(rounded, 'f', decimals, format.contains(QLatin1Char(',')));
    //: A percentage in a report, %1 the figure ("12.50%").
    return percent ? QCoreApplication::translate("ReportFormat", "%1%").arg(text) : text;
}

// One run of the same letter in a date format.
QString datePart(const QDate& date, QChar letter, qsizetype count, const QLocale& locale)
{
    switch (letter.toLower().unicode()) {
    case 'd':
        if (count >= 4)
            return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
        if (count == 3)
            return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        return count == 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
    case 'm':
        if (count >= 4)
            return locale.monthName(date.month(), QLocale::LongFormat);
        if (count == 3)
            return locale.monthName(date.month(), QLocale::ShortFormat);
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
    const QLocale locale = names();
    const QChar quote = QLatin1Char('\'');
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == quote) {
            // Quoted text as it is, up to the closing quote; two quotes in a row are one.
            qsizetype j = i + 1;
            if (j < format.size() && format[j] == quote) {
                out += quote;
                i = j + 1;
                continue;
            }
            for (; j < format.size(); ++j) {
                if (format[j] != quote) {
                    out += format[j];
                } else if (j + 1 < format.size() && format[j + 1] == quote) {
                    out += quote;
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        qsizetype j = i;
        while (j < format.size() && format[j] == c)
            ++j;
        out += datePart(date, c, j - i, locale);
        i = j;
    }
    return out;
}

QString plain(const QVariant& value)
{
    if (db::sqlvalue::isNumeric(value)) {
        const double d = value.toDouble();
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return d == std::trunc(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : figure(d, 'g', 12, false);
        return value.toString();
    }
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale::c().toString(value.toDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return QLocale::c().toString(value.toDate(), QStringLiteral("dd/MM/yyyy"));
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

QString dayFormat()
{
    //: The date format of a report's date and its date range: d the day (2), dd the day in two
    //: figures (02), mmm the month's short name, mmmm its whole name, yyyy the year; text in
    //: single quotes is printed as it is.
    return QCoreApplication::translate("ReportFormat", "dd mmm yyyy");
}

QString longDayFormat()
{
    //: The date format of a certificate: dddd the weekday's name, d the day (2), dd the day in two
    //: figures (02), mmmm the month's name, yyyy the year; text in single quotes is printed as it is.
    return QCoreApplication::translate("ReportFormat", "dddd, dd MMMM yyyy");
}

} // namespace reports
