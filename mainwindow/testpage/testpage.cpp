/*
 * Builds the page where a student takes a test, and starts that test. Go checks the levels, closes
 * the login and score commands, has the sheet laid out and filled, then starts the clock; the
 * clock's signals switch the buttons, feed the counter and, when time is over, lead to afterTest.
 * The sheet is sized first and the buttons, counter, level frames and result labels are placed
 * from its column widths, so that order must stay. The engine counts operators from 1 to 4 while
 * the arrays here run from 0 to 3, hence the shifts by one.
 */
#include "testpage.h"

#include "base/prompter.h"
#include "counterframe.h"
#include "engine/mxdata.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/standardicon.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "levelframe.h"
#include "mainwindow/shell/shell.h"
#include "testclock.h"
#include "testsheet.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {
// Also the threshold in applyFontSize below which the percent and level labels take the window's
// size.
constexpr double kResultFontSize = 9.75;
QString levelsUnknownText()
{
    return QCoreApplication::translate("TestPage",
                                       "I can't read your levels from the scores database, so the test can't "
                                       "start.\r\n\r\nTry GO again in a moment, or ask your teacher for help.");
}
// Indexed like m_levels, so the order must stay that of the engine's operators less one:
// kLetters[3] belongs to operator 4, division.
const QChar kLetters[4] = {QLatin1Char('M'), QLatin1Char('A'), QLatin1Char('S'), QLatin1Char('D')};

QPushButton* bigButton(const QString& name, const QString& text, const QString& tip, QStyle::StandardPixmap icon,
                       QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(ui::standardIcon(parent, icon));
    button->setIconSize(QSize(32, 32));
    button->setFont(ui::sansFont(13.5, true));
    button->setAutoDefault(true); // Enter presses it too, as Space does
    return button;
}

// Starts hidden and, for the numbers, empty; showScoreLabels brings the whole set up together.
QLabel* resultLabel(const QString& name, const QString& text, Qt::Alignment align, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ui::sansFont(kResultFontSize, true));
    label->setAlignment(align | Qt::AlignVCenter);
    label->hide();
    return label;
}
} // namespace

TestPage::TestPage(mx::mxData& engine, Shell& shell, QWidget* parent)
    : Page(1, parent)
    , m_engine(engine)
    , m_shell(shell)
{
    m_clock = new TestClock(engine, this);

    m_go = bigButton(QStringLiteral("cmdGo"), tr("GO"), tr("Start Test"), QStyle::SP_MediaPlay, this);
    // A starting size only, 145 by 65 pixels at 96 dpi (15 twips a pixel). placeAroundSheet later
    // takes the width from the sheet's columns and reuses the button's height for the level and
    // counter frames.
    ui::placeTwips(m_go, 0, 0, 2175, 975);
    m_stop = bigButton(QStringLiteral("cmdStop"), tr("Stop"), tr("Stop and Mark Test"),
                       QStyle::SP_MediaStop, this);
    ui::placeTwips(m_stop, 2280, 0, 2175, 975);
    // Stop becomes available through runningChanged, once the clock runs.
    m_stop->setEnabled(false);

    m_counter = new CounterFrame(this);

    m_frameLevels = new QGroupBox(tr("Levels:"), this);
    m_frameLevels->setObjectName(QStringLiteral("frameLevels"));
    // The form's own small caption font: the operator frames start 200
    // twips down, just below it.
    m_frameLevels->setFont(ui::sansFont(8.25));
    ui::placeTwips(m_frameLevels, 0, 960, 4695, 975);
    for (int i = 0; i < 4; ++i)
        m_levels[i] = new LevelFrame(kLetters[i], i, m_frameLevels);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grdTest"));
    m_grid->setAccessibleName(tr("Test sheet"));
    // Arrows and Enter move between the cells; Tab leaves the sheet (for Stop).
    m_grid->setTabKeyNavigation(false);
    m_grid->setFont(ui::sansFont(12, true));
    ui::placeTwips(m_grid, 0, 2040, 4000, 2000);
    m_grid->hide();

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("txtGridEdit"));
    m_edit->setAccessibleName(tr("Answer"));
    m_edit->setFont(ui::sansFont(12, true));

    // Needs the clock, the grid and the edit box to exist: it keeps hold of all three and installs
    // its event filters on the two widgets.
    m_sheet = new TestSheet(engine, *m_clock, m_grid, m_edit, this);

    m_lblScores = resultLabel(QStringLiteral("lblScores"), tr("Scores:"), Qt::AlignLeft, this);
    m_lblPercent = resultLabel(QStringLiteral("lblPercent"), tr("Percent:"), Qt::AlignLeft, this);
    for (int i = 0; i < 4; ++i) {
        m_scores[i] = resultLabel(QStringLiteral("txtScores_%1").arg(i), QString(), Qt::AlignRight, this);
        m_percents[i] = resultLabel(QStringLiteral("txtPercent_%1").arg(i), QString(), Qt::AlignRight, this);
        // A label does not fill its background unless told to, and placeScoreLabels gives these
        // the colour of their operator.
        m_scores[i]->setAutoFillBackground(true);
        m_percents[i]->setAutoFillBackground(true);
    }

    ui::setTabOrder({m_go, m_stop, m_grid, m_edit, exitButton()});

    connect(m_go, &QPushButton::clicked, this, &TestPage::Go);
    // The buttons follow the clock and not the click, so Go and Stop swap over whatever starts or
    // stops it; Go itself does not touch them.
    connect(m_clock, &TestClock::runningChanged, this, [this](bool running) {
        SetGoButton(!running);
        m_stop->setEnabled(running);
    });
    connect(m_clock, &TestClock::counterChanged, m_counter, &CounterFrame::showRunning);
    // Nothing is recorded; the page is ready for another test.
    connect(m_clock, &TestClock::timeOver, this, &TestPage::afterTest);
}

