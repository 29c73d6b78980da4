/*
 * Draws the animation clips as pure functions of a phase t, and lists them with their file names,
 * sizes and frame counts. A caller takes the list from allScenes and calls each scene's paint once
 * per frame; the clip painter fills the whole frame with a background and then layers shapes from
 * back to front. Nothing is remembered between frames, so they can be painted in any order or
 * singly. Repeating motion is built from wave and fraction. Painters leave their last pen and
 * brush set, so each shape sets its own, and save and restore enclose changes of clip or
 * transform.
 */
#include "scenes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Phase advances by 1/24 a frame. Raising this alone makes a clip longer and its motion slower and
// finer, because the playing speed is set by the caller.
constexpr int kLoopFrames = 24; // two seconds at twelve frames a second
// At 96 dots an inch a pixel is 15 twips, so 4500 / 15 = 300 and 2000 / 15 = 133 after dropping
// the fraction. The painters mix this size with fixed coordinates, so another size also means
// moving their shapes.
const QSize kWide(300, 133); // a 4500 x 2000 twip window
const QSize kTall(133, 300); // a 2000 x 4500 twip window

// A sine from -1 to 1, with phase counted in turns rather than radians: 0.25 starts at the peak. A
// whole number of cycles gives the same value at t = 1 as at t = 0, which is what lets a motion
// loop.
double wave(double t, double cycles, double phase = 0)
{
    return qSin(2 * M_PI * (t * cycles + phase));
}

// Rounds towards minus infinity, so the result stays in [0, 1) for negative input too: -0.25 gives
// 0.75. The upward chevrons depend on this, since their shift is negative.
double fraction(double x)
{
    return x - qFloor(x);
}

void fillGradient(QPainter& p, QSizeF s, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

// Goes round the centre through twice as many corners as points, outer and inner in turn. Five
// points give ten corners 36 degrees apart. The -90 puts the first point straight up, because y
// grows downwards, and a positive rotation turns clockwise.
QPolygonF starShape(QPointF centre, double outer, double inner, int points, double rotationDeg)
{
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = qDegreesToRadians(rotationDeg - 90 + i * 180.0 / points);
        poly << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    return poly;
}

// The inner corners lie at 0.45 of the outer radius, so the star keeps its shape at any size. The
// painter's pen and brush stay changed afterwards.
void drawStar(QPainter& p, QPointF centre, double outer, const QColor& fill, double rotationDeg = 0)
{
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(fill);
    p.drawPolygon(starShape(centre, outer, outer * 0.45, 5, rotationDeg));
}

// Bold text with a dark outline, centred in rect; made smaller when it
// would not fit across it.
void outlinedText(QPainter& p, const QRectF& rect, const QString& text, double pointSize, const QColor& fill,
                  const QColor& outline)
{
    constexpr double margin = 6;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size is used as pixels, so the text takes the same share of a frame whatever the
    // resolution of the device.
    font.setPixelSize(int(pointSize));
    QPainterPath path;
    path.addText(0, 0, font, text);
    QRectF bounds = path.boundingRect();
    if (bounds.width() > rect.width() - margin) {
        // Width grows roughly in step with font size, so one scaling is enough: a 36 pixel text
        // 254 wide in a rect of 133 has 127 to fill and becomes 18 pixels. The minimum of 8 wins
        // over fitting, and height is not checked.
        font.setPixelSize(qMax(8, int(pointSize * (rect.width() - margin) / bounds.width())));
        path.clear();
        path.addText(0, 0, font, text);
        bounds = path.boundingRect();
    }
    // The path was laid out from a baseline at the origin, so its bounds start neither at zero nor
    // at the top left. Matching the two centres places the visible ink, not the font's line box,
    // in the middle.
    path.translate(rect.center() - bounds.center());
    // The outline goes first and the fill covers its inner half, leaving about 1.5 pixels of the 3
    // pixel pen round each letter. In the other order the outline would eat into the letters.
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// A pencil whose point is at tip, lying up and to the right.
void drawPencil(QPainter& p, QPointF tip)
{
    // Everything below is in the pencil's own coordinates: the point at the origin and the body
    // along positive x up to 84. Turning by -50 swings that axis up to the right, and the restore
    // keeps the move from reaching later shapes.
    p.save();
    p.translate(tip);
    p.rotate(-50);
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.setBrush(QColor(235, 200, 150)); // sharpened wood
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(14, -6), QPointF(14, 6)}));
    p.setBrush(QColor(50, 50, 60)); // lead
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(5, -2.2), QPointF(5, 2.2)}));
    p.setBrush(QColor(255, 200, 0)); // painted body
    p.drawRect(QRectF(14, -6, 52, 12));
    p.setPen(QPen(QColor(230, 160, 0), 1));
    p.drawLine(QPointF(14, -2), QPointF(66, -2));
    p.drawLine(QPointF(14, 2), QPointF(66, 2));
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.setBrush(QColor(190, 190, 200)); // ferrule
    p.drawRect(QRectF(66, -6, 8, 12));
    p.setBrush(QColor(255, 140, 170)); // eraser
    p.drawRoundedRect(QRectF(74, -6, 10, 12), 3, 3);
    p.restore();
}

