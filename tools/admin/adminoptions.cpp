/*
 * Turns the arguments of the admin tool into one checked Options value or a message for the user.
 * parseOptions takes the command from the first argument, which fixes the options it accepts, and
 * collects the rest into a table of values and a set of flags. After some shared checks, report
 * and the data commands go on to their own parser, while the others are finished in place. A
 * failure comes back as an empty result with its text in *error, and the half-filled Options is
 * dropped. helpText describes the same rules in prose and has to be kept in step by hand.
 */
#include "adminoptions.h"

#include "database/connection.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace admin {

namespace {

// Both ends are allowed values: {0, 999} accepts 0 and 999 and refuses 1000.
struct Limits {
    int low;
    int high;
};

// Writes *out only on success, so a refused value leaves the caller's default in place.
bool parseCount(const QString& name, const QString& text, Limits limits, int* out, QString* error)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false for text that is no number and for one too large for int, so both get the same
    // message as a value outside the limits. The user's text is put in last, so a percent marker
    // inside it cannot be replaced by a later arg.
    if (!ok || value < limits.low || value > limits.high) {
        *error = QCoreApplication::translate("AdminOptions", "%1 must be a whole number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(limits.low)
                     .arg(limits.high)
                     .arg(text);
        return false;
    }
    *out = value;
    return true;
}

// A calendar date written YYYY-MM-DD.
bool parseDay(const QString& name, const QString& text, QDate* out, QString* error)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // A day that is not in the calendar, such as 2023-02-30, gives an invalid QDate and is refused
    // here rather than moved to a nearby day.
    if (!day.isValid()) {
        *error
            = QCoreApplication::translate("AdminOptions", "%1 must be a date YYYY-MM-DD, not \"%2\"").arg(name, text);
        return false;
    }
    *out = day;
    return true;
}

// These are positions in the list from reportTypeNames, counted from 0. Moving or inserting a name
// there means changing them too, or the date and certificate rules below would apply to the wrong
// report.
constexpr int kCertificates = 3;
constexpr int kStudentLevels = 5;
// The earliest day the report dialog's date pickers offer.
const QDate kEarliestDay(2000, 1, 1);

