#include "sheetparameters.h"

#include "levelprogress.h"

#include <algorithm>

namespace mx {
namespace {

// The four blocks start at columns 1, 6, 11 and 16. The columns taken by
// the three operators that follow the one in column 1 (in the cycle
// M -> A -> S -> D -> M), for the first to sixth order of a group.
constexpr std::array<std::array<int, 3>, 6> kFollowerColumns = {{
    {6, 11, 16},
    {11, 16, 6},
    {16, 6, 11},
    {16, 11, 6},
    {6, 16, 11},
    {11, 6, 16},
}};

const QString kSignFont = QStringLiteral("MS Sans Serif");

} // namespace

SheetParameters::SheetParameters()
{
    m_column = columnsOfOrder(1);
    m_sign[Multiplication] = QStringLiteral("x");
    m_sign[Addition] = QStringLiteral("+");
    m_sign[Subtraction] = QStringLiteral("-");
    // The division sign itself (U+00F7), in the same ordinary font as the others.
    m_sign[Division] = QString(QChar(0x00F7));
    for (int i : kOperators)
        m_font[i] = FontFace{kSignFont, 12.0, true};
}

void SheetParameters::initialise()
{
    m_colour[Multiplication] = rgb(255, 200, 200);
    m_colour[Addition] = rgb(255, 255, 200);
    m_colour[Subtraction] = rgb(200, 200, 255);
    m_colour[Division] = rgb(200, 255, 200);
    m_maxTestTime = kMaxTestTime;
    m_abortTime = kAbortTime;
}

int SheetParameters::questionsFor(int level) { return std::clamp(level, kMinQuestions, kMaxQuestions); }

int SheetParameters::secondsPerQuestion(int level)
{
    if (level >= 1 && level <= 17)
        return 6;
    if (level >= 18 && level <= 23)
        return 4;
    if (level >= 24 && level <= 29)
        return 3;
    if (level >= 30 && level <= 35)
        return 2;
    return 4;
}

int SheetParameters::operatorTime(int level)
{
    const int t = questionsFor(level) * secondsPerQuestion(level);
    return level <= kTimeFloorLevel ? std::max(t, kTimeFloor) : t;
}

PerOperator<int> SheetParameters::columnsOfOrder(int order)
{
    const int n = std::clamp(order, 1, kOrderCount) - 1;
    const int within = n % 6;
    // Orders 1-6 put multiplication in column 1, 7-12 addition, and so on.
    const int leader = n / 6 + 1;
    PerOperator<int> columns;
    columns[leader] = 1;
    for (int k = 0; k < 3; ++k) {
        const int follower = (leader + k) % kOperatorCount + 1;
        columns[follower] = kFollowerColumns[static_cast<std::size_t>(within)][static_cast<std::size_t>(k)];
    }
    return columns;
}

void SheetParameters::setTestTime(const LevelProgress& levels)
{
    int total = 0;
    for (int i : kOperators)
        total += operatorTime(levels.level(i));
    m_testTime = total;
}

void SheetParameters::setColumns(int maxLevel, RandomDraw& draw)
{
    m_column = maxLevel <= 17 ? columnsOfOrder(1) : columnsOfOrder(draw.uniform(1, kOrderCount));
}

} // namespace mx
