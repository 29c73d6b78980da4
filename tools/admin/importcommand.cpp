#include "importcommand.h"
#include "classlist.h"
#include "initcommand.h"
#include "teacherdirectory.h"

#include "base/terminalprogress.h"
#include "database/newstudent.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QHash>
#include <QSet>

namespace admin {

namespace {

constexpr int kPasswordMinLength = 4;
constexpr int kHighestYear = 99;

struct Planned {
    int line = 0;
    db::NewStudent student; // without its password hash yet
    QString password;
    QString teacherName;
};

struct Refused {
    int line = 0;
    QStringList reasons;
};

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
    return QStringLiteral("%1\n%2\n%3").arg(teacherNo).arg(composed(first).toCaseFolded().simplified(),
                                                         composed(last).toCaseFolded().simplified());
}

QString checkName(const QString& what, const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the %1 holds a line break or another control character").arg(what);
    }
    if (name.size() > db::schema::length::kName)
        return QStringLiteral("the %1 is longer than %2 characters").arg(what).arg(db::schema::length::kName);
    return {};
}

// Checks every row against the database as it is now.
Plan makePlan(const ClassList& list, db::Connection& con)
{
    const TeacherDirectory teachers(con);
    QSet<QString> existing;
    con.forEachRow(QStringLiteral("SELECT \"Student_Teacher_No\", \"Student_FName\", \"Student_LName\" FROM \"mxStudents\""),
                   {}, [&](const QSqlQuery& row) {
                       existing.insert(nameKey(row.value(0).toInt(), row.value(1).toString(), row.value(2).toString()));
                   });
    QHash<QString, int> earlier; // name key -> line

    Plan plan;
    for (const ClassList::Row& row : list.rows()) {
        QStringList reasons;
        const TeacherDirectory::Found teacher = teachers.find(row.teacher);
        if (!teacher.no)
            reasons << teacher.refusal;
        // Names are stored as typed, less the spaces around them, composed.
        const QString first = composed(row.firstName.trimmed());
        const QString last = composed(row.lastName.trimmed());
        if (first.isEmpty())
            reasons << QStringLiteral("empty first name");
        for (const auto& [what, name] : {std::pair {QStringLiteral("first name"), first},
                                         std::pair {QStringLiteral("last name"), last}}) {
            if (const QString problem = checkName(what, name); !problem.isEmpty())
                reasons << problem;
        }
        bool yearOk = false;
        const int year = row.year.trimmed().toInt(&yearOk);
        if (!yearOk || year < 0 || year > kHighestYear)
            reasons << QStringLiteral("the year \"%1\" is not a whole number from 0 to %2").arg(row.year).arg(kHighestYear);
        // Counted as a person counts them: an emoji or an accented letter is one.
        if (const int length = db::passwordLength(row.password);
            length < kPasswordMinLength || length > db::kPasswordMaxLength)
            reasons << QStringLiteral("the password must be %1 to %2 characters long (it has %3)")
                           .arg(kPasswordMinLength)
                           .arg(db::kPasswordMaxLength)
                           .arg(length);
        if (teacher.no && !first.isEmpty()) {
            const QString key = nameKey(teacher.no, first, last);
            const QString who = (first + u' ' + last).trimmed();
            if (existing.contains(key))
                reasons << QStringLiteral("%1 is already a student of %2").arg(who, teacher.name);
            else if (earlier.contains(key))
                reasons << QStringLiteral("%1 of %2 is already on line %3").arg(who, teacher.name).arg(earlier.value(key));
            else
                earlier.insert(key, row.line);
        }
        if (!reasons.isEmpty()) {
            plan.refused.append({row.line, reasons});
            continue;
        }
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
    return QStringLiteral("%1 (year %2) for %3")
        .arg((p.student.firstName + u' ' + p.student.lastName).trimmed())
        .arg(p.student.year.toInt())
        .arg(p.teacherName);
}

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
    constexpr qsizetype kNamed = 5;
    if (columns.isEmpty())
        return {};
    QStringList named;
    for (const QString& column : columns.first(std::min(columns.size(), kNamed)))
        named << u'"' + column + u'"';
    if (columns.size() == 1)
        return QStringLiteral("The column %1 is not read.").arg(named.first());
    QString text = QStringLiteral("%1 columns are not read: %2").arg(columns.size()).arg(named.join(QStringLiteral(", ")));
    if (columns.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(columns.size() - kNamed);
    return text + u'.';
}

} // namespace

int runImport(const Options& options, QTextStream& out, QTextStream& err)
{
    // The file first: when it cannot be read, the database is not touched.
    const ClassList list = ClassList::read(options.csv);
    if (const QString ignored = ignoredColumnsText(list.ignoredColumns()); !ignored.isEmpty())
        out << ignored << Qt::endl;

    db::Connection con(QStringLiteral("mirthel-admin-import"));
    con.open(db::Target::fromDbName(options.db), options.dryRun ? db::Access::ReadOnly : db::Access::ReadWrite);
    Plan plan = makePlan(list, con);

    for (const Refused& r : plan.refused)
        err << "mirthel-admin: line " << r.line << " refused: " << r.reasons.join(QStringLiteral("; ")) << Qt::endl;
    const bool refusedAny = !plan.refused.isEmpty();
    const int status = refusedAny ? 1 : 0;
    const QString rows = QStringLiteral("%1 of %2 rows").arg(plan.added.size()).arg(list.rows().size());

    if (options.dryRun) {
        for (const Planned& p : plan.added)
            out << "line " << p.line << ": would add " << describe(p) << Qt::endl;
        if (refusedAny && !options.skipRefused)
            out << "Dry run: " << plan.refused.size() << " rows refused, so nothing would be added (with "
                << "--skip-refused, " << rows << " would be). Nothing was written." << Qt::endl;
        else
            out << "Dry run: " << rows << " would be added. Nothing was written." << Qt::endl;
        return status;
    }
    if (refusedAny && !options.skipRefused) {
        out << "Nothing was added: " << plan.refused.size() << " of " << list.rows().size()
            << " rows were refused. Correct them and run the import again (or add the others with --skip-refused)."
            << Qt::endl;
        return status;
    }

    // The slow part before the transaction, so other computers are not kept
    // waiting for it; on every core.
    {
        QStringList typed;
        for (const Planned& p : plan.added)
            typed << p.password;
        sys::TerminalProgress progress(QStringLiteral("Protecting passwords"), typed.size());
        const QStringList hashes = db::hashPasswords(typed, [&](int done) { progress.set(done); });
        for (qsizetype i = 0; i < plan.added.size(); ++i)
            plan.added[i].student.passwordHash = hashes.at(i);
    }
    con.transaction([&] {
        // Checked again inside the transaction: someone may have added a
        // student meanwhile.
        const Plan now = makePlan(list, con);
        if (lines(now.added) != lines(plan.added) || now.refused.size() != plan.refused.size())
            throw AdminError {QStringLiteral("The students changed in the database while the class list was read; "
                                             "nothing was added. Run the import again.")};
        for (const Planned& p : plan.added)
            db::addStudent(con, p.student);
    });
    for (const Planned& p : plan.added)
        out << "line " << p.line << ": added " << describe(p) << Qt::endl;
    out << "Added " << rows << " to " << con.target().displayName() << "." << Qt::endl;
    return status;
}

} // namespace admin