// Writing a sum on lined paper and ticking it: the score is being added.
void paintUpdateScore(QPainter& p, QSizeF s, double t)
{
    p.fillRect(QRectF(QPointF(0, 0), s), QColor(255, 253, 240));
    p.setPen(QPen(QColor(170, 200, 240), 1));
    for (int y = 22; y < 92; y += 22)
        p.drawLine(QPointF(0, y), QPointF(s.width(), y));
    p.setPen(QPen(QColor(240, 150, 150), 1));
    p.drawLine(QPointF(30, 0), QPointF(30, 92));

    // The loop has three parts: the sum is written until t = 0.6, ticked until 0.75, and then the
    // pencil lifts. The same limits choose the pencil's place at the end, so they must change
    // together.
    const double writing = qMin(1.0, t / 0.6); // share of the sum written
    const double ticking = qBound(0.0, (t - 0.6) / 0.15, 1.0);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setItalic(true);
    font.setBold(true);
    font.setPixelSize(30);
    QPainterPath sum;
    sum.addText(44, 64, font, QStringLiteral("3 + 4 = 7"));
    const QRectF box = sum.boundingRect();
    const double penX = box.left() + box.width() * writing;
    p.save();
    // The whole sum is drawn each time and the clip uncovers it up to the pen. Halfway through the
    // writing, at t = 0.3, the left half of the box shows. The restore lifts the clip so that the
    // tick to the right can be seen.
    p.setClipRect(QRectF(0, 0, penX, s.height()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 170));
    p.drawPath(sum);
    p.restore();

    // The tick, drawn stroke by stroke after the sum.
    const QPointF a(box.right() + 14, 48), b(box.right() + 24, 62), c(box.right() + 44, 30);
    QPen tickPen(QColor(220, 30, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tickPen);
    // Follows the end of the red line so that the pencil can sit on it, and starts at a so that it
    // has a place before any stroke exists.
    QPointF end = a;
    if (ticking > 0) {
        // The short downstroke takes the first 0.35 of the ticking and the longer upstroke the
        // other 0.65. At ticking = 0.675 the first stroke is complete and the second is half
        // drawn, since 0.325 / 0.65 = 0.5.
        const double first = qMin(1.0, ticking / 0.35);
        end = a + (b - a) * first;
        p.drawLine(a, end);
        if (ticking > 0.35) {
            end = b + (c - b) * ((ticking - 0.35) / 0.65);
            p.drawLine(b, end);
        }
    }

    QPointF tip;
    if (t < 0.6)
        tip = QPointF(penX, 56 + 6 * wave(t, 9));
    else if (t < 0.75)
        tip = end;
    else
        tip = c + QPointF(0, -18 * qSin(M_PI * (t - 0.75) / 0.25)); // lifts and comes back down
    drawPencil(p, tip);
}

// Each ray is a thin triangle from the centre, 260 long and 28 wide at its far end. The turns add
// up inside the loop, so the painter's state is saved around it.
void paintRays(QPainter& p, QPointF centre, int rays, double rotationDeg, const QColor& colour)
{
    p.save();
    p.translate(centre);
    p.rotate(rotationDeg);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < rays; ++i) {
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-14, -260), QPointF(14, -260)}));
        p.rotate(360.0 / rays);
    }
    p.restore();
}

