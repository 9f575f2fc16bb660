// The local search for plans with few repeated meetings: a greedy start that puts together people
// who have met least, then a tabu search over swaps of two people of one round, with restarts; one
// independent run on each thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "planning/Plan.h"

struct LocalSearchOptions {
    double seconds = 10;
    std::uint64_t seed = 1;
    int jobs = 1;
    std::int64_t target = 0;                  // a plan with this many repeats ends the search: none can have fewer
    const std::atomic<bool>* stop = nullptr;  // may be set at any time, from any thread
    // When above 0, the search also ends once no run has bettered its best for these seconds.
    double stallSeconds = 0;
    // Rounds that come first and stay as they are: their meetings count as met, and the search
    // places only the rounds after them. Of the plan's people and group sizes.
    std::vector<std::vector<int>> kept;
    // Rounds that the search begins from, the first of those it places (after the kept ones): the
    // greedy start places only the rounds after them, and the search moves them like the rest.
    std::vector<std::vector<int>> start;
    // Called now and then on the calling thread with the best plan's figures so far.
    std::function<void(const struct LocalProgress&)> progress;
};

struct LocalProgress {
    std::int64_t repeats = 0;  // of the run with the fewest
    int rounds = 0;            // in the plan searched for, the kept ones with them
    int roundsClear = 0;       // its rounds from the first in which nobody meets twice; -1: not counted
    double seconds = 0;
};

struct LocalSearchResult {
    Plan plan;
    std::int64_t repeats = 0;
    std::int64_t greedyRepeats = 0;  // of the best greedy start
};

// A plan of rounds rounds in all, the kept ones among them.
LocalSearchResult LocalSearchPlan(int people, const std::vector<int>& groupSizes, int rounds,
                                  const LocalSearchOptions& options);
