// The one planner: a plan of people in groups, with rules or none, for the rounds asked or as many
// as can be had. It chooses among the strategies (the constructions, the exhaustive search and the
// local search of the plain planner, and the rule planner) and reports what it found and proved.
#pragma once

#include "plan_core/Rules.h"
#include "plan_core/RunBudget.h"
#include "planning/PlainPlan.h"
#include "planning/PlanReport.h"

struct PlanAsk {
    // The people, their groups, the rounds and the rules: a plan under no rule (PlanRules::AnyRule)
    // is a plain plan. With mostRounds, rules.rounds is the most the caller takes under rules.
    PlanRules rules;
    bool mostRounds = false;  // as many rounds as can be had with nobody meeting twice
};

// The rules' sizes must fit every round (PlanRules::SizesOfRounds) and the rules be consistent: the
// refusals are the caller's, before any search. The budget is the time for all of it; a stop ends
// it with the best plan found so far, at least what a whole run of its first part would have.
PlanReport MakePlan(const PlanAsk& ask, const RunBudget& budget);
PlanReport MakePlan(const PlanAsk& ask, const RunOptions& options);

// The report of a plan of the plain planner's strategies: its rounds in reading order.
PlanReport ReportOfPlain(PlainPlan plain);
