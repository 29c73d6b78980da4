// The first-run home users dialog, typed into as a parent does: the grid's
// keys and floating editor, the password rules and masks, overwriting the
// sample student and adding the others, a failed save, Cancel, the
// administrator's password asked for; and the children logging in
// afterwards. Database cases on both engines.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "database/schema.h"
#include "dialogs/frmchangepassword.h"
#include "dialogs/frmhomeusers.h"
#include "forms/twips.h"
#include "support/dialogprobe.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QScreen>
#include <QTableWidget>

namespace {

using dialogs::frmHomeUsers;

// What the administrator's password is when the dialog opens.
enum class Administrator {
    OwnPassword, // already changed: OK asks nothing about it
    Sample,      // as installed: OK asks for a new one
};

// A fresh home installation: only the sample student.
class HomeRig {
public:
    explicit HomeRig(EngineDb& database, Administrator administrator = Administrator::OwnPassword)
        : m_db(database)
    {
        if (administrator == Administrator::OwnPassword)
            database.owner().execute(QStringLiteral("UPDATE \"mxTeachers\" SET \"Teacher_Password\" = ?"),
                                     {db::Param::text(db::hashPassword(QStringLiteral("own1")))});
        app::Settings::reset();
        app::Settings::instance().load(database.dbName(), QStringLiteral("Home"), QStringLiteral("1.0.60"));
        dialog = std::make_unique<frmHomeUsers>();
        dialog->show();
    }
    ~HomeRig()
    {
        dialog.reset();
        app::Settings::reset();
    }

    QTableWidget* grid() const { return dialog->grdHomeUsers(); }
    QLineEdit* editor() const { return dialog->txtEdit(); }

    // Types one cell as a parent does: its first character on the grid
    // (which opens the editor), the rest into the editor, then Enter. An
    // empty text is only Enter on the grid, which moves on.
    void typeCell(const QString& text)
    {
        if (text.isEmpty()) {
            QTest::keyClick(grid(), Qt::Key_Return);
            return;
        }
        QTest::keyClick(grid(), text.at(0).toLatin1());
        QTest::keyClicks(editor(), text.mid(1));
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // A whole row from the current cell (its first name) on.
    void typeRow(const QString& first, const QString& last, const QString& password)
    {
        for (const QString& text : {first, last, password})
            typeCell(text);
    }

    void ok() { QTest::mouseClick(dialog->OKButton(), Qt::LeftButton); }

    // Rows of the students table, oldest first.
    std::unique_ptr<db::Recordset> students()
    {
        return m_db.row(QStringLiteral("SELECT * FROM \"mxStudents\" ORDER BY \"Student_No\""));
    }
    QVariant administratorPassword()
    {
        return m_db.row(QStringLiteral("SELECT \"Teacher_Password\" FROM \"mxTeachers\""))
            ->value(QStringLiteral("Teacher_Password"));
    }

    FakeClock clock;
    ScriptedPrompter prompter;
    DialogScript script; // the password dialog, when OK opens it
    std::unique_ptr<frmHomeUsers> dialog;

private:
    EngineDb& m_db;
};

QString passwordMessage(const QString& name)
{
    return QStringLiteral("The password for %1 needs to be more than 4 characters and less than 10").arg(name);
}

// Characters committed into a box as an input method (an emoji picker)
// delivers them.
void commit(QLineEdit* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

} // namespace

class TestUiHomeUsers : public QObject {
    Q_OBJECT
private slots:
    void threePeopleOverTheSampleStudent_data() { testsupport::DbFixture::addEngineRows(); }
    void threePeopleOverTheSampleStudent();
    void passwordLimits_data();
    void passwordLimits();
    void namesAfterAnEmptyRowAndTheLoadedPassword_data() { testsupport::DbFixture::addEngineRows(); }
    void namesAfterAnEmptyRowAndTheLoadedPassword();
    void storedAndTypedPasswordMasks();
    void administratorPasswordAskedFor_data();
    void administratorPasswordAskedFor();
    void noNamesAndCancel();
    void gridKeysAndTheFloatingEditor();
    void aFailedSaveKeepsTheDialogAndTriesAgain();
    void childrenLogInAfterwards();
    void namesAndKeyboardOrder();
};

void TestUiHomeUsers::threePeopleOverTheSampleStudent()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    const auto before = database.row(QStringLiteral("SELECT * FROM \"mxStudents\""));
    const QVariant sampleNo = before->value(QStringLiteral("Student_No"));
    const QVariant teacherNo = before->value(QStringLiteral("Student_Teacher_No"));

