// The one report of a plan, with rules or without: its rounds as shown, how it was found, its
// repeats, each rule's breaches, what is proven and why, and whether it was stopped. Facts only:
// the forms (plan_forms/) put them in words.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan_core/MethodFacts.h"
#include "plan_core/ProofFacts.h"
#include "plan_core/Rules.h"

struct PlanReport {
    // Each round's groups as every form writes them: at their tables under rules, else in the
    // order of their first people, each group's people in ascending order.
    std::vector<PlanRound> rounds;
    RuleCount count;                 // repeats, forced meetings and the repeated pairs
    std::optional<PlanBound> bound;  // what counting alone says of plans of these rounds, where it holds
    // The fewest repeats that any plan of these rounds has, and why; known of plans without rules.
    struct Least {
        std::int64_t repeats = 0;
        Proof proof;
    };
    std::optional<Least> least;
    // By CheckRules: empty when every rule holds. Of a plan without rules, the seats in groups of
    // another size taken out of turn, which give way to the repeats and fail nothing.
    std::vector<RuleFault> broken;
    Method foundBy;  // how it was found, as a fact for MethodWords
    bool interrupted = false;
    // Without a number of rounds asked for: as many rounds as were found with nobody meeting twice,
    // whether that is proven the most, and why there are no more.
    bool mostRounds = false;
    bool mostRoundsProven = false;
    RoundsVerdict verdict;

    int Rounds() const { return static_cast<int>(rounds.size()); }
    // No plan of these rounds has fewer repeated meetings.
    bool Proven() const { return least && count.repeats == least->repeats; }
};
