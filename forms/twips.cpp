#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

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

int twipsToPixelsX(double twips) { return qRound(twips * dpiX() / kTwipsPerInch); }

int twipsToPixelsY(double twips) { return qRound(twips * dpiY() / kTwipsPerInch); }

QPoint twipsToPixels(const QPoint& twips) { return {twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y())}; }

QSize twipsToPixels(const QSize& twips)
{
    return {twipsToPixelsX(twips.width()), twipsToPixelsY(twips.height())};
}

QRect twipsToPixels(const QRect& twips)
{
    return {twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())};
}

double pixelsToTwipsX(int pixels) { return pixels * kTwipsPerInch / dpiX(); }

double pixelsToTwipsY(int pixels) { return pixels * kTwipsPerInch / dpiY(); }

} // namespace ui
