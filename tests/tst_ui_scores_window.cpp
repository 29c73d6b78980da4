// The scores page inside the main window: a teacher in admin mode moves
// through their students with the toolbar's chooser; the page follows the
// chosen student while the scores button is pressed, and only then.
#include "main/testmain.h"
#include "mainwindow/scores/scoresframes.h"
#include "mainwindow/scores/scorespage.h"
#include "tst_ui_mainwindow_fixture.h"

#include <QTreeWidget>

namespace {

// The time of day is fixed at ten, so two dates made here differ by their day alone.
QDateTime at(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(10, 0)); }

// Overall scores of a student's history, newest first.
QStringList history(ScoresPage* page)
{
    // Reads column 1 of the top-level rows from top to bottom, so the list keeps the order on
    // screen; a page without rows gives an empty list.
    QStringList scores;
    for (int i = 0; i < page->lvwScores()->topLevelItemCount(); ++i)
        scores << page->lvwScores()->topLevelItem(i)->text(1);
    return scores;
}

} // namespace

class TestUiScoresWindow : public QObject {
    Q_OBJECT
private slots:
    void chooserRefreshesOnlyWhileScoresPressed();
    void teacherWithoutPupilsSeesNobodysFigures();
};

// Walks through four states: login, next student with the scores page in front, previous student
// with another page in front, and back to the scores. The figures of the two students differ
// everywhere, so a page left on the wrong student can't pass.
void TestUiScoresWindow::chooserRefreshesOnlyWhileScoresPressed()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    db::Connection& owner = database.owner();
    // The year starts before both score dates, 1 and 2 October 2025, so both scores fall within
    // it.
    owner.execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_YearStartDate\" = ?"),
                  {db::Param::date(at(2025, 9, 1))});
    // The sample teacher's two students, in the chooser's order: the sample
    // student, then the pupil.
    const qint32 sample = owner.query(QStringLiteral("SELECT MIN(\"Student_No\") AS \"N\" FROM \"mxStudents\""))
                              ->value(QStringLiteral("N"))
                              .toInt();
    // Writes a student's figures in two places: the best score on the student's own row and one
    // record in the history. The time goes only to the row, so the 111 and 222 expected below
    // can't have come from the history record.
    const auto setBest = [&](qint32 student, int score, const QDateTime& date, int time) {
        owner.execute(QStringLiteral("UPDATE \"mxStudents\" SET \"Student_BestScore\" = ?, \"Student_BestDate\" = ?, "
                                     "\"Student_BestTime\" = ? WHERE \"Student_No\" = ?"),
                      {db::Param::integer(qint16(score)), db::Param::date(date), db::Param::integer(qint16(time)),
                       db::Param::lng(student)});
        db::ScoreRecord test;
        test.studentNo = student;
        test.date = date;
        test.overallScore = score;
        db::deMirthel().addScore(test);
    };
    setBest(sample, 150, at(2025, 10, 1), 111);
    // 250 beats the sample student's 150, which is why the pupil is expected at rank 1 in the
    // class and the sample student at rank 2.
    setBest(rig.pupilNo, 250, at(2025, 10, 2), 222);

    MainToolbar& bar = rig.toolbar();
    auto click = [&](const char* key) { bar.button(QString::fromLatin1(key))->trigger(); };
    // The mode comes first, then the teacher, then that teacher's password; only then is the login
    // button clicked.
    rig.login().obMode(1)->click();
    rig.chooseTeacher();
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("sample"));
    rig.login().cmdLogin()->click();
    QCOMPARE(rig.engine.CurrentStudentNumber(), sample);

    ScoresPage* page = rig.window->scoresPage();
    QVERIFY(page);
    BestFrame* best = page->frameYourBest();
    click("mscores");
    QCOMPARE(rig.window->frontPage(), 2);
    QCOMPARE(history(page), QStringList {QStringLiteral("150")});
    QCOMPARE(best->lblBestTime()->text(), QStringLiteral("111"));

    // Scores button pressed: the next student shows at once.
    click("nextStudent");
    // The student is checked before the page, which tells a chooser that didn't move from a page
    // that didn't follow.
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    QCOMPARE(best->title(), QStringLiteral("Your Best Test Pupil:"));
    QCOMPARE(history(page), QStringList {QStringLiteral("250")});
    QCOMPARE(best->lblBestScore()->text(), QStringLiteral("250"));
    QCOMPARE(best->lblBestTime()->text(), QStringLiteral("222"));
    QCOMPARE(page->frameRank()->lblRank(RankFrame::Class)->text(), QStringLiteral("1"));

    // Another page in front: choosing refreshes nothing ...
    click("admin");
    // The order matters: with the admin page already in front, the current student goes back to
    // the sample while the page must keep the pupil's 250 and 222.
    click("prevStudent");
    QCOMPARE(rig.engine.CurrentStudentNumber(), sample);
    QCOMPARE(history(page), QStringList {QStringLiteral("250")});
    QCOMPARE(best->lblBestTime()->text(), QStringLiteral("222"));

    // ... until the scores button is pressed again.
    click("mscores");
    QCOMPARE(best->title(), QStringLiteral("Your Best Sample Student:"));
    QCOMPARE(history(page), QStringList {QStringLiteral("150")});
    QCOMPARE(best->lblBestTime()->text(), QStringLiteral("111"));
    QCOMPARE(page->frameRank()->lblRank(RankFrame::Class)->text(), QStringLiteral("2"));
    // value(0) gives a default entry when nothing was asked, so building the failure text doesn't
    // read past the end of an empty list.
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));
}

