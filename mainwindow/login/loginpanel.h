#pragma once
#include "mainwindow/shell/page.h"

#include <QPointer>

class QAbstractItemView;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QTextEdit;
class QPushButton;
class QToolButton;
class Shell;
class ThoughtsBrowser;

namespace media {
class AnimationWidget;
}
namespace mx {
class mxData;
}

// The login page (page 0): a student picks a teacher, then their own name,
// types a password and logs in; a teacher in Admin mode picks their own name
// (a home installation: only types the administrator password). Until the
// first successful login short spoken prompts guide the user. Beside the
// controls the page shows a motivational thought.
class LoginPanel : public Page {
    Q_OBJECT
public:
    enum AccessMode { TestMode = 0, AdminMode = 1 };

    LoginPanel(mx::mxData& engine, Shell& shell, bool schoolMode, QWidget* parent = nullptr);

    // The window's load: the lists bound, the home-mode layout, Test mode
    // applied. Runs once, before the first Activate_Login.
    void load();

    // Brings the login page to the front and resets it.
    void Activate_Login();
    // 0 Test, 1 Admin: captions, lists and toolbar parts of the mode.
    void SetAccessMode(int index);
    void ShowTeacherStudents();
    // Loads the current teacher's students into the student list (and, in
    // Admin mode, the toolbar's student chooser).
    void FillStudentLists();
    // The Login button: verifies the password and logs the user in.
    void CheckLogin();

    // The user chose a teacher or a student (by row of its list).
    void chooseTeacher(int row);
    void chooseStudent(int row);

    AccessMode accessMode() const { return m_mode; }
    bool isSchool() const { return m_school; }
    bool bRefreshLoginTeachers = false;
    bool bLoginPrompts = true;
    // Whether Enter presses the Login button.
    bool loginIsDefault() const { return m_loginDefault; }

    // The window's font size for the lists and the thoughts box.
    void applyFontSize(double pointSize);
    // The login page's part of the window layout.
    void arrange();

    QListView* dlTeachers() const { return m_teachers; }
    QListWidget* dlStudents() const { return m_students; }
    QLineEdit* txtPassword() const { return m_password; }
    QPushButton* cmdLogin() const { return m_login; }
    QPushButton* obMode(int index) const { return m_modeButtons[index]; }
    media::AnimationWidget* animRoo() const { return m_anim; }

    static const QColor kFocusColour;   // pink
    static const QColor kNoFocusColour; // light cyan

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a child is told after too many wrong passwords in a row.
    static QString tooManyTriesText(int waitSeconds);
    void endSession();
    void bindTeachers();
    void playPrompt(const QString& name);
    void studentListLostFocus();
    // Enter or Space on a list: its entry chosen.
    bool listKeyPress(QAbstractItemView* list, const QKeyEvent* key);
    void setCaption(int index, const QString& text, bool visible);

    mx::mxData& m_engine;
    Shell& m_shell;
    bool m_school;
    AccessMode m_mode = TestMode;
    bool m_loginDefault = false;
    bool m_pointerDown = false; // a mouse button is down on one of the lists
    bool m_studentFocusLeft = false;

    QLabel* m_captions[3];
    QListView* m_teachers;
    QListWidget* m_students;
    QWidget* m_frame2;
    QLineEdit* m_password;
    QLabel* m_modeLabel;
    QPushButton* m_modeButtons[2];
    QPushButton* m_login;
    media::AnimationWidget* m_anim;
    QToolButton* m_thoughtButtons[2];
    QTextEdit* m_thoughtsBox;
    ThoughtsBrowser* m_thoughts;
};
