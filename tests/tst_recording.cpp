// Score recording, levels passed, personal bests and the marking of a Stop,
// on SQLite and PostgreSQL.
#include "main/testmain.h"
#include "database/sqlvalue.h"
#include "engine/mxdata.h"
#include "engine/scorerecorder.h"
#include "engine/simulatedstudent.h"
#include "support/fakeclock.h"
#include "support/scriptedprompter.h"
#include "support/scoresdb.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using mx::ScoreRecorder;

namespace {

// Whole seconds, so that the equality checks on dates read back don't depend on how fractions of a
// second are stored.
const QDateTime kMarked(QDate(2026, 3, 2), QTime(10, 15, 30));

// A value that yields no date becomes an invalid QDateTime, so a comparison with a real date fails
// as an ordinary test failure.
QDateTime dateOf(const QVariant& v) { return db::sqlvalue::toDateTime(v).value_or(QDateTime()); }

// An engine whose current student is `student`, with the login lists on that
// student's teacher and row (as after a login).
void logIn(mxData& engine, qint32 student)
{
    // The student is made current before the lists are loaded. The teacher's number is then read
    // from the student's row, because the list of students is queried by teacher and can't be
    // opened without it.
    engine.setCurrentStudentNumber(student);
    auto& de = db::deMirthel();
    de.closeRecordset(QStringLiteral("rsqLoginTeachers"));
    de.qLoginTeachers();
    auto& teachers = de.rsqLoginTeachers();
    auto& con = de.conReadOnly();
    auto own = con.query(QStringLiteral("SELECT \"Student_Teacher_No\" AS \"T\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                         {db::Param::lng(student)});
    const int teacherNo = own->value(QStringLiteral("T")).toInt();
    teachers.moveFirst();
    // Neither search loop checks for the end of the list. The student must exist and belong to a
    // listed teacher, or the cursor would run past the last row.
    while (teachers.value(QStringLiteral("Teacher_No")).toInt() != teacherNo)
        teachers.moveNext();
    de.closeRecordset(QStringLiteral("rsqStudents"));
    de.qStudents(teacherNo);
    auto& students = de.rsqStudents();
    students.moveFirst();
    while (students.value(QStringLiteral("Student_No")).toInt() != student)
        students.moveNext();
}

// Holds plain numbers only. A test that needs a Null level or status writes its list by hand with
// QVariant().
QList<QVariant> ints(std::initializer_list<int> v) { return QList<QVariant>(v.begin(), v.end()); }

// PostgreSQL: the server process of a connection.
int backendPid(db::Connection& con)
{
    // Must be asked on the very connection to be watched. It is itself a statement, so it has to
    // run before the one whose text is wanted.
    return con.query(QStringLiteral("SELECT pg_backend_pid() AS \"P\""))->value(QStringLiteral("P")).toInt();
}

// The text of the statement the server process `pid` ran last, as the
// server shows it to the owner.
QString lastProgramStatement(EngineDb& data, int pid)
{
    // Has to run on another connection than the one watched, otherwise the server would show this
    // very SELECT as the last statement.
    return data.row(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ?"), {db::Param::lng(pid)})
        ->value(QStringLiteral("query"))
        .toString();
}

} // namespace

// The first three tests call the static rules of ScoreRecorder with no database: weighting, the
// score row and what counts as a best. The others run once per engine: they add a student, let
// mxData record or mark, then read the rows back with separate queries, so that the engine's
// memory and the stored data are both checked. A slot whose _data is written inline needs only the
// engine column; the rest declare further columns. Each test sets up its own data and engine, and
// none relies on another having run.
class TestRecording : public QObject {
    Q_OBJECT
private slots:
    void weightOffsets_data();
    void weightOffsets();
    void scoreRows_data();
    void scoreRows();
    void bestRule_data();
    void bestRule();

    void readLevels_data() { testsupport::DbFixture::addEngineRows(); }
    void readLevels();
    void addScoreWritesOneRow_data() { testsupport::DbFixture::addEngineRows(); }
    void addScoreWritesOneRow();
    void addScoreFailureIsReported_data() { testsupport::DbFixture::addEngineRows(); }
    void addScoreFailureIsReported();
    void levelPassedKeepsItsFirstDate_data() { testsupport::DbFixture::addEngineRows(); }
    void levelPassedKeepsItsFirstDate();
    void updateMirthelBest_data();
    void updateMirthelBest();
    void updateMirthelWithoutRowWritesNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void updateMirthelWithoutRowWritesNothing();
    void getBestScoresRefreshesAfterANewBest_data() { testsupport::DbFixture::addEngineRows(); }
    void getBestScoresRefreshesAfterANewBest();
    void markingAStop_data() { testsupport::DbFixture::addEngineRows(); }
    void markingAStop();
    void markingEveryOperatorRisingAtOnce_data() { testsupport::DbFixture::addEngineRows(); }
    void markingEveryOperatorRisingAtOnce();
    void markingATooLongTest_data() { testsupport::DbFixture::addEngineRows(); }
    void markingATooLongTest();
    void markingWhenAWriteIsRefused_data();
    void markingWhenAWriteIsRefused();
    void markingWhileAnotherComputerHoldsTheDatabase_data();
    void markingWhileAnotherComputerHoldsTheDatabase();
    void markingAPupilRemovedMeanwhile_data() { testsupport::DbFixture::addEngineRows(); }
    void markingAPupilRemovedMeanwhile();
    void markingInsideATransaction_data() { testsupport::DbFixture::addEngineRows(); }
    void markingInsideATransaction();
    void markingWithUnreadLevelsStoresNothing_data() { testsupport::DbFixture::addEngineRows(); }
    void markingWithUnreadLevelsStoresNothing();
    void simulatedStudentGoesThroughTheMarking_data() { testsupport::DbFixture::addEngineRows(); }
    void simulatedStudentGoesThroughTheMarking();
};

void TestRecording::weightOffsets_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("offset");
    // Each offset is the number of questions in all the levels below: 3 for levels 1 to 3, then as
    // many as the level's number. Level 5 starts at 3 + 3 + 3 + 4 = 13. A full sheet at one level
    // thus weighs the same as none right at the next: 9 + 4 at level 4 is 13.
    const int offsets[] = {0, 3, 6, 9, 13, 18, 24, 31, 39, 48, 58, 69, 81};
    for (int level = 1; level <= 13; ++level)
        QTest::addRow("level %d", level) << level << offsets[level - 1];
    // From level 12 on, a level has 12 questions, so the offset grows evenly: 28 levels above 12
    // give 69 + 336 = 405.
    QTest::newRow("level 40") << 40 << 69 + 12 * 28;
}

void TestRecording::weightOffsets()
{
    QFETCH(int, level);
    QFETCH(int, offset);
    QCOMPARE(ScoreRecorder::weightOffset(level), offset);
    QCOMPARE(ScoreRecorder::weightedScore(level, 4), offset + 4);
}

void TestRecording::scoreRows_data()
{
    QTest::addColumn<QList<int>>("levels"); // M, A, S, D
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<int>("overallScore");
    QTest::addColumn<int>("overallLevel");
    QTest::addColumn<double>("overallPercent");
    // Three questions per operator at level 1, with the shares rounded to two decimals: 2 of 3 is
    // 0.67. The overall share is 6 right of 12.
    QTest::newRow("level 1 everywhere") << QList<int>{1, 1, 1, 1} << QList<int>{3, 2, 1, 0}
                                        << QList<int>{3, 2, 1, 0} << QList<double>{1.0, 0.67, 0.33, 0.0} << 6
                                        << 1 << 0.5;
    // Only multiplication carries an offset: 13 + 4 = 17. The overall level is 8 / 4 = 2, and the
    // overall share is 13 right of 5 + 3 + 3 + 3 = 14, which is 0.93. It is taken from the
    // questions, not from the mean of the four percents.
    QTest::newRow("level 5 multiplication") << QList<int>{5, 1, 1, 1} << QList<int>{4, 3, 3, 3}
                                            << QList<int>{17, 3, 3, 3} << QList<double>{0.8, 1.0, 1.0, 1.0}
                                            << 26 << 2 << 0.93;
    // With nothing right the score is the offsets alone, 6 + 9 + 9 + 13 = 37. The levels add up to
    // 16, which divides exactly by 4.
    QTest::newRow("levels 3, 4, 4, 5") << QList<int>{3, 4, 4, 5} << QList<int>{0, 0, 0, 0}
                                       << QList<int>{6, 9, 9, 13} << QList<double>{0, 0, 0, 0} << 37 << 4 << 0.0;
    // The levels add up to 15, so the mean of 3.75 is cut to 3 and not rounded to 4. The share is
    // 11 right of 15.
    QTest::newRow("levels 3, 4, 4, 4") << QList<int>{3, 4, 4, 4} << QList<int>{3, 4, 3, 1}
                                       << QList<int>{9, 13, 12, 10} << QList<double>{1.0, 1.0, 0.75, 0.25} << 44
                                       << 3 << 0.73;
}

void TestRecording::scoreRows()
{
    QFETCH(QList<int>, levels);
    QFETCH(QList<int>, right);
    QFETCH(QList<int>, scores);
    QFETCH(QList<double>, percents);
    QFETCH(int, overallScore);
    QFETCH(int, overallLevel);
    QFETCH(double, overallPercent);
    const auto r = ScoreRecorder::scoreRecord(42, {levels[0], levels[1], levels[2], levels[3]},
                                              {right[0], right[1], right[2], right[3]}, 77, kMarked);
    for (std::size_t k = 0; k < 4; ++k) {
        QCOMPARE(r.level[k], levels[int(k)]);
        QCOMPARE(r.score[k], scores[int(k)]);
        // QCOMPARE allows doubles only a tiny relative error, so an unrounded 0.6667 would fail
        // against 0.67. The rounding is part of what is tested.
        QCOMPARE(r.percent[k], percents[int(k)]);
    }
    QCOMPARE(r.overallScore, overallScore);
    QCOMPARE(r.overallLevel, overallLevel);
    QCOMPARE(r.overallPercent, overallPercent);
    QCOMPARE(r.studentNo, 42);
    QCOMPARE(r.time, 77);
}

void TestRecording::bestRule_data()
{
    QTest::addColumn<QVariant>("bestScore");
    QTest::addColumn<QVariant>("bestTime");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("beats");
    // At an equal score only a strictly shorter time wins. The rows below show that an equal time
    // doesn't, and that a higher score wins however long it took.
    QTest::newRow("120 in 140 beats 120 in 150") << QVariant(120) << QVariant(150) << 120 << 140 << true;
    QTest::newRow("120 in 150 does not") << QVariant(120) << QVariant(150) << 120 << 150 << false;
    QTest::newRow("120 in 160 does not") << QVariant(120) << QVariant(150) << 120 << 160 << false;
    QTest::newRow("121 in 290 does") << QVariant(120) << QVariant(150) << 121 << 290 << true;
    QTest::newRow("119 in 10 does not") << QVariant(120) << QVariant(150) << 119 << 10 << false;
    QTest::newRow("first test over the default 0") << QVariant(0) << QVariant(0) << 5 << 90 << true;
    // A new student's best is 0 in 0, and no time is below 0, so a test with nothing right can't
    // become a best.
    QTest::newRow("0 over the default 0") << QVariant(0) << QVariant(0) << 0 << 90 << false;
    // A Null best score is not treated as 0: no score beats it. A Null time matters only when the
    // scores are equal, because a higher score is decided without looking at the time.
    QTest::newRow("Null best") << QVariant() << QVariant(150) << 500 << 10 << false;
    QTest::newRow("Null time, equal score") << QVariant(120) << QVariant() << 120 << 10 << false;
    QTest::newRow("Null time, higher score") << QVariant(120) << QVariant() << 121 << 10 << true;
}

void TestRecording::bestRule()
{
    QFETCH(QVariant, bestScore);
    QFETCH(QVariant, bestTime);
    QFETCH(int, score);
    QFETCH(int, time);
    QFETCH(bool, beats);
    QCOMPARE(ScoreRecorder::beatsBest(bestScore, bestTime, score, time), beats);
}

void TestRecording::readLevels()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    // Four different cases at once, in the order M, A, S, D: a Null level and status, a level 0
    // with a low status, ordinary values, and a high level with status 0.
    const qint32 student = data.addStudent({QVariant(), 0, 7, 20}, {QVariant(), 1, 5, 0});

    mxData mx;
    // The spies have to be in place before the student is chosen, as choosing the student is what
    // emits the signals counted below.
    QSignalSpy levels(&mx, &mxData::LevelChanged);
    QSignalSpy paints(&mx, &mxData::PaintStatus);
    QSignalSpy hidden(&mx, &mxData::HideTestGrid);
    mx.setCurrentStudentNumber(student);

    QCOMPARE(hidden.count(), 1);
    // A Null level and a level 0 are both used as level 1.
    QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), (QList<int>{1, 1, 7, 20}));
    // The public status is the stored one less 3, so neutral is 0: Null is taken as 3 and gives 0,
    // 1 gives -2, 5 gives 2, 0 gives -3. Statuses are numbered from 1 here, while the signals and
    // RecordLevelPassed number the operators from 0.
    QCOMPARE((QList<int>{mx.PublicStatus(1), mx.PublicStatus(2), mx.PublicStatus(3), mx.PublicStatus(4)}),
             (QList<int>{0, -2, 2, -3}));
    QCOMPARE(mx.MaxLevel(), 20);
    QCOMPARE(mx.MaxQuestions(), 12);
    // Every label and status display is written twice: the impossible value,
    // then the student's.
    QCOMPARE(levels.count(), 8);
    QCOMPARE(levels.at(0), (QList<QVariant>{0, QStringLiteral("-1")}));
    QCOMPARE(levels.at(4), (QList<QVariant>{0, QStringLiteral("1")}));
    // The label shows the stored 0 although iALevel() answers 1, so the text emitted isn't always
    // the level in use. The Null of multiplication, by contrast, is shown as "1".
    QCOMPARE(levels.at(5), (QList<QVariant>{1, QStringLiteral("0")}));
    QCOMPARE(levels.at(7), (QList<QVariant>{3, QStringLiteral("20")}));
    QCOMPARE(paints.count(), 8);
    // The reset status is 99, which the same subtraction of 3 turns into 96. The second argument
    // is the operator's index.
    QCOMPARE(paints.at(0), (QList<QVariant>{96, 0}));
    QCOMPARE(paints.at(4), (QList<QVariant>{0, 0}));
    QCOMPARE(paints.at(7), (QList<QVariant>{-3, 3}));

    // The same student again reloads nothing.
    levels.clear();
    paints.clear();
    mx.setCurrentStudentNumber(student);
    // This spy isn't cleared with the other two, so its count runs on: still 1 here, and 2 after
    // the next change of student.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(levels.isEmpty());
    QVERIFY(paints.isEmpty());

    // A student number without a row keeps the reset values.
    mx.setCurrentStudentNumber(student + 1000);
    QCOMPARE(hidden.count(), 2);
    // Four signals and not eight: only the reset values are sent, as there is no row to follow
    // them. The level getters still answer 1, never the -1 of the label, while Status() gives the
    // raw 99.
    QCOMPARE(levels.count(), 4);
    QCOMPARE(mx.iDLevel(), 1);
    QCOMPARE(mx.MaxLevel(), 1);
    QCOMPARE(mx.Status(1), 99);
}

