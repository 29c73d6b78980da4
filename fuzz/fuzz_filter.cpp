// The recordset filter parser: any text as a filter, evaluated over a few
// rows of every kind of value.
#include "fuzzsupport.h"
#include "database/dberror.h"
#include "database/filterparser.h"

#include <QDateTime>

namespace {

int fieldIndex(const QString& name)
{
    static const QStringList fields = {QStringLiteral("Student_No"), QStringLiteral("Name"),
                                       QStringLiteral("Score Date"), QStringLiteral("x")};
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<QList<QVariant>> rows = {
        {7, QStringLiteral("Ann"), QDateTime(QDate(2026, 3, 1), QTime(9, 30)), 1.5},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {-1, QString(), QDateTime(), QStringLiteral("12")},
    };
    try {
        const db::RowFilter filter = db::FilterParser::parse(fuzz::text(data, size), fieldIndex);
        for (const auto& row : rows)
            (void)filter.accepts(row);
    } catch (const db::Error&) {
        // Refused text: the recordset reports it as a usage error.
    }
    return 0;
}