// Fills the report fields of o from options that parseOptions has already matched against the
// command's list. The type is settled first because it decides which of the other options make
// sense.
bool parseReport(Options& o, const QHash<QString, QString>& values, const QSet<QString>& flags, const QDate& today,
                 QString* error)
{
    const QString type = values.value(QStringLiteral("--type"));
    // The match is exact, case included, and gives -1 when nothing fits. An absent or empty type
    // gives -1 as well, so it is tested first to get the message that the option is needed instead
    // of the one about an unknown type.
    o.reportType = int(reportTypeNames().indexOf(type));
    if (type.isEmpty()) {
        *error = QCoreApplication::translate("AdminOptions", "report needs --type (%1)")
                     .arg(reportTypeNames().join(QStringLiteral(", ")));
        return false;
    }
    if (o.reportType < 0) {
        *error = QCoreApplication::translate("AdminOptions", "unknown report type \"%1\" (%2)")
                     .arg(type, reportTypeNames().join(QStringLiteral(", ")));
        return false;
    }
    o.pdf = values.value(QStringLiteral("--pdf"));
    // Only the test trims: a name of blanks counts as missing, but any other file name is kept as
    // typed, outer spaces included.
    if (o.pdf.trimmed().isEmpty()) {
        *error = QCoreApplication::translate("AdminOptions", "report needs --pdf FILE");
        return false;
    }

    // Certificates and current levels do not depend on a range of days. For the other four types
    // the range is checked below.
    const bool dated = o.reportType != kCertificates && o.reportType != kStudentLevels;
    const bool certificates = o.reportType == kCertificates;
    // A date on a report that would not use it is refused, so that the user is not left believing
    // that the report was limited to those days.
    for (const char* option : {"--from", "--to"})
        if (!dated && values.contains(QLatin1String(option))) {
            *error = QCoreApplication::translate("AdminOptions", "the %1 report takes no %2")
                         .arg(type, QLatin1String(option));
            return false;
        }
    // --level carries a value and --reprint is a flag, so they sit in different collections.
    // Looking in both lets one loop serve the two.
    for (const char* option : {"--level", "--reprint"})
        if (!certificates && (values.contains(QLatin1String(option)) || flags.contains(QLatin1String(option)))) {
            *error
                = QCoreApplication::translate("AdminOptions", "%1 is for certificates only").arg(QLatin1String(option));
            return false;
        }
    // Without dates: the fortnight up to today, as the report dialog opens.
    o.to = today;
    // With today at 2024-03-15 the range starts on 2024-03-01. The two fields are filled for
    // undated reports too.
    o.from = today.addDays(-14);
    // The end is read before the start, because a missing --from is counted back from whatever end
    // is in force.
    if (values.contains(QStringLiteral("--to")) && !parseDay(QStringLiteral("--to"), values.value(QStringLiteral("--to")), &o.to, error))
        return false;
    if (values.contains(QStringLiteral("--from"))) {
        if (!parseDay(QStringLiteral("--from"), values.value(QStringLiteral("--from")), &o.from, error))
            return false;
    } else if (values.contains(QStringLiteral("--to"))) {
        // With only --to 2024-01-31 the range starts on 2024-01-17. Without this step it would
        // keep the start counted from today, which could lie after the chosen end.
        o.from = o.to.addDays(-14);
    }
    // This also catches a lone --from in the future, since the end is then still today. Equal days
    // pass and give a range of one day.
    if (dated && o.from > o.to) {
        *error = QCoreApplication::translate("AdminOptions", "--from (%1) is after --to (%2)")
                     .arg(o.from.toString(Qt::ISODate), o.to.toString(Qt::ISODate));
        return false;
    }
    // Only the end is held to the earliest day. A range from 1999-12-01 to 2000-01-05 passes,
    // because part of it lies on or after 2000-01-01.
    if (dated && o.to < kEarliestDay) {
        *error = QCoreApplication::translate("AdminOptions", "--to must not be before %1")
                     .arg(kEarliestDay.toString(Qt::ISODate));
        return false;
    }

    const bool byTeacher = values.contains(QStringLiteral("--teacher"));
    const bool byYear = values.contains(QStringLiteral("--year"));
    // Each bool counts as 0 or 1, so the sum is the number of selections given, and any pair is
    // refused. A sum of 0 is fine and means the same as --all.
    if (int(byTeacher) + int(byYear) + int(flags.contains(QStringLiteral("--all"))) > 1) {
        *error = QCoreApplication::translate("AdminOptions", "give one of --teacher, --year and --all, not more");
        return false;
    }
    // There is no branch for --all: it leaves reportStudents at the value Options starts with,
    // just as giving no selection does.
    if (byTeacher) {
        o.reportStudents = ReportStudents::Teacher;
        if (!parseCount(QStringLiteral("--teacher"), values.value(QStringLiteral("--teacher")), {1, 2147483647}, &o.teacher, error))
            return false;
    } else if (byYear) {
        o.reportStudents = ReportStudents::Year;
        // Year 0 is a valid year here, whereas teacher numbers start at 1.
        if (!parseCount(QStringLiteral("--year"), values.value(QStringLiteral("--year")), {0, 32767}, &o.year, error))
            return false;
    }
    // Without the option o.level keeps its starting value, which the help text describes as
    // certificates of every level.
    if (values.contains(QStringLiteral("--level"))) {
        int level = 0;
        if (!parseCount(QStringLiteral("--level"), values.value(QStringLiteral("--level")), {1, 32767}, &level, error))
            return false;
        o.level = level;
    }
    o.reprint = flags.contains(QStringLiteral("--reprint"));
    return true;
}

