/*
 * Feeds one chart widget from two tables, one for the overall results and one for the per-operator
 * scores. setRstData checks the host's model and copies its rows into both tables;
 * ShowSelectedView then dresses the chart for the view chosen in the combo box. Clicks change the
 * chart type, the view or the hidden series without reading the model again. The child widgets
 * must exist first, since colours, layout and views all write to them. Printing takes a fresh
 * picture of the chart and hands it to the page painter.
 */
#include "ucmxgraph.h"
#include "mxartwork.h"
#include "mxchart.h"
#include "mxcolour.h"
#include "mxgraphpage.h"
#include "mxunits.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cmath>

using namespace mxgraph;

namespace {

// Geometry in twips.
constexpr int kDesignWidth = 9705;
constexpr int kDesignHeight = 5790;
constexpr int kColumnWidth = 1215;
constexpr int kPrintHeight = 375;
constexpr int kComboHeight = 315;
constexpr int kTypeFrameHeight = 2655;
constexpr int kShowFrameHeight = 1935;
constexpr int kChartLeft = 1320;
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 360;
constexpr int kButtonPitch = 360;
constexpr int kButtonHeight = 300;
constexpr int kTypeButtonWidth = 960;
constexpr int kShowButtonWidth = 975;

// Rows are counted in a 16-bit integer.
constexpr int kMaxRows = 32767;

// The chart picture on the page: 18 x 12.5 cm laid out as on a 96 dpi
// screen, rendered at 300 dpi.
const QSize kPrintChartSize(680, 472);
constexpr double kPrintDpi = 300.0;

// In the same order as Field: setRstData finds the columns in this order, and BuildChartData looks
// them up by enumerator.
const char* const kFieldNames[] = { "Date", "Time", "Score", "MScore", "AScore", "SScore", "DScore" };
enum Field { FDate, FTime, FScore, FMScore, FAScore, FSScore, FDScore };

// What a person reads, translated where it is shown.
const char* const kTypeCaptions[] = {
    QT_TRANSLATE_NOOP("ucMXGraph", "2D Line"), QT_TRANSLATE_NOOP("ucMXGraph", "2D Bar"),
    QT_TRANSLATE_NOOP("ucMXGraph", "2D Comb"), QT_TRANSLATE_NOOP("ucMXGraph", "3D Line"),
    QT_TRANSLATE_NOOP("ucMXGraph", "3D Bar"),  QT_TRANSLATE_NOOP("ucMXGraph", "3D Comb")
};
// This and the three arrays below are indexed by operator, in the order of the Operator enum, as
// are m_cbShow and m_colours.
const QString kShowCaptions[] = { QStringLiteral("x"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("\u00F7") };
const char* const kShowNames[] = {
    QT_TRANSLATE_NOOP("ucMXGraph", "Multiplication"), QT_TRANSLATE_NOOP("ucMXGraph", "Addition"),
    QT_TRANSLATE_NOOP("ucMXGraph", "Subtraction"), QT_TRANSLATE_NOOP("ucMXGraph", "Division")
};
const char* const kShowTips[] = {
    QT_TRANSLATE_NOOP("ucMXGraph", "Show/Hide multiplication graph"),
    QT_TRANSLATE_NOOP("ucMXGraph", "Show/Hide addition graph"),
    QT_TRANSLATE_NOOP("ucMXGraph", "Show/Hide subtraction graph"),
    QT_TRANSLATE_NOOP("ucMXGraph", "Show/Hide division graph")
};
const char* const kIndividualLabels[] = {
    QT_TRANSLATE_NOOP("ucMXGraph", "x Mult"), QT_TRANSLATE_NOOP("ucMXGraph", "+ Addn"),
    QT_TRANSLATE_NOOP("ucMXGraph", "- Subt"), QT_TRANSLATE_NOOP("ucMXGraph", "/ Divn")
};

bool systemPrinterDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // PrintGraph paints a single page, so a choice of selection, page range or current page would
    // have no meaning.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

// Callers that don't want the reason pass null, and the text is dropped.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// The order matters: the colour setters style the show buttons, so createControls comes first, and
// the sample rows must be in the tables before chooseView draws them.
ucMXGraph::ucMXGraph(QWidget* parent)
    : QWidget(parent), m_banner(artwork::banner()), m_printerDialog(systemPrinterDialog)
{
    setObjectName(QStringLiteral("ucMXGraph"));
    createControls();

    setMColour(colour::rgb(255, 150, 150));
    setAColour(colour::rgb(255, 255, 150));
    setSColour(colour::rgb(150, 150, 255));
    setDColour(colour::rgb(150, 255, 150));
    FillSampleData();
    // Setting the index from code does not emit activated, so chooseView is called by hand to draw
    // the first view.
    m_comboType->setCurrentIndex(0);
    chooseView();

    // Hosts run the control, never design it: the print button starts hidden.
    setCanPrint(false);
    resize(sizeHint());
    placeChart();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ucMXGraph::~ucMXGraph() = default;

// At 96 dpi a pixel is 15 twips, so the design width of 9705 gives 647 pixels. The horizontal dpi
// serves for heights too.
int ucMXGraph::px(double twips) const
{
    return units::twipsToPixels(twips, logicalDpiX());
}

QSize ucMXGraph::sizeHint() const
{
    return { px(kDesignWidth), px(kDesignHeight) };
}

// Builds the children once, each handed to a Qt parent that deletes it. Buttons inside the two
// frames get their places here for good; the frames themselves are moved later by placeLeftColumn.
void ucMXGraph::createControls()
{
    // The narrow left column takes a compact font.
    QFont columnFont = font();
    columnFont.setPointSizeF(std::min(columnFont.pointSizeF(), 8.0));

    m_cmdPrint = new QPushButton(this);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->setIcon(artwork::printerIcon());
    // The icon stays 6 pixels smaller than the button's height: at 96 dpi the button is 25 pixels
    // high and the icon 19.
    m_cmdPrint->setIconSize(QSize(px(kPrintHeight) - 6, px(kPrintHeight) - 6));
    m_cmdPrint->setToolTip(tr("Print Graph"));
    m_cmdPrint->setAccessibleName(tr("Print Graph"));
    // The button is reached with the Tab key, but a mouse click on it does not take the focus from
    // another widget.
    m_cmdPrint->setFocusPolicy(Qt::TabFocus);
    connect(m_cmdPrint, &QPushButton::clicked, this, &ucMXGraph::printClicked);

    m_comboType = new QComboBox(this);
    m_comboType->setObjectName(QStringLiteral("comboType"));
    m_comboType->setAccessibleName(tr("Graph view"));
    m_comboType->setFont(columnFont);
    m_comboType->addItem(tr("Overall"), 0);
    m_comboType->addItem(tr("Individual"), 1);
    // activated fires for the user's choice only, also when the same entry is picked again, which
    // then resets the chart type as well.
    connect(m_comboType, &QComboBox::activated, this, &ucMXGraph::chooseView);

    m_frameGraphType = new QGroupBox(tr("Type:"), this);
    m_frameGraphType->setObjectName(QStringLiteral("frameGraphType"));
    m_frameGraphType->setFont(columnFont);
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    for (int i = 0; i < int(m_ob2D3D.size()); ++i) {
        auto* button = new QPushButton(tr(kTypeCaptions[i]), m_frameGraphType);
        button->setObjectName(QStringLiteral("ob2D3D_%1").arg(i));
        button->setCheckable(true);
        // The sixth button starts at 360 + 5 * 360 = 2160 and ends at 2460 twips, inside the
        // frame's 2655. Another button would need a taller frame.
        button->setGeometry(px(kButtonLeft), px(kButtonTop + kButtonPitch * i), px(kTypeButtonWidth), px(kButtonHeight));
        // The id is the index that chooseChartType receives, so captions, ids and its switch cases
        // must keep the same order.
        m_typeGroup->addButton(button, i);
        m_ob2D3D[size_t(i)] = button;
    }
    // Checking from code does not emit idClicked, so nothing tries to reach the chart, which is
    // made further down.
    m_ob2D3D[0]->setChecked(true);
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &ucMXGraph::chooseChartType);

    m_frameShow = new QGroupBox(tr("Show:"), this);
    m_frameShow->setObjectName(QStringLiteral("frameShow"));
    m_frameShow->setFont(columnFont);
    QFont signFont = font();
    signFont.setBold(true);
    signFont.setPointSizeF(signFont.pointSizeF() + 2.0);
    for (int i = 0; i < int(m_cbShow.size()); ++i) {
        auto* button = new QPushButton(kShowCaptions[i], m_frameShow);
        button->setObjectName(QStringLiteral("cbShow_%1").arg(i));
        button->setCheckable(true);
        // All four series start shown; ApplySeriesVisibility reads these states to hide or show
        // them.
        button->setChecked(true);
        button->setFont(signFont);
        button->setToolTip(tr(kShowTips[i]));
        button->setAccessibleName(tr(kShowNames[i]));
        button->setGeometry(px(kButtonLeft), px(kButtonTop + kButtonPitch * i), px(kShowButtonWidth), px(kButtonHeight));
        connect(button, &QPushButton::clicked, this, &ucMXGraph::ApplySeriesVisibility);
        m_cbShow[size_t(i)] = button;
    }

    m_chart = new MxChart(this);
    m_chart->setObjectName(QStringLiteral("mscScores"));
    m_chart->setAccessibleName(tr("Progress graph"));
    m_chart->move(px(kChartLeft), 0);
    placeLeftColumn();
}

// ---------------------------------------------------------------- layout

void ucMXGraph::setCanPrint(bool canPrint)
{
    m_canPrint = canPrint;
    m_cmdPrint->setVisible(canPrint);
    // Reads m_canPrint, so it runs after the new value is stored; the combo box and both frames
    // move up or down by the print button's height.
    placeLeftColumn();
}

// Stacks the column in twips and converts each top separately, so rounding errors do not add up.
// With the print button the tops are 375, 690 and 3345; without it 0, 315 and 2970.
void ucMXGraph::placeLeftColumn()
{
    const int width = px(kColumnWidth);
    m_cmdPrint->setGeometry(0, 0, width, px(kPrintHeight));
    const int comboTop = m_canPrint ? kPrintHeight : 0;
    m_comboType->setGeometry(0, px(comboTop), width, px(kComboHeight));
    const int typeTop = comboTop + kComboHeight;
    m_frameGraphType->setGeometry(0, px(typeTop), width, px(kTypeFrameHeight));
    const int showTop = typeTop + kTypeFrameHeight;
    m_frameShow->setGeometry(0, px(showTop), width, px(kShowFrameHeight));
}

void ucMXGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChart();
}

void ucMXGraph::placeChart()
{
    // The chart takes the width less the left column, never less than the
    // column's width; it keeps its left edge, so a wide chart runs a little
    // past the right edge and is clipped there.
    const double dpi = logicalDpiX();
    // At 96 dpi a control 647 pixels wide is 9705 twips; less 1215 that leaves 8490, or 566
    // pixels. Starting at pixel 88, the chart ends at 654, 7 pixels past the edge.
    const double widthTwips = std::max<double>(std::round(units::pixelsToTwips(width(), dpi)) - kColumnWidth, kColumnWidth);
    m_chart->setGeometry(px(kChartLeft), 0, px(widthTwips), height());
}

// ---------------------------------------------------------------- colours

void ucMXGraph::GetRGB(qint32 iColour, qint16& iR, qint16& iG, qint16& iB) const
{
    const colour::Components c = colour::saturate(iColour);
    iR = c.r;
    iG = c.g;
    iB = c.b;
}

// Stores the colour and restyles the button only. The chart's series takes the new colour the next
// time ShowIndividualView runs.
void ucMXGraph::setOperatorColour(Operator op, qint32 value)
{
    m_colours[size_t(op)] = value;
    paintShowButton(op, colour::toQColor(value, palette().color(QPalette::Button)));
}

// Sets both looks in one style sheet, so a click switches between them without coming back here.
// The index is the operator's.
void ucMXGraph::paintShowButton(int index, const QColor& colour)
{
    // Pressed (the series shown): the operator's colour, sunken in a heavy
    // dark edge, the sign black on light colours and white on dark ones.
    // Released (the series hidden): a plain grey button with a grey sign,
    // raised, so that which operators are on reads at a glance.
    const bool dark = qGray(colour.rgb()) < 110;
    const QColor released = palette().color(QPalette::Button);
    m_cbShow[size_t(index)]->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: %1; color: %2; border: 2px outset %3; padding: 0px; }"
        "QPushButton:checked { background-color: %4; color: %5; border: 3px inset %6; }")
        .arg(released.name(), released.darker(170).name(), released.lighter(110).name(), colour.name(),
             dark ? QStringLiteral("white") : QStringLiteral("black"), colour.darker(220).name()));
}