    HomeRig rig(database);
    QCOMPARE(rig.dialog->windowTitle(), QStringLiteral("Mirthel Home Users"));
    QCOMPARE(rig.grid()->rowCount(), 1);
    QCOMPARE(rig.dialog->cellText(0, 0), QStringLiteral("Sample"));
    QCOMPARE(rig.dialog->cellText(0, 1), QStringLiteral("Student"));
    QCOMPARE(rig.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Password"));

    rig.typeRow(QStringLiteral("Amy"), QStringLiteral("O'Brien"), QStringLiteral("amy1"));
    QCOMPARE(rig.grid()->rowCount(), 2); // Enter on the last cell added a row
    rig.typeRow(QStringLiteral("Ben"), QString(), QStringLiteral("ben's-pw"));
    rig.typeRow(QStringLiteral("Cat"), QStringLiteral("O'Brien"), QStringLiteral("0123456789"));
    QCOMPARE(rig.grid()->rowCount(), 4);
    QCOMPARE(rig.grid()->currentRow(), 3);
    QCOMPARE(rig.grid()->currentColumn(), 0);
    // Passwords show one mask character for each character.
    QCOMPARE(rig.grid()->item(1, 2)->text().size(), 8);
    QVERIFY(!rig.grid()->item(1, 2)->text().contains(QLatin1Char('b')));

    rig.ok();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QVERIFY(rig.clock.naps > 0); // the pause after saving
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqUpdStudents")));

    auto rows = rig.students();
    QCOMPARE(rows->recordCount(), 3);
    const QStringList names = {"Amy", "Ben", "Cat"};
    const QStringList passwords = {"amy1", "ben's-pw", "0123456789"};
    for (int r = 0; r < 3; ++r) {
        rows->setAbsolutePosition(r + 1);
        QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), names[r]);
        const QVariant stored = rows->value(QStringLiteral("Student_Password"));
        QVERIFY(db::isPasswordHash(stored.toString()));
        QVERIFY(db::passwordMatches(stored, passwords[r]));
        QCOMPARE(rows->value(QStringLiteral("Student_Teacher_No")), teacherNo);
        for (const char* op : {"M", "A", "S", "D"}) {
            QCOMPARE(rows->value(QStringLiteral("Student_%1Level").arg(QLatin1String(op))).toInt(), 1);
            QCOMPARE(rows->value(QStringLiteral("Student_%1Status").arg(QLatin1String(op))).toInt(), 3);
        }
    }
    rows->moveFirst();
    QCOMPARE(rows->value(QStringLiteral("Student_No")), sampleNo); // the sample row, overwritten
    QCOMPARE(rows->value(QStringLiteral("Student_LName")).toString(), QStringLiteral("O'Brien"));
    rows->moveNext();
    QVERIFY(rows->value(QStringLiteral("Student_LName")).isNull()); // an empty last name
}

void TestUiHomeUsers::passwordLimits_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("3 characters") << "abc" << false;
    QTest::newRow("4 characters") << "abcd" << true;
    QTest::newRow("10 characters") << "abcdefghij" << true;
    QTest::newRow("11 characters") << "abcdefghijk" << false;
    QTest::newRow("none") << "" << false;
}

void TestUiHomeUsers::passwordLimits()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    ENGINE_DB(database, db::Engine::SQLite);
    HomeRig rig(database);
    // The first row keeps its loaded password; the second is checked.
    rig.typeRow(QStringLiteral("Amy"), QString(), QString());
    rig.typeRow(QStringLiteral("Zoe"), QStringLiteral("Smith"), password);
    rig.ok();
    if (accepted) {
        QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
        QCOMPARE(rig.students()->recordCount(), 2);
        return;
    }
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(asked(rig.prompter), passwordMessage(QStringLiteral("Zoe")));
    QCOMPARE(rig.prompter.asked.last().buttons, ui::Buttons::Ok);
    QVERIFY(rig.dialog->isVisible());
    QCOMPARE(rig.dialog->cellText(1, 2), password); // what was typed stays
    auto rows = rig.students();
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Sample")); // nothing saved
}