// import, export, backup and copy: the options each cannot do without.
bool parseDataCommand(Options& o, const QHash<QString, QString>& values, const QSet<QString>& flags, QString* error)
{
    // Used only in messages. The last branch takes whatever is not one of the first three, which
    // is right only as long as parseOptions sends nothing but these four commands here.
    const QString command = o.command == Command::Import ? QStringLiteral("import")
        : o.command == Command::Export                   ? QStringLiteral("export")
        : o.command == Command::Backup                   ? QStringLiteral("backup")
                                                         : QStringLiteral("copy");
    // Checks that an option is there and not blank, and writes the message if it is not. The
    // option name goes in untranslated because it has to be typed exactly so. The placeholder word
    // is translated at run time, and QT_TRANSLATE_NOOP at the calls marks it for the translation
    // files.
    auto required = [&](const char* name, const char* what) {
        if (!values.value(QLatin1String(name)).trimmed().isEmpty())
            return true;
        *error = QCoreApplication::translate("AdminOptions", "%1 needs %2 %3")
                     .arg(command, QLatin1String(name), QCoreApplication::translate("AdminOptions", what));
        return false;
    };
    // The flags are read for all four commands without asking which one is running. parseOptions
    // has already refused a flag that the command does not list, so it simply comes out false
    // here.
    o.force = flags.contains(QStringLiteral("--force"));
    o.dryRun = flags.contains(QStringLiteral("--dry-run"));
    o.skipRefused = flags.contains(QStringLiteral("--skip-refused"));
    // Import and export leave the switch to go on below, while backup and copy are complete inside
    // it and return.
    switch (o.command) {
    case Command::Import:
    case Command::Export:
        if (!required("--csv", QT_TRANSLATE_NOOP("AdminOptions", "FILE")))
            return false;
        // Kept as typed, unlike the backup and copy paths, which lose their outer spaces.
        o.csv = values.value(QStringLiteral("--csv"));
        break;
    case Command::Backup:
        if (!required("--to", QT_TRANSLATE_NOOP("AdminOptions", "FILE")))
            return false;
        o.target = values.value(QStringLiteral("--to")).trimmed();
        return true;
    default: // copy
        // The tests run from left to right and stop at the first failure, so when both options are
        // missing the message speaks of --from.
        if (!required("--from", QT_TRANSLATE_NOOP("AdminOptions", "PATH"))
            || !required("--to", QT_TRANSLATE_NOOP("AdminOptions", "URI")))
            return false;
        o.source = values.value(QStringLiteral("--from")).trimmed();
        o.target = values.value(QStringLiteral("--to")).trimmed();
        o.mode = values.value(QStringLiteral("--mode"));
        // Asking contains tells an absent --mode, which is allowed and leaves o.mode empty, from
        // one written as --mode= with nothing after it, which is refused.
        if (values.contains(QStringLiteral("--mode")) && o.mode != QLatin1String("School")
            && o.mode != QLatin1String("Home")) {
            *error
                = QCoreApplication::translate("AdminOptions", "--mode must be School or Home, not \"%1\"").arg(o.mode);
            return false;
        }
        return true;
    }
    // Import needs nothing beyond its file and flags and passes straight to the end.
    if (o.command == Command::Export) {
        // Open ends unless given.
        o.from = QDate();
        o.to = QDate();
        // An option that is not given skips its parse and leaves a null date, which stands for an
        // open end. The first bad day ends the test, so its message is not overwritten by a second
        // one.
        if ((values.contains(QStringLiteral("--from")) && !parseDay(QStringLiteral("--from"), values.value(QStringLiteral("--from")), &o.from, error))
            || (values.contains(QStringLiteral("--to")) && !parseDay(QStringLiteral("--to"), values.value(QStringLiteral("--to")), &o.to, error)))
            return false;
        // Both dates must be set before they are compared. A null QDate sorts before every real
        // day, so without these tests a lone --from would be refused as lying after --to.
        if (o.from.isValid() && o.to.isValid() && o.to < o.from) {
            *error = QCoreApplication::translate("AdminOptions", "--from (%1) is after --to (%2)")
                         .arg(o.from.toString(Qt::ISODate), o.to.toString(Qt::ISODate));
            return false;
        }
        // Kept as text, because it may be a number or a name. Here it is only made sure that an
        // option which was given is not blank.
        o.teacherWritten = values.value(QStringLiteral("--teacher")).trimmed();
        if (values.contains(QStringLiteral("--teacher")) && o.teacherWritten.isEmpty()) {
            *error = QCoreApplication::translate("AdminOptions", "--teacher needs a teacher number or name");
            return false;
        }
    }
    return true;
}

} // namespace

// The order matters as much as the words: the position of a name becomes o.reportType, so
// achievement is 0, certificates 3 and levels 5. The same list appears in the messages about a
// missing or unknown type.
QStringList reportTypeNames()
{
    return {QStringLiteral("achievement"), QStringLiteral("improved"), QStringLiteral("difficulties"),
            QStringLiteral("certificates"), QStringLiteral("usage"), QStringLiteral("levels")};
}

