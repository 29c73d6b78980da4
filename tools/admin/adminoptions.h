#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The command line of mirthel-admin.
namespace admin {

// SimulateClient is the hidden worker that simulate starts N times.
enum class Command { Help, Init, Demo, Simulate, SimulateClient, Report, Check, Import, Export, Backup, Copy, Upgrade };

// Which students a report covers.
enum class ReportStudents { Teacher, Year, All };

struct Options {
    Command command = Command::Help;
    // every command but copy and simulate-client (which reads it from its input)
    QString db;
    // init, simulate, check, copy, upgrade
    QString settingsDir;
    // init, copy (copy: empty when not given)
    QString mode;
    // init, backup
    bool force = false;
    // import, export: the CSV file
    QString csv;
    // import
    bool dryRun = false;
    bool skipRefused = false;
    // export: the teacher as written (number or name; empty: all); its days
    // are from and to below (invalid: open)
    QString teacherWritten;
    // backup: the backup file (target); copy: the source file and the
    // target URI
    QString source;
    QString target;
    // demo
    int teachers = 4;
    int students = 60;
    int tests = 40;
    quint64 seed = 1;
    // simulate (tests as above)
    int clients = 4;
    int client = 0; // simulate-client: which of the clients this one is
    // report
    int reportType = 0; // the report type number (0 achievement ... 5 levels)
    QDate from;         // date-range reports, export
    QDate to;
    ReportStudents reportStudents = ReportStudents::All;
    int teacher = 0;
    int year = 0;
    std::optional<int> level;
    bool reprint = false;
    QString pdf;
};

// The report names of --type, by report type number.
QStringList reportTypeNames();

// The options, or nothing with `error` set to what is wrong with them.
// `today` is the default end of a report's date range.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error,
                                    const QDate& today = QDate::currentDate());

// The text of --help.
QString helpText();

} // namespace admin