void TestUiHomeUsers::namesAfterAnEmptyRowAndTheLoadedPassword()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    HomeRig rig(database);
    // The sample's name typed over, its password cell left: not checked
    // (it holds the stored form, longer than any typed password) and kept.
    // The sample's last name is not Dad's: it goes with the first name.
    rig.typeRow(QStringLiteral("Dad"), QString(), QString());
    QCOMPARE(rig.dialog->cellText(0, 1), QString());
    rig.typeRow(QString(), QString(), QString());
    rig.typeRow(QStringLiteral("Ghost"), QString(), QStringLiteral("x"));
    rig.ok();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
    auto rows = rig.students();
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Dad"));
    QVERIFY(rows->value(QStringLiteral("Student_LName")).isNull());
    QVERIFY(db::passwordMatches(rows->value(QStringLiteral("Student_Password")), db::schema::samplePassword()));
}

void TestUiHomeUsers::storedAndTypedPasswordMasks()
{
    ENGINE_DB(database, db::Engine::SQLite);
    HomeRig rig(database);
    QTableWidget* grid = rig.grid();
    // The stored password: a mask of its own length, telling nothing of it;
    // a double click opens it empty (the stored form is no password).
    const QString stored = grid->item(0, 2)->text();
    QCOMPARE(stored.size(), 8);
    QCOMPARE(QString(stored.size(), stored.at(0)), stored);
    grid->setCurrentCell(0, 2);
    const QPoint centre = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(rig.editor()->isVisible());
    QVERIFY(rig.editor()->text().isEmpty());
    QTest::keyClick(rig.editor(), Qt::Key_Return);

    // Typed: one mask character for each character a person sees, a face
    // of two UTF-16 units as one.
    grid->setCurrentCell(0, 0);
    rig.typeRow(QStringLiteral("Mia"), QString(), QString());
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, 'a');
    const QString faces = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(9);
    commit(rig.editor(), faces);
    QTest::keyClick(rig.editor(), Qt::Key_Return);
    QCOMPARE(grid->item(0, 2)->text().size(), 10);
    rig.ok();
    QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
    auto rows = rig.students();
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Mia"));
    QVERIFY(db::passwordMatches(rows->value(QStringLiteral("Student_Password")), QLatin1Char('a') + faces));
}

void TestUiHomeUsers::administratorPasswordAskedFor_data()
{
    testsupport::DbFixture::addEngineColumn();
    QTest::addColumn<bool>("sample");
    QTest::addColumn<bool>("changed"); // the password dialog's OK, or its Cancel
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const char* name = testsupport::DbFixture::engineName(engine);
        QTest::addRow("%s: sample password, changed", name) << engine << true << true;
        QTest::addRow("%s: sample password, dialog cancelled", name) << engine << true << false;
        QTest::addRow("%s: own password already", name) << engine << false << false;
    }
}

