// The login page: teacher and student lists, the password check, the access
// modes of school and home installations, the spoken prompts and the
// thoughts box.
#include "main/testmain.h"
#include "tst_ui_mainwindow_fixture.h"

#include "forms/animationwidget.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/vbcolour.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

namespace {

// Finds a login caption by its object name, so index 2 looks up "Label1_2". A name that matches no
// label gives null, and the callers use the result at once, so the names here must follow the
// form's.
QLabel* caption(frmMirthel& window, int index)
{
    return window.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(index));
}

// Reads the state the accessibility interface reports, not isEnabled(), so the tests check what a
// screen reader is told.
bool disabledForReader(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->state().disabled; }

// The name a screen reader reads for an entry of a list, asked afresh
// (without a bridge the list's interface keeps the entries it met first).
QString readerName(QAbstractItemView* list, int row)
{
    // Dropping the cached interface by its id makes the next query build a new one, which sees the
    // entries the list holds now.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    // Counts only children with the list item role. The count starts at -1 and goes up only when
    // the role matches, so row 1 is the second list item whatever other children stand between.
    int entry = -1;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i); child->role() == QAccessible::ListItem && ++entry == row)
            return child->text(QAccessible::Name);
    // With fewer entries than asked for, the name comes back empty and the caller's comparison
    // fails.
    return {};
}

