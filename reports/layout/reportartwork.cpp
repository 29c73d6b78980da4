/*
 * Paints three pictures in code with QPainter and keeps the results for reuse. reportArtwork()
 * chooses a drawing function by name and runs it only when its cache holds no picture for that
 * name in the current interface language. Each drawing function fills its whole image first and
 * then paints from back to front, so the order of the statements decides what covers what. Pen,
 * brush and font carry over from one step to the next until they are set again.
 */
#include "reportartwork.h"

#include "base/language.h"
#include "forms/formfont.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace reports {

namespace {

// The 10 passed to formFont() is only a placeholder: setPixelSize() replaces it. Sizes in pixels
// keep the lettering in proportion to the fixed image sizes, whatever the screen's resolution.
QFont artFont(const QString& family, int pixels, bool bold, bool italic = false)
{
    QFont f = ui::formFont(family, 10, bold, italic);
    f.setPixelSize(pixels);
    return f;
}

// Five-pointed star as a closed path of ten corners, alternately on the outer and the inner
// radius.
QPainterPath star(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        // Corners are 36 degrees apart and start at -90, which is straight up because y grows
        // downwards: corner 0 lies at (x, y - outer), corner 1 on the inner radius at -54 degrees.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A deep blue band with the product's name, a rising staircase of bars and
// four number-fact cards.
QImage productBanner()
{
    QImage image(886, 195, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient band(0, 0, 886, 0);
    band.setColorAt(0.0, QColor(18, 42, 110));
    band.setColorAt(0.6, QColor(40, 90, 170));
    band.setColorAt(1.0, QColor(120, 180, 230));
    // A new QImage holds undefined pixels, so this fill has to cover all of it before anything
    // else is drawn.
    p.fillRect(image.rect(), band);

    // The staircase of a class getting better, behind everything.
    p.setPen(Qt::NoPen);
    // Each bar is 15 higher and a little less transparent than the one before: the first is 30
    // high with alpha 28, the ninth 150 high with alpha 76. Subtracting h from 195 stands them all
    // on the bottom edge.
    for (int i = 0; i < 9; ++i) {
        const double h = 30 + i * 15;
        p.setBrush(QColor(255, 255, 255, 28 + i * 6));
        p.drawRect(QRectF(470 + i * 44, 195 - h, 34, h));
    }

    p.setFont(artFont(QStringLiteral("Arial"), 76, true));
    // The name is drawn twice: first a translucent dark copy 5 pixels right and down as a shadow,
    // then the white one over it.
    p.setPen(QColor(0, 0, 40, 90));
    p.drawText(QPointF(33, 113), QStringLiteral("Mirthel"));
    p.setPen(Qt::white);
    p.drawText(QPointF(28, 108), QStringLiteral("Mirthel"));
    p.setFont(artFont(QStringLiteral("Arial"), 21, false, true));
    p.setPen(QColor(255, 214, 90));
    p.drawText(QPointF(32, 148),
               QCoreApplication::translate("ReportArtwork", "number facts, every day a little faster"));

    struct Card {
        QString fact;
        QColor colour;
    };
    const Card cards[] = {{QStringLiteral("6\u00D77"), QColor(230, 80, 70)},
                          {QStringLiteral("8+5"), QColor(245, 190, 40)},
                          {QStringLiteral("9\u22124"), QColor(70, 150, 230)},
                          {QStringLiteral("12\u00F73"), QColor(80, 180, 90)}};
    p.setFont(artFont(QStringLiteral("Arial"), 26, true));
    for (int i = 0; i < 4; ++i) {
        const QRectF card(520 + i * 88, 34 + (i % 2) * 18, 78, 56);
        // The origin moves to the card's centre so that the card tilts about its own middle, 4
        // degrees one way or the other in turn. Without the save and restore, the shifts and tilts
        // would add up from card to card.
        p.save();
        p.translate(card.center());
        p.rotate(i % 2 ? 4 : -4);
        const QRectF local(-card.width() / 2, -card.height() / 2, card.width(), card.height());
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(local, 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(cards[i].colour);
        p.drawRoundedRect(QRectF(local.left(), local.top(), local.width(), 10), 4, 4);
        p.setPen(QColor(30, 30, 50));
        // Lowering the top by 8 moves the centred text down by 4, away from the 10-pixel colour
        // strip.
        p.drawText(local.adjusted(0, 8, 0, 0), Qt::AlignCenter, cards[i].fact);
        p.restore();
    }
    p.setPen(QPen(QColor(255, 214, 90), 4));
    p.drawLine(QPointF(0, 192), QPointF(886, 192));
    return image;
}

// Gold and cream: a rosette with ribbons on the left, stars, and a laurel
// of dots along the edges.
QImage certificateBanner()
{
    const QSize size(1593, 375);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient cream(0, 0, 0, size.height());
    cream.setColorAt(0.0, QColor(255, 250, 232));
    cream.setColorAt(1.0, QColor(252, 238, 200));
    p.fillRect(image.rect(), cream);

    // A double frame in gold and red.
    p.setBrush(Qt::NoBrush);
    // Pens are centred on the rectangle's edge: the gold one, 10 wide at 8, covers 3 to 13, and
    // the red one, 3 wide at 22, covers 20.5 to 23.5, which leaves cream between them.
    p.setPen(QPen(QColor(200, 150, 40), 10));
    p.drawRect(QRectF(8, 8, size.width() - 16, size.height() - 16));
    p.setPen(QPen(QColor(192, 0, 0), 3));
    p.drawRect(QRectF(22, 22, size.width() - 44, size.height() - 44));

    // Ribbons, then the rosette over them.
    const QPointF centre(210, 165);
    // The factor side mirrors one outline about the rosette's centre line. The third point lies
    // higher than its neighbours and cuts the notch in the ribbon's end; the upper ends lie about
    // 50 from the centre, where the disc of radius 90 later hides them.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(centre + QPointF(side * 30, 40));
        tail.lineTo(centre + QPointF(side * 80, 185));
        tail.lineTo(centre + QPointF(side * 45, 165));
        tail.lineTo(centre + QPointF(side * 25, 195));
        tail.lineTo(centre + QPointF(side * -10, 50));
        tail.closeSubpath();
        p.setPen(QPen(QColor(120, 0, 0), 2));
        p.setBrush(QColor(192, 0, 0));
        p.drawPath(tail);
    }
    p.setPen(Qt::NoPen);
    // Petals sit 15 degrees apart on a circle of radius 92, so their centres are about 24 apart
    // and the 26-pixel radii overlap into a closed ring. The disc drawn afterwards covers their
    // inner parts.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        p.setBrush(i % 2 ? QColor(230, 180, 50) : QColor(200, 140, 30));
        p.drawEllipse(centre + QPointF(std::cos(a) * 92, std::sin(a) * 92), 26, 26);
    }
    // The gradient's centre lies up and to the left of the disc's, which makes the disc look lit
    // from that side.
    QRadialGradient gold(centre - QPointF(25, 25), 110);
    gold.setColorAt(0.0, QColor(255, 240, 170));
    gold.setColorAt(1.0, QColor(210, 150, 30));
    p.setBrush(gold);
    p.setPen(QPen(QColor(150, 100, 20), 3));
    p.drawEllipse(centre, 90, 90);
    p.setBrush(QColor(192, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawPath(star(centre, 62, 26));

    // Stars scattered to the right.
    const struct {
        double x, y, r;
    } stars[] = {{470, 80, 26}, {560, 290, 18}, {1380, 70, 22}, {1470, 250, 30}, {1290, 300, 16}, {700, 60, 14}};
    // These stars have no outline because the NoPen set for the rosette's star still holds.
    for (const auto& s : stars) {
        p.setBrush(QColor(230, 180, 50));
        p.drawPath(star(QPointF(s.x, s.y), s.r, s.r * 0.45));
    }

    p.setFont(artFont(QStringLiteral("Times New Roman"), 120, true, true));
    p.setPen(QColor(150, 100, 20));
    p.drawText(QRectF(380, 50, 1150, 190), Qt::AlignCenter, QCoreApplication::translate("ReportArtwork", "Well done!"));
    p.setFont(artFont(QStringLiteral("Arial"), 40, true));
    p.setPen(QColor(18, 42, 110));
    p.drawText(QRectF(380, 230, 1150, 80), Qt::AlignCenter,
               QCoreApplication::translate("ReportArtwork", "Mirthel number facts"));
    return image;
}

// The report dialog's side strip: the four operator signs going down a
// blue column to a printed page with a rosette.
QImage selectionSide()
{
    const QSize size(208, 608);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QLinearGradient column(0, 0, 0, size.height());
    column.setColorAt(0.0, QColor(18, 42, 110));
    column.setColorAt(1.0, QColor(120, 180, 230));
    p.fillRect(image.rect(), column);

    const struct {
        const char* sign;
        QColor colour;
    } signs[] = {{"\u00D7", QColor(230, 80, 70)},
                 {"+", QColor(245, 190, 40)},
                 {"\u2212", QColor(70, 150, 230)},
                 {"\u00F7", QColor(80, 180, 90)}};
    p.setFont(artFont(QStringLiteral("Arial"), 38, true));
    // Signs alternate between x 78 and 130 and go down in steps of 58, from 190 to 364. The first
    // circle's outline starts near y 161, just under the top quarter's end at 152.
    for (int i = 0; i < 4; ++i) {
        // Below the dialog's white band, which covers the top quarter.
        const QPointF centre(i % 2 ? 130 : 78, 190 + i * 58);
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(signs[i].colour);
        p.drawEllipse(centre, 27, 27);
        p.setPen(Qt::white);
        // The signs are narrow literals read back as UTF-8, so they must be compiled to UTF-8
        // bytes. The box starts 29 above the centre but is 54 high, which sets the sign 2 pixels
        // above the middle.
        p.drawText(QRectF(centre.x() - 27, centre.y() - 29, 54, 54), Qt::AlignCenter, QString::fromUtf8(signs[i].sign));
    }

    // A page with lines of print and a rosette in its corner.
    const QRectF page(50, 430, 108, 150);
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(QPen(QColor(150, 160, 190), 4));
    // Every third line stops 50 short of the edge, like the end of a paragraph. The sixth
    // therefore ends at x 108, clear of the star, whose left point is near 119.
    for (int l = 0; l < 6; ++l)
        p.drawLine(QPointF(page.left() + 14, page.top() + 24 + l * 18),
                   QPointF(page.right() - (l % 3 == 2 ? 50 : 14), page.top() + 24 + l * 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 0, 0));
    p.drawPath(star(page.bottomRight() - QPointF(18, 18), 22, 10));
    return image;
}

} // namespace

// Names are matched exactly, case included. An unknown one returns before the lock is taken and
// leaves nothing in the cache.
QImage reportArtwork(const QString& name)
{
    QImage (*draw)() = nullptr;
    if (name == QLatin1String("selectionSide"))
        draw = selectionSide;
    else if (name == QLatin1String("banner"))
        draw = productBanner;
    else if (name == QLatin1String("certificateBanner"))
        draw = certificateBanner;
    else
        return QImage();
    // Drawn once for each language their words are shown in.
    static QMutex guard;
    // Entries are never removed, but only the three known names get this far, so there are at most
    // three for each language.
    static QHash<QString, QImage> drawn;
    // The lock is held while drawing, so a second thread asking for the same picture waits and
    // then finds it. A drawing function must not call reportArtwork() itself: the mutex is not
    // recursive and would deadlock.
    const QMutexLocker lock(&guard);
    const QString key = app::uiLanguage() + QLatin1Char('/') + name;
    auto it = drawn.constFind(key);
    if (it == drawn.cend())
        it = drawn.insert(key, draw());
    // The copy shares its pixels with the cached image; a caller that paints on it gets its own
    // pixels and leaves the cache as it was.
    return *it;
}

} // namespace reports
