// The graph control's interface and behaviour: creation by name, its
// properties, the constituent controls and their layout, the data tables
// built from a recordset model, the views, the type and show buttons.
#include "main/testmain.h"
#include "tst_graph_fixture.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QLocale>
#include <QPointer>
#include <QtTest>

using namespace graphtest;

namespace {

// There are 1440 twips to the inch, so at 96 dpi 375 twips are 25 pixels and 1215 are 81. Using
// the widget's own dpi keeps the expected positions valid on other displays.
int px(const QWidget& w, double twips) { return qRound(twips * w.logicalDpiX() / 1440.0); }

// A model of `rows` computed rows; holds no data, so huge counts are cheap.
class CountingModel : public QAbstractTableModel {
public:
    explicit CountingModel(int rows) : m_rows(rows) { }
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    // One column for each name in kFields, so that the headers supply the fields the control looks
    // up.
    int columnCount(const QModelIndex& = {}) const override { return int(kFields.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Column 0 gives a text that identifies its row, which lets a test check that the last row
        // was really copied. The others give numbers from 0 to 49.
        return index.column() == 0 ? QVariant(QString("row %1").arg(index.row())) : QVariant(index.row() % 50);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // value() returns an empty string for a section outside the list, where operator[] would
        // assert or fail.
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(kFields.value(section)) : QVariant();
    }

private:
    int m_rows;
};

} // namespace

// Each test builds its own control with makeGraph(), so no state passes from one to the next. A
// slot ending in _data fills the table for the test of the same name, which Qt Test then runs once
// per row. The tests drive the control through its setters and buttons and read the result back
// from the chart, mostly by property name or by invoking its methods by name.
class TestGraphControl : public QObject {
    Q_OBJECT
private slots:
    void createdByRegisteredNameOnly();
    void propertiesByNameWithDefaults();
    void getRgbSaturates_data();
    void getRgbSaturates();
    void constituentControlsCarryTheirTexts();
    void canPrintRelaysTheLeftColumn();
    void chartFollowsTheResizeRule_data();
    void chartFollowsTheResizeRule();
    void createdWithSampleDataInOverallView();
    void recordsetRowsAreCopiedByFieldName();
    void recordsetIsKeptButNotOwned();
    void faultyRecordsetIsRefusedAndChangesNothing_data();
    void faultyRecordsetIsRefusedAndChangesNothing();
    void largestRecordsetIsAccepted();
    void emptyRecordsetGivesOneBlankRow();
    void titleTakesTheNameAtRedrawOnly();
    void viewSelectorResetsTypeAndShowFrame();
    void typeButtonsSetChartAndSeriesTypes_data();
    void typeButtonsSetChartAndSeriesTypes();
    void newRecordsetInOverallFallsBackToLine_data();
    void newRecordsetInOverallFallsBackToLine();
    void showButtonsHideSeriesAndRefreshTitle();
    void showButtonsShowRawThenSaturatedColours();
};

void TestGraphControl::createdByRegisteredNameOnly()
{
    // Created without a parent, so the test owns the control and the unique_ptr deletes it.
    std::unique_ptr<QWidget> control(mxgraph::createControl("MXGraph.ucMXGraph"));
    QVERIFY(qobject_cast<ucMXGraph*>(control.get()));
    QCOMPARE(control->metaObject()->className(), "ucMXGraph");

    // The name must match exactly: a misspelling, a missing prefix, other case and the empty
    // string each have to give null.
    for (const char* name : { "MXGraph.ucMXGraf", "ucMXGraph", "mxgraph.ucmxgraph", "" })
        QVERIFY2(!mxgraph::createControl(name), name);

    QWidget host;
    // No smart pointer here: with a parent given, host deletes the child when it goes out of
    // scope.
    QWidget* child = mxgraph::createControl("MXGraph.ucMXGraph", &host);
    QCOMPARE(child->parentWidget(), &host);
}

void TestGraphControl::propertiesByNameWithDefaults()
{
    // The host may reach every member by name.
    auto graph = makeGraph();
    // An unknown property name would give an invalid QVariant, so comparing with QVariant(false)
    // also shows that the property exists.
    QCOMPARE(graph->property("CanPrint"), QVariant(false));
    QCOMPARE(graph->property("StudentName").toString(), QString());
    QCOMPARE(graph->property("MColour").toInt(), rgbValue(255, 150, 150));
    QCOMPARE(graph->property("AColour").toInt(), rgbValue(255, 255, 150));
    QCOMPARE(graph->property("SColour").toInt(), rgbValue(150, 150, 255));
    QCOMPARE(graph->property("DColour").toInt(), rgbValue(150, 255, 150));

    // setProperty() returns true only for a property declared in the class. For an unknown name it
    // would add a dynamic property and return false.
    QVERIFY(graph->setProperty("CanPrint", true));
    QVERIFY(graph->setProperty("StudentName", "Ann Smith"));
    QVERIFY(graph->setProperty("MColour", rgbValue(1, 2, 3)));
    QCOMPARE(graph->CanPrint(), true);
    QCOMPARE(graph->StudentName(), QString("Ann Smith"));
    QCOMPARE(graph->MColour(), rgbValue(1, 2, 3));

    auto model = scoresModel(rising(3));
    // Wrapped as the base class pointer, the same type that other tests read back from rstData.
    QVERIFY(graph->setProperty("rstData", QVariant::fromValue<QAbstractItemModel*>(model.get())));
    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 3);
}

