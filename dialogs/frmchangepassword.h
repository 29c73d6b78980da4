#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

// Sets a new password for one existing teacher or student: the current row
// of qTeachers (txtSqlStr "mxTeachers") or of qUpdStudents (anything else).
// The opener sets the caption and txtSqlStr, then shows it modal. OK checks
// the rules, stores the new password's hash through bound parameters on the
// updating connection, reads the lists that show passwords again and
// closes; Cancel closes without a change. Each opening starts empty, centred
// on the screen.
class frmChangePassword : public QDialog {
    Q_OBJECT
public:
    explicit frmChangePassword(QWidget* owner);

    QLineEdit* txtPassword(int index) const { return m_password[index]; }
    QLabel* lblPassword(int index) const { return m_label[index]; }
    QLineEdit* txtSqlStr() const { return m_sqlStr; }
    QPushButton* Command1() const { return m_ok; }
    QPushButton* Command2() const { return m_cancel; }

    bool servesTeacher() const;

    void setVisible(bool visible) override;

private:
    void Command1_Click();
    void storeTeacherPassword(const QString& password);
    void storeStudentPassword(const QString& password);

    QLabel* m_label[2];
    QLineEdit* m_password[2];
    QLineEdit* m_sqlStr;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace dialogs
