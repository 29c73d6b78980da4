#pragma once
#include "forms/formfont.h"
#include "mainwindow/shell/page.h"

#include <QColor>

class CounterFrame;
class LevelFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Shell;
class TestClock;
class TestSheet;

namespace mx {
class mxData;
}

// The test page (page 1): the Go and Stop buttons, the time counter, the
// level frames with their status dots, the test sheet and the result labels
// below it. It lays the page out for the current student's levels and
// starts a test; stopping and marking is the marking controller's.
class TestPage : public Page {
    Q_OBJECT
public:
    TestPage(mx::mxData& engine, Shell& shell, QWidget* parent = nullptr);
    ~TestPage() override;

    // Lays out and paints the whole page for the current student's levels.
    void LayoutTestSheet();
    // The page's part of the window layout, after the page took its scale:
    // the sheet and what stands around it measured again, what they show
    // left as it is.
    void arrange();
    // The Go button: a new sheet of questions and the clock started.
    void Go();
    void SetGoButton(bool enabled);
    // Status -2 to +2 of operator 0 to 3 as dots in its level frame.
    void PaintStatus(int iStatus, int index);
    // Places the result labels under the sheet's answer columns, hidden.
    void PlaceScoreLabels();
    void HideScoreLabels();
    // Hides the sheet and its counter (another student was chosen); a test
    // still running ends without a score.
    void hideSheet();
    // A test is over: the Login commands and the Scores and Graph buttons
    // come back, and the cell last read aloud is forgotten.
    void afterTest();
    // The window's font size for the sheet, its edit box and the labels.
    void applyFontSize(double pointSize);
    // The background of blank cells: the window's own colour.
    void setBlankColour(const QColor& colour);

    TestClock& clock() const { return *m_clock; }
    TestSheet& sheet() const { return *m_sheet; }
    CounterFrame* counter() const { return m_counter; }
    LevelFrame* levelFrame(int index) const { return m_levels[index]; }
    QPushButton* cmdGo() const { return m_go; }
    QPushButton* cmdStop() const { return m_stop; }
    QLabel* txtScores(int index) const { return m_scores[index]; }
    QLabel* txtPercent(int index) const { return m_percents[index]; }
    QLabel* lblScores() const { return m_lblScores; }
    QLabel* lblPercent() const { return m_lblPercent; }
    // The result labels shown after marking.
    void showScoreLabels();

private:
    // The buttons, counter and level frames around the laid-out grid.
    void placeAroundSheet();
    void placeLevelFrames(int groupWidth, int firstWidth);
    void placeScoreLabels();

    mx::mxData& m_engine;
    Shell& m_shell;
    TestClock* m_clock;
    TestSheet* m_sheet;
    QTableWidget* m_grid;
    QLineEdit* m_edit;
    QPushButton* m_go;
    QPushButton* m_stop;
    CounterFrame* m_counter;
    QGroupBox* m_frameLevels;
    LevelFrame* m_levels[4];
    QLabel* m_lblScores;
    QLabel* m_lblPercent;
    QLabel* m_scores[4];
    QLabel* m_percents[4];
    double m_fontSize = ui::kWindowFontSize;
};
