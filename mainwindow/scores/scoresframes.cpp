#include "scoresframes.h"

#include "database/recordset.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <algorithm>

namespace {

constexpr double kHeadingSize = 9.75;
constexpr int kLabelHeight = 255; // twips: one line of a 9.75 pt label

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QFont& font, Qt::Alignment align,
              int left, int top, int width, int height = kLabelHeight)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align | Qt::AlignVCenter);
    ui::placeTwips(l, left, top, width, height);
    return l;
}

QFont heading() { return ui::sansFont(kHeadingSize, true); }

// Fonts wider than the design's own would run a heading into its
// neighbour: such a heading takes a smaller size whose text fits `room`
// pixels.
void shrinkToFit(QLabel* l, int room) { l->setFont(ui::fittedFont(l->font(), {l->text()}, room, 6)); }

QString cellText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

// --- Score details -------------------------------------------------------------------

namespace {
// Per operator row: the sign and the prefix of its qScoreDetail columns.
const QString kSigns[4] = {QStringLiteral("x"), QStringLiteral("+"), QStringLiteral("-"), QString(QChar(0x00F7))};
// What a screen reader calls each row's boxes.
const QString kOperatorNames[4] = {QStringLiteral("Multiplication"), QStringLiteral("Addition"),
                                   QStringLiteral("Subtraction"), QStringLiteral("Division")};
const QString kColumnPrefixes[4] = {QStringLiteral("x"), QStringLiteral("+"), QStringLiteral("-"),
                                    QStringLiteral("\\")};
constexpr int kRowTops[4] = {600, 960, 1320, 1680};
constexpr int kBoxLefts[3] = {1200, 2040, 2880}; // level, percent, score
constexpr int kBoxWidth = 615;
constexpr int kBoxHeight = 375;
} // namespace

ScoreDetailFrame::ScoreDetailFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Score Details:"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setFont(heading());
    ui::placeTwips(this, 7440, 0, 3735, 2415);

    // Headings, right-aligned over their boxes: lblScorePercent(1) "Level",
    // (0) "Percent", (2) "Score".
    // Each heading ends over its box's right edge; its text keeps clear of
    // the box before.
    const Qt::Alignment right = Qt::AlignRight;
    const int room = ui::twipsToPixelsX(kBoxLefts[1] - kBoxLefts[0] - 60);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_1"), QStringLiteral("Level"), heading(), right, 960, 360,
                      855),
                room);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_0"), QStringLiteral("Percent"), heading(), right, 1800,
                      360, 855),
                room);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_2"), QStringLiteral("Score"), heading(), right, 2640, 360,
                      855),
                room);

    const QFont signFont = ui::sansFont(18, true);
    const QString boxNames[3] = {QStringLiteral("txtScoreLevel_%1"), QStringLiteral("txtScorePercent_%1"),
                                 QStringLiteral("txtScore_%1")};
    const QString boxMeanings[3] = {QStringLiteral("level"), QStringLiteral("percent"), QStringLiteral("score")};
    for (int row = 0; row < 4; ++row) {
        label(this, QStringLiteral("lblOperator_%1").arg(row), kSigns[row], signFont, Qt::AlignHCenter, 960,
              kRowTops[row], 1200 - 960, kBoxHeight);
        for (int b = 0; b < 3; ++b) {
            auto* box = new QLineEdit(this);
            box->setObjectName(boxNames[b].arg(row));
            box->setAccessibleName(kOperatorNames[row] + QLatin1Char(' ') + boxMeanings[b]);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setFont(ui::sansFont(m_boxPointSize));
            ui::placeTwips(box, kBoxLefts[b], kRowTops[row], kBoxWidth, kBoxHeight);
            m_boxes[row][b] = box;
        }
    }
}

void ScoreDetailFrame::setRowColours(const std::array<QColor, 4>& colours)
{
    for (int row = 0; row < 4; ++row)
        for (QLineEdit* box : m_boxes[row])
            ui::setBackColour(box, colours[row]);
}

void ScoreDetailFrame::clear()
{
    for (const auto& row : m_boxes)
        for (QLineEdit* box : row)
            box->clear();
}

