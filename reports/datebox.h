#pragma once
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace reports {

// A date box that takes a date typed whole in the format it shows ("05
// April 2026"), checked when the typing ends (Enter, or leaving the box),
// besides a calendar dropped down from its button and Up/Down for the next
// or previous day. A date box that edits section by section checks every
// key against its range and refuses a date typed whole: a day beyond the
// shown month's last, or a month beyond the range in the shown year.
//
// Like a date edit: the date is always within the range; a date set or
// typed outside it is refused (typed) or brought into it (set).
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    QDate minimumDate() const { return m_minimum; }
    QDate maximumDate() const { return m_maximum; }
    // A minimum above the maximum raises the maximum too, and the other way round.
    void setMinimumDate(const QDate& date);
    void setMaximumDate(const QDate& date);
    void setDateRange(const QDate& minimum, const QDate& maximum);
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);

    // Takes the date typed so far, as Enter or leaving the box does (a
    // button pressed by its shortcut leaves the focus where it is).
    void takeTypedDate();

    // The box's name for screen readers, on its text and its button.
    void setName(const QString& name);

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* dropButton() const { return m_drop; }
    // The date a text stands for in the shown format (day and month names
    // as the box's locale writes them, any case, the day with or without
    // its leading zero, the month's name whole or short); invalid when none.
    QDate dateFromText(const QString& text) const;

signals:
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDate();
    void showCalendar();
    void setBounded(QDate date);

    QLineEdit* m_edit;
    QToolButton* m_drop;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QDate m_date;
    QDate m_minimum {100, 1, 1};
    QDate m_maximum {9999, 12, 31};
    QString m_format = QStringLiteral("dd MMMM yyyy");
};

} // namespace reports