void TestGraphControl::getRgbSaturates_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("pale red") << rgbValue(255, 150, 150) << 255 << 0 << 0;
    QTest::newRow("pale green") << rgbValue(150, 255, 150) << 0 << 255 << 0;
    // The threshold lies between these two: a component of 224 or more is kept as it is, a smaller
    // one becomes 0.
    QTest::newRow("224 kept, 223 dropped") << rgbValue(224, 223, 0) << 224 << 0 << 0;
    QTest::newRow("each component apart") << rgbValue(223, 224, 225) << 0 << 224 << 225;
    QTest::newRow("white") << rgbValue(255, 255, 255) << 255 << 255 << 255;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    // The top bit makes this a negative qint32. None of its bytes (128, 0, 0 and 5) reaches 224,
    // so each component comes out as 0.
    QTest::newRow("system colour") << qint32(0x80000005) << 0 << 0 << 0;
}

void TestGraphControl::getRgbSaturates()
{
    QFETCH(qint32, colour);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    auto graph = makeGraph();
    // -1 cannot be a colour component, so an output that was not written fails the comparison.
    qint16 iR = -1, iG = -1, iB = -1;
    graph->GetRGB(colour, iR, iG, iB);
    QCOMPARE(int(iR), r);
    QCOMPARE(int(iG), g);
    QCOMPARE(int(iB), b);
}

void TestGraphControl::constituentControlsCarryTheirTexts()
{
    auto graph = makeGraph();
    QCOMPARE(graph->findChild<QAbstractButton*>("cmdPrint")->toolTip(), QString("Print Graph"));
    QVERIFY(!graph->findChild<QAbstractButton*>("cmdPrint")->icon().isNull());

    QComboBox* combo = comboOf(*graph);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QString("Overall"));
    // The item data holds the view number, 0 for overall and 1 for individual.
    QCOMPARE(combo->itemData(0).toInt(), 0);
    QCOMPARE(combo->itemText(1), QString("Individual"));
    QCOMPARE(combo->itemData(1).toInt(), 1);

    QCOMPARE(graph->findChild<QGroupBox*>("frameGraphType")->title(), QString("Type:"));
    QCOMPARE(graph->findChild<QGroupBox*>("frameShow")->title(), QString("Show:"));

    // The position in this list is the button's index, which the other tests use to pick a type.
    const QStringList types = { "2D Line", "2D Bar", "2D Comb", "3D Line", "3D Bar", "3D Comb" };
    for (int i = 0; i < types.size(); ++i) {
        QCOMPARE(typeButton(*graph, i)->text(), types[i]);
        QVERIFY(typeButton(*graph, i)->isCheckable());
    }
    // The division sign is given by its code point, so the test does not depend on the encoding of
    // the source.
    const QStringList signs = { "x", "+", "-", QString(QChar(0x00F7)) };
    const QStringList tips = { "Show/Hide multiplication graph", "Show/Hide addition graph",
                               "Show/Hide subtraction graph", "Show/Hide division graph" };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(showButton(*graph, i)->text(), signs[i]);
        QCOMPARE(showButton(*graph, i)->toolTip(), tips[i]);
    }
}

