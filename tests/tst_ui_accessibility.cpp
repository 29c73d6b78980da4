// The main window for users of screen readers and of the keyboard alone:
// every control of the pages and the toolbar has a name, the login lists
// tell their names and nothing else of their rows, Tab keeps to the page in
// front in the page's own order, and a child logs in and takes a whole test
// without the mouse.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "database/schema.h"
#include "dialogs/frmstudents.h"
#include "dialogs/frmteachers.h"
#include "mainwindow/admin/adminpage.h"
#include "mainwindow/scores/scorespage.h"
#include "reports/frmreportselection.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

bool isCompound(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w);
}

QString label(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    return object && !object->objectName().isEmpty() ? object->objectName()
                                                     : QStringLiteral("(role %1)").arg(int(iface->role()));
}

// What a screen reader finds below `iface` that is shown, works like a
// control and has no name. The entries of lists, tables and choosers are
// their data and not walked.
void unnamedInterfaces(QAccessibleInterface* iface, QStringList& unnamed)
{
    if (!iface || iface->state().invisible)
        return;
    const QAccessible::Role role = iface->role();
    if (isControlRole(role) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << label(iface);
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree
        || role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        unnamedInterfaces(iface->child(i), unnamed);
}

// The controls shown in the window that have no name: every widget that
// takes the focus (but the inner parts of lists and choosers), and every
// control a screen reader finds.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
            continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != window && !inner; p = p->parentWidget())
            inner = isCompound(p);
        if (!inner && accessibleName(w).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    unnamedInterfaces(QAccessible::queryAccessibleInterface(window), unnamed);
    unnamed.removeDuplicates();
    return unnamed;
}

#define VERIFY_ALL_NAMED(window)                                                                        \
    do {                                                                                                \
        const QStringList unnamed = unnamedControls(window);                                           \
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed.join(u", ")));     \
    } while (false)

// Every text anything in the window tells a screen reader: names, values
// and descriptions of all interfaces, entries of lists and tables included.
void collectTexts(QAccessibleInterface* iface, QStringList& texts, int depth = 0)
{
    if (!iface || depth > 30)
        return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        if (const QString text = iface->text(t); !text.isEmpty())
            texts << text;
    for (int i = 0; i < iface->childCount(); ++i)
        collectTexts(iface->child(i), texts, depth + 1);
}

// Without an accessibility bridge (headless) a view's interface keeps the
// entries it met first; a screen reader's bridge keeps them up to date.
// The views below `top` start afresh.
void freshViews(QWidget* top)
{
    QList<QWidget*> views;
    for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>())
        views << view;
    if (auto* view = qobject_cast<QAbstractItemView*>(top))
        views << view;
    for (QWidget* view : std::as_const(views))
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// The names a list tells, one per accessible child.
QStringList childNames(QWidget* list)
{
    QStringList names;
    freshViews(list);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i); child->role() == QAccessible::ListItem)
            names << child->text(QAccessible::Name);
    return names;
}

// Whether a screen reader reading `top` meets any of the secrets, or
// anything that looks like a stored password.
QString secretTold(QWidget* top, const QStringList& secrets)
{
    freshViews(top);
    QStringList texts;
    collectTexts(QAccessible::queryAccessibleInterface(top), texts);
    for (const QString& text : std::as_const(texts))
        if (secrets.contains(text) || text.startsWith(QLatin1String("$argon2")))
            return top->objectName() + QStringLiteral(" tells ") + text;
    return {};
}

QStringList column(const db::Recordset& rs, const QString& field)
{
    QStringList values;
    for (int row = 0; row < rs.recordCount(); ++row)
        values << rs.valueAt(row, field).toString();
    return values;
}

QWidget* focused() { return QApplication::focusWidget(); }

// A key pressed where the focus is, as on a real keyboard.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = focused();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = focused();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
}

