// What the chart draws, checked on its pixels (offscreen, rendered to an
// image): series in their colours where their data is, hidden series gone,
// the value-axis titles in their colours, blank data drawing no series,
// every chart type drawing both views.
#include "main/testmain.h"
#include "tst_graph_fixture.h"

#include <QtTest>

using namespace graphtest;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Operator colours whose saturated forms are four distinct pure hues, and
// whose raw forms must never reach the chart.
struct OperatorColours {
    qint32 raw;
    QColor saturated;
};
const OperatorColours kOperators[] = {
    { rgbValue(250, 200, 100), QColor(250, 0, 0) },   // M
    { rgbValue(100, 230, 150), QColor(0, 230, 0) },   // A
    { rgbValue(120, 100, 255), QColor(0, 0, 255) },   // S
    { rgbValue(255, 230, 90), QColor(255, 230, 0) },  // D
};

void useOperatorColours(ucMXGraph& graph)
{
    graph.setMColour(kOperators[0].raw);
    graph.setAColour(kOperators[1].raw);
    graph.setSColour(kOperators[2].raw);
    graph.setDColour(kOperators[3].raw);
}

// Individual scores kept apart, so that no series covers another in any
// type: M (a line in combinations) highest, then A (an area), above the
// bars of D and S. Nor does red meet green, whose blend would pass for D.
QList<Test> separatedTests(int n)
{
    QList<Test> tests = rising(n);
    for (int i = 0; i < n; ++i) {
        tests[i].m = 50 + (i % 2);
        tests[i].a = 35 + (i % 2);
        tests[i].s = 5 + (i % 2);
        tests[i].d = 20 + (i % 2);
    }
    return tests;
}

// The plot with its depth, clear of the axis lines.
QRect plotInside(ucMXGraph& graph)
{
    return chartOf(graph)->property("plotArea").toRectF().toAlignedRect().adjusted(2, 2, -2, -2);
}

int huePixels(const QImage& image, const QColor& colour, const QRect& area = QRect())
{
    return countPixels(image, area.isNull() ? image.rect() : area, [&](QRgb px) { return hasHue(px, colour); });
}

} // namespace

class TestGraphRender : public QObject {
    Q_OBJECT
private slots:
    void overallDrawsTimeBlueAndScoreRedAtTheirPoints();
    void individualDrawsSaturatedOperatorColoursAtTheirPoints();
    void operatorLinesInADarkerShade();
    void hiddenSeriesLeavesNoPixelsOfItsColour_data();
    void hiddenSeriesLeavesNoPixelsOfItsColour();
    void valueAxisTitlesTakeTheirColours();
    void emptyRecordsetDrawsNoSeries();
    void everyTypeDrawsBothViews_data();
    void everyTypeDrawsBothViews();
};

void TestGraphRender::overallDrawsTimeBlueAndScoreRedAtTheirPoints()
{
    auto graph = makeGraph();
    auto model = scoresModel({ { "01 Sep 24", 300, 10, 0, 0, 0, 0 },
                               { "02 Sep 24", 250, 30, 0, 0, 0, 0 },
                               { "03 Sep 24", 200, 50, 0, 0, 0, 0 },
                               { "04 Sep 24", 150, 70, 0, 0, 0, 0 } });
    QVERIFY(graph->setRstData(model.get()));
    const QImage image = grabChart(*graph);
    for (int row = 0; row < 4; ++row) {
        const QPointF time = pointPosition(*graph, 1, row);
        const QPointF score = pointPosition(*graph, 2, row);
        QVERIFY(!time.isNull() && !score.isNull());
        QVERIFY2(colourNear(image, time, kBlue), qPrintable(QString("time, row %1").arg(row)));
        QVERIFY2(colourNear(image, score, kRed), qPrintable(QString("score, row %1").arg(row)));
    }
    // Time falls on its own axis as score rises on the other.
    QVERIFY(pointPosition(*graph, 1, 0).y() < pointPosition(*graph, 1, 3).y());
    QVERIFY(pointPosition(*graph, 2, 0).y() > pointPosition(*graph, 2, 3).y());
}

