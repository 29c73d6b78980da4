#pragma once
#include <QDateTime>
#include <QtGlobal>

namespace db {
class Recordset;
}

// Places in a ranking: the rank commands give one row per student, best
// first, and a student's place is counted by walking those rows from the
// first. Ties are not shared: equal results count in the rows' order.
namespace ranks {

// Every row counts; the walk stops right after the student's own row, or
// at the end when the student is not among the rows (the count is then the
// number of rows).
int countAll(db::Recordset& rows, qint32 studentNo);

// A row counts when it is the student's own or its Student_BestDate is on
// or after `since` (a Null best date counts only for the student's own row);
// the walk stops right after the student's own row, or at the end.
int countSince(db::Recordset& rows, qint32 studentNo, const QDateTime& since);

// The date from which a home installation counts: the zero date, before
// every recorded best.
QDateTime zeroDate();

} // namespace ranks
