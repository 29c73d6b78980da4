// The data environment deMirthel on both engines: its named commands with
// their parameters, columns, rows and order; the recordset rules; the
// statements; the open step.
#include "main/testmain.h"
#include "support/school.h"
#include "support/scoresdb.h"

#include "database/dataenvironment.h"
#include "database/password.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QTest>

using db::Param;
using testsupport::School;

namespace {

// One fixed year keeps the tests independent of today's date. The hour defaults to 10, so a bare
// month and day is mid-morning and not midnight; tests about bounds pass the hour themselves.
QDateTime at(int month, int day, int hour = 10, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// A column of every row of a recordset, in order.
QVariantList column(db::Recordset& rs, const QString& field)
{
    QVariantList values;
    for (int row = 0; row < rs.recordCount(); ++row)
        values << rs.valueAt(row, field);
    return values;
}

// The names are taken from the schema's own table list, in its order, so a column added to the
// table there is at once expected of each command that is checked against this list.
QStringList mxStudentsColumns()
{
    QStringList names;
    for (const auto& t : db::schema::tables())
        if (t.name == QLatin1String("mxStudents"))
            for (const auto& c : t.columns)
                names << c.name;
    return names;
}

} // namespace

// The tests with engine rows follow one path: ENGINE_DB gives the database `scores`, School writes
// teachers, students and tests into it, and the shared environment db::deMirthel() then runs the
// commands whose recordsets are checked. A recordset stays open until it is closed, so a test that
// runs a command twice has to close it in between.
class TestDataEnvironment : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one. The
    // reporter is static and may be a lambda that refers to a local list of
    // failedOpenIsReportedOnce, so it must not outlive that test.
    void cleanup() { db::DataEnvironment::setOpenFailureReporter({}); }

    void everyCommandGivesItsColumns_data() { testsupport::DbFixture::addEngineRows(); }
    void everyCommandGivesItsColumns();
    void scoreSummaryGivesTheNewestTwenty_data() { testsupport::DbFixture::addEngineRows(); }
    void scoreSummaryGivesTheNewestTwenty();
    void openRecordsetBlocksItsCommand_data() { testsupport::DbFixture::addEngineRows(); }
    void openRecordsetBlocksItsCommand();
    void unknownStudentHasNoLevels_data() { testsupport::DbFixture::addEngineRows(); }
    void unknownStudentHasNoLevels();
    void rankCommandsOrderAndFilter_data() { testsupport::DbFixture::addEngineRows(); }
    void rankCommandsOrderAndFilter();
    void reportDateRangeIsStrict_data() { testsupport::DbFixture::addEngineRows(); }
    void reportDateRangeIsStrict();
    void firstAndLastFollowRecordedOrder_data() { testsupport::DbFixture::addEngineRows(); }
    void firstAndLastFollowRecordedOrder();
    void certificatesGiveParentsWithChildren_data() { testsupport::DbFixture::addEngineRows(); }
    void certificatesGiveParentsWithChildren();
    void statementsChangeWhatTheySay_data() { testsupport::DbFixture::addEngineRows(); }
    void statementsChangeWhatTheySay();
    void updatableCommandsWriteBack_data() { testsupport::DbFixture::addEngineRows(); }
    void updatableCommandsWriteBack();
    void readOnlyConnectionCannotWrite_data() { testsupport::DbFixture::addEngineRows(); }
    void readOnlyConnectionCannotWrite();
    // This one has no engine rows: it opens file paths of its own in a temporary folder.
    void failedOpenIsReportedOnce();
};

