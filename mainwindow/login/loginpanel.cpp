/*
 * Leads the user through login: a teacher, a student, a password and then the check. Choosing a
 * name moves the current row of the matching recordset, and CheckLogin reads the number and stored
 * password from that row, so list and recordset must keep the same order. SetAccessMode decides
 * which steps are shown, and Activate_Login starts a new round by ending the last session. The
 * password box and Login button are switched off whenever a name has to be chosen again. Without
 * school mode there is no teacher step.
 */
#include "loginpanel.h"

#include "base/prompter.h"
#include "database/dataenvironment.h"
#include "engine/mxdata.h"
#include "forms/animationwidget.h"
#include "forms/errorreport.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/picturebutton.h"
#include "forms/programfiles.h"
#include "forms/shownlist.h"
#include "forms/sounds.h"
#include "forms/standardicon.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "loginlists.h"
#include "mainwindow/shell/shell.h"
#include "quietpasswords.h"
#include "thoughtsbrowser.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QListView>
#include <QListWidget>
#include <QTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

// The first colour marks the list or box that has the focus, the second one that has lost it.
const QColor LoginPanel::kFocusColour = QColor(255, 150, 150);
const QColor LoginPanel::kNoFocusColour = QColor(192, 255, 255);

namespace {

// The names under which the recordsets are checked for being open and are closed; their rows are
// reached through rsqLoginTeachers() and rsqStudents().
const QString kTeachers = QStringLiteral("rsqLoginTeachers");
const QString kStudents = QStringLiteral("rsqStudents");

QLabel* captionLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ui::sansFont(8.25, true));
    return label;
}

// Paints a list or the password box in its colour while it is enabled;
// disabled, it keeps the style's disabled look, so a step that waits for a
// name does not look ready.
void paintEnabled(QWidget* widget, const QColor& colour)
{
    ui::setBackColour(widget, colour);
    QPalette palette = widget->palette();
    // The colour is set first, then the disabled group is put back from the application's palette
    // for this kind of widget. In the other order the colour would overwrite the disabled look.
    const QPalette standard = QApplication::palette(widget);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
    widget->setPalette(palette);
}

} // namespace

