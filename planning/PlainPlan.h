// What the plain planner's strategies find for people in groups with no rule beside the meetings:
// the plan in their own flat form, how it was found, its repeats and what is proven of them. The
// one planner (planning/Planner.h) makes its report of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan_core/MethodFacts.h"
#include "plan_core/Plan.h"
#include "plan_core/PlanCheck.h"
#include "planning/Proofs.h"

struct PlainPlan {
    Plan plan;
    int size = 0;  // the group size asked for

    Method foundBy;  // how it was found, as a fact for MethodWords

    std::int64_t repeats = 0;  // every meeting of a pair after its first
    std::vector<RepeatedPair> repeated;

    PlanBound bound;         // what counting alone says of plans of these rounds
    std::int64_t least = 0;  // no plan of these rounds has fewer repeated meetings
    Proof leastProof;        // why: the counting bound, the exhaustive search, ...

    // Without rounds asked for: as many rounds as were found with nobody meeting twice.
    bool mostRounds = false;
    bool mostRoundsProven = false;  // a proof shows that one round more would have a repeat
    RoundsVerdict verdict;          // why no more rounds
    // The fewest rounds that the planner's proofs, its exhaustive search among them, show to have a
    // repeat in every plan of the shape; rounds 0 where none was looked for.
    FewestImpossible impossible;

    bool interrupted = false;  // stopped before its time was up

    // The seats in groups of another size taken out of turn (RuleFault::OddAgain), in the plan's
    // reading order: the turns go round as far as the repeats allow.
    std::vector<RuleFault> outOfTurn;

    // No plan of these rounds has fewer repeated meetings.
    bool Proven() const { return repeats == least; }
};
