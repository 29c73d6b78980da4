// Student Data driven as a teacher drives it, where its rows can part from
// what it shows: a new student ended by Refresh, a save refused on a list
// click, Delete with a change pending, a student without a teacher, Delete
// with no student chosen, and passwords counted as a person counts them.
// Database cases on both engines.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "dialogs/frmstudents.h"
#include "support/dialogprobe.h"
#include "support/inlanguage.h"

#include <QInputMethodEvent>
#include <QSlider>

namespace {

using dialogs::frmStudents;
using ui::Answer;
using Mode = dialogs::DataEditDialog::Mode;

const QString kSaveQuestion = QStringLiteral("You have unsaved changes. Do you want to save the changes now?");

// A school (the sample teacher, the sample student, "Test Pupil") whose
// sample teacher is chosen on the login page; the student dialog opened on
// that teacher's students by open().
class StudentsRig {
public:
    explicit StudentsRig(EngineDb& database)
        : window(database)
        , m_db(database)
    {
        window.chooseTeacher();
        // The login page ended the session the database opened; the
        // teacher who opens Student Data has logged in with Admin access.
        database.logInTeacher();
    }

    frmStudents& open()
    {
        window.prompter.asked.clear();
        dialog = std::make_unique<frmStudents>(window.window, window.window);
        dialog->show();
        return *dialog;
    }

