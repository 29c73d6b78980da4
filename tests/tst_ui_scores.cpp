// The scores page on a fresh scores database: the history, the detail of
// the chosen test, the personal best and the ranks of the engine's current
// student as RefreshScores fills them, its errors, and the page's layout.
#include "main/testmain.h"
#include "database/dataenvironment.h"
#include "database/recordset.h"
#include "engine/mxdata.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "mainwindow/scores/scoresframes.h"
#include "mainwindow/scores/scorespage.h"
#include "forms/schoolsettingsname.h"
#include "support/fakeclock.h"
#include "support/inlanguage.h"
#include "support/scoresdb.h"
#include "support/scriptedprompter.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QStyle>
#include <QtTest>

using db::Param;

namespace {

// The default hour of 10 is what the history tests see as "10:00:00". Tests that check a day
// boundary pass their own hour and minute.
QDateTime at(int year, int month, int day, int hour = 10, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Stands for an empty database field. student() and setControl() test it with isNull() and bind a
// null of the column's own type.
QVariant none() { return QVariant(); }

// A school on the page's database, a page showing it, and the login state
// (chosen teacher and student) that the page reads.
class ScoresRig {
public:
    // The page is built and laid out before the host is shown, so it appears with its parent. The
    // rank frame's isVisible() checks depend on that, because a widget under a hidden window is
    // never visible.
    explicit ScoresRig(EngineDb& database, bool school = true)
        : m_db(database)
    {
        // The delivered sample student takes no part in these rankings.
        m_db.owner().execute(QStringLiteral("DELETE FROM \"mxStudents\""));
        // Gives each test a school rank limit of 10 and a school year starting on 1 September
        // 2025. A test that needs other values calls setControl() again before it refreshes.
        setControl(10, at(2025, 9, 1, 0));
        engine.InitialiseVars();
        page = new ScoresPage(engine, school, &host);
        host.resize(1400, 800);
        page->setGeometry(7, 40, 1380, 750);
        page->SetupScoreList();
        host.show();
    }

    qint32 teacher(const QString& last)
    {
        m_db.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                            "\"Teacher_LName\") VALUES ('Ms', 'Pat', ?)"),
                             {Param::text(last)});
        // The key is read back right after the insert, while the new row still has the highest
        // number.
        return lastKey(QStringLiteral("Teacher_No"), QStringLiteral("mxTeachers"));
    }

