/*
 * Converts values on their way between the program's variants and SQL. forParam() goes by the
 * declared type of a parameter and throws when the value does not fit, while forValue() goes by
 * the variant's own type and refuses nothing. Both write dates with dateText(), and toDateTime()
 * reads that text back, along with ISO forms. matchKey() uses isNumeric() and the same date text
 * to turn values into comparable keys. The functions share no changing state, so they can be
 * called in any order.
 */
#include "sqlvalue.h"
#include "dberror.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace db::sqlvalue {

namespace {

// `text` names the value as %1.
Error misfit(const Param& param, const QString& text)
{
    return Error(Error::Kind::Usage, Error::kUsage, text.arg(param.value.toString()));
}

// A null that still carries a type for the driver. Dates get a text null, because their values are
// bound as text too.
QVariant typedNull(Param::Type type)
{
    switch (type) {
    case Param::Type::Long:
    case Param::Type::Integer:
        return QVariant(QMetaType::fromType<int>());
    case Param::Type::Double:
        return QVariant(QMetaType::fromType<double>());
    case Param::Type::Date:
    case Param::Type::Text:
        break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

// The caller passes `outOfRange` as untranslated source text, marked with QT_TRANSLATE_NOOP; it is
// translated here, only when it is thrown.
QVariant wholeNumber(const Param& param, qint64 low, qint64 high, const char* outOfRange)
{
    bool ok = false;
    qint64 n = 0;
    if (isNumeric(param.value)) {
        // The double serves only for the test: 3.0 passes, 3.5 fails against its truncated 3, and
        // infinities and NaN are refused. The number itself is read separately as a 64-bit
        // integer.
        const double d = param.value.toDouble();
        ok = std::isfinite(d) && d == std::trunc(d);
        n = param.value.toLongLong();
    } else {
        // Text has to be written as an integer: " 12 " is taken, "12.0" is not, although the
        // number 12.0 is. A bool also comes this way, as "true" or "false", and is refused.
        n = param.value.toString().trimmed().toLongLong(&ok);
    }
    if (!ok)
        throw misfit(param, QCoreApplication::translate("SqlValue", "Parameter value %1 is not a whole number"));
    // 40000 fits a Long but not an Integer, which ends at 32767. Both callers pass limits within
    // 32 bits, and the cast to int below relies on that.
    if (n < low || n > high)
        throw misfit(param, QCoreApplication::translate("SqlValue", outOfRange));
    return QVariant(int(n));
}

} // namespace

QVariant forParam(const Param& param)
{
    if (param.value.isNull())
        return typedNull(param.type);
    switch (param.type) {
    case Param::Type::Long:
        return wholeNumber(param, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                           QT_TRANSLATE_NOOP("SqlValue", "Parameter value %1 is out of the range of a long"));
    case Param::Type::Integer:
        return wholeNumber(param, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                           QT_TRANSLATE_NOOP("SqlValue", "Parameter value %1 is out of the range of an integer"));
    case Param::Type::Double: {
        bool ok = false;
        const double d = param.value.toDouble(&ok);
        // The texts "inf" and "nan" convert without an error, so `ok` alone would let them
        // through.
        if (!ok || !std::isfinite(d))
            throw misfit(param, QCoreApplication::translate("SqlValue", "Parameter value %1 is not a number"));
        return QVariant(d);
    }
    case Param::Type::Date: {
        const auto dt = toDateTime(param.value);
        if (!dt)
            throw misfit(param, QCoreApplication::translate("SqlValue", "Parameter value %1 is not a date"));
        return QVariant(dateText(*dt));
    }
    case Param::Type::Text:
        break;
    }
    return QVariant(param.value.toString());
}

QVariant forValue(const QVariant& value)
{
    if (value.isNull())
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        if (const auto dt = toDateTime(value))
            return QVariant(dateText(*dt));
        // An invalid date is written as a text null, whereas forParam() throws on one given for a
        // Date.
        return QVariant(QMetaType::fromType<QString>());
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

QString dateText(const QDateTime& dateTime)
{
    return dateTime.toString(QLatin1String(kDateFormat));
}

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return value.toDateTime();
        return std::nullopt;
    case QMetaType::QDate:
        // This is the first moment that exists on the day, which is later than 00:00 where a clock
        // change skips midnight.
        if (value.toDate().isValid())
            return value.toDate().startOfDay();
        return std::nullopt;
    case QMetaType::QString:
        break;
    default:
        return std::nullopt;
    }
    const QString text = value.toString().trimmed();
    // Dates are stored in one fixed form; read it field by field, which is
    // many times faster than a format string on large results.
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[13] == u':' && text[16] == u':') {
        // In "2024-03-05 14:30:00", field(11, 2) gives 14. The character at index 10 is not
        // tested, so the form with a T there is read here too. An impossible date or time falls
        // through to the parsers below.
        const auto field = [&](int from, int len) { return QStringView(text).mid(from, len).toInt(); };
        const QDate d(field(0, 4), field(5, 2), field(8, 2));
        const QTime t(field(11, 2), field(14, 2), field(17, 2));
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    QDateTime dt = QDateTime::fromString(text, QLatin1String(kDateFormat));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

// Bool is left out, so matchKey() gives true a text key, not the key of 1.
bool isNumeric(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The leading letter keeps the kinds apart: the number 1 gives n1, the text 1 gives t1. A null
// gives a null string with no letter, which differs from the lone t of an empty text.
QString matchKey(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (isNumeric(value)) {
        const double d = value.toDouble();
        // Whole numbers lose their type here, so 1 and 1.0 both give n1. The limit 9e15 lies below
        // 2^53, up to which a double holds whole numbers exactly, and well inside qint64, so the
        // cast is exact.
        if (d == std::trunc(d) && std::abs(d) < 9e15)
            return u'n' + QString::number(qint64(d));
        // 17 significant digits are enough to tell any two different doubles apart.
        return u'n' + QString::number(d, 'g', 17);
    }
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate) {
        if (const auto dt = toDateTime(value))
            return u'd' + dateText(*dt);
    }
    return u't' + value.toString();
}

} // namespace db::sqlvalue