// The tool tip the pointer brings up over an entry of a list.
QString toolTipOver(QAbstractItemView* list, int row)
{
    QToolTip::hideText();
    // visualRect() answers in the viewport's coordinates, so the event goes to the viewport with
    // that same point, and with its global position beside it.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    // sendEvent() returns only after the view has handled the event, so the tip can be read on the
    // next line without waiting.
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// Qt Test runs each private slot as a test of its own, with checkLogin_data() supplying the rows
// for checkLogin(). A test that needs the window makes its own database first and then a WindowRig
// on it, so rows changed by one test do not reach the next through the rig. Rows the window must
// see when it opens have to be written before the rig is made; later changes need a refresh of the
// lists.
class TestUiLogin : public QObject {
    Q_OBJECT
private slots:
    void checkLogin_data();
    void checkLogin();
    void promptsOnFirstLoginOnly();
    void returningToLoginNeedsPasswordAgain();
    void tooManyWrongPasswordsMakeTheNameWait();
    void teacherWithoutStudents();
    void homeInstallation();
    void thoughtArrows();
    void singleThought();
    void tooWideNamesShrinkTheWholeList();
    void waitingPasswordBoxLooksDisabled();
    void longNameShortenedAlone();
};

// Column names and types must match the QFETCH lines of checkLogin(), because Qt Test looks the
// values up by name at run time.
void TestUiLogin::checkLogin_data()
{
    QTest::addColumn<db::Engine>("engine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    // The refused rows are near misses: another case, one added space, one changed letter. A
    // comparison that ignored case or trimmed the text would let one of them in.
    QTest::newRow("sqlite: right") << db::Engine::SQLite << "Abcd" << true;
    QTest::newRow("sqlite: other case") << db::Engine::SQLite << "abcd" << false;
    QTest::newRow("sqlite: trailing space") << db::Engine::SQLite << "Abcd " << false;
    QTest::newRow("sqlite: wrong") << db::Engine::SQLite << "Abce" << false;
    QTest::newRow("postgresql: right") << db::Engine::PostgreSQL << "Abcd" << true;
    QTest::newRow("postgresql: wrong") << db::Engine::PostgreSQL << "abcd" << false;
}

// One body serves both outcomes: a right password is checked and returns early, a wrong one goes
// on to the message, the unchanged page and a second try.
void TestUiLogin::checkLogin()
{
    QFETCH(db::Engine, engine);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    ENGINE_DB(database, engine);
    WindowRig rig(database);
    rig.logInPupil(typed);

    if (right) {
        QVERIFY(rig.prompter.asked.isEmpty());
        QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
        QCOMPARE(rig.engine.CurrentStudentYear(), 3);
        QCOMPARE(rig.window->frontPage(), 1);
        QVERIFY(!rig.login().loginIsDefault());
        auto* clip = rig.window->findChild<media::AnimationWidget*>(QStringLiteral("animRoo_1"));
        QVERIFY(clip->isVisible());
        // The whole clip stands in the toolbar's row, beside the bar: none
        // of it hangs into the page or is cut off.
        const QRect bar = rig.toolbar().geometry();
        // QRect::right() is the last column inside the rectangle, hence the + 1: a bar at x 0 and
        // 100 wide has right() 99, and the clip may start at 100.
        QVERIFY(clip->x() >= bar.right() + 1);
        // geometry() is relative to the parent widget, so these comparisons hold only while the
        // clip, the bar and the page are placed in the same coordinates.
        QVERIFY(clip->y() >= bar.top() && clip->geometry().bottom() <= bar.bottom());
        QVERIFY(clip->geometry().bottom() < rig.window->page(1)->y());
        const QSize frame = clip->clip().frameSize();
        // Must come before the next check, which divides by the frame's height; a failed QVERIFY
        // leaves the test here.
        QVERIFY(!frame.isEmpty());
        // The clip keeps its frame's proportions, give or take a pixel for integer division. A
        // frame of 120 x 90 shown 60 high should be 60 * 120 / 90 = 80 wide, so 79 to 81 pass.
        QVERIFY(qAbs(clip->width() - clip->height() * frame.width() / frame.height()) <= 1);
        return;
    }
    // The size is checked first, since the lines below read entry 0.
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, QStringLiteral("That password is wrong"));
    QCOMPARE(rig.prompter.asked[0].title, QStringLiteral("Invalid Password"));
    QCOMPARE(rig.prompter.asked[0].icon, ui::Icon::Exclamation);
    // The box has to be emptied, or the second try below would be typed after the wrong text.
    QVERIFY(rig.login().txtPassword()->text().isEmpty());
    // -1 is the engine's number for nobody logged in.
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);
    QCOMPARE(rig.window->frontPage(), 0);
    QVERIFY(rig.toolbar().isPressed(QStringLiteral("login")));
    QVERIFY(!rig.toolbar().button(QStringLiteral("mtest"))->isEnabled());
    // Teacher and student stay chosen: the right password goes straight in.
    QCOMPARE(rig.login().dlStudents()->currentRow(), WindowRig::rowOfStudent(rig.pupilNo));
    // Only the password is typed here; no name is chosen again, so this login works only if the
    // earlier choice was kept.
    QTest::keyClicks(rig.login().txtPassword(), QString::fromLatin1(WindowRig::kPupilPassword));
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
}

// Follows the spoken prompts step by step: the teacher prompt as the window opens, the student
// prompt once a teacher is chosen, the password prompt once a pupil is. A successful login
// switches the prompts off for the next one.
void TestUiLogin::promptsOnFirstLoginOnly()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    QVERIFY(rig.window->bLoginPrompts());
    // Compares the whole list, so nothing else may have been played yet. The later checks look
    // only at the last sound.
    QCOMPARE(rig.sounds.names(), QStringList{"teacher.wav"});
    rig.chooseTeacher();
    QCOMPARE(rig.sounds.names().last(), QStringLiteral("student.wav"));
    QVERIFY(rig.login().dlStudents()->isEnabled());
    rig.choosePupil();
    QCOMPARE(rig.sounds.names().last(), QStringLiteral("password.wav"));
    QVERIFY(rig.login().txtPassword()->isEnabled());
    QVERIFY(rig.login().cmdLogin()->isEnabled());
    QTest::keyClicks(rig.login().txtPassword(), QString::fromLatin1(WindowRig::kPupilPassword));
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    QVERIFY(!rig.window->bLoginPrompts());

    // Forgets the sounds of the first login, so the final check judges the second one alone.
    rig.sounds.played.clear();
    rig.toolbar().button(QStringLiteral("login"))->trigger();
    rig.logInPupil();
    // Without this check, silence could simply mean that the second login never got through.
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    QVERIFY(rig.sounds.played.isEmpty());
}