// The words a clip draws, in two lines.
struct Caption {
    QString first;
    QString second;
};

// The words of the clips that draw them, in one language.
struct Words {
    Caption personalBest;
    Caption upALevel;
    Caption downALevel;
};

// The captions are matched to the fields by position alone. Swapping two rows would still compile
// and would put the words into the wrong clips.
const Words kEnglish {
    {QStringLiteral("NEW"), QStringLiteral("BEST!")},
    {QStringLiteral("UP!"), QStringLiteral("a level")},
    {QStringLiteral("Keep"), QStringLiteral("trying!")},
};

// Each pair reads as one phrase, opened by the inverted mark on the first line and closed on the
// second. The accented letters need this source to be read as UTF-8.
const Words kSpanish {
    {QStringLiteral("¡NUEVO"), QStringLiteral("RÉCORD!")},
    {QStringLiteral("¡SUBES"), QStringLiteral("de nivel!")},
    {QStringLiteral("¡Tú"), QStringLiteral("puedes!")},
};

// A gold trophy in a burst of light: a new personal best.
void paintPersonalBest(QPainter& p, QSizeF s, double t, const Caption& words)
{
    QRadialGradient bg(QPointF(s.width() / 2, 170), 220);
    bg.setColorAt(0, QColor(120, 60, 200));
    bg.setColorAt(1, QColor(20, 20, 90));
    p.fillRect(QRectF(QPointF(0, 0), s), bg);
    const QPointF centre(s.width() / 2, 165);
    // Eight rays stand 45 degrees apart, so turning 45 degrees in a loop brings each one to its
    // neighbour's place and the repeat cannot be seen. With ten rays the turn would have to be 36.
    paintRays(p, centre, 8, 45.0 * t, QColor(255, 255, 255, 40));

    // The gradient is fixed to the frame, not to a shape, so bowl, stem and foot share one
    // highlight and look like a single piece of metal.
    QLinearGradient gold(centre.x() - 40, 0, centre.x() + 40, 0);
    gold.setColorAt(0, QColor(200, 140, 0));
    gold.setColorAt(0.4, QColor(255, 230, 90));
    gold.setColorAt(1, QColor(190, 120, 0));
    p.setPen(QPen(QColor(130, 80, 0), 2));

    // Handles, then the bowl over them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 150, 0), 7));
    p.drawEllipse(QRectF(centre.x() - 52, 118, 30, 34));
    p.drawEllipse(QRectF(centre.x() + 22, 118, 30, 34));
    p.setPen(QPen(QColor(130, 80, 0), 2));
    p.setBrush(gold);
    QPainterPath bowl;
    bowl.moveTo(centre.x() - 38, 110);
    bowl.lineTo(centre.x() + 38, 110);
    bowl.cubicTo(centre.x() + 38, 160, centre.x() + 20, 180, centre.x(), 182);
    bowl.cubicTo(centre.x() - 20, 180, centre.x() - 38, 160, centre.x() - 38, 110);
    p.drawPath(bowl);
    p.drawRect(QRectF(centre.x() - 7, 182, 14, 26)); // stem
    p.drawRoundedRect(QRectF(centre.x() - 30, 208, 60, 12), 3, 3);
    p.setBrush(QColor(110, 60, 20));
    p.drawRect(QRectF(centre.x() - 36, 220, 72, 22)); // plinth
    drawStar(p, QPointF(centre.x(), 140), 16, QColor(255, 255, 255), 0);

    const QPointF sparkles[] = {{22, 95}, {110, 100}, {18, 200}, {116, 210}, {40, 265}, {96, 262}};
    for (int i = 0; i < 6; ++i) {
        // Taking the absolute value turns two cycles into four pulses a loop, with sizes from 3 to
        // 10. Sparkles three apart in the list differ by half a cycle, so they pulse together.
        const double size = 3 + 7 * qAbs(wave(t, 2, i / 6.0));
        drawStar(p, sparkles[i], size, QColor(255, 240, 120), 0);
    }
    outlinedText(p, QRectF(0, 10, s.width(), 30), words.first, 22, QColor(255, 240, 120), QColor(80, 30, 0));
    outlinedText(p, QRectF(0, 40, s.width(), 44), words.second, 36, QColor(255, 215, 0),
                 QColor(80, 30, 0));
}

