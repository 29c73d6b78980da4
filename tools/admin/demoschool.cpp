/*
 * Fills a database with invented teachers and students, and gives each student a test history by
 * running simulated tests through an engine session. Teachers come first because each student row
 * needs a teacher's number. Names, birthdays, test times and skills come from one shared random
 * source, seeded before anything is drawn, so adding or reordering a draw changes the school that
 * a seed gives. After the build, the school year's start is set if it has none, and a summary is
 * printed.
 */
#include "demoschool.h"
#include "enginesession.h"
#include "initcommand.h"

#include "base/clock.h"
#include "base/terminalprogress.h"
#include "database/newstudent.h"
#include "database/password.h"
#include "database/recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace admin {

namespace {

// Girls' and boys' first names; teachers' titles go with them.
const char* const kGirlsNames[] = {"Ava",    "Chloe",  "Ella",   "Grace", "Isla",  "Kate",    "Mia",
                                   "Olivia", "Poppy",  "Ruby",   "Tara",  "Violet", "Yasmin", "Amelia",
                                   "Emily",  "Hannah", "Jessica", "Maya", "Priya", "Sophie"};
const char* const kBoysNames[] = {"Ben",  "Daniel", "Finn",   "Harry",  "Jack",   "Leo",   "Noah",
                                  "Oscar", "Quinn", "Sam",    "Umar",   "Will",   "Xander", "Zach",
                                  "Charlie", "George", "Isaac", "Lucas", "Nathan", "Rory"};
const char* const kWomensTitles[] = {"Mrs", "Ms", "Miss", "Dr"};
const char* const kMensTitles[] = {"Mr", "Dr"};
const char* const kLastNames[] = {
    "Adams",  "Brown",   "Clarke", "Davies", "Evans",  "Fisher", "Green",  "Hughes",  "Irving", "Jones",
    "King",   "Lewis",   "Morgan", "Nolan",  "Owen",   "Patel",  "Quinn",  "Roberts", "Smith",  "Taylor",
    "Usher",  "Vaughan", "Walker", "Young",  "Zhang",  "Baker",  "Cooper", "Edwards", "Foster", "Hall"};

// Maps r from 0 up to 1 to an entry: with 20 names, r = 0.37 gives 7.4 and so index 7. The cap at
// N - 1 keeps r = 1 inside the list.
template <typename T, std::size_t N> QString pick(const T (&list)[N], double r)
{
    return QString::fromLatin1(list[std::min(N - 1, std::size_t(r * N))]);
}

double draw()
{
    return sys::random().next();
}

int drawInt(int low, int high) // inclusive
{
    // The + 1 makes high reachable: for 0 to 181, a draw of 0.5 gives 182 * 0.5 = 91. The range
    // must not be reversed.
    return low + std::min(high - low, int(draw() * (high - low + 1)));
}

// The demo's tests lie in the half year before today.
QDate firstDemoDay(const QDateTime& now)
{
    return now.date().addDays(-182);
}

// Test times spread over the past six months, on school days in school
// hours, oldest first.
QList<QDateTime> testDates(int count, const QDateTime& now)
{
    QList<QDateTime> dates;
    dates.reserve(count);
    const QDate firstDay = firstDemoDay(now);
    while (dates.size() < count) {
        // The first day is 182 days back, so an offset of 181 is yesterday and no test lies in the
        // future, whatever the hour.
        const QDate day = firstDay.addDays(drawInt(0, 181));
        // Weekend days are drawn again, not moved, so the loop runs until enough weekdays are
        // found.
        if (day.dayOfWeek() > 5)
            continue;
        // Times run from 8:30 to 15:30. Two tests may fall on the same moment, as nothing here
        // removes duplicates.
        dates << QDateTime(day, QTime(8, 30).addSecs(drawInt(0, 7 * 3600)));
    }
    // The tests are taken in list order and each builds on the levels left by the one before, so
    // the dates must rise.
    std::sort(dates.begin(), dates.end());
    return dates;
}

// `count` salted hashes of the demo password, one per account: a hash
// shared by accounts would show that they share the password.
QStringList demoPasswordHashes(int count)
{
    sys::TerminalProgress progress(QCoreApplication::translate("DemoSchool", "Protecting passwords"), count);
    // The list repeats the same password, and a negative count is treated as none.
    return db::hashPasswords(QStringList(std::max(count, 0), QLatin1String(kDemoPassword)),
                             [&](int done) { progress.set(done); });
}

// The stored number together with the skill that the simulated tests use; the skill is not passed
// to the database when the student is added.
struct DemoStudent {
    qint32 no = 0;
    double skill = 0.8;
};

} // namespace

