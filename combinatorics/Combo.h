// Steps through the r-element combinations or arrangements of n numbered items in lexicographic order.
#pragma once

#include <array>
#include <cstdint>

enum TComboKind : std::uint8_t { Combinations = 0, Permutations = 1 };

// n! in 64-bit arithmetic; exact for n up to 20.
std::int64_t Factorial(std::uint16_t n);

class TComboSet {
public:
    static constexpr int MaxPositions = 20;

    std::uint16_t ItemCount = 0;
    std::uint16_t PickCount = 0;
    std::int64_t SelectionCount = 0;
    std::uint8_t Kind = Combinations;  // any value but Combinations acts as Permutations
    // Positions count from 1, so entry 0 of these two arrays is never used.
    std::array<std::uint8_t, MaxPositions + 1> PlaceCount{};
    std::array<std::uint8_t, MaxPositions + 1> Selected{};

    // Abandons any enumeration under way; n above 20 is taken as 20 and r above n as n.
    void Setup(std::uint16_t r, std::uint16_t n, std::uint8_t kind);

    // Leaves the next selection in Selected[1..PickCount] and returns true, or false after the last;
    // once it has returned false, it returns false and changes nothing until the next Setup.
    bool GetNext();

private:
    bool NextCombination();
    bool NextPermutation();

    // After the last arrangement every position holds 0, as right after setting up one position,
    // so the end is kept here.
    bool exhausted_ = false;
};

// The one enumerator of the program.
extern TComboSet ComboSet;
