/*
 * Gives a page its object name, back colour and square button in the top left corner. Index 0
 * alone gets the exit text and close icon; every other index gets the login text and the back
 * arrow.
 */
#include "page.h"

#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/standardicon.h"
#include "forms/vbcolour.h"

#include <QStyle>
#include <QToolButton>

namespace {
constexpr int kExitButtonTwips = 975;
}

QColor Page::backColour() { return ui::vbColour(0x00FFC0C0); }

Page::Page(int index, QWidget* parent)
    : QFrame(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Picture1_%1").arg(index));
    setFrameShape(QFrame::StyledPanel);
    ui::setBackColour(this, backColour());

    m_exit = new QToolButton(this);
    // The index is part of the name, so equal buttons on different pages can be told apart.
    m_exit->setObjectName(QStringLiteral("cmdExit_%1").arg(index));
    m_exit->setText(index == 0 ? tr("E&xit") : tr("&Login"));
    m_exit->setIcon(ui::standardIcon(this, index == 0 ? QStyle::SP_DialogCloseButton : QStyle::SP_ArrowBack));
    m_exit->setIconSize(QSize(32, 32));
    m_exit->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_exit->setFont(ui::sansFont(9.75, true));
    ui::placeTwips(m_exit, 0, 0, kExitButtonTwips, kExitButtonTwips);
}
