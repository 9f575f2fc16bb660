// The forms of a plan made under rules: the text form (readable by --check), CSV, JSON and SVG,
// each naming the rules and whether each holds, the groups in table order, the rounds numbered on
// from the history, and with by-person a line or row for each person; and the words of a broken rule.
#pragma once

#include <string>
#include <vector>

#include "plan_forms/PlanForms.h"
#include "planning/RulePlanner.h"

struct RuleWriting {
    const std::vector<std::string>& names;  // names[p] is person p's
    const PlanRules& rules;
    const RuleReport& report;
    bool byPerson = false;
};

// Each rule asked for, in words, and whether the plan keeps it.
struct RuleState {
    std::string key;    // "apart", "together", "present", "tables", "balance", "after"
    std::string words;  // "kept apart (3 sets)"
    bool holds = true;
    bool preference = false;  // kept as far as the hard rules and the fewest repeats allow: never a failure

    // ": holds", or how it is not kept, in the form's case: "BROKEN" or "broken" for a rule.
    std::string Verdict(bool loud) const;
};
// A round whose groups have other sizes than the usual for the sets kept together.
struct GrownRound {
    int round = 0;  // as the plan numbers it, on from the history
    std::vector<int> sizes, usual;
    int moved = 0;  // the people seated beyond the usual sizes
    bool exact = true;
};
std::vector<GrownRound> GrownRounds(const PlanRules& rules);

std::vector<RuleState> RuleStates(const PlanRules& rules, const std::vector<RuleFault>& broken, std::int64_t forced);

// The findings of a plan under rules (FindingLines): the "#" lines of its text form before the rounds.
FindingLines RuleFindingLines(const RuleWriting& writing);
std::string RulePlanText(const RuleWriting& writing);
std::string RulePlanCsv(const RuleWriting& writing);
std::string RulePlanJson(const RuleWriting& writing);
std::string RulePlanSvg(const RuleWriting& writing);
std::string WrittenUnderRules(PlanForm form, const RuleWriting& writing);

// When no plan keeping every hard rule was found: what the best could not keep, a line saying so
// and then the first few broken rules and how many more, for standard error or the window.
std::vector<std::string> NotKeptLines(const std::vector<std::string>& names, const PlanRules& rules,
                                      const std::vector<RuleFault>& hard, bool interrupted);

// "round 2: 'A' and 'B', kept apart, share group 3", rounds numbered from first; a category by its
// name in categories (PlanRules::categoryNames), by its number where that has none; at tables the
// groups are named by their tables ("share table 3").
std::string RuleFaultWords(const std::vector<std::string>& names, const RuleFault& fault, int first,
                           const std::vector<std::string>& categories = {}, bool tables = false);
