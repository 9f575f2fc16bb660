// The sizes that every plan keeps to and the exhaustive search's budget, with why; each
// construction family keeps its own budget in its file.
#pragma once

#include <cstdint>

namespace limits {

// A plan of at most this many people and rounds: each search thread keeps a count for every pair
// and a place for every person and round, about 25 MB at these sizes.
constexpr int MostPeople = 1000;
constexpr int MostRounds = 1000;

// The exhaustive search keeps sets of people as 64-bit masks.
constexpr int ExhaustiveMostPeople = 64;
// About a fifth of a second of exhaustive search before the local search takes over; enough to
// settle five groups of four in six rounds (1.3 million steps).
constexpr std::int64_t ExhaustiveSteps = 5000000;

}  // namespace limits
