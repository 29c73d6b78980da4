#pragma once
#include <QList>
#include <QString>

// SQL of the report commands, written so that SQLite and PostgreSQL run it
// with the same meaning.
//
// The date-range reports take two dates and use the tests recorded strictly
// after the first and strictly before the second. "First" and "Last" of a
// student are the values of their first and last test in that range in
// recorded order: by date, then by key (the order of insertion).
namespace db::reports {

// A command's SQL and, for each "?" marker in it, the index of the command
// parameter it takes (empty: the parameters in order, one marker each).
struct Sql {
    QString text;
    QList<int> markers;
};

Sql mostImprovedSql();
Sql achievementSql();
Sql useageSql();
Sql difficultySql();
Sql studentLevelsSql();

// The hierarchical certificate commands: parent rows (one per student and
// level with an operator passed) and child rows (one per operator passed)
// related on Student_No and Level_No. reprint false: levels not yet
// certified; true: levels already certified.
QString certificatesParentSql(bool reprint);
QString certificatesChildSql(bool reprint);
QString certificatesChildName(bool reprint); // repCertificatesSub[_Reprint]

} // namespace db::reports
