/*
 * Sets up one student with a live test page and lets a test drive it the way a user does. SheetRig
 * adds the student to the database it is handed, builds the page in a host widget, joins the
 * engine's signals to it, creates the Marking object and only then names the current student. A
 * test goes on through goAndWait and answerAll, a click on Stop runs the marking, and scoreRows
 * tells what reached the database. StubShell takes the place of the main window and keeps a record
 * that a test can compare.
 */
#pragma once
// A test page on its own, with the engine, clock, prompter and sounds of a
// test: the page, its sheet and the marking work on a fresh scores database
// through a shell that only notes what the page asked of it.
#include "base/appstate.h"
#include "buildconfig.h"
#include "engine/mxdata.h"
#include "forms/frmanimation.h"
#include "forms/sounds.h"
#include "mainwindow/shell/shell.h"
#include "mainwindow/testpage/counterframe.h"
#include "mainwindow/testpage/levelframe.h"
#include "mainwindow/testpage/marking.h"
#include "mainwindow/testpage/testclock.h"
#include "mainwindow/testpage/testpage.h"
#include "mainwindow/testpage/testsheet.h"
#include "support/fakeclock.h"
#include "support/scoresdb.h"
#include "support/scriptedprompter.h"
#include "support/scriptedrandom.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

// Requests are appended to calls in the order they arrive, so a test can check their sequence. The
// chooser names and the two enabled flags hold just the last value set, and the toolbar animation
// and layout requests leave no trace.
class StubShell final : public Shell {
public:
    void ClearCurrentStudent() override { calls << QStringLiteral("ClearCurrentStudent"); }
    void ShowUserBox() override { calls << QStringLiteral("ShowUserBox"); }
    void ShowStudentChooser() override { calls << QStringLiteral("ShowStudentChooser"); }
    void showNameBox() override { calls << QStringLiteral("showNameBox"); }
    void showStudentName() override { calls << QStringLiteral("showStudentName"); }
    void setChooserStudents(const QStringList& names) override { chooser = names; }
    void EnableStudentPages() override { calls << QStringLiteral("EnableStudentPages"); }
    void PlaceUserBox() override { calls << QStringLiteral("PlaceUserBox"); }
    void DisableLogin() override { loginEnabled = false; }
    void EnableLogin() override { loginEnabled = true; }
    void setScoresGraphEnabled(bool enabled) override { scoresGraphEnabled = enabled; }
    void clickToolbarButton(const QString& key) override { calls << QStringLiteral("click ") + key; }
    void chooseStudent(int index) override { calls << QStringLiteral("chooseStudent %1").arg(index); }
    // The bool is formatted as a number, so the entry reads "admin 1" or "admin 0".
    void showAccessMode(bool adminMode) override { calls << QStringLiteral("admin %1").arg(adminMode); }
    void showToolbarAnimation(bool) override {}
    void LayoutTestSheet() override {}
    void showPage(int index) override { calls << QStringLiteral("page %1").arg(index); }

    QStringList calls;
    QStringList chooser;
    bool loginEnabled = true;
    bool scoresGraphEnabled = true;
};

// The program folder of the tests: the media lie in the source tree.
inline void useSourceMedia() { app::state().helpFile = QStringLiteral(MIRTHEL_SOURCE_DIR "/media/mxhelp.qhc"); }

class SheetRig {
public:
    // levels and statuses in the order M, A, S, D.
    SheetRig(EngineDb& database, const QList<QVariant>& levels, const QList<QVariant>& statuses,
             int bestScore = 0)
        : m_db(database)
    {
        useSourceMedia();
        engine.InitialiseVars();
        studentNo = database.addStudent(levels, statuses, bestScore, 0);
        page = new TestPage(engine, shell, &host);
        page->setGeometry(0, 0, 1100, 700);
        host.resize(1100, 700);
        page->setBlankColour(host.palette().color(QPalette::Window));
        // The signals are joined before setCurrentStudentNumber below, so whatever the engine
        // emits while taking on the student already reaches the page.
        QObject::connect(&engine, &mx::mxData::PaintStatus, page, &TestPage::PaintStatus);
        QObject::connect(&engine, &mx::mxData::LevelChanged, page, [this](int index, const QString& text) {
            page->levelFrame(index)->levelLabel()->setText(text);
        });
        QObject::connect(&engine, &mx::mxData::HideTestGrid, page, &TestPage::hideSheet);
        marking = std::make_unique<Marking>(engine, *page, feedback);
        QObject::connect(page->cmdStop(), &QPushButton::clicked, marking.get(), &Marking::Stop);
        engine.setCurrentStudentNumber(studentNo);
        host.show();
        page->LayoutTestSheet();
    }

    QTableWidget* grid() const { return page->sheet().grid(); }
    QLineEdit* editBox() const { return page->sheet().editBox(); }
    TestSheet& sheet() const { return page->sheet(); }

    // Go, then `seconds` on the clock.
    void goAndWait(int seconds)
    {
        // The fake clock is moved forward in code, so no real time passes. Widening to qint64
        // before multiplying keeps a large number of seconds from overflowing int.
        page->cmdGo()->click();
        clock.advance(qint64(seconds) * 1000);
    }

    // Writes the right answer into every answer cell, or `wrong` ones.
    void answerAll(int wrongPerOperator = 0)
    {
        // The first wrongPerOperator rows of each operator get the right answer with a 1 added at
        // the end, so 12 becomes 121. With 2 wrong out of 10 questions, rows 0 and 1 are wrong and
        // rows 2 to 9 right.
        for (int k : mx::kOperators) {
            const int column = engine.StartColumn(k) + 4;
            for (int r = 0; r < engine.Questions(k); ++r) {
                const QString answer = rightAnswer(r, column);
                sheet().setText(r, column, r < wrongPerOperator ? answer + QStringLiteral("1") : answer);
            }
        }
    }

    // The right answer from the operands (the cell itself may be empty).
    QString rightAnswer(int row, int column) const { return Marking::RightAnswer(sheet(), row, column); }

    int scoreRows()
    {
        auto rs = m_db.row(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                           {db::Param::lng(studentNo)});
        return rs->value(QStringLiteral("N")).toInt();
    }

    // Members are destroyed in reverse order of declaration: marking goes first, while the
    // feedback, page and engine it was given still exist, and host goes before shell and engine.
    // Keep that order when adding members.
    FakeClock clock;
    ScriptedPrompter prompter;
    media::RecordingSounds sounds;
    mx::mxData engine;
    StubShell shell;
    QWidget host;
    TestPage* page = nullptr;
    AnimationFeedback feedback;
    std::unique_ptr<Marking> marking;
    qint32 studentNo = -1;

private:
    // Held by reference, so the database must outlive the rig.
    EngineDb& m_db;
};

inline QList<QVariant> ints(std::initializer_list<int> values) { return QList<QVariant>(values.begin(), values.end()); }
