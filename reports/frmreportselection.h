#pragma once
#include "reports/layout/reportproduction.h"

#include <QDialog>
#include <QList>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace reports {

class DateBox;

// The report selection dialog: the teacher chooses which students, the
// date range (or the level and new or reprinted certificates) and gets the
// report in a print preview. The caller (the admin page) sets the caption,
// the description (lblReportDesc), the frames to show and the report type
// (lblRepType), then shows it modally.
// "Preview & Print" leaves the dialog open for further reports; "Cancel"
// closes it.
class frmReportSelection : public QDialog {
    Q_OBJECT
public:
    explicit frmReportSelection(QWidget* owner);
    ~frmReportSelection() override;

    QLabel* lblReportDesc() const { return m_lblReportDesc; }
    QLabel* lblRepType() const { return m_lblRepType; }
    QGroupBox* frameStudentSelection() const { return m_frameStudentSelection; }
    QGroupBox* frameDateRange() const { return m_frameDateRange; }
    QGroupBox* frameLevel() const { return m_frameLevel; }
    QGroupBox* frameCertOption() const { return m_frameCertOption; }

    // The selection as the controls hold it (the certificate date: now).
    ReportRequest request() const;

private slots:
    void cmdReport_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void fitDescription();
    void loadStep();
    void obSelection_Click();
    void obLevel_Click();
    void obCertOption_Click();
    void teacherChosen(int index);
    void studentChosen(int index);
    void showReport(const PreparedReport& prepared);
    void recordCertificateDates(const PreparedReport& prepared, const QDateTime& awarded);

    QLabel* m_lblReportDesc = nullptr;
    QLabel* m_lblRepType = nullptr;
    QGroupBox* m_frameStudentSelection = nullptr;
    QGroupBox* m_frameDateRange = nullptr;
    QGroupBox* m_frameLevel = nullptr;
    QGroupBox* m_frameCertOption = nullptr;
    QButtonGroup* m_obSelection = nullptr;
    QButtonGroup* m_obLevel = nullptr;
    QButtonGroup* m_obCertOption = nullptr;
    std::array<QLabel*, 4> m_lblLabel {}; // 0 teacher, 1 year, 2 student, 3 level
    QComboBox* m_datcomboTeachers = nullptr;
    QSlider* m_sliderYear = nullptr;
    QSlider* m_sliderLevel = nullptr;
    QList<DateBox*> m_DTPicker1;
    QComboBox* m_cbStudents = nullptr;
    QPushButton* m_cmdReport = nullptr;
    QPushButton* m_command1 = nullptr;
    bool m_school = true;
};

} // namespace reports
