// What plan --check says of a saved plan under rules, for the command and the planner's Open alike.
#pragma once

#include <string>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_forms/PlanReader.h"

struct RuleCheckFindings {
    // "FILE:LINE: round 2: ..." for each broken rule and each seat out of turn, at its group's line
    // (or its round's); then "A and B meet 2 times" for each pair that meets again.
    std::vector<std::string> lines;
    std::string summary;  // "FILE: 13 people, 4 rounds, 0 repeated meetings, 0 broken rules, 3 seats out of turn"
    // 0, or 1 for a hard rule broken or a repeat: the seats out of turn give way to the repeats and
    // fail nothing.
    int status = 0;
};

// The plan as read, against the rules of RulesOfSavedPlan; name is the file as the lines name it.
RuleCheckFindings CheckSavedPlanUnderRules(const ReadPlan& plan, const PlanRules& rules, const std::string& name);