void ScoreDetailFrame::fill(const db::Recordset& detail)
{
    const QString columns[3] = {QStringLiteral("Level"), QStringLiteral("Percent"), QStringLiteral("Score")};
    for (int b = 0; b < 3; ++b) {
        for (int row = 0; row < 4; ++row)
            m_boxes[row][b]->setText(cellText(detail.value(kColumnPrefixes[row] + columns[b])));
    }
    fitBoxes();
}

void ScoreDetailFrame::applyFontSize(double pointSize)
{
    m_boxPointSize = pointSize;
    fitBoxes();
}

// A text too wide for the narrow boxes ("100%") is shown whole: its column
// of boxes takes a smaller font, the same for all four rows.
void ScoreDetailFrame::fitBoxes()
{
    for (int b = 0; b < 3; ++b) {
        QLineEdit* first = m_boxes[0][b];
        QFont font = first->font();
        font.setPointSizeF(m_boxPointSize * ui::twipsScale(this));
        const int frame = first->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, first);
        const int room = first->width() - 2 * frame - 4; // the line edit's own text margins: 2 each side
        QStringList texts;
        for (int row = 0; row < 4; ++row)
            texts << m_boxes[row][b]->text();
        font = ui::fittedFont(font, texts, room, 6);
        for (int row = 0; row < 4; ++row)
            m_boxes[row][b]->setFont(font);
    }
}

// --- Ranks ---------------------------------------------------------------------------

RankFrame::RankFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Your Rank:"), parent)
{
    setObjectName(QStringLiteral("frameRank"));
    setFont(heading());
    ui::placeTwips(this, 7440, 2640, 3735, 1215);

    // Each heading is centred over its value.
    const QString headings[3] = {QStringLiteral("Class"), QStringLiteral("Year"), QStringLiteral("School")};
    constexpr int headingLefts[3] = {1320, 2160, 2880};
    constexpr int headingWidths[3] = {615, 615, 855};
    constexpr int valueLefts[3] = {1320, 2160, 3000};
    for (int i = 0; i < 3; ++i) {
        m_headings[i] = label(this, QStringLiteral("lblRankLabels_%1").arg(i), headings[i], heading(),
                              Qt::AlignHCenter, headingLefts[i], 360, headingWidths[i]);
        m_values[i] = label(this, QStringLiteral("lblRank_%1").arg(i), QStringLiteral("-"), heading(),
                            Qt::AlignHCenter, valueLefts[i], 720, 615);
    }
}

void RankFrame::showSingleRank()
{
    for (Rank r : {Class, Year}) {
        m_headings[r]->hide();
        m_values[r]->hide();
    }
    m_headings[School]->clear();
}

void RankFrame::setRank(Rank rank, const QString& text) { m_values[rank]->setText(text); }

// --- Personal best -------------------------------------------------------------------

BestFrame::BestFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Your Best:"), parent)
{
    setObjectName(QStringLiteral("frameYourBest"));
    setFont(heading());
    ui::placeTwips(this, 7440, 4080, 3735, 1215);

    label(this, QStringLiteral("lblBestLabels_0"), QStringLiteral("Date"), heading(), Qt::AlignLeft, 120, 360, 1200);
    label(this, QStringLiteral("lblBestLabels_1"), QStringLiteral("Score"), heading(), Qt::AlignRight, 1680, 360, 975);
    label(this, QStringLiteral("lblBestLabels_2"), QStringLiteral("Time"), heading(), Qt::AlignRight, 2760, 360, 855);
    m_date = label(this, QStringLiteral("lblBestDate"), QString(), ui::sansFont(8.25), Qt::AlignLeft, 120, 720,
                   2040 - 120);
    m_score = label(this, QStringLiteral("lblBestScore"), QString(), heading(), Qt::AlignRight, 2040, 720, 615);
    m_time = label(this, QStringLiteral("lblBestTime"), QString(), heading(), Qt::AlignRight, 3000, 720, 615);
}

void BestFrame::ShowBest(const QDateTime& date, int score, int time)
{
    m_date->setText(bestDateText(date));
    m_score->setText(QString::number(score));
    m_time->setText(QString::number(time));
}

void BestFrame::clear()
{
    for (QLabel* value : {m_date, m_score, m_time})
        value->clear();
}

QString BestFrame::bestDateText(const QDateTime& date)
{
    if (!date.isValid() || date.date() < QDate(2000, 1, 2))
        return {};
    return QLocale().toString(date.date(), QStringLiteral("dddd dd MMM yyyy"));
}