LoginPanel::LoginPanel(mx::mxData& engine, Shell& shell, bool schoolMode, QWidget* parent)
    : Page(0, parent)
    , m_engine(engine)
    , m_shell(shell)
    , m_school(schoolMode)
{
    m_captions[0] = captionLabel(QStringLiteral("Label1_0"), tr("1. Click Your Teacher"), this);
    ui::placeTwips(m_captions[0], 120, 120, 2415, 375);
    m_captions[1] = captionLabel(QStringLiteral("Label1_1"), tr("2. Click Your Name"), this);
    ui::placeTwips(m_captions[1], 2400, 120, 1935, 375);

    // The arrows walk the lists; Space, Enter or a click choose.
    m_teachers = new login::WalkingList<QListView>(this);
    m_teachers->setObjectName(QStringLiteral("dlTeachers"));
    m_teachers->setFont(ui::sansFont(12));
    // The delegate installs itself on the view and is its child, so no pointer to it is kept.
    new login::ElidingDelegate(m_teachers);
    m_teachers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_teachers->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::placeTwips(m_teachers, 120, 480, 2175, 3660);

    m_students = new login::WalkingList<QListWidget>(this);
    m_students->setObjectName(QStringLiteral("dlStudents"));
    m_students->setToolTip(tr("Find your name and click on it"));
    m_students->setFont(ui::sansFont(12));
    new login::ElidingDelegate(m_students);
    paintEnabled(m_students, ui::vbColour(0x00FFFFC0));
    ui::placeTwips(m_students, 2400, 480, 2415, 3660);

    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    static_cast<QFrame*>(m_frame2)->setFrameShape(QFrame::StyledPanel);
    ui::placeTwips(m_frame2, 4920, 480, 4335, 5175);

    m_captions[2] = captionLabel(QStringLiteral("Label1_2"), tr("3. Your Password"), m_frame2);
    ui::placeTwips(m_captions[2], 360, 240, 1815, 255);

    m_password = new QLineEdit(m_frame2);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(tr("Type your password"));
    m_password->setEnabled(false);
    paintEnabled(m_password, ui::vbColour(0x00FFFFC0));
    login::keepPasswordsUnspoken();
    ui::placeTwips(m_password, 360, 480, 1455, 360);

    m_modeLabel = captionLabel(QStringLiteral("Label10"), tr("Access Mode"), m_frame2);
    m_modeLabel->setAlignment(Qt::AlignCenter);
    ui::placeTwips(m_modeLabel, 360, 1080, 1455, 255);

    const QString modeCaptions[2] = {tr("&Test"), tr("&Admin")};
    for (int i = 0; i < 2; ++i) {
        m_modeButtons[i] = new QPushButton(modeCaptions[i], m_frame2);
        m_modeButtons[i]->setObjectName(QStringLiteral("obMode_%1").arg(i));
        m_modeButtons[i]->setCheckable(true);
        // Checking one button unchecks the other, since both are children of the same frame.
        m_modeButtons[i]->setAutoExclusive(true);
        m_modeButtons[i]->setFont(ui::sansFont(9.75));
        // Gives tops of 1320 and 1800 twips inside the frame.
        ui::placeTwips(m_modeButtons[i], 360, 1320 + 480 * i, 1455, 375);
        // The clicked signal comes from a press, not from setChecked. Code that only checks a
        // button must therefore call SetAccessMode itself, as load does.
        connect(m_modeButtons[i], &QPushButton::clicked, this, [this, i] { SetAccessMode(i); });
    }
    m_modeButtons[0]->setChecked(true);

    m_login = new PictureButton(tr("Click to &Login"), m_frame2);
    m_login->setObjectName(QStringLiteral("cmdLogin"));
    m_login->setToolTip(tr("Click here to login"));
    m_login->setFont(ui::sansFont(9.75, true));
    m_login->setIcon(ui::standardIcon(this, QStyle::SP_DialogOkButton));
    m_login->setIconSize(QSize(48, 48));
    m_login->setEnabled(false);
    ui::placeTwips(m_login, 2160, 240, 2055, 1935);
    connect(m_login, &QPushButton::clicked, this, &LoginPanel::CheckLogin);

    m_anim = new media::AnimationWidget(m_frame2);
    m_anim->setObjectName(QStringLiteral("animRoo_0"));
    ui::placeTwips(m_anim, 120, 2400, 735, 615);

    const QString arrowTips[2] = {tr("Show previous message"), tr("Show next message")};
    for (int i = 0; i < 2; ++i) {
        m_thoughtButtons[i] = new QToolButton(m_frame2);
        m_thoughtButtons[i]->setObjectName(QStringLiteral("cmdThoughts_%1").arg(i));
        m_thoughtButtons[i]->setToolTip(arrowTips[i]);
        m_thoughtButtons[i]->setAccessibleName(arrowTips[i]);
        m_thoughtButtons[i]->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
        // Only the height of 375 twips lasts: arrange gives the arrows their final place and
        // width, and shows them.
        ui::placeTwips(m_thoughtButtons[i], i == 0 ? 0 : 3240, 3600, 1095, 375);
        m_thoughtButtons[i]->hide();
    }

    m_thoughtsBox = new QTextEdit(m_frame2);
    m_thoughtsBox->setObjectName(QStringLiteral("txtThoughts"));
    m_thoughtsBox->setAccessibleName(tr("Thought"));
    m_thoughtsBox->setReadOnly(true);
    m_thoughtsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_thoughtsBox->setFont(ui::formFont(QStringLiteral("Times New Roman"), 12, false, true));
    ui::setBackColour(m_thoughtsBox, Qt::white);
    ui::placeTwips(m_thoughtsBox, 0, 3960, 4335, 1215);
    m_thoughts = new ThoughtsBrowser(m_thoughtsBox, m_thoughtButtons[0], m_thoughtButtons[1], this);

    // The filter sees focus changes on all three widgets and key presses on the two lists before
    // the widgets handle them.
    for (QWidget* w : {static_cast<QWidget*>(m_teachers), static_cast<QWidget*>(m_students),
                       static_cast<QWidget*>(m_password)})
        w->installEventFilter(this);
    // An item view receives its mouse events on its viewport, so the filter must be there as well
    // to follow the mouse button.
    m_teachers->viewport()->installEventFilter(this);
    m_students->viewport()->installEventFilter(this);

    // The step captions name the lists and the password box; at home the
    // first step is the student list's.
    m_captions[0]->setBuddy(m_school ? static_cast<QWidget*>(m_teachers) : m_students);
    // At home this caption is hidden and the first one already names the student list.
    if (m_school)
        m_captions[1]->setBuddy(m_students);
    m_captions[2]->setBuddy(m_password);
    ui::setTabOrder({m_teachers, m_students, m_password, m_modeButtons[0], m_modeButtons[1], m_login,
                     m_thoughtButtons[0], m_thoughtButtons[1], m_thoughtsBox, exitButton()});

    // The teacher list shows the names alone (bindTeachers feeds it).
    ui::showColumn(m_teachers, nullptr, 0);
    // A click on the teacher already selected changes no selection, so clicked is needed besides
    // selectionChanged to load that teacher's students again.
    connect(m_teachers, &QListView::clicked, this, [this](const QModelIndex& index) { chooseTeacher(index.row()); });
    // Both signals can follow one mouse choice. While the button is down this one is ignored, so
    // chooseTeacher runs once.
    connect(m_teachers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                // Space, Enter or the program; a mouse choice arrives as a click.
                if (!m_pointerDown && !selected.isEmpty())
                    chooseTeacher(selected.indexes().first().row());
            });
    // The student list uses the same pair of signals as the teachers, for the same reasons.
    connect(m_students, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseStudent(m_students->row(item)); });
    connect(m_students, &QListWidget::itemSelectionChanged, this, [this] {
        // Space, Enter or the program; a mouse choice arrives as a click.
        const QList<QListWidgetItem*> selected = m_students->selectedItems();
        if (!m_pointerDown && !selected.isEmpty())
            chooseStudent(m_students->row(selected.first()));
    });
}

