#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;

namespace admin {

// Stands in for the report selection dialog until the reports are built:
// it takes the same preparation (caption, description, frames, report
// type) and tells the teacher that this report is on its way.
class ReportsComing : public QDialog {
    Q_OBJECT
public:
    explicit ReportsComing(QWidget* owner);

    QLabel* lblReportDesc() const { return m_description; }
    QLabel* lblRepType() const { return m_type; }
    QGroupBox* frameDateRange() const { return m_frames[0]; }
    QGroupBox* frameLevel() const { return m_frames[1]; }
    QGroupBox* frameCertOption() const { return m_frames[2]; }

private:
    QLabel* m_description;
    QLabel* m_type;
    QGroupBox* m_frames[3];
};

} // namespace admin
