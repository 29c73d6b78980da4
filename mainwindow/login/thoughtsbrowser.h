#pragma once
#include <QObject>

class QAbstractButton;
class QTextEdit;

namespace db {
class Recordset;
}

// The thoughts box of the login page: shows one motivational thought of the
// mxThoughts command at random, and steps through the others in the
// command's order with its two arrows.
class ThoughtsBrowser : public QObject {
    Q_OBJECT
public:
    ThoughtsBrowser(QTextEdit* box, QAbstractButton* previous, QAbstractButton* next, QObject* parent = nullptr);

    // A uniformly random thought (row Int(r x N) + 1). The arrows keep their
    // state.
    void showRandom();
    void previous();
    void next();

private:
    db::Recordset* thoughts() const;
    void showCurrent();
    void updateArrows();

    QTextEdit* m_box;
    QAbstractButton* m_previous;
    QAbstractButton* m_next;
};