void TestGraphControl::canPrintRelaysTheLeftColumn()
{
    auto graph = makeGraph();
    // isVisible() is true only if the parents are shown as well, so without this the print button
    // would count as invisible in each round.
    graph->show();
    auto* print = graph->findChild<QWidget*>("cmdPrint");
    auto* combo = comboOf(*graph);
    auto* typeFrame = graph->findChild<QWidget*>("frameGraphType");
    auto* showFrame = graph->findChild<QWidget*>("frameShow");

    // Goes through both directions, so the column must move up when the print button goes and down
    // again when it returns.
    for (bool canPrint : { true, false, true }) {
        graph->setCanPrint(canPrint);
        QCOMPARE(print->isVisible(), canPrint);
        const int comboTop = canPrint ? px(*graph, 375) : 0;
        QCOMPARE(combo->y(), comboTop);
        // The offsets are added in twips and rounded once. At 96 dpi the frame is at 46 pixels
        // with the print button and at 21 without it.
        QCOMPARE(typeFrame->y(), canPrint ? px(*graph, 375 + 315) : px(*graph, 315));
        QCOMPARE(showFrame->y(), canPrint ? px(*graph, 375 + 315 + 2655) : px(*graph, 315 + 2655));
        QCOMPARE(showFrame->width(), px(*graph, 1215));
    }
}

void TestGraphControl::chartFollowsTheResizeRule_data()
{
    QTest::addColumn<int>("controlTwips");
    QTest::addColumn<int>("chartTwips");
    // The chart gets the control's width less the 1215 twips of the left column: 9705 - 1215 =
    // 8490.
    QTest::newRow("design width") << 9705 << 8490;
    QTest::newRow("just wide enough") << 2430 << 1215;
    // 1500 - 1215 would leave 285, which is less than the column width, so the chart stays at
    // 1215.
    QTest::newRow("narrow keeps the column width") << 1500 << 1215;
}

void TestGraphControl::chartFollowsTheResizeRule()
{
    QFETCH(int, controlTwips);
    QFETCH(int, chartTwips);
    auto graph = makeGraph();
    graph->show();
    graph->resize(px(*graph, controlTwips), 333);
    QWidget* chart = chartOf(*graph);
    // Waits with the event loop running, because the chart may take its new size only after
    // resize() has returned. The checks below rely on that having happened.
    QTRY_COMPARE(chart->height(), 333);
    QCOMPARE(chart->x(), px(*graph, 1320));
    QCOMPARE(chart->y(), 0);
    // One pixel of tolerance, because the control's width was already rounded to pixels before the
    // column was taken off, while the expected width is rounded directly from twips.
    QVERIFY2(std::abs(chart->width() - px(*graph, chartTwips)) <= 1, qPrintable(QString::number(chart->width())));
}

void TestGraphControl::createdWithSampleDataInOverallView()
{
    auto graph = makeGraph();
    // Formatted with the default locale, so the expected month name follows the machine's language
    // settings.
    const QString tomorrow = QLocale().toString(QDate::currentDate().addDays(1), "dd MMM yy");
    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 5);
    QCOMPARE(chartOf(*graph)->property("columnCount").toInt(), 2);
    for (int i = 1; i <= 5; ++i) {
        // Column 0 of chartCell is the row label, which columnCount leaves out. Values start at
        // column 1, so the third row holds 13 and 30.
        QCOMPARE(chartCell(*graph, i - 1, 0).toString(), tomorrow);
        QCOMPARE(chartCell(*graph, i - 1, 1).toInt(), i + 10);
        QCOMPARE(chartCell(*graph, i - 1, 2).toInt(), i * 10);
    }
    QCOMPARE(chartType(*graph), 3);
    // No student name is set yet, so the title ends after the dash and the space.
    QCOMPARE(chartTitle(*graph), QString("Overall Progress - "));
    QVERIFY(typeButton(*graph, 0)->isChecked());
    for (int i = 0; i < 4; ++i)
        QVERIFY(showButton(*graph, i)->isChecked());
    // isHidden() and not isVisible(), because the graph itself is not shown in this test and its
    // children would be invisible in any case.
    QVERIFY(graph->findChild<QWidget*>("frameShow")->isHidden());
    QVERIFY(graph->findChild<QWidget*>("cmdPrint")->isHidden());

    chooseView(*graph, 1); // the sample of the individual view
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(chartCell(*graph, i - 1, 0).toString(), tomorrow);
        for (int op = 1; op <= 4; ++op)
            QCOMPARE(chartCell(*graph, i - 1, op).toInt(), op * i);
    }
}