void LoginPanel::load()
{
    bindTeachers();
    if (!m_school) {
        // At home the student list takes the teachers' place at the left margin and the frame
        // closes up behind it. With a margin of 8 pixels and a list 161 wide, the frame starts at
        // 2 * 8 + 161 = 177.
        const int teacherLeft = ui::twipsToPixelsX(120);
        m_frame2->move(2 * teacherLeft + m_students->width(), m_frame2->y());
        m_students->move(teacherLeft, m_students->y());
    }
    m_modeButtons[0]->setChecked(true);
    SetAccessMode(TestMode);
    // SetAccessMode handles pending events and at home also fills the student list, so both are
    // switched off once more after it.
    m_password->setEnabled(false);
    m_login->setEnabled(false);
}

void LoginPanel::bindTeachers()
{
    try {
        db::DataEnvironment& de = db::deMirthel();
        // Closed first, so that the query runs again and picks up changed teachers.
        de.closeRecordset(kTeachers);
        de.qLoginTeachers();
        db::Recordset& rs = de.rsqLoginTeachers();
        // The column is found by its name, so the order of the query's columns does not matter.
        ui::showColumn(m_teachers, &rs, rs.fieldIndex(QStringLiteral("Name")));
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void LoginPanel::playPrompt(const QString& name) { media::sounds().play(ui::programFile(name)); }

void LoginPanel::setCaption(int index, const QString& text, bool visible)
{
    // An empty text means the present wording stays: SetAccessMode passes QString() to change only
    // whether a caption shows.
    if (!text.isEmpty())
        m_captions[index]->setText(text);
    m_captions[index]->setVisible(visible);
    // A list is not named by its caption by itself, as a box is.
    if (auto* list = qobject_cast<QAbstractItemView*>(m_captions[index]->buddy()))
        list->setAccessibleName(m_captions[index]->text());
}

// --- Activate_Login and the access modes ------------------------------------

void LoginPanel::Activate_Login()
{
    // The last session ends before anything else, so no failure or delay further down leaves the
    // previous person logged in while a new name is chosen.
    endSession();
    m_shell.showToolbarAnimation(false);
    // The list is queried again only on request, and the flag is cleared so that one request
    // causes one reading.
    if (bRefreshLoginTeachers) {
        bindTeachers();
        bRefreshLoginTeachers = false;
    }
    // isHidden tells whether the list itself was hidden, even while another page is in front.
    // isVisible would be false then, and the list would miss the focus.
    if (!m_teachers->isHidden())
        m_teachers->setFocus();
    m_shell.ClearCurrentStudent();
    m_shell.ShowUserBox();
    m_password->clear();
    m_engine.Randomize();
    m_thoughts->showRandom();
    m_shell.showPage(0);
    // Lets the page change and the focus events take effect before the steps below set the final
    // state.
    QCoreApplication::processEvents();
    // From here until a successful login, Enter presses the Login button through keyPressEvent.
    m_loginDefault = true;
    m_login->setDefault(true);

    if (m_mode == TestMode) {
        // At home no teacher has to be chosen, so the students are read at once and the teacher
        // step below is skipped.
        if (!m_school) {
            m_students->setEnabled(true);
            ShowTeacherStudents();
            return;
        }
        if (bLoginPrompts)
            playPrompt(QStringLiteral("teacher.wav"));
    } else {
        m_shell.showNameBox();
    }
    // The students wait until a teacher is chosen; ShowTeacherStudents enables the list again.
    m_students->setEnabled(false);
    // Painted here as well as in eventFilter, so the list stands out as the next step even if no
    // focus event came.
    paintEnabled(m_teachers, kFocusColour);
}

void LoginPanel::SetAccessMode(int index)
{
    QCoreApplication::processEvents();
    // Both wait until a name is chosen again in the new mode.
    m_password->setEnabled(false);
    m_login->setEnabled(false);
    // Any index other than AdminMode counts as test mode.
    m_mode = index == AdminMode ? AdminMode : TestMode;
    // A change of mode also ends the session, so a login made in one mode does not carry over into
    // the other.
    endSession();

    if (m_mode == TestMode) {
        m_shell.ClearCurrentStudent();
        m_shell.ShowUserBox();
        if (m_school) {
            setCaption(0, tr("1. Click Your Teacher"), true);
            setCaption(1, QString(), true);
            setCaption(2, tr("3. Your Password"), true);
            m_teachers->setToolTip(tr("Click on your teacher's name"));
            m_teachers->show();
        } else {
            setCaption(0, tr("1. Click On Your Name"), true);
            setCaption(1, QString(), false);
            setCaption(2, tr("2. Your Password"), true);
            m_teachers->hide();
        }
        m_students->show();
    } else {
        if (m_school) {
            setCaption(0, tr("1. Choose Teacher"), true);
            setCaption(1, QString(), false);
            setCaption(2, tr("2. Your Password"), true);
            m_teachers->setToolTip(tr("Click on your name"));
            m_teachers->show();
        } else {
            setCaption(0, QString(), false);
            setCaption(1, QString(), false);
            setCaption(2, tr("1. Admin Password"), true);
            m_teachers->hide();
        }
        // The hidden list is also a signal: FillStudentLists then sends the names to the toolbar,
        // and ShowTeacherStudents goes straight on to the password.
        m_students->hide();
    }
    m_shell.showAccessMode(m_mode == AdminMode);
    // In school mode the students wait for a choice of teacher; at home nothing else would fill
    // the list.
    if (!m_school)
        ShowTeacherStudents();
}

// --- Teachers and students ---------------------------------------------------

void LoginPanel::chooseTeacher(int row)
{
    QCoreApplication::processEvents();
    // The row may be outdated by the time it is used, since events were handled just before, so it
    // is checked against the model as it is now.
    if (row < 0 || !m_teachers->model() || row >= m_teachers->model()->rowCount())
        return;
    try {
        db::deMirthel().rsqLoginTeachers().setCurrentRow(row);
    } catch (const std::exception& e) {
        ui::reportError(e);
        // Going on would show the students of the teacher who was current before.
        return;
    }
    ShowTeacherStudents();
}

// Continues after the teacher step in one of two ways. With the student list on show, it gets the
// focus and waits for a choice. With the list hidden, as in admin mode, the first student is taken
// at once and the password step opens.
void LoginPanel::ShowTeacherStudents()
{
    m_password->setEnabled(false);
    m_login->setEnabled(false);
    FillStudentLists();
    if (!m_students->isHidden()) {
        // The spoken prompt asks for a name to be chosen, so it is left out when the list is
        // empty.
        if (m_students->count() > 0 && bLoginPrompts)
            playPrompt(QStringLiteral("student.wav"));
        m_students->setEnabled(true);
        m_students->setFocus();
        QCoreApplication::processEvents();
        return;
    }
    if (m_students->count() == 0) {
        // A teacher without students can still log in: -1 moves no record, but the password box is
        // opened all the same.
        chooseStudent(-1);
    } else {
        {
            // Without the blocker the selection would call chooseStudent by itself and the direct
            // call below would be a second one.
            const QSignalBlocker blocker(m_students);
            m_students->setCurrentRow(0);
        }
        chooseStudent(0);
    }
    // Gives the toolbar's chooser the same row, or -1 when there are no students.
    m_shell.chooseStudent(m_students->currentRow());
    // A hidden list gets no focus event, so the password box and Login button are brought to their
    // final state by hand.
    studentListLostFocus();
}

void LoginPanel::FillStudentLists()
{
    try {
        db::DataEnvironment& de = db::deMirthel();
        // Stays -1 when no teacher row is current; the student query still runs, with that number.
        qint32 teacherNo = -1;
        if (de.isOpen(kTeachers)) {
            db::Recordset& teachers = de.rsqLoginTeachers();
            if (!teachers.eof() && !teachers.bof())
                teacherNo = teachers.value(QStringLiteral("Teacher_No")).toInt();
        }
        // The old result is closed before the query runs with another teacher's number.
        de.closeRecordset(kStudents);
        de.qStudents(teacherNo);
        db::Recordset& students = de.rsqStudents();
        if (students.recordCount() > 0)
            students.moveFirst();

        // valueAt reads by row number and leaves the current record alone. The names keep the
        // recordset's order, which lets chooseStudent turn a list row into a record position.
        QStringList names;
        for (int row = 0; row < students.recordCount(); ++row)
            names << students.valueAt(row, QStringLiteral("Name")).toString();

        // Emptying and refilling the list would otherwise look like a choice by the user and call
        // chooseStudent halfway through.
        const QSignalBlocker listBlocker(m_students);
        m_students->clear();
        m_students->addItems(names);
        // Admin mode chooses among the students on the toolbar.
        m_shell.setChooserStudents(m_students->isHidden() ? names : QStringList());
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void LoginPanel::chooseStudent(int row)
{
    if (m_students->count() > 0 && row >= 0) {
        try {
            // List rows count from 0 and record positions from 1, so row 2 moves to position 3.
            // CheckLogin later reads the student from that record.
            db::deMirthel().rsqStudents().setAbsolutePosition(row + 1);
        } catch (const std::exception& e) {
            ui::reportError(e);
        }
    }
    // Login is off while the focus moves; studentListLostFocus turns it on again if a student is
    // selected.
    m_login->setEnabled(false);
    if (!m_students->isHidden() && bLoginPrompts)
        playPrompt(QStringLiteral("password.wav"));
    m_password->setEnabled(true);
    if (!m_password->isHidden()) {
        // Cleared just before the focus moves. If the student list loses the focus, eventFilter
        // calls studentListLostFocus, which sets the flag; if it is still clear afterwards, the
        // call is made here instead.
        m_studentFocusLeft = false;
        m_password->setFocus();
        // In a window without the input focus no focus event follows.
        if (!m_studentFocusLeft && QApplication::focusWidget() != m_students)
            studentListLostFocus();
    }
}

void LoginPanel::studentListLostFocus()
{
    m_studentFocusLeft = true;
    paintEnabled(m_students, kNoFocusColour);
    // An empty list counts as ready, which lets a teacher without students log in. A filled list
    // with nothing selected does not, and both controls go off.
    const bool ready = m_students->count() == 0 || !m_students->selectedItems().isEmpty();
    m_password->setEnabled(ready);
    m_login->setEnabled(ready);
}

// --- Login ---------------------------------------------------------------------

QString LoginPanel::tooManyTriesText(int waitSeconds)
{
    // Rounds up to whole minutes, so the wait is not understated: 60 seconds give 119 / 60 = 1,
    // and 61 give 120 / 60 = 2.
    const int minutes = (waitSeconds + 59) / 60;
    if (minutes <= 1)
        return tr("That password was wrong too many times. Please wait a minute, then try again, or ask your "
                  "teacher for help.");
    return tr("That password was wrong too many times. Please wait %1 minutes, then try again, or ask your "
              "teacher for help.")
        .arg(minutes);
}

void LoginPanel::endSession()
{
    // Whoever was logged in is logged out on the server as well.
    try {
        // An error is swallowed here, so that an unreachable database does not keep the page from
        // starting a new round.
        db::deMirthel().logOut();
    } catch (const std::exception&) {
        // The session then runs out on the server by itself.
    }
}

void LoginPanel::CheckLogin()
{
    try {
        db::DataEnvironment& de = db::deMirthel();
        // Used twice: test mode cannot go on without students, and after the login it decides
        // whether the engine gets a recordset.
        const bool hasStudents = de.isOpen(kStudents) && de.rsqStudents().recordCount() > 0;
        // Without a current row the value stays null and the number 0, and logIn is called with
        // those.
        QVariant stored;
        qint32 number = 0;
        if (m_mode == TestMode) {
            if (!hasStudents) {
                m_shell.ClearCurrentStudent();
                m_shell.ShowUserBox();
                return;
            }
            db::Recordset& students = de.rsqStudents();
            if (!students.eof() && !students.bof()) {
                stored = students.value(QStringLiteral("Student_Password"));
                number = students.value(QStringLiteral("Student_No")).toInt();
            }
        } else if (de.isOpen(kTeachers)) {
            // In admin mode the person is the teacher on the current row, not the student chosen
            // beside it.
            db::Recordset& teachers = de.rsqLoginTeachers();
            if (!teachers.eof() && !teachers.bof()) {
                stored = teachers.value(QStringLiteral("Teacher_Password"));
                number = teachers.value(QStringLiteral("Teacher_No")).toInt();
            }
        }

        using Person = db::DataEnvironment::Person;
        // The decision is left to logIn, which gets the person's kind and number, the stored value
        // and the typed text; nothing is compared here.
        const auto outcome = de.logIn(m_mode == TestMode ? Person::Student : Person::Teacher, number, stored,
                                      m_password->text());
        if (outcome.result != db::DataEnvironment::LoginOutcome::Result::Ok) {
            m_shell.ClearCurrentStudent();
            m_shell.ShowUserBox();
            m_password->clear();
            // A wait above zero means that trying again at once is of no use, so the message gives
            // the time instead of only calling the password wrong.
            ui::message(outcome.waitSeconds > 0 ? tooManyTriesText(outcome.waitSeconds)
                                                : tr("That password is wrong"),
                        tr("Invalid Password"), ui::Icon::Exclamation);
            return;
        }

        m_shell.EnableStudentPages();
        // A teacher without students gets a null pointer here, so the engine holds no student.
        m_engine.setCurrentStudent(hasStudents ? &de.rsqStudents() : nullptr);

        m_shell.showStudentName();
        m_shell.PlaceUserBox();
        // Switched off after success, so a later Enter on this page does not log in again;
        // Activate_Login turns it back on.
        m_loginDefault = false;
        m_login->setDefault(false);

        if (m_mode == TestMode) {
            // Test mode goes on to the test page, while admin mode first shows the student chooser
            // and then opens the admin page.
            m_shell.clickToolbarButton(QStringLiteral("mtest"));
            m_shell.LayoutTestSheet();
        } else {
            m_shell.ShowStudentChooser();
            m_shell.clickToolbarButton(QStringLiteral("admin"));
        }
        m_shell.showToolbarAnimation(true);
        // The spoken prompts stop after the first successful login.
        bLoginPrompts = false;
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

// --- Looks and layout ------------------------------------------------------------

void LoginPanel::applyFontSize(double pointSize)
{
    // Only the lists and the thoughts box follow the chosen size; captions, password box and
    // buttons keep theirs.
    for (QWidget* w : {static_cast<QWidget*>(m_teachers), static_cast<QWidget*>(m_students),
                       static_cast<QWidget*>(m_thoughtsBox)})
        ui::setPointSize(w, pointSize);
}

void LoginPanel::arrange()
{
    const QRect box = m_thoughtsBox->geometry();
    // Each arrow takes half the box's width. The division drops a remainder, so a box 289 wide
    // gives two arrows of 144.
    const int half = box.width() / 2;
    for (int i = 0; i < 2; ++i) {
        QToolButton* arrow = m_thoughtButtons[i];
        arrow->hide();
        arrow->setGeometry(box.left() + i * half, box.top() - arrow->height(), half, arrow->height());
        arrow->show();
    }
    // The lists end above the arrows. In a page 500 high, with lists starting at 32, a box of 81,
    // arrows of 25 and a gap of 8, they get 354.
    const int listHeight =
        height() - m_teachers->y() - box.height() - m_thoughtButtons[0]->height() - ui::twipsToPixelsY(this, 120);
    // In a very low window the sum can be negative, and the height is then held at 0.
    m_teachers->resize(m_teachers->width(), std::max(0, listHeight));
    m_students->resize(m_students->width(), std::max(0, listHeight));
}

// --- Events ------------------------------------------------------------------------

bool LoginPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_teachers->viewport() || watched == m_students->viewport()) {
        // Stays set from press to release, which is how the selection handlers tell a mouse choice
        // from one made by keyboard or program.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_pointerDown = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_pointerDown = false;
        // The filter only watches the mouse; the event still goes on to the list.
        return false;
    }
    if (event->type() == QEvent::KeyPress && (watched == m_teachers || watched == m_students))
        return listKeyPress(static_cast<QAbstractItemView*>(watched), static_cast<QKeyEvent*>(event));
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool focusOut = event->type() == QEvent::FocusOut;
    if (!focusIn && !focusOut)
        return Page::eventFilter(watched, event);

    if (watched == m_teachers) {
        paintEnabled(m_teachers, focusIn ? kFocusColour : kNoFocusColour);
        // Going back to the teachers reopens the first step, so the students are off until a
        // teacher is chosen again.
        if (focusIn)
            m_students->setEnabled(false);
    } else if (watched == m_password) {
        // Each return to the box starts with an empty password.
        if (focusIn)
            m_password->clear();
        paintEnabled(m_password, focusIn ? kFocusColour : kNoFocusColour);
    } else if (watched == m_students) {
        if (focusIn)
            paintEnabled(m_students, kFocusColour);
        else
            studentListLostFocus();
    }
    return false;
}

bool LoginPanel::listKeyPress(QAbstractItemView* list, const QKeyEvent* key)
{
    // The arrows only walk the list (WalkingList); Enter or Space chooses the
    // entry the keyboard stands on (the first, before any arrow was pressed).
    const bool choose = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    const QModelIndex current = list->currentIndex();
    // Keys that do not choose go on to the list, where WalkingList moves the cursor.
    if (!choose || !current.isValid())
        return false;
    // Selecting an entry makes the selection handlers choose it. An entry already selected sends
    // no such signal, so the choosing method is called directly, which lets Enter repeat a choice.
    if (!list->selectionModel()->isSelected(current))
        list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect); // chooses
    else if (list == m_teachers)
        chooseTeacher(current.row());
    else
        chooseStudent(current.row());
    // The key ends here; passed on, Enter could reach the panel and press Login as well.
    return true;
}

void LoginPanel::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt lets Enter press a default button only within a dialog, so the panel does it for the
    // Login button. The button must be enabled and visible, and the round must not have ended in a
    // login yet.
    if (enter && m_loginDefault && m_login->isEnabled() && m_login->isVisible()) {
        m_login->click();
        return;
    }
    Page::keyPressEvent(event);
}