    QListWidget* list() const { return dialog->dlStudents(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }
    QString chosen() const { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    // A click on the student's entry in the list.
    void choose(const QString& name)
    {
        const auto found = list()->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.first()).center());
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    qint32 sampleTeacherNo()
    {
        return m_db.row(QStringLiteral("SELECT MIN(\"Teacher_No\") AS \"T\" FROM \"mxTeachers\""))
            ->value(QStringLiteral("T"))
            .toInt();
    }
    qint32 addPupil(const QString& first, const QVariant& teacherNo)
    {
        m_db.owner().execute(QStringLiteral("INSERT INTO \"mxStudents\" (\"Student_FName\", \"Student_LName\", "
                                            "\"Student_Teacher_No\", \"Student_Year\") VALUES (?, 'Pupil', ?, 4)"),
                             {db::Param::text(first), teacherNo.isNull() ? db::Param::null(db::Param::Type::Long)
                                                                         : db::Param::lng(teacherNo.toInt())});
        return m_db.row(QStringLiteral("SELECT MAX(\"Student_No\") AS \"N\" FROM \"mxStudents\""))
            ->value(QStringLiteral("N"))
            .toInt();
    }
    // The students' rows whose first name is `first`.
    std::unique_ptr<db::Recordset> named(const QString& first)
    {
        return m_db.row(QStringLiteral("SELECT * FROM \"mxStudents\" WHERE \"Student_FName\" = ?"),
                        {db::Param::text(first)});
    }

    WindowRig window;
    std::unique_ptr<frmStudents> dialog;

private:
    EngineDb& m_db;
};

// Characters committed into a box as an input method (an emoji picker)
// delivers them.
void commit(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

QString faces(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    return text;
}

} // namespace

class TestUiStudents : public QObject {
    Q_OBJECT
private slots:
    void aNewStudentEndedByRefresh_data();
    void aNewStudentEndedByRefresh();
    void aRefusedSaveKeepsTheListOnTheEditedStudent_data() { testsupport::DbFixture::addEngineRows(); }
    void aRefusedSaveKeepsTheListOnTheEditedStudent();
    void deleteTakesThePendingChangeWithTheStudent_data() { testsupport::DbFixture::addEngineRows(); }
    void deleteTakesThePendingChangeWithTheStudent();
    void aStudentWithoutATeacherIsRefused_data() { testsupport::DbFixture::addEngineRows(); }
    void aStudentWithoutATeacherIsRefused();
    void deleteOnlyWithAStudentChosen();
    void passwordsCountedAsAPersonCounts();
    void spanishListsInItsAlphabeticalOrder_data() { testsupport::DbFixture::addEngineRows(); }
    void spanishListsInItsAlphabeticalOrder();
};

void TestUiStudents::aNewStudentEndedByRefresh_data()
{
    testsupport::DbFixture::addEngineColumn();
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("password");
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const char* name = testsupport::DbFixture::engineName(engine);
        QTest::addRow("%s: No drops it", name) << engine << Answer::No << true;
        QTest::addRow("%s: Yes saves it", name) << engine << Answer::Yes << true;
        QTest::addRow("%s: Yes without a password", name) << engine << Answer::Yes << false;
    }
}

void TestUiStudents::aNewStudentEndedByRefresh()
{
    QFETCH(db::Engine, engine);
    QFETCH(Answer, answer);
    QFETCH(bool, password);
    ENGINE_DB(database, engine);
    StudentsRig rig(database);
    frmStudents& students = rig.open();
    const QStringList before = rig.listed();

    StudentsRig::click(students.cmds(0));
    QCOMPARE(students.mode(), Mode::Add);
    type(students.txtFName(), QStringLiteral("Newbie"));
    if (password) {
        type(students.txtPassword(0), QStringLiteral("kid1"));
        type(students.txtPassword(1), QStringLiteral("kid1"));
    }
    rig.window.prompter.queue(answer);
    StudentsRig::click(students.Command1());
    QCOMPARE(asked(rig.window.prompter, 0), kSaveQuestion);

    if (!password) {
        // Refused: still adding, as typed; the list stays closed.
        QCOMPARE(asked(rig.window.prompter),
                 QStringLiteral("43254: A password of at least 4 characters must be entered and confirmed"));
        QCOMPARE(students.mode(), Mode::Add);
        QVERIFY(!rig.list()->isEnabled());
        QCOMPARE(students.txtFName()->text(), QStringLiteral("Newbie"));
        type(students.txtPassword(0), QStringLiteral("kid1"));
        type(students.txtPassword(1), QStringLiteral("kid1"));
        StudentsRig::click(students.cmds(1));
        QCOMPARE(rig.window.prompter.asked.size(), 2);
    } else {
        QCOMPARE(rig.window.prompter.asked.size(), 1);
    }
    auto added = rig.named(QStringLiteral("Newbie"));
    QCOMPARE(added->recordCount(), answer == Answer::No ? 0 : 1);
    if (added->recordCount() > 0)
        QVERIFY(db::passwordMatches(added->value(QStringLiteral("Student_Password")), QStringLiteral("kid1")));

    // The new row is over: the dialog edits the student the list shows,
    // and says so (no first-password boxes, the list open).
    QCOMPARE(students.mode(), Mode::Edit);
    QVERIFY(students.txtPassword(0)->isHidden());
    QVERIFY(!students.cmdPassword()->isHidden());
    QVERIFY(rig.list()->isEnabled());
    QCOMPARE(rig.list()->currentRow(), 0);
    QCOMPARE(rig.chosen(), rig.listed().first());
    QVERIFY2((rig.chosen() + QLatin1Char(' ')).startsWith(students.txtFName()->text() + QLatin1Char(' ')),
             qPrintable(rig.chosen() + QLatin1String(" / ") + students.txtFName()->text()));
    QCOMPARE(rig.listed().size(), before.size() + (answer == Answer::No ? 0 : 1));
}

void TestUiStudents::aRefusedSaveKeepsTheListOnTheEditedStudent()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    StudentsRig rig(database);
    frmStudents& students = rig.open();
    rig.choose(QStringLiteral("Test Pupil"));
    type(students.txtYear(), QStringLiteral("four"));

    // Leaving the student with Yes: the save is refused, and list and
    // boxes stay on the student being edited, as typed.
    rig.window.prompter.queue(Answer::Yes);
    rig.choose(QStringLiteral("Sample Student"));
    QCOMPARE(asked(rig.window.prompter, 0), kSaveQuestion);
    QCOMPARE(asked(rig.window.prompter), QStringLiteral("3421: Year must be a whole number from 0 to 32767, not \"four\""));
    QCOMPARE(rig.chosen(), QStringLiteral("Test Pupil"));
    QCOMPARE(students.txtFName()->text(), QStringLiteral("Test"));
    QCOMPARE(students.txtYear()->text(), QStringLiteral("four"));

