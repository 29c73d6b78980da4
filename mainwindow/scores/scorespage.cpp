/*
 * Fills the scores page from the database and the engine for the current student. RefreshScores
 * drives it: it reads the history into the list, shows the detail of the first test, then the best
 * score and last the ranks. The history recordset stays open after the fill, and ShowScoreDetail
 * finds a test in it by list position, so list and recordset must keep the same order. The
 * m_filling flag mutes selection signals while the list is rebuilt. showRanks sets the height at
 * which the rank and best frames stand, while arrange sets their left edge from the list's
 * measured width.
 */
#include "scorespage.h"

#include "base/clock.h"
#include "base/prompter.h"
#include "database/dataenvironment.h"
#include "database/recordset.h"
#include "database/sqlvalue.h"
#include "engine/mxdata.h"
#include "forms/errorreport.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/scaledlayout.h"
#include "forms/schoolsettingsname.h"
#include "forms/twips.h"
#include "forms/vbcolour.h"
#include "rankcount.h"
#include "scoresframes.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Each of these is closed just before its command runs again, so a refresh does not reuse old
// rows.
const QString kSummary = QStringLiteral("rsqScoreSummary");
const QString kDetail = QStringLiteral("rsqScoreDetail");
const QString kControl = QStringLiteral("rsqControl");
const QString kRankClass = QStringLiteral("rsqRankClass");
const QString kRankYear = QStringLiteral("rsqRankYear");
const QString kRankSchool = QStringLiteral("rsqRankSchool");

// The history's columns: caption, the qScoreSummary column shown there, and
// the alignment of both. The date is shown from the stored moment, in the
// locale's own date and time form.
struct HistoryColumn {
    // The table is built before main runs, when no translation is loaded, so it holds only the
    // marked source text.
    const char* caption; // shown through columnCaption
    QString field;
    Qt::Alignment alignment;
};
const HistoryColumn kColumns[5] = {
    {QT_TRANSLATE_NOOP("ScoresPage", "Date"), QStringLiteral("Maths_Date"), Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("ScoresPage", "Score"), QStringLiteral("Score"), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("ScoresPage", "Percent"), QStringLiteral("Percent"), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("ScoresPage", "Time"), QStringLiteral("Time"), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("ScoresPage", "Level"), QStringLiteral("Level"), Qt::AlignRight},
};
constexpr int kDateColumn = 0;
constexpr int kPercentColumn = 2;
constexpr int kLevelColumn = 4;

QString columnCaption(const HistoryColumn& column) { return QCoreApplication::translate("ScoresPage", column.caption); }

// The general date form: the short date with a four-digit year, and the
// time with seconds.
QString generalDateText(const QDateTime& when)
{
    // Widens the locale's own short forms: "dd/MM/yy" becomes "dd/MM/yyyy" and "HH:mm" becomes
    // "HH:mm:ss". The contains checks are needed because a pattern that already has "yyyy" would
    // otherwise have both its pairs doubled, to eight letters.
    const QLocale locale = scores::shownLocale();
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1String("ss")))
        time.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(when, date + QLatin1Char(' ') + time);
}

// A value of the history as the list shows it: the date column in the
// general date form, the percentage in the language's form, anything else
// as its text.
QString itemText(const QVariant& value, int column)
{
    if (value.isNull())
        return {};
    // A date that cannot be converted falls through to its plain text instead of leaving the cell
    // empty.
    if (column == kDateColumn) {
        if (const std::optional<QDateTime> when = db::sqlvalue::toDateTime(value))
            return generalDateText(*when);
    }
    if (column == kPercentColumn)
        return scores::percentText(value);
    return value.toString();
}

int textWidthTwips(const QFontMetrics& metrics, const QString& text)
{
    return ui::roundHalfEven(ui::pixelsToTwipsX(metrics.horizontalAdvance(text)));
}

} // namespace

