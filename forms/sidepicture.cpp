/*
 * Paints the operator tiles and the gradient panel that stacks four of them. sidePicture sets the
 * font and antialiasing on its painter once, and drawOperatorTile draws with them, restoring the
 * pen and brush it changes. A tile's number picks both its colour and its sign, so the two tables
 * must keep the same order.
 */
#include "sidepicture.h"

#include "formfont.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {

namespace {

// Multiplication, addition, subtraction, division.
const QColor kOperatorColours[4] = {QColor(0xd9, 0x3b, 0x3b), QColor(0x2f, 0x8f, 0x3a), QColor(0x2b, 0x5f, 0xc9),
                                    QColor(0xe0, 0x8a, 0x12)};
const QString kOperatorSigns[4] = {QStringLiteral("\u00d7"), QStringLiteral("+"), QStringLiteral("\u2212"),
                                   QStringLiteral("\u00f7")};

} // namespace

void drawOperatorTile(QPainter& p, const QRectF& tile, int op)
{
    const double radius = tile.width() * 0.18;
    // A tile 100 wide gets a shadow offset of 4; below a width of 50 the offset stays at 2.
    const double shadow = std::max(2.0, tile.width() / 25.0);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(tile.translated(shadow, shadow), radius, radius);
    // The mask keeps the index within the four entries: 4 wraps to 0.
    p.setBrush(kOperatorColours[op & 3]);
    p.drawRoundedRect(tile, radius, radius);
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, kOperatorSigns[op & 3]);
    p.restore();
}

QPixmap sidePicture(const QSize& size)
{
    // An empty size becomes at least 1 x 1, because a painter cannot open on a null pixmap.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(picture.size()));

    QLinearGradient band(r.topLeft(), r.bottomLeft());
    band.setColorAt(0.0, QColor(0xd6, 0xea, 0xff));
    band.setColorAt(1.0, QColor(0xff, 0xf8, 0xe1));
    p.fillRect(r, band);

    // A tile takes at most a sixth of the height, so four always leave room for five equal gaps.
    // At 200 x 600 the tile is min(110, 100) = 100 and the gap (600 - 400) / 5 = 40, putting the
    // tops at 40, 180, 320 and 460.
    const double tile = std::min(r.width() * 0.55, r.height() / 6.0);
    const double gap = (r.height() - 4 * tile) / 5.0;
    QFont font = formFont(QStringLiteral("Arial"), 10, true);
    // The pixel size replaces the 10 given above, so the sign follows the tile: 70 for a tile of
    // 100, never under 8.
    font.setPixelSize(std::max(8, int(tile * 0.7)));
    p.setFont(font);
    for (int i = 0; i < 4; ++i)
        drawOperatorTile(p, QRectF((r.width() - tile) / 2, gap + i * (tile + gap), tile, tile), i);
    return picture;
}

} // namespace ui
