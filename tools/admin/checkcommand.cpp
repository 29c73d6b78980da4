/*
 * Checks a scores database against itself: integrity and orphan checks first, then a replay of
 * each student's score rows from a fresh start, compared with the stored student row and levels
 * passed. checkScores walks students and scores side by side and gives each student a new Replay,
 * calling take per row in recorded order and compare only if no row was refused. Findings are
 * gathered as text and not thrown, so one bad student does not stop the rest. runCheck puts all
 * reads into one transaction, then turns the findings into output and an exit code.
 */
#include "checkcommand.h"
#include "enginesession.h"

#include "database/connection.h"
#include "database/dataenvironment.h"
#include "database/recordset.h"
#include "database/sqlvalue.h"
#include "engine/levelprogress.h"
#include "engine/markingpath.h"
#include "engine/scorerecorder.h"
#include "engine/sheetparameters.h"

#include <QCoreApplication>

#include <cmath>
#include <map>
#include <set>

namespace admin {

namespace {

// Column letters per operator index (M, A, S, D).
// The column letter of operator index `op`.
QString letter(int op)
{
    // Operators count from 1 and the letters from 0: operator 1 gives the first letter. An `op` of
    // 0 would wrap round to a huge index.
    return QLatin1String(mx::kColumnLetters[std::size_t(op - 1)]);
}

// A level passed: operator 0 to 3 and level.
using Rise = std::pair<int, int>;

bool sameShare(const QVariant& stored, double share)
{
    // Shares are fractions, so they are compared with a tolerance: a stored 0.667 agrees with
    // 0.6667, a stored 0.66 does not.
    return std::abs(stored.toDouble() - share) < 0.001;
}

QString dateText(const QVariant& value)
{
    // A value that yields no date becomes an empty text, which equals the initial m_bestDate of a
    // replay without a best test.
    const auto date = db::sqlvalue::toDateTime(value);
    return date ? db::sqlvalue::dateText(*date) : QString();
}

// The query must name its result column N.
int count(db::Connection& con, const QString& sql)
{
    return con.query(sql)->value(QStringLiteral("N")).toInt();
}

void checkIntegrity(db::Connection& con, QStringList& findings)
{
    if (con.engine() == db::Engine::SQLite) {
        // SQLite answers with the single row "ok" when it finds nothing wrong, otherwise with a
        // row per problem, and each of those becomes a finding.
        auto ok = con.query(QStringLiteral("PRAGMA integrity_check"));
        for (ok->moveFirst(); !ok->eof(); ok->moveNext()) {
            const QString line = ok->value(0).toString();
            if (line != QLatin1String("ok"))
                findings << QCoreApplication::translate("CheckCommand", "integrity check: %1").arg(line);
        }
        auto keys = con.query(QStringLiteral("PRAGMA foreign_key_check"));
        if (keys->recordCount() > 0)
            findings << QCoreApplication::translate("CheckCommand",
                                                    "foreign key check: %1 rows refer to rows that are not there")
                            .arg(keys->recordCount());
    }
    // Runs on both engines. checkScores steps over such rows silently, so this count is the one
    // place where they are reported.
    const int scores = count(con, QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\" WHERE "
                                                 "\"Maths_Student_No\" NOT IN (SELECT \"Student_No\" FROM \"mxStudents\")"));
    if (scores > 0)
        findings << QCoreApplication::translate("CheckCommand", "%1 score rows belong to no student").arg(scores);
    // These rows are loaded by checkScores too, but are looked up only by the number of an
    // existing student, so they would otherwise go unnoticed.
    const int passed = count(con, QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxLevelsPassed\" WHERE "
                                                 "\"Student_No\" NOT IN (SELECT \"Student_No\" FROM \"mxStudents\")"));
    if (passed > 0)
        findings
            << QCoreApplication::translate("CheckCommand", "%1 levels-passed rows belong to no student").arg(passed);
}