void TestGraphControl::recordsetRowsAreCopiedByFieldName()
{
    // Columns in another order and case, plus one the control ignores.
    const QStringList fields = { "dscore", "SScore", "Notes", "ASCORE", "MScore", "Score", "Time", "Date" };
    // The values are listed in the fixture's own field order, while the second argument decides
    // the order of the model's columns. A control that copied by position would therefore mix up
    // the scores.
    auto model = scoresModel({ { "01 Sep 24", 100, 40, 1, 2, 3, 4 }, { "08 Sep 24", 90, 45, 5, 6, 7, 8 } }, fields);
    auto graph = makeGraph();
    QVERIFY(graph->setRstData(model.get()));

    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 2);
    QCOMPARE(chartCell(*graph, 1, 0).toString(), QString("08 Sep 24"));
    QCOMPARE(chartCell(*graph, 1, 1).toInt(), 90);
    QCOMPARE(chartCell(*graph, 1, 2).toInt(), 45);

    chooseView(*graph, 1);
    // In the model these columns stand in the order D, S, A, M, so this sequence can only come
    // from matching the names without regard to case.
    const QList<int> expected = { 5, 6, 7, 8 }; // M, A, S, D
    for (int op = 1; op <= 4; ++op)
        QCOMPARE(chartCell(*graph, 1, op).toInt(), expected[op - 1]);
}

void TestGraphControl::recordsetIsKeptButNotOwned()
{
    auto graph = makeGraph();
    // The test owns the model after release(). The QPointer turns null when the model is deleted,
    // whoever deletes it.
    QPointer<QStandardItemModel> model = scoresModel(rising(4)).release();
    QVERIFY(graph->setRstData(model));
    QCOMPARE(graph->property("rstData").value<QAbstractItemModel*>(), model.data());

    // The tables are copies: closing the recordset leaves the graph whole.
    delete model.data();
    // The control must notice the deletion and report null, not an address that is no longer
    // valid.
    QCOMPARE(graph->property("rstData").value<QAbstractItemModel*>(), nullptr);
    // Changing the view makes the control build a table again, now with the model gone, so the
    // four rows must come from its own copy.
    chooseView(*graph, 1);
    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 4);
    // Painting must also work without the model. The image itself is not checked.
    graph->grab();

    QPointer<QStandardItemModel> kept = scoresModel(rising(2)).release();
    graph->setRstData(kept);
    // Destroys the control first. If it had deleted the model, kept would now be null.
    graph.reset();
    QVERIFY(kept); // the control never deletes what it is given
    delete kept.data();
}

void TestGraphControl::faultyRecordsetIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("missing");
    for (const QString& field : kFields)
        QTest::newRow(qPrintable(field)) << field;
    // An empty name stands for the case where a null pointer is passed instead of a model that
    // lacks a field.
    QTest::newRow("no model") << QString();
}

void TestGraphControl::faultyRecordsetIsRefusedAndChangesNothing()
{
    QFETCH(QString, missing);
    auto graph = makeGraph();
    graph->setStudentName("Ann");
    // A valid recordset goes in first, so that there is a state the refused one could damage.
    auto good = scoresModel(rising(3));
    QVERIFY(graph->setRstData(good.get()));

    QStringList fields = kFields;
    fields.removeAll(missing);
    // Six rows against the three of the good model, so a partial takeover would show in the row
    // count.
    auto faulty = scoresModel(rising(6), fields);
    QString error;
    const bool accepted = graph->setRstData(missing.isEmpty() ? nullptr : faulty.get(), &error);
    QVERIFY(!accepted);
    QVERIFY(!error.isEmpty());
    // The message must name the missing field in quotes. The null case has no field to name.
    if (!missing.isEmpty())
        QVERIFY2(error.contains('"' + missing + '"'), qPrintable(error));

    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 3);
    QCOMPARE(graph->property("rstData").value<QAbstractItemModel*>(), good.get());
}

