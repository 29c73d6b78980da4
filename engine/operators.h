#pragma once
#include <array>

// The four operators, always in this order. The engine numbers them 1 to 4
// (operator index); the database's Level_Operator and the main window's
// control arrays count the same order from 0.
namespace mx {

enum Operator : int { Multiplication = 1, Addition = 2, Subtraction = 3, Division = 4 };

inline constexpr int kOperatorCount = 4;
inline constexpr std::array<int, kOperatorCount> kOperators = {Multiplication, Addition, Subtraction,
                                                               Division};

// The letter before an operator's columns in the scores database
// (Student_MLevel, Maths_AScore, ...), by operator index less one.
inline constexpr std::array<const char*, kOperatorCount> kColumnLetters = {"M", "A", "S", "D"};

// Per-operator values held by operator index 1 to 4.
template <typename T> struct PerOperator {
    std::array<T, kOperatorCount> values{};
    T& operator[](int index) { return values.at(static_cast<std::size_t>(index - 1)); }
    const T& operator[](int index) const { return values.at(static_cast<std::size_t>(index - 1)); }
};

inline constexpr bool isOperatorIndex(int index) { return index >= 1 && index <= kOperatorCount; }

} // namespace mx
