#pragma once
#include "dialogs/kit/dataeditdialog.h"

class QFrame;
class QListView;

namespace dialogs {

class RecordBinder;

// Teacher maintenance: the teachers of qTeachers in a list beside bound
// boxes for title, names and room; New, Save, Cancel, Delete; a teacher's
// password changed through the password dialog. At home the same dialog,
// never shown, serves the administrator's password (TeacherPassword).
class frmTeachers : public DataEditDialog {
    Q_OBJECT
public:
    frmTeachers(ui::MainWindowState* mainWindow, QWidget* owner);

    // The password dialog for the current qTeachers row.
    void TeacherPassword();
    // Reads the teachers again (standing on `teacherNo` when given) and
    // binds the list and boxes to them.
    void BindTeachers(const QVariant& teacherNo = {});

    QListView* dlTeachers() const { return m_list; }
    QFrame* Frame1() const { return m_frame; }
    QLineEdit* txtTitle() const { return m_title; }
    QLineEdit* txtFName() const { return m_fname; }
    QLineEdit* txtLName() const { return m_lname; }
    QLineEdit* txtRoom() const { return m_room; }

protected:
    void saveRow() override;
    void afterDiscard() override;
    void rowShown() override;
    void New() override;
    void Save() override;
    void Cancel() override;
    void Delete() override;

private:
    void bindList();

    bool m_school;
    RecordBinder* m_binder;
    QListView* m_list;
    QFrame* m_frame;
    QLineEdit* m_title;
    QLineEdit* m_fname;
    QLineEdit* m_lname;
    QLineEdit* m_room;
    QLabel* m_roomLabel;
};

} // namespace dialogs