// --- The demo school -----------------------------------------------------------

namespace {

// Holds the state of one build: the hashes not yet given out and the counts for the summary. It
// keeps references to the session, its connection and the options, so these must outlive it.
class DemoSchool {
public:
    // All hashes are made here, before any row is written, exactly one for each teacher and
    // student to come.
    DemoSchool(EngineSession& session, const Options& options)
        : m_session(session), m_con(session.updates()), m_options(options),
          m_passwords(demoPasswordHashes(options.teachers + options.students))
    {
    }

    void build()
    {
        // Taken once, so that all students share the same half year even if the build runs past
        // midnight.
        const QDateTime now = sys::clock().now();
        const QList<qint32> teachers = addTeachers();
        sys::TerminalProgress progress(QCoreApplication::translate("DemoSchool", "Demo students"), m_options.students);
        for (int i = 0; i < m_options.students; ++i) {
            // Deals students out in turn: with 3 teachers, students 0, 3 and 6 go to the first.
            // There must be at least one teacher, or the remainder divides by zero.
            const int t = i % teachers.size();
            const DemoStudent student = addStudent(teachers[t], yearOfTeacher(t), now);
            const QList<QDateTime> dates = testDates(m_options.tests, now);
            // The history in one transaction keeps it quick; each statement
            // of the marking path is as it is on the test page.
            m_con.transaction([&] {
                m_session.takeTests(student.no, dates, student.skill);
                // The engine's messages are collected by the session instead of being shown or
                // thrown. Throwing here, still inside the transaction, keeps a history with an
                // error from being committed as if it were complete.
                if (!m_session.errors().isEmpty())
                    throw AdminError {m_session.errors().first()};
            });
            m_tests += dates.size();
            progress.advance();
        }
    }

    int teachersAdded() const { return m_teachers; }
    int testsTaken() const { return m_tests; }
    const QStringList& teacherNames() const { return m_teacherNames; }

private:
    // Years run from 1 to 6 and then repeat: teacher index 5 has year 6, index 6 has year 1 again.
    static int yearOfTeacher(int t) { return t % 6 + 1; }

    QList<qint32> addTeachers()
    {
        QList<qint32> numbers;
        m_con.transaction([&] {
            for (int t = 0; t < m_options.teachers; ++t) {
                // One draw settles both title and first name, so that the two match; about six in
                // ten teachers are women.
                const bool woman = draw() < 0.6;
                const QString title = woman ? pick(kWomensTitles, draw()) : pick(kMensTitles, draw());
                const QString first = woman ? pick(kGirlsNames, draw()) : pick(kBoysNames, draw());
                const QString last = pick(kLastNames, draw());
                // The database assigns the number, and RETURNING hands it back for the student
                // rows.
                auto rs = m_con.query(
                    QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                                   "\"Teacher_Room\", \"Teacher_Password\") VALUES (?, ?, ?, ?, ?) RETURNING \"Teacher_No\""),
                    {db::Param::text(title), db::Param::text(first), db::Param::text(last),
                     db::Param::text(QStringLiteral("Room %1").arg(t + 1)), db::Param::text(nextPassword())});
                numbers << rs->value(QStringLiteral("Teacher_No")).toInt();
                m_teacherNames << QCoreApplication::translate("DemoSchool", "%1 %2 %3 (year %4)")
                                      .arg(title, first, last)
                                      .arg(yearOfTeacher(t));
                ++m_teachers;
            }
        });
        return numbers;
    }

