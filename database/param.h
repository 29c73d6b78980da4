#pragma once
#include <QDateTime>
#include <QVariant>

namespace db {

// One typed positional parameter of a command ("?" markers, in order).
// Values always reach SQL as bound parameters, never as spliced text.
struct Param {
    enum class Type { Long, Integer, Double, Date, Text };
    Type type = Type::Text;
    QVariant value; // a null QVariant binds SQL NULL

    static Param lng(qint32 v) { return {Type::Long, v}; }
    static Param integer(qint16 v) { return {Type::Integer, v}; }
    static Param dbl(double v) { return {Type::Double, v}; }
    static Param date(const QDateTime& v) { return {Type::Date, v}; }
    static Param text(const QString& v) { return {Type::Text, v}; }
    static Param null(Type t) { return {t, QVariant()}; }
};

using Params = QList<Param>;

} // namespace db