// The arguments start with the command, without the program's own name. error is written through
// on every failure and so must not be null; on success it is left alone. The current day is passed
// in rather than read from the system, so the same arguments and day give the same result.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error, const QDate& today)
{
    Options o;
    if (arguments.isEmpty()) {
        *error = QCoreApplication::translate("AdminOptions", "no command given");
        return std::nullopt;
    }
    const QString command = arguments.first();
    // o is returned untouched, so the caller sees the command that Options starts with. The bare
    // word help counts only in this first place, while --help and -h are also looked for among the
    // options.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return o;
    const QString db = QStringLiteral("--db"), settingsDir = QStringLiteral("--settings-dir"),
                  tests = QStringLiteral("--tests"), clients = QStringLiteral("--clients"),
                  seed = QStringLiteral("--seed");
    // The two lists are what the chosen command accepts: options that take a value, and flags that
    // do not. One name can mean different things, as --to is a day for report and export, a file
    // for backup and a database address for copy.
    QStringList valued;
    QStringList flagNames;
    if (command == QLatin1String("init")) {
        o.command = Command::Init;
        valued = {db, QStringLiteral("--mode"), settingsDir};
        flagNames = {QStringLiteral("--force")};
    } else if (command == QLatin1String("demo")) {
        o.command = Command::Demo;
        valued = {db, QStringLiteral("--teachers"), QStringLiteral("--students"), tests, seed};
    } else if (command == QLatin1String("simulate")) {
        o.command = Command::Simulate;
        valued = {db, clients, tests, settingsDir, seed};
    } else if (command == QLatin1String("check")) {
        o.command = Command::Check;
        valued = {db, settingsDir};
    } else if (command == QLatin1String("upgrade")) {
        o.command = Command::Upgrade;
        valued = {db, settingsDir};
    } else if (command == QLatin1String("simulate-client")) {
        o.command = Command::SimulateClient;
        // This command takes no --db, so giving one is refused as an unknown option, and the test
        // for a missing database further down leaves it out.
        valued = {clients, QStringLiteral("--client"), tests, settingsDir, seed};
    } else if (command == QLatin1String("report")) {
        o.command = Command::Report;
        valued = {db,
                  QStringLiteral("--type"),
                  QStringLiteral("--from"),
                  QStringLiteral("--to"),
                  QStringLiteral("--teacher"),
                  QStringLiteral("--year"),
                  QStringLiteral("--level"),
                  QStringLiteral("--pdf")};
        flagNames = {QStringLiteral("--all"), QStringLiteral("--reprint")};
    } else if (command == QLatin1String("import")) {
        o.command = Command::Import;
        valued = {db, QStringLiteral("--csv")};
        flagNames = {QStringLiteral("--dry-run"), QStringLiteral("--skip-refused")};
    } else if (command == QLatin1String("export")) {
        o.command = Command::Export;
        valued = {db, QStringLiteral("--csv"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--teacher")};
    } else if (command == QLatin1String("backup")) {
        o.command = Command::Backup;
        valued = {db, QStringLiteral("--to")};
        flagNames = {QStringLiteral("--force")};
    } else if (command == QLatin1String("copy")) {
        o.command = Command::Copy;
        // copy names its two databases with --from and --to, so it too has no --db.
        valued = {QStringLiteral("--from"), QStringLiteral("--to"), settingsDir, QStringLiteral("--mode")};
    } else {
        *error = QCoreApplication::translate("AdminOptions", "unknown command \"%1\"").arg(command);
        return std::nullopt;
    }
    const bool init = o.command == Command::Init;
    QHash<QString, QString> values;
    QSet<QString> flags;
    // Accepts both --tests 40 and --tests=40. Options may come in any order, and the first
    // argument that cannot be used ends the parse with its message.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        // Help wins over whatever was collected so far and over checks still to come, such as a
        // missing --db. An error in an earlier argument has already ended the parse, though.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.command = Command::Help;
            return o;
        }
        // A flag written with a value, such as --force=yes, is not taken here and is refused by
        // the next test. Repeating a flag changes nothing, because it goes into a set.
        if (flagNames.contains(name) && !hasValue) {
            flags.insert(name);
            continue;
        }
        if (!valued.contains(name)) {
            *error = QCoreApplication::translate("AdminOptions", "%1 does not take the option \"%2\"")
                         .arg(command, arguments[i]);
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                *error = QCoreApplication::translate("AdminOptions", "%1 needs a value").arg(name);
                return std::nullopt;
            }
            // The next argument is the value whatever it looks like, so in --pdf --all the file
            // name is --all. The increment makes the loop pass over it.
            value = arguments[++i];
        }
        // A second value is refused instead of quietly replacing the first, so a long command line
        // cannot act on a database or file other than the one the user sees first.
        if (values.contains(name)) {
            *error = QCoreApplication::translate("AdminOptions", "%1 is given twice").arg(name);
            return std::nullopt;
        }
        values.insert(name, value);
    }

    o.db = values.value(QStringLiteral("--db")).trimmed();
    // An option that was not given reads as empty text, so a missing and a blank --db get the same
    // message.
    if (o.db.isEmpty() && o.command != Command::SimulateClient && o.command != Command::Copy) {
        *error = QCoreApplication::translate("AdminOptions", "%1 needs --db PATH|URI").arg(command);
        return std::nullopt;
    }
    // --to is looked at as well because copy puts a database address there. Where it holds a day
    // or a file name, this test has a say only if the text is read as a PostgreSQL address.
    for (const char* option : {"--db", "--to"}) {
        // db is also the name of a local string in this function. Before a double colon the
        // language looks only for namespaces, types and templates, so this still finds the
        // namespace.
        const db::Target target = db::Target::fromDbName(values.value(QLatin1String(option)));
        if (target.engine == db::Engine::PostgreSQL && target.port <= 0) {
            *error = QCoreApplication::translate(
                         "AdminOptions", "%1: the port of a postgresql:// address must be a number from 1 to 65535")
                         .arg(QLatin1String(option));
            return std::nullopt;
        }
    }
    // Comes after the port test, so an address with a bad port is told about the port and not
    // about the kind of database.
    if (o.command == Command::Upgrade && db::Target::fromDbName(o.db).engine != db::Engine::PostgreSQL) {
        *error = QCoreApplication::translate(
            "AdminOptions",
            "upgrade is for a school's PostgreSQL scores database (--db postgresql://...); an "
            "SQLite scores file needs none");
        return std::nullopt;
    }
    o.settingsDir = values.value(settingsDir);
    // An absent option leaves settingsDir empty, but one that was given must name something.
    // Otherwise --settings-dir= would look the same as not asking for a folder.
    if (values.contains(settingsDir) && o.settingsDir.trimmed().isEmpty()) {
        *error = QCoreApplication::translate("AdminOptions", "--settings-dir needs a folder");
        return std::nullopt;
    }
    // The parser fills o in place, and it is copied into the result only when the whole parse
    // succeeds.
    if (o.command == Command::Report)
        return parseReport(o, values, flags, today, error) ? std::optional<Options>(o) : std::nullopt;
    if (o.command == Command::Import || o.command == Command::Export || o.command == Command::Backup
        || o.command == Command::Copy)
        return parseDataCommand(o, values, flags, error) ? std::optional<Options>(o) : std::nullopt;
    if (init) {
        o.force = flags.contains(QStringLiteral("--force"));
        // init has no default mode. An empty one is told that the option is needed and any other
        // word is quoted back; the spelling must match exactly, so school is refused.
        o.mode = values.value(QStringLiteral("--mode"));
        if (o.mode != QLatin1String("School") && o.mode != QLatin1String("Home")) {
            *error = o.mode.isEmpty()
                ? QCoreApplication::translate("AdminOptions", "init needs --mode School or --mode Home")
                : QCoreApplication::translate("AdminOptions", "--mode must be School or Home, not \"%1\"").arg(o.mode);
            return std::nullopt;
        }
        return o;
    }

    // Shared by the commands that have not returned yet. Each row ties an option to its limits and
    // to the field of o it fills, so a new count needs a row here and a place in the list of its
    // command.
    const struct {
        const char* name;
        Limits limits;
        int* out;
    } counts[] = {{"--teachers", {1, 1000}, &o.teachers},
                  {"--students", {0, 100000}, &o.students},
                  {"--tests", {0, 10000}, &o.tests},
                  {"--clients", {1, 1000}, &o.clients},
                  {"--client", {0, 999}, &o.client}};
    for (const auto& c : counts) {
        const QString name = QLatin1String(c.name);
        // Only options that were given are read, so the rest keep the defaults of Options. A count
        // that the command does not accept was refused earlier and cannot turn up here.
        if (values.contains(name) && !parseCount(name, values.value(name), c.limits, c.out, error))
            return std::nullopt;
    }
    if (values.contains(QStringLiteral("--seed"))) {
        bool ok = false;
        // The seed is an unsigned 64-bit number, so it cannot go through parseCount, which works
        // in int. A failed conversion returns 0, which is also a valid seed, so ok has to be
        // asked.
        o.seed = values.value(QStringLiteral("--seed")).toULongLong(&ok);
        if (!ok) {
            *error = QCoreApplication::translate("AdminOptions", "--seed must be a whole number, not \"%1\"")
                         .arg(values.value(QStringLiteral("--seed")));
            return std::nullopt;
        }
    }
    // Clients are counted from 0: with 4 of them the valid numbers are 0 to 3. The test waits
    // until both options are read, as either may come first. It also runs for commands that take
    // neither option, so the defaults of Options have to satisfy it too.
    if (o.client >= o.clients) {
        *error = QCoreApplication::translate("AdminOptions", "--client must be below --clients");
        return std::nullopt;
    }
    return o;
}