    // A student with a personal best; a null bestDate is "no best yet".
    qint32 student(qint32 teacher, const QString& first, int year, int best, const QVariant& bestDate,
                   int bestTime = 120)
    {
        // The six parameters follow the order of the question marks; the last name is fixed, so
        // titles read "Ben Pupil". Year, best score and best time are narrowed to 16 bits, so
        // values must stay within 32767; the largest used here is 2500.
        m_db.owner().execute(
            QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", \"Student_Year\", "
                           "\"Student_Teacher_No\", \"Student_BestScore\", \"Student_BestDate\", "
                           "\"Student_BestTime\") VALUES (?, 'Pupil', ?, ?, ?, ?, ?)"),
            {Param::text(first), Param::integer(qint16(year)), Param::lng(teacher), Param::integer(qint16(best)),
             bestDate.isNull() ? Param::null(Param::Type::Date) : Param::date(bestDate.toDateTime()),
             Param::integer(qint16(bestTime))});
        return lastKey(QStringLiteral("Student_No"), QStringLiteral("mxStudents"));
    }

    // Test number n of a student: multiplication level n, score 10 n,
    // percentages 0.25 0.5 0.75 1, overall score 100 n.
    void score(qint32 student, const QDateTime& date, int n)
    {
        // The values differ by operator row, so a box filled from the wrong row shows up. For n =
        // 25 the levels are 25 to 28, the scores 250 to 253, the time 125 and the overall score
        // 2500. The student's personal best is given separately, to student().
        db::ScoreRecord s;
        s.studentNo = student;
        s.date = date;
        s.level = {n, n + 1, n + 2, n + 3};
        s.score = {10 * n, 10 * n + 1, 10 * n + 2, 10 * n + 3};
        s.percent = {0.25, 0.5, 0.75, 1.0};
        s.time = 100 + n;
        s.overallScore = 100 * n;
        s.overallLevel = n;
        s.overallPercent = 0.5;
        db::deMirthel().addScore(s);
    }

    void setControl(const QVariant& limit, const QVariant& yearStart)
    {
        // There is no WHERE clause, so the update reaches whatever rows the control table holds.
        // Either value may be null, which is how the tests express a limit or year start that was
        // not set.
        m_db.owner().execute(
            QStringLiteral("UPDATE \"mxControl\" SET \"Control_SchoolRankLimit\" = ?, \"Control_YearStartDate\" = ?"),
            {limit.isNull() ? Param::null(Param::Type::Long) : Param::lng(limit.toInt()),
             yearStart.isNull() ? Param::null(Param::Type::Date) : Param::date(yearStart.toDateTime())});
    }

    // The teacher and student chosen on the login page: the login
    // recordsets stand on their rows and the engine holds the student.
    void choose(qint32 teacher, qint32 student)
    {
        // Both recordsets are closed before they are opened again, because a test may choose a
        // second student or add rows between choices. The student is handed to the engine last,
        // once the recordset stands on the right row. A failing QVERIFY returns from this helper,
        // not from the test that called it.
        db::DataEnvironment& de = db::deMirthel();
        de.closeRecordset(QStringLiteral("rsqLoginTeachers"));
        de.qLoginTeachers();
        QVERIFY(de.rsqLoginTeachers().findFirst(QStringLiteral("Teacher_No"), teacher));
        de.closeRecordset(QStringLiteral("rsqStudents"));
        de.qStudents(teacher);
        QVERIFY(de.rsqStudents().findFirst(QStringLiteral("Student_No"), student));
        engine.setCurrentStudent(&de.rsqStudents());
    }

    void refresh() { page->RefreshScores(); }

    QTreeWidget* list() const { return page->lvwScores(); }
    // Texts of one column from top to bottom, so comparing the whole list checks the order and the
    // number of rows as well as the values.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts << list()->topLevelItem(i)->text(c);
        return texts;
    }
    // Level, percent and score of operator row 0 to 3.
    QStringList detailRow(int row) const
    {
        ScoreDetailFrame* f = page->Frame1();
        return {f->txtScoreLevel(row)->text(), f->txtScorePercent(row)->text(), f->txtScore(row)->text()};
    }
    // Puts the boxes in one flat list, three for each of the four operator rows, so a blank detail
    // equals twelve empty strings.
    QStringList allDetailBoxes() const
    {
        QStringList texts;
        for (int row = 0; row < 4; ++row)
            texts << detailRow(row);
        return texts;
    }
    // Index 0 is the rank in the class, 1 in the school year and 2 in the whole school. In home
    // mode index 2 holds the one rank that is shown.
    QString rank(int index) const { return page->frameRank()->lblRank(index)->text(); }
    QString bestDate() const { return page->frameYourBest()->lblBestDate()->text(); }
    // Counts over the rig's whole life, since the prompter keeps what it was asked; a second
    // refresh that repeats a message gives 2.
    int messagesAbout(const QString& start) const
    {
        int n = 0;
        for (const auto& a : prompter.asked)
            n += a.text.startsWith(start);
        return n;
    }

    // The fixed time makes 2026 the current year, which decides the fallback date of 1 January
    // 2026 when no year start is set. Clock and prompter are declared before the engine and the
    // host, so they exist first and are destroyed last.
    FakeClock clock {at(2026, 3, 2, 9)};
    ScriptedPrompter prompter;
    mx::mxData engine;
    // Owns the page as its child. Being declared after the engine, it is destroyed before it, so
    // the page never outlives the engine it was given.
    QWidget host;
    ScoresPage* page = nullptr;

private:
    // Takes the highest key as that of the row just inserted. This holds as long as keys rise and
    // nothing else inserts into the table in between.
    qint32 lastKey(const QString& key, const QString& table)
    {
        return m_db.row(QStringLiteral("SELECT MAX(\"%1\") AS \"K\" FROM \"%2\"").arg(key, table))
            ->value(QStringLiteral("K"))
            .toInt();
    }

    // Held by reference, so the database must outlive the rig. The tests ensure this by declaring
    // the database first.
    EngineDb& m_db;
};

