#pragma once
#include "dialogs/kit/dataeditdialog.h"

class QFrame;

namespace dialogs {

class RecordBinder;

// The school's settings in the one control record (UpdControl): the day the
// school year starts and how many students the school ranking shows (both
// in school mode only), and the school's name. The boxes are bound to the
// record: typing starts an edit, OK writes it, Cancel or closing asks about
// a change first. An emptied box stores Null; an empty school name is
// stored as "None".
class frmSchoolSettings : public DataEditDialog {
    Q_OBJECT
public:
    frmSchoolSettings(ui::MainWindowState* mainWindow, QWidget* owner);

    QFrame* Frame1() const { return m_frame; }
    QLineEdit* txtYearStart() const { return m_yearStart; }
    QLineEdit* txtRankLimit() const { return m_rankLimit; }
    QLineEdit* txtSchool() const { return m_school; }
    QPushButton* Command1(int index) const { return m_command1[index]; }

    // OK: writes a pending change without asking, then closes.
    void Command1_Click(int index);

public slots:
    void done(int result) override;

protected:
    void saveRow() override;
    void afterDiscard() override;

private:
    RecordBinder* m_binder;
    QFrame* m_frame;
    QLineEdit* m_yearStart;
    QLineEdit* m_rankLimit;
    QLineEdit* m_school;
    QPushButton* m_command1[2] = {};
};

} // namespace dialogs