// The object names where the focus stops on `count` presses of Tab; each
// stop on the page in front or the toolbar.
QStringList tabStops(frmMirthel& window, int count)
{
    QStringList names;
    for (int i = 0; i < count && focused(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QWidget* stop = focused();
        names << (stop ? stop->objectName() : QString());
        const bool reachable = stop
            && (window.page(window.frontPage())->isAncestorOf(stop) || window.toolbar().isAncestorOf(stop));
        if (!reachable)
            names.last() += QStringLiteral(" (behind)");
    }
    return names;
}

// Arrow presses on the list in focus up to `row`, then Enter. Should an
// arrow choose and send the focus on, Shift+Tab comes back to the list.
void chooseByKeyboard(QAbstractItemView* list, int row)
{
    for (int step = 0; step < 50; ++step) {
        if (focused() != list)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), list);
        const int at = list->currentIndex().row();
        if (at == row) {
            press(Qt::Key_Return);
            return;
        }
        press(at > row ? Qt::Key_Up : Qt::Key_Down);
        if (list->currentIndex().row() == row && focused() != list)
            return;
    }
    QFAIL("the row was not reached with the arrow keys");
}

// The texts boxes hand the accessibility bridge, as a screen reader gets
// them: the box's name and the text inserted or removed.
QList<std::pair<QString, QString>> g_told;

void recordTold(QAccessibleEvent* event)
{
    const QString box = event->object() ? event->object()->objectName() : QString();
    if (event->type() == QAccessible::TextInserted)
        g_told.append({box, static_cast<QAccessibleTextInsertEvent*>(event)->textInserted()});
    else if (event->type() == QAccessible::TextRemoved)
        g_told.append({box, static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved()});
    else if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        g_told.append({box, update->textRemoved() + u'>' + update->textInserted()});
    }
}

} // namespace

class TestUiAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamed_data();
    void everyControlNamed();
    void loginListsTellOnlyNames_data() { testsupport::DbFixture::addEngineRows(); }
    void loginListsTellOnlyNames();
    void tabKeepsToThePageInFront();
    void keyboardAloneLogsInAndTakesATest_data() { testsupport::DbFixture::addEngineRows(); }
    void keyboardAloneLogsInAndTakesATest();
    void arrowsWalkTheLoginListsWithoutChoosing();
    void typedPasswordIsNotTold();
};

void TestUiAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("school") << QStringLiteral("School");
    QTest::newRow("home") << QStringLiteral("Home");
}

void TestUiAccessibility::everyControlNamed()
{
    QFETCH(QString, mode);
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database, mode);
    frmMirthel& window = *rig.window;
    LoginPanel& login = rig.login();

    // Logged out: the login page in front, the other pages behind it.
    VERIFY_ALL_NAMED(&window);
    // A box is named by the caption of its step.
    QCOMPARE(accessibleName(login.txtPassword()), login.findChild<QLabel*>(QStringLiteral("Label1_2"))->text());
    QCOMPARE(accessibleName(login.dlStudents()),
             login.findChild<QLabel*>(mode == QLatin1String("School") ? QStringLiteral("Label1_1")
                                                                      : QStringLiteral("Label1_0"))
                 ->text());
    if (mode == QLatin1String("School"))
        QCOMPARE(accessibleName(login.dlTeachers()), QStringLiteral("1. Click Your Teacher"));

    // A test running, an answer being typed: the sheet and its edit box.
    if (mode == QLatin1String("School"))
        rig.chooseTeacher();
    rig.choosePupil();
    QTest::keyClicks(login.txtPassword(), QString::fromLatin1(WindowRig::kPupilPassword));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    QCOMPARE(window.frontPage(), 1);
    rig.testPage().cmdGo()->click();
    QTest::keyClick(rig.testPage().sheet().grid(), Qt::Key_7);
    QVERIFY(rig.testPage().sheet().editBox()->isVisible());
    VERIFY_ALL_NAMED(&window);
    rig.clock.advance(45 * 1000);
    rig.testPage().cmdStop()->click();

    // Scores and the graph.
    window.clickToolbarButton(QStringLiteral("mscores"));
    QCOMPARE(window.frontPage(), 2);
    VERIFY_ALL_NAMED(&window);
    QCOMPARE(accessibleName(window.scoresPage()->findChild<QLineEdit*>(QStringLiteral("txtScorePercent_3"))),
             QStringLiteral("Division percent"));
    window.clickToolbarButton(QStringLiteral("mgraph"));
    QCOMPARE(window.frontPage(), 3);
    VERIFY_ALL_NAMED(&window);

    // A teacher (the administrator at home): the admin page, the student
    // chooser and the graph's print button.
    window.Activate_Login();
    login.obMode(1)->click();
    if (mode == QLatin1String("School"))
        login.chooseTeacher(column(db::deMirthel().rsqLoginTeachers(), QStringLiteral("Teacher_FName"))
                                .indexOf(QStringLiteral("Sample")));
    QTest::keyClicks(login.txtPassword(), db::schema::samplePassword());
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    QCOMPARE(window.frontPage(), 4);
    QVERIFY(rig.toolbar().comboUser()->isVisible());
    VERIFY_ALL_NAMED(&window);
    window.clickToolbarButton(QStringLiteral("mgraph"));
    QVERIFY(window.grphScores()->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isVisible());
    VERIFY_ALL_NAMED(&window);
}