    // Mended, saved: on the student the list shows.
    type(students.txtYear(), QStringLiteral("5"));
    StudentsRig::click(students.cmds(1));
    QCOMPARE(rig.window.prompter.asked.size(), 2);
    QCOMPARE(rig.named(QStringLiteral("Test"))->value(QStringLiteral("Student_Year")).toInt(), 5);
    QCOMPARE(rig.named(QStringLiteral("Sample"))->value(QStringLiteral("Student_Year")).toInt(), 1);
    // And leaving it now moves on at once.
    rig.choose(QStringLiteral("Sample Student"));
    QCOMPARE(rig.chosen(), QStringLiteral("Sample Student"));
    QCOMPARE(students.txtFName()->text(), QStringLiteral("Sample"));
    QCOMPARE(rig.window.prompter.asked.size(), 2);
}

void TestUiStudents::deleteTakesThePendingChangeWithTheStudent()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    StudentsRig rig(database);
    rig.addPupil(QStringLiteral("Gone"), rig.sampleTeacherNo());
    frmStudents& students = rig.open();
    rig.choose(QStringLiteral("Gone Pupil"));
    type(students.txtLName(), QStringLiteral("Edited"));

    // Cancel keeps the student and the change.
    rig.window.prompter.queue(Answer::Cancel);
    StudentsRig::click(students.cmds(3));
    QCOMPARE(asked(rig.window.prompter), QStringLiteral("Do you really want to remove Gone Pupil and all their scores?"));
    QCOMPARE(students.txtLName()->text(), QStringLiteral("Edited"));
    QVERIFY(rig.listed().contains(QStringLiteral("Gone Pupil")));

    // OK: the student goes, the change with them, and nothing more is asked.
    StudentsRig::click(students.cmds(3));
    QCOMPARE(rig.window.prompter.asked.size(), 2);
    QCOMPARE(rig.named(QStringLiteral("Gone"))->recordCount(), 0);
    QVERIFY(!rig.listed().contains(QStringLiteral("Gone Pupil")));
    QVERIFY(!rig.listed().contains(QStringLiteral("Gone Edited")));
    QCOMPARE(students.mode(), Mode::Edit);
    QCOMPARE(rig.chosen(), rig.listed().first());
}

void TestUiStudents::aStudentWithoutATeacherIsRefused()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    StudentsRig rig(database);
    const qint32 lost = rig.addPupil(QStringLiteral("Lost"), QVariant());
    frmStudents& students = rig.open();
    StudentsRig::click(students.obSelection(frmStudents::All));
    StudentsRig::click(students.Command1());
    rig.choose(QStringLiteral("Lost Pupil"));
    QComboBox* chooser = students.datcomboStudTeacher();
    QCOMPARE(chooser->currentIndex(), -1);

    // Saved with no teacher shown: refused, nothing written, as typed.
    type(students.txtFName(), QStringLiteral("Found"));
    StudentsRig::click(students.cmds(1));
    QCOMPARE(rig.window.prompter.asked.size(), 1);
    QCOMPARE(asked(rig.window.prompter),
             QStringLiteral("43257: Choose the student's teacher - a student without a teacher cannot log in"));
    auto row = rig.named(QStringLiteral("Lost"));
    QCOMPARE(row->recordCount(), 1);
    QVERIFY(row->value(QStringLiteral("Student_Teacher_No")).isNull());
    QCOMPARE(students.txtFName()->text(), QStringLiteral("Found"));

    // A teacher chosen from the keyboard: saved with that teacher.
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentText(), QStringLiteral("Mrs Sample Teacher"));
    StudentsRig::click(students.cmds(1));
    QCOMPARE(rig.window.prompter.asked.size(), 1);
    row = rig.named(QStringLiteral("Found"));
    QCOMPARE(row->recordCount(), 1);
    QCOMPARE(row->value(QStringLiteral("Student_No")).toInt(), lost);
    QCOMPARE(row->value(QStringLiteral("Student_Teacher_No")).toInt(), rig.sampleTeacherNo());
}