void TestRecording::addScoreWritesOneRow()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    const qint32 student = data.addStudent(ints({5, 1, 12, 20}), ints({3, 3, 3, 3}));
    mxData mx;
    mx.setCurrentStudentNumber(student);

    int total = -1;
    // The right answers are not in the M, A, S, D order of the levels above. Subtraction and
    // addition get different counts here, so swapping them would show in the total and in the
    // columns.
    mx.AddScore(95, 4, 7, 2, 11, total, kMarked); // M, S, A, D
    // Offsets 13, 0, 69 and 165 plus the right answers 4, 2, 7 and 11 make 17 + 2 + 76 + 176 =
    // 271. Level 20 lies eight levels of 12 questions above level 12.
    QCOMPARE(total, 17 + 2 + (69 + 7) + (69 + 12 * 8 + 11));

    auto rs = data.row(QStringLiteral("SELECT * FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                       {db::Param::lng(student)});
    QCOMPARE(rs->recordCount(), 1);
    auto v = [&](const char* column) { return rs->value(QLatin1String(column)); };
    QCOMPARE(dateOf(v("Maths_Date")), kMarked);
    QCOMPARE(v("Maths_MLvl").toInt(), 5);
    QCOMPARE(v("Maths_MScore").toInt(), 17);
    QCOMPARE(v("Maths_MPct").toDouble(), 0.8);
    QCOMPARE(v("Maths_ALvl").toInt(), 1);
    QCOMPARE(v("Maths_AScore").toInt(), 2);
    QCOMPARE(v("Maths_APct").toDouble(), 0.67);
    QCOMPARE(v("Maths_SLvl").toInt(), 12);
    QCOMPARE(v("Maths_SScore").toInt(), 76);
    // 7 of 12 is 0.583, kept as 0.58; 11 of 12 for division is 0.917, kept as 0.92.
    QCOMPARE(v("Maths_SPct").toDouble(), 0.58);
    QCOMPARE(v("Maths_DLvl").toInt(), 20);
    QCOMPARE(v("Maths_DScore").toInt(), 176);
    QCOMPARE(v("Maths_DPct").toDouble(), 0.92);
    QCOMPARE(v("Maths_Time").toInt(), 95);
    QCOMPARE(v("Maths_OScore").toInt(), total);
    QCOMPARE(v("Maths_OLvl").toInt(), 9); // 38 / 4 rounded down
    QCOMPARE(v("Maths_OPct").toDouble(), 0.75); // 24 of 32

    // The date is a real date-time: it compares as one in SQL.
    auto later = data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\" WHERE \"Maths_Date\" > ? "
                                         "AND \"Maths_Date\" < ?"),
                          {db::Param::date(kMarked.addSecs(-1)), db::Param::date(kMarked.addDays(1))});
    // Both bounds are strict and the lower one is a second early, so the row at kMarked itself is
    // counted.
    QCOMPARE(later->value(QStringLiteral("N")).toInt(), 1);
}