// A student's history replayed by the engine's rules.
class Replay {
public:
    // Takes the next score row (in recorded order). False, with a finding,
    // when the row is not whole or does not follow from the history before
    // it; the replay of this student then stops.
    bool take(const db::Recordset& row, QStringList& findings)
    {
        const QString key = row.value(QStringLiteral("Maths_Key")).toString();
        auto field = [&](const QString& name) { return row.value(QStringLiteral("Maths_") + name); };
        const QStringList perOperator {QStringLiteral("Lvl"), QStringLiteral("Score"), QStringLiteral("Pct")};
        QStringList columns {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("OScore"),
                             QStringLiteral("OLvl"), QStringLiteral("OPct")};
        // Operator 1 adds MLvl, MScore and MPct, which `field` looks up as Maths_MLvl and so on.
        for (int i : mx::kOperators)
            for (const QString& part : perOperator)
                columns << letter(i) + part;
        for (const QString& column : columns) {
            // Tested before any conversion, because toInt turns a null into 0 and an empty column
            // would then pass for a real value or be reported as a disagreement.
            if (field(column).isNull()) {
                findings
                    << QCoreApplication::translate("CheckCommand", "score row %1: Maths_%2 is empty").arg(key, column);
                return false;
            }
        }

        mx::PerOperator<int> right;
        int levelSum = 0;
        int scoreSum = 0;
        int rightSum = 0;
        int questionSum = 0;
        for (int i : mx::kOperators) {
            const int level = field(letter(i) + QStringLiteral("Lvl")).toInt();
            const int score = field(letter(i) + QStringLiteral("Score")).toInt();
            const int questions = mx::SheetParameters::questionsFor(level);
            // A stored score is the number of right answers plus an offset that depends on the
            // level. Were the offset 20, a score of 27 would mean 7 right.
            right[i] = score - mx::ScoreRecorder::weightOffset(level);
            // The right answers must lie between 0 and the number of questions at this level, both
            // included, and the stored share must be the one they give.
            if (level < 1 || right[i] < 0 || right[i] > questions
                || !sameShare(field(letter(i) + QStringLiteral("Pct")),
                              mx::ScoreRecorder::roundedShare(right[i], questions))) {
                findings << QCoreApplication::translate("CheckCommand",
                                                        "score row %1: the %2 level, score and share do not agree")
                                .arg(key, letter(i));
                return false;
            }
            // m_levels still stands where the earlier rows left it, since judging happens further
            // down. It is therefore the level this test must have been taken at; for a student's
            // first row that is 1.
            if (level != m_levels.level(i)) {
                findings << QCoreApplication::translate(
                                "CheckCommand", "score row %1: %2 level %3 where the history before it gives %4")
                                .arg(key, letter(i))
                                .arg(level)
                                .arg(m_levels.level(i));
                return false;
            }
            levelSum += level;
            scoreSum += score;
            rightSum += right[i];
            questionSum += questions;
        }
        // The overall level is the mean rounded down: levels 3, 3, 4 and 4 add up to 14 and give
        // 3. The overall share comes from the summed answers and is not the mean of the four
        // shares, so 5 of 10 and 30 of 30 count together as 35 of 40.
        if (field(QStringLiteral("OScore")).toInt() != scoreSum || field(QStringLiteral("OLvl")).toInt() != levelSum / 4
            || !sameShare(field(QStringLiteral("OPct")), mx::ScoreRecorder::roundedShare(rightSum, questionSum))) {
            findings << QCoreApplication::translate(
                            "CheckCommand",
                            "score row %1: the overall score, level or share does not agree with the "
                            "operators'")
                            .arg(key);
            return false;
        }

        mx::SheetParameters sheet;
        // Must come before the judging below, which moves m_levels on: the time limit belongs to
        // the levels the test was taken at.
        sheet.setTestTime(m_levels);
        const int time = field(QStringLiteral("Time")).toInt();
        // A test that takes exactly the time allowed still qualifies.
        const bool qualified = time <= sheet.testTime();
        for (int i : mx::kOperators) {
            // Judged for unqualified tests as well, with the flag passed on, so the marking rules
            // decide what a slow test does to level and status.
            const auto result = mx::MarkingPath::judge(m_levels, i, right[i], qualified);
            // Recorded the way the levels-passed table holds it, with operators from 0 and the
            // level that was left behind: operator 2 rising from level 3 to 4 gives {1, 3}. As a
            // set, it keeps a level passed twice only once.
            if (result.levelUp)
                m_rises.insert({i - 1, result.levelBefore});
        }
        // Only a qualified test can become the best. Score, time and date change together, so they
        // describe one and the same test.
        if (qualified && mx::ScoreRecorder::beatsBest(m_bestScore, m_bestTime, scoreSum, time)) {
            m_bestScore = scoreSum;
            m_bestTime = time;
            m_bestDate = dateText(field(QStringLiteral("Date")));
        }
        // Counts accepted rows only; compare shows the number in its findings.
        ++m_tests;
        return true;
    }

