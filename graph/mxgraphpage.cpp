#include "mxgraphpage.h"
#include "mxunits.h"

#include "fonts/designfonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

namespace mxgraph {

QRectF GraphPageLayout::chart() const
{
    const double x = width >= kChartWidth ? (width - kChartWidth) / 2 : 0.0;
    double y = height >= kChartHeight ? (height - kChartHeight) / 2 : 0.0;
    if (y < kChartFloor)
        y = kChartFloor;
    return { x, y, kChartWidth, kChartHeight };
}

namespace {

// Maps centimetres to the device's pixels.
class CmScale {
public:
    explicit CmScale(const QPaintDevice& device)
        : m_dpiX(device.logicalDpiX()), m_dpiY(device.logicalDpiY()) { }

    double x(double cm) const { return units::cmToDevice(cm, m_dpiX); }
    double y(double cm) const { return units::cmToDevice(cm, m_dpiY); }
    double toCmX(double pixels) const { return units::deviceToCm(pixels, m_dpiX); }
    QRectF rect(const QRectF& cm) const { return { x(cm.x()), y(cm.y()), x(cm.width()), y(cm.height()) }; }

private:
    double m_dpiX;
    double m_dpiY;
};

// The page's fonts are named by the design (Arial, Tahoma) and drawn in the
// installed fonts that stand in for them, the same on every machine.
QFont pageFont(const QString& family, int points, bool bold)
{
    const designfonts::Face* face = designfonts::faceFor(family);
    QFont f(face ? QString::fromLatin1(face->installed) : family, points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// Writes `text` with its top at `topCm`, its left at `leftCm`.
void writeAt(QPainter& p, const CmScale& cm, double leftCm, double topCm, const QString& text)
{
    const QFontMetricsF fm(p.font(), p.device());
    p.drawText(QPointF(cm.x(leftCm), cm.y(topCm) + fm.ascent()), text);
}

// Writes `text` centred across the page's width.
void writeCentred(QPainter& p, const CmScale& cm, const GraphPageLayout& page, double topCm, const QString& text)
{
    const QFontMetricsF fm(p.font(), p.device());
    const double widthCm = cm.toCmX(fm.horizontalAdvance(text));
    writeAt(p, cm, (page.width - widthCm) / 2, topCm, text);
}

} // namespace

void paintGraphPage(QPainter& p, const QPaintDevice& device, const QImage& banner, const QImage& chart,
                    const QDate& printedOn)
{
    const CmScale cm(device);
    GraphPageLayout page;
    page.width = units::deviceToCm(device.width(), device.logicalDpiX());
    page.height = units::deviceToCm(device.height(), device.logicalDpiY());

    p.save();
    // Pictures go to the page as they are: compressed lossily, the chart's
    // text and thin lines would blur.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.drawImage(cm.rect(page.banner()), banner);

    p.setPen(QPen(QColor(0, 0, 255), cm.x(0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cm.rect(page.headingBox()));

    p.setFont(pageFont(QStringLiteral("Arial"), 20, true));
    p.setPen(QColor(0, 0, 0));
    writeCentred(p, cm, page, GraphPageLayout::kNameTop, QStringLiteral("QUANTORA"));

    p.setFont(pageFont(QStringLiteral("Tahoma"), 26, true));
    p.setPen(QColor(192, 0, 0));
    writeCentred(p, cm, page, GraphPageLayout::kHeadingTop, QCoreApplication::translate("MxGraph", "PROGRESS GRAPH"));

    const QRectF chartCm = page.chart();
    p.drawImage(cm.rect(chartCm), chart);

    p.setFont(pageFont(QStringLiteral("Tahoma"), 10, false));
    p.setPen(QColor(0, 0, 0));
    writeAt(p, cm, chartCm.left(), page.printedTop(),
            //: The day the graph was printed, %1 as "18 Dec 2026".
            QCoreApplication::translate("MxGraph", "Printed: %1")
                .arg(QLocale().toString(printedOn, QStringLiteral("dd MMM yyyy"))));
    p.restore();
}

} // namespace mxgraph
