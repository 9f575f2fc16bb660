// The rounds of a plan saved before, which a new plan follows on from, set up in one place: for
// a plan to be made and for a saved plan checked, in every front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/RuleFiles.h"

// The earlier plan is read and checked by ReadEarlierPlan (plan_forms/RuleCheck.h), as --check
// reads and checks a saved plan.
// The rules of a new plan (RulesOfTexts) after the earlier plan, or none when it is null: its
// rounds of these people as history, the new rounds numbered on from its last, and its tables.
PlanRules RulesAfter(const RuleTexts& texts, const std::vector<std::string>& names, int size, int rounds,
                     const ReadPlan* earlier);