// Runs each named command once with fitting parameters and checks that its recordset opens, has
// the expected columns and can be updated only where it should. The rows themselves are the
// business of the tests further down.
void TestDataEnvironment::everyCommandGivesItsColumns()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Tom"), QStringLiteral("Hall"));
    const qint32 s = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"), 4, 40, at(2, 1), 100);
    const qint32 key = school.score(s, at(2, 1), 40);
    school.levelPassed(s, 0, 1, at(2, 1));
    // The last date is the printing date. This level therefore belongs to the reprint command,
    // while the one above, which has none, belongs to the command for new certificates.
    school.levelPassed(s, 1, 2, at(2, 1), at(2, 5));

    const QStringList student = mxStudentsColumns();
    const QStringList levelColumns {"Student_No", "Student_FName", "Student_LName", "Student_Teacher_No", "Student_Year"};
    const QStringList certificate {"Student_No", "Teacher_No", "Student_Name", "Student_FName", "Teacher_Name",
                                   "Level_No", "Student_Year"};
    const QStringList rank {"Student_No", "Student_BestDate", "Student_Teacher_No", "Student_Year"};
    // The range reaches from 1 January to 1 March, so the one test of 1 February lies inside it
    // for the four report commands that take dates.
    const db::Params range {Param::date(at(1, 1)), Param::date(at(3, 1))};
    // `params` are in the order the command expects them. `columns` are those that must be there:
    // the check asks whether each is contained, so further columns and another order pass.
    struct Case {
        const char* command;
        db::Params params;
        QStringList columns;
    };
    // The parameter types are part of what is tested: qScoreSummary takes the student number as
    // text, qStudentScoresGraph the same number as a long, and the year and class ranks a short
    // integer.
    const QList<Case> cases = {
        {"qScoreSummary", {Param::text(QString::number(s))},
         {"Maths_Student_No", "Maths_Key", "Maths_Date", "Date", "Score", "Percent", "Time", "Level"}},
        {"qStudentScoresGraph", {Param::lng(s)},
         {"Maths_Student_No", "Date", "Time", "Score", "MScore", "AScore", "SScore", "DScore"}},
        {"qRankYear", {Param::integer(4)}, rank},
        {"qRankClass", {Param::integer(qint16(t)), Param::date(at(1, 1))}, rank},
        {"qRankSchool", {}, rank},
        {"qControl", {}, {"Control_Key", "Control_School", "Control_YearStartDate", "Control_SchoolRankLimit"}},
        {"mxThoughts", {}, {"Thought"}},
        {"qLoginTeachers", {}, {"Name", "Teacher_No", "Teacher_Password"}},
        {"qStudents", {Param::lng(t)}, student + QStringList {"Name"}},
        {"qScoreDetail", {Param::lng(key)},
         {"Maths_Key", "xLevel", "xScore", "xPercent", "+Level", "+Score", "+Percent", "-Level", "-Score", "-Percent",
          "\\Level", "\\Score", "\\Percent"}},
        {"qStudentLevels", {Param::lng(s)}, student},
        {"UpdStudentBest", {Param::lng(s)}, student},
        {"qTeachers", {}, {"Teacher_No", "Teacher_Title", "Teacher_FName", "Teacher_LName", "Teacher_Room",
                           "Teacher_Password", "Name"}},
        {"qUpdStudents", {}, student + QStringList {"Name"}},
        {"VwTeachers", {}, {"Teacher_No", "Teacher_FName", "Teacher_LName", "Name"}},
        {"UpdControl", {}, {"Control_Key", "Control_School", "Control_YearStartDate", "Control_SchoolRankLimit"}},
        {"repCertificatesMain", {}, certificate},
        {"repCertificatesMain_Reprint", {}, certificate},
        {"repMostImproved", range,
         levelColumns + QStringList {"BestScore", "FirstScore", "ImproveScore", "ImprovePerc"}},
        {"repAchievement", range, levelColumns + QStringList {"BestScore"}},
        {"repUseage", range, levelColumns + QStringList {"Scores"}},
        {"repDifficulty", range,
         levelColumns + QStringList {"aaM", "bbM", "MM", "aaA", "bbA", "AA", "aaS", "bbS", "SS", "aaD", "bbD", "DD"}},
        {"repStudentLevels", {}, student},
    };
    // A command added to the environment without a case here fails on the count. A misspelt name
    // in the list would pass this line but fail when it is run below.
    QCOMPARE(cases.size(), db::DataEnvironment::commandNames().size());

    // All cases share one environment and leave their recordsets open. That works because no
    // command is listed twice; a second run would be refused while the first recordset is open.
    auto& de = db::deMirthel();
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.command);
        // The error is caught here so that the failure names the command; let through, it would
        // not tell which of the cases raised it.
        try {
            de.run(name, c.params);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(name + QStringLiteral(": ") + e.description()));
        }
        // A command's recordset is found under the command's name with rs in front, for instance
        // rsqControl for qControl.
        db::Recordset& rs = de.rs(QStringLiteral("rs") + name);
        QVERIFY2(rs.isOpen(), c.command);
        const QStringList fields = rs.fieldNames();
        for (const QString& col : c.columns)
            QVERIFY2(fields.contains(col), qPrintable(name + QStringLiteral(" lacks ") + col));
        // Updatable exactly where the commands are documented so.
        const bool updatable = name == QLatin1String("UpdStudentBest") || name == QLatin1String("qTeachers")
            || name == QLatin1String("qUpdStudents") || name == QLatin1String("UpdControl");
        // Compared both ways: a read-only command that became updatable fails just as an updatable
        // one that no longer is.
        QCOMPARE(rs.isUpdatable(), updatable);
    }
    // The certificate commands carry their child rows.
    QVERIFY(de.rsrepCertificatesMain().child(QStringLiteral("repCertificatesSub")));
    // The child of the reprint command has a name of its own, with the same ending as its parent;
    // asking for the other name would not test this pair.
    QVERIFY(de.rsrepCertificatesMain_Reprint().child(QStringLiteral("repCertificatesSub_Reprint")));
    for (const char* child : {"Student_No", "Level_No", "Level_Passed_Date", "Operator_Desc"})
        QVERIFY(de.rsrepCertificatesMain().child(QStringLiteral("repCertificatesSub"))->hasField(QLatin1String(child)));
}