    // A new student starts where the program starts one: every level 1.
    DemoStudent addStudent(qint32 teacherNo, int year, const QDateTime& now)
    {
        // Gives a birthday in the calendar year in which the child is year + 5 years younger than
        // today's date: in 2025, a year 1 student is born in 2019. Offsets of 0 to 364 never leave
        // that year.
        const QDate born = QDate(now.date().year() - year - 5, 1, 1).addDays(drawInt(0, 364));
        db::NewStudent student;
        student.firstName = draw() < 0.5 ? pick(kGirlsNames, draw()) : pick(kBoysNames, draw());
        student.lastName = pick(kLastNames, draw());
        student.dateOfBirth = born.startOfDay();
        student.year = year;
        student.teacherNo = teacherNo;
        student.passwordHash = nextPassword();
        const qint32 no = db::addStudent(m_con, student);
        // Skills lie between 0.72 and 0.97, so students progress at different rates.
        return {no, 0.72 + 0.25 * draw()};
    }

    // Hands out each hash once, to the teachers first and then to the students. The list has no
    // spares, so an extra account needs a larger count in the constructor, and build() can run
    // only once per object.
    QString nextPassword() { return m_passwords.at(m_passwordsUsed++); }

    EngineSession& m_session;
    db::Connection& m_con;
    const Options& m_options;
    const QStringList m_passwords; // one per account
    qsizetype m_passwordsUsed = 0;
    QStringList m_teacherNames;
    int m_teachers = 0;
    int m_tests = 0;
};

// A table name cannot be a bound parameter, so it is put into the SQL text; pass only fixed names.
int rowCount(db::Connection& con, const QString& table)
{
    return con.query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"%1\"").arg(table))
        ->value(QStringLiteral("N"))
        .toInt();
}

} // namespace

void runDemo(const Options& options, QTextStream& out)
{
    QElapsedTimer timer;
    timer.start();
    // Must come before the session and the school, or their draws would not follow the seed.
    sys::random().seed(options.seed);

    EngineSession session(options.db, QString()); // a Mirthel database only
    // The database may already hold passed levels, so the summary reports the difference between
    // the counts before and after.
    const int passedBefore = rowCount(session.updates(), QStringLiteral("mxLevelsPassed"));
    DemoSchool school(session, options);
    school.build();
    const int passed = rowCount(session.updates(), QStringLiteral("mxLevelsPassed")) - passedBefore;
    // The school year starts with the demo's first day, so that ranks count
    // every demo test and the scores page does not ask for the date on
    // every press; a date the school set itself stays.
    const QDate yearStart = firstDemoDay(sys::clock().now());
    session.updates().execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_YearStartDate\" = ? "
                                             "WHERE \"Control_YearStartDate\" IS NULL"),
                              {db::Param::date(yearStart.startOfDay())});

    // The requested number of students can be printed as the number added, because a failure in
    // build() throws and never gets this far.
    out << QCoreApplication::translate("DemoSchool",
                                       "Demo school: %1 teachers, %2 students, %3 tests, %4 levels "
                                       "passed (%5 s)")
               .arg(school.teachersAdded())
               .arg(options.students)
               .arg(school.testsTaken())
               .arg(passed)
               .arg(decimalText(timer.elapsed() / 1000.0, 1))
        << Qt::endl;
    out << QCoreApplication::translate("DemoSchool", "Teachers:") << Qt::endl;
    for (const QString& name : school.teacherNames())
        out << "  " << name << Qt::endl;
    out << QCoreApplication::translate("DemoSchool", "Every demo teacher and student has the password \"%1\"")
               .arg(QLatin1String(kDemoPassword))
        << Qt::endl;
}

} // namespace admin
