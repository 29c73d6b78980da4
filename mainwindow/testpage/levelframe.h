#pragma once
#include <QColor>
#include <QFrame>
#include <QLabel>

// One round status dot.
class StatusDot : public QWidget {
    Q_OBJECT
public:
    explicit StatusDot(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour = Qt::blue;
};

// The level frame of one operator above the test sheet: its sign, its level
// number and two dots that show the operator's status relative to neutral
// (-2 to +2).
class LevelFrame : public QFrame {
    Q_OBJECT
public:
    // letter is M, A, S or D; index 0 to 3 in the same order.
    LevelFrame(QChar letter, int index, QWidget* parent = nullptr);

    QLabel* symbolLabel() const { return m_symbol; }
    QLabel* levelLabel() const { return m_level; }
    StatusDot* dot(int i) const { return m_dots[i]; }

    void setColour(const QColor& colour);
    // Shows the status: 2 two blue dots, 1 one blue, 0 one green, -1 one
    // red, -2 two red; any other value leaves the dots as they are. Then
    // places the dots near the right edge, one centred or two stacked.
    void paintStatus(int iStatus);
    // The level label sits directly right of the sign.
    void placeSymbol(int left);

    static const QColor kBlue;
    static const QColor kGreen;
    static const QColor kRed;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeDots();

    QLabel* m_symbol;
    QLabel* m_level;
    StatusDot* m_dots[2];
};
