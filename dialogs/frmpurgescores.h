#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

namespace dialogs {

// Deletes, for every student at once, the scores recorded before a chosen
// day, to keep the scores database small. The day can be no later than
// three months ago and no earlier than 1 January 2000. Purge asks a final
// question; on Yes the dialog closes, a small window plays the "filedelr"
// clip while the rows go in one transaction, and a message tells how many
// went. Scores of the chosen day itself stay.
class frmPurgeScores : public QDialog {
    Q_OBJECT
public:
    explicit frmPurgeScores(QWidget* owner);

    QDateEdit* DTPicker1() const { return m_picker; }
    QPushButton* cmdPurge() const { return m_purge; }
    QPushButton* cmdExit() const { return m_exit; }

    // The latest day the picker takes: three calendar months before now.
    static QDate latestDay();
    static QDate earliestDay() { return QDate(2000, 1, 1); }

    void cmdPurge_Click();

private:
    QDateEdit* m_picker;
    QPushButton* m_purge;
    QPushButton* m_exit;
};

} // namespace dialogs
