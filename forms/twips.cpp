/*
 * Converts between twips and pixels with the primary screen's logical resolution, separately for
 * each axis. The resolution is asked for on each call, so results follow a change of screen. The
 * overloads that take a widget also multiply by the scale found by walking up its parents.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {

constexpr double kFallbackDpi = 96.0;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : kFallbackDpi;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kFallbackDpi;
}

} // namespace

// At 96 dpi 1000 twips are 66.67, so 67 pixels. Converting those back gives 1005, as the rounding
// is lost.
int twipsToPixelsX(double twips) { return qRound(twips * dpiX() / kTwipsPerInch); }

int twipsToPixelsY(double twips) { return qRound(twips * dpiY() / kTwipsPerInch); }

QPoint twipsToPixels(const QPoint& twips) { return {twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y())}; }

QSize twipsToPixels(const QSize& twips)
{
    return {twipsToPixelsX(twips.width()), twipsToPixelsY(twips.height())};
}

QRect twipsToPixels(const QRect& twips)
{
    // Position and size are rounded separately, so edges can shift by a pixel: left 22 and width
    // 22 give 1 + 1 = 2, while 44 twips alone give 3.
    return {twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())};
}

double pixelsToTwipsX(int pixels) { return pixels * kTwipsPerInch / dpiX(); }

double pixelsToTwipsY(int pixels) { return pixels * kTwipsPerInch / dpiY(); }

double twipsScale(const QWidget* widget)
{
    // The nearest widget with the property wins. The walk ends at a window, so a dialog does not
    // take the scale of the page it was opened from.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant scale = w->property(kTwipsScaleProperty);
        if (scale.isValid())
            return scale.toDouble();
    }
    return 1.0;
}

// Scaled before rounding, so the error is not enlarged.
int twipsToPixelsX(const QWidget* on, double twips) { return qRound(twips * twipsScale(on) * dpiX() / kTwipsPerInch); }

int twipsToPixelsY(const QWidget* on, double twips) { return qRound(twips * twipsScale(on) * dpiY() / kTwipsPerInch); }

} // namespace ui