void TestRecording::addScoreFailureIsReported()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    // Collects the messages the engine would show, so a test can check their number, title and
    // text. Without one, a test expects no message.
    ScriptedPrompter prompter;
    mxData mx;
    QSignalSpy busy(&mx, &mxData::Busy);
    mx.setCurrentStudentNumber(987654); // no such student: the scores table refuses the row

    int total = -1;
    mx.AddScore(60, 3, 3, 3, 3, total, kMarked);
    // The unknown student stays at level 1, where the offset is 0, so the total is just the 12
    // right answers.
    QCOMPARE(total, 12); // still computed
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, QStringLiteral("Error Adding Score"));
    QCOMPARE(prompter.asked[0].icon, ui::Icon::Exclamation);
    QCOMPARE(prompter.asked[0].buttons, ui::Buttons::Ok);
    // Only the form is checked, an error number (perhaps negative), a colon and some text, because
    // the wording differs between the two databases.
    QVERIFY2(prompter.asked[0].text.contains(QRegularExpression(QStringLiteral("^-?\\d+: .+"))),
             qPrintable(prompter.asked[0].text));
    // The busy pointer is back before the message.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.last().first().toBool(), false);
    auto rs = data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""));
    QCOMPARE(rs->value(QStringLiteral("N")).toInt(), 0);
}

void TestRecording::levelPassedKeepsItsFirstDate()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    const qint32 student = data.addStudent(ints({6, 6, 6, 6}), ints({3, 3, 3, 3}));
    mxData mx;
    mx.setCurrentStudentNumber(student);

    // No date is passed, so the one stored comes from the clock, which the test moves. The
    // arguments are the level, then the operator counted from 0.
    mx.RecordLevelPassed(6, 2);
    clock.advance(3 * 24 * 3600 * 1000LL);
    mx.RecordLevelPassed(6, 2); // passed again after falling back
    mx.RecordLevelPassed(6, 1); // another operator

    auto rs = data.row(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE \"Student_No\" = ? ORDER BY \"Level_Operator\""),
                       {db::Param::lng(student)});
    // Three calls give two rows: student, level and operator together identify a pass, and
    // repeating one adds nothing.
    QCOMPARE(rs->recordCount(), 2);
    rs->moveFirst();
    QCOMPARE(rs->value(QStringLiteral("Level_Operator")).toInt(), 1);
    // This operator was recorded after the clock moved, so it bears the later date while the other
    // keeps the first.
    QCOMPARE(dateOf(rs->value(QStringLiteral("Level_Passed_Date"))), clock.now());
    rs->moveNext();
    QCOMPARE(rs->value(QStringLiteral("Level_Operator")).toInt(), 2);
    QCOMPARE(rs->value(QStringLiteral("Level_No")).toInt(), 6);
    QCOMPARE(dateOf(rs->value(QStringLiteral("Level_Passed_Date"))), kMarked);
    QVERIFY(rs->isNull(QStringLiteral("Level_Certificate_Date")));
}

