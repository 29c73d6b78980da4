#include "demoschool.h"

#include "database/password.h"
#include "database/recordset.h"
#include "startup/core/clock.h"

#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace admin {

namespace {

const char* const kTitles[] = {"Mrs", "Mr", "Ms", "Dr"};
const char* const kFirstNames[] = {
    "Ava",   "Ben",    "Chloe", "Daniel", "Ella",  "Finn",  "Grace", "Harry",  "Isla",  "Jack",  "Kate",
    "Leo",   "Mia",    "Noah",  "Olivia", "Oscar", "Poppy", "Quinn", "Ruby",   "Sam",   "Tara",  "Umar",
    "Violet", "Will",  "Xander", "Yasmin", "Zach", "Amelia", "Charlie", "Emily", "George", "Hannah", "Isaac",
    "Jessica", "Lucas", "Maya", "Nathan", "Priya", "Rory",  "Sophie"};
const char* const kLastNames[] = {
    "Adams",  "Brown",   "Clarke", "Davies", "Evans",  "Fisher", "Green",  "Hughes",  "Irving", "Jones",
    "King",   "Lewis",   "Morgan", "Nolan",  "Owen",   "Patel",  "Quinn",  "Roberts", "Smith",  "Taylor",
    "Usher",  "Vaughan", "Walker", "Young",  "Zhang",  "Baker",  "Cooper", "Edwards", "Foster", "Hall"};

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
    return low + std::min(high - low, int(draw() * (high - low + 1)));
}

int questionCount(int level)
{
    return std::clamp(level, 3, 12);
}