// Three students make the cases: one with more tests than the summary shows, one whose tests must
// not mix in, and one with no tests at all.
void TestDataEnvironment::scoreSummaryGivesTheNewestTwenty()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Ms"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const qint32 s = school.student(t, QStringLiteral("Bo"), QStringLiteral("Kim"));
    const qint32 other = school.student(t, QStringLiteral("Cy"), QStringLiteral("Kim"));
    const qint32 idle = school.student(t, QStringLiteral("Di"), QStringLiteral("Kim"));
    // 25 tests recorded out of date order (day 25 first, ...), one each day.
    QMap<int, qint32> keyOfDay;
    // As 7 and 25 share no factor, i * 7 % 25 meets each value from 0 to 24 once. The days come as
    // 1, 8, 15, 22, 4 and so on, so neither the order of insertion nor the key order is the date
    // order.
    for (int i = 0; i < 25; ++i) {
        const int day = 1 + (i * 7) % 25;
        // The score equals the day, so a score read back tells which day's test it is; the key is
        // kept by day for the expected list.
        keyOfDay[day] = school.score(s, at(1, day), day);
        // The other student's tests are an hour later on the same days and score 101 to 125, so
        // they would push into the newest twenty if the student were not filtered.
        school.score(other, at(1, day, 11), 100 + day);
    }

    auto& de = db::deMirthel();
    de.qScoreSummary(QString::number(s));
    db::Recordset& rs = de.rsqScoreSummary();
    QCOMPARE(rs.recordCount(), 20);
    QVariantList expected;
    // Days 25 down to 6 are twenty tests; days 1 to 5 are the ones that drop out.
    for (int day = 25; day > 5; --day)
        expected << keyOfDay[day];
    QCOMPARE(column(rs, QStringLiteral("Maths_Key")), expected);
    QCOMPARE(rs.valueAt(0, QStringLiteral("Score")).toInt(), 25);

    // The command can't be run for the next student while its recordset is still open.
    de.closeRecordset(QStringLiteral("rsqScoreSummary"));
    de.qScoreSummary(QString::number(idle));
    QVERIFY(de.rsqScoreSummary().eof());
    QCOMPARE(de.rsqScoreSummary().recordCount(), 0);

    // The graph gets the whole history, oldest first.
    de.qStudentScoresGraph(s);
    // All 25 rows come back, so the limit of twenty belongs to the summary alone.
    QCOMPARE(de.rsqStudentScoresGraph().recordCount(), 25);
    QCOMPARE(de.rsqStudentScoresGraph().valueAt(0, QStringLiteral("Score")).toInt(), 1);
    QCOMPARE(de.rsqStudentScoresGraph().valueAt(24, QStringLiteral("Score")).toInt(), 25);
}

// Follows one command through its states: not run, open, refused while open, closed in either of
// two ways and run again. Misuse must come back as an error of kind Usage, apart from failures of
// the database.
void TestDataEnvironment::openRecordsetBlocksItsCommand()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    // Zed is added before amy, and a capital Z sorts before a small a by character code. Only an
    // order that ignores case puts amy first.
    school.student(t, QStringLiteral("Zed"), QStringLiteral("Ng"));
    school.student(t, QStringLiteral("amy"), QStringLiteral("Ng"));

    auto& de = db::deMirthel();
    MIRTHEL_VERIFY_DB_ERROR(de.rsqStudents(), db::Error::Kind::Usage); // not run yet
    QVERIFY(!de.isOpen(QStringLiteral("rsqStudents")));
    de.qStudents(t);
    // The addresses are compared: the lookup by name and the named accessor must give the same
    // object, not two recordsets of the same rows.
    QCOMPARE(&de.rs(QStringLiteral("rsqStudents")), &de.rsqStudents());
    // The login list in name order, case-blind.
    QCOMPARE(column(de.rsqStudents(), QStringLiteral("Name")),
             (QVariantList {QStringLiteral("amy Ng"), QStringLiteral("Zed Ng")}));

    MIRTHEL_VERIFY_DB_ERROR(de.qStudents(t), db::Error::Kind::Usage);
    QVERIFY(de.rsqStudents().isOpen()); // the open recordset is left as it was
    // Closing the recordset itself frees the command as well as closeRecordset does, which the
    // runs below show for both ways.
    de.rsqStudents().close();
    de.qStudents(t);
    QCOMPARE(de.rsqStudents().recordCount(), 2);
    de.closeRecordset(QStringLiteral("rsqStudents"));
    de.closeRecordset(QStringLiteral("rsqStudents")); // closing a closed one does nothing
    de.qStudents(t);
    QVERIFY(de.isOpen(QStringLiteral("rsqStudents")));

    // Wrong names and a wrong number of parameters are also Usage errors, whether the name is that
    // of a recordset or of a command.
    MIRTHEL_VERIFY_DB_ERROR(de.rs(QStringLiteral("rsNoSuchCommand")), db::Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(de.run(QStringLiteral("qNoSuchCommand")), db::Error::Kind::Usage);
    MIRTHEL_VERIFY_DB_ERROR(de.run(QStringLiteral("qRankYear")), db::Error::Kind::Usage); // a parameter missing
}