void TestRecording::updateMirthelBest_data()
{
    // The engine column has to be added first, as the values of each row below are streamed in the
    // order the columns were declared.
    testsupport::DbFixture::addEngineColumn();
    QTest::addColumn<bool>("qualifies");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("best");
    struct Case {
        const char* name;
        bool qualifies;
        int score;
        int time;
        bool best;
    };
    // All are measured against a best of 120 in 150. The last one would beat it easily and fails
    // only because the test doesn't qualify, so the qualification is checked apart from the score.
    const Case cases[] = {
        {"120 in 140", true, 120, 140, true},  {"120 in 150", true, 120, 150, false},
        {"120 in 160", true, 120, 160, false}, {"121 in 290", true, 121, 290, true},
        {"too long, 500 in 100", false, 500, 100, false},
    };
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", testsupport::DbFixture::engineName(engine), c.name)
                << engine << c.qualifies << c.score << c.time << c.best;
}

void TestRecording::updateMirthelBest()
{
    QFETCH(db::Engine, engine);
    QFETCH(bool, qualifies);
    QFETCH(int, score);
    QFETCH(int, time);
    QFETCH(bool, best);
    ENGINE_DB(data, engine);
    const qint32 student = data.addStudent(ints({4, 4, 4, 4}), ints({3, 3, 3, 3}), 120, 150);
    mxData mx;
    mx.setCurrentStudentNumber(student);
    bool up = false;
    bool down = false;
    // These change the engine's statuses from 3 to 4 and from 3 to 2. The row still holds the old
    // values until UpdateMirthel writes them.
    mx.IncStatus(mx::Multiplication, up);
    mx.DecStatus(mx::Division, down);

    bool bestScore = false;
    // The time comes before the score in this call, the reverse of beatsBest. Both are ints, so
    // the compiler won't notice a swap.
    mx.UpdateMirthel(kMarked, qualifies, time, score, bestScore);
    QCOMPARE(bestScore, best);
    QCOMPARE(mx.BestRefreshPending(), best);

    auto rs = data.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {db::Param::lng(student)});
    // Levels and statuses are written whether or not the test was a best.
    QCOMPARE(rs->value(QStringLiteral("Student_MStatus")).toInt(), 4);
    QCOMPARE(rs->value(QStringLiteral("Student_DStatus")).toInt(), 2);
    QCOMPARE(rs->value(QStringLiteral("Student_ALevel")).toInt(), 4);
    // Score, time and date change together or not at all. The date stays Null until a first best
    // sets it.
    QCOMPARE(rs->value(QStringLiteral("Student_BestScore")).toInt(), best ? score : 120);
    QCOMPARE(rs->value(QStringLiteral("Student_BestTime")).toInt(), best ? time : 150);
    if (best)
        QCOMPARE(dateOf(rs->value(QStringLiteral("Student_BestDate"))), kMarked);
    else
        QVERIFY(rs->isNull(QStringLiteral("Student_BestDate")));

    // A flag passed in true stays true.
    bool stays = true;
    // The call only ever sets the flag and never clears it, so a caller who wants to know about
    // one test has to start from false.
    mx.UpdateMirthel(kMarked, false, time, score, stays);
    QVERIFY(stays);
}

void TestRecording::updateMirthelWithoutRowWritesNothing()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    ScriptedPrompter prompter;
    mxData mx;
    mx.setCurrentStudentNumber(555555);
    bool best = false;
    // 900 would beat any best of this fixture, so the flag stays false only because the student
    // has no row. The refresh must not be left pending either, or it would look for a best that
    // was never stored.
    mx.UpdateMirthel(kMarked, true, 100, 900, best);
    QVERIFY(!best);
    QVERIFY(!mx.BestRefreshPending());
    QVERIFY(prompter.asked.isEmpty()); // silent
    auto rs = data.row(QStringLiteral("SELECT MAX(\"Student_BestScore\") AS \"B\" FROM \"mxStudents\""));
    // With no students at all, MAX gives Null, which toInt() turns into 0, and the check still
    // holds.
    QVERIFY(rs->value(QStringLiteral("B")).toInt() < 900);
}

void TestRecording::getBestScoresRefreshesAfterANewBest()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    // The students on either side have other bests, so reading a wrong row of the list would show.
    data.addStudent(ints({1, 1, 1, 1}), ints({3, 3, 3, 3}), 10, 100);
    const qint32 student = data.addStudent(ints({1, 1, 1, 1}), ints({3, 3, 3, 3}), 50, 200);
    data.addStudent(ints({1, 1, 1, 1}), ints({3, 3, 3, 3}), 70, 300);
    mxData mx;
    logIn(mx, student);

    // A recognisable date, to prove that GetBestScores leaves the caller's date alone when the
    // stored one is Null. Callers must therefore set it beforehand.
    QDateTime date(QDate(1999, 1, 1), QTime(0, 0));
    int score = -1;
    int time = -1;
    mx.GetBestScores(student, date, score, time);
    QCOMPARE(score, 50);
    QCOMPARE(time, 200);
    QCOMPARE(date, QDateTime(QDate(1999, 1, 1), QTime(0, 0))); // Null date: kept

    bool best = false;
    mx.UpdateMirthel(kMarked, true, 180, 60, best);
    QVERIFY(best);
    // The list loaded at login still holds 50 in 200. The pending flag set by UpdateMirthel makes
    // this call read the new values, after which the flag is down again.
    mx.GetBestScores(student, date, score, time);
    QCOMPARE(score, 60);
    QCOMPARE(time, 180);
    QCOMPARE(date, kMarked);
    QVERIFY(!mx.BestRefreshPending());
    // The refresh has to put the list back on the same student, since other code reads the current
    // row of this shared recordset.
    QCOMPARE(db::deMirthel().rsqStudents().value(QStringLiteral("Student_No")).toInt(), student);

    // A change of student clears a pending refresh.
    mx.UpdateMirthel(kMarked, true, 170, 60, best);
    QVERIFY(mx.BestRefreshPending());
    mx.setCurrentStudentNumber(student + 1);
    QVERIFY(!mx.BestRefreshPending());
}

