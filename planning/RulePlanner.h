// The rule planner, the strategy for a plan under rules: a construction renamed so that the rules
// hold where a renaming can do it, then the rule search; and what is known of the plan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_core/MethodFacts.h"
#include "plan_core/ProofFacts.h"
#include "plan_core/Rules.h"
#include "plan_core/RunBudget.h"
#include "planning/PlanReport.h"

// The rules' sizes must fit every round (PlanRules::SizesOfRounds) and the rules be consistent;
// the refusals are the caller's, before any search. options.seconds is the time for all of it.
PlanReport MakeRulePlan(const PlanRules& rules, const RunOptions& options);
PlanReport MakeRulePlan(const PlanRules& rules, const RunBudget& budget);

// As many rounds as can be found under the rules with nobody meeting twice, up to rules.rounds: the
// most the caller will take (the command line takes up to 1,000, so that absences may name any
// round; the search stops short of them at what counting under the rules allows, and an absence
// past the plan's last round is harmless). The report's rounds are the plan's, and the rules of
// that many rounds (PlanRules::rounds set to them) are those its forms should state. All the time
// goes to finding one round more unless a proof shows there is none: counting under the rules
// (RoundsCountingAllows), or a proof of plain plans where every round up to one past the plan has
// everyone in the usual sizes, with no history and nobody kept together. A stop ends it with the
// best plan so far. The same refusals as MakeRulePlan are the caller's; options.seconds is the
// time for all of it. Both are run in the budget's parts (RunBudget::Parts).
PlanReport MakeRulePlanWithMostRounds(PlanRules rules, const RunOptions& options);
PlanReport MakeRulePlanWithMostRounds(PlanRules rules, const RunBudget& budget);
