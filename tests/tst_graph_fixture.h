#pragma once
// Shared by the tst_graph_* suites: they reach the control through its
// public members and its named child widgets, and the chart through its
// meta-object (the chart class itself is internal to the library).
#include "mxgraphfactory.h"
#include "ucmxgraph.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QMetaObject>
#include <QRectF>
#include <QStandardItemModel>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>

namespace graphtest {

struct Test {
    QString date;
    QVariant time, score, m, a, s, d;
};

const QStringList kFields = { "Date", "Time", "Score", "MScore", "AScore", "SScore", "DScore" };

// A recordset-like model: one row per test, the fields as header labels.
inline std::unique_ptr<QStandardItemModel> scoresModel(const QList<Test>& tests, QStringList fields = kFields)
{
    auto model = std::make_unique<QStandardItemModel>(int(tests.size()), int(fields.size()));
    model->setHorizontalHeaderLabels(fields);
    for (int r = 0; r < tests.size(); ++r) {
        const Test& t = tests[r];
        const QVariant byField[] = { t.date, t.time, t.score, t.m, t.a, t.s, t.d };
        for (int c = 0; c < fields.size(); ++c) {
            for (int f = 0; f < kFields.size(); ++f) {
                if (kFields[f].compare(fields[c], Qt::CaseInsensitive) == 0)
                    model->setData(model->index(r, c), byField[f]);
            }
        }
    }
    return model;
}

// `n` tests with the time falling and everything else rising.
inline QList<Test> rising(int n)
{
    QList<Test> tests;
    const QDate first(2024, 9, 2);
    for (int i = 0; i < n; ++i) {
        tests.append({ first.addDays(i).toString("dd MMM yy"), 300 - (200 * i) / std::max(1, n - 1), 21 + (70 * i) / std::max(1, n - 1),
                       5 + i % 7, 10 + i % 5, 15 + i % 4, 20 + i % 3 });
    }
    return tests;
}

inline std::unique_ptr<ucMXGraph> makeGraph()
{
    std::unique_ptr<ucMXGraph> graph(qobject_cast<ucMXGraph*>(mxgraph::createControl("MXGraph.ucMXGraph")));
    graph->resize(graph->sizeHint());
    return graph;
}

inline QWidget* chartOf(ucMXGraph& graph) { return graph.findChild<QWidget*>("mscScores"); }
inline QComboBox* comboOf(ucMXGraph& graph) { return graph.findChild<QComboBox*>("comboType"); }
inline QAbstractButton* typeButton(ucMXGraph& graph, int i) { return graph.findChild<QAbstractButton*>(QString("ob2D3D_%1").arg(i)); }
inline QAbstractButton* showButton(ucMXGraph& graph, int i) { return graph.findChild<QAbstractButton*>(QString("cbShow_%1").arg(i)); }

// Chooses a view as the user does, with the arrow keys on the list.
inline void chooseView(ucMXGraph& graph, int index)
{
    QComboBox* combo = comboOf(graph);
    if (combo->currentIndex() == index) {
        emit combo->activated(index); // choosing the shown view again
        return;
    }
    QTest::keyClick(combo, index > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
}

inline int chartType(ucMXGraph& graph) { return chartOf(graph)->property("chartType").toInt(); }
inline QString chartTitle(ucMXGraph& graph) { return chartOf(graph)->property("title").toString(); }

inline QVariant chartCell(ucMXGraph& graph, int row, int column)
{
    QVariant value;
    QMetaObject::invokeMethod(chartOf(graph), "cell", Q_RETURN_ARG(QVariant, value), Q_ARG(int, row), Q_ARG(int, column));
    return value;
}

inline QPointF pointPosition(ucMXGraph& graph, int series, int row)
{
    QPointF at;
    QMetaObject::invokeMethod(chartOf(graph), "pointPosition", Q_RETURN_ARG(QPointF, at), Q_ARG(int, series), Q_ARG(int, row));
    return at;
}

inline QRectF axisTitleRect(ucMXGraph& graph, int axis)
{
    QRectF rect;
    QMetaObject::invokeMethod(chartOf(graph), "axisTitleRect", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, axis));
    return rect;
}

inline QImage grabChart(ucMXGraph& graph) { return chartOf(graph)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// True when the pixel carries the hue of a saturated colour: its channels
// that the colour has stand clearly above those it lacks. Shaded faces,
// antialiased edges and blends with white all count; other hues do not.
inline bool hasHue(QRgb pixel, const QColor& colour)
{
    const int px[3] = { qRed(pixel), qGreen(pixel), qBlue(pixel) };
    const int on[3] = { colour.red(), colour.green(), colour.blue() };
    int lowestOn = 255;
    int highestOff = 0;
    for (int i = 0; i < 3; ++i) {
        if (on[i] > 0)
            lowestOn = std::min(lowestOn, px[i]);
        else
            highestOff = std::max(highestOff, px[i]);
    }
    return lowestOn - highestOff > 60;
}

inline int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += match(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// True when a pixel of exactly `colour` lies within `radius` of `at`.
inline bool colourNear(const QImage& image, const QPointF& at, const QColor& colour, int radius = 2)
{
    const QPoint centre = at.toPoint();
    const QRect around(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
    return countPixels(image, around, [&](QRgb px) { return QColor(px).rgb() == colour.rgb(); }) > 0;
}

inline QColor colourOf(qint32 value) { return QColor(value % 256, (value / 256) % 256, value / 65536); }
inline qint32 rgbValue(int r, int g, int b) { return r + 256 * g + 65536 * b; }

} // namespace graphtest