    // Compares the student's row and levels-passed rows with the replay.
    void compare(qint32 studentNo, const db::Recordset& student, const std::set<Rise>& stored,
                 QStringList& findings) const
    {
        const QString who
            = QCoreApplication::translate("CheckCommand", "student %1 (%2 tests)").arg(studentNo).arg(m_tests);
        for (int i : mx::kOperators) {
            const QVariant level = student.value(QStringLiteral("Student_%1Level").arg(letter(i)));
            const QVariant status = student.value(QStringLiteral("Student_%1Status").arg(letter(i)));
            // Null columns are read as the state a replay starts from, level 1 and neutral, so a
            // student without tests raises no finding here.
            const int storedLevel = level.isNull() ? 1 : level.toInt();
            const int storedStatus = status.isNull() ? mx::LevelProgress::kNeutralStatus : status.toInt();
            if (storedLevel != m_levels.level(i) || storedStatus != m_levels.status(i))
                findings << QCoreApplication::translate(
                                "CheckCommand",
                                "%1: %2 level %3 status %4 stored, the history gives level %5 status %6")
                                .arg(who, letter(i))
                                .arg(storedLevel)
                                .arg(storedStatus)
                                .arg(m_levels.level(i))
                                .arg(m_levels.status(i));
        }
        // Null reads as 0, the replay's own starting value, so a student who never had a qualified
        // test agrees. A different date is also enough for the finding, whose text gives score and
        // time.
        const int bestScore = student.value(QStringLiteral("Student_BestScore")).toInt();
        const int bestTime = student.value(QStringLiteral("Student_BestTime")).toInt();
        if (bestScore != m_bestScore.toInt() || bestTime != m_bestTime.toInt()
            || dateText(student.value(QStringLiteral("Student_BestDate"))) != m_bestDate)
            findings << QCoreApplication::translate("CheckCommand",
                                                    "%1: best %2 in %3 s stored, the history gives %4 in %5 s")
                            .arg(who)
                            .arg(bestScore)
                            .arg(bestTime)
                            .arg(m_bestScore.toInt())
                            .arg(m_bestTime.toInt());
        // The two sets are compared in both directions: first the levels the history passed but
        // the table lacks, then the rows the history cannot account for. The operator numbers in
        // both messages run from 0.
        for (const Rise& rise : m_rises) {
            if (!stored.count(rise))
                findings << QCoreApplication::translate(
                                "CheckCommand",
                                "%1: no levels-passed row for level %2 of operator %3, passed in the history")
                                .arg(who)
                                .arg(rise.second)
                                .arg(rise.first);
        }
        for (const Rise& rise : stored) {
            if (!m_rises.count(rise))
                findings << QCoreApplication::translate(
                                "CheckCommand",
                                "%1: a levels-passed row for level %2 of operator %3, never passed in the "
                                "history")
                                .arg(who)
                                .arg(rise.second)
                                .arg(rise.first);
        }
    }

private:
    mx::LevelProgress m_levels; // a new student: every level 1, neutral
    std::set<Rise> m_rises;
    QVariant m_bestScore = 0;
    QVariant m_bestTime = 0;
    QString m_bestDate;
    int m_tests = 0;
};

} // namespace

