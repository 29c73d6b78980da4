/*
 * Adds the students of a class list to the database, checking the whole list twice. makePlan()
 * sorts the rows into accepted and refused ones; runImport() reports the refusals and ends there
 * on a dry run, or when rows were refused and may not be skipped. Otherwise it hashes the
 * passwords, then opens a transaction, makes the plan again and inserts the students only if the
 * same rows are accepted. The students inserted are those of the first plan, since only they carry
 * password hashes.
 */
#include "importcommand.h"
#include "classlist.h"
#include "initcommand.h"
#include "teacherdirectory.h"

#include "base/terminalprogress.h"
#include "database/newstudent.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace admin {

namespace {

// Only the lower bound is set here; the upper one is db::kPasswordMaxLength.
constexpr int kPasswordMinLength = 4;
constexpr int kHighestYear = 99;

// A row that passed every check. The line serves the messages and the comparison of two plans; the
// teacher's name is only for display, as the student record holds the teacher's number.
struct Planned {
    int line = 0;
    db::NewStudent student; // without its password hash yet
    // As typed in the class list; only its hash goes into the student record.
    QString password;
    QString teacherName;
};

// Holds all the reasons found for a row, not just the first, so that the user can correct it in
// one go.
struct Refused {
    int line = 0;
    QStringList reasons;
};

// Each row of the class list lands in exactly one of the two lists, and both keep the order of the
// file.
struct Plan {
    QList<Planned> added;
    QList<Refused> refused;
};

// A name in the one Unicode form names are stored and compared in (NFC):
// some systems export "é" as "e" and a combining accent.
QString composed(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

// A student's name as the duplicate check compares it: composed, case-blind,
// spaces as one.
QString nameKey(qint32 teacherNo, const QString& first, const QString& last)
{
    // For teacher 7, "ANNA  Maria" and "Lee" give "7\nanna maria\nlee". Both names go in through
    // one arg() call, which does not search the text it has inserted: with two calls, a first name
    // holding "%3" would be taken for the place of the last name.
    return QStringLiteral("%1\n%2\n%3").arg(teacherNo).arg(composed(first).toCaseFolded().simplified(),
                                                         composed(last).toCaseFolded().simplified());
}

// What is wrong with a first name (or a last name); empty when nothing is.
QString checkName(bool firstName, const QString& name)
{
    // A tab inside a name is refused here as well; those at its ends were trimmed off by
    // makePlan() before.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return firstName
                ? QCoreApplication::translate("ImportCommand",
                                              "the first name holds a line break or another control character")
                : QCoreApplication::translate("ImportCommand",
                                              "the last name holds a line break or another control character");
    }
    // Measured on the composed name, so an "e" with a combining accent counts as the one character
    // it is stored as.
    if (name.size() > db::schema::length::kName)
        return (firstName ? QCoreApplication::translate("ImportCommand", "the first name is longer than %1 characters")
                          : QCoreApplication::translate("ImportCommand", "the last name is longer than %1 characters"))
            .arg(db::schema::length::kName);
    return {};
}

// Checks every row against the database as it is now.
Plan makePlan(const ClassList& list, db::Connection& con)
{
    // Everything the rows are compared with is taken from the connection on each call; that is
    // what lets the second call, inside the transaction, notice a change.
    const TeacherDirectory teachers(con);
    QSet<QString> existing;
    con.forEachRow(QStringLiteral("SELECT \"Student_Teacher_No\", \"Student_FName\", \"Student_LName\" FROM \"mxStudents\""),
                   {}, [&](const QSqlQuery& row) {
                       // A student without a teacher reads as teacher 0 here. Such a key matches
                       // no row of the list, because names are compared only once a teacher with a
                       // number other than 0 is found.
                       existing.insert(nameKey(row.value(0).toInt(), row.value(1).toString(), row.value(2).toString()));
                   });
    QHash<QString, int> earlier; // name key -> line

    Plan plan;
    // The checks of a row do not stop at the first problem; each adds its reason and the row is
    // judged at the end.
    for (const ClassList::Row& row : list.rows()) {
        QStringList reasons;
        const TeacherDirectory::Found teacher = teachers.find(row.teacher);
        if (!teacher.no)
            reasons << teacher.refusal;
        // Names are stored as typed, less the spaces around them, composed.
        const QString first = composed(row.firstName.trimmed());
        const QString last = composed(row.lastName.trimmed());
        // Only the first name is required; an empty last name is accepted.
        if (first.isEmpty())
            reasons << QCoreApplication::translate("ImportCommand", "empty first name");
        // An empty first name passes checkName() without a problem, so it is reported once, by the
        // check above.
        for (const auto& [firstName, name] : {std::pair {true, first}, std::pair {false, last}}) {
            if (const QString problem = checkName(firstName, name); !problem.isEmpty())
                reasons << problem;
        }
        bool yearOk = false;
        // yearOk is needed beside the range: for text such as "7b" toInt() returns 0, which by
        // itself would be a valid year.
        const int year = row.year.trimmed().toInt(&yearOk);
        if (!yearOk || year < 0 || year > kHighestYear)
            reasons << QCoreApplication::translate("ImportCommand",
                                                   "the year \"%1\" is not a whole number from 0 to %2")
                           .arg(row.year, QString::number(kHighestYear));
        // Counted as a person counts them: an emoji or an accented letter is one.
        if (const int length = db::passwordLength(row.password);
            length < kPasswordMinLength || length > db::kPasswordMaxLength)
            reasons << QCoreApplication::translate("ImportCommand",
                                                   "the password must be %1 to %2 characters long (it has %3)")
                           .arg(kPasswordMinLength)
                           .arg(db::kPasswordMaxLength)
                           .arg(length);
        // Without a teacher or a first name there is no key worth comparing. A row refused for
        // something else, such as its year, still enters its name here, so a later row with the
        // same name is refused too and points to the earlier line.
        if (teacher.no && !first.isEmpty()) {
            const QString key = nameKey(teacher.no, first, last);
            const QString who = (first + u' ' + last).trimmed();
            // The database is asked first: a name it already holds is reported that way on every
            // row that repeats it, and is not entered among the earlier lines.
            if (existing.contains(key))
                reasons << QCoreApplication::translate("ImportCommand", "%1 is already a student of %2")
                               .arg(who, teacher.name);
            else if (earlier.contains(key))
                reasons << QCoreApplication::translate("ImportCommand", "%1 of %2 is already on line %3")
                               .arg(who, teacher.name, QString::number(earlier.value(key)));
            else
                earlier.insert(key, row.line);
        }
        if (!reasons.isEmpty()) {
            plan.refused.append({row.line, reasons});
            continue;
        }
        // The password hash is left unset here; runImport() fills it in once it is certain that
        // the rows are to be added.
        Planned p;
        p.line = row.line;
        p.student.firstName = first;
        p.student.lastName = last;
        p.student.year = year;
        p.student.teacherNo = teacher.no;
        p.password = row.password;
        p.teacherName = teacher.name;
        plan.added << p;
    }
    return plan;
}

QString describe(const Planned& p)
{
    // The name is trimmed as a whole, so that a student without a last name leaves no trailing
    // space.
    return QCoreApplication::translate("ImportCommand", "%1 (year %2) for %3")
        .arg((p.student.firstName + u' ' + p.student.lastName).trimmed(), QString::number(p.student.year.toInt()),
             p.teacherName);
}

// The accepted rows by line number, in file order, so that two plans of the same class list can be
// compared with a plain !=.
QList<int> lines(const QList<Planned>& added)
{
    QList<int> result;
    for (const Planned& p : added)
        result << p.line;
    return result;
}

// The columns a class list has beyond the five, told once: a few by name,
// the rest counted.
QString ignoredColumnsText(const QStringList& columns)
{
    // With seven columns the first five are named, followed by "2 more"; with exactly five all are
    // named and nothing is counted.
    constexpr qsizetype kNamed = 5;
    if (columns.isEmpty())
        return {};
    QStringList named;
    // first() may not be asked for more elements than the list has, hence the smaller of the two
    // numbers.
    for (const QString& column : columns.first(std::min(columns.size(), kNamed)))
        named << u'"' + column + u'"';
    if (columns.size() == 1)
        return QCoreApplication::translate("ImportCommand", "The column %1 is not read.").arg(named.first());
    const QString list = named.join(QStringLiteral(", "));
    if (columns.size() > kNamed)
        return QCoreApplication::translate("ImportCommand", "%1 columns are not read: %2 and %3 more.")
            .arg(QString::number(columns.size()), list, QString::number(columns.size() - kNamed));
    return QCoreApplication::translate("ImportCommand", "%1 columns are not read: %2.")
        .arg(QString::number(columns.size()), list);
}

} // namespace