void TestGraphControl::largestRecordsetIsAccepted()
{
    // The row count is held in 16 bits: 32767 rows fit, one more does not.
    auto graph = makeGraph();
    CountingModel largest(32767), tooMany(32768);
    QVERIFY(graph->setRstData(&largest));
    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 32767);
    // Rows count from 0, so 32766 is the last of 32767. Its label shows that the copying went all
    // the way to the end.
    QCOMPARE(chartCell(*graph, 32766, 0).toString(), QString("row 32766"));

    QString error;
    QVERIFY(!graph->setRstData(&tooMany, &error));
    QVERIFY(error.contains("32767"));
    // The refused model must leave the earlier table in place, just like one with a missing field.
    QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 32767);
}

void TestGraphControl::emptyRecordsetGivesOneBlankRow()
{
    auto graph = makeGraph();
    // No rows, but the headers are there, so the recordset counts as valid and is accepted.
    auto empty = scoresModel({});
    QVERIFY(graph->setRstData(empty.get()));
    for (int view : { 0, 1 }) {
        chooseView(*graph, view);
        const int columns = view == 0 ? 2 : 4;
        QCOMPARE(chartOf(*graph)->property("rowCount").toInt(), 1);
        QCOMPARE(chartOf(*graph)->property("columnCount").toInt(), columns);
        // Runs from 0 up to and including columns, because column 0 is the row label and comes on
        // top of the counted ones.
        for (int c = 0; c <= columns; ++c) {
            const QVariant cell = chartCell(*graph, 0, c);
            // The type is checked separately, since an invalid QVariant would also convert to an
            // empty string. The cell must hold a string, neither nothing nor a 0.
            QCOMPARE(cell.typeId(), QMetaType::QString);
            QCOMPARE(cell.toString(), QString());
        }
    }
}

void TestGraphControl::titleTakesTheNameAtRedrawOnly()
{
    auto graph = makeGraph();
    auto model = scoresModel(rising(3));
    graph->setStudentName("Ann Smith");
    graph->setRstData(model.get());
    QCOMPARE(chartTitle(*graph), QString("Overall Progress - Ann Smith"));

    // The setter alone leaves the title as it is. A host that changes the name has to set the
    // recordset again, or wait for a view choice or a show button, before it appears.
    graph->setStudentName("Bob Jones");
    QCOMPARE(chartTitle(*graph), QString("Overall Progress - Ann Smith"));
    graph->setRstData(model.get());
    QCOMPARE(chartTitle(*graph), QString("Overall Progress - Bob Jones"));

    graph->setStudentName("Cy Lee");
    chooseView(*graph, 1);
    QCOMPARE(chartTitle(*graph), QString("Individual Progress - Cy Lee"));

    graph->setStudentName("Di Moss");
    QCOMPARE(chartTitle(*graph), QString("Individual Progress - Cy Lee"));
    typeButton(*graph, 1)->click(); // a type change does not redraw the title
    QCOMPARE(chartTitle(*graph), QString("Individual Progress - Cy Lee"));
    // In contrast to a type button, a show button does renew the title and so picks up the waiting
    // name.
    showButton(*graph, 2)->click();
    QCOMPARE(chartTitle(*graph), QString("Individual Progress - Di Moss"));
}

void TestGraphControl::viewSelectorResetsTypeAndShowFrame()
{
    auto graph = makeGraph();
    graph->show();
    auto* showFrame = graph->findChild<QWidget*>("frameShow");
    QObject* chart = chartOf(*graph);

    // Picks 3D Bar first, so that the return to button 0 and type 3 is a visible change.
    typeButton(*graph, 4)->click();
    chooseView(*graph, 1);
    QVERIFY(typeButton(*graph, 0)->isChecked());
    QCOMPARE(chartType(*graph), 3);
    QVERIFY(showFrame->isVisible());
    QCOMPARE(chart->property("columnCount").toInt(), 4);
    const QStringList labels = { "x Mult", "+ Addn", "- Subt", "/ Divn" };
    for (int c = 1; c <= 4; ++c) {
        QString label;
        // Invoked by name, since the chart is only held as a QObject here. The call is direct
        // within the same thread, so label is filled when it returns.
        QMetaObject::invokeMethod(chart, "columnLabel", Q_RETURN_ARG(QString, label), Q_ARG(int, c));
        QCOMPARE(label, labels[c - 1]);
    }

    typeButton(*graph, 5)->click();
    chooseView(*graph, 1); // the same view again still resets the type
    QCOMPARE(chartType(*graph), 3);

    typeButton(*graph, 3)->click();
    chooseView(*graph, 0);
    QVERIFY(typeButton(*graph, 0)->isChecked());
    QCOMPARE(chartType(*graph), 3);
    QVERIFY(!showFrame->isVisible());
    QCOMPARE(chart->property("columnCount").toInt(), 2);
}

