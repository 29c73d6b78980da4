/*
 * Shows an operator's sign and level number on the left and one or two status dots on the right.
 * paintStatus sets the dots' colours and visibility and then calls placeDots, which derives the
 * positions from whether the second dot is shown. A resize repeats only the dot placement; the two
 * labels move only through placeSymbol, so it has to be called again after a change of level text,
 * font or frame height.
 */
#include "levelframe.h"

#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/twips.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

const QColor LevelFrame::kBlue = QColor(0, 0, 255);
const QColor LevelFrame::kGreen = QColor(0, 255, 0);
const QColor LevelFrame::kRed = QColor(255, 0, 0);

namespace {
constexpr int kDotTwips = 195;
constexpr int kFrameWidthTwips = 975;
constexpr int kFrameHeightTwips = 735;

// Any letter other than M, A and S counts as division, here and in signOf.
QString tooltipOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'M':
        return QCoreApplication::translate("LevelFrame", "Multiplication Level");
    case 'A':
        return QCoreApplication::translate("LevelFrame", "Addition Level");
    case 'S':
        return QCoreApplication::translate("LevelFrame", "Subtraction Level");
    default:
        return QCoreApplication::translate("LevelFrame", "Division Level");
    }
}

QString signOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'M':
        return QStringLiteral("x");
    case 'A':
        return QStringLiteral("+");
    case 'S':
        return QStringLiteral("-");
    default:
        return QString(QChar(0x00F7)); // the division sign
    }
}
} // namespace

StatusDot::StatusDot(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusDot::setColour(const QColor& colour)
{
    m_colour = colour;
    // Only schedules a repaint; paintEvent later reads the stored colour.
    update();
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // The ellipse fills the widget, so the dot is round only while width and height are equal.
    painter.drawEllipse(rect());
}

LevelFrame::LevelFrame(QChar letter, int index, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frame") + letter);
    setFrameShape(QFrame::NoFrame);
    setToolTip(tooltipOf(letter));
    ui::placeTwips(this, 0, 0, kFrameWidthTwips, kFrameHeightTwips);

    const QFont labelFont = ui::sansFont(13.5, true);
    m_symbol = new QLabel(signOf(letter), this);
    m_symbol->setObjectName(QStringLiteral("lbl") + letter);
    m_symbol->setFont(labelFont);
    m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_level = new QLabel(QStringLiteral("5"), this);
    m_level->setObjectName(QStringLiteral("txtLevel_%1").arg(index));
    m_level->setFont(labelFont);
    m_level->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QSize dotSize = ui::twipsToPixels(QSize(kDotTwips, kDotTwips));
    for (int i = 0; i < 2; ++i) {
        m_dots[i] = new StatusDot(this);
        m_dots[i]->setObjectName(QStringLiteral("sh%1_%2").arg(letter).arg(i));
        m_dots[i]->resize(dotSize);
        // Both dots stay hidden until paintStatus gets a status from -2 to 2.
        m_dots[i]->hide();
    }
    // Comes after the fonts are set, because the label sizes it works with depend on them.
    placeSymbol(0);
}

void LevelFrame::setColour(const QColor& colour) { ui::setBackColour(this, colour); }

void LevelFrame::placeSymbol(int left)
{
    // Sizes are refreshed first, since the number's position depends on the sign's width and both
    // tops on the label heights.
    m_symbol->adjustSize();
    m_level->adjustSize();
    const int top = (height() - m_symbol->height()) / 2;
    m_symbol->move(left, top);
    m_level->move(left + m_symbol->width(), (height() - m_level->height()) / 2);
}

void LevelFrame::paintStatus(int iStatus)
{
    switch (iStatus) {
    case 2:
        m_dots[0]->setColour(kBlue);
        m_dots[1]->setColour(kBlue);
        m_dots[0]->show();
        m_dots[1]->show();
        break;
    case 1:
        m_dots[0]->setColour(kBlue);
        m_dots[0]->show();
        m_dots[1]->hide();
        break;
    case 0:
        m_dots[0]->setColour(kGreen);
        m_dots[0]->show();
        m_dots[1]->hide();
        break;
    case -1:
        m_dots[0]->setColour(kRed);
        m_dots[0]->show();
        m_dots[1]->hide();
        break;
    case -2:
        m_dots[0]->setColour(kRed);
        m_dots[1]->setColour(kRed);
        m_dots[0]->show();
        m_dots[1]->show();
        break;
    default:
        break;
    }
    placeDots();
}

void LevelFrame::placeDots()
{
    const int dotWidth = m_dots[0]->width();
    const int h = m_dots[0]->height();
    const int frameHeight = height();
    // Leaves one dot width free at the right edge: in a frame 65 wide with dots of 13, left is 39
    // and the dot ends 13 short of the edge.
    const int left = width() - 2 * dotWidth;
    // Two dots with half a dot between them take 2.5 heights. For a frame 49 high and dots of 13,
    // c is 8.25 rounded to 8, and dot 0 goes below dot 1 at 8 + 20 = 28. A single dot sits at (49
    // - 13) / 2 = 18.
    const int c = int(std::lround((frameHeight - 2.5 * h) / 2.0));
    m_dots[1]->move(left, c);
    // isVisibleTo(this) disregards whether the frame itself is on screen, so a status painted
    // before the frame is shown still gets the right layout.
    const int top0 = m_dots[1]->isVisibleTo(this) ? c + int(std::lround(1.5 * h)) : (frameHeight - h) / 2;
    m_dots[0]->move(left, top0);
}

void LevelFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeDots();
}