void TestUiLogin::returningToLoginNeedsPasswordAgain()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    rig.logInPupil();
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);

    // The menu entry is a second way back to the login page, beside the toolbar button used in the
    // prompts test.
    rig.window->menuEntry(QStringLiteral("mlogin"))->trigger();
    QCOMPARE(rig.window->frontPage(), 0);
    QVERIFY(rig.login().txtPassword()->text().isEmpty());
    QVERIFY(rig.login().loginIsDefault());
    // The page starts over from its first step: the pupil list waits for a teacher again, and the
    // focus colour is on the teacher list.
    QVERIFY(!rig.login().dlStudents()->isEnabled());
    QCOMPARE(rig.login().dlTeachers()->palette().color(QPalette::Base), LoginPanel::kFocusColour);
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);
    QVERIFY(rig.toolbar().isPressed(QStringLiteral("login")));
    QVERIFY(!rig.window->findChild<QWidget*>(QStringLiteral("animRoo_1"))->isVisible());

    // Return in the emptied box must not bring back the pupil who was logged in before.
    QTest::keyClick(rig.login().txtPassword(), Qt::Key_Return);
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);
}

// On a school's server the server counts wrong passwords: after five in a
// row the name waits, the right password too, and the child is told so.
void TestUiLogin::tooManyWrongPasswordsMakeTheNameWait()
{
    ENGINE_DB(database, db::Engine::PostgreSQL);
    WindowRig rig(database);
    const QString waitText = QStringLiteral("That password was wrong too many times. Please wait a minute, then try "
                                            "again, or ask your teacher for help.");
    // Attempts 1 to 4 get the ordinary message; the fifth already gets the text about waiting.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Cleared on each pass, so that exactly one message per attempt can be required.
        rig.prompter.asked.clear();
        rig.logInPupil(QStringLiteral("Wxyz"));
        QCOMPARE(rig.prompter.asked.size(), 1);
        QCOMPARE(rig.prompter.asked[0].text, attempt < 5 ? QStringLiteral("That password is wrong") : waitText);
        QCOMPARE(rig.prompter.asked[0].title, QStringLiteral("Invalid Password"));
    }
    // A sixth try, now with the right password, is refused with the same waiting text and logs
    // nobody in.
    rig.prompter.asked.clear();
    rig.logInPupil();
    QCOMPARE(rig.prompter.asked.size(), 1);
    QCOMPARE(rig.prompter.asked[0].text, waitText);
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);

    // The wait over, the right password opens the pupil's session; going
    // back to the login page ends it.
    database.owner().execute(QStringLiteral("UPDATE \"mxLoginFailures\" SET \"Failure_Locked_Until\" = now() - "
                                            "interval '1 second'"));
    // The stored end of the wait now lies one second in the past, so the test need not sit out a
    // real minute.
    rig.prompter.asked.clear();
    rig.logInPupil();
    QVERIFY(rig.prompter.asked.isEmpty());
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);
    // Queries the table anew at each call, so the same lambda serves before and after leaving the
    // session. It counts only student sessions of this pupil.
    const auto sessions = [&] {
        return database.owner()
            .query(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM \"mxSessions\" WHERE \"Session_Kind\" = 'student' "
                                  "AND \"Session_Person\" = ?"),
                   {db::Param::lng(rig.pupilNo)})
            ->value(QStringLiteral("N"))
            .toInt();
    };
    QCOMPARE(sessions(), 1);
    rig.window->menuEntry(QStringLiteral("mlogin"))->trigger();
    // Leaving for the login page removes the row on the server as well, not just the window's idea
    // of who is logged in.
    QCOMPARE(sessions(), 0);
}

