// Counting, the pigeonhole principle and Latin squares, as lower bounds on the repeated meetings.
#include "planning/Proofs.h"

#include <algorithm>

#include "designs/LatinSquares.h"
#include "plan_core/Plan.h"
#include "plan_core/Words.h"

namespace {

// With fewer groups than people in a group, each group of a later round holds people who shared a
// group in the first: s people among g groups put at least the pairs of an even spread together.
LeastRepeats Pigeonhole(const std::vector<int>& groupSizes, int rounds)
{
    const int groups = static_cast<int>(groupSizes.size());
    const int largest = *std::max_element(groupSizes.begin(), groupSizes.end());
    std::int64_t perRound = 0;
    for (const int size : groupSizes) {
        const std::int64_t each = size / groups, more = size % groups;
        perRound += more * (each + 1) * each / 2 + (groups - more) * each * (each - 1) / 2;
    }
    if (rounds < 2 || perRound == 0) return {};
    return {perRound * (rounds - 1), "with only " + Counted(groups, "group", "groups") + " a round, a group of " +
                                         Grouped(largest) +
                                         " in any round after the first holds two people who shared a group in the "
                                         "first (the pigeonhole principle)"};
}

// For s * s people in s groups of s, four rounds with nobody meeting twice would hold two orthogonal
// Latin squares of order s; for s up to 6 all reduced squares can be tried.
LeastRepeats NoOrthogonalPair(int people, const std::vector<int>& groupSizes, int rounds)
{
    const int size = groupSizes.front();
    // Only size groups of size each: 36 in fives has a group of six among six of five, and its
    // rounds are no pair of Latin squares.
    const bool square = static_cast<int>(groupSizes.size()) == size &&
                        std::all_of(groupSizes.begin(), groupSizes.end(), [&](int s) { return s == size; });
    if (!square || people != size * size || rounds < 4 || size > 6) return {};
    const OrthogonalPair pair = FindOrthogonalPair(size);
    if (pair.squares) return {};
    const std::string s = std::to_string(size);
    return {1, Counted(rounds, "round", "rounds") + " of " + s + " groups of " + s +
                   " with nobody meeting twice would hold two orthogonal Latin squares of order " + s +
                   ", and none of the " + Grouped(pair.reducedSquaresTried) + " reduced ones has an orthogonal mate"};
}

}  // namespace

LeastRepeats LeastRepeatsProven(int people, const std::vector<int>& groupSizes, int rounds)
{
    LeastRepeats best{CountingBound(people, groupSizes, rounds).leastRepeats, "the counting bound"};
    for (LeastRepeats other : {Pigeonhole(groupSizes, rounds), NoOrthogonalPair(people, groupSizes, rounds)}) {
        if (other.repeats > best.repeats) best = std::move(other);
    }
    return best;
}

std::string OpenQuestion(int people, int size)
{
    if (size != 5 || (people != 45 && people != 345 && people != 465 && people != 645)) return "";
    return "whether " + Counted((people - 1) / 4, "round", "rounds") + " can be had (a resolvable design of " +
           Grouped(people) +
           " people in groups of 5, everyone meeting everyone once) is an open question of design theory";
}

FewestImpossible FewestRoundsProvenImpossible(int people, const std::vector<int>& groupSizes)
{
    const int bound = CountingBound(people, groupSizes, 1).roundsWithoutRepeats;
    for (const int rounds : {2, 4}) {
        if (rounds > bound) break;
        const LeastRepeats least = LeastRepeatsProven(people, groupSizes, rounds);
        if (least.repeats > 0) return {rounds, least.reason};
    }
    return {bound + 1, "counting allows at most " + Counted(bound, "round", "rounds") + " with nobody meeting twice"};
}
