// What plan --check says of a saved plan, plain or under rules, and of the plan played before it:
// one check for the command, its --after and the planner's Open alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleFiles.h"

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

// What a check is given beside the plan: the rule files and switches, the group size, and the file
// of the plan played before it.
struct CheckGiven {
    RuleSources rules;
    std::optional<int> size;
    std::optional<std::string> after;
};

// What plan --check says of a plan as read: under rules when any rule, a size or an earlier plan is
// given, and at tables, once it has the shape its header states, when the plan says it sat at them
// (its form shows its tables); else against its header alone (CheckReadPlan). Under rules, in a
// plan that states its people (a header, the JSON's "people"), a name that is none of them (round
// 1's, those who sit out every round, and those the absences given have sit out its first round)
// makes the file no plan of them: status 2, each at its line, as without rules; a plan without a
// header has for its people every name it holds. earlier: the plan played before, as
// ReadEarlierPlan reads it.
PlanFindings CheckSavedPlan(const ReadPlan& plan, const RuleTexts& texts, std::optional<int> size,
                            const ReadPlan* earlier);
// The same check, with the rules it judged the plan under (none where it was judged against its
// header alone), for a front end that shows the plan as judged; a rule text that no plan can keep,
// or that is no rule, throws PlanFileError (RuleLineError for a line of a rule text), which
// CheckSavedPlan reports as a refusal.
struct SavedPlanCheck {
    PlanFindings findings;
    std::optional<PlanRules> rules;
};
SavedPlanCheck CheckSavedPlanWithRules(const ReadPlan& plan, const RuleTexts& texts, std::optional<int> size,
                                       const ReadPlan* earlier);
// The file read and checked so, the rule files and the earlier plan read for it: a file of them that
// cannot be read, or a rule no plan can keep, is status 2 with its fault.
PlanFindings CheckSavedPlanFile(const std::string& file, const CheckGiven& given);

// The plan played before a new one or a checked one (--after): read, and checked as plan --check
// checks it alone; one that check refuses (status 2) throws PlanFileError, its faults one a line,
// unless every fault is one that people sitting rounds out make (a plan made with absences, which
// its file does not list): someone in no group of a round, the sizes of such a round, and, in a
// plan without a header, someone first met after round 1.
ReadPlan ReadEarlierPlan(const std::string& file);
