/*
 * Tracks a level and a run of passes or failures for each operator. incStatus() and decStatus()
 * move the status away from neutral, and reaching either end resets it and may change the level.
 * Levels are kept as text and read back through wholePart(). Changes go through setLevel() and
 * setStatus(), which call the listeners only when something differs; restore() writes level texts
 * itself.
 */
#include "levelprogress.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mx {
namespace {

constexpr std::array<double, 10> kPassMarks = {0.6, 0.6, 0.6, 0.7, 0.7, 0.7, 0.8, 0.8, 0.8, 0.85};

// Whole part (rounded down) of a numeric text; false when it is not numeric.
bool wholePart(const QString& text, int& value)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    value = static_cast<int>(std::floor(number));
    return true;
}

} // namespace

LevelProgress::LevelProgress()
{
    for (int i : kOperators)
        m_status[i] = kNeutralStatus;
}

double LevelProgress::qualification(int level)
{
    // Levels outside the table use its nearest end, so level 12 needs the 0.85 of level 10.
    const int clamped = std::clamp(level, 1, static_cast<int>(kPassMarks.size()));
    return kPassMarks[static_cast<std::size_t>(clamped - 1)];
}

bool LevelProgress::passes(int right, int questions, int level)
{
    if (questions <= 0)
        return false;
    // The mark must be exceeded, not just reached: at level 1, 6 right of 10 fails and 7 passes.
    return static_cast<double>(right) / static_cast<double>(questions) > qualification(level);
}

int LevelProgress::level(int index) const
{
    int value = 1;
    // Empty or non-numeric text counts as level 1, and "2.7" as 2.
    if (!wholePart(m_levelText[index], value))
        return 1;
    return std::max(value, 1);
}

void LevelProgress::restore(const LevelProgress& earlier)
{
    for (int i : kOperators) {
        if (m_levelText[i] != earlier.m_levelText[i]) {
            m_levelText[i] = earlier.m_levelText[i];
            if (onLevelShown)
                onLevelShown(i - 1, m_levelText[i]);
        }
        setStatus(i, earlier.m_status[i]);
    }
    // Copied and not recomputed, since trackMaxLevel() may have raised it above the four levels.
    m_maxLevel = earlier.m_maxLevel;
}

void LevelProgress::setLevel(int index, int level)
{
    const QString text = QString::number(level);
    if (text == m_levelText[index])
        return;
    m_levelText[index] = text;
    // Done before the listener is called, so that it finds the new maximum. This also drops a
    // higher value set by trackMaxLevel().
    recomputeMaxLevel();
    if (onLevelShown)
        onLevelShown(index - 1, text);
}

void LevelProgress::setStatus(int index, int status)
{
    const int stored = status & 0xFF; // held as a byte
    if (stored == m_status[index])
        return;
    m_status[index] = stored;
    // Listeners get the distance from neutral, negative for failures, and an index one lower than
    // the one used here.
    if (onStatusPainted)
        onStatusPainted(stored - kNeutralStatus, index - 1);
}

void LevelProgress::recomputeMaxLevel()
{
    int highest = 1;
    for (int i : kOperators) {
        int value = 0;
        if (!m_levelText[i].isEmpty() && wholePart(m_levelText[i], value))
            highest = std::max(highest, value);
    }
    m_maxLevel = highest;
}

void LevelProgress::trackMaxLevel(const QString& levelText)
{
    int value = 0;
    if (wholePart(levelText, value) && value > m_maxLevel)
        m_maxLevel = value;
}

void LevelProgress::incStatus(int index, bool& upLevel)
{
    if (status(index) < kNeutralStatus) {
        // A pass after failures starts a new run of passes.
        setStatus(index, kNeutralStatus + 1);
        return;
    }
    setStatus(index, status(index) + 1);
    // upLevel is only ever set to true, so the caller must clear it beforehand.
    if (status(index) >= kTopStatus) {
        setStatus(index, kNeutralStatus);
        setLevel(index, level(index) + 1);
        upLevel = true;
    }
}

void LevelProgress::decStatus(int index, bool& downLevel)
{
    if (status(index) > kNeutralStatus) {
        // A failure after passes starts a new run of failures.
        setStatus(index, kNeutralStatus - 1);
        return;
    }
    if (status(index) > kBottomStatus)
        setStatus(index, status(index) - 1);
    // At level 1 the run of failures still starts again from neutral, but the level stays and
    // downLevel is left alone.
    if (status(index) == kBottomStatus) {
        setStatus(index, kNeutralStatus);
        if (level(index) >= 2) {
            setLevel(index, level(index) - 1);
            downLevel = true;
        }
    }
}

void LevelProgress::invalidate()
{
    m_maxLevel = 1;
    for (int i : kOperators) {
        // level() reads -1 as 1, but as a text it differs from any real level, so the next
        // setLevel() or restore() shows the level again.
        setLevel(i, -1);
        setStatus(i, 99);
    }
}

} // namespace mx