void TestRecording::markingAStop()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    // M about to rise, A about to fall, S at level 1 about to bottom out, D neutral.
    const qint32 student = data.addStudent(ints({4, 3, 1, 10}), ints({5, 1, 1, 3}));
    mxData mx;
    QVERIFY(mx.InitialiseVars());
    mx.setCurrentStudentNumber(student);
    mx.SetTestTime();
    QCOMPARE(mx.TestTime(), 45 + 45 + 45 + 60);
    // The sheet has 4 + 3 + 3 + 10 = 20 questions, and the boundary lies between 11 and 10.
    QVERIFY(!mx::MarkingPath::isQuickFinish(mx, 11));
    QVERIFY(mx::MarkingPath::isQuickFinish(mx, 10));

    mx::MarkedSheet sheet;
    sheet.elapsed = mx.TestTime(); // exactly on time qualifies
    sheet.scoreDate = kMarked;
    sheet.right[mx::Multiplication] = 4; // 4 of 4 passes
    sheet.right[mx::Addition] = 1;       // 1 of 3 fails
    sheet.right[mx::Subtraction] = 2;    // 2 of 3 passes at level 1... but status 1 restarts at 4
    sheet.right[mx::Division] = 8;       // 8 of 10 fails against 0.85
    const mx::MarkingOutcome out = mx.MarkTest(sheet);

    QVERIFY(out.qualified);
    // Weighted with the levels held during the test: 13 + 7 + 2 + 56 = 78. Taking the levels after
    // marking would give other offsets.
    QCOMPARE(out.totalScore, (4 + 9) + (1 + 6) + 2 + (8 + 48));
    QVERIFY(out.personalBest);
    QVERIFY(out.anyUp);
    QVERIFY(out.anyDown);
    QVERIFY(out.operators[mx::Multiplication].passed && out.operators[mx::Multiplication].levelUp);
    QVERIFY(!out.operators[mx::Addition].passed && out.operators[mx::Addition].levelDown);
    // Passing the sheet and rising a level are separate results: a pass below status 5 only moves
    // the status.
    QVERIFY(out.operators[mx::Subtraction].passed && !out.operators[mx::Subtraction].levelUp);
    QVERIFY(!out.operators[mx::Division].passed && !out.operators[mx::Division].levelDown);
    QCOMPARE(out.operators[mx::Multiplication].levelBefore, 4);
    QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), (QList<int>{5, 2, 1, 10}));

    // The score row carries the levels of the test, not the new ones.
    auto score = data.row(QStringLiteral("SELECT * FROM \"mxMathsScores\""));
    QCOMPARE(score->recordCount(), 1);
    QCOMPARE(score->value(QStringLiteral("Maths_MLvl")).toInt(), 4);
    QCOMPARE(score->value(QStringLiteral("Maths_ALvl")).toInt(), 3);
    auto passed = data.row(QStringLiteral("SELECT * FROM \"mxLevelsPassed\""));
    // Only multiplication rose, so it alone has a row. Subtraction passed its questions too, but
    // that doesn't complete the level.
    QCOMPARE(passed->recordCount(), 1);
    QCOMPARE(passed->value(QStringLiteral("Level_No")).toInt(), 4);
    QCOMPARE(passed->value(QStringLiteral("Level_Operator")).toInt(), 0);
    auto row = data.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {db::Param::lng(student)});
    QCOMPARE(row->value(QStringLiteral("Student_MLevel")).toInt(), 5);
    // A new level starts at the neutral status 3.
    QCOMPARE(row->value(QStringLiteral("Student_MStatus")).toInt(), 3);
    QCOMPARE(row->value(QStringLiteral("Student_ALevel")).toInt(), 2);
    // A pass from below neutral doesn't climb one step from 1 to 2. It starts again from 3 and
    // ends at 4.
    QCOMPARE(row->value(QStringLiteral("Student_SStatus")).toInt(), 4);
    QCOMPARE(row->value(QStringLiteral("Student_DStatus")).toInt(), 2);
    QCOMPARE(row->value(QStringLiteral("Student_BestScore")).toInt(), out.totalScore);
    QCOMPARE(row->value(QStringLiteral("Student_BestTime")).toInt(), sheet.elapsed);
}

// The most a test can raise: every operator, each at a level of its own, one
// of them passed before (its first date stays). On PostgreSQL the whole test
// goes in as the one statement prepared at login.
void TestRecording::markingEveryOperatorRisingAtOnce()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked.addDays(-7));
    // Every status is 5, so one pass raises each operator. The four levels differ so that a mix-up
    // between operators would show in the rows.
    const qint32 student = data.addStudent(ints({2, 3, 4, 5}), ints({5, 5, 5, 5}));
    mxData mx;
    QVERIFY(mx.InitialiseVars());
    mx.setCurrentStudentNumber(student);
    mx.RecordLevelPassed(4, 2); // subtraction's level 4, a week ago
    // Brings the clock to kMarked, the same moment as the date on the sheet, so the dates below
    // don't depend on which of the two is stored.
    clock.advance(7 * 24 * 3600 * 1000LL);
    mx.SetTestTime();

    mx::MarkedSheet sheet;
    sheet.elapsed = mx.TestTime();
    sheet.scoreDate = kMarked;
    for (int i : mx::kOperators)
        sheet.right[i] = mx::SheetParameters::questionsFor(mx.Level(i));
    // Fetched before the marking because it runs a statement of its own on this connection, which
    // would otherwise be the last one seen. SQLite has no server process and the 0 is never used.
    const int programPid = engine == db::Engine::PostgreSQL ? backendPid(db::deMirthel().conTestUpdates()) : 0;
    const mx::MarkingOutcome out = mx.MarkTest(sheet);
    for (int i : mx::kOperators)
        QVERIFY(out.operators[i].levelUp);

    auto passed = data.row(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE \"Student_No\" = ? "
                                          "ORDER BY \"Level_Operator\""),
                           {db::Param::lng(student)});
    // Four and not five: subtraction at level 4 was already there and is neither added again nor
    // overwritten.
    QCOMPARE(passed->recordCount(), 4);
    passed->moveFirst();
    for (int op = 0; op < 4; ++op, passed->moveNext()) {
        QCOMPARE(passed->value(QStringLiteral("Level_Operator")).toInt(), op);
        // Operators 0 to 3 are M, A, S, D: levels 2, 3, 4, 5 before the test.
        QCOMPARE(passed->value(QStringLiteral("Level_No")).toInt(), op + 2);
        QCOMPARE(dateOf(passed->value(QStringLiteral("Level_Passed_Date"))), op == 2 ? kMarked.addDays(-7) : kMarked);
    }
    auto row = data.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {db::Param::lng(student)});
    QCOMPARE((QList<int> {row->value(QStringLiteral("Student_MLevel")).toInt(),
                          row->value(QStringLiteral("Student_ALevel")).toInt(),
                          row->value(QStringLiteral("Student_SLevel")).toInt(),
                          row->value(QStringLiteral("Student_DLevel")).toInt()}),
             (QList<int> {3, 4, 5, 6}));
    QCOMPARE(row->value(QStringLiteral("Student_MStatus")).toInt(), 3);

    if (engine == db::Engine::PostgreSQL) {
        // Nothing of the test took the step-by-step way, which only a failed
        // single call would have needed: the last statement the program's
        // connection ran is the one call of the server's record_test (the
        // step-by-step way ends with update_student_after_test).
        QCOMPARE(lastProgramStatement(data, programPid).count(QStringLiteral("\"record_test\"(")), 1);
    }
}