void TestUiStudents::deleteOnlyWithAStudentChosen()
{
    ENGINE_DB(database, db::Engine::SQLite);
    StudentsRig rig(database);
    frmStudents& students = rig.open();
    QPushButton* remove = students.cmds(3);
    QVERIFY(remove->isEnabled());

    // Nobody in year 12: nothing to delete.
    StudentsRig::click(students.obSelection(frmStudents::ByYear));
    students.sliderYear()->setValue(12);
    StudentsRig::click(students.Command1());
    QCOMPARE(rig.list()->count(), 0);
    QVERIFY(!students.frameInputs()->isEnabled());
    QVERIFY(!remove->isEnabled());

    StudentsRig::click(students.obSelection(frmStudents::All));
    StudentsRig::click(students.Command1());
    QVERIFY(remove->isEnabled());
    // Not while adding; again after Cancel.
    StudentsRig::click(students.cmds(0));
    QVERIFY(!remove->isEnabled());
    StudentsRig::click(students.cmds(2));
    QVERIFY(remove->isEnabled());
    QVERIFY(rig.window.prompter.asked.isEmpty());
}

void TestUiStudents::passwordsCountedAsAPersonCounts()
{
    ENGINE_DB(database, db::Engine::SQLite);
    StudentsRig rig(database);
    frmStudents& students = rig.open();
    struct Case {
        QString first;
        QString password; // each face two UTF-16 units
        QString refusal;
    };
    for (const Case& c : {Case{QStringLiteral("Eleven"), faces(11),
                               QStringLiteral("43256: Password has a maximum length of 10 characters")},
                          Case{QStringLiteral("Ten"), faces(10), QString()}}) {
        rig.window.prompter.asked.clear();
        if (students.mode() == Mode::Edit)
            StudentsRig::click(students.cmds(0));
        type(students.txtFName(), c.first);
        commit(students.txtPassword(0), c.password);
        commit(students.txtPassword(1), c.password);
        QCOMPARE(students.txtPassword(0)->text(), c.password);
        StudentsRig::click(students.cmds(1));
        if (!c.refusal.isEmpty()) {
            QCOMPARE(asked(rig.window.prompter), c.refusal);
            QCOMPARE(students.mode(), Mode::Add);
            continue;
        }
        QVERIFY2(rig.window.prompter.asked.isEmpty(), qPrintable(asked(rig.window.prompter)));
        auto row = rig.named(c.first);
        QCOMPARE(row->recordCount(), 1);
        QVERIFY(db::passwordMatches(row->value(QStringLiteral("Student_Password")), c.password));
    }
}

void TestUiStudents::spanishListsInItsAlphabeticalOrder()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    StudentsRig rig(database);
    const qint32 teacher = rig.sampleTeacherNo();
    // The database puts the accented names after the plain ones.
    for (const char* first : {"Zoe", "\xC3\x81lvaro", "\xC3\x91uria", "Nacho"})
        rig.addPupil(QString::fromUtf8(first), teacher);
    {
        frmStudents& students = rig.open();
        QCOMPARE(rig.listed().first(), QStringLiteral("Nacho Pupil"));
        students.close();
    }
    const InLanguage spanish(QStringLiteral("es"));
    frmStudents& students = rig.open();
    const QString alvaro = QString::fromUtf8("\xC3\x81lvaro");
    QCOMPARE(rig.listed(), (QStringList {alvaro + QStringLiteral(" Pupil"), QStringLiteral("Nacho Pupil"),
                                         QString::fromUtf8("\xC3\x91uria Pupil"), QStringLiteral("Sample Student"),
                                         QStringLiteral("Test Pupil"), QStringLiteral("Zoe Pupil")}));

    // Each entry shows its own student, and a save on leaving one keeps the
    // list on the student chosen next.
    rig.choose(QStringLiteral("Zoe Pupil"));
    QCOMPARE(students.txtFName()->text(), QStringLiteral("Zoe"));
    type(students.txtYear(), QStringLiteral("6"));
    rig.window.prompter.queue(Answer::Yes);
    rig.choose(alvaro + QStringLiteral(" Pupil"));
    QCOMPARE(rig.chosen(), alvaro + QStringLiteral(" Pupil"));
    QCOMPARE(students.txtFName()->text(), alvaro);
    QCOMPARE(rig.named(QStringLiteral("Zoe"))->value(QStringLiteral("Student_Year")).toInt(), 6);
    rig.choose(QString::fromUtf8("\xC3\x91uria Pupil"));
    QCOMPARE(students.txtFName()->text(), QString::fromUtf8("\xC3\x91uria"));
}

MIRTHEL_TEST_MAIN(TestUiStudents)
#include "tst_ui_students.moc"