// Test times spread over the past six months, on school days in school
// hours, oldest first.
QList<QDateTime> testDates(int count, const QDateTime& now)
{
    QList<QDateTime> dates;
    dates.reserve(count);
    const QDate firstDay = now.date().addDays(-182);
    while (dates.size() < count) {
        const QDate day = firstDay.addDays(drawInt(0, 181));
        if (day.dayOfWeek() > 5)
            continue;
        dates << QDateTime(day, QTime(8, 30).addSecs(drawInt(0, 7 * 3600)));
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

// A student's progress through the levels, much as the drill engine moves
// it: three passes in a row take a level up, three failures one down.
struct Progress {
    std::array<int, 4> level {1, 1, 1, 1};
    std::array<int, 4> status {3, 3, 3, 3};
    int bestScore = 0;
    int bestTime = 0;
    QDateTime bestDate;
};

struct DemoStudent {
    qint32 no = 0;
    double skill = 0.8;
};

} // namespace

int weightedScore(int level, int correct)
{
    int added = 0;
    for (int i = 1; i < level; ++i)
        added += questionCount(i);
    return correct + added;
}

// --- ScoreRowRecorder --------------------------------------------------------

ScoreRowRecorder::ScoreRowRecorder(db::Connection& con)
    : m_rows(con, QStringLiteral("mxMathsScores"),
             {QStringLiteral("Maths_Student_No"), QStringLiteral("Maths_Date"), QStringLiteral("Maths_MLvl"),
              QStringLiteral("Maths_MScore"), QStringLiteral("Maths_MPct"), QStringLiteral("Maths_SLvl"),
              QStringLiteral("Maths_SScore"), QStringLiteral("Maths_SPct"), QStringLiteral("Maths_ALvl"),
              QStringLiteral("Maths_AScore"), QStringLiteral("Maths_APct"), QStringLiteral("Maths_DLvl"),
              QStringLiteral("Maths_DScore"), QStringLiteral("Maths_DPct"), QStringLiteral("Maths_Time"),
              QStringLiteral("Maths_OScore"), QStringLiteral("Maths_OLvl"), QStringLiteral("Maths_OPct")})
{
}

db::ScoreRecord ScoreRowRecorder::scoreRecord(const MarkedSheet& sheet)
{
    db::ScoreRecord r;
    r.studentNo = sheet.studentNo;
    r.date = sheet.date;
    r.time = sheet.seconds;
    int levels = 0, correct = 0, questions = 0;
    for (int op = 0; op < 4; ++op) {
        r.level[op] = sheet.level[op];
        r.score[op] = weightedScore(sheet.level[op], sheet.correct[op]);
        r.percent[op] = std::round(100.0 * sheet.correct[op] / sheet.questions[op]) / 100.0;
        r.overallScore += r.score[op];
        levels += sheet.level[op];
        correct += sheet.correct[op];
        questions += sheet.questions[op];
    }
    r.overallLevel = levels / 4;
    r.overallPercent = std::round(100.0 * correct / questions) / 100.0;
    return r;
}

int ScoreRowRecorder::recordTest(const MarkedSheet& sheet)
{
    const db::ScoreRecord r = scoreRecord(sheet);
    db::Params row {db::Param::lng(r.studentNo), db::Param::date(r.date)};
    for (int op : {0, 2, 1, 3}) // column order M, S, A, D
        row << db::Param::integer(qint16(r.level[op])) << db::Param::integer(qint16(r.score[op]))
            << db::Param::dbl(r.percent[op]);
    row << db::Param::integer(qint16(r.time)) << db::Param::integer(qint16(r.overallScore))
        << db::Param::integer(qint16(r.overallLevel)) << db::Param::dbl(r.overallPercent);
    m_rows.add(row);
    return r.overallScore;
}

void ScoreRowRecorder::finish()
{
    m_rows.flush();
}

// --- The demo school -----------------------------------------------------------

namespace {

class DemoSchool {
public:
    DemoSchool(db::Connection& con, const Options& options)
        : m_con(con), m_options(options), m_password(db::hashPassword(QLatin1String(kDemoPassword))),
          m_levelsPassed(con, QStringLiteral("mxLevelsPassed"),
                         {QStringLiteral("Student_No"), QStringLiteral("Level_No"), QStringLiteral("Level_Operator"),
                          QStringLiteral("Level_Passed_Date")})
    {
    }

    void build(TestRecorder& recorder)
    {
        const QDateTime now = sys::clock().now();
        const QList<qint32> teachers = addTeachers();
        for (int i = 0; i < m_options.students; ++i) {
            const int t = i % teachers.size();
            const DemoStudent student = addStudent(teachers[t], yearOfTeacher(t), now);
            Progress p;
            for (int op = 0; op < 4; ++op)
                p.level[op] = drawInt(1, 3);
            const QList<QDateTime> dates = testDates(m_options.tests, now);
            for (int k = 0; k < dates.size(); ++k)
                takeTest(recorder, student, p, dates[k], double(k) / std::max<qsizetype>(1, dates.size()));
            saveProgress(student.no, p);
        }
        recorder.finish();
        m_levelsPassed.flush();
    }

    int teachersAdded() const { return m_teachers; }
    int levelsPassed() const { return m_levelsPassed.rowsWritten(); }
    const QStringList& teacherNames() const { return m_teacherNames; }

private:
    static int yearOfTeacher(int t) { return t % 6 + 1; }

    QList<qint32> addTeachers()
    {
        QList<qint32> numbers;
        for (int t = 0; t < m_options.teachers; ++t) {
            const QString title = pick(kTitles, draw());
            const QString first = pick(kFirstNames, draw());
            const QString last = pick(kLastNames, draw());
            auto rs = m_con.query(
                QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                               "\"Teacher_Room\", \"Teacher_Password\") VALUES (?, ?, ?, ?, ?) RETURNING \"Teacher_No\""),
                {db::Param::text(title), db::Param::text(first), db::Param::text(last),
                 db::Param::text(QStringLiteral("Room %1").arg(t + 1)), db::Param::text(m_password)});
            numbers << rs->value(QStringLiteral("Teacher_No")).toInt();
            m_teacherNames << QStringLiteral("%1 %2 %3 (year %4)").arg(title, first, last).arg(yearOfTeacher(t));
            ++m_teachers;
        }
        return numbers;
    }

    DemoStudent addStudent(qint32 teacherNo, int year, const QDateTime& now)
    {
        const QDate born = QDate(now.date().year() - year - 5, 1, 1).addDays(drawInt(0, 364));
        auto rs = m_con.query(
            QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_DoB\", "
                           "\"Student_Year\", \"Student_Teacher_No\", \"Student_Password\", \"Student_MLevel\", "
                           "\"Student_ALevel\", \"Student_SLevel\", \"Student_DLevel\", \"Student_MStatus\", "
                           "\"Student_AStatus\", \"Student_SStatus\", \"Student_DStatus\") "
                           "VALUES (?, ?, ?, ?, ?, ?, 1, 1, 1, 1, 3, 3, 3, 3) RETURNING \"Student_No\""),
            {db::Param::text(pick(kFirstNames, draw())), db::Param::text(pick(kLastNames, draw())),
             db::Param::date(born.startOfDay()), db::Param::integer(qint16(year)), db::Param::lng(teacherNo),
             db::Param::text(m_password)});
        return {rs->value(QStringLiteral("Student_No")).toInt(), 0.72 + 0.25 * draw()};
    }

    // One test: answers drawn from the student's skill, which grows a
    // little over the months and falls with the level.
    void takeTest(TestRecorder& recorder, const DemoStudent& student, Progress& p, const QDateTime& date,
                  double along)
    {
        MarkedSheet sheet;
        sheet.studentNo = student.no;
        sheet.date = date;
        sheet.seconds = drawInt(60, 300);
        for (int op = 0; op < 4; ++op) {
            sheet.level[op] = p.level[op];
            sheet.questions[op] = questionCount(p.level[op]);
            const double chance = std::clamp(student.skill + 0.1 * along - 0.07 * (p.level[op] - 1), 0.05, 0.99);
            for (int q = 0; q < sheet.questions[op]; ++q)
                sheet.correct[op] += draw() < chance ? 1 : 0;
        }
        const int score = recorder.recordTest(sheet);
        if (score > p.bestScore || (score == p.bestScore && sheet.seconds < p.bestTime)) {
            p.bestScore = score;
            p.bestTime = sheet.seconds;
            p.bestDate = date;
        }
        for (int op = 0; op < 4; ++op) {
            const double share = double(sheet.correct[op]) / sheet.questions[op];
            if (share >= 0.8 && ++p.status[op] == 6) {
                levelPassed(student.no, op, p.level[op], date);
                ++p.level[op];
                p.status[op] = 3;
            } else if (share < 0.5 && --p.status[op] == 0) {
                p.level[op] = std::max(1, p.level[op] - 1);
                p.status[op] = 3;
            }
        }
    }

    void levelPassed(qint32 studentNo, int op, int level, const QDateTime& date)
    {
        // A level passed again after falling back keeps its first row.
        if (!m_passed.contains({studentNo, op * 1000 + level})) {
            m_passed.insert({studentNo, op * 1000 + level});
            m_levelsPassed.add({db::Param::lng(studentNo), db::Param::integer(qint16(level)),
                                db::Param::integer(qint16(op)), db::Param::date(date)});
        }
    }

    void saveProgress(qint32 studentNo, const Progress& p)
    {
        db::Params params;
        for (int op = 0; op < 4; ++op)
            params << db::Param::integer(qint16(p.level[op])) << db::Param::integer(qint16(p.status[op]));
        params << db::Param::integer(qint16(p.bestScore))
               << (p.bestDate.isValid() ? db::Param::date(p.bestDate) : db::Param::null(db::Param::Type::Date))
               << db::Param::integer(qint16(p.bestTime)) << db::Param::lng(studentNo);
        m_con.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_MLevel\" = ?, \"Student_MStatus\" = ?, "
                                     "\"Student_ALevel\" = ?, \"Student_AStatus\" = ?, \"Student_SLevel\" = ?, "
                                     "\"Student_SStatus\" = ?, \"Student_DLevel\" = ?, \"Student_DStatus\" = ?, "
                                     "\"Student_BestScore\" = ?, \"Student_BestDate\" = ?, \"Student_BestTime\" = ? "
                                     "WHERE \"Student_No\" = ?"),
                      params);
    }

    db::Connection& m_con;
    const Options& m_options;
    const QString m_password;
    BatchInsert m_levelsPassed;
    QSet<std::pair<qint32, int>> m_passed;
    QStringList m_teacherNames;
    int m_teachers = 0;
};

} // namespace

void runDemo(const Options& options, QTextStream& out)
{
    QElapsedTimer timer;
    timer.start();
    sys::random().seed(options.seed);

    db::Connection con(QStringLiteral("mirthel-admin-demo"));
    con.open(db::Target::fromDbName(options.db), db::Access::ReadWrite); // a Mirthel database only
    ScoreRowRecorder recorder(con);
    DemoSchool school(con, options);
    con.transaction([&] { school.build(recorder); });
    con.close();

    out << "Demo school: " << school.teachersAdded() << " teachers, " << options.students << " students, "
        << recorder.rowsWritten() << " tests, " << school.levelsPassed() << " levels passed ("
        << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s)" << Qt::endl;
    out << "Teachers:" << Qt::endl;
    for (const QString& name : school.teacherNames())
        out << "  " << name << Qt::endl;
    out << "Every demo teacher and student has the password \"" << kDemoPassword << "\"" << Qt::endl;
}

} // namespace admin
