/*
 * Shows either one centred line or two stacked ones in a coloured frame. The hidden flag of the
 * lower label selects the layout: showSingleLine and ShowFinalCounter change it and then call
 * placeLines, which a resize also calls. showRunning touches neither the flag nor the lower line,
 * so after a final display showSingleLine is needed to return to one line.
 */
#include "counterframe.h"

#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "levelframe.h"

#include <cmath>

CounterFrame::CounterFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frameCounter"));
    setFrameShape(QFrame::NoFrame);
    setToolTip(tr("Timer"));
    setColour(LevelFrame::kBlue);
    ui::placeTwips(this, 4560, 240, 2775, 615);
    for (int i = 0; i < 2; ++i) {
        m_lines[i] = new QLabel(QStringLiteral("30"), this);
        m_lines[i]->setObjectName(QStringLiteral("txtTimeLeft_%1").arg(i));
        m_lines[i]->setAlignment(Qt::AlignCenter);
        m_lines[i]->setFont(ui::sansFont(13.5, true));
        ui::setForeColour(m_lines[i], Qt::white);
        m_lines[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_lines[0]->clear();
    m_lines[1]->hide();
    hide();
}

void CounterFrame::setColour(const QColor& colour) { ui::setBackColour(this, colour); }

QColor CounterFrame::colour() const { return ui::backColour(this); }

void CounterFrame::showSingleLine()
{
    m_lines[1]->hide();
    placeLines();
}

void CounterFrame::placeLines()
{
    QLabel* upper = m_lines[0];
    QLabel* lower = m_lines[1];
    const int lineHeight = upper->sizeHint().height();
    // isHidden reads the label's own flag, so the choice holds even while the whole frame is
    // hidden.
    if (lower->isHidden()) {
        upper->setGeometry(0, (height() - lineHeight) / 2, width(), lineHeight);
        return;
    }
    // With a frame 41 high and lines of 16, (41 - 32) / 2 = 4.5 rounds to 5, and the lower line
    // starts at 21.
    const int top = int(std::lround((height() - 2.0 * lineHeight) / 2.0));
    upper->setGeometry(0, top, width(), lineHeight);
    lower->setGeometry(0, top + lineHeight, width(), lineHeight);
}

void CounterFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeLines();
}

void CounterFrame::showRunning(const QString& text, const QColor& colour)
{
    m_lines[0]->setText(text);
    setColour(colour);
}

void CounterFrame::ShowFinalCounter(int time, int score, bool qualified)
{
    QLabel* upper = m_lines[0];
    QLabel* lower = m_lines[1];
    upper->setText(tr("Time: %1").arg(time));
    lower->setText(tr("Score: %1").arg(score));
    lower->show();
    placeLines();
    setColour(qualified ? LevelFrame::kBlue : LevelFrame::kRed);
}