void TestUiLogin::teacherWithoutStudents()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    database.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                            "\"Teacher_LName\", \"Teacher_Password\") VALUES (?, ?, ?, ?)"),
                             {db::Param::text(QStringLiteral("Mr")), db::Param::text(QStringLiteral("Empty")),
                              db::Param::text(QStringLiteral("Class")),
                              db::Param::text(db::hashPassword(QStringLiteral("teach")))});
    // The window was opened before the teacher was added, so its list is out of date. The flag
    // makes Activate_Login() read the teachers again, and that call clears the flag.
    rig.window->setRefreshLoginTeachers(true);
    rig.window->Activate_Login();
    QVERIFY(!rig.window->bRefreshLoginTeachers());
    db::Recordset& teachers = db::deMirthel().rsqLoginTeachers();
    QCOMPARE(teachers.recordCount(), 2);
    // Looks the new teacher up by name, so the test does not depend on the order of the two rows.
    // The loop has no end of its own and relies on the row being there.
    int emptyRow = 0;
    while (teachers.valueAt(emptyRow, QStringLiteral("Teacher_FName")).toString() != QLatin1String("Empty"))
        ++emptyRow;

    // Test mode: an empty list, no prompt; Login then quietly does nothing.
    rig.sounds.played.clear();
    rig.login().chooseTeacher(emptyRow);
    QCOMPARE(rig.login().dlStudents()->count(), 0);
    QVERIFY(rig.sounds.played.isEmpty());
    // Login is still off at this point; only the change of focus below turns it and the password
    // box on.
    QVERIFY(!rig.login().cmdLogin()->isEnabled());
    rig.login().dlTeachers()->setFocus(); // the focus leaves the empty list
    QVERIFY(rig.login().txtPassword()->isEnabled());
    QVERIFY(rig.login().cmdLogin()->isEnabled());
    rig.login().cmdLogin()->click();
    QVERIFY(rig.prompter.asked.isEmpty());
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);

    // Admin mode: the teacher logs in all the same; no current student.
    rig.login().obMode(1)->click();
    // The teacher is chosen again after the switch, because in admin mode the password box waits
    // for a name of its own.
    rig.login().chooseTeacher(emptyRow);
    QVERIFY(rig.login().txtPassword()->isEnabled());
    QTest::keyClicks(rig.login().txtPassword(), QStringLiteral("teach"));
    rig.login().cmdLogin()->click();
    QVERIFY(rig.prompter.asked.isEmpty());
    QCOMPARE(rig.window->frontPage(), 4);
    // A teacher's login leaves the engine without a pupil: number -1, an empty name and year 0.
    QCOMPARE(rig.engine.CurrentStudentNumber(), -1);
    QCOMPARE(rig.engine.CurrentStudentName(), QString());
    QCOMPARE(rig.engine.CurrentStudentYear(), 0);
}