ScoresPage::ScoresPage(mx::mxData& engine, bool schoolMode, QWidget* parent)
    : Page(2, parent)
    , m_engine(engine)
    , m_school(schoolMode)
    , m_windowFont(ui::sansFont(ui::kWindowFontSize))
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwScores"));
    m_list->setAccessibleName(tr("Score history"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    m_list->setFont(m_windowFont);
    // A list of the system's colours, not the page's.
    QPalette listColours = m_list->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        listColours.setColor(role, QGuiApplication::palette().color(role));
    m_list->setPalette(listColours);
    ui::placeTwips(m_list, 0, 0, 7335, 2415);
    QStringList captions;
    for (const HistoryColumn& c : kColumns)
        captions << columnCaption(c);
    m_list->setHeaderLabels(captions);

    m_detail = new ScoreDetailFrame(this);
    m_rank = new RankFrame(this);
    m_best = new BestFrame(this);
    exitButton()->raise();
    ui::setTabOrder({m_list, exitButton()});

    // A click on a row, or the arrow keys, show that test's detail.
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { itemChosen(current); });
}

QString ScoresPage::yearStartUnsetMessage(int year)
{
    return tr("Rankings are calculated from the current year start date, which has not been set. "
              "Please ask your administrator to set it in %1 on the admin page, "
              "and in the meantime rankings will be calculated from 01 JAN %2")
        .arg(ui::schoolSettingsName(), QString::number(year).rightJustified(4, QLatin1Char('0')));
}

// --- History list ----------------------------------------------------------------------

void ScoresPage::SetupScoreList()
{
    {
        const QScopeGuard done([this] { m_filling = false; });
        m_filling = true;
        m_list->clear();
    }
    sizeScoreList();
}

void ScoresPage::sizeScoreList()
{
    const QFontMetrics metrics(ui::scaledFont(this, m_windowFont));
    const QString w = QStringLiteral("W");
    int listWidth = 0;
    int levelWidth = 0;
    for (int i = 0; i < 5; ++i) {
        const HistoryColumn& c = kColumns[i];
        const QString measured = (i == 0 ? generalDateText(sys::clock().now()) : columnCaption(c)) + w;
        int width = textWidthTwips(metrics, measured);
        // A short caption ("%") leaves room for the widest percentage all
        // the same.
        if (i == kPercentColumn)
            width = std::max(width, textWidthTwips(metrics, scores::percentText(QStringLiteral("100%")) + w));
        m_list->headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
        m_list->setColumnWidth(i, ui::twipsToPixelsX(width));
        listWidth += width;
        if (i == kLevelColumn)
            levelWidth = width;
    }
    // The list is wider than its columns by 0.8 of the Level column: a Level width of 900 twips
    // adds 720. The last section does not stretch, so that space stays free at the right.
    listWidth += ui::roundHalfEven(0.8 * levelWidth);
    m_list->resize(ui::twipsToPixelsX(listWidth), m_list->height());
}

void ScoresPage::fillHistory()
{
    db::DataEnvironment& de = db::deMirthel();
    de.closeRecordset(kSummary);
    de.qScoreSummary(QString::number(m_engine.CurrentStudentNumber()));
    db::Recordset& summary = de.rsqScoreSummary();

    // Filling clears the list and selects a row, which would otherwise load a detail through
    // itemChosen along the way. RefreshScores calls ShowScoreDetail itself once the fill is done.
    const QScopeGuard done([this] { m_filling = false; });
    m_filling = true;
    m_list->clear();
    if (summary.recordCount() == 0)
        return;

    QList<QTreeWidgetItem*> items;
    // Until the list takes the items over, a failed read would leak those already made; the guard
    // deletes them. Once items is cleared it has nothing left to delete.
    const auto drop = qScopeGuard([&items] { qDeleteAll(items); });
    for (summary.moveFirst(); !summary.eof(); summary.moveNext()) {
        auto* item = new QTreeWidgetItem;
        items << item;
        for (int i = 0; i < 5; ++i) {
            item->setText(i, itemText(summary.value(kColumns[i].field), i));
            item->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
        }
    }
    m_list->addTopLevelItems(items);
    m_list->setFocus();
    m_list->setCurrentItem(items.first());
    items.clear(); // the list owns them now
}