QStringList checkScores(db::Connection& con)
{
    QStringList findings;
    checkIntegrity(con, findings);

    // Levels passed by student number. The lookup further down creates an empty set for a student
    // without rows, so each level the replay passed is then reported as missing.
    std::map<qint32, std::set<Rise>> passed;
    auto rows = con.query(QStringLiteral("SELECT \"Student_No\", \"Level_Operator\", \"Level_No\" FROM \"mxLevelsPassed\""));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        passed[rows->value(0).toInt()].insert({rows->value(1).toInt(), rows->value(2).toInt()});

    // Recorded order: by key (the dates of simulated tests may repeat).
    auto scores = con.query(QStringLiteral("SELECT * FROM \"mxMathsScores\" ORDER BY \"Maths_Student_No\", \"Maths_Key\""));
    // Both queries are sorted by student number, so one pass over the scores serves all students.
    // With students 1 and 3 and score rows of 1, 1, 2 and 3, the first two go to student 1, the
    // row of 2 is skipped and the last goes to student 3. Changing either order would break the
    // pairing.
    auto students = con.query(QStringLiteral("SELECT * FROM \"mxStudents\" ORDER BY \"Student_No\""));
    scores->moveFirst();
    for (students->moveFirst(); !students->eof(); students->moveNext()) {
        const qint32 studentNo = students->value(QStringLiteral("Student_No")).toInt();
        while (!scores->eof() && scores->value(QStringLiteral("Maths_Student_No")).toInt() < studentNo)
            scores->moveNext(); // orphans: counted above
        Replay replay;
        bool whole = true;
        // After a refused row, take is no longer called, because later rows build on the levels it
        // should have produced. The cursor still moves to the end of this student's rows, where
        // the next student's have to begin.
        for (; !scores->eof() && scores->value(QStringLiteral("Maths_Student_No")).toInt() == studentNo;
             scores->moveNext())
            whole = whole && replay.take(*scores, findings);
        // A replay that stopped early holds the levels of some middle point, and comparing those
        // with the final student row would report differences that mean nothing.
        if (whole)
            replay.compare(studentNo, *students, passed[studentNo], findings);
    }
    return findings;
}

int runCheck(const Options& options, QTextStream& out, QTextStream& err)
{
    EngineSession session(options.db, options.settingsDir);
    // A classroom login shows a school's scores only to a session, and the
    // check would have to guess a teacher's password for one: the owner's
    // login reads every row.
    if (session.updates().isClassroom())
        throw AdminError {
            QCoreApplication::translate("CheckCommand",
                                        "check reads every row of the school, which the classroom login of the "
                                        "settings folder may not: give --db the owner's login (on the computer "
                                        "where init ran) and leave out --settings-dir")};
    // Every table read at one moment: clients marking tests meanwhile would
    // otherwise leave a score row read without the student row it changed.
    // The read-only connection, so that on SQLite the snapshot keeps no
    // writer out (a writing transaction there takes the write lock).
    db::Connection& con = db::deMirthel().conReadOnly();
    // Filled inside the transaction but printed after it, so slow output does not hold the
    // snapshot open.
    QStringList findings;
    QStringList totals;
    // PostgreSQL: one snapshot for the whole transaction, not one per
    // statement (set for the session: this connection serves the check alone).
    if (con.engine() == db::Engine::PostgreSQL)
        con.execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    // The totals are counted in the same transaction as the check, so they describe the very rows
    // that were checked. Their order is the order in which the summary line uses them.
    con.transaction([&] {
        findings = checkScores(con);
        for (const char* table : {"mxStudents", "mxMathsScores", "mxLevelsPassed"})
            totals << QString::number(
                count(con, QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"%1\"").arg(QLatin1String(table))));
    });
    const QString verdict = findings.isEmpty()
        ? QCoreApplication::translate("CheckCommand", "consistent")
        : QCoreApplication::translate("CheckCommand", "%1 findings").arg(findings.size());
    // The summary goes to `out` and the single findings to `err`, so the two can be redirected
    // separately.
    out << QCoreApplication::translate("CheckCommand", "Checked %1 students, %2 score rows, %3 levels passed: %4")
               .arg(totals[0], totals[1], totals[2], verdict)
        << Qt::endl;
    // Only the printing is capped: with 53 findings, 50 are listed and the last line says 3 more,
    // while the verdict above gives the full number.
    constexpr qsizetype kShown = 50;
    for (qsizetype i = 0; i < std::min(findings.size(), kShown); ++i)
        err << "mirthel-admin: " << findings[i] << Qt::endl;
    if (findings.size() > kShown)
        err << "mirthel-admin: "
            << QCoreApplication::translate("CheckCommand", "... and %1 more").arg(findings.size() - kShown) << Qt::endl;
    // One finding is enough for exit code 1, so a script can act on the result without reading the
    // text.
    return findings.isEmpty() ? 0 : 1;
}

} // namespace admin
