// The local search for plans with few repeated meetings: a greedy start that puts together people
// who have met least, then a tabu search over swaps of two people of one round, with restarts; one
// independent run on each thread.
#pragma once

#include <cstdint>
#include <vector>

#include "plan_core/Plan.h"
#include "plan_core/RunBudget.h"

// What the local search looks for besides the fewest repeats.
struct LocalSearchGoal {
    std::int64_t target = 0;  // a plan with this many repeats ends the search: none can have fewer
    // Rounds that come first and stay as they are: their meetings count as met, and the search
    // places only the rounds after them. Of the plan's people and group sizes.
    std::vector<std::vector<int>> kept;
    // Rounds that the search begins from, the first of those it places (after the kept ones): the
    // greedy start places only the rounds after them, and the search moves them like the rest.
    std::vector<std::vector<int>> start;
    // When above 0, the search also ends once no run has bettered its best for these seconds.
    double stallSeconds = 0;
};

struct LocalSearchResult {
    Plan plan;
    std::int64_t repeats = 0;
    std::int64_t greedyRepeats = 0;  // of the best greedy start
};

// A plan of rounds rounds in all, the kept ones among them: one run for each of the budget's jobs,
// until the target, the budget's end or its stop, and the best of them.
LocalSearchResult LocalSearchPlan(int people, const std::vector<int>& groupSizes, int rounds, const RunBudget& budget,
                                  const LocalSearchGoal& goal = {});
