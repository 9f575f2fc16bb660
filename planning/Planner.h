// One plan for people in groups, round after round: a construction where one applies, the exhaustive
// search for small shapes, the local search for the rest; and the fewest repeated meetings that any
// plan of the shape must have, with the reason.
#pragma once

#include <cstdint>
#include <string>

#include "planning/LocalSearch.h"
#include "planning/Plan.h"

struct PlanOutcome {
    Plan plan;
    enum Method { Constructed, Exhaustive, LocalSearch } method = LocalSearch;
    std::string construction;        // which, when constructed
    std::int64_t greedyRepeats = 0;  // of the local search's best start
    std::int64_t least = 0;          // no plan of the shape has fewer repeated meetings
    std::string leastReason;         // why, in words
    std::string roundsReason;        // when the rounds were chosen: why these many, in words
};

// options.seconds is the time for all of it, and options.target is set here.
PlanOutcome MakePlan(int people, int size, int rounds, LocalSearchOptions options);

// As many rounds as can be had with nobody meeting twice, up to the counting bound: from the bound
// down, each number of rounds is settled by a construction or a proof, or searched with half the
// time left; a plan that still has repeats gives up the rounds with the most of them.
PlanOutcome MakePlanWithMostRounds(int people, int size, LocalSearchOptions options);