// The opening of the message, for use with messagesAbout(). The full text, which goes on to name
// the year, is compared with yearStartUnsetMessage().
const QString kYearStartUnset =
    QStringLiteral("Rankings are calculated from the current year start date, which has not been set.");

} // namespace

// Each test makes its own database and rig, so none depends on rows left by another. Tests whose
// data function calls addEngineRows() run once for each engine row; the others name SQLite
// directly or have a table of their own cases.
class TestUiScores : public QObject {
    Q_OBJECT
private slots:
    // The expected dates, such as "25/01/2026 10:00:00", are in British form. A test that changes
    // the default locale must put this one back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void studentWithoutScores_data() { testsupport::DbFixture::addEngineRows(); }
    void studentWithoutScores();
    void historyShowsTheNewestTwenty_data() { testsupport::DbFixture::addEngineRows(); }
    void historyShowsTheNewestTwenty();
    void clickingARowShowsItsDetail();
    void spanishDatesAndPercentages_data() { testsupport::DbFixture::addEngineRows(); }
    void spanishDatesAndPercentages();
    void schoolRankLimit_data();
    void schoolRankLimit();
    void bestDateShownFromSecondJanuary2000_data();
    void bestDateShownFromSecondJanuary2000();
    void emptyOrZeroLimitHidesTheRanks_data();
    void emptyOrZeroLimitHidesTheRanks();
    void unsetYearStartCountsFromFirstJanuary_data() { testsupport::DbFixture::addEngineRows(); }
    void unsetYearStartCountsFromFirstJanuary();
    void bestBeforeYearStartWalksTheWholeClass_data() { testsupport::DbFixture::addEngineRows(); }
    void bestBeforeYearStartWalksTheWholeClass();
    void homeModeShowsOneRankAmongAllUsers();
    void failedRefreshKeepsWhatWasShown_data() { testsupport::DbFixture::addEngineRows(); }
    void failedRefreshKeepsWhatWasShown();
    void listAndFramesFollowThePage();
};

// Shows a student with a test first and then one without, so that stale rows or detail texts would
// be noticed.
void TestUiScores::studentWithoutScores()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    // Ana's best of 1 October 2025 falls after the year start, so it counts in the rankings and
    // puts Ben second in year and school below.
    const qint32 other = rig.student(t, QStringLiteral("Ana"), 3, 90, at(2025, 10, 1));
    rig.score(other, at(2025, 10, 1), 1);
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 0, none(), 0);
    rig.choose(t, other);
    rig.refresh(); // someone else's scores first: the boxes must not keep them
    QCOMPARE(rig.list()->topLevelItemCount(), 1);

    rig.choose(t, me);
    rig.refresh();
    QVERIFY(rig.prompter.asked.isEmpty());
    QCOMPARE(rig.list()->topLevelItemCount(), 0);
    QCOMPARE(rig.allDetailBoxes(), QStringList(12, QString()));
    // The boxes still wear the operator colours.
    const QColor colours[4] = {ui::vbColour(rig.engine.MColour()), ui::vbColour(rig.engine.AColour()),
                               ui::vbColour(rig.engine.SColour()), ui::vbColour(rig.engine.DColour())};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(rig.page->Frame1()->txtScore(row)->palette().color(QPalette::Base), colours[row]);
    QCOMPARE(rig.page->frameRank()->title(), QStringLiteral("Your Ranking Ben Pupil:"));
    QCOMPARE(rig.page->frameYourBest()->title(), QStringLiteral("Your Best Ben Pupil:"));
    QCOMPARE(rig.bestDate(), QString());
    // A missing best leaves the date blank, while score and time still show the zeros stored in
    // the student's row.
    QCOMPARE(rig.page->frameYourBest()->lblBestScore()->text(), QStringLiteral("0"));
    QCOMPARE(rig.page->frameYourBest()->lblBestTime()->text(), QStringLiteral("0"));
    // Without a best the student is in no class row: the walk counts them
    // all; year and school count their own row after the one best.
    QCOMPARE(rig.rank(0), QStringLiteral("1"));
    QCOMPARE(rig.rank(1), QStringLiteral("2"));
    QCOMPARE(rig.rank(2), QStringLiteral("2"));
}

