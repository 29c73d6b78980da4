/*
 * Draws the borderless start-up window and keeps a guarded pointer to it, so that code holding no
 * reference can find and close it. The constructor builds the two labels, centres the window and
 * records it in g_current, which current() and unload() read. A key press and unload() both end in
 * close(), which also deletes the window. The labels are child widgets lying over the picture that
 * paintEvent() draws.
 */
#include "frmsplash.h"

#include "forms/formfont.h"
#include "forms/sidepicture.h"
#include "forms/twips.h"

#include "buildconfig.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

// Becomes null by itself when the splash is destroyed, so unload() does nothing after a key press
// has already closed and deleted the window.
QPointer<frmSplash> g_current;

constexpr int kWidthTwips = 6210;
constexpr int kHeightTwips = 4395;

} // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The window has no parent to free it, so closing it does. It must therefore be created with
    // new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(ui::twipsToPixels(QSize(kWidthTwips, kHeightTwips)));

    Label1 = new QLabel(QStringLiteral("Quantora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::formFont(QStringLiteral("Arial"), 18));
    placeRightAligned(Label1, 4365, 1200, 1470);

    lblVersion = new QLabel(QStringLiteral("v 1.0.60"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(ui::formFont(QStringLiteral("Arial"), 9.75));
    // Replaces the literal above with this build's version. It has to come before the placing,
    // which measures the text.
    lblVersion->setText(versionText());
    placeRightAligned(lblVersion, 5160, 1680, 675);

    for (QLabel* label : {Label1, lblVersion}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }

    // Without a screen the position is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    g_current = this;
}

frmSplash::~frmSplash() = default;

frmSplash* frmSplash::current() { return g_current; }

void frmSplash::unload()
{
    if (g_current)
        g_current->close();
}

QString frmSplash::versionText()
{
    return QStringLiteral("v %1.%2.%3")
        .arg(MIRTHEL_VERSION_MAJOR)
        .arg(MIRTHEL_VERSION_MINOR)
        .arg(MIRTHEL_VERSION_PATCH);
}

void frmSplash::placeRightAligned(QLabel* label, int leftTwips, int topTwips, int widthTwips)
{
    // The size must fit the text before the width is used. Both labels share one right edge: 4365
    // + 1470 and 5160 + 675 both give 5835 twips, which is also where the word mark in
    // paintEvent() ends.
    label->adjustSize();
    const int right = ui::twipsToPixelsX(leftTwips + widthTwips);
    label->move(right - label->width(), ui::twipsToPixelsY(topTwips));
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    close();
}

// The product picture: a light sheet with the four operators in their
// colours and a few number facts in the background.
void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double w = r.width();
    const double h = r.height();

    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0.0, QColor(0xff, 0xf8, 0xe1));
    sky.setColorAt(1.0, QColor(0xd6, 0xea, 0xff));
    p.fillRect(r, sky);

    // Faint number facts.
    QFont facts = ui::formFont(QStringLiteral("Arial"), 11, true);
    p.setFont(facts);
    p.setPen(QColor(0, 0, 0, 28));
    const QString lines[] = {QStringLiteral("7 \u00d7 8 = 56"), QStringLiteral("12 + 9 = 21"),
                             QStringLiteral("15 \u2212 6 = 9"), QStringLiteral("42 \u00f7 7 = 6"),
                             QStringLiteral("6 \u00d7 9 = 54"), QStringLiteral("8 + 7 = 15")};
    // Two staggered columns: the remainder picks the column and every fact lies 0.09 of the height
    // lower than the last. Fact 3 stands at 0.27 of the width and 0.45 of the height.
    for (int i = 0; i < 6; ++i)
        p.drawText(QPointF(w * 0.05 + (i % 2) * w * 0.22, h * (0.18 + i * 0.09)), lines[i]);

    // The word mark.
    QFont mark = ui::formFont(QStringLiteral("Arial"), 30, true);
    p.setFont(mark);
    p.setPen(QColor(0x1d, 0x33, 0x6b));
    p.drawText(QRectF(0, h * 0.04, ui::twipsToPixelsX(5835), h * 0.22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Mirthel"));

    // Four tiles, one per operator.
    const double tile = h * 0.24;
    const double gap = tile * 0.25;
    // Centres the row. Four tiles and three gaps take 4.75 tiles, or 1.14 of the height; the
    // window is about 1.41 heights wide, which leaves about 0.14 of the height on each side.
    const double left = (w - 4 * tile - 3 * gap) / 2;
    const double top = h * 0.62;
    QFont sign = ui::formFont(QStringLiteral("Arial"), 28, true);
    p.setFont(sign);
    for (int i = 0; i < 4; ++i)
        ui::drawOperatorTile(p, QRectF(left + i * (tile + gap), top, tile, tile), i);

    p.setPen(QColor(0x1d, 0x33, 0x6b, 140));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inward keeps the one-pixel outline wholly inside the window; on the edge itself
    // half of it would be cut off.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}
