#include "mxartwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace mxgraph::artwork {

QImage banner()
{
    const QSize size(886, 195);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Sky-blue at the top fading to white where the name is printed.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(70, 120, 210));
    sky.setColorAt(0.55, QColor(190, 215, 245));
    sky.setColorAt(0.68, QColor(255, 255, 255));
    sky.setColorAt(1.0, QColor(255, 255, 255));
    p.fillRect(image.rect(), sky);

    // A rising progress line across the upper part, with its points.
    const QPolygonF progress({ { 250, 105 }, { 330, 92 }, { 410, 98 }, { 490, 70 }, { 570, 74 },
                               { 650, 48 }, { 730, 40 }, { 810, 18 } });
    p.setPen(QPen(QColor(255, 255, 255), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(progress);
    p.setPen(QPen(QColor(255, 200, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(progress);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    for (const QPointF& pt : progress)
        p.drawEllipse(pt, 6, 6);

    // The four operator tiles on the left, in the operators' colours.
    struct Tile {
        QColor colour;
        QString sign;
    };
    const Tile tiles[] = { { QColor(255, 150, 150), QStringLiteral("\u00D7") },
                           { QColor(255, 255, 150), QStringLiteral("+") },
                           { QColor(150, 150, 255), QStringLiteral("\u2212") },
                           { QColor(150, 255, 150), QStringLiteral("\u00F7") } };
    QFont signFont(QStringLiteral("DejaVu Sans"));
    signFont.setPixelSize(44);
    signFont.setBold(true);
    p.setFont(signFont);
    for (int i = 0; i < 4; ++i) {
        const QRectF tile(24 + i * 52, 18 + (i % 2) * 14, 46, 58);
        p.setPen(QPen(QColor(40, 60, 120), 2));
        p.setBrush(tiles[i].colour);
        p.drawRoundedRect(tile, 8, 8);
        p.setPen(QColor(40, 40, 60));
        p.drawText(tile, Qt::AlignCenter, tiles[i].sign);
    }

    // A thin rule under the name band.
    p.setPen(QPen(QColor(70, 120, 210), 3));
    p.drawLine(QPointF(0, size.height() - 2), QPointF(size.width(), size.height() - 2));
    return image;
}

QIcon printerIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(50, 50, 60);
    // Paper coming in at the top.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 10));
    // The printer body.
    p.setBrush(QColor(170, 175, 190));
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 12), 2.5, 2.5);
    // Paper coming out, with a line of print.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 20.5, 15, 9));
    p.setPen(QPen(QColor(210, 40, 40), 1.5));
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.setPen(QPen(QColor(60, 90, 200), 1.5));
    p.drawLine(QPointF(11, 27), QPointF(18, 27));
    // Status light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QPointF(24.5, 16.5), 1.6, 1.6);
    return QIcon(pixmap);
}

} // namespace mxgraph::artwork