void TestRecording::markingATooLongTest()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    const qint32 student = data.addStudent(ints({2, 2, 2, 2}), ints({5, 5, 3, 3}));
    mxData mx;
    QVERIFY(mx.InitialiseVars());
    mx.setCurrentStudentNumber(student);
    mx.SetTestTime();

    mx::MarkedSheet sheet;
    // One over the limit is enough to disqualify; exactly on the limit still qualifies, as
    // markingAStop shows.
    sheet.elapsed = mx.TestTime() + 1;
    sheet.scoreDate = kMarked;
    for (int i : mx::kOperators)
        sheet.right[i] = 3; // all right, but too late
    const mx::MarkingOutcome out = mx.MarkTest(sheet);

    QVERIFY(!out.qualified);
    QVERIFY(!out.personalBest);
    QVERIFY(!out.anyUp);
    // Level 2 has an offset of 3, and 3 right on each of four operators gives 24. Lateness affects
    // passing and the best, not the score.
    QCOMPARE(out.totalScore, 4 * (3 + 3)); // recorded with its real answers
    for (int i : mx::kOperators)
        QVERIFY(!out.operators[i].passed);
    // Multiplication falls from 5 and subtraction from 3, yet both end at 2, public -1: a fail
    // from above neutral starts again from 3, just as a pass from below does.
    QCOMPARE(mx.PublicStatus(mx::Multiplication), -1);
    QCOMPARE(mx.PublicStatus(mx::Subtraction), -1);
    auto score = data.row(QStringLiteral("SELECT \"Maths_OScore\" FROM \"mxMathsScores\""));
    QCOMPARE(score->value(QStringLiteral("Maths_OScore")).toInt(), 24);
    auto row = data.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {db::Param::lng(student)});
    // 24 in this time would beat the initial 0, but a test that doesn't qualify can't be a best.
    QCOMPARE(row->value(QStringLiteral("Student_BestScore")).toInt(), 0);
    QCOMPARE(row->value(QStringLiteral("Student_MStatus")).toInt(), 2);
}

// A student about to rise in multiplication and fall in addition, and the
// sheet that does both.
struct RiseAndFall {
    // The student added and made the engine's current one; false when the
    // engine cannot start.
    static bool start(EngineDb& data, mxData& mx, qint32& student)
    {
        // Multiplication at status 5 is one pass from rising, addition at status 1 one fail from
        // falling, the others are neutral. The best of 0 in 0 lets any score above 0 become a
        // best.
        student = data.addStudent(ints({4, 3, 2, 2}), ints({5, 1, 3, 3}), 0, 0);
        if (!mx.InitialiseVars())
            return false;
        // The student comes first, since the time limit is worked out from that student's levels.
        mx.setCurrentStudentNumber(student);
        mx.SetTestTime();
        return true;
    }
    static mx::MarkedSheet sheet(const mxData& mx)
    {
        mx::MarkedSheet sheet;
        // Taken from the engine, so start() has to have run. Being exactly on the limit, the sheet
        // qualifies.
        sheet.elapsed = mx.TestTime();
        sheet.scoreDate = kMarked;
        // 4 of 4 and 0 of 3, then 3 of 3 twice. Once stored, levels 4, 3, 2, 2 become 5, 2, 2, 2
        // and statuses 5, 1, 3, 3 become 3, 3, 4, 4.
        sheet.right[mx::Multiplication] = 4;
        sheet.right[mx::Addition] = 0;
        sheet.right[mx::Subtraction] = 3;
        sheet.right[mx::Division] = 3;
        return sheet;
    }
};

void TestRecording::markingWhenAWriteIsRefused_data()
{
    testsupport::DbFixture::addEngineColumn();
    QTest::addColumn<QString>("table"); // taken away before the Stop
    QTest::addColumn<bool>("stored");   // the test is in, with the student row
    QTest::addColumn<QString>("title"); // of the one message
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const char* name = testsupport::DbFixture::engineName(engine);
        QTest::addRow("%s: score row", name) << engine << QStringLiteral("mxMathsScores") << false << QStringLiteral("Error Adding Score");
        // The only refusal that leaves the rest of the test stored, and its message bears the
        // application's title and not that of a failed score.
        QTest::addRow("%s: level passed", name) << engine << QStringLiteral("mxLevelsPassed") << true << ui::appTitle();
        QTest::addRow("%s: student row", name) << engine << QStringLiteral("mxStudents") << false << QStringLiteral("Error Adding Score");
    }
}

