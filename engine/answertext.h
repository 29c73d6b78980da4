#pragma once
#include <QString>

// The marking of one answer cell from the texts of the sheet's cells: the
// question's two operands, its operator (index 1 to 4, 0 when the sign is
// none of the four) and what the child typed. Widget-free, so that any text
// can be tried on it.
namespace mx {

// True when `text`, spaces at both ends ignored, reads as a number; its
// value then goes to `value`.
bool readsAsNumber(const QString& text, double* value = nullptr);

// The right answer of "first op second" as text in its shortest plain
// decimal form; empty when an operand is no number (or none a question
// could hold: not finite, or beyond a thousand million), the operator is
// unknown or a division is by 0.
QString rightAnswer(const QString& first, int op, const QString& second);

// The answer the cell is marked against: the right answer when `answer`
// reads as a number, otherwise empty.
QString expectedAnswer(const QString& answer, const QString& first, int op, const QString& second);

// Right exactly when `answer` is not empty and equals the expected answer
// character for character.
bool isRightAnswer(const QString& answer, const QString& first, int op, const QString& second);

} // namespace mx
