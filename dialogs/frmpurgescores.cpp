/*
 * Builds the purge dialog and carries out the purge it confirms. The constructor sets the picker's
 * limits from earliestDay and latestDay and wires the two buttons; Cancel goes straight to reject.
 * Purge runs cmdPurge_Click, which reads the day once and uses that one value for the question,
 * the progress text and the deletion, so the user confirms exactly the day that is passed on. Only
 * after the answer Yes does the dialog close and the data environment get to work.
 */
#include "frmpurgescores.h"

#include "base/clock.h"
#include "base/prompter.h"
#include "database/dataenvironment.h"
#include "dialogs/kit/dialogframe.h"
#include "forms/errorreport.h"
#include "forms/formwidgets.h"
#include "forms/frmanimation.h"
#include "forms/programfiles.h"
#include "forms/twips.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <iterator>

namespace dialogs {

namespace {
// The picker's and the messages' form of a day, in the user's language.
QString longDateFormat() { return frmPurgeScores::tr("dd MMMM yyyy"); }
} // namespace

frmPurgeScores::frmPurgeScores(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPurgeScores"));
    setWindowTitle(tr("Purge Historical Scores"));
    buildExplainedDialog(
        *this, tr("Purge Historical Scores"),
        tr("This process permanently deletes all scores in the database for all students, for scores "
           "recorded before the date you nominate below. Note that you cannot delete scores recorded in "
           "the last 3 months. You can keep as many months scores as you want in the database. If you "
           "notice the program running more slowly and the slower speed is a problem, then deleting old "
           "scores will keep the database size down and help the program run more quickly."),
        2175);

    auto* line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("Line2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    ui::placeTwips(line2, 2040, 3540, 4680, 120);

    m_picker = new QDateEdit(this);
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    const QString longDate = longDateFormat();
    m_picker->setDisplayFormat(longDate);
    m_picker->setCalendarPopup(true);
    ui::placeTwips(m_picker, 4560, 3840, 2175, 375);
    // Load: nothing of the last three months, nothing before 2000.
    const QDate latest = latestDay();
    // The range goes in before the date, because QDateEdit forces a date into the range it has at
    // that moment. latestDay is read once, so the limit and the first date shown agree even when
    // midnight passes in between.
    m_picker->setDateRange(earliestDay(), latest);
    m_picker->setDate(latest);
    // Every month's name whole in the box, beside its drop-down arrow.
    QStringList longest;
    // Day 28 exists in every month, February included, so all twelve sample dates are valid.
    for (int month = 1; month <= 12; ++month)
        longest << m_picker->locale().toString(QDate(latest.year(), month, 28), longDate);
    // The arrow is taken to be as wide as the box is high; that and 8 pixels more are subtracted
    // from the width the text may use.
    m_picker->setFont(ui::fittedFont(m_picker->font(), longest, m_picker->width() - m_picker->height() - 8, 7));

    auto* label5 = new QLabel(tr("Delete scores before:"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setAlignment(Qt::AlignCenter);
    label5->setBuddy(m_picker);
    ui::placeTwips(label5, 2040, 3960, 2415, 375);
    m_picker->setAccessibleName(tr("Delete scores before"));

    m_purge = new QPushButton(tr("&Purge"), this);
    m_purge->setObjectName(QStringLiteral("cmdPurge"));
    // With auto-default off on both buttons, QDialog has no default button, so Enter in the date
    // box does not press Purge.
    m_purge->setAutoDefault(false);
    ui::placeTwips(m_purge, 4200, 5160, 1215, 375);
    m_exit = new QPushButton(tr("&Cancel"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->setAutoDefault(false);
    ui::placeTwips(m_exit, 5520, 5160, 1215, 375);

    QWidget* order[] = {m_picker, m_purge, m_exit};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_picker->setFocus();

    connect(m_purge, &QPushButton::clicked, this, &frmPurgeScores::cmdPurge_Click);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject); // Esc and the close box too
}

// addMonths falls back to the last day of a shorter month: 31 May gives 28 February, or 29
// February in a leap year.
QDate frmPurgeScores::latestDay() { return sys::clock().now().addMonths(-3).date(); }

void frmPurgeScores::cmdPurge_Click()
{
    const QDate day = m_picker->date();
    const QString d = m_picker->locale().toString(day, longDateFormat());
    if (ui::question(tr("You are about to permanently remove all student scores prior to %1. This is "
                        "the FINAL confirmation. Do you wish to proceed with this purge?")
                         .arg(d),
                     tr("Purge Scores"), ui::Buttons::YesNo, ui::Icon::Question)
        != ui::Answer::Yes)
        return;

    // Closed before the work starts, so the animation gets the owner window as its parent and not
    // this dialog, which is now hidden.
    accept();
    AnimationFeedback progress(parentWidget());
    progress.ShowAnimation(ui::programFile(QStringLiteral("filedelr.avi")), 4500, 2000,
                           tr("Purging Student Scores..."), tr("Deleting all student scores prior to %1").arg(d));
    int deleted = 0;
    try {
        // The wait cursor's object lives only to the end of the try block, so it is gone before
        // the error report or the closing message opens.
        ui::PointerShape hourglass(Qt::WaitCursor);
        deleted = db::deMirthel().purgeScoresBefore(day);
    } catch (const std::exception& e) {
        // The animation is closed on the failing path as well, before the report, and the return
        // keeps the success message from following it.
        progress.CloseAnimation();
        ui::reportError(e, tr("Purge Scores"), ui::Icon::Exclamation);
        return;
    }
    progress.CloseAnimation();
    ui::message(tr("%1 score records have just been permanently deleted.").arg(deleted), ui::appTitle(),
                ui::Icon::Information);
}

} // namespace dialogs