void TestGraphControl::typeButtonsSetChartAndSeriesTypes_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("chartType");
    QTest::addColumn<int>("series1");
    QTest::addColumn<int>("series2");
    // Marks the chart types for which the test does not ask about series types.
    const int none = -1;
    for (int view : { 0, 1 }) {
        const char* name = view == 0 ? "overall" : "individual";
        QTest::addRow("%s 2D Line", name) << view << 0 << 3 << none << none;
        QTest::addRow("%s 2D Bar", name) << view << 1 << 1 << none << none;
        // Only the combinations give their first two series types of their own: 6 and 8 in 2D, 5
        // and 7 in 3D.
        QTest::addRow("%s 2D Comb", name) << view << 2 << 9 << 6 << 8;
        QTest::addRow("%s 3D Line", name) << view << 3 << 2 << none << none;
        QTest::addRow("%s 3D Bar", name) << view << 4 << 0 << none << none;
        QTest::addRow("%s 3D Comb", name) << view << 5 << 8 << 5 << 7;
    }
}

void TestGraphControl::typeButtonsSetChartAndSeriesTypes()
{
    QFETCH(int, view);
    QFETCH(int, button);
    QFETCH(int, chartType);
    QFETCH(int, series1);
    QFETCH(int, series2);
    auto graph = makeGraph();
    chooseView(*graph, view);
    typeButton(*graph, button)->click();
    QVERIFY(typeButton(*graph, button)->isChecked());
    // Needs the namespace, because the local variable that QFETCH declares has the same name and
    // hides the function.
    QCOMPARE(graphtest::chartType(*graph), chartType);
    QObject* chart = chartOf(*graph);
    for (int series : { 1, 2 }) {
        const int expected = series == 1 ? series1 : series2;
        if (expected < 0)
            continue;
        int code = 0;
        QMetaObject::invokeMethod(chart, "seriesTypeCode", Q_RETURN_ARG(int, code), Q_ARG(int, series));
        QCOMPARE(code, expected);
    }
    // Series 3 and 4 keep the chart's own default in a combination.
    int third = 0;
    // third starts at 0 and not at -1, so a call that failed to reach the chart would be noticed.
    QMetaObject::invokeMethod(chart, "seriesTypeCode", Q_RETURN_ARG(int, third), Q_ARG(int, 3));
    QCOMPARE(third, -1);
}

void TestGraphControl::newRecordsetInOverallFallsBackToLine_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("after");
    // In the overall view a new recordset keeps type 3 only if it was already set. From each other
    // button the chart ends at 2, the code of 3D Line.
    QTest::newRow("2D Line stays 2D line") << 0 << 3;
    QTest::newRow("2D Bar") << 1 << 2;
    QTest::newRow("2D Comb") << 2 << 2;
    QTest::newRow("3D Line") << 3 << 2;
    QTest::newRow("3D Bar") << 4 << 2;
    QTest::newRow("3D Comb") << 5 << 2;
}

void TestGraphControl::newRecordsetInOverallFallsBackToLine()
{
    QFETCH(int, button);
    QFETCH(int, after);
    auto graph = makeGraph();
    auto model = scoresModel(rising(4));
    typeButton(*graph, button)->click();
    QVERIFY(graph->setRstData(model.get()));
    QCOMPARE(chartType(*graph), after);
    // Button and chart may thus disagree: with 2D Bar pressed, the chart has type 2 after the new
    // recordset, not 1.
    QVERIFY(typeButton(*graph, button)->isChecked()); // the button stays down

    // The individual view keeps the chosen type across a new recordset.
    chooseView(*graph, 1);
    // Clicked again because choosing the view has just reset the type to 2D Line.
    typeButton(*graph, button)->click();
    const int chosen = chartType(*graph);
    QVERIFY(graph->setRstData(model.get()));
    QCOMPARE(chartType(*graph), chosen);
}

