#pragma once
#include "randomdraw.h"

namespace mx {

// Draws the operand pairs of a test sheet. The ranges depend only on the
// operator and the level: one table for multiplication (also used for
// division), one shared table for addition and subtraction. Within one
// question the draws are made in table order: the "1 in n" choice first,
// then the first operand, then the second.
class QuestionGenerator {
public:
    explicit QuestionGenerator(RandomDraw draw = RandomDraw()) : m_draw(draw) {}

    // Multiplication pair; a division question is (first x second) / second.
    void generateM(int level, int& first, int& second);
    // The shared addition/subtraction table. special is set true when the
    // "1 in n" branch was taken and never set false.
    void generateAS(int level, int& first, int& second, bool& special);
    // Subtraction: the shared table redrawn until second <= first.
    void generateS(int level, int& first, int& second);
    // Addition: the shared table redrawn until second <= first; a special
    // draw becomes (first - second) + second; from level 16 the operands are
    // exchanged in one question of eight.
    void generateA(int level, int& first, int& second);

private:
    RandomDraw m_draw;
};

} // namespace mx
