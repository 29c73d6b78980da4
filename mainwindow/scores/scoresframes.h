#pragma once
#include <QColor>
#include <QDateTime>
#include <QGroupBox>
#include <QLocale>
#include <array>

class QLabel;
class QLineEdit;

namespace db {
class Recordset;
}

// The three frames beside the score history on the scores page.

// How the scores page writes what it shows.
namespace scores {
// The forms of dates and numbers: the system's in English, as ever, the
// user's language's otherwise.
QLocale shownLocale();
// A stored percentage as the page shows it: "64%" as stored in English,
// in the language's own form ("64 %") otherwise; a Null is empty.
QString percentText(const QVariant& value);
} // namespace scores

// "Score Details:" (Frame1): one row per operator (multiplication,
// addition, subtraction, division) headed by its sign, with three locked
// boxes each: level (txtScoreLevel(i)), percent (txtScorePercent(i)) and
// score (txtScore(i)), under the headings "Level", "Percent" and "Score".
class ScoreDetailFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ScoreDetailFrame(QWidget* parent = nullptr);

    // The boxes of operator row 0 to 3 take that row's colour.
    void setRowColours(const std::array<QColor, 4>& colours);
    // All twelve boxes empty.
    void clear();
    // The boxes from the current row of a qScoreDetail recordset (columns
    // "xLevel", "xPercent", "xScore", "+Level" ... "\Score"); a Null shows
    // as an empty box.
    void fill(const db::Recordset& detail);
    // The window's font size for the twelve boxes (a column whose widest
    // text would not fit shows it smaller).
    void applyFontSize(double pointSize);

    QLineEdit* txtScoreLevel(int row) const { return m_boxes[row][Level]; }
    QLineEdit* txtScorePercent(int row) const { return m_boxes[row][Percent]; }
    QLineEdit* txtScore(int row) const { return m_boxes[row][Score]; }

private:
    enum Box { Level, Percent, Score };
    void fitBoxes();

    std::array<std::array<QLineEdit*, 3>, 4> m_boxes {};
    double m_boxPointSize = 12;
};

// "Your Rank:" (frameRank): the places in class, year and school under the
// headings lblRankLabels(0..2), in lblRank(0..2).
class RankFrame : public QGroupBox {
    Q_OBJECT
public:
    enum Rank { Class = 0, Year = 1, School = 2 };

    explicit RankFrame(QWidget* parent = nullptr);

    // Home mode shows a single rank among all users: the class and year
    // columns are hidden and the school heading emptied.
    void showSingleRank();
    void setRank(Rank rank, const QString& text);

    QLabel* lblRankLabels(int index) const { return m_headings[index]; }
    QLabel* lblRank(int index) const { return m_values[index]; }

private:
    std::array<QLabel*, 3> m_headings {};
    std::array<QLabel*, 3> m_values {};
};

// "Your Best:" (frameYourBest): date, score and time of the personal best.
class BestFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit BestFrame(QWidget* parent = nullptr);

    // The date shows only when it lies at least one calendar day after
    // 1 January 2000 (earlier dates, and none, leave it empty); score and
    // time as plain numbers.
    void ShowBest(const QDateTime& date, int score, int time);
    // No best to show (nobody chosen): the three values empty.
    void clear();

    // "dddd dd mmm yyyy" in the user's language, or empty for no date.
    static QString bestDateText(const QDateTime& date);

    QLabel* lblBestDate() const { return m_date; }
    QLabel* lblBestScore() const { return m_score; }
    QLabel* lblBestTime() const { return m_time; }

private:
    QLabel* m_date;
    QLabel* m_score;
    QLabel* m_time;
};