void TestUiAccessibility::loginListsTellOnlyNames()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    LoginPanel& login = rig.login();
    db::DataEnvironment& de = db::deMirthel();

    // A teacher list of two, one list item per teacher: its name alone.
    database.owner().execute(
        QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                       "\"Teacher_Room\", \"Teacher_Password\") VALUES (?, ?, ?, ?, ?)"),
        {db::Param::text(QStringLiteral("Ms")), db::Param::text(QStringLiteral("Other")),
         db::Param::text(QStringLiteral("One")), db::Param::text(QStringLiteral("7")),
         db::Param::text(db::hashPassword(QStringLiteral("secret")))});
    window.setRefreshLoginTeachers(true);
    window.Activate_Login();
    QCOMPARE(de.rsqLoginTeachers().recordCount(), 2);
    QCOMPARE(childNames(login.dlTeachers()), column(de.rsqLoginTeachers(), QStringLiteral("Name")));

    rig.chooseTeacher();
    QCOMPARE(childNames(login.dlStudents()), column(de.rsqStudents(), QStringLiteral("Name")));

    // Nothing a screen reader can reach tells a stored password or a row's
    // number. The stored passwords as the owner reads them (a classroom
    // login is shown none).
    QStringList secrets =
        column(*database.row(QStringLiteral("SELECT \"Teacher_Password\" FROM \"mxTeachers\"")),
               QStringLiteral("Teacher_Password"))
        + column(*database.row(QStringLiteral("SELECT \"Student_Password\" FROM \"mxStudents\"")),
                 QStringLiteral("Student_Password"));
    secrets.removeAll(QString());
    QVERIFY(secrets.size() >= 3);
    QString told = secretTold(&window, secrets);
    QVERIFY2(told.isEmpty(), qPrintable(told));

    // The choices still reach the recordsets' rows, by keyboard and by
    // mouse, once each.
    const int other = column(de.rsqLoginTeachers(), QStringLiteral("Name")).indexOf(QStringLiteral("Ms Other One"));
    QVERIFY(other >= 0);
    QListView* teachers = login.dlTeachers();
    teachers->setFocus();
    teachers->setCurrentIndex(teachers->model()->index(other, 0));
    QCOMPARE(de.rsqLoginTeachers().currentRow(), other);
    QCOMPARE(login.dlStudents()->count(), 0);
    const QPoint first = teachers->visualRect(teachers->model()->index(other == 0 ? 1 : 0, 0)).center();
    QTest::mouseClick(teachers->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(de.rsqLoginTeachers().currentRow(), other == 0 ? 1 : 0);
    QCOMPARE(childNames(login.dlStudents()), column(de.rsqStudents(), QStringLiteral("Name")));
    QVERIFY(login.dlStudents()->count() >= 2);

    // The teachers' lists and choosers of the dialogs likewise.
    {
        dialogs::frmTeachers teachersForm(&window, &window);
        teachersForm.show();
        QCOMPARE(childNames(teachersForm.dlTeachers()).size(), 2);
        told = secretTold(&teachersForm, secrets);
        QVERIFY2(told.isEmpty(), qPrintable(told));
    }
    {
        dialogs::frmStudents studentsForm(&window, &window);
        studentsForm.show();
        QVERIFY(studentsForm.datcomboTeachers()->count() == 2);
        told = secretTold(&studentsForm, secrets);
        QVERIFY2(told.isEmpty(), qPrintable(told));
    }
    reports::frmReportSelection reportForm(nullptr);
    reportForm.show();
    told = secretTold(&reportForm, secrets);
    QVERIFY2(told.isEmpty(), qPrintable(told));
}

