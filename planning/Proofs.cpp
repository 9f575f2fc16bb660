// Counting, the pigeonhole principle and Latin squares, as lower bounds on the repeated meetings.
#include "planning/Proofs.h"

#include <algorithm>

#include "designs/LatinSquares.h"
#include "plan_core/Plan.h"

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
    Proof proof{Proof::Kind::Pigeonhole};
    proof.groups = groups;
    proof.largest = largest;
    return {perRound * (rounds - 1), proof};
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
    Proof proof{Proof::Kind::LatinSquares};
    proof.rounds = rounds;
    proof.order = size;
    proof.squaresTried = pair.reducedSquaresTried;
    return {1, proof};
}

}  // namespace

LeastRepeats LeastRepeatsProven(int people, const std::vector<int>& groupSizes, int rounds)
{
    LeastRepeats best{CountingBound(people, groupSizes, rounds).leastRepeats, Proof{Proof::Kind::CountingBound}};
    for (LeastRepeats other : {Pigeonhole(groupSizes, rounds), NoOrthogonalPair(people, groupSizes, rounds)}) {
        if (other.repeats > best.repeats) best = std::move(other);
    }
    return best;
}

std::optional<Proof> OpenQuestion(int people, int size)
{
    if (size != 5 || (people != 45 && people != 345 && people != 465 && people != 645)) return std::nullopt;
    Proof open{Proof::Kind::OpenQuestion};
    open.rounds = (people - 1) / 4;
    open.people = people;
    open.order = size;
    return open;
}

FewestImpossible FewestRoundsProvenImpossible(int people, const std::vector<int>& groupSizes)
{
    const int bound = CountingBound(people, groupSizes, 1).roundsWithoutRepeats;
    for (const int rounds : {2, 4}) {
        if (rounds > bound) break;
        const LeastRepeats least = LeastRepeatsProven(people, groupSizes, rounds);
        if (least.repeats > 0) return {rounds, least.proof};
    }
    Proof counting{Proof::Kind::Counting};
    counting.rounds = bound;
    return {bound + 1, counting};
}
