/*
 * Joins a text field, a drop-down button and a calendar made on first use into one date entry
 * control. Typed text, arrow keys and calendar choices all end in setBounded(), which clamps the
 * date, rewrites the text and emits dateChanged only on a real change. Text being typed is not yet
 * the date: it counts once takeTypedDate() accepts it or an arrow key steps from it. The limits
 * must stay in order, minimum not after maximum, because the clamping relies on it.
 */
#include "datebox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

DateBox::DateBox(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_drop(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_drop->setObjectName(QStringLiteral("dateDrop"));
    m_drop->setArrowType(Qt::DownArrow);
    m_drop->setFocusPolicy(Qt::NoFocus);
    m_drop->setToolTip(tr("Choose the date from a calendar (Alt+Down)"));
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateBox::takeTypedDate);
    connect(m_drop, &QToolButton::clicked, this, &DateBox::showCalendar);
    // Gives the box a valid date and text from the start, as m_date is null until now.
    setDate(QDate(2000, 1, 1));
}

void DateBox::setName(const QString& name)
{
    setAccessibleName(name);
    m_edit->setAccessibleName(name);
    //: The name of a date box's calendar button for screen readers, %1 the box's name.
    m_drop->setAccessibleName(tr("%1: calendar").arg(name));
}

void DateBox::setDisplayFormat(const QString& format)
{
    m_format = format;
    showDate();
}

void DateBox::setDate(const QDate& date)
{
    if (date.isValid())
        setBounded(date);
}

void DateBox::setBounded(QDate date)
{
    date = std::clamp(date, m_minimum, m_maximum);
    // An unchanged date emits nothing, which lets two boxes limit each other through this signal
    // without going round for ever. The text is rewritten either way, so a date typed in another
    // accepted form goes back to the display format.
    const bool changed = date != m_date;
    m_date = date;
    showDate();
    if (changed)
        emit dateChanged(m_date);
}

void DateBox::setMinimumDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // Both limits are put in order before setBounded() clamps, since std::clamp needs a lower
    // bound that is not above the upper one.
    m_minimum = date;
    m_maximum = std::max(m_maximum, date);
    setBounded(m_date);
}

void DateBox::setMaximumDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_maximum = date;
    m_minimum = std::min(m_minimum, date);
    setBounded(m_date);
}

void DateBox::setDateRange(const QDate& minimum, const QDate& maximum)
{
    if (!minimum.isValid() || !maximum.isValid())
        return;
    m_minimum = minimum;
    // A range given backwards shrinks to its minimum: 10 May to 1 May leaves only 10 May.
    m_maximum = std::max(minimum, maximum);
    setBounded(m_date);
}

QDate DateBox::dateFromText(const QString& text) const
{
    // The shown format, then with the day's leading zero and the month's
    // full name left out of it.
    const QString typed = text.simplified();
    // Only a dd standing alone is shortened; the lookarounds leave ddd and dddd, the day names,
    // whole. The default format gives four attempts: dd MMMM yyyy, dd MMM yyyy, d MMMM yyyy and d
    // MMM yyyy, the last of which fits "5 Apr 2026".
    QString shortDay = m_format;
    shortDay.replace(QRegularExpression(QStringLiteral("(?<!d)dd(?!d)")), QStringLiteral("d"));
    const QString formats[] = {m_format, shortDay};
    for (const QString& format : formats)
        for (const QString& months : {format, QString(format).replace(QStringLiteral("MMMM"), QStringLiteral("MMM"))}) {
            const QDate date = locale().toDate(typed, months);
            if (date.isValid())
                return date;
        }
    return {};
}

void DateBox::takeTypedDate()
{
    // Untouched text needs no parsing, so leaving the box without typing neither beeps nor changes
    // anything.
    if (m_edit->text() == locale().toString(m_date, m_format))
        return;
    const QDate typed = dateFromText(m_edit->text());
    // Not a date, or outside the range: refused, the date stays as it was.
    if (!typed.isValid() || typed < m_minimum || typed > m_maximum) {
        QApplication::beep();
        showDate();
        return;
    }
    setBounded(typed);
}

void DateBox::showDate()
{
    const QString shown = locale().toString(m_date, m_format);
    if (m_edit->text() != shown)
        m_edit->setText(shown);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (key->key() == Qt::Key_Down && alt) {
            showCalendar();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !alt) {
            // A day on or back from the date typed so far, else from the date.
            const QDate typed = dateFromText(m_edit->text());
            const QDate from = typed.isValid() ? std::clamp(typed, m_minimum, m_maximum) : m_date;
            // Steps past a limit are clamped back to it. With 31 May 2026 typed, Up gives 1 June
            // 2026 even before the typing has been taken.
            setBounded(from.addDays(key->key() == Qt::Key_Up ? 1 : -1));
            m_edit->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Escape && m_edit->text() != locale().toString(m_date, m_format)) {
            showDate(); // the typing undone; Escape closes the dialog next time
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The button is square but takes at most a third of the width: 25 pixels in a box 137 by 25.
    const int button = std::min(height(), width() / 3);
    m_edit->setGeometry(0, 0, width() - button, height());
    m_drop->setGeometry(width() - button, 0, button, height());
}

void DateBox::showCalendar()
{
    // Typing is settled first, so the calendar opens on the date just typed.
    takeTypedDate();
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("dateCalendar"));
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setAccessibleName(accessibleName());
        layout->addWidget(m_calendar);
        // Used for both clicked and activated; a second call with the same date changes nothing
        // and emits nothing.
        auto choose = [this](const QDate& date) {
            m_popup->hide();
            setBounded(date);
            m_edit->setFocus();
            m_edit->selectAll();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    m_calendar->setDateRange(m_minimum, m_maximum);
    m_calendar->setSelectedDate(m_date);
    // The size must be settled before the height and width are used to place the popup.
    m_popup->adjustSize();
    // Below the box, or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint()).y() - m_popup->height());
        // The inner max keeps the upper bound from falling below the left edge when the popup is
        // wider than the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus();
}

} // namespace reports