void TestUiAccessibility::tabKeepsToThePageInFront()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    if (!QTest::qWaitForWindowActive(&window))
        QSKIP("the window is not made active here: no keyboard focus");

    // Logged out: the teacher list, the chosen mode, the thoughts and Exit,
    // down the page; the boxes that wait for a name are passed over.
    QCOMPARE(focused(), rig.login().dlTeachers());
    const QStringList loginStops = tabStops(window, 7);
    QCOMPARE(loginStops.first(), QStringLiteral("obMode_0"));
    const int exit = loginStops.indexOf(QStringLiteral("cmdExit_0"));
    QVERIFY2(exit > 1 && exit + 1 < loginStops.size(), qPrintable(loginStops.join(u' ')));
    QCOMPARE(loginStops.at(exit - 1), QStringLiteral("txtThoughts"));
    QCOMPARE(loginStops.at(exit + 1), QStringLiteral("dlTeachers"));
    for (const QString& stop : loginStops)
        QVERIFY2(!stop.endsWith(QLatin1String("(behind)")), qPrintable(loginStops.join(u' ')));

    // Logged in: the test page's Go has the focus; Tab goes round Go,
    // Stop (while a test runs), the sheet and the page's Login button.
    rig.logInPupil();
    QCOMPARE(window.frontPage(), 1);
    QCOMPARE(focused(), rig.testPage().cmdGo());
    QCOMPARE(tabStops(window, 2), (QStringList{"cmdExit_1", "cmdGo"})); // no sheet before the first test
    press(Qt::Key_Return);
    QVERIFY(window.bTestRunning());
    QCOMPARE(focused(), rig.testPage().sheet().grid());
    QCOMPARE(tabStops(window, 2), (QStringList{"cmdStop", "grdTest"}));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), rig.testPage().cmdStop());
    rig.clock.advance(45 * 1000);
    press(Qt::Key_Space);
    QVERIFY(!window.bTestRunning());

    // The scores page: the history, then its Login button; nothing behind.
    window.clickToolbarButton(QStringLiteral("mscores"));
    QCOMPARE(focused(), window.scoresPage()->findChild<QWidget*>(QStringLiteral("lvwScores")));
    QCOMPARE(tabStops(window, 2), (QStringList{"cmdExit_2", "lvwScores"}));

    // The graph page: the graph's own controls, then the page's Login button.
    window.clickToolbarButton(QStringLiteral("mgraph"));
    QWidget* graph = window.grphScores();
    QVERIFY(graph->isAncestorOf(focused()));
    const QStringList graphStops = tabStops(window, 13);
    QVERIFY2(graphStops.indexOf(QStringLiteral("cmdExit_3")) > 0, qPrintable(graphStops.join(u' ')));
    for (const QString& stop : graphStops)
        QVERIFY2(stop == QLatin1String("cmdExit_3") || graph->findChild<QWidget*>(stop), qPrintable(stop));
}