// A number that no student has is not an error: the command opens a recordset that is at its end
// and has no rows.
void TestDataEnvironment::unknownStudentHasNoLevels()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& de = db::deMirthel();
    de.qStudentLevels(987654);
    QVERIFY(de.rsqStudentLevels().eof());
    QCOMPARE(de.rsqStudentLevels().recordCount(), 0);
}

void TestDataEnvironment::rankCommandsOrderAndFilter()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    const qint32 u = school.teacher(QStringLiteral("Ms"), QStringLiteral("Bea"), QStringLiteral("Ox"));
    // Slow and Fast tie at 120, so the last number decides, and the smaller one, 140 against 150,
    // ranks first. Top has 121 with a far larger last number, which shows that the score counts
    // before it.
    const qint32 slow = school.student(t, QStringLiteral("Slow"), QStringLiteral("A"), 3, 120, at(2, 1), 150);
    const qint32 fast = school.student(t, QStringLiteral("Fast"), QStringLiteral("B"), 3, 120, at(2, 2), 140);
    const qint32 top = school.student(u, QStringLiteral("Top"), QStringLiteral("C"), 3, 121, at(2, 3), 290);
    const qint32 early = school.student(t, QStringLiteral("Early"), QStringLiteral("D"), 4, 200, at(1, 5), 100);
    const qint32 none = school.student(t, QStringLiteral("None"), QStringLiteral("E"), 3); // no best yet

    auto& de = db::deMirthel();
    // The class rank starts from 10 January. Early's best of 5 January is too old in spite of its
    // 200, Top is in another class and None has no best, which leaves Fast and Slow.
    de.qRankClass(qint16(t), at(1, 10, 0));
    QCOMPARE(column(de.rsqRankClass(), QStringLiteral("Student_No")), (QVariantList {fast, slow}));
    de.qRankYear(3);
    // Early is in year 4 and so is missing. Only the first three places are compared; the fourth
    // row, the student without a best, is covered by the count.
    QCOMPARE(column(de.rsqRankYear(), QStringLiteral("Student_No")).mid(0, 3), (QVariantList {top, fast, slow}));
    QCOMPARE(de.rsqRankYear().recordCount(), 4); // not the sample student, who is in year 1
    de.qRankSchool();
    // No year, class or date limit here, so Early's 200 leads. Only the first four places are
    // compared, since the students without a best come after them in an order this test does not
    // fix.
    QCOMPARE(column(de.rsqRankSchool(), QStringLiteral("Student_No")).mid(0, 4), (QVariantList {early, top, fast, slow}));
    QVERIFY(column(de.rsqRankSchool(), QStringLiteral("Student_No")).contains(none));
}

// Both bounds are outside the range. The tests that must be left out carry the highest scores, 90,
// 95 and 99, so letting one in would change the best score and not just the count.
void TestDataEnvironment::reportDateRangeIsStrict()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    const qint32 s = school.student(t, QStringLiteral("Ada"), QStringLiteral("Ng"));
    const QDateTime first = at(3, 1, 0);
    const QDateTime second = at(3, 5, 0);
    school.score(s, first, 90);                  // on the first bound: out
    school.score(s, first.addSecs(1), 30);       // in
    school.score(s, second.addSecs(-1), 40);     // in
    school.score(s, second, 95);                 // on the second bound: out
    school.score(s, first.addSecs(-3600), 99);   // before: out

    auto& de = db::deMirthel();
    de.repUseage(first, second);
    // One row for each student with tests in the range; the number of tests is in the Scores
    // column.
    QCOMPARE(de.rsrepUseage().recordCount(), 1);
    QCOMPARE(de.rsrepUseage().value(QStringLiteral("Scores")).toInt(), 2);
    de.repAchievement(first, second);
    QCOMPARE(de.rsrepAchievement().value(QStringLiteral("BestScore")).toInt(), 40);
    de.repMostImproved(first, second);
    // The first score is the first one inside the range, 30, not the student's earliest test of
    // all, which scored 99.
    QCOMPARE(de.rsrepMostImproved().value(QStringLiteral("FirstScore")).toInt(), 30);

    de.closeRecordset(QStringLiteral("rsrepUseage"));
    // The test that scored 95 lies exactly on this range's first bound and is left out again. A
    // student without tests in the range gets no row, rather than a row with a count of 0.
    de.repUseage(second, second.addDays(1)); // the second bound's test is after this range's first bound
    QCOMPARE(de.rsrepUseage().recordCount(), 0);
}

