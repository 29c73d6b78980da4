#pragma once
#include <QDate>
#include <QImage>
#include <QRectF>

class QPainter;
class QPaintDevice;

namespace mxgraph {

// Where everything stands on the printed graph page, in centimetres from
// the top left of the printable area, for a printable area of
// `width` x `height` cm.
struct GraphPageLayout {
    static constexpr double kBannerWidth = 14.0;
    static constexpr double kBannerHeight = 3.0;
    static constexpr double kBoxHeight = 1.25;
    static constexpr double kChartWidth = 18.0;
    static constexpr double kChartHeight = 12.5;
    static constexpr double kChartFloor = 5.5;    // the chart never rises into the heading
    static constexpr double kNameTop = 3.0;       // "QUANTORA"
    static constexpr double kHeadingTop = 4.05;   // "PROGRESS GRAPH"
    static constexpr double kPrintedBelow = 13.0; // "Printed: " line, from the chart's top

    double width = 0.0;
    double height = 0.0;

    double bannerLeft() const { return (width - kBannerWidth) / 2; }
    QRectF banner() const { return { bannerLeft(), 1.0, kBannerWidth, kBannerHeight }; }
    QRectF headingBox() const { return { bannerLeft(), 4.0, kBannerWidth, kBoxHeight }; }
    QRectF chart() const;
    double printedTop() const { return chart().top() + kPrintedBelow; }
};

// Paints the graph page on a painter that is open on a page-sized device
// (a printer: the origin at the top left of its printable area).
void paintGraphPage(QPainter& painter, const QPaintDevice& device, const QImage& banner,
                    const QImage& chart, const QDate& printedOn);

} // namespace mxgraph
