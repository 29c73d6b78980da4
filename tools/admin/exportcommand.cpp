/*
 * Writes the score rows of a database, opened read-only, as one CSV file. runExport() builds a
 * single FROM and WHERE text with its parameters and uses it twice in one transaction: for the
 * count behind the progress display and for the rows themselves. The header, the select list and
 * the formatting of a cell are tied together by column position alone, so a column added, moved or
 * dropped in one must be changed in the others.
 */
#include "exportcommand.h"
#include "initcommand.h"
#include "teacherdirectory.h"

#include "base/csv.h"
#include "base/terminalprogress.h"
#include "database/outputguard.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/sqlvalue.h"
#include "engine/operators.h"

#include <QCoreApplication>
#include <QIODevice>


namespace admin {

namespace {

// These pair by position with mx::kColumnLetters, which selectList() walks, so both need the same
// operators in the same order.
const char* const kOperatorNames[] = {"Multiplication", "Addition", "Subtraction", "Division"};

// Eleven fixed columns, then three for each of the four operators: 23 in all. runExport() takes
// the number of fields per row from this list, so its length must equal that of selectList().
QStringList header()
{
    QStringList h {QStringLiteral("Test No"),    QStringLiteral("Date"),      QStringLiteral("Student No"),
                   QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Year"),
                   QStringLiteral("Teacher"),    QStringLiteral("Time (s)"),  QStringLiteral("Score"),
                   QStringLiteral("Level"),      QStringLiteral("Percent")};
    for (const char* op : kOperatorNames) {
        for (const char* what : {"Level", "Score", "Percent"})
            h << QStringLiteral("%1 %2").arg(QLatin1String(op), QLatin1String(what));
    }
    return h;
}

// The aliases s and st are the ones the FROM text in runExport() gives to the scores and the
// students.
QString selectList()
{
    QStringList columns {QStringLiteral("s.\"Maths_Key\""),     QStringLiteral("s.\"Maths_Date\""),
                         QStringLiteral("st.\"Student_No\""),    QStringLiteral("st.\"Student_FName\""),
                         QStringLiteral("st.\"Student_LName\""), QStringLiteral("st.\"Student_Year\""),
                         db::schema::teacherNameSql(),           QStringLiteral("s.\"Maths_Time\""),
                         QStringLiteral("s.\"Maths_OScore\""),   QStringLiteral("s.\"Maths_OLvl\""),
                         QStringLiteral("s.\"Maths_OPct\"")};
    // Level, score, percent, in the order header() names them; isPercent() counts on the
    // percentage being the third of each group.
    for (const char* l : mx::kColumnLetters) {
        for (const char* what : {"Lvl", "Score", "Pct"})
            columns << QStringLiteral("s.\"Maths_%1%2\"").arg(QLatin1String(l), QLatin1String(what));
    }
    return columns.join(QStringLiteral(", "));
}

// Columns of selectList() that hold a fraction shown as a whole percentage,
// a date, or text typed by people.
bool isPercent(int column)
{
    // Column 10 is the overall percentage. Behind it the groups of three start at 11: column 13
    // gives (13 - 11) % 3 = 2 and is a percentage, column 14 gives 0 and is the next operator's
    // level.
    return column == 10 || (column > 10 && (column - 11) % 3 == 2);
}
constexpr int kDateColumn = 1;
bool isText(int column)
{
    // Columns 3, 4 and 6 are the first name, the last name and the teacher; 5, between them, is
    // the year.
    return column >= 3 && column <= 6 && column != 5;
}

// A spreadsheet takes a cell that begins with = + - @ (or a tab or CR) for
// a formula; names are people's text, so such a cell gets a leading quote.
QString spreadsheetText(const QString& text)
{
    // The test for empty text comes first because front() needs a character. A name typed as
    // "-Ann" is written as "'-Ann".
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
}

// A null becomes an empty field before any conversion, so a missing percentage does not show up as
// 0.
QString cell(int column, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (column == kDateColumn) {
        // A date that cannot be read is written as the database holds it, so the row keeps a value
        // there.
        const auto when = db::sqlvalue::toDateTime(value);
        return when ? when->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
    }
    // A stored 0.875 is written as 88: 87.5 is rounded to the nearest whole number.
    if (isPercent(column))
        return QString::number(qRound(value.toDouble() * 100));
    if (isText(column))
        return spreadsheetText(value.toString());
    return value.toString();
}

} // namespace

void runExport(const Options& options, QTextStream& out)
{
    // Checked before the connection is opened, so a refused output path costs no query.
    db::checkOutput(options.csv, outputsToSpare(options.db));
    db::Connection con(QStringLiteral("mirthel-admin-export"));
    con.open(db::Target::fromDbName(options.db), db::Access::ReadOnly);

    // The parameters are bound to the question marks by position, so each condition must be added
    // together with its value.
    QStringList where;
    db::Params params;
    if (options.from.isValid()) {
        where << QStringLiteral("s.\"Maths_Date\" >= ?");
        params << db::Param::date(options.from.startOfDay());
    }
    // The last day counts in full: the bound is the start of the day after it, and exclusive. With
    // 3 March as the end, a test at 23:59:59 that day is still exported and one at midnight is
    // not.
    if (options.to.isValid()) {
        where << QStringLiteral("s.\"Maths_Date\" < ?");
        params << db::Param::date(options.to.addDays(1).startOfDay());
    }
    QString teacherName;
    if (!options.teacherWritten.isEmpty()) {
        const TeacherDirectory::Found teacher = TeacherDirectory(con).find(options.teacherWritten);
        // A teacher number of 0 means that no single teacher was found; the refusal text then says
        // why.
        if (!teacher.no)
            throw AdminError {QCoreApplication::translate("ExportCommand", "--teacher: %1").arg(teacher.refusal)};
        where << QStringLiteral("st.\"Student_Teacher_No\" = ?");
        params << db::Param::lng(teacher.no);
        teacherName = teacher.name;
    }
    // Only the teachers are joined with LEFT JOIN: a score whose student has no matching teacher
    // row is still exported, while a score without a student row is not.
    const QString from = QStringLiteral(" FROM \"mxMathsScores\" s JOIN \"mxStudents\" st ON st.\"Student_No\" = "
                                        "s.\"Maths_Student_No\" LEFT JOIN \"mxTeachers\" t ON t.\"Teacher_No\" = "
                                        "st.\"Student_Teacher_No\"")
        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));

    qint64 rows = 0;
    db::writeWholeFile(options.csv, outputsToSpare(options.db), [&](QIODevice& file) {
        const sys::CsvWriter csv;
        // The mark has to be the first bytes of the file, so it goes out before the header.
        file.write(sys::CsvWriter::byteOrderMark());
        file.write(csv.record(header()));
        con.transaction([&] { // one snapshot for the count and the rows
            const qint64 total = con.query(QStringLiteral("SELECT COUNT(*) AS \"N\"") + from, params)
                                     ->value(QStringLiteral("N"))
                                     .toLongLong();
            sys::TerminalProgress progress(QCoreApplication::translate("ExportCommand", "Exporting scores"), total);
            const int columns = int(header().size());
            // The key settles the order of tests with the same date, so repeated exports of the
            // same data list them alike.
            con.forEachRow(QStringLiteral("SELECT ") + selectList() + from
                               + QStringLiteral(" ORDER BY s.\"Maths_Date\", s.\"Maths_Key\""),
                           params, [&](const QSqlQuery& row) {
                               QStringList fields;
                               fields.reserve(columns);
                               for (int c = 0; c < columns; ++c)
                                   fields << cell(c, row.value(c));
                               file.write(csv.record(fields));
                               // The closing message reports this count of rows written, not the
                               // total asked for beforehand.
                               progress.set(++rows);
                           });
        });
        return true;
    });
    if (teacherName.isEmpty())
        out << QCoreApplication::translate("ExportCommand", "Exported %1 scores to %2")
                   .arg(QString::number(rows), options.csv);
    else
        out << QCoreApplication::translate("ExportCommand", "Exported %1 scores of %2's students to %3")
                   .arg(QString::number(rows), teacherName, options.csv);
    out << Qt::endl;
}

} // namespace admin
