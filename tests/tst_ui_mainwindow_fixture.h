#pragma once
// The main window on a fresh scores database: a school (or home) with the
// sample teacher, the sample student and one pupil whose password is known,
// the clock, prompter and sounds of a test.
#include "base/settings.h"
#include "database/password.h"
#include "mainwindow/login/loginpanel.h"
#include "mainwindow/shell/frmmirthel.h"
#include "mainwindow/shell/maintoolbar.h"
#include "mainwindow/shell/page.h"
#include "tst_ui_testsheet_fixture.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPointer>

class WindowRig {
public:
    static constexpr const char* kPupilPassword = "Abcd";

    WindowRig(EngineDb& database, const QString& mode = QStringLiteral("School"),
              const QList<QVariant>& levels = ints({1, 1, 1, 1}))
    {
        useSourceMedia();
        app::Settings::reset();
        app::Settings::instance().load(database.dbName(), mode, QStringLiteral("1.0.60"));
        pupilNo = database.addStudent(levels, ints({3, 3, 3, 3}));
        database.owner().execute(
            QStringLiteral("UPDATE \"mxStudents\" SET \"Student_Password\" = ? WHERE \"Student_No\" = ?"),
            {db::Param::text(db::hashPassword(QString::fromLatin1(kPupilPassword))), db::Param::lng(pupilNo)});
        engine.InitialiseVars();
        window = new frmMirthel(engine);
        window->setWindowState(Qt::WindowNoState);
        window->resize(1100, 800);
        window->show();
        window->activateWindow();
        // Offscreen, activation may not be reported; the tests do not need it.
        (void)QTest::qWaitForWindowActive(window);
        window->Activate_Login();
    }

    ~WindowRig()
    {
        delete window.data();
        app::Settings::reset();
    }

    LoginPanel& login() const { return *window->loginPanel(); }
    MainToolbar& toolbar() const { return window->toolbar(); }
    TestPage& testPage() const { return *window->testPage(); }

    // Row of a student in the open rsqStudents recordset; -1 when absent.
    static int rowOfStudent(qint32 studentNo)
    {
        db::Recordset& students = db::deMirthel().rsqStudents();
        for (int row = 0; row < students.recordCount(); ++row)
            if (students.valueAt(row, QStringLiteral("Student_No")).toInt() == studentNo)
                return row;
        return -1;
    }

    // The sample teacher (the pupil's teacher) chosen in the login page's
    // list, as with the keyboard.
    void chooseTeacher()
    {
        db::Recordset& teachers = db::deMirthel().rsqLoginTeachers();
        QListView* list = login().dlTeachers();
        for (int row = 0; row < teachers.recordCount(); ++row)
            if (teachers.valueAt(row, QStringLiteral("Teacher_FName")).toString() == QLatin1String("Sample")) {
                list->setFocus();
                list->setCurrentIndex(list->model()->index(row, list->modelColumn()));
            }
    }

    void choosePupil() { login().dlStudents()->setCurrentRow(rowOfStudent(pupilNo)); }

    // Teacher, pupil, password and Enter, as a student logs in.
    void logInPupil(const QString& password = QString::fromLatin1(kPupilPassword))
    {
        chooseTeacher();
        choosePupil();
        QLineEdit* box = login().txtPassword();
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Types the right answer into every question with the keyboard, Enter
    // after each, as the cursor moves on by itself.
    void typeAllAnswers()
    {
        TestSheet& sheet = testPage().sheet();
        QTableWidget* grid = sheet.grid();
        int questions = 0;
        for (int k : mx::kOperators)
            questions += engine.Questions(k);
        for (int i = 0; i < questions; ++i) {
            const int row = grid->currentRow();
            const int column = grid->currentColumn();
            const QString answer = Marking::RightAnswer(sheet, row, column);
            QTest::keyClick(grid, answer.at(0).toLatin1());
            QTest::keyClicks(sheet.editBox(), answer.mid(1));
            QTest::keyClick(sheet.editBox(), Qt::Key_Return);
        }
    }

    FakeClock clock;
    ScriptedPrompter prompter;
    media::RecordingSounds sounds;
    mx::mxData engine;
    QPointer<frmMirthel> window;
    qint32 pupilNo = -1;
};