void ScoresPage::itemChosen(QTreeWidgetItem* item)
{
    if (m_filling || !item)
        return;
    try {
        // List positions count from 0 and recordset positions from 1: the first item gives 0 + 1 =
        // 1. This holds because fillHistory adds the items in recordset order.
        ShowScoreDetail(m_list->indexOfTopLevelItem(item) + 1);
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

// --- Refresh -----------------------------------------------------------------------------

void ScoresPage::RefreshScores()
{
    try {
        const ui::PointerShape hourglass(Qt::WaitCursor);
        if (nobodyChosen()) {
            // A teacher without pupils: no figures of nobody.
            m_rank->setTitle(tr("Your Ranking:"));
            m_best->setTitle(tr("Your Best:"));
            fillHistory();
            ShowScoreDetail(1);
            m_best->clear();
            showRanks();
            return;
        }
        const QString name = m_engine.CurrentStudentName();
        m_rank->setTitle(tr("Your Ranking %1:").arg(name));
        m_best->setTitle(tr("Your Best %1:").arg(name));

        fillHistory();
        ShowScoreDetail(1);

        QDateTime bestDate;
        int bestScore = 0;
        int bestTime = 0;
        m_engine.GetBestScores(m_engine.CurrentStudentNumber(), bestDate, bestScore, bestTime);
        ShowBest(bestDate, bestScore, bestTime);

        // Ranks come last: yearStart may stop for a message, and by then the other figures are in
        // place.
        showRanks();
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void ScoresPage::ShowScoreDetail(int row)
{
    // Set on each call, before the early returns, so the rows are coloured even with no test to
    // show. The order is that of the frame's rows: multiplication, addition, subtraction,
    // division.
    m_detail->setRowColours({ui::vbColour(m_engine.MColour()), ui::vbColour(m_engine.AColour()),
                             ui::vbColour(m_engine.SColour()), ui::vbColour(m_engine.DColour())});
    db::DataEnvironment& de = db::deMirthel();
    db::Recordset& summary = de.rsqScoreSummary();
    if (summary.recordCount() == 0) {
        m_detail->clear();
        return;
    }
    // The row counts from 1 and must lie within the open history, whose cursor fillHistory left
    // past the end.
    summary.setAbsolutePosition(row);
    const qint32 key = summary.value(QStringLiteral("Maths_Key")).toInt();
    de.closeRecordset(kDetail);
    de.qScoreDetail(key);
    db::Recordset& detail = de.rsqScoreDetail();
    if (detail.eof()) {
        // The test was deleted since the history was read.
        m_detail->clear();
        return;
    }
    m_detail->fill(detail);
}

void ScoresPage::ShowBest(const QDateTime& date, int score, int time) { m_best->ShowBest(date, score, time); }

void ScoresPage::showRanks()
{
    db::DataEnvironment& de = db::deMirthel();
    // Opened first because yearStart later reads its date from this same recordset.
    de.closeRecordset(kControl);
    de.qControl();
    const QVariant limitValue = de.rsqControl().value(QStringLiteral("Control_SchoolRankLimit"));
    const qint32 limit = limitValue.isNull() ? 0 : limitValue.toInt();
    // The frames are stacked from here. In design twips the detail ends at 0 + 2415; without ranks
    // the best frame moves up to 2415, with them it stands at 2415 + 1215 = 3630.
    const int underDetail = m_detail->y() + m_detail->height();
    if (limit == 0) {
        m_rank->hide();
        m_best->move(m_best->x(), underDetail);
        return;
    }
    m_rank->move(m_rank->x(), underDetail);
    m_best->move(m_best->x(), m_rank->y() + m_rank->height());
    m_rank->show();
    if (!m_school)
        m_rank->showSingleRank();
    // The frame stays in place but its values are emptied, so the last student's places do not
    // linger.
    if (nobodyChosen()) {
        for (RankFrame::Rank r : {RankFrame::Class, RankFrame::Year, RankFrame::School})
            m_rank->setRank(r, QString());
        return;
    }

    const qint32 student = m_engine.CurrentStudentNumber();
    QDateTime since;
    if (!m_school) {
        since = ranks::zeroDate();
    } else {
        since = yearStart();

        de.closeRecordset(kRankClass);
        const qint16 teacher = qint16(de.rsqLoginTeachers().value(QStringLiteral("Teacher_No")).toInt());
        // The class query takes the start date itself, cut to midnight, so countAll needs no date.
        // The year and school queries take none, and countSince is given it instead.
        de.qRankClass(teacher, QDateTime(since.date(), QTime(0, 0)));
        m_rank->setRank(RankFrame::Class, QString::number(ranks::countAll(de.rsqRankClass(), student)));

        de.closeRecordset(kRankYear);
        de.qRankYear(qint16(m_engine.CurrentStudentYear()));
        m_rank->setRank(RankFrame::Year, QString::number(ranks::countSince(de.rsqRankYear(), student, since)));
    }

    de.closeRecordset(kRankSchool);
    de.qRankSchool();
    const int school = ranks::countSince(de.rsqRankSchool(), student, since);
    // With a limit of 100, place 100 is written and 101 becomes a dash. Class and year places are
    // not held to the limit, though a limit of 0 hides them with the frame.
    m_rank->setRank(RankFrame::School, school > limit ? QStringLiteral("-") : QString::number(school));
}

bool ScoresPage::nobodyChosen() const { return m_engine.CurrentStudentNumber() < 0; }

QDateTime ScoresPage::yearStart()
{
    const QVariant value = db::deMirthel().rsqControl().value(QStringLiteral("Control_YearStartDate"));
    if (const std::optional<QDateTime> date = db::sqlvalue::toDateTime(value))
        return *date;
    const int year = sys::clock().now().date().year();
    {
        // The wait pointer of RefreshScores is still in force, so an arrow is put over it while
        // the message is up.
        const ui::PointerShape arrow(Qt::ArrowCursor);
        ui::message(yearStartUnsetMessage(year), ui::appTitle(), ui::Icon::Information);
    }
    // Midnight on 1 January of the current year, the date the message names. It is not stored, so
    // the next refresh that shows ranks in a school brings the message again.
    return QDateTime(QDate(year, 1, 1), QTime(0, 0));
}

// --- Layout ------------------------------------------------------------------------------

void ScoresPage::applyFontSize(double pointSize)
{
    // The columns are not measured again here; SetupScoreList or arrange has to follow.
    m_windowFont.setPointSizeF(pointSize);
    ui::setPointSize(m_list, pointSize);
    m_detail->applyFontSize(pointSize);
}

void ScoresPage::arrange()
{
    // Measured again at the page's scale.
    sizeScoreList();
    m_detail->applyFontSize(m_windowFont.pointSizeF());

    // The list's left edge and the frames' follow the page's own left edge
    // in the window.
    const int pageLeft = x();
    const int listLeft = pageLeft + ui::twipsToPixelsX(this, 10);
    // The gap above the list is repeated below it: a page 500 high with the list at 10 gives 500 -
    // 20 = 480.
    m_list->setGeometry(listLeft, m_list->y(), m_list->width(), std::max(0, height() - 2 * m_list->y()));
    // With the page at 7, the list at 8 and 500 wide, this gives 16 + 500 + 7 = 523, which is 15
    // past the list's right edge at 508.
    const int frameLeft = 2 * listLeft + m_list->width() + pageLeft;
    for (QWidget* frame : {static_cast<QWidget*>(m_detail), static_cast<QWidget*>(m_rank),
                           static_cast<QWidget*>(m_best)})
        frame->move(frameLeft, frame->y());
}
