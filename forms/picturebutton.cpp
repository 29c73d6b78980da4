/*
 * Lets the style draw the empty button, then paints picture and wrapped caption as one block,
 * centred within the margins.
 */
#include "picturebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void PictureButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    constexpr int kMargin = 4;
    constexpr int kGap = 4;
    const QRect inside = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QPixmap picture = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QSize pictureSize = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextWordWrap;
    const QRect textBounds = fontMetrics().boundingRect(inside, flags, text());
    const int height = pictureSize.height() + (pictureSize.isEmpty() ? 0 : kGap) + textBounds.height();
    // In a button 100 pixels high, 92 lie inside; a picture of 32, the gap of 4 and a caption of
    // 16 make 52, so the block starts at 4 + 20 = 24. A block that is too tall starts at the inner
    // top edge.
    int top = inside.top() + std::max(0, (inside.height() - height) / 2);
    if (!picture.isNull()) {
        painter.drawPixmap(inside.left() + (inside.width() - pictureSize.width()) / 2, top, picture);
        top += pictureSize.height() + kGap;
    }
    painter.drawItemText(QRect(inside.left(), top, inside.width(), inside.bottom() - top + 1), flags, palette(),
                         isEnabled(), text(), QPalette::ButtonText);
}
