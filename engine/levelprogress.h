#pragma once
#include "operators.h"

#include <QString>
#include <functional>

namespace mx {

// Levels and statuses of the four operators of the current student, the pass
// marks, and the rule by which passes and failures move a status and, after
// three in a row, the level.
//
// A level is held as decimal text, as the level labels show it. A status is a
// byte, 0 to 6 in use with 3 neutral; the display shows it relative to
// neutral. Writing a level or a status that differs from the value held tells
// the listener (the main window's level label and status dots).
class LevelProgress {
public:
    static constexpr int kNeutralStatus = 3;
    static constexpr int kTopStatus = 2 * kNeutralStatus;
    static constexpr int kBottomStatus = 0;

    // Called with (status - neutral, operator index - 1) when a status changes.
    std::function<void(int relativeStatus, int operatorOffset)> onStatusPainted;
    // Called with (operator index - 1, level text) when a level changes.
    std::function<void(int operatorOffset, const QString& levelText)> onLevelShown;

    LevelProgress();

    // The pass mark of a level: the share of questions that must be exceeded.
    // Level 0 counts as 1, levels above 10 as 10.
    static double qualification(int level);
    // Whether `right` of `questions` beats the pass mark of `level`.
    static bool passes(int right, int questions, int level);

    // Level of an operator: empty text reads as 1, and so does anything below 1.
    int level(int index) const;
    QString levelText(int index) const { return m_levelText[index]; }
    void setLevel(int index, int level);

    int status(int index) const { return m_status[index]; }
    void setStatus(int index, int status);
    // Status relative to neutral: -3 to +3 in normal use.
    int publicStatus(int index) const { return status(index) - kNeutralStatus; }

    int maxLevel() const { return m_maxLevel; }
    // Raises MaxLevel to the whole part of a numeric level text when larger.
    void trackMaxLevel(const QString& levelText);

    // One pass of an operator. upLevel is only ever set to true.
    void incStatus(int index, bool& upLevel);
    // One failure of an operator. downLevel is only ever set to true.
    void decStatus(int index, bool& downLevel);

    // Back to the levels and statuses of an earlier copy, telling the
    // listeners of every value that changes.
    void restore(const LevelProgress& earlier);

    // Writes impossible values (level -1, status 99) so that the next writes
    // always refresh every display, and sets MaxLevel back to 1.
    void invalidate();

private:
    void recomputeMaxLevel();

    PerOperator<QString> m_levelText;
    PerOperator<int> m_status;
    int m_maxLevel = 1;
};

} // namespace mx
