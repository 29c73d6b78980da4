/*
 * Prepares one report from the options and writes it as a PDF. A session object points the shared
 * data environment at the chosen database and resets it on every way out, so the environment must
 * not be used beyond that object's life. The options become a request and the request a prepared
 * report; one with no content ends the run before the output file is written.
 */
#include "reportcommand.h"
#include "initcommand.h"

#include "database/dataenvironment.h"
#include "database/dblogins.h"
#include "database/outputguard.h"
#include "reports/layout/reportproduction.h"
#include "base/clock.h"
#include "base/terminalprogress.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace admin {

namespace {

// The data environment on the tool's database; the login of the URI serves
// every connection.
class ReportSession {
public:
    explicit ReportSession(const QString& dbName)
    {
        db::DataEnvironment::reset();
        db::DataEnvironment::setDbName(dbName);
        db::DataEnvironment::setLogins(db::DbLogins {});
        // A constructor that throws gets no destructor call, so the reset is done here. The error
        // is copied first, so that the throw does not lean on anything the reset clears.
        if (const auto& error = db::deMirthel().openError()) {
            const db::Error e = *error;
            db::DataEnvironment::reset();
            throw e;
        }
    }
    ~ReportSession() { db::DataEnvironment::reset(); }
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;
};

// An unknown number throws, so a request never carries a teacher that was not found.
reports::TeacherChoice teacher(db::DataEnvironment& de, int number)
{
    de.closeRecordset(QStringLiteral("rsVwTeachers"));
    de.VwTeachers();
    db::Recordset& teachers = de.rsVwTeachers();
    if (!teachers.findFirst(QStringLiteral("Teacher_No"), number))
        throw AdminError {QCoreApplication::translate("ReportCommand", "there is no teacher number %1").arg(number)};
    return {number, teachers.value(QStringLiteral("Teacher_FName")).toString(),
            teachers.value(QStringLiteral("Teacher_LName")).toString()};
}

} // namespace

int runReport(const Options& o, QTextStream& out, QTextStream& err)
{
    // Comes before the session, so that a refused output path ends the run before the database is
    // opened.
    db::checkOutput(o.pdf, outputsToSpare(o.db));
    ReportSession session(o.db);
    db::DataEnvironment& de = db::deMirthel();

    reports::ReportRequest request;
    request.type = reports::ReportType(o.reportType);
    request.from = o.from;
    request.to = o.to;
    // Only the field the selection needs is filled: a teacher or a year; All needs neither.
    switch (o.reportStudents) {
    case ReportStudents::Teacher:
        request.selection = reports::StudentSelection::Teacher;
        request.teacher = teacher(de, o.teacher);
        break;
    case ReportStudents::Year:
        request.selection = reports::StudentSelection::Year;
        request.year = o.year;
        break;
    case ReportStudents::All:
        request.selection = reports::StudentSelection::All;
        break;
    }
    request.level = o.level;
    request.reprint = o.reprint;
    request.awarded = sys::clock().now();

    const reports::PreparedReport prepared = reports::prepareReport(de, request);
    if (prepared.isEmpty()) {
        err << "mirthel-admin: "
            << QCoreApplication::translate("ReportCommand", "%1; no file written").arg(prepared.emptyMessage)
            << Qt::endl;
        return kNothingToReport;
    }
    {
        // The page count is not known yet, hence the total of 0; each callback sets the total
        // before the pages done. The block ends the progress object before the closing line is
        // printed.
        sys::TerminalProgress progress(QCoreApplication::translate("ReportCommand", "Writing pages"), 0);
        db::writeWholeFile(o.pdf, outputsToSpare(o.db), [&](QIODevice& file) {
            return prepared.report->writePdf(file, [&progress](int done, int total) {
                progress.setTotal(total);
                progress.set(done);
            });
        });
    }
    const QString written = request.type == reports::ReportType::Certificates
        ? QCoreApplication::translate("ReportCommand", "Wrote %1: %2, %3 certificates")
        : QCoreApplication::translate("ReportCommand", "Wrote %1: %2, %3 students");
    // One arg() call fills the three places in a single pass, so a path that happens to contain %2
    // stays as it is.
    out << written.arg(QFileInfo(o.pdf).absoluteFilePath(), prepared.report->layout().caption,
                       QString::number(prepared.recordCount))
        << Qt::endl;
    return 0;
}

} // namespace admin