// A column of chevrons sliding steadily up or down.
void paintChevrons(QPainter& p, QSizeF s, double t, bool up, const QColor& colour, double top, double bottom)
{
    const double spacing = 46;
    // One loop moves the column by exactly one spacing, so each chevron ends where its neighbour
    // began.
    const double shift = (up ? -1 : 1) * spacing * t;
    p.save();
    p.setClipRect(QRectF(0, top, s.width(), bottom - top));
    const double cx = s.width() / 2;
    // Rows start up to one spacing above the area and run past its end, so chevrons enter and
    // leave through the clip instead of popping up. Going up at t = 0.25, the shift is -11.5, the
    // fraction 0.75, and the first row lies at top - 46 + 34.5, which is 11.5 above top.
    for (double y = top - spacing + fraction(shift / spacing) * spacing; y < bottom + spacing; y += spacing) {
        const double mid = (y - top) / (bottom - top); // fade towards the ends
        QColor c = colour;
        // Opacity is full in the middle and 0.2 at either end; rows centred farther outside are
        // held at 0.15, where the plain formula would fall below zero, outside the range of an
        // alpha.
        c.setAlphaF(qBound(0.15, 1.0 - qAbs(mid - 0.5) * 1.6, 1.0));
        p.setPen(QPen(c, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The sign turns the chevron over: the apex lies at y - d, above its arms when going up
        // and below them when going down.
        const double d = up ? 22 : -22;
        p.drawPolyline(QPolygonF({QPointF(cx - 36, y + d), QPointF(cx, y - d), QPointF(cx + 36, y + d)}));
    }
    p.restore();
}

// Green chevrons climbing: an operator went up a level.
void paintUpALevel(QPainter& p, QSizeF s, double t, const Caption& words)
{
    fillGradient(p, s, QColor(190, 240, 255), QColor(200, 250, 190));
    paintChevrons(p, s, t, true, QColor(30, 170, 60), 85, 292);
    for (int i = 0; i < 4; ++i)
        drawStar(p, QPointF(i % 2 ? 112 : 20, 110 + i * 50), 4 + 5 * qAbs(wave(t, 2, i / 4.0)),
                 QColor(255, 210, 0), 360 * t);
    outlinedText(p, QRectF(0, 6, s.width(), 42), words.first, 38, QColor(60, 220, 90), QColor(0, 80, 20));
    outlinedText(p, QRectF(0, 48, s.width(), 26), words.second, 20, QColor(255, 255, 255),
                 QColor(0, 80, 20));
}

// Soft orange chevrons stepping down, with a word of encouragement.
void paintDownALevel(QPainter& p, QSizeF s, double t, const Caption& words)
{
    fillGradient(p, s, QColor(255, 240, 215), QColor(255, 215, 170));
    paintChevrons(p, s, t, false, QColor(240, 130, 30), 10, 220);
    outlinedText(p, QRectF(0, 224, s.width(), 34), words.first, 26, QColor(255, 255, 255), QColor(170, 70, 0));
    outlinedText(p, QRectF(0, 256, s.width(), 34), words.second, 26, QColor(255, 255, 255),
                 QColor(170, 70, 0));
    drawStar(p, QPointF(18, 240 + 4 * wave(t, 2)), 8, QColor(255, 200, 0), 0);
    drawStar(p, QPointF(115, 240 - 4 * wave(t, 2)), 8, QColor(255, 200, 0), 0);
}

// The scale multiplies both offsets and radii, so the cloud grows about the given point. It
// reaches at most 27 times the scale to either side.
void drawCloud(QPainter& p, QPointF at, double scale)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(at + QPointF(0, 6) * scale, 18 * scale, 10 * scale);
    p.drawEllipse(at + QPointF(-14, 10) * scale, 12 * scale, 8 * scale);
    p.drawEllipse(at + QPointF(14, 10) * scale, 13 * scale, 8 * scale);
}

// Balloons of many colours drifting up into the sky.
void paintBalloons(QPainter& p, QSizeF s, double t)
{
    fillGradient(p, s, QColor(110, 180, 250), QColor(220, 240, 255));
    // Clouds cross from 40 left of the frame to 40 right of it. The larger reaches about 32 from
    // its centre, so it is out of sight when fraction wraps.
    const double span = s.width() + 80;
    drawCloud(p, QPointF(fraction(t + 0.2) * span - 40, 60), 1.2);
    drawCloud(p, QPointF(fraction(t + 0.7) * span - 40, 200), 0.9);

    // The phase is the share of the climb already done at t = 0. The cycles are an int because a
    // balloon must make whole climbs in a loop to end where it began.
    struct Balloon {
        double x;
        int cycles;
        double phase;
        QColor colour;
    };
    const Balloon balloons[] = {
        {26, 1, 0.00, QColor(230, 40, 60)},  {70, 2, 0.30, QColor(255, 200, 0)},
        {108, 1, 0.55, QColor(40, 120, 230)}, {44, 1, 0.75, QColor(60, 190, 80)},
        {96, 2, 0.80, QColor(200, 70, 200)},  {60, 1, 0.40, QColor(255, 120, 30)},
    };
    const double travel = s.height() + 110;
    for (const Balloon& b : balloons) {
        // In a frame 300 high, y runs from 340 to -70. The balloon's top starts at 322 and its
        // string ends at -12, so the jump back happens unseen. The second balloon at t = 0.25 has
        // climbed 0.5 + 0.3 = 0.8 of the way, so y = 340 - 328 = 12.
        const double y = s.height() + 40 - fraction(t * b.cycles + b.phase) * travel;
        const double x = b.x + 6 * wave(t, b.cycles, b.phase);
        QPainterPath string;
        string.moveTo(x, y + 19);
        string.cubicTo(x - 5, y + 32, x + 5, y + 42, x, y + 58);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(string);
        QRadialGradient g(QPointF(x - 5, y - 7), 22);
        g.setColorAt(0, b.colour.lighter(170));
        g.setColorAt(1, b.colour);
        p.setPen(QPen(b.colour.darker(130), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), 14, 18);
        p.drawPolygon(QPolygonF({QPointF(x, y + 17), QPointF(x - 3, y + 21), QPointF(x + 3, y + 21)}));
    }
}

// A striped fish swimming across the sea, blowing bubbles.
void paintFish(QPainter& p, QSizeF s, double t)
{
    fillGradient(p, s, QColor(90, 200, 245), QColor(10, 90, 160));
    // Sand and swaying weed.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 215, 150));
    QPainterPath sand;
    sand.moveTo(0, s.height());
    sand.lineTo(0, 120);
    sand.cubicTo(80, 112, 200, 128, s.width(), 116);
    sand.lineTo(s.width(), s.height());
    p.drawPath(sand);
    const double weeds[] = {30, 230, 265};
    for (int i = 0; i < 3; ++i) {
        const double sway = 8 * wave(t, 1, i / 3.0);
        QPainterPath weed;
        weed.moveTo(weeds[i], 122);
        // The root stays at 122 while the tip and the upper control point take the sway, so the
        // weed bends instead of sliding.
        weed.cubicTo(weeds[i] - 10, 100, weeds[i] + 10 + sway, 85, weeds[i] + sway, 60 + i * 8);
        p.setPen(QPen(QColor(40, 150, 70), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(weed);
    }
    // Bubbles rising on their own.
    for (int i = 0; i < 6; ++i) {
        // Odd bubbles rise twice a loop and even ones once. Each goes from 125 to -10, and as the
        // largest radius is 5 it has left the top before starting again at the sand.
        const double y = 125 - fraction(t * (1 + i % 2) + i / 6.0) * 135;
        const double x = 20 + i * 48 + 4 * wave(t, 3, i / 6.0);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(x, y), 3 + i % 3, 3 + i % 3);
    }

    // The fish reaches from 46 behind its centre to 30 ahead. Starting at -60 and heading for 60
    // past the right edge keeps it wholly outside at both ends, so the loop joins on an empty sea.
    const double x = -60 + t * (s.width() + 120);
    const double y = 62 + 10 * wave(t, 2);
    // Eight beats over 24 frames leave three frames to a beat; many more would be too quick for
    // the frames to show. Only the tail's outer corners move, and its joint stays under the body.
    const double wag = 7 * wave(t, 8);
    p.save();
    p.translate(x, y);
    p.setPen(QPen(QColor(150, 60, 0), 1.5));
    p.setBrush(QColor(255, 140, 20));
    p.drawPolygon(QPolygonF({QPointF(-26, 0), QPointF(-46, -16 + wag), QPointF(-46, 16 + wag)})); // tail
    p.drawPolygon(QPolygonF({QPointF(-6, -14), QPointF(6, -26), QPointF(12, -14)})); // fin
    QRadialGradient body(QPointF(6, -6), 34);
    body.setColorAt(0, QColor(255, 190, 80));
    body.setColorAt(1, QColor(245, 110, 0));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), 30, 16);
    p.setPen(QPen(QColor(255, 255, 255), 4));
    p.drawLine(QPointF(-8, -13), QPointF(-8, 13));
    p.drawLine(QPointF(8, -14), QPointF(8, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(19, -4), 5, 5);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(20.5, -4), 2.5, 2.5);
    p.setPen(QPen(QColor(150, 60, 0), 1.5));
    // Arc angles are in sixteenths of a degree, counterclockwise from three o'clock. From 200
    // through 120 degrees passes the bottom of the ellipse, which makes the curve a smile.
    p.drawArc(QRectF(20, 2, 8, 6), 200 * 16, 120 * 16); // smile
    p.restore();
}