// Twenty-five tests are stored for one student, so the five oldest must drop out and test 6
// becomes the last row.
void TestUiScores::historyShowsTheNewestTwenty()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 2500, at(2026, 1, 25), 125);
    const qint32 other = rig.student(t, QStringLiteral("Ana"), 3, 50, at(2026, 1, 5));
    // Recorded out of date order, with another student's test among them.
    for (int n : {3, 1, 2})
        rig.score(me, at(2026, 1, n), n);
    // Dated later than all of Ben's tests, this one would head the list with 9900 if the history
    // were not limited to the chosen student.
    rig.score(other, at(2026, 2, 1), 99);
    for (int n = 4; n <= 25; ++n)
        rig.score(me, at(2026, 1, n), n);
    rig.choose(t, me);
    rig.refresh();

    QStringList scores;
    // The expected column runs from 2500 down to 600, newest first, which is twenty entries.
    for (int n = 25; n >= 6; --n)
        scores << QString::number(100 * n);
    QCOMPARE(rig.column(1), scores);
    // The date in the locale's general date form: short date, long time.
    QCOMPARE(rig.column(0).first(), QStringLiteral("25/01/2026 10:00:00"));
    QCOMPARE(rig.list()->topLevelItem(0)->text(2), QStringLiteral("50%"));
    QCOMPARE(rig.list()->topLevelItem(0)->text(3), QStringLiteral("125"));
    QCOMPARE(rig.list()->topLevelItem(0)->text(4), QStringLiteral("25"));
    // The newest is selected and detailed.
    QCOMPARE(rig.list()->currentItem(), rig.list()->topLevelItem(0));
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the QCOMPARE macro.
    QCOMPARE(rig.detailRow(0), (QStringList {"25", "25%", "250"}));
    QCOMPARE(rig.detailRow(1), (QStringList {"26", "50%", "251"}));
    QCOMPARE(rig.detailRow(2), (QStringList {"27", "75%", "252"}));
    QCOMPARE(rig.detailRow(3), (QStringList {"28", "100%", "253"}));
    // "100%" is read whole in its narrow box, the percent column in one
    // size; the levels keep the boxes' size.
    const QLineEdit* full = rig.page->Frame1()->txtScorePercent(3);
    // The text must fit the box's width less a frame on each side and 4 pixels more. The style is
    // asked for the frame width because it varies between platforms.
    const int frame = full->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, full);
    QVERIFY(QFontMetrics(full->font()).horizontalAdvance(full->text()) <= full->width() - 2 * frame - 4);
    QCOMPARE(rig.page->Frame1()->txtScorePercent(0)->font(), full->font());
    QCOMPARE(rig.page->Frame1()->txtScoreLevel(2)->font().pointSizeF(), 12.0);
    QCOMPARE(rig.bestDate(), QStringLiteral("Sunday 25 Jan 2026"));
    QCOMPARE(rig.page->frameYourBest()->lblBestScore()->text(), QStringLiteral("2500"));
    QCOMPARE(rig.page->frameYourBest()->lblBestTime()->text(), QStringLiteral("125"));

    // The page already exists when the locale changes, so this shows that a refresh formats dates
    // in the locale then in force. The British locale returns before the comparison, because a
    // failing QCOMPARE leaves the function at once and later tests would run in the American one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    rig.refresh();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(rig.column(0).first(), QStringLiteral("1/25/2026 10:00:00 AM"));
}