// With the mode "Home" there is no teacher step: its list is hidden, the captions are numbered
// anew and the pupil list moves into the free place.
void TestUiLogin::homeInstallation()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database, QStringLiteral("Home"));
    frmMirthel& window = *rig.window;
    LoginPanel& login = rig.login();
    // isHidden() asks whether the widget itself was hidden, while isVisible() would also depend on
    // the widgets around it.
    QVERIFY(login.dlTeachers()->isHidden());
    QCOMPARE(caption(window, 0)->text(), QStringLiteral("1. Click On Your Name"));
    QVERIFY(caption(window, 1)->isHidden());
    QCOMPARE(caption(window, 2)->text(), QStringLiteral("2. Your Password"));
    QCOMPARE(login.dlStudents()->x(), login.dlTeachers()->x());
    QWidget* frame2 = window.findChild<QWidget*>(QStringLiteral("Frame2"));
    // The frame stands one margin to the right of the list, the same margin the list has on its
    // left: with a margin of 10 and a list 200 wide, x is 2 * 10 + 200 = 220.
    QCOMPARE(frame2->x(), 2 * login.dlTeachers()->x() + login.dlStudents()->width());

    // The family is listed at once; a member logs in with their password.
    QCOMPARE(login.dlStudents()->count(), 2);
    QVERIFY(rig.sounds.names().contains(QStringLiteral("student.wav")));
    QVERIFY(!rig.sounds.names().contains(QStringLiteral("teacher.wav")));
    rig.choosePupil();
    QTest::keyClicks(login.txtPassword(), QString::fromLatin1(WindowRig::kPupilPassword));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    QCOMPARE(rig.engine.CurrentStudentNumber(), rig.pupilNo);

    // Admin: only the administrator's password.
    rig.window->Activate_Login();
    login.obMode(1)->click();
    // Only the password step is left for the administrator, so both name captions go and the
    // password's caption becomes number 1.
    QVERIFY(caption(window, 0)->isHidden());
    QVERIFY(caption(window, 1)->isHidden());
    QCOMPARE(caption(window, 2)->text(), QStringLiteral("1. Admin Password"));
    QVERIFY(login.dlStudents()->isHidden());
    // There is no name to wait for, so the box is ready at once, unlike admin mode in a school.
    QVERIFY(login.txtPassword()->isEnabled());
    QVERIFY(login.cmdLogin()->isEnabled());
    QTest::keyClicks(login.txtPassword(), QStringLiteral("sample"));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    QVERIFY(rig.prompter.asked.isEmpty());
    QCOMPARE(window.frontPage(), 4);
}

void TestUiLogin::thoughtArrows()
{
    ENGINE_DB(database, db::Engine::SQLite);
    // Has to exist before the rig, because the first thought is picked while the window opens.
    ScriptedRandom random({0.0, 0.0});
    WindowRig rig(database);
    auto* box = rig.window->findChild<QTextEdit*>(QStringLiteral("txtThoughts"));
    auto* previous = rig.window->findChild<QAbstractButton*>(QStringLiteral("cmdThoughts_0"));
    auto* next = rig.window->findChild<QAbstractButton*>(QStringLiteral("cmdThoughts_1"));
    // This is the record set the arrows move, so the test can read the position from it and also
    // set it. Positions count from 1 but valueAt() counts rows from 0: position 1 is row 0, and
    // the last position, count, is row count - 1.
    db::Recordset& thoughts = db::deMirthel().rsmxThoughts();
    const int count = thoughts.recordCount();
    // At least three thoughts are needed, so that one step forward lands on a thought with
    // neighbours on both sides and both arrows stay on.
    QVERIFY(count > 2);
    QCOMPARE(thoughts.absolutePosition(), 1); // r = 0 picks the first
    QCOMPARE(box->toPlainText(), thoughts.valueAt(0, QStringLiteral("Thought")).toString());

    next->click();
    QCOMPARE(box->toPlainText(), thoughts.valueAt(1, QStringLiteral("Thought")).toString());
    QVERIFY(previous->isEnabled() && next->isEnabled());
    previous->click();
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    // click() on a disabled button does nothing, so the position stays at the first thought.
    previous->click();
    QCOMPARE(thoughts.absolutePosition(), 1);

    // Jumps to the last thought but one, so a single click reaches the end. With 5 thoughts the
    // position goes from 4 to 5, and the box shows row 4.
    thoughts.setAbsolutePosition(count - 1);
    next->click();
    QCOMPARE(thoughts.absolutePosition(), count);
    QVERIFY(!next->isEnabled());
    QCOMPARE(box->toPlainText(), thoughts.valueAt(count - 1, QStringLiteral("Thought")).toString());
}

