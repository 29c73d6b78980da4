#include "adminoptions.h"

#include <QHash>

namespace admin {

namespace {

struct Limits {
    int low;
    int high;
};

bool parseCount(const QString& name, const QString& text, Limits limits, int* out, QString* error)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < limits.low || value > limits.high) {
        *error = QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(limits.low)
                     .arg(limits.high)
                     .arg(text);
        return false;
    }
    *out = value;
    return true;
}

} // namespace

std::optional<Options> parseOptions(const QStringList& arguments, QString* error)
{
    Options o;
    if (arguments.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    const QString command = arguments.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return o;
    const QString db = QStringLiteral("--db"), settingsDir = QStringLiteral("--settings-dir"),
                  tests = QStringLiteral("--tests"), clients = QStringLiteral("--clients"),
                  seed = QStringLiteral("--seed");
    QStringList valued;
    if (command == QLatin1String("init")) {
        o.command = Command::Init;
        valued = {db, QStringLiteral("--mode"), settingsDir};
    } else if (command == QLatin1String("demo")) {
        o.command = Command::Demo;
        valued = {db, QStringLiteral("--teachers"), QStringLiteral("--students"), tests, seed};
    } else if (command == QLatin1String("simulate")) {
        o.command = Command::Simulate;
        valued = {db, clients, tests, settingsDir, seed};
    } else if (command == QLatin1String("simulate-client")) {
        o.command = Command::SimulateClient;
        valued = {clients, QStringLiteral("--client"), tests, settingsDir, seed};
    } else {
        *error = QStringLiteral("unknown command \"%1\"").arg(command);
        return std::nullopt;
    }
    const bool init = o.command == Command::Init;
    QHash<QString, QString> values;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.command = Command::Help;
            return o;
        }
        if (init && name == QLatin1String("--force") && !hasValue) {
            o.force = true;
            continue;
        }
        if (!valued.contains(name)) {
            *error = QStringLiteral("%1 does not take the option \"%2\"").arg(command, arguments[i]);
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(name);
                return std::nullopt;
            }
            value = arguments[++i];
        }
        if (values.contains(name)) {
            *error = QStringLiteral("%1 is given twice").arg(name);
            return std::nullopt;
        }
        values.insert(name, value);
    }

    o.db = values.value(QStringLiteral("--db")).trimmed();
    if (o.db.isEmpty() && o.command != Command::SimulateClient) {
        *error = QStringLiteral("%1 needs --db PATH|URI").arg(command);
        return std::nullopt;
    }
    o.settingsDir = values.value(settingsDir);
    if (values.contains(settingsDir) && o.settingsDir.trimmed().isEmpty()) {
        *error = QStringLiteral("--settings-dir needs a folder");
        return std::nullopt;
    }
    if (init) {
        o.mode = values.value(QStringLiteral("--mode"));
        if (o.mode != QLatin1String("School") && o.mode != QLatin1String("Home")) {
            *error = o.mode.isEmpty() ? QStringLiteral("init needs --mode School or --mode Home")
                                      : QStringLiteral("--mode must be School or Home, not \"%1\"").arg(o.mode);
            return std::nullopt;
        }
        return o;
    }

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
        if (values.contains(name) && !parseCount(name, values.value(name), c.limits, c.out, error))
            return std::nullopt;
    }
    if (values.contains(QStringLiteral("--seed"))) {
        bool ok = false;
        o.seed = values.value(QStringLiteral("--seed")).toULongLong(&ok);
        if (!ok) {
            *error = QStringLiteral("--seed must be a whole number, not \"%1\"").arg(values.value(QStringLiteral("--seed")));
            return std::nullopt;
        }
    }
    if (o.client >= o.clients) {
        *error = QStringLiteral("--client must be below --clients");
        return std::nullopt;
    }
    return o;
}

QString helpText()
{
    return QStringLiteral(R"(Usage:
  mirthel-admin init --db PATH|URI --mode School|Home [--settings-dir DIR] [--force]
  mirthel-admin demo --db PATH|URI [--teachers N] [--students N] [--tests N] [--seed S]
  mirthel-admin simulate --db PATH|URI --clients N --tests M [--settings-dir DIR] [--seed S]
  mirthel-admin --help

Sets up Mirthel's scores database and installation settings.

init   Creates an empty scores database: the tables, saved queries, the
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
                         is created when missing (and then only its owner
                         and its two roles may connect); tables, views,
                         roles and grants go in one transaction.
         --mode          School or Home (exactly so). On SQLite a home
                         installation's file gets the write-ahead log
                         (WAL), a school's the rollback journal, which
                         computers sharing the file over a network can use.
         --force         replace an existing scores database (otherwise an
                         existing file, or a PostgreSQL database that already
                         holds Mirthel tables, is refused).

demo   Fills a scores database with a demo school: N teachers (default 4),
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
       owner URI as init.

simulate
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
       adds real score rows: use a demo or test database.

Passwords (PostgreSQL). The tool finds the password of a --db login in
PGPASSWORD or ~/.pgpass, or asks for it on the terminal. A password written
into the URI works too, with a warning: every user of the computer can read
a running command's arguments (ps).

Database users (PostgreSQL). init creates two roles for the database:
  <database>_student  SELECT only: the program's read-only and report
                      connections;
  <database>_writer   reads and writes the tables: the update connection.
init changes no role it did not make for this database: when the server
already has a role of one of these names, it stops and says so.
Their passwords are random; they are handed to the server only as
SCRAM-SHA-256 verifiers and kept in Mirthel/Quantora-secrets.conf beside
the settings, created with mode 0600 (readable by its owner only). dbName
itself holds no login. When several accounts run Mirthel, give the file to
a group they share (chgrp GROUP FILE; chmod 640 FILE), or delete it and give
each account a ~/.pgpass line for the roles instead. SQLite databases have
no users: the read-only connections open the file read-only.

Exit status: 0 done, 1 the work failed (init leaves nothing half-written;
demo keeps the students finished before the failure; simulate: any client
reported an error, or a row is missing or wrong), 2 bad arguments.
Messages go to stderr.
)");
}

} // namespace admin