// Drives the list with real mouse and key events, so the check covers the path from a change of
// selection to the detail boxes and the summary recordset.
void TestUiScores::clickingARowShowsItsDetail()
{
    ENGINE_DB(database, db::Engine::SQLite);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 500, at(2026, 1, 5));
    for (int n = 1; n <= 5; ++n)
        rig.score(me, at(2026, 1, n), n);
    rig.choose(t, me);
    rig.refresh();

    // Rows count from the newest, so index 2 of tests 5, 4, 3, 2, 1 is test 3.
    QTreeWidgetItem* third = rig.list()->topLevelItem(2);
    // visualItemRect() gives viewport coordinates, so the click must be sent to the viewport and
    // not to the tree widget itself.
    QTest::mouseClick(rig.list()->viewport(), Qt::LeftButton, {}, rig.list()->visualItemRect(third).center());
    QCOMPARE(rig.list()->currentItem(), third);
    QCOMPARE(rig.detailRow(0), (QStringList {"3", "25%", "30"}));
    QCOMPARE(rig.detailRow(3), (QStringList {"6", "100%", "33"}));
    // The summary stands on the row shown.
    QCOMPARE(db::deMirthel().rsqScoreSummary().absolutePosition(), 3);

    // The arrow keys move the detail along.
    QTest::keyClick(rig.list(), Qt::Key_Down);
    // One row down is one test older, from test 3 to test 2.
    QCOMPARE(rig.detailRow(0).first(), QStringLiteral("2"));
    QVERIFY(rig.prompter.asked.isEmpty());
}

// The language is set after the rig is built and before the refresh, so the texts checked are
// those the refresh forms.
void TestUiScores::spanishDatesAndPercentages()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 2500, at(2026, 1, 25), 125);
    rig.score(me, at(2026, 1, 25, 14, 5), 25);
    rig.choose(t, me);
    const InLanguage spanish(QStringLiteral("es"));
    rig.refresh();

    // Spanish separates the number from the percent sign with a no-break space; an ordinary space
    // would not compare equal.
    const QString nbsp(QChar(0x00A0));
    QCOMPARE(rig.column(0).first(), QStringLiteral("25/1/2026 14:05:00"));
    QCOMPARE(rig.list()->topLevelItem(0)->text(2), QStringLiteral("50") + nbsp + QLatin1Char('%'));
    QCOMPARE(rig.detailRow(3), (QStringList {"28", QStringLiteral("100") + nbsp + QLatin1Char('%'), "253"}));
    // The widest percentage still read whole in its narrow box.
    const QLineEdit* full = rig.page->Frame1()->txtScorePercent(3);
    const int frame = full->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, full);
    QVERIFY(QFontMetrics(full->font()).horizontalAdvance(full->text()) <= full->width() - 2 * frame - 4);
    // Only the beginning and the end are compared, which leaves open how the month's abbreviation
    // is joined to the year.
    QVERIFY2(rig.bestDate().startsWith(QStringLiteral("domingo, 25 ene")), qPrintable(rig.bestDate()));
    QVERIFY(rig.bestDate().endsWith(QStringLiteral("2026")));
}

// With a limit of 5 the fifth place still shows its number and the sixth shows a dash, so the
// limit itself is included.
void TestUiScores::schoolRankLimit_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fifth") << 5 << "5";
    QTest::newRow("sixth") << 6 << "-";
}

void TestUiScores::schoolRankLimit()
{
    QFETCH(int, place);
    QFETCH(QString, shown);
    ENGINE_DB(database, db::Engine::SQLite);
    ScoresRig rig(database);
    rig.setControl(5, at(2025, 9, 1, 0));
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 elsewhere = rig.teacher(QStringLiteral("Kim"));
    qint32 me = 0;
    // Six students, best first; the first is in another class and year.
    for (int i = 1; i <= 6; ++i) {
        // The bests fall from 600 for S1 to 100 for S6, so i is also the place in the school. S1
        // has another teacher and year, which makes class and year ranks one less than the school
        // rank: S6 is 5, 5 and, being past the limit, "-".
        const qint32 s = rig.student(i == 1 ? elsewhere : t, QStringLiteral("S%1").arg(i), i == 1 ? 4 : 3,
                                     700 - 100 * i, at(2025, 10, i));
        if (i == place)
            me = s;
    }
    rig.choose(t, me);
    rig.refresh();
    QVERIFY(rig.page->frameRank()->isVisible());
    QCOMPARE(rig.rank(0), QString::number(place - 1));
    QCOMPARE(rig.rank(1), QString::number(place - 1));
    QCOMPARE(rig.rank(2), shown);
}