void TestUiHomeUsers::administratorPasswordAskedFor()
{
    QFETCH(bool, sample);
    QFETCH(bool, changed);
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    HomeRig rig(database, sample ? Administrator::Sample : Administrator::OwnPassword);
    rig.script.on(QStringLiteral("frmChangePassword"), [&](QDialog& dialog) {
        auto& password = as<dialogs::frmChangePassword>(dialog);
        QCOMPARE(password.windowTitle(), QStringLiteral("Change Administrator Password"));
        QVERIFY(password.servesTeacher());
        // Centred on the screen: its opener, the teacher dialog, is never shown.
        const QPoint off = password.frameGeometry().center() - password.screen()->availableGeometry().center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        // The children are saved before the question.
        QCOMPARE(rig.students()->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Amy"));
        if (!changed) {
            QTest::mouseClick(password.Command2(), Qt::LeftButton);
            return;
        }
        type(password.txtPassword(0), QStringLiteral("home1"));
        type(password.txtPassword(1), QStringLiteral("home1"));
        QTest::mouseClick(password.Command1(), Qt::LeftButton);
    });
    rig.typeRow(QStringLiteral("Amy"), QString(), QStringLiteral("amy1"));
    rig.ok();

    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(rig.script.opened, sample ? QStringList{"frmChangePassword"} : QStringList());
    if (sample) {
        QCOMPARE(rig.prompter.asked.size(), 1);
        QVERIFY2(asked(rig.prompter).contains(QLatin1String("administrator's password")), qPrintable(asked(rig.prompter)));
        QCOMPARE(rig.prompter.asked.last().icon, ui::Icon::Information);
    } else {
        QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
    }
    const QString expected = !sample ? QStringLiteral("own1") : changed ? QStringLiteral("home1")
                                                                         : db::schema::samplePassword();
    QVERIFY(db::passwordMatches(rig.administratorPassword(), expected));
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqTeachers")));
    QCOMPARE(rig.students()->recordCount(), 1);
}

void TestUiHomeUsers::noNamesAndCancel()
{
    ENGINE_DB(database, db::Engine::SQLite);
    HomeRig rig(database);
    // Space empties the sample's first name: nothing to save.
    QTest::keyClick(rig.grid(), Qt::Key_Space);
    QTest::keyClick(rig.editor(), Qt::Key_Return);
    rig.typeCell(QStringLiteral("Amy")); // a last name without a first name
    rig.ok();
    QCOMPARE(asked(rig.prompter), QStringLiteral("There are no names to save"));
    QCOMPARE(rig.prompter.asked.last().icon, ui::Icon::Exclamation);
    QVERIFY(rig.dialog->isVisible());

    // Cancel: no question, the sample student stays.
    rig.grid()->setCurrentCell(0, 0);
    rig.typeRow(QStringLiteral("Amy"), QString(), QStringLiteral("amy1"));
    QTest::mouseClick(rig.dialog->CancelButton(), Qt::LeftButton);
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.dialog->result(), int(QDialog::Rejected));
    auto rows = rig.students();
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Sample"));
    QVERIFY(!db::deMirthel().isOpen(QStringLiteral("rsqUpdStudents")));
}

void TestUiHomeUsers::gridKeysAndTheFloatingEditor()
{
    ENGINE_DB(database, db::Engine::SQLite);
    HomeRig rig(database);
    QTableWidget* grid = rig.grid();
    QLineEdit* editor = rig.editor();

    // A hyphen, an apostrophe or a full stop do not open the editor.
    for (char key : {'-', '\'', '.'}) {
        QTest::keyClick(grid, key);
        QVERIFY(editor->isHidden());
    }
    // A letter opens it over the current cell, holding the letter; a
    // hyphen and an apostrophe can be typed then.
    QTest::keyClick(grid, 'm');
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("m"));
    QCOMPARE(editor->echoMode(), QLineEdit::Normal);
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QCOMPARE(editor->mapTo(rig.dialog.get(), QPoint(0, 0)),
             grid->viewport()->mapTo(rig.dialog.get(), cell.topLeft()) + QPoint(2, 2));
    QCOMPARE(editor->width(), grid->columnWidth(0) - 4);
    QCOMPARE(editor->accessibleName(), QStringLiteral("First Name"));
    QTest::keyClicks(editor, QStringLiteral("ary-Jo's"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(editor->isHidden());
    QCOMPARE(rig.dialog->cellText(0, 0), QStringLiteral("mary-Jo's"));
    QCOMPARE(grid->currentColumn(), 1);

    // Space opens it empty; the old text goes even with nothing typed.
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(editor->text().isEmpty());
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(rig.dialog->cellText(0, 1), QString());
    QCOMPARE(grid->currentColumn(), 2);

    // The password column: masked in the editor and in the grid.
    QTest::keyClick(grid, '7');
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->accessibleName(), QStringLiteral("Password"));
    QTest::keyClicks(editor, QStringLiteral("ab"));
    // Leaving the editor another way (the cursor moved meanwhile) stores
    // into the cell it was opened on.
    grid->setCurrentCell(0, 0);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(editor, &focusOut);
    QVERIFY(editor->isHidden());
    QCOMPARE(rig.dialog->cellText(0, 2), QStringLiteral("7ab"));
    QCOMPARE(grid->item(0, 2)->text().size(), 3);
    QCOMPARE(grid->currentColumn(), 0);

    // A double click opens the cell's text for correction.
    // (a widget's double click comes alone: the click before it first)
    const QPoint centre = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("mary-Jo's"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Arrow keys move the cursor as in any grid.
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentColumn(), 2);
    QVERIFY(editor->isHidden());
}