// Three balls bouncing on a floor, each at its own pace.
void paintBalls(QPainter& p, QSizeF s, double t)
{
    fillGradient(p, s, QColor(255, 250, 210), QColor(255, 225, 170));
    const double floor = 282;
    p.fillRect(QRectF(0, floor, s.width(), s.height() - floor), QColor(200, 150, 100));
    // The phase is counted in bounces, and height is the rise of the ball's underside. Keep height
    // below 300, because the shadow shrinks by lift / 300 and would otherwise vanish or turn
    // negative.
    struct Ball {
        double x;
        int bounces;
        double phase;
        double height;
        double radius;
        QColor colour;
    };
    const Ball balls[] = {
        {28, 2, 0.0, 200, 14, QColor(230, 40, 50)},
        {67, 3, 0.3, 140, 17, QColor(40, 110, 230)},
        {106, 2, 0.6, 230, 12, QColor(40, 180, 70)},
    };
    for (const Ball& b : balls) {
        // The absolute half sine gives one arch for each whole step of its argument, with a sharp
        // turn at the floor like a real bounce. A whole number of bounces closes the loop.
        const double lift = qAbs(qSin(M_PI * (t * b.bounces + b.phase))) * b.height;
        // Within 6 pixels of the floor the ball flattens, from 1.0 at a lift of 6 to 0.75 at 0,
        // without a step. A radius of 14 then becomes 10.5 high and 17.5 wide.
        const double squash = lift < 6 ? 0.75 + lift / 24 : 1.0;
        const double ry = b.radius * squash;
        const double rx = b.radius * (2 - squash);
        // Uses the flattened radius, so the underside stays exactly at the lift and a squashed
        // ball still touches the floor.
        const double cy = floor - lift - ry;
        const double shadow = 1 - lift / 300;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, int(60 * shadow)));
        p.drawEllipse(QPointF(b.x, floor + 3), b.radius * shadow, 3);
        QRadialGradient g(QPointF(b.x - rx / 3, cy - ry / 3), b.radius * 1.4);
        g.setColorAt(0, b.colour.lighter(180));
        g.setColorAt(1, b.colour);
        p.setBrush(g);
        p.setPen(QPen(b.colour.darker(150), 1));
        p.drawEllipse(QPointF(b.x, cy), rx, ry);
    }
}

