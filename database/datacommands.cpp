/*
 * Builds the fixed list of named commands that the rest of the program looks up by name. Small
 * builders each fill a Command for one kind of use (plain read, updatable, report, certificates),
 * and named() adds the sort fields on top. The list is made once, on the first call of all(), and
 * find() searches it. Parameters for a command found there go through Command::bind, which gives
 * them the declared types and lays them out to match the SQL's markers.
 */
#include "datacommands.h"
#include "reportcommands.h"
#include "schema.h"

namespace db::commands {

namespace {

using T = Param::Type;

// The saved queries are views, which carry no order; each command adds the
// order its query is documented with.
QString rankOrder()
{
    // Best first; ties: the shorter best time, then the student number.
    return QStringLiteral(" ORDER BY \"Student_BestScore\" DESC NULLS LAST, \"Student_BestTime\" ASC NULLS LAST, "
                          "\"Student_No\"");
}

// The fields are filled by position, the empty braces standing for those a plain read does not
// use. A field added in the middle of Command shifts them, so read, updatable and report must
// change with it.
Command read(const char* name, const QString& sql, QList<T> params = {})
{
    return Command {QString::fromLatin1(name), sql, params, {}, On::ReadOnly, {}, {}, {}, {}, {}, {}};
}

// The same, its rows in the order of the names in `nameOrder`.
Command named(Command command, QStringList nameOrder)
{
    command.nameOrder = std::move(nameOrder);
    return command;
}

// `table` is where changes are written and need not be what the SQL selects from: qTeachers reads
// a view and writes to mxTeachers. A non-empty table is also what makes isUpdatable() true.
Command updatable(const char* name, const QString& sql, QList<T> params, const char* table, const char* key)
{
    return Command {QString::fromLatin1(name), sql, params, {}, On::TestUpdates, QString::fromLatin1(table),
                    QString::fromLatin1(key), {}, {}, {}, {}};
}

// The markers travel with the SQL text, so a report can use one parameter at several "?".
Command report(const char* name, const reports::Sql& sql, QList<T> params = {})
{
    return Command {QString::fromLatin1(name), sql.text, params, sql.markers, On::Reports, {}, {}, {}, {}, {}, {}};
}

Command certificates(bool reprint)
{
    Command c = report(reprint ? "repCertificatesMain_Reprint" : "repCertificatesMain",
                       {reports::certificatesParentSql(reprint), {}});
    // Setting childSql is what makes the command hierarchical.
    c.childSql = reports::certificatesChildSql(reprint);
    c.childName = reports::certificatesChildName(reprint);
    // Both columns must match: a child row of student 7 at level 3 does not go under the parent
    // row of student 7 at level 2.
    c.relations = {{QStringLiteral("Student_No"), QStringLiteral("Student_No")},
                   {QStringLiteral("Level_No"), QStringLiteral("Level_No")}};
    return c;
}

QList<Command> build()
{
    const QString students = QStringLiteral(" ORDER BY ") + schema::studentsByFirstNameSql();
    const QString teachers = QStringLiteral(" ORDER BY ") + schema::teachersByNameSql();
    // Each name list has to follow the ORDER BY of the command it is given to, or sorting by
    // language would change the order's meaning. The number comes last to settle the order of two
    // people with the same names.
    const QStringList byStudentName {QStringLiteral("Student_FName"), QStringLiteral("Student_LName"),
                                     QStringLiteral("Student_No")};
    const QStringList byLastName {QStringLiteral("Student_LName"), QStringLiteral("Student_FName"),
                                  QStringLiteral("Student_No")};
    const QStringList byTeacherName {QStringLiteral("Teacher_LName"), QStringLiteral("Teacher_FName"),
                                     QStringLiteral("Teacher_No")};
    // Two dates, shared by the four reports that take parameters; bind() spreads them over the
    // markers of each report's SQL.
    const QList<T> range {T::Date, T::Date};
    // VwTeachers and qTeachers share their SQL and order but not their use: the first is a plain
    // read on the ReadOnly connection, the second is updatable on TestUpdates. Where rows are
    // ordered by a date, the key follows it, so tests of the same moment keep a fixed order.
    return {
        // The student number comes as text; newest first, the first 20.
        // These two name their columns. The summary carries the moment of
        // the test beside its display text "Date", for a list that shows it
        // in the user's own date form; the graph takes the display text.
        read("qScoreSummary",
             QStringLiteral("SELECT \"Maths_Student_No\", \"Maths_Key\", \"Maths_Date\", \"Date\", \"Score\", "
                            "\"Percent\", \"Time\", \"Level\" FROM \"qScoreSummary\" "
                            "WHERE \"Maths_Student_No\" = CAST(? AS INTEGER) "
                            "ORDER BY \"Maths_Date\" DESC, \"Maths_Key\" DESC LIMIT 20"),
             {T::Text}),
        read("qStudentScoresGraph",
             QStringLiteral("SELECT \"Maths_Student_No\", \"Maths_Key\", \"Date\", \"Time\", \"Score\", \"MScore\", "
                            "\"AScore\", \"SScore\", \"DScore\", \"Maths_Date\" FROM \"qStudentScoresGraph\" "
                            "WHERE \"Maths_Student_No\" = ? "
                            "ORDER BY \"Maths_Date\", \"Maths_Key\""),
             {T::Long}),
        read("qRankYear", QStringLiteral("SELECT * FROM \"qRank\" WHERE (\"Student_Year\" = ?)") + rankOrder(),
             {T::Integer}),
        read("qRankClass",
             QStringLiteral("SELECT * FROM \"qRank\" WHERE (\"Student_Teacher_No\" = ?) AND (\"Student_BestDate\" >= ?)")
                 + rankOrder(),
             {T::Integer, T::Date}),
        read("qRankSchool", QStringLiteral("SELECT * FROM \"qRank\"") + rankOrder()),
        read("qControl", QStringLiteral("SELECT * FROM \"qControl\" ORDER BY \"Control_Key\"")),
        read("mxThoughts", QStringLiteral("SELECT * FROM \"mxThoughts\"")),
        named(read("qLoginTeachers", QStringLiteral("SELECT * FROM \"qLoginTeachers\"") + teachers), byTeacherName),
        named(read("qStudents", QStringLiteral("SELECT * FROM \"qStudents\" WHERE \"Student_Teacher_No\" = ?") + students,
                   {T::Long}),
              byStudentName),
        read("qScoreDetail", QStringLiteral("SELECT * FROM \"qScoreDetail\" WHERE \"Maths_Key\" = ?"), {T::Long}),
        read("qStudentLevels", QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {T::Long}),
        updatable("UpdStudentBest", QStringLiteral("SELECT * FROM \"mxStudents\" WHERE (\"Student_No\" = ?)"),
                  {T::Long}, "mxStudents", "Student_No"),
        named(updatable("qTeachers", QStringLiteral("SELECT * FROM \"qTeachers\"") + teachers, {}, "mxTeachers",
                        "Teacher_No"),
              byTeacherName),
        named(updatable("qUpdStudents", QStringLiteral("SELECT * FROM \"qUpdStudents\"") + students, {}, "mxStudents",
                        "Student_No"),
              byStudentName),
        named(read("VwTeachers", QStringLiteral("SELECT * FROM \"qTeachers\"") + teachers), byTeacherName),
        updatable("UpdControl", QStringLiteral("SELECT * FROM \"qControl\" ORDER BY \"Control_Key\""), {},
                  "mxControl", "Control_Key"),
        certificates(false),
        certificates(true),
        report("repMostImproved", reports::mostImprovedSql(), range),
        report("repAchievement", reports::achievementSql(), range),
        named(report("repUseage", reports::useageSql(), range), byLastName),
        named(report("repDifficulty", reports::difficultySql(), range), byLastName),
        named(report("repStudentLevels", reports::studentLevelsSql()), byLastName),
    };
}

} // namespace

Params Command::bind(const Params& given) const
{
    Params typed = given;
    // Stops at the shorter list: parameters beyond the declared ones keep the type they came with,
    // and missing ones are not filled in.
    for (qsizetype i = 0; i < typed.size() && i < params.size(); ++i)
        typed[i].type = params[i];
    if (markers.isEmpty())
        return typed;
    Params values;
    // With markers {0, 1, 0} and the values A and B, the result is A, B, A. The given parameters
    // must reach the highest index in markers.
    for (int m : markers)
        values << typed.at(m);
    return values;
}

const QList<Command>& all()
{
    // A local static is initialised once even when threads race for it, and the list is const, so
    // references into it stay valid until the program exits.
    static const QList<Command> commands = build();
    return commands;
}

// The pointer leads into the list of all(): the caller does not own it, and must test it for null
// before use.
const Command* find(const QString& name)
{
    for (const Command& c : all())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace db::commands
