/*
 * Builds the fixed frame of the administration dialogs by placing child widgets at twip
 * coordinates. buildSideFrame must run first, because it fixes the dialog's size and hands out the
 * picture label that buildHeadingBand later moves. buildExplainedDialog runs both in that order
 * and adds the description beneath. The widgets are children of the dialog or of the band, so Qt
 * deletes them with the dialog and the returned pointers own nothing.
 */
#include "dialogframe.h"

#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/sidepicture.h"
#include "forms/twips.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

namespace dialogs {

namespace {

constexpr int kPictureWidth = 1560;
constexpr int kPictureHeight = 4560;
constexpr int kBandHeight = 1095;

void placePicture(QLabel* picture, int top)
{
    // The bottom edge stays at 4560 whatever the top: below the band the picture is 4560 - 1095 =
    // 3465 high. The label is placed first because the pixmap is made for its size.
    ui::placeTwips(picture, 0, top, kPictureWidth, kPictureHeight - top);
    picture->setPixmap(ui::sidePicture(picture->size()));
}

} // namespace

SideFrame buildSideFrame(QDialog& dialog, QSize sizeTwips, const QString& markName, const QRect& lineTwips)
{
    dialog.setFixedSize(ui::twipsToPixels(sizeTwips));
    SideFrame frame;

    frame.picture = new QLabel(&dialog);
    frame.picture->setObjectName(QStringLiteral("Picture1"));
    placePicture(frame.picture, 0);

    frame.mark = new QLabel(QStringLiteral("Mirthel"), &dialog);
    frame.mark->setObjectName(markName);
    frame.mark->setAlignment(Qt::AlignCenter);
    frame.mark->setEnabled(false);
    ui::placeTwips(frame.mark, 0, 4800, 1575, 255);

    frame.line = new QFrame(&dialog);
    frame.line->setObjectName(QStringLiteral("Line1"));
    frame.line->setFrameShape(QFrame::HLine);
    frame.line->setFrameShadow(QFrame::Sunken);
    ui::placeTwips(frame.line, lineTwips.x(), lineTwips.y(), lineTwips.width(), lineTwips.height());
    return frame;
}

QLabel* buildHeadingBand(QDialog& dialog, SideFrame& frame, const QString& heading)
{
    auto* band = new QWidget(&dialog);
    band->setObjectName(QStringLiteral("Picture2"));
    band->setAutoFillBackground(true);
    ui::setBackColour(band, Qt::white);
    // Takes the dialog's width in pixels, so the fixed size must already be set.
    band->setGeometry(0, 0, dialog.width(), ui::twipsToPixelsY(kBandHeight));

    auto* label = new QLabel(heading, band);
    label->setObjectName(QStringLiteral("Label3"));
    label->setFont(ui::sansFont(9.75, true));
    ui::placeTwips(label, 2040, 360, 4095, 255);

    if (frame.picture)
        placePicture(frame.picture, kBandHeight);
    return label;
}

QLabel* buildExplainedDialog(QDialog& dialog, const QString& heading, const QString& description,
                             int descriptionHeight)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFont(ui::sansFont(9.75));
    // A sunken HLine is drawn halfway down its frame, so a top of 4860 and a height of 120 put it
    // at 4920.
    SideFrame frame = buildSideFrame(dialog, QSize(6915, 5625), QStringLiteral("Label2"), QRect(2040, 4860, 4680, 120));
    buildHeadingBand(dialog, frame, heading);

    auto* label = new QLabel(description, &dialog);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(label, 2040, 1200, 4695, descriptionHeight);
    ui::fitWrappedText(label, 8);
    return label;
}

} // namespace dialogs