int runImport(const Options& options, QTextStream& out, QTextStream& err)
{
    // The file first: when it cannot be read, the database is not touched.
    const ClassList list = ClassList::read(options.csv);
    if (const QString ignored = ignoredColumnsText(list.ignoredColumns()); !ignored.isEmpty())
        out << ignored << Qt::endl;

    db::Connection con(QStringLiteral("mirthel-admin-import"));
    // A dry run gets a read-only connection, so it needs no right to write.
    con.open(db::Target::fromDbName(options.db), options.dryRun ? db::Access::ReadOnly : db::Access::ReadWrite);
    Plan plan = makePlan(list, con);

    // Told before any of the ways out below, so the reasons appear on a dry run and a stopped
    // import as well.
    for (const Refused& r : plan.refused)
        err << "mirthel-admin: "
            << QCoreApplication::translate("ImportCommand", "line %1 refused: %2")
                   .arg(QString::number(r.line), r.reasons.join(QStringLiteral("; ")))
            << Qt::endl;
    const bool refusedAny = !plan.refused.isEmpty();
    // Stays 1 when --skip-refused lets the other rows be added, so a calling script can tell that
    // the list did not go in completely.
    const int status = refusedAny ? 1 : 0;
    // Counted from the first plan; still right in the closing message, because the transaction
    // fails when the second plan accepts other rows.
    const QString added = QString::number(plan.added.size());
    const QString rows = QString::number(list.rows().size());
    const QString refused = QString::number(plan.refused.size());

    if (options.dryRun) {
        for (const Planned& p : plan.added)
            out << QCoreApplication::translate("ImportCommand", "line %1: would add %2")
                       .arg(QString::number(p.line), describe(p))
                << Qt::endl;
        // With 2 of 10 rows refused, this says that nothing would be added but 8 of 10 would be
        // with --skip-refused; given that option, the other branch reports 8 of 10.
        if (refusedAny && !options.skipRefused)
            out << QCoreApplication::translate(
                       "ImportCommand",
                       "Dry run: %1 rows refused, so nothing would be added (with --skip-refused, "
                       "%2 of %3 rows would be). Nothing was written.")
                       .arg(refused, added, rows)
                << Qt::endl;
        else
            out << QCoreApplication::translate("ImportCommand",
                                               "Dry run: %1 of %2 rows would be added. Nothing was written.")
                       .arg(added, rows)
                << Qt::endl;
        return status;
    }
    if (refusedAny && !options.skipRefused) {
        out << QCoreApplication::translate("ImportCommand",
                                           "Nothing was added: %1 of %2 rows were refused. Correct them and run "
                                           "the import again (or add the others with --skip-refused).")
                   .arg(refused, rows)
            << Qt::endl;
        return status;
    }

    // The slow part before the transaction, so other computers are not kept
    // waiting for it; on every core.
    {
        QStringList typed;
        for (const Planned& p : plan.added)
            typed << p.password;
        sys::TerminalProgress progress(QCoreApplication::translate("ImportCommand", "Protecting passwords"),
                                       typed.size());
        const QStringList hashes = db::hashPasswords(typed, [&](int done) { progress.set(done); });
        // The hashes are matched to the students by position, so plan.added must not be reordered
        // or filtered after the passwords were collected from it.
        for (qsizetype i = 0; i < plan.added.size(); ++i)
            plan.added[i].student.passwordHash = hashes.at(i);
    }
    con.transaction([&] {
        // Checked again inside the transaction: someone may have added a
        // student meanwhile.
        const Plan now = makePlan(list, con);
        if (lines(now.added) != lines(plan.added) || now.refused.size() != plan.refused.size())
            throw AdminError {
                QCoreApplication::translate("ImportCommand",
                                            "The students changed in the database while the class list was read; "
                                            "nothing was added. Run the import again.")};
        // The new plan serves only for the comparison: its students have no password hashes.
        for (const Planned& p : plan.added)
            db::addStudent(con, p.student);
    });
    // Reported after the transaction, so "added" is not printed for students whose insertion
    // failed.
    for (const Planned& p : plan.added)
        out << QCoreApplication::translate("ImportCommand", "line %1: added %2")
                   .arg(QString::number(p.line), describe(p))
            << Qt::endl;
    out << QCoreApplication::translate("ImportCommand", "Added %1 of %2 rows to %3.")
               .arg(added, rows, con.target().displayName())
        << Qt::endl;
    return status;
}

} // namespace admin
