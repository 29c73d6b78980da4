/*
 * Builds the three group boxes beside the score history and turns stored values into the text they
 * show. Each constructor places its child widgets in twips and keeps pointers to those that change
 * later, while Qt parentage owns them. ScoreDetailFrame writes a recordset row into its boxes and
 * then refits their fonts, because the fit depends on both the texts and the box widths. The
 * functions in scores also serve the scores page, so both follow one language rule.
 */
#include "scoresframes.h"

#include "base/language.h"
#include "database/recordset.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace scores {

QLocale shownLocale() { return app::inSourceLanguage() ? QLocale() : app::uiLocale(); }

// In the source language the stored text passes through untouched. Otherwise only a whole number
// followed by a percent sign is rewritten: "64%" is captured as 64 and written with the locale's
// digits and sign, while "12.5%" fails the match and is shown as stored.
QString percentText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QString stored = value.toString();
    if (app::inSourceLanguage())
        return stored;
    static const QRegularExpression whole(QStringLiteral("^(-?\\d+)\\s*%$"));
    const QRegularExpressionMatch m = whole.match(stored.trimmed());
    if (!m.hasMatch())
        return stored;
    const QLocale locale = app::uiLocale();
    // The percent sign kept beside its number (no break between them).
    return locale.toString(m.captured(1).toLongLong()) + QChar(0x00A0) + locale.percent();
}

} // namespace scores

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
const char* const kOperatorNames[4] = {
    QT_TRANSLATE_NOOP("ScoreDetailFrame", "Multiplication"), QT_TRANSLATE_NOOP("ScoreDetailFrame", "Addition"),
    QT_TRANSLATE_NOOP("ScoreDetailFrame", "Subtraction"), QT_TRANSLATE_NOOP("ScoreDetailFrame", "Division")};
// Division's columns begin with a backslash although its row shows the ÷ sign, so the two arrays
// cannot be merged. The order here must match kSigns, kOperatorNames and the colours passed to
// setRowColours.
const QString kColumnPrefixes[4] = {QStringLiteral("x"), QStringLiteral("+"), QStringLiteral("-"),
                                    QStringLiteral("\\")};
constexpr int kRowTops[4] = {600, 960, 1320, 1680};
constexpr int kBoxLefts[3] = {1200, 2040, 2880}; // level, percent, score
constexpr int kBoxWidth = 615;
constexpr int kBoxHeight = 375;
} // namespace