void TestUiAccessibility::keyboardAloneLogsInAndTakesATest()
{
    QFETCH(db::Engine, engine);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    if (!QTest::qWaitForWindowActive(&window))
        QSKIP("the window is not made active here: no keyboard focus");
    LoginPanel& login = rig.login();
    db::DataEnvironment& de = db::deMirthel();

    // The teacher, the child's own name, the password and Alt+L (the Login
    // button's letter, which the pages behind have on their own "Login"
    // buttons too).
    QCOMPARE(focused(), login.dlTeachers());
    const int teacher = column(de.rsqLoginTeachers(), QStringLiteral("Teacher_FName")).indexOf(QStringLiteral("Sample"));
    chooseByKeyboard(login.dlTeachers(), teacher);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(de.rsqLoginTeachers().currentRow(), teacher);
    QCOMPARE(focused(), login.dlStudents());
    chooseByKeyboard(login.dlStudents(), WindowRig::rowOfStudent(rig.pupilNo));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(focused(), login.txtPassword());
    type(QString::fromLatin1(WindowRig::kPupilPassword));
    press(Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(window.frontPage(), 1);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);

    // Go by Enter; the sheet takes the keys.
    QCOMPARE(focused(), rig.testPage().cmdGo());
    press(Qt::Key_Return);
    QVERIFY(window.bTestRunning());
    rig.clock.advance(45 * 1000);
    TestSheet& sheet = rig.testPage().sheet();
    QTableWidget* grid = sheet.grid();
    QCOMPARE(focused(), grid);
    QCOMPARE(grid->currentColumn(), 5);

    // The arrows move between the cells: five to the right is the second
    // group's first answer, answered out of turn, then back.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Right);
    QCOMPARE(grid->currentColumn(), 10);
    type(Marking::RightAnswer(sheet, 0, 10));
    press(Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 1);
    press(Qt::Key_Up);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Left);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 5);

    // Every answer typed, Enter after each but the last; Tab from the last
    // answer stores it and goes to Stop.
    int questions = 0;
    for (int k : mx::kOperators)
        questions += rig.engine.Questions(k);
    for (int i = 0; i < questions; ++i) {
        type(Marking::RightAnswer(sheet, grid->currentRow(), grid->currentColumn()));
        QCOMPARE(focused(), sheet.editBox());
        press(i + 1 < questions ? Qt::Key_Return : Qt::Key_Tab);
    }
    QCOMPARE(focused(), rig.testPage().cmdStop());
    press(Qt::Key_Return);
    QVERIFY(!window.bTestRunning());

    for (int i = 0; i < 4; ++i)
        QCOMPARE(rig.testPage().txtPercent(i)->text(), QStringLiteral("100%"));
    auto score = database.row(QStringLiteral("SELECT * FROM \"mxMathsScores\" WHERE \"Maths_Student_No\" = ?"),
                              {db::Param::lng(rig.pupilNo)});
    QCOMPARE(score->recordCount(), 1);
    QCOMPARE(score->value(QStringLiteral("Maths_OScore")).toInt(), questions);

    // Alt+L now is the test page's own Login button: back to the login page.
    press(Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(window.frontPage(), 0);
    QCOMPARE(focused(), login.dlTeachers());
}

