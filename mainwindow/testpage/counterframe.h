#pragma once
#include <QFrame>
#include <QLabel>

// The time counter above the test sheet: a borderless coloured frame with an
// upper line (the running time) and a lower line (the score after marking).
class CounterFrame : public QFrame {
    Q_OBJECT
public:
    explicit CounterFrame(QWidget* parent = nullptr);

    QLabel* line(int index) const { return m_lines[index]; }

    // The upper line spans the frame and is centred vertically; the lower
    // line is hidden.
    void showSingleLine();
    void showRunning(const QString& text, const QColor& colour);
    // "Time: " time over "Score: " score, stacked and centred; blue when the
    // test qualified, red otherwise.
    void ShowFinalCounter(int time, int score, bool qualified);

    void setColour(const QColor& colour);
    QColor colour() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // One line centred, or both stacked and centred.
    void placeLines();

    QLabel* m_lines[2];
};
