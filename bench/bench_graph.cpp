// One full redraw of the progress graph holding 1,000 tests, in each of the
// six chart types and both views, at the control's design size and at a
// large size. Target: median under 16 ms (one frame at 60 Hz).
//
//   QT_QPA_PLATFORM=offscreen ./bench_graph [repetitions]
#include "mxgraphfactory.h"
#include "ucmxgraph.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTests = 1000;

// The seed is fixed and the draws happen in a set order, so every run plots the same data and
// timings from different runs can be compared.
std::unique_ptr<QStandardItemModel> thousandTests()
{
    auto model = std::make_unique<QStandardItemModel>(kTests, 7);
    model->setHorizontalHeaderLabels({ "Date", "Time", "Score", "MScore", "AScore", "SScore", "DScore" });
    quint32 seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The upper 16 bits are
    // used because the low bits of such a sequence repeat quickly; the result lies in 0 to range -
    // 1.
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    const QDate first(2019, 1, 7);
    for (int i = 0; i < kTests; ++i) {
        // Integer division makes each score climb in steps under the random part: m is 10 to 17
        // for the first test and 29 to 36 for the last (10 + 999 / 50 + 0..7).
        const int m = 10 + i / 50 + next(8), a = 12 + i / 60 + next(8), s = 8 + i / 55 + next(8), d = 6 + i / 45 + next(8);
        const QVariant row[] = { first.addDays(i * 2).toString("dd MMM yy"), 400 - i / 5 + next(60), m + a + s + d, m, a, s, d };
        for (int c = 0; c < 7; ++c)
            model->setData(model->index(i, c), row[c]);
    }
    return model;
}

// Sorts the caller's vector in place and needs at least one entry; an even count gives the upper
// of the two middle values.
double medianMs(std::vector<qint64>& nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when constructed. A
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and so becomes 5, which keeps the sample list from
    // being empty.
    const int repetitions = argc > 1 ? std::max(5, atoi(argv[1])) : 41;

    std::unique_ptr<ucMXGraph> graph(qobject_cast<ucMXGraph*>(mxgraph::createControl("MXGraph.ucMXGraph")));
    auto model = thousandTests();
    graph->setStudentName("Benchmark Student");

    QElapsedTimer load;
    load.start();
    graph->setRstData(model.get());
    std::printf("rstData assignment of %d tests: %.2f ms\n\n", kTests, load.nsecsElapsed() / 1e6);

    const char* types[] = { "2D Line", "2D Bar", "2D Comb", "3D Line", "3D Bar", "3D Comb" };
    const QSize sizes[] = { graph->sizeHint(), QSize(1600, 1000) };
    auto* combo = graph->findChild<QComboBox*>("comboType");
    QWidget* chart = graph->findChild<QWidget*>("mscScores");

    std::printf("median of %d full chart redraws, %d tests (ms)\n", repetitions, kTests);
    std::printf("%-12s %-8s %14s %14s\n", "view", "type", "647x386 ctrl", "1600x1000 ctrl");
    double worst = 0.0;
    for (int view = 0; view < 2; ++view) {
        combo->setCurrentIndex(view);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // raised by hand.
        emit combo->activated(view);
        for (int type = 0; type < 6; ++type) {
            graph->findChild<QAbstractButton*>(QString("ob2D3D_%1").arg(type))->click();
            double medians[2] = {};
            for (int s = 0; s < 2; ++s) {
                graph->resize(sizes[s]);
                graph->show();
                // Lets pending resize and layout events run before the chart's size is taken for
                // the image.
                QCoreApplication::processEvents();
                QImage target(chart->size(), QImage::Format_RGB32);
                std::vector<qint64> nanos;
                for (int i = 0; i < repetitions + 3; ++i) {
                    QElapsedTimer timer;
                    timer.start();
                    chart->render(&target);
                    if (i >= 3) // warm-up
                        nanos.push_back(timer.nsecsElapsed());
                }
                medians[s] = medianMs(nanos);
                // Ends as the largest of 24 medians: 2 views x 6 types x 2 sizes.
                worst = std::max(worst, medians[s]);
            }
            std::printf("%-12s %-8s %14.2f %14.2f\n", view == 0 ? "Overall" : "Individual", types[type], medians[0], medians[1]);
        }
    }
    std::printf("\nworst median: %.2f ms (target < 16 ms): %s\n", worst, worst < 16.0 ? "met" : "NOT met");
    return 0;
}
