#pragma once
#include "engine/markingpath.h"

#include <QObject>
#include <QString>

class AnimationFeedback;
class TestPage;
class TestSheet;

namespace mx {
class mxData;
}

// Stop: ends the test, marks every answer on the sheet, shows the scores,
// hands the result to the engine's marking path and rewards the student.
class Marking : public QObject {
    Q_OBJECT
public:
    Marking(mx::mxData& engine, TestPage& page, AnimationFeedback& feedback, QObject* parent = nullptr);

    // The Click of cmdStop.
    void Stop();

    // The right answer of the question whose answer cell is (row, column),
    // as text in its shortest plain decimal form; empty when the cells do
    // not all hold numbers or the operator is unknown.
    QString ExpectedAnswer(int row, int column) const;
    // The same from the question's operands alone, whatever the answer cell
    // holds.
    static QString RightAnswer(const TestSheet& sheet, int row, int column);
    // Right exactly when the cell's text equals ExpectedAnswer character for
    // character: white on blue and counter + 1; otherwise red on white.
    void MarkAnswerCell(int row, int column, int& counter);
    // Colours operator 0 to 3's percent label (pass or fail) and level frame
    // (up or down) after the engine judged it.
    void JudgeOperator(int op, const mx::MarkingOutcome::OperatorResult& result);

    // "67%": a share as a whole percentage, halves away from zero, in the
    // language's own form ("67 %" in Spanish).
    static QString percentText(int right, int questions);

private:
    void playFeedback(const mx::MarkingOutcome& outcome, int rightAnswers);

    mx::mxData& m_engine;
    TestPage& m_page;
    AnimationFeedback& m_feedback;
};