// A ball on a coiled spring fixed to a wall, bouncing to and fro.
void paintSpring(QPainter& p, QSizeF s, double t)
{
    fillGradient(p, s, QColor(235, 230, 255), QColor(210, 200, 250));
    const double cy = 64;
    p.fillRect(QRectF(0, 100, s.width(), s.height() - 100), QColor(160, 140, 210));
    p.fillRect(QRectF(0, 20, 16, 80), QColor(120, 100, 80));
    p.setPen(QPen(QColor(80, 60, 40), 1));
    for (int y = 24; y < 100; y += 10)
        p.drawLine(QPointF(2, y + 6), QPointF(14, y));

    const double ballX = 190 + 60 * wave(t, 2);
    const double radius = 24;
    const double start = 16;
    // The coil ends at the ball's left edge, so it is 90 long when the ball is at 130 and 210 when
    // it is at 250.
    const double end = ballX - radius;
    QPolygonF coil;
    const int turns = 9;
    for (int i = 0; i <= 360; ++i) {
        const double u = i / 360.0;
        // The turns keep their number and height and only spread out or close up with the length.
        // Nine whole turns bring the sine to zero at both ends, so the wire meets wall and ball on
        // the centre line; 360 steps give 40 to a turn.
        coil << QPointF(start + (end - start) * u, cy + 16 * qSin(2 * M_PI * turns * u));
    }
    p.setPen(QPen(QColor(90, 90, 110), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(coil);
    // A thin light line over the thick dark one makes the wire look round.
    p.setPen(QPen(QColor(200, 200, 220), 1.5));
    p.drawPolyline(coil);

    QRadialGradient g(QPointF(ballX - 8, cy - 8), 34);
    g.setColorAt(0, QColor(255, 240, 120));
    g.setColorAt(1, QColor(250, 170, 0));
    p.setPen(QPen(QColor(170, 100, 0), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(ballX, cy), radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    p.drawEllipse(QPointF(ballX - 8, cy - 6), 3, 4);
    p.drawEllipse(QPointF(ballX + 8, cy - 6), 3, 4);
    p.setPen(QPen(QColor(60, 40, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(ballX - 12, cy - 6, 24, 18), 200 * 16, 140 * 16);
}

// A page sliding into a shredder and coming out as strips.
void paintShredder(QPainter& p, QSizeF s, double t)
{
    fillGradient(p, s, QColor(225, 235, 245), QColor(190, 205, 225));
    const double slot = 58;
    // The page feeds in for the first three quarters of the loop and the rest is left for the
    // strips to fall.
    const double feed = qMin(1.0, t / 0.75);
    const double pageTop = 4 + feed * 56;
    const double pageH = 54;
    const double cx = s.width() / 2;

    if (t < 0.75) { // the page above the slot
        p.save();
        // The clip hides what has passed the slot. The page's top moves from 4 to 60, just beyond
        // the slot at 58, so it is fully gone before it stops being drawn.
        p.setClipRect(QRectF(0, 0, s.width(), slot));
        p.setPen(QPen(QColor(120, 120, 140), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(cx - 20, pageTop, 40, pageH));
        p.setPen(QPen(QColor(150, 170, 220), 2));
        for (double y = pageTop + 10; y < pageTop + pageH - 4; y += 8)
            p.drawLine(QPointF(cx - 14, y), QPointF(cx + 14, y));
        p.restore();
    }

    // Strips below the shredder: growing while the page goes in, then falling.
    const double stripLen = feed * 40;
    // The strips fall 70 after the feeding ends. In the last of 24 frames their tops are near 142,
    // below a frame 133 high, so the next loop starts with none in view.
    const double drop = t < 0.75 ? 0 : (t - 0.75) / 0.25 * 70;
    p.setPen(QPen(QColor(120, 120, 140), 1));
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i) {
        const double x = cx - 18 + i * 6.4;
        const double wobble = (i % 2 ? 1.5 : -1.5) * (drop > 0 ? 1 : 0);
        // The tops start at 84, behind the casing that is drawn later down to 86, so the strips
        // seem to come out of it. They shift 1.5 to alternate sides only once they fall.
        p.drawRect(QRectF(x + wobble, 84 + drop, 4.5, stripLen));
    }

    // The shredder in front.
    QLinearGradient body(0, slot, 0, slot + 28);
    body.setColorAt(0, QColor(90, 95, 110));
    body.setColorAt(1, QColor(50, 55, 65));
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(cx - 50, slot, 100, 28), 5, 5);
    p.setBrush(QColor(20, 20, 25));
    p.drawRect(QRectF(cx - 26, slot + 2, 52, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(t < 0.75 ? QColor(80, 230, 80) : QColor(60, 100, 60));
    p.drawEllipse(QPointF(cx + 38, slot + 16), 4, 4);
}

} // namespace

// These are the codes a caller should check against before calling allScenes. A new one also needs
// its own Words and a choice there.
QStringList sceneLanguages() { return {QStringLiteral("en"), QStringLiteral("es")}; }

QList<Scene> allScenes(const QString& language)
{
    // Anything but "en" gets the Spanish words, as the code itself is not checked here.
    const Words& words = language == QLatin1String("en") ? kEnglish : kSpanish;
    // Fits a painter that takes a caption to the signature Scene expects. The painter and caption
    // are captured by value, so the returned function does not depend on the variables here and
    // can outlive this call.
    const auto saying = [](void (*paint)(QPainter&, QSizeF, double, const Caption&), const Caption& caption) {
        return [paint, caption](QPainter& p, QSizeF s, double t) { paint(p, s, t, caption); };
    };
    // The order is also that of writing and of the contact sheet's rows. File names must differ,
    // since they share one output folder. The final true marks clips with words; without it a clip
    // is left out of other languages.
    const QList<Scene> scenes = {
        {QStringLiteral("updscore.avi"), kWide, kLoopFrames, paintUpdateScore},
        {QStringLiteral("mirthel.avi"), kTall, kLoopFrames, saying(paintPersonalBest, words.personalBest), true},
        {QStringLiteral("dnalevel.avi"), kTall, kLoopFrames, saying(paintDownALevel, words.downALevel), true},
        {QStringLiteral("upalevel.avi"), kTall, kLoopFrames, saying(paintUpALevel, words.upALevel), true},
        {QStringLiteral("balloons.avi"), kTall, kLoopFrames, paintBalloons},
        {QStringLiteral("fish.avi"), kWide, kLoopFrames, paintFish},
        {QStringLiteral("balls.avi"), kTall, kLoopFrames, paintBalls},
        {QStringLiteral("spring.avi"), kWide, kLoopFrames, paintSpring},
        {QStringLiteral("filedelr.avi"), kWide, kLoopFrames, paintShredder},
    };
    if (language == QLatin1String("en"))
        return scenes;
    // Another language needs only the clips with words; the program shows
    // the English one of the others.
    QList<Scene> withWords;
    for (const Scene& scene : scenes)
        if (scene.drawsWords)
            withWords.append(scene);
    return withWords;
}