void TestGraphControl::showButtonsHideSeriesAndRefreshTitle()
{
    auto graph = makeGraph();
    chooseView(*graph, 1);
    QObject* chart = chartOf(*graph);
    auto hidden = [&](int series) {
        bool result = false;
        QMetaObject::invokeMethod(chart, "isSeriesHidden", Q_RETURN_ARG(bool, result), Q_ARG(int, series));
        return result;
    };
    // Buttons count from 0 and series from 1, so buttons 1 and 3 hide series 2 and 4.
    showButton(*graph, 1)->click();
    showButton(*graph, 3)->click();
    QCOMPARE(QList<bool>({ hidden(1), hidden(2), hidden(3), hidden(4) }), QList<bool>({ false, true, false, true }));

    // A new recordset keeps the choices; the overall view ignores them.
    auto model = scoresModel(rising(3));
    graph->setRstData(model.get());
    QCOMPARE(hidden(2), true);
    chooseView(*graph, 0);
    QCOMPARE(hidden(1), false);
    // Series 2 is the time in this view and not the addition scores, so the released addition
    // button must not hide it.
    QCOMPARE(hidden(2), false);
    chooseView(*graph, 1);
    // The choice was kept while the overall view was shown and applies again on return.
    QCOMPARE(hidden(4), true);
    showButton(*graph, 3)->click();
    QCOMPARE(hidden(4), false);
}

void TestGraphControl::showButtonsShowRawThenSaturatedColours()
{
    auto graph = makeGraph();
    graph->show();
    auto buttonColour = [&](int i) {
        const QImage image = showButton(*graph, i)->grab().toImage();
        // A fifth of the way across at half height, so the pixel belongs to the button's face.
        return QColor(image.pixel(image.width() / 5, image.height() / 2)); // clear of the sign
    };
    const QList<QColor> raw = { QColor(255, 150, 150), QColor(255, 255, 150), QColor(150, 150, 255), QColor(150, 255, 150) };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(buttonColour(i), raw[i]);

    // Chosen so that saturation is easy to tell apart: 250 is kept, while 200 and 100 fall below
    // 224 and become 0, giving the (250, 0, 0) expected further down.
    graph->setMColour(rgbValue(250, 200, 100)); // a setter paints at once
    QCOMPARE(buttonColour(0), QColor(250, 200, 100));

    chooseView(*graph, 1);
    const QList<QColor> saturated = { QColor(250, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255), QColor(0, 255, 0) };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(buttonColour(i), saturated[i]);

    // Back in the overall view they keep the saturated colours.
    chooseView(*graph, 0);
    QCOMPARE(buttonColour(2), saturated[2]);

    // A released button (its series hidden) shows none of its colour and
    // looks unlike its pressed self; pressed again it takes the colour back.
    chooseView(*graph, 1);
    const QImage pressed = showButton(*graph, 1)->grab().toImage();
    showButton(*graph, 1)->click();
    const QImage released = showButton(*graph, 1)->grab().toImage();
    QVERIFY(!showButton(*graph, 1)->isChecked());
    QVERIFY(buttonColour(1) != saturated[1]);
    // Not one pixel may have exactly the saturated colour, which is stricter than the single
    // sample above.
    QCOMPARE(countPixels(released, released.rect(), [&](QRgb px) { return QColor(px) == saturated[1]; }), 0);
    int differing = 0;
    for (int y = 0; y < pressed.height(); ++y)
        for (int x = 0; x < pressed.width(); ++x)
            differing += pressed.pixel(x, y) != released.pixel(x, y);
    // More than half of the pixels must differ, so a changed border or a shifted sign would not be
    // enough.
    QVERIFY(differing > pressed.width() * pressed.height() / 2);
    showButton(*graph, 1)->click();
    QCOMPARE(buttonColour(1), saturated[1]);
}

// This test creates and paints widgets, so it uses the main that is not guiless. The moc include
// must follow the class it belongs to.
MIRTHEL_TEST_MAIN(TestGraphControl)
#include "tst_graph_control.moc"
