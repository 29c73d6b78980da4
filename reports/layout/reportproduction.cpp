/*
 * Turns a report request into filtered rows, captions and a renderer, or into a message when
 * nothing fits. Both the list and the certificate path close the recordset, run the command, set
 * the filter, count the rows and then build, in that order. List reports use flat rows,
 * certificates use groups with detail lines. New certificates also carry the keys of the levels
 * they show, to be passed back once printed so that their dates can be recorded.
 */
#include "reportproduction.h"
#include "reportformat.h"

#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/param.h"
#include "base/clock.h"
#include "base/language.h"

#include <QCoreApplication>
#include <QStringList>

namespace reports {

namespace {

// An empty list gives an empty string, which stands for no restriction, and a single condition
// comes out without AND.
QString joined(const QStringList& parts) { return parts.join(QStringLiteral(" AND ")); }

// Level 3 for teacher 12 gives Level_No = 3 AND Teacher_No = 12. The teacher column is named
// differently from the one in selectionFilter, so the two filters cannot be swapped. The values
// are numbers and need no quoting.
QString certificateFilter(const ReportRequest& request)
{
    QStringList parts;
    if (request.level)
        parts << QStringLiteral("Level_No = %1").arg(*request.level);
    switch (request.selection) {
    case StudentSelection::Teacher:
        parts << QStringLiteral("Teacher_No = %1").arg(request.teacher.number);
        break;
    case StudentSelection::Year:
        parts << QStringLiteral("Student_Year = %1").arg(request.year);
        break;
    case StudentSelection::All:
        break;
    }
    // A student number counts only together with reprint; for new certificates it is ignored.
    if (request.reprint && request.reprintStudent)
        parts << QStringLiteral("Student_No = %1").arg(*request.reprintStudent);
    return joined(parts);
}

// Runs a date-range report's command: scores strictly after the start of
// the first day and strictly before the start of the day after the last.
void runDateRange(db::DataEnvironment& de, ReportType type, const QDate& from, const QDate& to)
{
    // From 3 to 5 March gives the start of 3 March and the start of 6 March, so the whole last day
    // is covered. startOfDay also copes with days on which a clock change skips midnight.
    const QDateTime first = from.startOfDay();
    const QDateTime second = to.addDays(1).startOfDay();
    switch (type) {
    case ReportType::Achievement:
        de.repAchievement(first, second);
        return;
    case ReportType::MostImproved:
        de.repMostImproved(first, second);
        return;
    case ReportType::Difficulties:
        de.repDifficulty(first, second);
        return;
    case ReportType::Usage:
        de.repUseage(first, second);
        return;
    // Student levels and certificates have no date range and are run elsewhere, so nothing happens
    // for them here.
    default:
        return;
    }
}

QString dayText(const QDate& date) { return formatValue(date, dayFormat()); }

PreparedReport listReport(db::DataEnvironment& de, const ReportRequest& request)
{
    const ReportLayout& layout = layoutFor(request.type);
    const QString recordset = QStringLiteral("rs") + layout.dataMember;
    // An earlier report may have left this recordset open with other dates and another filter, so
    // it is closed before the command runs again.
    de.closeRecordset(recordset);
    QString description = selectionText(request);
    if (request.type == ReportType::StudentLevels) {
        de.repStudentLevels();
    } else {
        runDateRange(de, request.type, request.from, request.to);
        // The three values go in with one arg call, which replaces in a single pass. Chained calls
        // would also replace a %1 that happened to stand in a teacher's name.
        description = QCoreApplication::translate("ReportProduction", "From %1 to %2: %3")
                          .arg(dayText(request.from), dayText(request.to), description);
    }
    db::Recordset& rows = de.rs(recordset);
    // Set before the rows are counted and read, so that both work on the filtered recordset.
    rows.setFilter(selectionFilter(request));

    PreparedReport prepared;
    prepared.recordCount = rows.recordCount();
    // Nothing to print: the report pointer stays null and the caller shows the message instead.
    if (prepared.isEmpty()) {
        prepared.emptyMessage = request.type == ReportType::StudentLevels
            ? QCoreApplication::translate("ReportProduction", "There are no students for your selection")
            : QCoreApplication::translate("ReportProduction", "There are no scores for your selection");
        return prepared;
    }
    // The keys are the element names that the list layouts give their captions.
    const QHash<QString, QString> captions {
        {QStringLiteral("lblRepDesc"), description},
        {QStringLiteral("lblRepDate"), dayText(sys::clock().now().date())},
        {QStringLiteral("lblRecCount"),
         prepared.recordCount == 1
             ? QCoreApplication::translate("ReportProduction", "1 student listed")
             : QCoreApplication::translate("ReportProduction", "%1 students listed").arg(prepared.recordCount)},
    };
    prepared.report = std::make_unique<ReportRenderer>(layout, ReportData::flat(RowSet::fromRecordset(rows)), captions);
    return prepared;
}

// A certificate's lines with the operators named in the language in use:
// the database names them in English, by their number.
RowSet withOperatorNames(const RowSet& lines)
{
    // The position in the array is the operator number, 0 to 3, so the order must not change.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ReportProduction", "Multiplication"), QT_TRANSLATE_NOOP("ReportProduction", "Addition"),
        QT_TRANSLATE_NOOP("ReportProduction", "Subtraction"), QT_TRANSLATE_NOOP("ReportProduction", "Division")};
    const int name = lines.column(QStringLiteral("Operator_Desc"));
    const int number = lines.column(QStringLiteral("Level_Operator"));
    // Without both columns there is nothing to match by, and the lines go back as they came.
    if (name < 0 || number < 0)
        return lines;
    QList<QVariantList> named;
    named.reserve(lines.size());
    for (qsizetype r = 0; r < lines.size(); ++r) {
        QVariantList row = lines.row(r);
        // A number outside 0 to 3 keeps the name from the database.
        const int op = row[number].toInt();
        if (op >= 0 && op < int(std::size(names)))
            row[name] = QCoreApplication::translate("ReportProduction", names[op]);
        named << row;
    }
    return RowSet(lines.fields(), std::move(named));
}

PreparedReport certificates(db::DataEnvironment& de, const ReportRequest& request)
{
    // The suffix picks the main recordset and its detail lines together; mixing the two sets would
    // pair new certificates with reprint lines.
    const QString suffix = request.reprint ? QStringLiteral("_Reprint") : QString();
    const QString recordset = QStringLiteral("rsrepCertificatesMain") + suffix;
    de.closeRecordset(recordset);
    if (request.reprint)
        de.repCertificatesMain_Reprint();
    else
        de.repCertificatesMain();
    db::Recordset& rows = de.rs(recordset);
    rows.setFilter(certificateFilter(request));

    PreparedReport prepared;
    // Counts the main rows, one for a certificate, not the levels listed on them.
    prepared.recordCount = rows.recordCount();
    if (prepared.isEmpty()) {
        prepared.emptyMessage = request.reprint
            ? QCoreApplication::translate("ReportProduction", "There is no certificate to reprint")
            : QCoreApplication::translate("ReportProduction", "There are no certificates fitting your selection");
        return prepared;
    }
    ReportData data = ReportData::fromHierarchical(rows, QStringLiteral("repCertificatesSub") + suffix);
    // For a reprint the list stays empty, so recording it as printed later changes no dates.
    if (!request.reprint) {
        // The operators each certificate lists, not whatever else is passed
        // at its level by the time the teacher says it printed.
        for (const RowSet& lines : std::as_const(data.groupDetails))
            for (qsizetype r = 0; r < lines.size(); ++r)
                prepared.printedLevels.append({lines.value(r, QStringLiteral("Student_No")).toInt(),
                                               lines.value(r, QStringLiteral("Level_Operator")).toInt(),
                                               lines.value(r, QStringLiteral("Level_No")).toInt()});
    }
    // The database names are already right in the source language. Translation replaces only
    // Operator_Desc, so the keys gathered above are unaffected.
    if (!app::inSourceLanguage()) {
        QList<RowSet> named;
        named.reserve(data.groupDetails.size());
        for (const RowSet& lines : std::as_const(data.groupDetails))
            named << withOperatorNames(lines);
        data = ReportData::grouped(std::move(data.groups), std::move(named));
    }
    const QHash<QString, QString> captions {
        {QStringLiteral("lblDate"),
         QCoreApplication::translate("ReportProduction", "This certificate is awarded on %1 to: ")
             .arg(formatValue(request.awarded, longDayFormat()))},
    };
    prepared.report = std::make_unique<ReportRenderer>(drepCertificates(), std::move(data), captions);
    return prepared;
}

} // namespace

