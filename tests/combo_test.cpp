// The combination enumerator against sequences generated independently, with their counts and end
// states.
#include <gtest/gtest.h>

#include <vector>

#include "combinatorics/Combo.h"

namespace {

using Selection = std::vector<int>;

Selection Current(const TComboSet& set, int positions)
{
    Selection s;
    for (int i = 1; i <= positions; ++i) s.push_back(set.Selected[static_cast<std::size_t>(i)]);
    return s;
}

std::vector<Selection> Enumerate(TComboSet& set)
{
    std::vector<Selection> all;
    while (set.GetNext()) all.push_back(Current(set, set.PickCount));
    return all;
}

// Every r-tuple of 1..n in lexicographic order, kept when it is ascending (combinations) or has
// no repeated item (arrangements): an enumeration that shares nothing with the one under test.
std::vector<Selection> Expected(int r, int n, bool ascending)
{
    std::vector<Selection> result;
    Selection tuple(static_cast<std::size_t>(r), 1);
    for (;;) {
        bool keep = true;
        for (int i = 0; i < r && keep; ++i) {
            for (int j = 0; j < i && keep; ++j) {
                keep = ascending ? tuple[static_cast<std::size_t>(j)] < tuple[static_cast<std::size_t>(i)]
                                 : tuple[static_cast<std::size_t>(j)] != tuple[static_cast<std::size_t>(i)];
            }
        }
        if (keep) result.push_back(tuple);
        int i = r - 1;
        while (i >= 0 && tuple[static_cast<std::size_t>(i)] == n) tuple[static_cast<std::size_t>(i--)] = 1;
        if (i < 0) return result;
        ++tuple[static_cast<std::size_t>(i)];
    }
}

struct SequenceCase {
    int r, n;
    std::uint8_t kind;
    std::int64_t count;
    int items, picks;  // n and r as set up: n at most 20, r at most n
    Selection first, last;
    Selection exhausted;  // what the positions hold once GetNext has returned false
};

class ComboSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(ComboSequence, YieldsEverySelectionInLexicographicOrderAndCountsThem)
{
    const SequenceCase c = GetParam();
    TComboSet set;
    set.Setup(static_cast<std::uint16_t>(c.r), static_cast<std::uint16_t>(c.n), c.kind);
    EXPECT_EQ(set.SelectionCount, c.count);
    EXPECT_EQ(set.ItemCount, c.items);
    EXPECT_EQ(set.PickCount, c.picks);
    const std::vector<Selection> all = Enumerate(set);
    EXPECT_EQ(all, Expected(set.PickCount, set.ItemCount, c.kind == Combinations));
    EXPECT_EQ(static_cast<std::int64_t>(all.size()), c.count);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), c.first);
    EXPECT_EQ(all.back(), c.last);
    EXPECT_EQ(Current(set, set.PickCount), c.exhausted);
    if (c.kind != Combinations) {
        for (int i = 1; i <= set.PickCount; ++i) EXPECT_EQ(set.PlaceCount[static_cast<std::size_t>(i)], 0);
    }
    for (int again = 0; again < 3; ++again) EXPECT_FALSE(set.GetNext());  // stays exhausted, of either kind
    EXPECT_EQ(Current(set, set.PickCount), c.exhausted);
}

const std::uint8_t AnyOtherKind = 7;  // acts as Permutations

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboSequence,
    testing::Values(SequenceCase{3, 15, Combinations, 455, 15, 3, {1, 2, 3}, {13, 14, 15}, {15, 15, 15}},
                    SequenceCase{2, 4, Permutations, 12, 4, 2, {1, 2}, {4, 3}, {0, 0}},
                    SequenceCase{3, 3, Permutations, 6, 3, 3, {1, 2, 3}, {3, 2, 1}, {0, 0, 0}},
                    SequenceCase{4, 6, Permutations, 360, 6, 4, {1, 2, 3, 4}, {6, 5, 4, 3}, {0, 0, 0, 0}},
                    SequenceCase{3, 25, Combinations, 1140, 20, 3, {1, 2, 3}, {18, 19, 20}, {20, 20, 20}},
                    SequenceCase{5, 3, Combinations, 1, 3, 3, {1, 2, 3}, {1, 2, 3}, {3, 3, 3}},
                    SequenceCase{5, 5, Combinations, 1, 5, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {5, 5, 5, 5, 5}},
                    SequenceCase{1, 4, Combinations, 4, 4, 1, {1}, {4}, {4}},
                    SequenceCase{1, 4, Permutations, 4, 4, 1, {1}, {4}, {0}},
                    SequenceCase{5, 7, Permutations, 2520, 7, 5, {1, 2, 3, 4, 5}, {7, 6, 5, 4, 3}, {0, 0, 0, 0, 0}},
                    SequenceCase{
                        6, 9, Combinations, 84, 9, 6, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}, {9, 9, 9, 9, 9, 9}},
                    SequenceCase{4, 4, AnyOtherKind, 24, 4, 4, {1, 2, 3, 4}, {4, 3, 2, 1}, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<SequenceCase>& param) {
        const SequenceCase& c = param.param;
        return std::to_string(c.r) + "of" + std::to_string(c.n) +
               (c.kind == Combinations   ? "Combinations"
                : c.kind == Permutations ? "Permutations"
                                         : "Kind" + std::to_string(c.kind));
    });

TEST(Combo, CountsAndFactorials)
{
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(20), 2432902008176640000);
    TComboSet set;
    set.Setup(20, 20, Permutations);
    EXPECT_EQ(set.SelectionCount, 2432902008176640000);
    set.Setup(10, 20, Combinations);
    EXPECT_EQ(set.SelectionCount, 184756);
}

TEST(Combo, SetupRestartsAnEnumerationUnderWay)
{
    TComboSet set;
    set.Setup(3, 15, Combinations);
    for (int i = 0; i < 100; ++i) set.GetNext();
    set.Setup(3, 15, Combinations);
    ASSERT_TRUE(set.GetNext());
    EXPECT_EQ(Current(set, 3), (Selection{1, 2, 3}));

    set.Setup(3, 4, Permutations);
    for (int i = 0; i < 5; ++i) set.GetNext();
    set.Setup(3, 4, Permutations);
    EXPECT_EQ(Enumerate(set), Expected(3, 4, false));
}

TEST(Combo, NewEnumeratorHasEveryFieldZero)
{
    const TComboSet set;
    EXPECT_EQ(set.ItemCount, 0);
    EXPECT_EQ(set.PickCount, 0);
    EXPECT_EQ(set.SelectionCount, 0);
    EXPECT_EQ(set.Kind, Combinations);
    for (const auto value : set.Selected) EXPECT_EQ(value, 0);
    for (const auto value : set.PlaceCount) EXPECT_EQ(value, 0);
}

}  // namespace
