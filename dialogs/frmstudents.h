#pragma once
#include "dialogs/kit/dataeditdialog.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QSlider;

namespace dialogs {

class RecordBinder;

// Student maintenance: the students of qUpdStudents chosen by teacher, by
// school year or all together (Refresh reads them), listed beside bound
// boxes for names, birth date, year and teacher; New (with a first password),
// Save, Cancel, Delete; a student's password changed through the password
// dialog. E&xit (and Esc) widens the choice to all students first.
class frmStudents : public DataEditDialog {
    Q_OBJECT
public:
    enum Selection { ByTeacher = 0, ByYear = 1, All = 2 };

    frmStudents(ui::MainWindowState* mainWindow, QWidget* owner);

    void RefreshStudents();
    void ShowYearLabel();
    void obSelection_Click(int index);
    void cmdExit_Click();
    void cmdPassword_Click();

    QGroupBox* frameStudentSelection() const { return m_selectionFrame; }
    QPushButton* obSelection(int index) const { return m_obSelection[index]; }
    QLabel* lblLabel(int index) const { return m_lblLabel[index]; }
    QComboBox* datcomboTeachers() const { return m_datcomboTeachers; }
    QSlider* sliderYear() const { return m_sliderYear; }
    QPushButton* Command1() const { return m_refresh; }
    QListWidget* dlStudents() const { return m_list; }
    QFrame* frameInputs() const { return m_inputs; }
    QLineEdit* txtFName() const { return m_fname; }
    QLineEdit* txtLName() const { return m_lname; }
    QLineEdit* txtDoB() const { return m_dob; }
    QLineEdit* txtYear() const { return m_year; }
    QComboBox* datcomboStudTeacher() const { return m_datcomboStudTeacher; }

protected:
    void saveRow() override;
    void afterDiscard() override;
    void rowShown() override;
    void New() override;
    void Save() override;
    void Cancel() override;
    void Delete() override;
    bool canUnload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildSelection();
    void buildInputs();
    void load();
    // Fills the list from the recordset's rows, on the row the recordset
    // stands on, and binds the boxes again.
    void fillList();
    void enableInputs();
    QString selectionFilter() const;
    // The Teacher_No of the teacher the student's chooser shows; Null when
    // it shows none.
    QVariant shownTeacher() const;

    bool m_school;
    RecordBinder* m_binder;
    QGroupBox* m_selectionFrame;
    QPushButton* m_obSelection[3];
    QLabel* m_lblLabel[2];
    QComboBox* m_datcomboTeachers;
    QSlider* m_sliderYear;
    QPushButton* m_refresh;
    QListWidget* m_list;
    QFrame* m_inputs;
    QLineEdit* m_fname;
    QLineEdit* m_lname;
    QLineEdit* m_dob;
    QLineEdit* m_year;
    QLabel* m_yearLabel;
    QComboBox* m_datcomboStudTeacher;
    QLabel* m_teacherLabel;
};

} // namespace dialogs
