#pragma once
#include "param.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

// How values cross into SQL and back, alike on both engines.
//
// Dates travel as text in one fixed form, "yyyy-MM-dd HH:mm:ss": SQLite
// stores and compares that text as it is (its order is the time order) and
// PostgreSQL casts it to the timestamp the statement expects.
namespace db::sqlvalue {

inline constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

// The value to bind for a typed parameter. Throws Error(Usage) when the value
// does not fit the type (an Integer outside 16 bits, a Long outside 32 bits,
// text that is not a number, an invalid date).
QVariant forParam(const Param& param);

// The value to bind for a value written through a recordset: dates become
// the fixed text, everything else goes as it is.
QVariant forValue(const QVariant& value);

// The fixed text form of a date and time.
QString dateText(const QDateTime& dateTime);

// A date and time read from a value: a date-time, a date (at midnight) or
// text in the fixed form or ISO 8601. Nothing when the value is none of these.
std::optional<QDateTime> toDateTime(const QVariant& value);

// True for the numeric value types (integers of any width, floating point).
bool isNumeric(const QVariant& value);

// A text that is equal for two values exactly when the engines would call
// them equal in a join (1, 1L and 1.0 alike; dates by their fixed text).
QString matchKey(const QVariant& value);

} // namespace db::sqlvalue