void TestUiHomeUsers::aFailedSaveKeepsTheDialogAndTriesAgain()
{
    ENGINE_DB(database, db::Engine::SQLite);
    database.owner().execute(QStringLiteral("CREATE TRIGGER \"full\" BEFORE INSERT ON \"mxStudents\" "
                                            "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    HomeRig rig(database);
    rig.typeRow(QStringLiteral("Amy"), QString(), QStringLiteral("amy1"));
    rig.typeRow(QStringLiteral("Ben"), QString(), QStringLiteral("ben1"));
    rig.ok();
    QCOMPARE(rig.prompter.asked.size(), 1);
    QVERIFY2(asked(rig.prompter).contains(QLatin1String(": ")) && asked(rig.prompter).contains(QLatin1String("full")),
             qPrintable(asked(rig.prompter)));
    QVERIFY(rig.dialog->isVisible());
    QCOMPARE(rig.dialog->result(), 0);
    // The row stored before the failure stays stored.
    auto rows = rig.students();
    QCOMPARE(rows->recordCount(), 1);
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Amy"));

    // Room again: OK stores the rest, without a second Amy.
    database.owner().execute(QStringLiteral("DROP TRIGGER \"full\""));
    rig.ok();
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    rows = rig.students();
    QCOMPARE(rows->recordCount(), 2);
    rows->moveLast();
    QCOMPARE(rows->value(QStringLiteral("Student_FName")).toString(), QStringLiteral("Ben"));
}

void TestUiHomeUsers::childrenLogInAfterwards()
{
    ENGINE_DB(database, db::Engine::SQLite);
    {
        HomeRig rig(database);
        rig.typeRow(QStringLiteral("Amy"), QStringLiteral("Brown"), QStringLiteral("amy1"));
        rig.typeRow(QStringLiteral("Ben"), QStringLiteral("Brown"), QStringLiteral("ben12"));
        rig.ok();
        QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    }
    WindowRig rig(database, QStringLiteral("Home"));
    for (const auto& [name, password] : {std::pair{"Amy Brown", "amy1"}, std::pair{"Ben Brown", "ben12"}}) {
        rig.window->Activate_Login();
        QListWidget* list = rig.login().dlStudents();
        const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        QTest::keyClicks(rig.login().txtPassword(), QString::fromLatin1(password));
        QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
        QVERIFY2(rig.prompter.asked.isEmpty(), qPrintable(asked(rig.prompter)));
        QCOMPARE(rig.window->frontPage(), 1);
        QCOMPARE(rig.engine.CurrentStudentName(), QString::fromLatin1(name));
    }
}

void TestUiHomeUsers::namesAndKeyboardOrder()
{
    ENGINE_DB(database, db::Engine::SQLite);
    HomeRig rig(database);
    verifyNamed(rig.dialog.get());
    QCOMPARE(accessibleName(rig.grid()), QStringLiteral("Home users"));
    QCOMPARE(tabOrder(rig.grid(), 3), (QStringList{"grdHomeUsers", "OKButton", "CancelButton"}));
    // Tab leaves the grid rather than walking its cells.
    QVERIFY(!rig.grid()->tabKeyNavigation());
    QCOMPARE(rig.dialog->size(), ui::twipsToPixels(QSize(6915, 5625)));
}

MIRTHEL_TEST_MAIN(TestUiHomeUsers)
#include "tst_ui_homeusers.moc"
