// The check of a saved plan under rules: the rules' faults at their lines, the repeats, a summary.
#include "plan_forms/RuleCheck.h"

#include "plan_core/PlanCheck.h"
#include "plan_forms/RuleForms.h"
#include "plan_forms/Words.h"

RuleCheckFindings CheckSavedPlanUnderRules(const ReadPlan& plan, const PlanRules& rules, const std::string& name)
{
    RuleCheckFindings findings;
    const std::vector<RuleFault> broken = CheckRules(rules, plan.rounds);
    for (const RuleFault& fault : broken) {
        const auto r = static_cast<std::size_t>(fault.round);
        const int line = fault.group >= 0 && static_cast<std::size_t>(fault.group) < plan.groupLines[r].size()
                             ? plan.groupLines[r][static_cast<std::size_t>(fault.group)]
                             : plan.roundLines[r];
        findings.lines.push_back(
            name + ":" + std::to_string(line) + ": " +
            RuleFaultWords(plan.names, fault, rules.firstRound, rules.categoryNames, rules.tables));
    }
    const RuleCount count = CountUnderRules(rules, plan.rounds);
    for (const RepeatedPair& pair : count.repeated) {
        findings.lines.push_back(plan.names[static_cast<std::size_t>(pair.first)] + " and " +
                                 plan.names[static_cast<std::size_t>(pair.second)] + " meet " +
                                 Counted(pair.times, "time", "times"));
    }
    const auto hard = static_cast<std::int64_t>(HardRulesBroken(broken).size());
    const auto outOfTurn = static_cast<std::int64_t>(broken.size()) - hard;
    findings.summary = name + ": " + Counted(rules.people, "person", "people") + ", " +
                       Counted(static_cast<std::int64_t>(plan.rounds.size()), "round", "rounds") + ", " +
                       Counted(count.repeats, "repeated meeting", "repeated meetings") + ", " +
                       Counted(hard, "broken rule", "broken rules") +
                       (outOfTurn > 0 ? ", " + Counted(outOfTurn, "seat", "seats") + " out of turn" : "");
    findings.status = hard == 0 && count.repeats == 0 ? 0 : 1;
    return findings;
}
