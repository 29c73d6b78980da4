#pragma once
#include "fontface.h"
#include "operators.h"
#include "randomdraw.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace mx {

class LevelProgress;

// 32-bit RGB colour: red + 256 x green + 65536 x blue.
using Colour = quint32;
constexpr Colour rgb(int red, int green, int blue)
{
    return static_cast<Colour>(red) + 256u * static_cast<Colour>(green) + 65536u * static_cast<Colour>(blue);
}

// The shape and timing of a test sheet: question counts, grid rows, the
// start column, colour, sign and font of each operator's block, and the
// times. Everything follows from the levels and from constants.
class SheetParameters {
public:
    static constexpr int kMinQuestions = 3;
    static constexpr int kMaxQuestions = 12;
    static constexpr int kMaxTestTime = 600;
    static constexpr int kAbortTime = 10;
    static constexpr int kBlockWidth = 5; // operand, sign, operand, "=", answer
    static constexpr int kOrderCount = 24;
    // Up to this level an operator gets at least kTimeFloor seconds.
    static constexpr int kTimeFloorLevel = 11;
    static constexpr int kTimeFloor = 45;

    SheetParameters();

    // Set once at start-up: colours, times and limits.
    void initialise();

    // Questions at a level: the level kept between 3 and 12.
    static int questionsFor(int level);
    // Seconds allowed per question at a level.
    static int secondsPerQuestion(int level);
    // Seconds allowed for one operator at a level.
    static int operatorTime(int level);
    // Start column of each operator (index 1 to 4) in one of the 24 orders.
    static PerOperator<int> columnsOfOrder(int order);

    // Test time from the four levels; held until the next call.
    void setTestTime(const LevelProgress& levels);
    int testTime() const { return m_testTime; }
    int maxTestTime() const { return m_maxTestTime; }
    int abortTime() const { return m_abortTime; }

    // The default columns up to MaxLevel 17; above it one of the 24 orders,
    // each equally likely.
    void setColumns(int maxLevel, RandomDraw& draw);
    int startColumn(int index) const { return m_column[index]; }

    Colour colour(int index) const { return m_colour[index]; }
    QString opChr(int index) const { return m_sign[index]; }
    const FontFace& font(int index) const { return m_font[index]; }

private:
    PerOperator<int> m_column;
    PerOperator<Colour> m_colour;
    PerOperator<QString> m_sign;
    PerOperator<FontFace> m_font;
    int m_testTime = 0;
    int m_maxTestTime = 0;
    int m_abortTime = 0;
};

} // namespace mx