TestPage::~TestPage()
{
    // The sheet watches the grid and the edit box through event filters. It
    // goes first: the last events of widgets being taken down must not reach
    // it through their half-destroyed selves.
    delete m_sheet;
}

void TestPage::setBlankColour(const QColor& colour) { m_sheet->setBlankColour(colour); }

void TestPage::SetGoButton(bool enabled)
{
    m_go->setEnabled(enabled);
    m_go->setText(tr("GO"));
}

// An index outside 0 to 3 has no level frame and is ignored.
void TestPage::PaintStatus(int iStatus, int index)
{
    if (index >= 0 && index < 4)
        m_levels[index]->paintStatus(iStatus);
}

void TestPage::hideSheet()
{
    // Another student: a sheet still running was not theirs and is never
    // marked for them. It ends without a score, as if its time ran out.
    if (m_clock->bTestRunning()) {
        m_clock->StopTestClock();
        afterTest();
    }
    if (m_edit->isVisible())
        m_edit->hide();
    m_grid->hide();
    m_counter->hide();
}

// The counterpart of Go: it gives back what Go disabled in the shell. A test that ended without
// these steps would leave the login commands off.
void TestPage::afterTest()
{
    m_shell.setScoresGraphEnabled(true);
    m_shell.EnableLogin();
    // speakCurrentCell skips the cell it read last, so without this a new test starting on that
    // same cell would begin in silence.
    m_sheet->forgetSpokenCell();
}

void TestPage::applyFontSize(double pointSize)
{
    // Kept because LayoutTestSheet and arrange measure the sheet in a font of this size. This
    // method changes fonts only and places nothing itself.
    m_fontSize = pointSize;
    for (QWidget* w : {static_cast<QWidget*>(m_grid), static_cast<QWidget*>(m_edit),
                       static_cast<QWidget*>(m_lblScores), static_cast<QWidget*>(m_lblPercent)})
        ui::setPointSize(w, pointSize);
    // The percent and level labels only ever shrink.
    if (pointSize < kResultFontSize) {
        // A size of 8 reaches these eight labels; a size of 12 leaves them as they are.
        for (int i = 0; i < 4; ++i)
            for (QLabel* label : {m_percents[i], m_levels[i]->levelLabel()})
                ui::setPointSize(label, pointSize);
    }
}

// --- Layout ---------------------------------------------------------------------