void TestGraphRender::individualDrawsSaturatedOperatorColoursAtTheirPoints()
{
    auto graph = makeGraph();
    useOperatorColours(*graph);
    auto model = scoresModel(separatedTests(6));
    QVERIFY(graph->setRstData(model.get()));
    chooseView(*graph, 1);
    const QImage image = grabChart(*graph);
    for (int op = 0; op < 4; ++op) {
        for (int row = 0; row < 6; ++row) {
            // The lines take a darker shade of the saturated colour: its hue.
            const QPoint at = pointPosition(*graph, op + 1, row).toPoint();
            QVERIFY2(huePixels(image, kOperators[op].saturated, QRect(at - QPoint(2, 2), QSize(5, 5))) > 0,
                     qPrintable(QString("operator %1, row %2").arg(op).arg(row)));
        }
        const QColor raw = colourOf(kOperators[op].raw);
        QCOMPARE(countPixels(image, image.rect(), [&](QRgb px) { return QColor(px) == raw; }), 0);
    }
    // Multiplication highest, subtraction lowest.
    QVERIFY(pointPosition(*graph, 1, 0).y() < pointPosition(*graph, 3, 0).y());
}

void TestGraphRender::operatorLinesInADarkerShade()
{
    // Pale operator colours: pure yellow and green lines would hardly show on
    // the white plot. Each line keeps its operator's hue, darker.
    auto graph = makeGraph();
    auto model = scoresModel(separatedTests(6));
    QVERIFY(graph->setRstData(model.get()));
    chooseView(*graph, 1);
    const QImage image = grabChart(*graph);
    const QColor pure[] = { QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255), QColor(0, 255, 0) };
    for (int op = 0; op < 4; ++op) {
        for (int row = 0; row < 6; ++row) {
            const QPoint at = pointPosition(*graph, op + 1, row).toPoint();
            const QRgb px = image.pixel(at);
            QVERIFY2(hasHue(px, pure[op]) && QColor(px).value() <= 180,
                     qPrintable(QString("operator %1, row %2: %3").arg(op).arg(row).arg(QColor(px).name())));
        }
    }
    // Bars keep the operator's own colour.
    typeButton(*graph, 1)->click();
    const QImage bars = grabChart(*graph);
    QVERIFY(huePixels(bars, pure[1]) > 0);
    QVERIFY(countPixels(bars, bars.rect(), [](QRgb px) { return QColor(px) == QColor(255, 255, 0); }) > 0);
}

void TestGraphRender::hiddenSeriesLeavesNoPixelsOfItsColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("hide");
    QTest::addColumn<int>("rows");
    const char* types[] = { "2D Line", "2D Bar", "2D Comb", "3D Line", "3D Bar", "3D Comb" };
    for (int rows : { 12, 1000 }) // a few tests, and more than the chart has pixels
        for (int type = 0; type < 6; ++type)
            for (int hide = 0; hide < 4; ++hide)
                QTest::addRow("%s, operator %d, %d tests", types[type], hide, rows) << type << hide << rows;
}

void TestGraphRender::hiddenSeriesLeavesNoPixelsOfItsColour()
{
    QFETCH(int, type);
    QFETCH(int, hide);
    QFETCH(int, rows);
    auto graph = makeGraph();
    useOperatorColours(*graph);
    auto model = scoresModel(separatedTests(rows));
    QVERIFY(graph->setRstData(model.get()));
    chooseView(*graph, 1);
    typeButton(*graph, type)->click();

    const QImage before = grabChart(*graph);
    for (const OperatorColours& op : kOperators)
        QVERIFY(huePixels(before, op.saturated) > 0);

    showButton(*graph, hide)->click();
    const QImage after = grabChart(*graph);
    QCOMPARE(huePixels(after, kOperators[hide].saturated), 0);
    for (int op = 0; op < 4; ++op) {
        if (op != hide)
            QVERIFY2(huePixels(after, kOperators[op].saturated) > 0, qPrintable(QString("operator %1").arg(op)));
    }

    showButton(*graph, hide)->click();
    QVERIFY(huePixels(grabChart(*graph), kOperators[hide].saturated) > 0);
}

