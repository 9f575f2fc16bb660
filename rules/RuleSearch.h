// The local search for plans under rules: rounds whose groups differ in size, pairs kept apart or
// together, the history's meetings, tables and balanced categories, each rule weighed so heavily
// that no number of repeats is worth breaking one.
#pragma once

#include <cstdint>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_core/RunBudget.h"

struct RuleSearchResult {
    std::vector<PlanRound> rounds;  // each round's groups in table order
    std::int64_t repeats = 0;       // as CountUnderRules counts them
    std::int64_t broken = 0;        // the breaches of hard rules left: 0 when the plan keeps them all
};

// A plan of rules.rounds rounds with sizes[r] the group sizes of round r, from start when it has
// their shape (a construction renamed, say), else from a greedy start. target ends the
// search at a plan that keeps every rule with that many repeats (the rules' history is the
// rounds kept before them). The first run starts from start, the others from their own
// greedy starts, or with everyFromStart all from start (a greedy start of many rounds of many
// people takes long, and is worse than a plan that lacks only a round).
RuleSearchResult RuleSearchPlan(const PlanRules& rules, const std::vector<std::vector<int>>& sizes,
                                const RunBudget& budget, std::int64_t target, const std::vector<PlanRound>& start,
                                bool everyFromStart = false);

// The rules that a renaming of a plan for the rule search need weigh: all but the categories,
// which the search puts in their shares at its start, a swap for each group outside them, where a
// climb over renamings recounts the whole plan for each exchange it tries.
PlanRules RulesARenamingWeighs(PlanRules rules);
