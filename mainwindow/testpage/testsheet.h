#pragma once
#include <QColor>
#include <QObject>
#include <QString>

class QFont;
class QLineEdit;
class QTableWidget;
class TestClock;

namespace mx {
class mxData;
}

// The test sheet: the grid grdTest with one row per question number and
// four operator groups of five columns (operand, sign, operand, "=",
// answer), and the floating edit box txtGridEdit in which answers are typed.
// It lays the grid out for the engine's levels, fills it with questions,
// handles answer entry, reads questions aloud for beginners and shows worked
// answers as tool tips once the test is over.
//
// Column 0 holds the question numbers and is never current; answer columns
// are the multiples of 5.
class TestSheet : public QObject {
    Q_OBJECT
public:
    static constexpr int kColumns = 21;
    static constexpr int kGroupWidth = 5;
    static constexpr int kFirstAnswerColumn = 5;

    TestSheet(mx::mxData& engine, const TestClock& clock, QTableWidget* grid, QLineEdit* editBox,
              QObject* parent = nullptr);
    // Stops watching the grid and the edit box; they must still exist.
    ~TestSheet() override;

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* editBox() const { return m_edit; }

    // The window's own background: a cell painted with it is never editable.
    void setBlankColour(const QColor& colour) { m_blank = colour; }
    QColor blankColour() const { return m_blank; }

    // The grid part of laying out the sheet: the engine's SetColumns, the
    // rows, the column widths measured in `measureFont` (the window's font
    // as designed) and multiplied by the page's `scale`, every question
    // group painted, and the grid sized to show every cell.
    void layoutGrid(const QFont& measureFont, double scale = 1.0);
    // The column widths and row heights so measured and the grid sized to
    // show every cell; what the cells hold stays.
    void fitGrid(const QFont& measureFont, double scale = 1.0);
    void PaintQuestionGroup(int row, int start, int questions, const QString& opChar, const QColor& colour,
                            const QString& fontName);
    // Draws every operator's questions into its operand cells and empties
    // the answer cells.
    void fillQuestions();
    void ClearAnswerCell(int row, int column);

    // Opens the edit box over the current cell during a test, on an answer
    // cell that is not blank. typed: started by a digit key, which becomes
    // the box's first character; otherwise the box takes the cell's text.
    void BeginCellEdit(bool typed, int keyCode);
    // The edit box over the cell being edited, as large as it.
    void placeEditBox();
    // Down the answer column, then on to row 0 of the next group.
    void MoveToNextAnswer();
    // The cell-entry check: reads the question of an unanswered answer cell
    // aloud while a beginner's test runs.
    void speakCurrentCell();
    // Forgets the cell last considered for reading aloud.
    void forgetSpokenCell();
    void setSpeakQuestions(bool speak) { m_speakQuestions = speak; }
    bool speakQuestions() const { return m_speakQuestions; }
    int iEditRow() const { return m_editRow; }
    int iEditCol() const { return m_editCol; }

    // "  7 x 8 = 56  " for the question in the group of (row, column); empty
    // when the row's group has no question.
    QString workedAnswer(int row, int column) const;

    // Cell access.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QColor cellBackColour(int row, int column) const;
    QColor cellForeColour(int row, int column) const;
    void setCellColours(int row, int column, const QColor& back, const QColor& fore);
    // Redrawing of the grid off (false) and on again (true).
    void setRedraw(bool on);

    static bool isAnswerColumn(int column) { return column > 0 && column % kGroupWidth == 0; }
    // The first column of the group that holds `column` (1, 6, 11 or 16).
    static int groupStart(int column) { return column - ((column - 1) % kGroupWidth); }
    // Width of one group: the sum of its five column widths.
    int groupPixelWidth() const;
    // Operator index 1 to 4 whose sign is `opChar`; 0 for none.
    int operatorOfSign(const QString& opChar) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCurrentCellChanged(int row, int column);
    void storeEdit();
    bool gridKeyPress(int key, const QString& text);
    bool editKeyPress(int key);
    void updateToolTip(const QPoint& viewportPos);
    void ensureItems();

    mx::mxData& m_engine;
    const TestClock& m_clock;
    QTableWidget* m_grid;
    QLineEdit* m_edit;
    QColor m_blank;
    bool m_speakQuestions = false;
    int m_editRow = 0;
    int m_editCol = 0;
    int m_spokenRow = 0;
    int m_spokenCol = 0;
};