ScoreDetailFrame::ScoreDetailFrame(QWidget* parent)
    : QGroupBox(tr("Score Details:"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setFont(heading());
    ui::placeTwips(this, 7440, 0, 3735, 2415);

    // Headings, right-aligned over their boxes: lblScorePercent(1) "Level",
    // (0) "Percent", (2) "Score".
    // Each heading ends over its box's right edge; its text keeps clear of
    // the box before.
    const Qt::Alignment right = Qt::AlignRight;
    // 840 - 60 = 780 twips, although each label is 855 wide. Percent's label ends at 1800 + 855 =
    // 2655, so its text starts no further left than 1875, which is 60 past the end of Level at
    // 1815.
    const int room = ui::twipsToPixelsX(kBoxLefts[1] - kBoxLefts[0] - 60);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_1"), tr("Level"), heading(), right, 960, 360,
                      855),
                room);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_0"), tr("Percent"), heading(), right, 1800, 360, 855),
                room);
    shrinkToFit(label(this, QStringLiteral("lblScorePercent_2"), tr("Score"), heading(), right, 2640, 360, 855),
                room);

    const QFont signFont = ui::sansFont(18, true);
    const QString boxNames[3] = {QStringLiteral("txtScoreLevel_%1"), QStringLiteral("txtScorePercent_%1"),
                                 QStringLiteral("txtScore_%1")};
    // What a screen reader calls a box: its meaning and its row's operation.
    const auto boxName = [](int box, const QString& operation) {
        // The box numbers are the columns of m_boxes, so the Box enum, boxNames and the column
        // names in fill must keep the same order.
        switch (box) {
        case Level:
            return tr("%1 level").arg(operation);
        case Percent:
            return tr("%1 percent").arg(operation);
        default:
            return tr("%1 score").arg(operation);
        }
    };
    for (int row = 0; row < 4; ++row) {
        label(this, QStringLiteral("lblOperator_%1").arg(row), kSigns[row], signFont, Qt::AlignHCenter, 960,
              kRowTops[row], 1200 - 960, kBoxHeight);
        for (int b = 0; b < 3; ++b) {
            auto* box = new QLineEdit(this);
            box->setObjectName(boxNames[b].arg(row));
            box->setAccessibleName(boxName(b, tr(kOperatorNames[row])));
            box->setReadOnly(true);
            // Read-only boxes would still take the focus by click or Tab; this keeps the keyboard
            // on the list and the page button.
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
        for (int row = 0; row < 4; ++row) {
            // Row 3 with b = 1 reads the column "\Percent". The percentage goes through
            // percentText, level and score through cellText; both turn a Null into empty text,
            // which wipes what the box held before.
            const QVariant value = detail.value(kColumnPrefixes[row] + columns[b]);
            m_boxes[row][b]->setText(b == Percent ? scores::percentText(value) : cellText(value));
        }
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
        // Starts from the wanted size and not from the font now in the box, so a column that
        // shrank for "100%" grows back when shorter texts follow.
        font.setPointSizeF(m_boxPointSize * ui::twipsScale(this));
        const int frame = first->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, first);
        // Row 0 stands for its column, as all four boxes are placed with one width. A box 41
        // pixels wide with a 2 pixel frame leaves 41 - 4 - 4 = 33 for the text.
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
    : QGroupBox(tr("Your Rank:"), parent)
{
    setObjectName(QStringLiteral("frameRank"));
    setFont(heading());
    ui::placeTwips(this, 7440, 2640, 3735, 1215);

    // Each heading is centred over its value.
    const QString headings[3] = {tr("Class"), tr("Year"), tr("School")};
    constexpr int headingLefts[3] = {1320, 2160, 2880};
    constexpr int headingWidths[3] = {615, 615, 855};
    // The School value starts further right than its heading because it is narrower: 2880 + 855 /
    // 2 and 3000 + 615 / 2 are both 3307.5, so the centres agree.
    constexpr int valueLefts[3] = {1320, 2160, 3000};
    for (int i = 0; i < 3; ++i) {
        m_headings[i] = label(this, QStringLiteral("lblRankLabels_%1").arg(i), headings[i], heading(),
                              Qt::AlignHCenter, headingLefts[i], 360, headingWidths[i]);
        m_values[i] = label(this, QStringLiteral("lblRank_%1").arg(i), QStringLiteral("-"), heading(),
                            Qt::AlignHCenter, valueLefts[i], 720, 615);
    }
}

// No method of this class shows the hidden labels again, so the change is meant to last. Calling
// it again has no further effect.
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
    : QGroupBox(tr("Your Best:"), parent)
{
    setObjectName(QStringLiteral("frameYourBest"));
    setFont(heading());
    ui::placeTwips(this, 7440, 4080, 3735, 1215);

    label(this, QStringLiteral("lblBestLabels_0"), tr("Date"), heading(), Qt::AlignLeft, 120, 360, 1200);
    // Heading and value share a right edge: 1680 + 975 and 2040 + 615 are both 2655 for the score,
    // and 2760 + 855 and 3000 + 615 are both 3615 for the time.
    label(this, QStringLiteral("lblBestLabels_1"), tr("Score"), heading(), Qt::AlignRight, 1680, 360, 975);
    label(this, QStringLiteral("lblBestLabels_2"), tr("Time"), heading(), Qt::AlignRight, 2760, 360, 855);
    m_date = label(this, QStringLiteral("lblBestDate"), QString(), ui::sansFont(8.25), Qt::AlignLeft, 120, 720,
                   2040 - 120);
    m_score = label(this, QStringLiteral("lblBestScore"), QString(), heading(), Qt::AlignRight, 2040, 720, 615);
    m_time = label(this, QStringLiteral("lblBestTime"), QString(), heading(), Qt::AlignRight, 3000, 720, 615);
}

// Only the date can be held back: an invalid or early date leaves m_date empty while score and
// time still appear, a zero as "0". Use clear for three empty values.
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
    // 1 January 2000 itself gives an empty text and 2 January 2000 is the first date shown. The
    // time of day plays no part, as only the dates are compared.
    if (!date.isValid() || date.date() < QDate(2000, 1, 2))
        return {};
    // Another language writes the day its own way: "lunes, 2 nov 2026".
    return scores::shownLocale().toString(date.date(), app::inSourceLanguage() ? QStringLiteral("dddd dd MMM yyyy")
                                                                               : QStringLiteral("dddd, d MMM yyyy"));
}
