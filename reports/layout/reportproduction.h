#pragma once
#include "reportlayouts.h"
#include "reportrenderer.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

namespace db {
class DataEnvironment;
}

// Producing a report from a selection: the report's command run with the
// date range, its rows restricted by the students chosen, the run-time
// captions filled. The selection dialog and the setup tool's report command
// both come through here, so a report reads the same from either.
namespace reports {

enum class StudentSelection { Teacher = 0, Year = 1, All = 2 };

struct TeacherChoice {
    qint32 number = 0;
    QString firstName;
    QString lastName;
};

struct ReportRequest {
    ReportType type = ReportType::Achievement;
    // Date-range reports: scores from the start of `from` to the end of `to`.
    QDate from;
    QDate to;
    StudentSelection selection = StudentSelection::Teacher;
    TeacherChoice teacher; // StudentSelection::Teacher
    int year = 1;          // StudentSelection::Year
    // Certificates: one level or every level; new ones or reprints (of one
    // student when given).
    std::optional<int> level;
    bool reprint = false;
    std::optional<qint32> reprintStudent;
    // Certificates: when they are awarded (the moment the teacher asked).
    QDateTime awarded;
};

// A row of the levels passed, by its key.
struct LevelPassedKey {
    qint32 student = 0;
    int levelOperator = 0; // 0 multiplication to 3 division
    int level = 0;

    friend bool operator==(const LevelPassedKey&, const LevelPassedKey&) = default;
};

struct PreparedReport {
    std::unique_ptr<ReportRenderer> report; // none when nothing fits the selection
    int recordCount = 0;
    QString emptyMessage; // what to tell the user when recordCount < 1
    // New certificates: the levels passed they show, as read for them, for
    // recording the date they were printed.
    QList<LevelPassedKey> printedLevels;

    bool isEmpty() const { return recordCount < 1; }
};

// The description's student part: "Class of Ann Smith", "All Year 7
// students", "All Students".
QString selectionText(const ReportRequest& request);
// The filter of the report's rows for the selection ("" for all rows).
QString selectionFilter(const ReportRequest& request);

// Runs the report's command (closing its recordset first when open), filters
// it and builds the report. Throws db::Error.
PreparedReport prepareReport(db::DataEnvironment& de, const ReportRequest& request);

// Records `printed` as the certificate date of the levels passed the new
// certificates of the report show (those that have none yet: one passed
// since, at the same level, was not on them and stays new), all or none;
// the number of certificates (rows of the report), as the user is told.
// Throws db::Error.
int recordCertificatesPrinted(db::DataEnvironment& de, const PreparedReport& report, const QDateTime& printed);

} // namespace reports