void TestPage::LayoutTestSheet()
{
    m_sheet->layoutGrid(ui::sansFont(m_fontSize), ui::twipsScale(this));
    for (int i = 0; i < 4; ++i)
        m_levels[i]->setColour(ui::vbColour(m_engine.Colours(i + 1)));
    placeAroundSheet();
    for (int k : mx::kOperators)
        PaintStatus(m_engine.PublicStatus(k), k - 1);
    m_counter->showSingleLine();
    PlaceScoreLabels();
}

void TestPage::arrange()
{
    if (m_grid->rowCount() == 0)
        return; // no sheet laid out yet
    // fitGrid changes sizes only. layoutGrid would repaint the groups and empty the question
    // numbers of a sheet in use.
    m_sheet->fitGrid(ui::sansFont(m_fontSize), ui::twipsScale(this));
    placeAroundSheet();
    placeScoreLabels();
    // isHidden asks for the box's own state, so an open box is moved even while the page around it
    // is not on screen.
    if (!m_edit->isHidden())
        m_sheet->placeEditBox();
}

void TestPage::placeAroundSheet()
{
    m_grid->move(m_go->x(), m_grid->y());

    // The first group is wider by the column of question numbers. With 27 pixels for that column
    // and 152 for a group, firstWidth is 179.
    const int groupWidth = m_sheet->groupPixelWidth();
    const int firstWidth = groupWidth + m_grid->columnWidth(0);

    m_frameLevels->setGeometry(m_grid->x(), m_go->y() + m_go->height(), m_grid->width(), m_go->height());
    placeLevelFrames(groupWidth, firstWidth);

    m_go->resize(firstWidth, m_go->height());
    m_stop->resize(firstWidth, m_stop->height());

    for (int i = 0; i < 4; ++i) {
        const int left = m_grid->columnWidth(1) + (i == 0 ? m_grid->columnWidth(0) : 0);
        m_levels[i]->placeSymbol(left);
    }

    // Reads the button widths set just above, so it must follow the resizing. On a sheet 637
    // pixels wide with buttons of 179 the counter gets 279, and Stop, from 458 on, ends flush with
    // the sheet. On a narrow sheet the width stops at 0.
    const int counterWidth = std::max(0, m_grid->width() - m_go->width() - m_stop->width());
    m_counter->setGeometry(m_go->x() + m_go->width(), m_go->y(), counterWidth, m_go->height());
    m_stop->move(m_counter->x() + m_counter->width(), m_go->y());
}

void TestPage::placeLevelFrames(int groupWidth, int firstWidth)
{
    // The frames stand in the order of their groups on the sheet.
    std::array<int, 4> order = {1, 2, 3, 4};
    // If operator 2 started at column 1 and operator 1 at column 6, the order would become 2, 1,
    // 3, 4.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_engine.StartColumn(a) < m_engine.StartColumn(b); });
    // 200 twips stay free above the frames for the caption and 100 below them, which together make
    // the 300 taken off the height.
    const int top = ui::twipsToPixelsY(this, 200);
    const int height = std::max(0, m_frameLevels->height() - ui::twipsToPixelsY(this, 300));
    // The row begins 60 twips in and the last frame gives up the same 60, so the frames still end
    // where the groups do.
    int left = ui::twipsToPixelsX(this, 60);
    for (int position = 0; position < 4; ++position) {
        int width = groupWidth;
        if (position == 0)
            width = firstWidth;
        else if (position == 3)
            width = groupWidth - ui::twipsToPixelsX(this, 60);
        LevelFrame* frame = m_levels[order[position] - 1];
        frame->setGeometry(left, top, width, height);
        left += width;
    }
}

// For a new layout: the old results are cleared and the cursor returns to the first answer.
// arrange calls placeScoreLabels alone, so that results on show survive a resize.
void TestPage::PlaceScoreLabels()
{
    placeScoreLabels();
    HideScoreLabels();
}

