// The check of a saved plan, plain or under rules: the shape, the rules' faults at their lines, the
// repeats, a summary; and the earlier plan read and checked alike.
#include "plan_forms/RuleCheck.h"

#include <algorithm>
#include "plan_core/PlanCheck.h"

#include "plan_forms/PlanFileError.h"
#include "plan_forms/RuleWords.h"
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

namespace {

PlanFindings Refused(const std::string& lines)
{
    PlanFindings findings;
    findings.status = 2;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        findings.faults.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    return findings;
}

// The names of a plan that states its people (its header, or the JSON's "people") that are none of
// them: met after its first round, yet not sitting that round out by the rules' absences. A plan
// without a header has for its people every name it holds, one absent from a round being in no
// group of it.
std::vector<ShapeFault> Strangers(const ReadPlan& plan, const PlanRules& rules)
{
    if (!plan.claimed) return {};
    std::vector<bool> named(plan.names.size(), false);
    std::vector<ShapeFault> strangers;
    for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        for (std::size_t g = 0; g < plan.rounds[r].size(); ++g) {
            for (const int p : plan.rounds[r][g]) {
                if (p < plan.people || named[static_cast<std::size_t>(p)] || !rules.Present(0, p)) continue;
                named[static_cast<std::size_t>(p)] = true;
                strangers.push_back({ShapeFault::Stranger, static_cast<int>(r), static_cast<int>(g), p, 0});
            }
        }
    }
    return strangers;
}

PlanFindings UnderRules(const ReadPlan& plan, const PlanRules& rules)
{
    const RuleCheckFindings checked = CheckSavedPlanUnderRules(plan, rules, plan.file);
    PlanFindings findings;
    findings.status = checked.status;
    findings.ruleLines = checked.lines;
    findings.summary = checked.summary;
    return findings;
}

// Whether every fault that the check of the plan alone finds is one that people sitting rounds out
// make, as in a plan made with absences, whose absences its file does not hold: someone in no
// group of a round, the sizes of a round that leaves someone out, and, without a header that
// states the people, someone first met after round 1.
bool OnlyAbsences(const ReadPlan& plan)
{
    const PlanCheck check = CheckPlan(plan.people, plan.rounds, plan.claimed);
    std::vector<bool> leavesOut(plan.rounds.size(), false);
    for (const ShapeFault& fault : check.faults) {
        if (fault.kind == ShapeFault::LeftOut) leavesOut[static_cast<std::size_t>(fault.round)] = true;
    }
    return std::all_of(check.faults.begin(), check.faults.end(), [&](const ShapeFault& fault) {
        const bool sizes = fault.kind == ShapeFault::WrongSize || fault.kind == ShapeFault::SizesApart;
        return fault.kind == ShapeFault::LeftOut || (fault.kind == ShapeFault::Stranger && !plan.claimed) ||
               (sizes && leavesOut[static_cast<std::size_t>(fault.round)]);
    });
}

}  // namespace

SavedPlanCheck CheckSavedPlanWithRules(const ReadPlan& plan, const RuleTexts& texts, std::optional<int> size,
                                       const ReadPlan* earlier)
{
    const bool asked = texts.apart || texts.together || texts.absent || texts.balance || texts.tables ||
                       texts.smaller || size || earlier;
    if (!asked) {
        // A plan that sat at tables is checked at them, as if --tables were given, once it has its shape.
        PlanFindings plain = CheckReadPlan(plan);
        if (!plan.tables || plain.status == 2) return {std::move(plain), std::nullopt};
    }
    PlanRules rules =
        RulesOfSavedPlan(texts, plan, size, earlier ? EarlierRounds(*earlier, plan.names) : std::vector<PlanRound>{},
                         earlier ? std::optional<int>(RoundAfter(*earlier)) : std::nullopt);
    rules.historyTables = earlier && earlier->tables;
    if (const auto strangers = Strangers(plan, rules); !strangers.empty()) {
        PlanFindings findings;
        findings.status = 2;
        findings.faults = ShapeFaultLines(plan, strangers);
        return {std::move(findings), std::nullopt};
    }
    PlanFindings findings = UnderRules(plan, rules);
    return {std::move(findings), std::move(rules)};
}

PlanFindings CheckSavedPlan(const ReadPlan& plan, const RuleTexts& texts, std::optional<int> size,
                            const ReadPlan* earlier)
{
    try {
        return CheckSavedPlanWithRules(plan, texts, size, earlier).findings;
    } catch (const PlanFileError& error) {
        return Refused(error.what());
    }
}

PlanFindings CheckSavedPlanFile(const std::string& file, const CheckGiven& given)
{
    try {
        const ReadPlan plan = ReadPlanFile(file);
        const std::optional<ReadPlan> earlier =
            given.after ? std::optional<ReadPlan>(ReadEarlierPlan(*given.after)) : std::nullopt;
        return CheckSavedPlan(plan, TextsOfFiles(given.rules), given.size, earlier ? &*earlier : nullptr);
    } catch (const PlanFileError& error) {
        return Refused(error.what());
    }
}

ReadPlan ReadEarlierPlan(const std::string& file)
{
    ReadPlan earlier = ReadPlanFile(file);
    const PlanFindings findings = CheckSavedPlan(earlier, {}, std::nullopt, nullptr);
    if (findings.status != 2 || OnlyAbsences(earlier)) return earlier;
    std::string faults;
    for (const std::string& fault : findings.faults) faults += (faults.empty() ? "" : "\n") + fault;
    throw PlanFileError(faults);
}