// A teacher without pupils in admin mode: nobody is chosen, so the scores
// page shows no ranks and no best, and the graph says nobody is chosen.
void TestUiScoresWindow::teacherWithoutPupilsSeesNobodysFigures()
{
    ENGINE_DB(database, db::Engine::SQLite);
    // The teacher goes in before the rig is built, and no student is assigned to them. The
    // password is stored as a hash, while the login further down types the plain text.
    database.owner().execute(
        QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                       "\"Teacher_Password\") VALUES ('Mr', 'Empty', 'Room', ?)"),
        {db::Param::text(db::hashPassword(QStringLiteral("room")))});
    database.owner().execute(QStringLiteral("UPDATE \"mxControl\" SET \"Control_SchoolRankLimit\" = 10, "
                                            "\"Control_YearStartDate\" = ?"),
                             {db::Param::date(at(2025, 9, 1))});
    WindowRig rig(database);

    rig.login().obMode(1)->click();
    QListView* teachers = rig.login().dlTeachers();
    // The row is found by its displayed text, because the list's order and the number given to the
    // new teacher aren't known here.
    for (int row = 0; row < teachers->model()->rowCount(); ++row)
        if (teachers->model()->index(row, teachers->modelColumn()).data().toString().contains(QLatin1String("Empty"))) {
            teachers->setFocus();
            teachers->setCurrentIndex(teachers->model()->index(row, teachers->modelColumn()));
        }
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("room"));
    rig.login().cmdLogin()->click();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));
    QCOMPARE(rig.toolbar().comboUser()->count(), 0);
    // -1 stands for nobody chosen, in step with the empty chooser above.
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);

    rig.toolbar().button(QStringLiteral("mscores"))->trigger();
    ScoresPage* page = rig.window->scoresPage();
    QCOMPARE(rig.window->frontPage(), 2);
    QVERIFY(page->frameRank()->isVisible());
    // All three ranks must be blank. Comparing with QString() accepts null and empty text alike,
    // but not a "0".
    for (int r = 0; r < 3; ++r)
        QCOMPARE(page->frameRank()->lblRank(r)->text(), QString());
    BestFrame* best = page->frameYourBest();
    QCOMPARE((QStringList {best->lblBestDate()->text(), best->lblBestScore()->text(), best->lblBestTime()->text()}),
             QStringList(3, QString()));
    QCOMPARE(page->lvwScores()->topLevelItemCount(), 0);

    rig.toolbar().button(QStringLiteral("mgraph"))->trigger();
    // The chart is found by object name and its title read as a property, so the test needs no
    // chart header.
    QWidget* chart = rig.window->grphScores()->findChild<QWidget*>(QStringLiteral("mscScores"));
    QVERIFY(chart);
    QCOMPARE(chart->property("title").toString(), QStringLiteral("Overall Progress - no pupil chosen"));
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(rig.prompter.asked.value(0).text));
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
MIRTHEL_TEST_MAIN(TestUiScoresWindow)
#include "tst_ui_scores_window.moc"
