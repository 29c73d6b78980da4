#pragma once
#include "mainwindow/shell/page.h"

#include <QDateTime>
#include <QFont>

class BestFrame;
class QTreeWidget;
class QTreeWidgetItem;
class RankFrame;
class ScoreDetailFrame;

namespace mx {
class mxData;
}

// The scores page (page 2): the current student's 20 most recent tests
// (lvwScores), the per-operator detail of the test selected there (Frame1),
// the student's places in class, year and school (frameRank; a single place
// among all users at home) and the personal best (frameYourBest).
//
// The page reads everything when RefreshScores runs, which the main window
// calls when its scores button is pressed and when a teacher chooses another
// student while that button is pressed. A failure during a refresh is
// reported as "number: description"; the controls keep what they had been
// given until then.
class ScoresPage : public Page {
    Q_OBJECT
public:
    ScoresPage(mx::mxData& engine, bool schoolMode, QWidget* parent = nullptr);

    // Removes the list's items and sizes its five columns (and so the list)
    // on texts measured in the main window's font; run once the window's
    // font size is settled (applyFontSize).
    void SetupScoreList();
    // Fills the whole page for the engine's current student.
    void RefreshScores();
    // The detail boxes from history row `row` (1-based). Throws db::Error.
    void ShowScoreDetail(int row);
    void ShowBest(const QDateTime& date, int score, int time);

    // The window's font size (12 pt, or 8 pt on a small screen): the
    // measure of SetupScoreList, the history list and the detail boxes.
    void applyFontSize(double pointSize);
    // The page's part of the window layout, after the page itself has been
    // placed: the list from the page's top to its bottom, the frames to its
    // right.
    void arrange();

    QTreeWidget* lvwScores() const { return m_list; }
    ScoreDetailFrame* Frame1() const { return m_detail; }
    RankFrame* frameRank() const { return m_rank; }
    BestFrame* frameYourBest() const { return m_best; }

    // The message of a school whose year start date is unset, naming the
    // current year.
    static QString yearStartUnsetMessage(int year);

private:
    // The list's five columns, and so the list, sized on texts measured in
    // the window's font at the page's scale.
    void sizeScoreList();
    void fillHistory();
    void showRanks();
    // No current student (a teacher without pupils): the page shows no
    // ranks and no best rather than places of nobody.
    bool nobodyChosen() const;
    // The year start date ranks count from; asks nothing at home.
    QDateTime yearStart();
    void itemChosen(QTreeWidgetItem* item);

    mx::mxData& m_engine;
    bool m_school;
    QFont m_windowFont;
    bool m_filling = false; // the list is being refilled: its selection moves are not the user's
    QTreeWidget* m_list;
    ScoreDetailFrame* m_detail;
    RankFrame* m_rank;
    BestFrame* m_best;
};