// Three teachers and four pupils of the sample teacher: a reader of the
// screen walks the lists with the arrows, hearing each name, and chooses
// with Space, Enter or a click; only a choice moves the focus on.
void TestUiAccessibility::arrowsWalkTheLoginListsWithoutChoosing()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    frmMirthel& window = *rig.window;
    if (!QTest::qWaitForWindowActive(&window))
        QSKIP("the window is not made active here: no keyboard focus");
    for (const char* last : {"Two", "Three"})
        database.owner().execute(
            QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", \"Teacher_LName\", "
                           "\"Teacher_Password\") VALUES (?, ?, ?, ?)"),
            {db::Param::text(QStringLiteral("Ms")), db::Param::text(QStringLiteral("Extra")),
             db::Param::text(QString::fromLatin1(last)), db::Param::text(db::hashPassword(QStringLiteral("t")))});
    for (int i = 0; i < 2; ++i)
        database.addStudent(ints({1, 1, 1, 1}), ints({3, 3, 3, 3}));
    window.setRefreshLoginTeachers(true);
    window.Activate_Login();
    LoginPanel& login = rig.login();
    db::DataEnvironment& de = db::deMirthel();
    QListView* teachers = login.dlTeachers();
    QListWidget* students = login.dlStudents();
    QCOMPARE(de.rsqLoginTeachers().recordCount(), 3);
    const int teacherRow = de.rsqLoginTeachers().currentRow();

    // The teachers: the arrows, Page Down, End and Home only move the cursor.
    QCOMPARE(focused(), teachers);
    press(Qt::Key_Home);
    QCOMPARE(teachers->currentIndex().row(), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(teachers->currentIndex().row(), 2);
    press(Qt::Key_Up);
    QCOMPARE(teachers->currentIndex().row(), 1);
    press(Qt::Key_Home);
    QCOMPARE(teachers->currentIndex().row(), 0);
    press(Qt::Key_PageDown);
    press(Qt::Key_End);
    QCOMPARE(teachers->currentIndex().row(), 2);
    QCOMPARE(focused(), teachers);
    QVERIFY(teachers->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(de.rsqLoginTeachers().currentRow(), teacherRow);
    QVERIFY(!students->isEnabled());

    // Space chooses the third; its class is shown and takes the focus.
    press(Qt::Key_Space);
    QCOMPARE(de.rsqLoginTeachers().currentRow(), 2);
    QCOMPARE(focused(), students);

    // Enter chooses the sample teacher, whose four pupils are listed.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), teachers);
    const int sample = column(de.rsqLoginTeachers(), QStringLiteral("Teacher_FName")).indexOf(QStringLiteral("Sample"));
    while (teachers->currentIndex().row() > sample)
        press(Qt::Key_Up);
    QCOMPARE(focused(), teachers);
    press(Qt::Key_Return);
    QCOMPARE(de.rsqLoginTeachers().currentRow(), sample);
    QCOMPARE(focused(), students);
    QCOMPARE(students->count(), 4);

    // The pupils: walking leaves the password box waiting for a name.
    const int position = de.rsqStudents().absolutePosition();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(students->currentRow(), 3);
    QCOMPARE(focused(), students);
    QVERIFY(students->selectedItems().isEmpty());
    QCOMPARE(de.rsqStudents().absolutePosition(), position);
    QVERIFY(!login.txtPassword()->isEnabled());
    press(Qt::Key_Space);
    QCOMPARE(de.rsqStudents().absolutePosition(), 4);
    QCOMPARE(focused(), login.txtPassword());
    QVERIFY(login.txtPassword()->isEnabled());
    QVERIFY(login.cmdLogin()->isEnabled());

    // Back on the list, the chosen pupil stays chosen while the cursor
    // walks; a click chooses another and moves on as well.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), students);
    press(Qt::Key_Up);
    QCOMPARE(students->currentRow(), 2);
    QCOMPARE(students->selectedItems().size(), 1);
    QCOMPARE(students->row(students->selectedItems().first()), 3);
    QCOMPARE(de.rsqStudents().absolutePosition(), 4);
    QTest::mouseClick(students->viewport(), Qt::LeftButton, {}, students->visualItemRect(students->item(1)).center());
    QCOMPARE(de.rsqStudents().absolutePosition(), 2);
    QCOMPARE(focused(), login.txtPassword());
}

// A screen reader speaks what a box tells it was typed, rubbed out or
// cleared: the password box tells as many stars, never the letters; other
// boxes tell their text. (Boxes tell only while a screen reader listens,
// which a headless test cannot have, so the events handed on are those a
// box sends.)
void TestUiAccessibility::typedPasswordIsNotTold()
{
    ENGINE_DB(database, db::Engine::SQLite);
    g_told.clear();
    QAccessible::installUpdateHandler(recordTold); // in the place of the bridge
    WindowRig rig(database);
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QVERIFY(handler);
    QLineEdit* password = rig.login().txtPassword();
    QLineEdit* user = rig.window->findChild<QLineEdit*>(QStringLiteral("txtUser"));
    QVERIFY(user && user->echoMode() == QLineEdit::Normal);

    QAccessibleTextInsertEvent typed(password, 0, QStringLiteral("Abcd"));
    QAccessibleTextRemoveEvent rubbedOut(password, 3, QStringLiteral("d"));
    QAccessibleTextUpdateEvent cleared(password, 0, QStringLiteral("Abc"), QString());
    QAccessibleTextInsertEvent name(user, 0, QStringLiteral("Test Pupil"));
    for (QAccessibleEvent* event : std::initializer_list<QAccessibleEvent*>{&typed, &rubbedOut, &cleared, &name})
        handler(event);
    const QList<std::pair<QString, QString>> told{
        {"txtPassword", "****"}, {"txtPassword", "*"}, {"txtPassword", "***>"}, {"txtUser", "Test Pupil"}};
    QCOMPARE(g_told, told);
}

MIRTHEL_TEST_MAIN(TestUiAccessibility)
#include "tst_ui_accessibility.moc"