// ---------------------------------------------------------------- data

bool ucMXGraph::setRstData(QAbstractItemModel* model, QString* error)
{
    if (!model) {
        setError(error, tr("No recordset was given to the graph."));
        return false;
    }
    // A model that loads its rows in batches reports only those loaded so far, so all are fetched
    // before rowCount is checked and the rows are copied.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());

    // Field columns by header label, matched without regard to case.
    QList<int> fields;
    const int columns = model->columnCount();
    for (const char* name : kFieldNames) {
        int found = -1;
        // The search stops at the first match, so of two columns with the same label the left one
        // is used.
        for (int c = 0; c < columns && found < 0; ++c) {
            if (model->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                found = c;
        }
        if (found < 0) {
            setError(error, tr("The recordset has no field \"%1\".").arg(QLatin1String(name)));
            return false;
        }
        fields.append(found);
    }
    // Exactly 32767 rows still pass. This is the last check: up to here neither the tables nor
    // m_rstData have been touched, so a refusal leaves the chart as it was.
    if (model->rowCount() > kMaxRows) {
        setError(error, tr("The recordset holds %1 rows; the graph takes at most %2.").arg(model->rowCount()).arg(kMaxRows));
        return false;
    }

    // A QPointer, which turns null by itself when the host deletes the model. The chart draws from
    // the copied tables, so later changes in the model show only after another setRstData.
    m_rstData = model;
    BuildChartData(*model, fields);
    return true;
}

// Fills both tables in one pass, whichever view is showing, so switching views needs no model.
// `fields` holds a column number for each Field, in that order.
void ucMXGraph::BuildChartData(QAbstractItemModel& model, const QList<int>& fields)
{
    const int n = model.rowCount();
    m_overallData.clear();
    m_individualData.clear();
    if (n != 0) {
        m_overallData.reserve(n);
        m_individualData.reserve(n);
        for (int row = 0; row < n; ++row) {
            auto value = [&](Field f) { return model.data(model.index(row, fields[f])); };
            const QVariant date = value(FDate);
            m_overallData.append({ date, value(FTime), value(FScore) });
            m_individualData.append({ date, value(FMScore), value(FAScore), value(FSScore), value(FDScore) });
        }
    } else {
        // Without rows each table still gets one row of empty strings, as wide as its normal rows,
        // so the chart is not handed an empty table.
        const QVariant blank = QString();
        m_overallData.append({ blank, blank, blank });
        m_individualData.append({ blank, blank, blank, blank, blank });
    }
    ShowSelectedView();
}

// Five made-up rows to show until a model arrives, all labelled with tomorrow's date. Overall runs
// from 11 and 10 to 15 and 50; the last individual row is 5, 10, 15, 20. It does not redraw; the
// caller must.
void ucMXGraph::FillSampleData()
{
    const QString label = QLocale().toString(QDate::currentDate().addDays(1), QStringLiteral("dd MMM yy"));
    m_overallData.clear();
    m_individualData.clear();
    for (int i = 1; i <= 5; ++i) {
        m_overallData.append({ label, i + 10, i * 10 });
        m_individualData.append({ label, i, 2 * i, 3 * i, 4 * i });
    }
}

// ---------------------------------------------------------------- views

void ucMXGraph::ShowSelectedView()
{
    switch (m_comboType->currentIndex()) {
    case 0:
        m_frameShow->hide();
        ShowOverallView();
        break;
    case 1:
        m_frameShow->show();
        ShowIndividualView();
        break;
    default:
        break;
    }
}

void ucMXGraph::ShowOverallView()
{
    // Two columns, since the date at the head of each row is the category label and not a series.
    m_chart->setColumnCount(2);
    m_chart->setChartData(m_overallData);
    m_chart->setColumnLabel(1, tr("Time"));
    m_chart->setColumnLabel(2, tr("Score"));

    // Time and score have different scales, so each gets its own axis, in the same colour as its
    // series: blue for time, red for score.
    m_chart->setSeriesAxis(1, ChartAxis::Primary);
    m_chart->setSeriesColour(1, 0, 0, 255);
    m_chart->setSeriesLineColour(1, QColor());
    m_chart->setSeriesAxis(2, ChartAxis::Secondary);
    m_chart->setSeriesColour(2, 255, 0, 0);
    m_chart->setSeriesLineColour(2, QColor());

    m_chart->setAxisTitle(ChartAxis::Category, tr("Date"));
    m_chart->setAxisTitle(ChartAxis::Primary, tr("Time (secs)"));
    m_chart->setAxisTitleColour(ChartAxis::Primary, 0, 0, 255);
    m_chart->setAxisLineColour(ChartAxis::Primary, 0, 0, 255);
    m_chart->setAxisTitle(ChartAxis::Secondary, tr("Score"));
    m_chart->setAxisTitleColour(ChartAxis::Secondary, 255, 0, 0);
    m_chart->setAxisLineColour(ChartAxis::Secondary, 255, 0, 0);

    m_chart->setTitle(tr("Overall Progress - %1").arg(m_studentName));
    // Every overall redraw is a line chart: 2D with "2D Line", else 3D.
    m_chart->setChartType(m_ob2D3D[0]->isChecked() ? ChartType::Line2D : ChartType::Line3D);
    // Series 1 and 2 are multiplication and addition in the individual view and may have been
    // hidden there; time and score are both shown here.
    m_chart->setSeriesHidden(1, false);
    m_chart->setSeriesHidden(2, false);
}

// Sets up four series on one axis, coloured by operator. It does not set the chart type, so new
// data keeps the type picked for this view.
void ucMXGraph::ShowIndividualView()
{
    m_chart->setColumnCount(4);
    m_chart->setChartData(m_individualData);
    for (int series = 1; series <= 4; ++series) {
        m_chart->setColumnLabel(series, tr(kIndividualLabels[series - 1]));
        m_chart->setSeriesAxis(series, ChartAxis::Primary);
    }
    for (int series = 1; series <= 4; ++series) {
        qint16 r = 0, g = 0, b = 0;
        // The chart gets the components as GetRGB returns them, not the stored value.
        GetRGB(m_colours[size_t(series - 1)], r, g, b);
        m_chart->setSeriesColour(series, r, g, b);
        // Lines in a darker shade of the operator's colour: a yellow line
        // stands out on the white plot as well as a blue one.
        m_chart->setSeriesLineColour(series, colour::lineShade(QColor(r, g, b)));
        // Restyles the button with the very colour of its series, replacing the style made from
        // the stored value in setOperatorColour.
        paintShowButton(series - 1, QColor(r, g, b));
    }
    m_chart->setAxisTitle(ChartAxis::Category, tr("Date"));
    // No series uses the secondary axis here, but both axes are reset to black, as the overall
    // view leaves them blue and red.
    for (ChartAxis axis : { ChartAxis::Primary, ChartAxis::Secondary }) {
        m_chart->setAxisTitle(axis, tr("Scores"));
        m_chart->setAxisTitleColour(axis, 0, 0, 0);
        m_chart->setAxisLineColour(axis, 0, 0, 0);
    }
    m_chart->setTitle(individualTitle());
    ApplySeriesVisibility();
}

QString ucMXGraph::individualTitle() const
{
    return tr("Individual Progress - %1").arg(m_studentName);
}

// Serves the individual view only, as it also writes that view's title. setStudentName redraws
// nothing, so a name changed since the last redraw reaches the title here.
void ucMXGraph::ApplySeriesVisibility()
{
    for (int series = 1; series <= 4; ++series)
        m_chart->setSeriesHidden(series, !m_cbShow[size_t(series - 1)]->isChecked());
    m_chart->setTitle(individualTitle());
}

void ucMXGraph::chooseChartType(int index)
{
    // A click has already checked the button, but chooseView calls with 0 directly. The index goes
    // into the array before the switch, so it must be 0 to 5.
    m_ob2D3D[size_t(index)]->setChecked(true);
    switch (index) {
    case 0: m_chart->setChartType(ChartType::Line2D); break;
    case 1: m_chart->setChartType(ChartType::Bar2D); break;
    case 2:
        m_chart->setChartType(ChartType::Combination2D);
        // Only the first two series get a type of their own. In the overall view that draws time
        // as a line and score as an area.
        m_chart->setSeriesType(1, SeriesType::Line2D);
        m_chart->setSeriesType(2, SeriesType::Area2D);
        break;
    case 3: m_chart->setChartType(ChartType::Line3D); break;
    case 4: m_chart->setChartType(ChartType::Bar3D); break;
    case 5:
        m_chart->setChartType(ChartType::Combination3D);
        m_chart->setSeriesType(1, SeriesType::Line3D);
        m_chart->setSeriesType(2, SeriesType::Area3D);
        break;
    default: break;
    }
}

void ucMXGraph::chooseView()
{
    // A change of view drops the chosen type and returns to the 2D line. With the first button
    // checked, ShowOverallView picks the 2D line too.
    chooseChartType(0);
    ShowSelectedView();
}

// ---------------------------------------------------------------- printing

QPrinter* ucMXGraph::printer()
{
    // Made on first use and kept for the control's life, so the settings chosen in the dialog
    // carry over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void ucMXGraph::setPrinterDialog(PrinterDialog dialog)
{
    // An empty function brings back the system dialog, so printClicked can call m_printerDialog
    // without testing it.
    m_printerDialog = dialog ? std::move(dialog) : PrinterDialog(systemPrinterDialog);
}

void ucMXGraph::printClicked()
{
    // A cancelled dialog or a failed print ends here without a word.
    QPrinter& target = *printer();
    // The printer object is reused, so the copy count from the last print is reset before the
    // dialog opens.
    target.setCopyCount(1);
    if (!m_printerDialog(target, this))
        return;
    PrintGraph();
}

// Prints without asking; the dialog belongs to printClicked. The clipboard is filled before the
// printer is tried, so the picture is there even when printing fails.
bool ucMXGraph::PrintGraph(QString* error)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    m_chart->copyPicture();

    QPrinter& target = *printer();
    QPainter painter;
    if (!painter.begin(&target)) {
        setError(error, tr("The printer could not start printing."));
        return false;
    }
    // 18 cm at 300 dpi is about 2126 pixels; divided by the layout width of 680 that gives a scale
    // of about 3.13.
    const double scale = units::cmToDevice(GraphPageLayout::kChartWidth, kPrintDpi) / kPrintChartSize.width();
    QImage snapshot = m_chart->picture(kPrintChartSize, scale);
    paintGraphPage(painter, target, m_banner, snapshot, QDate::currentDate());
    // Ending the painter finishes the print job, so its result is checked before success is
    // reported.
    const bool sent = painter.end();
    snapshot = QImage();
    if (!sent) {
        setError(error, tr("The printer could not finish the page."));
        return false;
    }
    return true;
}