void TestPage::placeScoreLabels()
{
    // Two rows under the sheet, each as tall as its line of text with room
    // to spare: the scores, then the percents below them, apart.
    int lineHeight = 0;
    // The four scores share one font and so do the four percents, so the first of each is measured
    // for all.
    for (const QLabel* label : {m_lblScores, m_lblPercent, m_scores[0], m_percents[0]})
        lineHeight = std::max(lineHeight, QFontMetrics(label->font()).height());
    const int labelHeight = lineHeight + 4;
    const int step = labelHeight + 2;

    const int y = m_grid->y() + m_grid->height() + 2;
    // Column positions count from the grid's viewport, so the grid's place and its frame are added
    // to reach the page's coordinates.
    const int gridLeft = m_grid->x() + m_grid->frameWidth();
    const int x = gridLeft + m_grid->columnViewportPosition(1);
    for (QLabel* label : {m_lblScores, m_lblPercent})
        label->resize(label->sizeHint().width(), labelHeight);
    m_lblScores->move(x, y);
    m_lblPercent->move(x, y + step);

    for (int k : mx::kOperators) {
        // The answer is the fifth column of its group: a group starting at column 6 has its
        // results under column 10.
        const int column = m_engine.StartColumn(k) + 4;
        const int left = gridLeft + m_grid->columnViewportPosition(column);
        const int width = m_grid->columnWidth(column);
        QLabel* score = m_scores[k - 1];
        QLabel* percent = m_percents[k - 1];
        score->setGeometry(left, y, width, labelHeight);
        percent->setGeometry(left, y + step, width, labelHeight);
        const QColor colour = ui::vbColour(m_engine.Colours(k));
        ui::setBackColour(score, colour);
        ui::setBackColour(percent, colour);
        ui::setForeColour(score, Qt::black);
        ui::setForeColour(percent, Qt::black);
    }
}

void TestPage::HideScoreLabels()
{
    m_lblScores->hide();
    m_lblPercent->hide();
    for (int i = 0; i < 4; ++i) {
        m_scores[i]->clear();
        m_scores[i]->hide();
        m_percents[i]->clear();
        m_percents[i]->hide();
    }
    // An empty grid has no cell to go to. Otherwise this raises currentCellChanged, which stays
    // silent while no test runs.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, TestSheet::kFirstAnswerColumn);
}

void TestPage::showScoreLabels()
{
    m_lblScores->show();
    m_lblPercent->show();
    for (int i = 0; i < 4; ++i) {
        m_scores[i]->show();
        m_percents[i]->show();
        m_percents[i]->raise();
    }
}

// --- Go -------------------------------------------------------------------------------

void TestPage::Go()
{
    // Without the student's own levels the sheet, and the score stored for
    // it, would be for placeholders: read them again, and start no test
    // while they stay unknown.
    if (!m_engine.LevelsKnown()) {
        m_engine.ReadLevels();
        if (!m_engine.LevelsKnown()) {
            ui::message(levelsUnknownText(), ui::appTitle(), ui::Icon::Exclamation);
            return;
        }
    }
    // Done only once the levels are known: the return above must leave login and scores usable.
    m_shell.DisableLogin();
    m_shell.setScoresGraphEnabled(false);
    m_engine.Randomize();
    // Empties the number cells of the questions, so it has to come before fillQuestions.
    LayoutTestSheet();
    m_counter->showSingleLine();
    for (int i = 0; i < 4; ++i)
        m_levels[i]->setColour(ui::vbColour(m_engine.Colours(i + 1)));
    m_engine.SetTestTime();

    // LayoutTestSheet ended by switching redraw on, so it is switched off again while the numbers
    // go in.
    m_sheet->setRedraw(false);
    m_sheet->fillQuestions();
    HideScoreLabels();
    m_sheet->setRedraw(true);
    m_grid->show();
    m_grid->setFocus();
    m_grid->setCurrentCell(0, TestSheet::kFirstAnswerColumn);
    m_counter->show();

    if (!m_clock->bTestRunning())
        m_clock->StartTestClock();
    // The cursor already stands on the first answer, so no change signal will have it read; it is
    // asked for below. The pending events run first, which lets the sheet be painted before the
    // sounds start.
    m_sheet->setSpeakQuestions(true);
    QCoreApplication::processEvents();
    m_sheet->speakCurrentCell();
}