QString selectionText(const ReportRequest& request)
{
    switch (request.selection) {
    case StudentSelection::Teacher:
        return QCoreApplication::translate("ReportProduction", "Class of %1 %2")
            .arg(request.teacher.firstName, request.teacher.lastName);
    case StudentSelection::Year:
        return QCoreApplication::translate("ReportProduction", "All Year %1 students").arg(request.year);
    case StudentSelection::All:
        break;
    }
    return QCoreApplication::translate("ReportProduction", "All Students");
}

// Certificates have their own column names and conditions, so they are passed on to
// certificateFilter.
QString selectionFilter(const ReportRequest& request)
{
    if (request.type == ReportType::Certificates)
        return certificateFilter(request);
    switch (request.selection) {
    case StudentSelection::Teacher:
        return QStringLiteral("Student_Teacher_No = %1").arg(request.teacher.number);
    case StudentSelection::Year:
        return QStringLiteral("Student_Year = %1").arg(request.year);
    case StudentSelection::All:
        break;
    }
    return QString();
}

PreparedReport prepareReport(db::DataEnvironment& de, const ReportRequest& request)
{
    return request.type == ReportType::Certificates ? certificates(de, request) : listReport(de, request);
}

int recordCertificatesPrinted(db::DataEnvironment& de, const PreparedReport& report, const QDateTime& printed)
{
    // Only the rows the certificates showed: a level recorded meanwhile (another
    // computer) keeps its empty date.
    db::Connection& con = de.conTestUpdates();
    // The retry surrounds the whole transaction, so a busy database means starting again from the
    // first key rather than going on with a half-finished set.
    db::retryWhileBusy(con, [&] {
        con.transaction([&] {
            for (const LevelPassedKey& key : report.printedLevels)
                de.markCertificatePrinted(key.student, key.levelOperator, key.level, printed);
        });
    });
    // Two certificates listing five levels update by five keys but return 2.
    return report.recordCount;
}

} // namespace reports