// With one thought the place is both first and last, and either arrow leaves the buttons as at the
// first place: Previous off, Next on. The other thoughts are deleted before the rig is made, so
// the window opens with just this one.
void TestUiLogin::singleThought()
{
    ENGINE_DB(database, db::Engine::SQLite);
    database.owner().execute(QStringLiteral("DELETE FROM \"mxThoughts\" WHERE \"Thought\" <> ?"),
                             {db::Param::text(QStringLiteral("Keep calm and carry the one."))});
    WindowRig rig(database);
    auto* box = rig.window->findChild<QTextEdit*>(QStringLiteral("txtThoughts"));
    auto* previous = rig.window->findChild<QAbstractButton*>(QStringLiteral("cmdThoughts_0"));
    auto* next = rig.window->findChild<QAbstractButton*>(QStringLiteral("cmdThoughts_1"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Keep calm and carry the one."));
    next->click();
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    previous->click();
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
}

// One name too wide for its list: every name is drawn in the same smaller
// size, the widest whole; a list whose names fit keeps its font.
void TestUiLogin::tooWideNamesShrinkTheWholeList()
{
    // A bare list is enough here; the fitting needs neither the database nor the login page.
    QListWidget list;
    list.setFont(ui::formFont(QStringLiteral("MS Sans Serif"), 12));
    list.addItems({QStringLiteral("Mr Ali Khan"), QStringLiteral("Mrs Bartholomew Edwards"),
                   QStringLiteral("Ms Ann Lee")});
    // Room for four fifths of the long name, whatever the font's widths.
    list.resize(QFontMetrics(list.font()).horizontalAdvance(QStringLiteral("Mrs Bartholomew Edwards")) * 4 / 5, 200);
    ui::fitEntriesToWidth(&list);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // Asks the list's delegate for an entry's size with the list's own full font in the option, so
    // a smaller answer can only come from the delegate.
    auto hintOf = [&](int row) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.font = list.font();
        return list.itemDelegate()->sizeHint(option, list.model()->index(row, 0));
    };
    const QFontMetrics full(list.font());
    // Equal heights stand for equal font sizes: the short names shrink along with the long one.
    QCOMPARE(hintOf(0).height(), hintOf(1).height());
    QCOMPARE(hintOf(2).height(), hintOf(1).height());
    QVERIFY(hintOf(1).width() <= list.viewport()->width());
    // This short name would have fitted at full size, yet it needs less than its full width, so it
    // was shrunk too.
    QVERIFY(hintOf(0).width() < full.horizontalAdvance(QStringLiteral("Mr Ali Khan")));

    // takeItem() hands the item over to the caller, who must delete it. Row 0 keeps its number,
    // since the removed row came after it.
    delete list.takeItem(1);
    // The names return to full size without another call of fitEntriesToWidth(), so the fitting
    // has to follow changes in the list. The hint may be wider than the bare text, hence >=.
    QVERIFY(hintOf(0).width() >= full.horizontalAdvance(QStringLiteral("Mr Ali Khan")));
}

// The password box that waits for a name shows it, in the style's disabled
// look rather than the colours of a box ready to type in, and tells a
// screen reader so; also after the access mode changes.
void TestUiLogin::waitingPasswordBoxLooksDisabled()
{
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    LoginPanel& login = rig.login();
    QLineEdit* box = login.txtPassword();
    // Takes the colour actually painted, since a palette could say one thing and the style draw
    // another. The centre pixel shows the background only while the box is empty; text there could
    // give a letter's colour.
    const auto shown = [box] { return box->grab().toImage().pixelColor(box->rect().center()); };
    const QList<QColor> ready{LoginPanel::kFocusColour, LoginPanel::kNoFocusColour, ui::vbColour(0x00FFFFC0)};

    QVERIFY(!box->isEnabled());
    QVERIFY(disabledForReader(box));
    // Kept for the comparison after the mode change, where the box must look just the same again.
    const QColor waiting = shown();
    // Any disabled look passes as long as it is none of the ready colours, so the test is not tied
    // to one style's grey.
    QVERIFY2(!ready.contains(waiting), qPrintable(waiting.name()));

    rig.chooseTeacher();
    rig.choosePupil();
    QVERIFY(box->isEnabled());
    QVERIFY(!disabledForReader(box));
    QVERIFY2(ready.contains(shown()), qPrintable(shown().name()));

    // Admin mode: the box waits for the teacher's name.
    login.obMode(1)->click();
    // The box was ready a moment ago; changing the mode has to take that back until a name is
    // chosen for the new mode.
    QVERIFY(!box->isEnabled());
    QVERIFY(!login.cmdLogin()->isEnabled());
    QVERIFY(disabledForReader(box));
    QCOMPARE(shown(), waiting);
    login.chooseTeacher(login.dlTeachers()->currentIndex().row());
    QVERIFY(box->isEnabled());
    QVERIFY(!disabledForReader(box));
}

// One name too long for its list is cut short alone: every entry keeps the
// list's font and stays in view, and the long one is read whole by a screen
// reader and in its tool tip.
void TestUiLogin::longNameShortenedAlone()
{
    // Puts the same long name into both lists, as a new teacher and as the renamed pupil, then
    // runs one set of checks over each list.
    ENGINE_DB(database, db::Engine::SQLite);
    WindowRig rig(database);
    const QString first = QStringLiteral("Maximilian-Alexander");
    const QString last = QStringLiteral("Featherstonehaugh-Worthington");
    database.owner().execute(QStringLiteral("INSERT INTO \"mxTeachers\" (\"Teacher_Title\", \"Teacher_FName\", "
                                            "\"Teacher_LName\", \"Teacher_Password\") VALUES (?, ?, ?, ?)"),
                             {db::Param::text(QStringLiteral("Mr")), db::Param::text(first), db::Param::text(last),
                              db::Param::text(db::hashPassword(QStringLiteral("t")))});
    database.owner().execute(
        QStringLiteral("UPDATE \"mxStudents\" SET \"Student_FName\" = ?, \"Student_LName\" = ? WHERE \"Student_No\" = ?"),
        {db::Param::text(first), db::Param::text(last), db::Param::lng(rig.pupilNo)});
    // Both names were written after the window opened, so the lists must be read again; choosing
    // the teacher then fills the pupil list.
    rig.window->setRefreshLoginTeachers(true);
    rig.window->Activate_Login();
    rig.chooseTeacher();
    LoginPanel& login = rig.login();

    // The casts give both lists one common type, which the braced list needs to be looped over.
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(login.dlTeachers()),
                                    static_cast<QAbstractItemView*>(login.dlStudents())}) {
        const QAbstractItemModel* model = list->model();
        QCOMPARE(model->rowCount(), 2);
        // With exactly two rows, the long name is in row 0 or else in row 1, so the sort order
        // does not matter.
        const int longRow = model->index(0, 0).data().toString().endsWith(last) ? 0 : 1;
        const QString longName = model->index(longRow, 0).data().toString();
        // Only the end is compared, because a teacher's entry has the title in front of the name.
        QVERIFY2(longName.endsWith(first + u' ' + last), qPrintable(longName));
        const QFontMetrics listFont(list->font());
        // Makes sure the name really is too wide at the list's font; otherwise the checks below
        // would pass without any shortening.
        QVERIFY(listFont.horizontalAdvance(longName) > list->viewport()->width());

        for (int row = 0; row < 2; ++row) {
            const QRect place = list->visualRect(model->index(row, 0));
            QVERIFY2(place.height() >= listFont.height(), qPrintable(list->objectName()));
            // right() is the last column of the entry, so it must be smaller than the viewport's
            // width: in a viewport 200 wide, at most 199.
            QVERIFY(place.left() >= 0 && place.right() < list->viewport()->width());
        }
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // The model, the screen reader and the tool tip all give the full text, so the shortening
        // may touch only what is painted.
        QCOMPARE(readerName(list, longRow), longName);
        QCOMPARE(toolTipOver(list, longRow), longName);
    }
}

// The moc include has to follow the class, because a Q_OBJECT class defined in a source file needs
// its generated code compiled together with it.
MIRTHEL_TEST_MAIN(TestUiLogin)
#include "tst_ui_login.moc"