// Covers both sides of the boundary. The case at 23:59 shows that the whole of 1 January 2000
// counts as no best, whatever the time.
void TestUiScores::bestDateShownFromSecondJanuary2000_data()
{
    QTest::addColumn<QVariant>("best");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << none() << "";
    QTest::newRow("1 Jan 2000") << QVariant(at(2000, 1, 1, 0)) << "";
    QTest::newRow("1 Jan 2000, late") << QVariant(at(2000, 1, 1, 23, 59)) << "";
    QTest::newRow("2 Jan 2000") << QVariant(at(2000, 1, 2, 0)) << "Sunday 02 Jan 2000";
    QTest::newRow("30 Dec 1999") << QVariant(at(1999, 12, 30)) << "";
}

void TestUiScores::bestDateShownFromSecondJanuary2000()
{
    QFETCH(QVariant, best);
    QFETCH(QString, shown);
    ENGINE_DB(database, db::Engine::SQLite);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 321, best, 99);
    rig.choose(t, me);
    rig.refresh();
    QCOMPARE(rig.bestDate(), shown);
    // Score and time appear even when the date is blank. No test was recorded here, so they come
    // from the student's row and not from the history.
    QCOMPARE(rig.page->frameYourBest()->lblBestScore()->text(), QStringLiteral("321"));
    QCOMPARE(rig.page->frameYourBest()->lblBestTime()->text(), QStringLiteral("99"));
}

// Zero and null are separate cases because they are stored differently, yet both must mean that no
// ranks are shown.
void TestUiScores::emptyOrZeroLimitHidesTheRanks_data()
{
    QTest::addColumn<QVariant>("limit");
    QTest::newRow("0") << QVariant(0);
    QTest::newRow("empty") << none();
}

void TestUiScores::emptyOrZeroLimitHidesTheRanks()
{
    QFETCH(QVariant, limit);
    ENGINE_DB(database, db::Engine::SQLite);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 100, at(2025, 10, 1));
    rig.choose(t, me);
    rig.refresh();
    ScoreDetailFrame* detail = rig.page->Frame1();
    QVERIFY(rig.page->frameRank()->isVisible());
    // The frames are stacked without gaps: detail, ranks, personal best. These positions are the
    // starting point for the move checked below.
    QCOMPARE(rig.page->frameRank()->y(), detail->y() + detail->height());
    QCOMPARE(rig.page->frameYourBest()->y(), rig.page->frameRank()->y() + rig.page->frameRank()->height());

    // Without a limit the ranks go, year start or not, and the best moves up.
    rig.setControl(limit, none());
    rig.refresh();
    // isHidden() is true when the frame itself was hidden, whereas a negated isVisible() would
    // also pass if just its parent were not shown.
    QVERIFY(rig.page->frameRank()->isHidden());
    QCOMPARE(rig.page->frameYourBest()->y(), detail->y() + detail->height());
    // The year start is unset here too, yet nothing is asked: its message belongs to the ranks,
    // and they are not shown.
    QVERIFY(rig.prompter.asked.isEmpty());

    // A limit again brings them back.
    rig.setControl(3, at(2025, 9, 1, 0));
    rig.refresh();
    QVERIFY(rig.page->frameRank()->isVisible());
    QCOMPARE(rig.page->frameYourBest()->y(), rig.page->frameRank()->y() + rig.page->frameRank()->height());
}

