#pragma once
#include "mainwindow/shell/page.h"

class QLabel;
class QPushButton;
class Shell;

namespace ui {
class MainWindowState;
}

// The admin page (page 4), reached after a teacher (or, at home, the
// administrator) logged in with Admin access: one button for each
// administration function. Data edits: teachers (at home the administrator
// password), students, school settings; reports and certificates; the
// processes: purging old scores and Up a Year, which puts every student up
// one school year.
class AdminPage : public Page {
    Q_OBJECT
public:
    AdminPage(Shell& shell, ui::MainWindowState& state, QWidget* parent = nullptr);

    // The home installation's captions: "Ad&min Password" in place of the
    // teachers, no Up a Year. Applied by the window's load.
    void applyHomeMode();

    void cbAdmin_Click(int index);
    void cmdReports_Click(int index);
    // Puts every student up a year after two questions (the second one's
    // default No), then reads the chosen student again.
    void UpAYear();

    QPushButton* cbAdmin(int index) const { return m_cbAdmin[index]; }
    QPushButton* cmdReports(int index) const { return m_cmdReports[index]; }

private:
    void teachers();
    void administratorPassword();
    void students();
    void schoolSettings();
    void purgeScores();
    // The login teacher's students read again with the chosen one chosen
    // again (the first when it is gone), so that what the window holds of
    // that student is as stored (after Up a Year, the year).
    void chooseStudentAgain();

    Shell& m_shell;
    ui::MainWindowState& m_state;
    bool m_home = false;
    QPushButton* m_cbAdmin[5] = {};
    QPushButton* m_cmdReports[6] = {};
};