void TestGraphRender::valueAxisTitlesTakeTheirColours()
{
    auto graph = makeGraph();
    auto model = scoresModel(rising(8));
    QVERIFY(graph->setRstData(model.get()));
    auto titleArea = [&](int axis) { return axisTitleRect(*graph, axis).toAlignedRect(); };

    QImage image = grabChart(*graph);
    const QRect primary = titleArea(1);
    const QRect secondary = titleArea(2);
    QVERIFY(primary.isValid() && secondary.isValid());
    QVERIFY(secondary.left() > primary.right());
    QVERIFY(huePixels(image, kBlue, primary) > 20);
    QCOMPARE(huePixels(image, kRed, primary), 0);
    QVERIFY(huePixels(image, kRed, secondary) > 20);
    QCOMPARE(huePixels(image, kBlue, secondary), 0);

    // The individual view's axis titles are black.
    chooseView(*graph, 1);
    image = grabChart(*graph);
    const QRect scores = titleArea(1);
    QVERIFY(countPixels(image, scores, [](QRgb px) { return qGray(px) < 80; }) > 20);
    for (const QColor& hue : { kRed, kBlue })
        QCOMPARE(huePixels(image, hue, scores), 0);
}

void TestGraphRender::emptyRecordsetDrawsNoSeries()
{
    auto graph = makeGraph();
    auto empty = scoresModel({});
    QVERIFY(graph->setRstData(empty.get()));
    for (int view : { 0, 1 }) {
        chooseView(*graph, view);
        for (int type : { 0, 4 }) {
            typeButton(*graph, type)->click();
            const QImage image = grabChart(*graph);
            const QRect plot = plotInside(*graph);
            QVERIFY(plot.isValid());
            for (const QColor& hue : { kRed, kBlue, QColor(0, 255, 0), QColor(255, 255, 0) })
                QCOMPARE(huePixels(image, hue, plot), 0);
            QVERIFY(pointPosition(*graph, 1, 0).isNull());
        }
    }
}

void TestGraphRender::everyTypeDrawsBothViews_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    const char* types[] = { "2D Line", "2D Bar", "2D Comb", "3D Line", "3D Bar", "3D Comb" };
    for (int rows : { 1, 1000 })
        for (int view : { 0, 1 })
            for (int type = 0; type < 6; ++type)
                QTest::addRow("%s, %s, %d tests", view == 0 ? "overall" : "individual", types[type], rows) << view << type << rows;
}

void TestGraphRender::everyTypeDrawsBothViews()
{
    QFETCH(int, view);
    QFETCH(int, type);
    QFETCH(int, rows);
    auto graph = makeGraph();
    useOperatorColours(*graph);
    auto model = scoresModel(separatedTests(rows));
    QVERIFY(graph->setRstData(model.get()));
    chooseView(*graph, view);
    typeButton(*graph, type)->click();
    const QImage image = grabChart(*graph);
    const QRect plot = plotInside(*graph);
    const QList<QColor> hues = view == 0 ? QList<QColor>({ kBlue, kRed })
                                         : QList<QColor>({ kOperators[0].saturated, kOperators[1].saturated,
                                                           kOperators[2].saturated, kOperators[3].saturated });
    for (const QColor& hue : hues) {
        // Inside the plot, clear of the legend and axis titles.
        QVERIFY2(huePixels(image, hue, plot) > 0, qPrintable(hue.name()));
    }
}

MIRTHEL_TEST_MAIN(TestGraphRender)
#include "tst_graph_render.moc"