void TestDataEnvironment::firstAndLastFollowRecordedOrder()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    // The last names Zane, Young and Xu run against the order of insertion, so the usage list at
    // the end can't come out sorted by chance.
    const qint32 ada = school.student(t, QStringLiteral("Ada"), QStringLiteral("Zane"));
    const qint32 bob = school.student(t, QStringLiteral("Bob"), QStringLiteral("Young"));
    const qint32 cy = school.student(t, QStringLiteral("Cy"), QStringLiteral("Xu"));
    // Ada's tests inserted out of date order. Recorded order: day 1 (10,
    // level 5), day 2 (30, level 4), then two on day 3 at the same moment:
    // the one inserted first (50, level 2), the one inserted last (40,
    // level 3). First = 10 / level 5, Last = 40 / level 3.
    school.score(ada, at(4, 3), 50, 2);
    school.score(ada, at(4, 1), 10, 5);
    school.score(ada, at(4, 2), 30, 4);
    school.score(ada, at(4, 3), 40, 3);
    // Bob starts at 0 (counted as 1) and his level rises.
    school.score(bob, at(4, 1), 0, 1);
    school.score(bob, at(4, 2), 20, 2);
    // Cy's level does not change.
    school.score(cy, at(4, 1), 15, 3);
    school.score(cy, at(4, 2), 16, 3);

    auto& de = db::deMirthel();
    de.repMostImproved(at(3, 1), at(5, 1));
    db::Recordset& improved = de.rsrepMostImproved();
    // The order is by ImprovePerc, highest first: Bob 20, Ada 4, Cy 1/15. By ImproveScore Ada's 40
    // would come before Bob's 20.
    QCOMPARE(column(improved, QStringLiteral("Student_No")), (QVariantList {bob, ada, cy}));
    // Positions count from 1 here, whereas valueAt counts rows from 0.
    improved.setAbsolutePosition(2); // Ada
    // The best score is Ada's highest, 50, not her last, 40. The improvement is 50 - 10 = 40, and
    // 40 / 10 gives 4.
    QCOMPARE(improved.value(QStringLiteral("BestScore")).toInt(), 50);
    QCOMPARE(improved.value(QStringLiteral("FirstScore")).toInt(), 10);
    QCOMPARE(improved.value(QStringLiteral("ImproveScore")).toInt(), 40);
    QCOMPARE(improved.value(QStringLiteral("ImprovePerc")).toDouble(), 4.0);
    improved.setAbsolutePosition(1); // Bob: a first score of 0 divides as 1
    QCOMPARE(improved.value(QStringLiteral("FirstScore")).toInt(), 1);
    // The improvement is still 20 - 0 = 20 and not 19: the 1 takes the place of the 0 as the first
    // score and divisor only. 20 / 1 gives 20.
    QCOMPARE(improved.value(QStringLiteral("ImproveScore")).toInt(), 20);
    QCOMPARE(improved.value(QStringLiteral("ImprovePerc")).toDouble(), 20.0);
    improved.setAbsolutePosition(3); // Cy: a fraction, not a whole division
    // Cy went from 15 to 16, so the value is 1 / 15; dividing whole numbers would give 0.
    QCOMPARE(improved.value(QStringLiteral("ImprovePerc")).toDouble(), 1.0 / 15.0);

    de.repDifficulty(at(3, 1), at(5, 1));
    db::Recordset& difficulty = de.rsrepDifficulty();
    // Bob's level rose from 1 to 2 and Cy's stayed at 3, so neither is listed.
    QCOMPARE(difficulty.recordCount(), 1); // only Ada's level fell
    QCOMPARE(difficulty.value(QStringLiteral("Student_No")).toInt(), ada);
    QCOMPARE(difficulty.value(QStringLiteral("aaM")).toInt(), 5);
    // The last level is 3, from the later inserted of the two tests at the same moment. Taking the
    // other one would give 2, and -3 instead of 3 - 5 = -2 below.
    QCOMPARE(difficulty.value(QStringLiteral("bbM")).toInt(), 3);
    QCOMPARE(difficulty.value(QStringLiteral("MM")).toInt(), -2);
    // The AA difference is 0, so a fall in a single operator is enough to be listed.
    QCOMPARE(difficulty.value(QStringLiteral("AA")).toInt(), 0);

    // Usage lists by last name.
    de.repUseage(at(3, 1), at(5, 1));
    // The names sort as Xu, Young, Zane. The counts on the next line rely on this same order: 2
    // for Cy, 2 for Bob and 4 for Ada.
    QCOMPARE(column(de.rsrepUseage(), QStringLiteral("Student_No")), (QVariantList {cy, bob, ada}));
    QCOMPARE(column(de.rsrepUseage(), QStringLiteral("Scores")), (QVariantList {2, 2, 4}));
}

