// Telling the form of a saved plan, and what --check says of it: its shape faults with their
// lines, or its repeated pairs and a summary.
#include "plan_forms/PlanReader.h"

#include <algorithm>

#include "plan_core/Rules.h"
#include "plan_forms/FormReaders.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/RuleWords.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"
#include "rules/TurnsInOrder.h"

namespace {

std::string Quoted(const ReadPlan& plan, int p)
{
    return "'" + NameInMessage(plan.names[static_cast<std::size_t>(p)]) + "'";
}

std::string ClaimedGroups(const ClaimedShape& claimed)
{
    const auto sizes = RoundGroupSizes(claimed.people, claimed.size, claimed.smaller);
    return sizes ? GroupsInWords(claimed.people, claimed.size, *sizes) : "groups of " + Grouped(claimed.size);
}

int LineOf(const ReadPlan& plan, const ShapeFault& fault)
{
    if (fault.round < 0) return plan.claimLine;
    const std::size_t r = static_cast<std::size_t>(fault.round);
    if (fault.group < 0) return plan.roundLines[r];
    return plan.groupLines[r][static_cast<std::size_t>(fault.group)];
}

std::string Reason(const ReadPlan& plan, const ShapeFault& fault)
{
    // A plan made after earlier rounds numbers its rounds on from theirs, and so do its faults.
    const std::string round = "round " + Grouped(plan.firstRound + fault.round);
    const ClaimedShape claimed = plan.claimed.value_or(ClaimedShape{});
    switch (fault.kind) {
        case ShapeFault::Impossible:
            return "the header's " + Counted(claimed.people, "person", "people") + " do not split into groups of " +
                   Grouped(claimed.size) + " and " + Grouped(claimed.smaller ? claimed.size - 1 : claimed.size + 1);
        case ShapeFault::WrongPeople:
            return "the header says " + Counted(claimed.people, "person", "people") + ", the plan has " +
                   Grouped(fault.count);
        case ShapeFault::WrongRounds:
            return "the header says " + Counted(claimed.rounds.value_or(0), "round", "rounds") + ", the plan has " +
                   Grouped(fault.count);
        case ShapeFault::Stranger:
            return Quoted(plan, fault.person) + " is not one of the people of round " + Grouped(plan.firstRound);
        case ShapeFault::LeftOut:
            return round + " leaves out " + Quoted(plan, fault.person);
        case ShapeFault::Twice:
            return round + " holds " + Quoted(plan, fault.person) + " " + Counted(fault.count, "time", "times");
        case ShapeFault::WrongSize:
            return round + " has a group of " + Grouped(fault.count) + ", but the header's rounds have " +
                   ClaimedGroups(claimed);
        case ShapeFault::TooSmall:
            return round + " has a group of " + Grouped(fault.count) + ": a group has at least 2 people";
        case ShapeFault::SizesApart:
            return round + " has a group of " + Grouped(fault.count) +
                   ": without a header, the groups' sizes may differ by one at most";
    }
    return "";
}

// The seats out of turn in a plan whose header gives the size asked for, at their groups' lines.
std::vector<std::string> OutOfTurnLines(const ReadPlan& plan)
{
    if (!plan.claimed) return {};
    std::vector<std::string> lines;
    for (const RuleFault& fault :
         TurnsOutOfOrder(plan.people, plan.claimed->size, plan.claimed->smaller, plan.rounds)) {
        const int line = plan.groupLines[static_cast<std::size_t>(fault.round)][static_cast<std::size_t>(fault.group)];
        lines.push_back(plan.file + ":" + std::to_string(line) + ": " +
                        RuleFaultWords(plan.names, fault, plan.firstRound, {}));
    }
    return lines;
}

}  // namespace

ReadPlan ReadPlanForm(std::string_view text, const std::string& file)
{
    text = WithoutByteOrderMark(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '{') return ReadJsonForm(text, file);
    if (CsvNumbersTables(text.substr(0, text.find('\n')))) return ReadCsvForm(text, file);
    return ReadTextForm(text, file);
}

ReadPlan ReadPlanFile(const std::string& file) { return ReadPlanForm(ReadTextFile(file), file); }

int RoundAfter(const ReadPlan& plan) { return plan.firstRound + static_cast<int>(plan.rounds.size()); }

std::vector<std::string> ShapeFaultLines(const ReadPlan& plan, const std::vector<ShapeFault>& faults)
{
    std::vector<std::pair<int, std::string>> lined;
    for (const ShapeFault& fault : faults) lined.emplace_back(LineOf(plan, fault), Reason(plan, fault));
    std::stable_sort(lined.begin(), lined.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> lines;
    for (const auto& [line, reason] : lined) lines.push_back(plan.file + ":" + std::to_string(line) + ": " + reason);
    return lines;
}

PlanFindings CheckReadPlan(const ReadPlan& plan)
{
    PlanFindings findings;
    const PlanCheck check = CheckPlan(plan.people, plan.rounds, plan.claimed);
    findings.faults = ShapeFaultLines(plan, check.faults);
    if (!findings.faults.empty()) {
        findings.status = 2;
        return findings;
    }
    for (const RepeatedPair& pair : check.repeated) {
        findings.pairs.push_back(plan.names[static_cast<std::size_t>(pair.first)] + " and " +
                                 plan.names[static_cast<std::size_t>(pair.second)] + " meet " +
                                 Counted(pair.times, "time", "times"));
    }
    findings.outOfTurn = OutOfTurnLines(plan);
    findings.summary =
        plan.file + ": " + Counted(plan.people, "person", "people") + ", " +
        Counted(static_cast<std::int64_t>(plan.rounds.size()), "round", "rounds") + ", " +
        Counted(check.repeats, "repeated meeting", "repeated meetings") +
        (findings.outOfTurn.empty()
             ? ""
             : ", " + Counted(static_cast<std::int64_t>(findings.outOfTurn.size()), "seat", "seats") + " out of turn");
    findings.status = check.repeats == 0 ? 0 : 1;
    return findings;
}

PlanFindings CheckPlanText(std::string_view text, const std::string& file)
{
    try {
        return CheckReadPlan(ReadPlanForm(text, file));
    } catch (const PlanFileError& error) {
        return {2, {error.what()}, {}, "", {}, {}};
    }
}

PlanFindings CheckPlanFile(const std::string& file)
{
    try {
        return CheckPlanText(ReadTextFile(file), file);
    } catch (const PlanFileError& error) {
        return {2, {error.what()}, {}, "", {}, {}};
    }
}