// One step of the recording refused by the database: a refused level passed
// is reported and the rest stored; a refused score or student row stores
// nothing of the test, and the student's levels and statuses stay as they
// were, in the database and in the engine.
void TestRecording::markingWhenAWriteIsRefused()
{
    QFETCH(db::Engine, engine);
    QFETCH(QString, table);
    QFETCH(bool, stored);
    QFETCH(QString, title);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    ScriptedPrompter prompter;
    mxData mx;
    qint32 student = 0;
    QVERIFY(RiseAndFall::start(data, mx, student));
    // Renamed and not dropped, so that the rows can still be examined afterwards. It has to come
    // after start(), which reads the student's row from the table.
    data.owner().execute(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%1_gone\"").arg(table));
    // Gives the name a table has now: with "mxStudents" taken away, source("mxStudents") is
    // "mxStudents_gone" and the other two keep their names.
    auto source = [&](const char* t) { return QString::fromLatin1(t) + (table == QLatin1String(t) ? "_gone" : ""); };

    const mx::MarkingOutcome out = mx.MarkTest(RiseAndFall::sheet(mx));

    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].title, title);
    QVERIFY2(prompter.asked[0].text.contains(QRegularExpression(QStringLiteral("^-?\\d+: .+"))),
             qPrintable(prompter.asked[0].text));
    QCOMPARE(out.totalScore, (4 + 9) + (0 + 6) + (3 + 3) + (3 + 3));
    // Each operator's passed flag tells how the sheet was judged, even if nothing could be stored.
    // Whether a level really moved is told by anyUp and anyDown, which follow the stored result.
    QVERIFY(out.operators[mx::Multiplication].passed); // the sheet is judged all the same
    QCOMPARE(out.anyUp, stored);
    QCOMPARE(out.anyDown, stored);
    QCOMPARE(out.personalBest, stored);
    const QList<int> levelsAfter = stored ? QList<int>{5, 2, 2, 2} : QList<int>{4, 3, 2, 2};
    const QList<int> statusesAfter = stored ? QList<int>{3, 3, 4, 4} : QList<int>{5, 1, 3, 3};
    // The engine has to agree with the database. If it kept the new levels after a refused write,
    // the next test would be set and weighted by levels the student doesn't have.
    QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), levelsAfter);
    QCOMPARE((QList<int>{mx.Status(1), mx.Status(2), mx.Status(3), mx.Status(4)}), statusesAfter);
    QCOMPARE(mx.BestRefreshPending(), stored);

    auto count = [&](const QString& from) {
        return data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM ") + from)->value(QStringLiteral("N")).toInt();
    };
    QCOMPARE(count(QStringLiteral("\"%1\"").arg(source("mxMathsScores"))), stored ? 1 : 0);
    // Empty in all three cases: either this table refused the row, or the pass was undone together
    // with the rest of the test.
    QCOMPARE(count(QStringLiteral("\"%1\"").arg(source("mxLevelsPassed"))), 0);
    auto row = data.row(QStringLiteral("SELECT * FROM \"%1\" WHERE \"Student_No\" = ?").arg(source("mxStudents")),
                        {db::Param::lng(student)});
    QCOMPARE((QList<int>{row->value(QStringLiteral("Student_MLevel")).toInt(),
                         row->value(QStringLiteral("Student_ALevel")).toInt(),
                         row->value(QStringLiteral("Student_SLevel")).toInt(),
                         row->value(QStringLiteral("Student_DLevel")).toInt()}),
             levelsAfter);
    QCOMPARE((QList<int>{row->value(QStringLiteral("Student_MStatus")).toInt(),
                         row->value(QStringLiteral("Student_AStatus")).toInt(),
                         row->value(QStringLiteral("Student_SStatus")).toInt(),
                         row->value(QStringLiteral("Student_DStatus")).toInt()}),
             statusesAfter);
    // The initial 0 remains when the test was refused, although its score would have been a best.
    QCOMPARE(row->value(QStringLiteral("Student_BestScore")).toInt(), stored ? out.totalScore : 0);
}

// Another computer holds the student's row (PostgreSQL) or the whole scores
// file (SQLite). Let go after longer than one lock wait: the marking keeps
// trying and the test is stored, nothing said. Held past the patience: one
// message that the database is busy (the whole file, on SQLite), nothing
// stored, and no wait without end.
void TestRecording::markingWhileAnotherComputerHoldsTheDatabase_data()
{
    testsupport::DbFixture::addEngineColumn();
    QTest::addColumn<int>("holdMs");     // 0: until the marking is over
    QTest::addColumn<int>("patienceMs"); // how long the marking keeps trying
    for (db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const char* name = testsupport::DbFixture::engineName(engine);
        // Let go 1.5 s after a single lock wait has run out, so the first attempt fails and only a
        // further one within the full patience can succeed.
        QTest::addRow("%s, let go after one wait", name) << engine << db::kLockWaitMs + 1500 << db::kBusyPatienceMs;
        QTest::addRow("%s, held past the patience", name) << engine << 0 << 1000;
    }
}

void TestRecording::markingWhileAnotherComputerHoldsTheDatabase()
{
    QFETCH(db::Engine, engine);
    QFETCH(int, holdMs);
    QFETCH(int, patienceMs);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    ScriptedPrompter prompter;
    mxData mx;
    qint32 student = 0;
    QVERIFY(RiseAndFall::start(data, mx, student));
    db::setBusyPatienceMs(patienceMs);
    // The patience applies to the whole program, so it is put back on every way out, including a
    // failed QVERIFY that returns early. Otherwise later tests would run with the short one.
    const auto patienceBack = qScopeGuard([] { db::setBusyPatienceMs(db::kBusyPatienceMs); });

    std::atomic<bool> holding = false;
    std::atomic<bool> marked = false;
    std::atomic<bool> failed = false;
    std::thread other([&] {
        try {
            // A connection of its own, under a unique name and used only in this thread, so the
            // two sides meet in the database alone.
            db::Connection con(testsupport::DbFixture::uniqueName(QStringLiteral("other-computer")));
            con.open(data.ownerTarget(), db::Access::ReadWrite);
            con.transaction([&] {
                // The column doesn't matter to the marking. An update inside an open transaction
                // is enough to lock the row on PostgreSQL and the whole file against other writers
                // on SQLite.
                con.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Year\" = 4 WHERE \"Student_No\" = ?"),
                            {db::Param::lng(student)});
                // Set only after the UPDATE has gone through, so the lock is surely held when the
                // main thread starts marking.
                holding = true;
                QElapsedTimer held;
                held.start();
                // At most 20 s: a wait without end shows as a failure.
                while (!marked && held.elapsed() < (holdMs > 0 ? holdMs : 20000))
                    QThread::msleep(20);
            });
        } catch (const db::Error&) {
            failed = true;
        }
    });
    // Watches both flags: if the other thread fails before it gets the lock, holding never turns
    // true.
    while (!holding && !failed)
        QThread::msleep(10);
    if (failed) {
        // Joined before QFAIL returns from the function, because destroying a std::thread that is
        // still joinable ends the program.
        other.join();
        QFAIL("the other computer could not hold the row");
    }
    QElapsedTimer waited;
    waited.start();
    const mx::MarkingOutcome out = mx.MarkTest(RiseAndFall::sheet(mx));
    const qint64 waitedMs = waited.elapsed();
    // Has to be set before the join. In the case that holds until the marking is over, the other
    // thread would otherwise sit out its 20 s.
    marked = true;
    other.join();

    const int scores =
        data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""))->value(QStringLiteral("N")).toInt();
    if (holdMs > 0) {
        // value(0) and not [0]: on success the list is empty, and the message may be put together
        // even then.
        QVERIFY2(prompter.asked.isEmpty(), qPrintable(prompter.asked.value(0).text));
        QVERIFY2(waitedMs >= db::kLockWaitMs, qPrintable(QString::number(waitedMs))); // it did wait past one try
        QCOMPARE(scores, 1);
        QVERIFY(out.anyUp && out.anyDown);
        QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), (QList<int>{5, 2, 2, 2}));
        return;
    }
    QCOMPARE(prompter.titles(), QStringList {QStringLiteral("Error Adding Score")});
    const QString text = prompter.asked[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("%1: The scores database is busy").arg(db::Error::kBusy)), qPrintable(text));
    QVERIFY2(text.contains(engine == db::Engine::SQLite ? QStringLiteral("the whole scores file")
                                                        : QStringLiteral("the same records")),
             qPrintable(text));
    // Even with the patience used up, one attempt lasts a whole lock wait. The 500 ms margin keeps
    // the bound clearly below two waits.
    QVERIFY2(waitedMs < 2 * db::kLockWaitMs - 500, qPrintable(QString::number(waitedMs))); // one wait, not two
    QCOMPARE(scores, 0);
    QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), (QList<int>{4, 3, 2, 2}));
}

