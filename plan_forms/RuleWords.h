// The rules of a plan in words: each rule asked for and whether the plan keeps it, the rounds whose
// groups grew for the sets kept together, and a broken rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan_core/Rules.h"

// Each rule asked for, in words, and whether the plan keeps it.
struct RuleState {
    std::string key;    // "present", "turns", "apart", "together", "tables", "balance", "after"
    std::string words;  // "kept apart (3 sets)"
    bool holds = true;
    bool preference = false;  // kept as far as the hard rules and the fewest repeats allow: never a failure

    // ": holds", or how it is not kept, in the form's case: "BROKEN" or "broken" for a rule.
    std::string Verdict(bool loud) const;
};
std::vector<RuleState> RuleStates(const PlanRules& rules, const std::vector<RuleFault>& broken, std::int64_t forced);

// A round whose groups have other sizes than the usual for the sets kept together.
struct GrownRound {
    int round = 0;  // as the plan numbers it, on from the history
    std::vector<int> sizes, usual;
    int moved = 0;  // the people seated beyond the usual sizes
    bool exact = true;
};
std::vector<GrownRound> GrownRounds(const PlanRules& rules);
// Why a round's groups have other sizes than the usual.
std::string WhyGrown(const GrownRound& grown);
// The lines that say which rounds' groups grew, rounds alike in one.
void AddGrownLines(const std::vector<GrownRound>& grown, std::vector<std::string>& lines);

// With tables, the number of tables when they are no more than the people at the largest: then the
// rule forces repeats; else 0.
int TablesThatForceRepeats(const PlanRules& rules);

// When no plan keeping every hard rule was found: what the best could not keep, a line saying so
// and then the first few broken rules and how many more, for standard error or the window.
std::vector<std::string> NotKeptLines(const std::vector<std::string>& names, const PlanRules& rules,
                                      const std::vector<RuleFault>& hard, bool interrupted);

// "round 2: 'A' and 'B', kept apart, share group 3", rounds numbered from first; a category by its
// name in categories (PlanRules::categoryNames), by its number where that has none; at tables the
// groups are named by their tables ("share table 3").
std::string RuleFaultWords(const std::vector<std::string>& names, const RuleFault& fault, int first,
                           const std::vector<std::string>& categories = {}, bool tables = false);