// A level row without a printing date belongs to the new certificates, one with a date to the
// reprints. The test checks both lists, then marks the new ones as printed and sees them move from
// one list to the other.
void TestDataEnvironment::certificatesGiveParentsWithChildren()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mrs"), QStringLiteral("Jo"), QStringLiteral("Park"));
    const qint32 s = school.student(t, QStringLiteral("Ada"), QStringLiteral("Byron"));
    // Operators 0 and 1 passed the same level and are not printed, so they share one certificate;
    // operator 2 passed level 4 and was printed on 20 February.
    school.levelPassed(s, 0, 3, at(2, 1));
    school.levelPassed(s, 1, 3, at(2, 2));
    school.levelPassed(s, 2, 4, at(2, 3), at(2, 20));

    auto& de = db::deMirthel();
    de.repCertificatesMain();
    db::Recordset& main = de.rsrepCertificatesMain();
    // Two passed operators but one parent row: a certificate stands for a student and a level, and
    // the operators are its child rows.
    QCOMPARE(main.recordCount(), 1);
    QCOMPARE(main.value(QStringLiteral("Level_No")).toInt(), 3);
    QCOMPARE(main.value(QStringLiteral("Student_Name")).toString(), QStringLiteral("Ada Byron"));
    QCOMPARE(main.value(QStringLiteral("Teacher_Name")).toString(), QStringLiteral("Mrs Jo Park"));
    QCOMPARE(main.value(QStringLiteral("Teacher_No")).toInt(), t);
    db::Recordset* sub = main.child(QStringLiteral("repCertificatesSub"));
    // The child comes as a pointer that is followed on the next line, so a missing child has to
    // end the test here.
    QVERIFY(sub);
    QCOMPARE(column(*sub, QStringLiteral("Operator_Desc")),
             (QVariantList {QStringLiteral("Multiplication"), QStringLiteral("Addition")}));

    de.repCertificatesMain_Reprint();
    db::Recordset& reprint = de.rsrepCertificatesMain_Reprint();
    QCOMPARE(reprint.recordCount(), 1);
    QCOMPARE(reprint.value(QStringLiteral("Level_No")).toInt(), 4);
    QCOMPARE(column(*reprint.child(QStringLiteral("repCertificatesSub_Reprint")), QStringLiteral("Operator_Desc")),
             (QVariantList {QStringLiteral("Subtraction")}));

    // Printing the new ones marks them; they then come up as reprints.
    QCOMPARE(de.markCertificatePrinted(s, 0, 3, at(3, 1)), 1);
    QCOMPARE(de.markCertificatePrinted(s, 1, 3, at(3, 1)), 1);
    // The result is the number of rows changed. A second marking finds the date already set and
    // changes none, so the first printing date stays.
    QCOMPARE(de.markCertificatePrinted(s, 0, 3, at(3, 2)), 0); // the date is set once
    // The open recordset still holds the rows from before the marking and blocks its command, so
    // it is closed and the command run anew.
    de.closeRecordset(QStringLiteral("rsrepCertificatesMain"));
    de.repCertificatesMain();
    QCOMPARE(de.rsrepCertificatesMain().recordCount(), 0);
    de.closeRecordset(QStringLiteral("rsrepCertificatesMain_Reprint"));
    de.repCertificatesMain_Reprint();
    // Two parents now: level 3 with the two operators just marked, and level 4 from before.
    QCOMPARE(de.rsrepCertificatesMain_Reprint().recordCount(), 2);
}

