#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace dialogs {

// The about box: the program's title, its version as built and its slogan,
// between its two rules the installation (school or home, and where its
// scores database lies, never with a login's password), and a button that
// starts the desktop's system-information program. The button shows only
// when such a program is installed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    QLabel* lblTitle() const { return m_title; }
    QLabel* lblVersion() const { return m_version; }
    QLabel* lblDescription() const { return m_description; }
    QLabel* lblInstallation() const { return m_installation; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdSysInfo() const { return m_sysInfo; }

    // The system-information programs looked for on PATH, in order of
    // preference.
    static QStringList sysInfoPrograms();
    // The first of them found on PATH; empty when none is.
    static QString sysInfoProgram();
    // Starts it; "System Information Is Unavailable At This Time" when
    // there is none or it does not start.
    static void StartSysInfo();

private:
    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_description;
    QLabel* m_installation;
    QPushButton* m_ok;
    QPushButton* m_sysInfo;
};

} // namespace dialogs
