#include "rankcount.h"

#include "database/dberror.h"
#include "database/recordset.h"
#include "database/sqlvalue.h"

namespace ranks {
namespace {

// The column of a field, looked up once for the whole walk.
int columnOf(const db::Recordset& rows, const QString& field)
{
    const int column = rows.fieldIndex(field);
    if (column < 0)
        throw db::Error(db::Error::Kind::Usage, db::Error::kUsage,
                        QStringLiteral("The recordset has no field %1").arg(field));
    return column;
}

// Walks the rows from the first, counting the student's own row and every
// other row that `counts` accepts, and stops right after the own row.
template <typename Counts> int walk(db::Recordset& rows, qint32 studentNo, Counts counts)
{
    const int student = columnOf(rows, QStringLiteral("Student_No"));
    int count = 0;
    rows.moveFirst();
    while (!rows.eof()) {
        if (rows.value(student).toInt() == studentNo)
            return count + 1;
        if (counts())
            ++count;
        rows.moveNext();
    }
    return count;
}

} // namespace

int countAll(db::Recordset& rows, qint32 studentNo)
{
    return walk(rows, studentNo, [] { return true; });
}

int countSince(db::Recordset& rows, qint32 studentNo, const QDateTime& since)
{
    const int bestDate = columnOf(rows, QStringLiteral("Student_BestDate"));
    return walk(rows, studentNo, [&] {
        const std::optional<QDateTime> best = db::sqlvalue::toDateTime(rows.value(bestDate));
        return best && *best >= since;
    });
}

QDateTime zeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

} // namespace ranks