void TestDataEnvironment::statementsChangeWhatTheySay()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    // A teacher without students, for the empty class list and for the deletion below.
    const qint32 empty = school.teacher(QStringLiteral("Ms"), QStringLiteral("No"), QStringLiteral("Class"));
    const qint32 s = school.student(t, QStringLiteral("Ada"), QStringLiteral("Ng"), 5);
    const qint32 s2 = school.student(t, QStringLiteral("Bo"), QStringLiteral("Ng"), 6);
    school.score(s, at(3, 9, 23, 59, 59), 1); // before the purge day: goes
    school.score(s, at(3, 10, 0, 0, 0), 2);   // at its first moment: stays
    school.score(s2, at(3, 11), 3);
    auto& de = db::deMirthel();

    // Two students are added here; the third is the sample student that the database starts with,
    // who is also counted in the move up a year.
    QCOMPARE(de.studentCount(), 3);
    // These rows are handed back directly instead of through a named recordset, so the call can be
    // repeated at once without closing anything.
    QCOMPARE(de.studentsOfTeacher(t)->recordCount(), 2);
    QCOMPARE(de.studentsOfTeacher(empty)->recordCount(), 0);
    QCOMPARE(de.deleteTeacher(empty), 1);

    QCOMPARE(de.moveAllStudentsUpAYear(), 3);
    // The text goes on from the table name, so a condition can follow it. Ada was in year 5 and
    // must be in year 6 now.
    QCOMPARE(school.count(QStringLiteral("\"mxStudents\" WHERE \"Student_No\" = ? AND \"Student_Year\" = 6"),
                          {Param::lng(s)}),
             1);

    // The purge takes what lies before midnight at the start of the given day: the test of
    // 23:59:59 on the 9th goes, the one of 00:00:00 on the 10th stays.
    QCOMPARE(de.purgeScoresBefore(QDate(2026, 3, 10)), 1);
    QCOMPARE(school.count(QStringLiteral("\"mxMathsScores\"")), 2);

    // A level passed twice keeps one row with the first date.
    QVERIFY(de.recordLevelPassed(s, 2, 6, at(3, 1)));
    // False means that the level was already recorded; the later date of 8 March must not replace
    // 1 March, as the row read below shows.
    QVERIFY(!de.recordLevelPassed(s, 2, 6, at(3, 8)));
    auto passed = de.levelPassedRows(s, 2, 6);
    QCOMPARE(passed->recordCount(), 1);
    QCOMPARE(passed->value(QStringLiteral("Level_Passed_Date")).toDateTime(), at(3, 1));

    // New passwords are stored hashed, quotes and all.
    const QString typed = QStringLiteral("it's \"me\"");
    // The single and double quotes in this password would break a statement that had the text
    // pasted into it.
    de.setStudentPassword(s, typed);
    de.setTeacherPassword(t, QStringLiteral("Teach1"));
    // Read with the owner's login: a classroom login never sees a password.
    const QVariant stored = scores.row(QStringLiteral("SELECT \"Student_Password\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                                       {Param::lng(s)})
                                ->value(QStringLiteral("Student_Password"));
    // A hash can't be compared with the typed text, so the test asks first whether the value has
    // the form of a hash and then whether the password matches it.
    QVERIFY(db::isPasswordHash(stored.toString()));
    QVERIFY(db::passwordMatches(stored, typed));
    const QVariant teacherStored =
        scores.row(QStringLiteral("SELECT \"Teacher_Password\" FROM \"mxTeachers\" WHERE \"Teacher_No\" = ?"),
                   {Param::lng(t)})
            ->value(QStringLiteral("Teacher_Password"));
    QVERIFY(db::isPasswordHash(teacherStored.toString()));
    QVERIFY(db::passwordMatches(teacherStored, QStringLiteral("Teach1")));
    // Eleven characters are refused as misuse, while the nine of the password above were accepted.
    MIRTHEL_VERIFY_DB_ERROR(de.setStudentPassword(s, QStringLiteral("elevenchars")), db::Error::Kind::Usage);
}

// Changes go in through two updatable commands, an edit by UpdStudentBest and a new row by
// qUpdStudents, and are read back through a third, qStudents, so the values come from the database
// and not from the recordset that was edited.
void TestDataEnvironment::updatableCommandsWriteBack()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    School school(scores);
    const qint32 t = school.teacher(QStringLiteral("Mr"), QStringLiteral("Al"), QStringLiteral("Ng"));
    const qint32 s = school.student(t, QStringLiteral("Ada"), QStringLiteral("Ng"));
    auto& de = db::deMirthel();

    de.UpdStudentBest(s);
    de.rsUpdStudentBest().setValue(QStringLiteral("Student_BestScore"), 77);
    de.rsUpdStudentBest().setValue(QStringLiteral("Student_BestDate"), at(5, 6, 7, 8, 9));
    // The values set above are written by this call, so it has to come before the close.
    de.rsUpdStudentBest().update();
    de.rsUpdStudentBest().close();

    de.qUpdStudents();
    // Only the first name and the teacher are given. The teacher matters here, as qStudents lists
    // the students of one teacher and the count of 2 depends on it.
    de.rsqUpdStudents().addNew();
    de.rsqUpdStudents().setValue(QStringLiteral("Student_FName"), QStringLiteral("New"));
    de.rsqUpdStudents().setValue(QStringLiteral("Student_Teacher_No"), t);
    de.rsqUpdStudents().update();

    de.qStudents(t);
    db::Recordset& list = de.rsqStudents();
    QCOMPARE(list.recordCount(), 2);
    // The filter leaves Ada's row alone, and the values below are read from the row the recordset
    // then stands on.
    list.setFilter(QStringLiteral("Student_No = %1").arg(s));
    QCOMPARE(list.value(QStringLiteral("Student_BestScore")).toInt(), 77);
    // Hour, minute and second all differ from 0, so a date stored without its time would show.
    QCOMPARE(list.value(QStringLiteral("Student_BestDate")).toDateTime(), at(5, 6, 7, 8, 9));
}