void TestUiScores::unsetYearStartCountsFromFirstJanuary()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    rig.setControl(10, none());
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    // The bests fall from 100 to 70, so a wrong boundary changes Ben's rank: counting 31 December
    // would make him fourth, and leaving out midnight on 1 January would make him second.
    rig.student(t, QStringLiteral("Last year"), 3, 100, at(2025, 12, 31, 23, 59));
    rig.student(t, QStringLiteral("New year"), 3, 90, at(2026, 1, 1, 0, 0));
    rig.student(t, QStringLiteral("January"), 3, 80, at(2026, 1, 5));
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 70, at(2026, 2, 1));
    rig.choose(t, me);

    // Refreshes twice because the message must come each time while the year start is unset, not
    // just the first time.
    for (int refresh = 1; refresh <= 2; ++refresh) {
        rig.refresh();
        QCOMPARE(rig.messagesAbout(kYearStartUnset), refresh);
        const auto& asked = rig.prompter.asked.last();
        QCOMPARE(asked.text, ScoresPage::yearStartUnsetMessage(2026));
        // It sends the administrator to the dialog by the name it goes by.
        QVERIFY2(asked.text.contains(QStringLiteral("set it in %1 on the admin page").arg(ui::schoolSettingsName())),
                 qPrintable(asked.text));
        QVERIFY(asked.text.endsWith(
            QStringLiteral(", and in the meantime rankings will be calculated from 01 JAN 2026")));
        QCOMPARE(asked.icon, ui::Icon::Information);
        QCOMPARE(asked.buttons, ui::Buttons::Ok);
        QCOMPARE(asked.title, ui::appTitle());
        // The best of 31 December does not count; that of 1 January does.
        QCOMPARE(rig.rank(0), QStringLiteral("3"));
        QCOMPARE(rig.rank(1), QStringLiteral("3"));
        QCOMPARE(rig.rank(2), QStringLiteral("3"));
    }
}

void TestUiScores::bestBeforeYearStartWalksTheWholeClass()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    // The same values as the rig's own, repeated because the dates below are placed around this
    // boundary.
    rig.setControl(10, at(2025, 9, 1, 0));
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    // The school's best, set before this school year began.
    const qint32 me = rig.student(t, QStringLiteral("Ben"), 3, 900, at(2025, 8, 31, 23, 0));
    // Ana and Cy make up the class ranking: a best exactly on the year start counts, and Di has no
    // best date. The walk passes both without meeting Ben and ends at 2.
    rig.student(t, QStringLiteral("Ana"), 3, 90, at(2025, 10, 1));
    rig.student(t, QStringLiteral("Cy"), 3, 80, at(2025, 9, 1, 0));
    rig.student(t, QStringLiteral("Di"), 3, 0, none(), 0);
    rig.choose(t, me);
    rig.refresh();
    QVERIFY(rig.prompter.asked.isEmpty());
    // Not among the class rows: the walk ends after all of them.
    QCOMPARE(rig.rank(0), QStringLiteral("2"));
    // The own row counts whatever its date, and comes first.
    QCOMPARE(rig.rank(1), QStringLiteral("1"));
    QCOMPARE(rig.rank(2), QStringLiteral("1"));
}

void TestUiScores::homeModeShowsOneRankAmongAllUsers()
{
    ENGINE_DB(database, db::Engine::SQLite);
    // Passing false for school puts the page in home mode.
    ScoresRig rig(database, false);
    // With no year start a school page would ask about it; the empty prompter below shows that
    // home mode does not.
    rig.setControl(10, none());
    const qint32 family = rig.teacher(QStringLiteral("Home"));
    rig.student(family, QStringLiteral("Mum"), 0, 900, at(2010, 5, 1));       // any date counts at home
    rig.student(family, QStringLiteral("Dad"), 0, 800, none());               // no best date: not counted
    const qint32 me = rig.student(family, QStringLiteral("Kid"), 0, 500, at(2026, 2, 1));
    rig.student(family, QStringLiteral("Baby"), 0, 100, at(2026, 2, 2));
    rig.choose(family, me);
    rig.refresh();

    QVERIFY(rig.prompter.asked.isEmpty()); // no year start at home
    RankFrame* ranks = rig.page->frameRank();
    QVERIFY(ranks->isVisible());
    for (int i : {0, 1}) {
        QVERIFY(ranks->lblRankLabels(i)->isHidden());
        QVERIFY(ranks->lblRank(i)->isHidden());
    }
    QCOMPARE(ranks->lblRankLabels(2)->text(), QString());
    // Mum's 900 is ahead of Kid's 500 and Dad's 800 is left out, which gives 2. Counting Dad would
    // give 3.
    QCOMPARE(rig.rank(2), QStringLiteral("2"));
}