// A pupil removed by another computer while logged in here: the test is
// refused, and the message says so in a teacher's words, not the
// database's.
void TestRecording::markingAPupilRemovedMeanwhile()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    ScriptedPrompter prompter;
    mxData mx;
    qint32 student = 0;
    QVERIFY(RiseAndFall::start(data, mx, student));
    // The engine still holds the levels read at login, so it only finds out when it tries to store
    // the test.
    data.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                         {db::Param::lng(student)});

    const mx::MarkingOutcome out = mx.MarkTest(RiseAndFall::sheet(mx));

    QCOMPARE(prompter.titles(), QStringList {QStringLiteral("Error Adding Score")});
    // The whole text is compared, number included, so a change of wording in the program has to be
    // made here too.
    QCOMPARE(prompter.asked[0].text,
             QStringLiteral("%1: This pupil has been removed from the scores database by another computer since "
                            "logging in, so this test could not be stored.")
                 .arg(db::Error::kStatement));
    QVERIFY(!out.anyUp && !out.personalBest);
    QCOMPARE(data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""))->value(QStringLiteral("N")).toInt(),
             0);
}

// A student whose row could not be read when chosen has no known levels: a
// test marked for them stores nothing rather than placeholder levels and
// statuses over their row.
void TestRecording::markingWithUnreadLevelsStoresNothing()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    ScriptedPrompter prompter;
    const qint32 student = data.addStudent(ints({4, 3, 2, 2}), ints({5, 1, 3, 3}), 0, 0);
    mxData mx;
    QVERIFY(mx.InitialiseVars());
    // What the program reads is made unreadable for a moment: the table,
    // or on a classroom login the classroom schema's view of it (a view
    // follows its table through a rename).
    const bool classroom = db::deMirthel().conTestUpdates().isClassroom();
    // Only the kind and schema differ: the texts become ALTER TABLE "mxStudents" or ALTER VIEW
    // "mirthel_classroom"."mxStudents", each with the same RENAME.
    const QString read = classroom ? QStringLiteral("VIEW \"mirthel_classroom\".") : QStringLiteral("TABLE ");
    data.owner().execute(QStringLiteral("ALTER %1\"mxStudents\" RENAME TO \"mxStudents_gone\"").arg(read));
    mx.setCurrentStudentNumber(student);
    // The name is restored before the marking, so every write would now succeed. The refusal must
    // come from the engine knowing that it never read the levels.
    data.owner().execute(QStringLiteral("ALTER %1\"mxStudents_gone\" RENAME TO \"mxStudents\"").arg(read));
    mx.SetTestTime();

    const mx::MarkingOutcome out = mx.MarkTest(RiseAndFall::sheet(mx));

    // One message in all: the failed read when the student was chosen shows none, and the marking
    // reports it.
    QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Error Adding Score")});
    QVERIFY(!out.anyUp && !out.anyDown && !out.personalBest);
    QCOMPARE(data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""))->value(QStringLiteral("N")).toInt(),
             0);
    auto row = data.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_No\" = ?"), {db::Param::lng(student)});
    // The row as it was added. Writing the engine's reset values would have cost the student every
    // level.
    QCOMPARE((QList<int>{row->value(QStringLiteral("Student_MLevel")).toInt(),
                         row->value(QStringLiteral("Student_ALevel")).toInt(),
                         row->value(QStringLiteral("Student_MStatus")).toInt(),
                         row->value(QStringLiteral("Student_AStatus")).toInt()}),
             (QList<int>{4, 3, 5, 1}));
}

// Marked inside a transaction of the update connection (as the setup tool
// builds a demo history), each test runs under a savepoint: a refused test
// leaves the tests before it, and the outer transaction still commits.
void TestRecording::markingInsideATransaction()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    FakeClock clock(kMarked);
    ScriptedPrompter prompter;
    mxData mx;
    qint32 student = 0;
    QVERIFY(RiseAndFall::start(data, mx, student));
    auto& con = db::deMirthel().conTestUpdates();
    con.transaction([&] {
        mx.MarkTest(RiseAndFall::sheet(mx));
        // Changed inside the open transaction on purpose: the second test fails in the database
        // after the first has been written but not yet committed.
        mx.setCurrentStudentNumber(987654); // no such student: refused
        mx.MarkTest(RiseAndFall::sheet(mx));
        // A refused test that rolled back the whole transaction would show here. A failure returns
        // from the lambda only, so the checks after it still run.
        QVERIFY(con.inTransaction());
    });
    QVERIFY(!con.inTransaction());
    QCOMPARE(prompter.titles(), QStringList {QStringLiteral("Error Adding Score")});
    auto scores = data.row(QStringLiteral("SELECT \"Maths_Student_No\" FROM \"mxMathsScores\""));
    QCOMPARE(scores->recordCount(), 1);
    QCOMPARE(scores->value(QStringLiteral("Maths_Student_No")).toInt(), student);
    auto passed = data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxLevelsPassed\""));
    // The rise of the first test; the refused one adds none.
    QCOMPARE(passed->value(QStringLiteral("N")).toInt(), 1);
    auto row = data.row(QStringLiteral("SELECT \"Student_MLevel\" FROM \"mxStudents\" WHERE \"Student_No\" = ?"),
                        {db::Param::lng(student)});
    QCOMPARE(row->value(QStringLiteral("Student_MLevel")).toInt(), 5);
}

void TestRecording::simulatedStudentGoesThroughTheMarking()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(data, engine);
    const qint32 student = data.addStudent(ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    mxData mx;
    QVERIFY(mx.InitialiseVars());
    mx.setCurrentStudentNumber(student);
    // A fixed seed makes the pupil's tests the same on each run.
    sys::random().seed(5);
    mx::SimulatedStudent pupil(mx);
    QDateTime when = kMarked;
    for (int k = 0; k < 12; ++k) {
        pupil.takeTest(when, mx::Ability{1.0, 2.0});
        when = when.addDays(1);
    }
    // Always right and quick: three passes a level on every operator.
    QCOMPARE((QList<int>{mx.iMLevel(), mx.iALevel(), mx.iSLevel(), mx.iDLevel()}), (QList<int>{5, 5, 5, 5}));
    auto scores = data.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\""));
    QCOMPARE(scores->value(QStringLiteral("N")).toInt(), 12);
    auto passed = data.row(QStringLiteral("SELECT * FROM \"mxLevelsPassed\" WHERE \"Level_No\" = 1 AND \"Level_Operator\" = 3"));
    QCOMPARE(passed->recordCount(), 1);
    // The third daily test completes level 1, two days after the first. No fake clock is set here,
    // so the date must come from the one given to takeTest.
    QCOMPARE(dateOf(passed->value(QStringLiteral("Level_Passed_Date"))), kMarked.addDays(2));
}

MIRTHEL_TEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