// Of the three connections only conTestUpdates may write. How it writes depends on the login:
// directly where it is no classroom login, or else through a function of the server, so the test
// splits after the checks common to both.
void TestDataEnvironment::readOnlyConnectionCannotWrite()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(scores, engine);
    auto& de = db::deMirthel();
    // There is no condition, so the statement would reach every student. School is not used here,
    // and the sample student is the one row, hence the 1 expected below.
    const QString update = QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Year\" = 9");
    MIRTHEL_VERIFY_DB_ERROR(de.conReadOnly().execute(update), db::Error::Kind::Statement);
    MIRTHEL_VERIFY_DB_ERROR(de.conReports().execute(QStringLiteral("DELETE FROM \"mxThoughts\"")),
                            db::Error::Kind::Statement);
    if (!de.conTestUpdates().isClassroom()) {
        QCOMPARE(de.conTestUpdates().execute(update), 1);
        // The rest concerns the server's functions and applies to a classroom login only.
        return;
    }
    // A classroom login writes no table itself, only through the server's
    // functions; the same function, under the same teacher's session, is
    // refused on the connections that only read.
    MIRTHEL_VERIFY_DB_ERROR(de.conTestUpdates().execute(update), db::Error::Kind::Statement);
    const QString call = QStringLiteral("SELECT \"mirthel_classroom\".\"move_all_students_up_a_year\"() AS \"N\"");
    MIRTHEL_VERIFY_DB_ERROR(de.conReadOnly().query(call), db::Error::Kind::Statement);
    MIRTHEL_VERIFY_DB_ERROR(de.conReports().query(call), db::Error::Kind::Statement);
    // Read through the fixture and not through one of the connections under test. The first row is
    // enough, as there is one student.
    const auto year = [&] {
        return scores.row(QStringLiteral("SELECT \"Student_Year\" FROM \"mxStudents\""))
            ->value(QStringLiteral("Student_Year"))
            .toInt();
    };
    const int before = year();
    // The function gives the number of students moved in the column N; the year is then compared
    // with the value read just before, which also shows that the call took effect.
    QCOMPARE(de.conTestUpdates().query(call)->value(QStringLiteral("N")).toInt(), 1);
    QCOMPARE(year(), before + 1);
}

// The environment opens its connections when deMirthel() is first called. A failure there is
// reported once and kept, the object exists all the same, and each command run later raises the
// error itself.
void TestDataEnvironment::failedOpenIsReportedOnce()
{
    QTemporaryDir dir;
    QList<db::Error::Kind> reported;
    // The environment is shared by the whole program, so one left by an earlier test is dropped
    // first. The logins, the reporter and the name must be set before deMirthel() below, because
    // that call does the opening.
    db::DataEnvironment::reset();
    db::DataEnvironment::setLogins(std::nullopt);
    db::DataEnvironment::setOpenFailureReporter([&](const db::Error& e) { reported << e.kind(); });
    db::DataEnvironment::setDbName(dir.filePath(QStringLiteral("missing.db")));

    auto& de = db::deMirthel(); // created although the open failed
    QCOMPARE(reported, (QList<db::Error::Kind> {db::Error::Kind::DatabaseGone}));
    QVERIFY(de.openError());
    // Commands and statements alike raise the kind of the failed opening. They don't call the
    // reporter again, which the count of 1 below confirms.
    MIRTHEL_VERIFY_DB_ERROR(de.qControl(), db::Error::Kind::DatabaseGone);
    MIRTHEL_VERIFY_DB_ERROR(de.studentCount(), db::Error::Kind::DatabaseGone);
    // Asking again gives the same object and does not try the opening a second time.
    QCOMPARE(&db::deMirthel(), &de);
    QCOMPARE(reported.size(), 1);

    // A reset starts afresh: a foreign file is told apart, without a reporter
    // nothing is shown.
    db::DataEnvironment::reset();
    // An empty function takes the reporter away, so the failure below can be seen through
    // openError() alone.
    db::DataEnvironment::setOpenFailureReporter({});
    QFile foreign(dir.filePath(QStringLiteral("foreign.db")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("this is no database at all, just some text");
    // Closing writes the buffered text to the disk, so that the opening below meets a file with
    // content and not an empty one.
    foreign.close();
    db::DataEnvironment::setDbName(foreign.fileName());
    // The file exists but is no database, so the kind differs from that of a missing file.
    QCOMPARE(db::deMirthel().openError()->kind(), db::Error::Kind::WrongType);
    // The environment still names a file in the temporary folder, which is removed when this test
    // returns; it is dropped so that the next user starts afresh.
    db::DataEnvironment::reset();
}

MIRTHEL_TEST_GUILESS_MAIN(TestDataEnvironment)
#include "tst_dataenv.moc"