// The first refresh must succeed, to leave Ben's values on the page. The second is made to fail
// partway, and what each part then shows tells how far it got.
void TestUiScores::failedRefreshKeepsWhatWasShown()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    ScoresRig rig(database);
    const qint32 t = rig.teacher(QStringLiteral("Lee"));
    const qint32 ana = rig.student(t, QStringLiteral("Ana"), 3, 300, at(2025, 10, 1));
    const qint32 ben = rig.student(t, QStringLiteral("Ben"), 3, 200, at(2025, 10, 2));
    rig.score(ana, at(2025, 10, 1), 3);
    rig.score(ben, at(2025, 10, 2), 2);
    rig.choose(t, ben);
    rig.refresh();
    QCOMPARE(rig.rank(0), QStringLiteral("2"));

    // The ranking query the program reads is gone (a classroom login reads
    // the classroom schema's): the refresh stops at the ranks.
    database.owner().execute(db::deMirthel().conReadOnly().isClassroom()
                                 ? QStringLiteral("DROP VIEW \"%1\".\"qRank\"").arg(QLatin1String(db::schema::kClassroomSchema))
                                 : QStringLiteral("DROP VIEW \"qRank\""));
    // Ana has the higher best and would rank first, so a 2 still showing afterwards can only be
    // left over from Ben.
    rig.choose(t, ana);
    rig.refresh();
    QCOMPARE(rig.prompter.asked.size(), 1);
    const auto& asked = rig.prompter.asked.first();
    // Checks just the form, a number that may be negative, a colon and some text, because the
    // wording differs between database engines.
    QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d+: .+")).match(asked.text).hasMatch(), qPrintable(asked.text));
    QCOMPARE(asked.title, ui::appTitle());
    QCOMPARE(asked.buttons, ui::Buttons::Ok);
    QCOMPARE(asked.icon, ui::Icon::None);
    // What came before the ranks is Ana's; the ranks are still Ben's.
    QCOMPARE(rig.column(1), QStringList {QStringLiteral("300")});
    QCOMPARE(rig.detailRow(0).first(), QStringLiteral("3"));
    QCOMPARE(rig.page->frameYourBest()->lblBestScore()->text(), QStringLiteral("300"));
    QCOMPARE(rig.rank(0), QStringLiteral("2"));
    QCOMPARE(rig.rank(2), QStringLiteral("2"));
    // The failing path must also take back any override cursor; otherwise the whole application
    // would keep it.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestUiScores::listAndFramesFollowThePage()
{
    ENGINE_DB(database, db::Engine::SQLite);
    ScoresRig rig(database);
    ScoresPage* page = rig.page;
    QTreeWidget* list = rig.list();

    // Every caption fits its column, and a date as the history gives it fits
    // the date column.
    const QFontMetrics metrics(list->font());
    const QStringList captions {"Date", "Score", "Percent", "Time", "Level"};
    int columns = 0;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(list->columnWidth(i) > metrics.horizontalAdvance(captions[i]));
        columns += list->columnWidth(i);
    }
    QVERIFY(list->columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("2026-03-02 09:00")));
    QVERIFY(list->width() > columns);
    // The mask drops the vertical part of the alignment, so just the horizontal part is compared.
    QCOMPARE(list->headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));

    page->arrange();
    // The rig puts the page at x = 7, not 0, so the page's own offset shows in these positions and
    // leaving it out would fail the test.
    const int listLeft = page->x() + ui::twipsToPixelsX(10);
    QCOMPARE(list->geometry(), QRect(listLeft, 0, list->width(), page->height()));
    // Expected positions are worked out from the list's actual width, so they hold whatever font
    // the platform uses.
    const int frameLeft = 2 * listLeft + list->width() + page->x();
    QCOMPARE(page->Frame1()->x(), frameLeft);
    QCOMPARE(page->frameRank()->x(), frameLeft);
    QCOMPARE(page->frameYourBest()->x(), frameLeft);

    // A small screen's 8 pt font gives a narrower list and smaller boxes.
    const int wide = list->width();
    // The list is set up again after the font change, so its width is measured anew with the
    // smaller font and can be compared with the one kept in wide.
    page->applyFontSize(8);
    page->SetupScoreList();
    QVERIFY(list->width() < wide);
    QCOMPARE(page->Frame1()->txtScore(0)->font().pointSizeF(), 8.0);
    QCOMPARE(list->font().pointSizeF(), 8.0);
}

MIRTHEL_TEST_MAIN(TestUiScores)
#include "tst_ui_scores.moc"
