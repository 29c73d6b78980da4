#pragma once
#include <QFrame>

class QToolButton;

// One page of the main window: a coloured panel lying on the same rectangle
// as the others, with its large page button cmdExit(index) ("E&xit" on the
// login page, "&Login" on the others).
class Page : public QFrame {
    Q_OBJECT
public:
    Page(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    QToolButton* exitButton() const { return m_exit; }

    // The pages' back colour &H00FFC0C0.
    static QColor backColour();

private:
    int m_index;
    QToolButton* m_exit;
};