// Limits, defaults and option names are written out here as plain text, so a change in the parser
// does not show up by itself. The raw strings keep line breaks and leading spaces as they stand,
// which makes the columns line up. A closing bracket directly followed by a double quote ends such
// a string, so that pair cannot occur within the text. Translations are found by the whole source
// text, so changing one word of a paragraph leaves it untranslated until its entry is updated.
QString helpText()
{
    // One text per paragraph, so that each is translated on its own.
    const QStringList paragraphs {
        QCoreApplication::translate("AdminOptions", R"(Usage:
  mirthel-admin init --db PATH|URI --mode School|Home [--settings-dir DIR] [--force]
  mirthel-admin demo --db PATH|URI [--teachers N] [--students N] [--tests N] [--seed S]
  mirthel-admin simulate --db PATH|URI --clients N --tests M [--settings-dir DIR] [--seed S]
  mirthel-admin report --db PATH|URI --type TYPE [--from YYYY-MM-DD --to YYYY-MM-DD]
                       [--teacher N | --year N | --all] [--level N] [--reprint] --pdf FILE
  mirthel-admin check --db PATH|URI [--settings-dir DIR]
  mirthel-admin import --db PATH|URI --csv FILE [--dry-run] [--skip-refused]
  mirthel-admin export --db PATH|URI --csv FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--teacher T]
  mirthel-admin backup --db PATH --to FILE [--force]
  mirthel-admin copy --from PATH --to URI [--settings-dir DIR] [--mode School|Home]
  mirthel-admin upgrade --db URI [--settings-dir DIR]
  mirthel-admin --help)"),
        QCoreApplication::translate("AdminOptions", R"(Sets up Mirthel's scores database and installation settings.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(init   Creates an empty scores database: the tables, saved queries, the
       school's control row, the thoughts, one teacher ("Mrs Sample Teacher")
       and the sample student ("Sample Student"), both with the sample
       initial password of this build. Then writes dbName, Mode and Version
       to the settings file Mirthel/Quantora.conf: in DIR with
       --settings-dir, else in the first folder of XDG_CONFIG_DIRS (default
       /etc/xdg, which needs root).
         --db PATH       an SQLite file; built under a temporary name and
                         renamed into place when complete.
         --db URI        postgresql://OWNER@HOST[:PORT]/DATABASE, a login
                         that may create databases and roles. The database
                         is created when missing; only its owner and its
                         classroom login may connect. Tables, views, the
                         database's functions, the login and its grants go
                         in one transaction.
         --mode          School or Home (exactly so). On SQLite a home
                         installation's file gets the write-ahead log
                         (WAL), a school's the rollback journal, which
                         computers sharing the file over a network can use.
         --force         replace an existing scores database (otherwise an
                         existing file, or a PostgreSQL database that already
                         holds Mirthel tables, is refused).)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(demo   Fills a scores database with a demo school: N teachers (default 4),
       N students shared among them (default 60), each with N tests
       (default 40) on school days spread over the past six months. Every
       test is taken through the drill engine exactly as the test page
       takes it: a sheet drawn for the student's levels, answers right with
       the student's own skill, a time drawn around the sheet's test time,
       then the marking path (score row, statuses, levels passed, student
       row and personal best), so levels rise and fall by the program's own
       rules. Each student's history is written in one transaction. A
       school year start not yet set becomes the first day of those six
       months, so that ranks count every demo test. The
       same --seed (default 1) gives the same school. Every demo teacher
       and student has the password "pass". --db takes the same PATH or
       owner URI as init.)"),
        QCoreApplication::translate("AdminOptions", R"(simulate
       A load test of the marking path: starts N (--clients, default 4)
       copies of this tool at once, each taking M (--tests, default 40)
       tests through the engine for students of its own (client k takes the
       students whose place in student-number order, counted from 0, leaves
       k when divided by N; run demo first so there are at least N). Prints
       each client's count, the throughput in tests per second (overall,
       and for the marking alone: the clients connect first and then all
       start together, like a classroom already logged in) and every
       error. Afterwards it checks that all N x M score rows arrived and that
       every score row's overall score is the sum of its four weighted
       scores. --db takes a PATH, or a URI whose login writes the tables;
       with --settings-dir the writer login kept there is used instead. It
       adds real score rows: use a demo or test database.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(report Writes one of the teachers' reports as a PDF file, laid out as the
       program prints it. TYPE is one of
         achievement   students by their best overall score in the range
         improved      students by improvement of their score over the range
         difficulties  students whose level fell on an operator in the range
         usage         how many tests each student did in the range
         levels        every student's current levels
         certificates  achievement certificates, one page each
         --from, --to  the days whose scores count, both included (default:
                       the fortnight up to today); not for levels and
                       certificates.
         --teacher N   the students of teacher number N; --year N the
                       students of year N; --all every student (default).
         --level N     certificates of level N only (default: every level).
         --reprint     certificates already printed, instead of new ones.
       Printing here does not record certificates as printed: the program's
       report dialog does that when the teacher says so. When nothing fits
       the selection, the tool says so and writes no file (exit status 3).
       --db takes a PATH or a URI whose login may read the tables.)"),
        QCoreApplication::translate("AdminOptions", R"(check
       Checks a demo or test school after any number of marked tests
       (crashes included): the database intact (on SQLite its integrity and
       foreign-key checks; no score or level passed without its student),
       every score row whole (its scores, shares, overall score and level
       agree), and every student's stored levels, statuses and personal best
       equal to what their score history gives by the engine's rules, with a
       levels-passed row for every level passed in it and no other. The
       history is replayed from a new student's start, so a school whose
       scores were purged or whose levels were set by hand will not pass.
       Every table is read at one moment (one snapshot), so the check may
       run while clients mark tests. Prints what it checked and each
       finding. --db and --settings-dir as for simulate; a school's server is
       checked with the owner's login in --db (its classroom login may not
       read every row, and check refuses it).)"),
        QCoreApplication::translate("AdminOptions", R"(import Adds the students of a class list. FILE is a CSV file as a
       spreadsheet saves it: UTF-8 (with or without a byte-order mark),
       commas or semicolons, quoted fields with doubled quotes and line
       breaks inside. Its first row names the columns teacher, first name,
       last name, year and password, in any order (other columns are not
       read). The teacher is the teacher's number, or a name that fits
       exactly one teacher as "Title First Last", "First Last" or
       "Title Last" (case, full stops, extra spaces and the Unicode form of
       accented letters do not matter). Names are stored as typed, less the
       spaces around them, in composed Unicode form (NFC: a letter and its
       accent sent as two characters, as some systems export them, count
       as the one accented letter); passwords exactly as typed. Each student starts as a new student does: level 1
       and the neutral status on every operator, the password stored as a
       salted Argon2id hash. A row is refused, and reported with its line
       number and reasons, for: an unknown teacher (or one that fits
       several), an empty first name, a name over 30 characters or with a
       line break, a year that is no whole number from 0 to 99, a password
       outside 4 to 10 characters, or a name the teacher already has (in
       the database, or on an earlier row of the file).
       ONE REFUSED ROW STOPS THE IMPORT: nothing is added until every row
       passes (correct the file and run it again). With --skip-refused the
       rows that pass are added all the same. All students go in one
       transaction: all of them or none. --dry-run checks the file against
       the database and lists what would be added; it writes nothing.
       Exit status 1 when any row was refused.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(export Writes one row per test to FILE for spreadsheets (UTF-8 with a
       byte-order mark, a header row, commas, quoted where needed): test
       number, date, student number, first and last name, year, teacher,
       time, overall score, level and percent, then each operator's level,
       score and percent. --from and --to (YYYY-MM-DD, both days
       whole) limit the dates; --teacher (a number or name, as in import)
       limits it to that teacher's students. A name that a spreadsheet
       would take for a formula (beginning with = + - @) is written with a
       leading apostrophe. FILE is replaced whole, or left as it was when
       the export fails.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(backup Copies an SQLite scores database to FILE with SQLite's online
       backup: a consistent copy even while Mirthel is writing to it on
       other computers. The copy is checked, gets the permissions of the
       original, and appears at FILE only when complete. An existing FILE is
       refused unless --force. (A PostgreSQL database is backed up with
       pg_dump.))"),
        QCoreApplication::translate("AdminOptions",
                                    R"(copy   Moves an SQLite scores database up to PostgreSQL: makes the database
       of URI as init does (a login that may create databases and roles;
       the database must be new or empty, anything in it is refused), copies
       every row with its keys in one transaction (sequences set past the
       copied keys), then writes the settings (dbName = URI without its
       login) and the classroom login like init. The mode is --mode, else the
       one the settings hold now, else School. The SQLite file is only read
       (from one snapshot); nothing is changed when the copy fails.)"),
        QCoreApplication::translate("AdminOptions", R"(upgrade
       Brings a school's PostgreSQL scores database made by an older
       mirthel-admin init up to this version, which Mirthel needs before
       it opens it. URI is the owner's login, as for init. In one
       transaction: the database's own functions and the classroom schema
       are made (see "Database users" below), the classroom login
       <database>_classroom is made, and the two old roles
       (<database>_student and <database>_writer) lose their rights and
       are dropped. Then the settings (dbName, this Version, Mode as the
       settings of DIR hold it, else School) and the new login's secrets
       file are written in DIR (--settings-dir, else the first folder of
       XDG_CONFIG_DIRS). COPY BOTH FILES TO EVERY CLASSROOM COMPUTER
       (/etc/xdg/Mirthel/Quantora.conf and Quantora-secrets.conf): the old
       logins no longer work. A database already upgraded is left as it is
       (exit status 0); one that holds no Mirthel scores database is
       refused. Nothing is changed when the upgrade fails.)"),
        QCoreApplication::translate("AdminOptions", R"(Files. No command writes over the scores database, its journals
(-journal, -wal, -shm), or the settings and logins files, however FILE
is written (relative, with ./, through a symbolic link): it refuses and
changes nothing. A full disk is reported as such, with the file.
Hidden build files that a killed backup or init left beside FILE
(.NAME.XXXXXX) are removed by the next run for that FILE.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(Progress. demo, simulate, import, export, backup and copy show their
progress on stderr while it is a terminal, and nothing otherwise.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(Passwords (PostgreSQL). The tool finds the password of a --db login (and
of copy's --to) in PGPASSWORD or ~/.pgpass, or asks for it on the terminal.
A password written into the URI works too, with a warning: every user of
the computer can read a running command's arguments (ps).)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(Database users (PostgreSQL). init creates one login for the database,
  <database>_classroom  the classroom computers' login, for the program's
                        read, report and update connections alike.
It has no right on any table: it sees only the schema mirthel_classroom,
whose views show what the program reads (never a password column), and it
changes the data only by calling the database's own functions, which check
the password of the person logged in and what that person may change.
The two roles an older init made (<database>_student and <database>_writer)
are gone: upgrade removes them.
init changes no role it did not make for this database: when the server
already has a role of that name, it stops and says so.
The login's password is random; it is handed to the server only as a
SCRAM-SHA-256 verifier and kept in Mirthel/Quantora-secrets.conf beside
the settings, created with mode 0600 (readable by its owner only). dbName
itself holds no login. When several accounts run Mirthel, give the file to
a group they share (chgrp GROUP FILE; chmod 640 FILE), or delete it and give
each account a ~/.pgpass line for the login instead. SQLite databases have
no users: the read-only connections open the file read-only.)"),
        QCoreApplication::translate("AdminOptions",
                                    R"(Exit status: 0 done, 1 the work failed (init, import, export, backup,
copy and upgrade leave nothing half-written; demo keeps the students finished before
the failure; simulate: any client reported an error, or a row is missing
or wrong; check: a finding; import: a row was refused), 2 bad arguments,
3 the report found nothing to print.
Messages go to stderr.)"),
    };
    // The paragraphs carry no line break at their ends. The join puts one blank line between them,
    // and the last character ends the final line.
    return paragraphs.join(QStringLiteral("\n\n")) + u'\n';
}

} // namespace admin
