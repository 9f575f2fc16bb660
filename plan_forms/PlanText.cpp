// The text form: the findings as "#" lines, then each round's heading and its groups, indented, one
// a line, the names separated by commas.
#include <algorithm>

#include "plan_core/PlanCheck.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/RuleForms.h"
#include "plan_forms/Words.h"

namespace {

std::string NameOf(const std::vector<std::string>& names, int p) { return names[static_cast<std::size_t>(p)]; }

std::string Joined(const std::vector<std::string>& names, const PlanGroup& group)
{
    std::string text;
    for (const int p : group) text += (text.empty() ? "" : ", ") + NameOf(names, p);
    return text;
}

// The first line: the people, the sizes printed and the rounds.
std::string ShapeLine(const PlanReport& report)
{
    const Plan& plan = report.plan;
    return Counted(plan.people, "person", "people") + " in " +
           GroupsInWords(plan.people, report.size, plan.groupSizes) + ", " +
           Counted(plan.RoundCount(), "round", "rounds");
}

// Without rounds asked for: how many, and whether that is the most that can be had.
void AddRoundsLine(const PlanReport& report, std::vector<std::string>& lines)
{
    if (!report.mostRounds) return;
    lines.push_back(
        std::string("Rounds: ") +
        (report.mostRoundsProven ? "the most that can be had (proven): " : "the most found; more may be possible: ") +
        VerdictWords(report.verdict));
}

void AddRepeatsLines(const std::vector<std::string>& names, const PlanReport& report, std::vector<std::string>& lines)
{
    lines.push_back("Repeated meetings: " + Grouped(report.repeats));
    for (const RepeatedPair& pair : report.repeated) {
        lines.push_back("  " + NameOf(names, pair.first) + " and " + NameOf(names, pair.second) + " meet " +
                        Counted(pair.times, "time", "times"));
    }
}

// What is proven of the repeats. In the most-rounds mode the rounds line has said what is proven
// of the count, and a plan without repeats needs no more.
std::string LeastLine(const PlanReport& report)
{
    if (report.repeats == 0) return report.mostRounds ? "Nobody meets twice" : "Proven best: nobody meets twice";
    const std::string fewer = "no plan of these rounds has fewer than " +
                              Counted(report.least, "repeated meeting", "repeated meetings") + " (" +
                              ProofWords(report.leastProof) + ")";
    if (report.Proven()) return "Proven best: " + fewer;
    return std::string("The best found ") + (report.interrupted ? "before the stop" : "in the time given") +
           ", with no proof that it is the least: " + fewer;
}

// Where the groups have two sizes, how the seats in those of another size went round: a line, and
// one more for each seat out of turn; nothing for groups all of the size asked for.
void AddTurnsLines(const std::vector<std::string>& names, const PlanReport& report, std::vector<std::string>& lines)
{
    const auto& sizes = report.plan.groupSizes;
    if (std::all_of(sizes.begin(), sizes.end(), [&](int s) { return s == report.size; })) return;
    const std::string turns = "Turns in the groups of another size than " + Grouped(report.size) +
                              ", round by round, as far as the repeats allow: ";
    if (report.outOfTurn.empty()) {
        lines.push_back(turns + "kept");
        return;
    }
    lines.push_back(turns + Counted(static_cast<std::int64_t>(report.outOfTurn.size()), "seat", "seats") +
                    " out of turn: no plan with as few repeats that keeps every turn was found in the time");
    for (const RuleFault& fault : report.outOfTurn) lines.push_back("  " + RuleFaultWords(names, fault, 1, {}));
}

}  // namespace

FindingLines PlanFindingLines(const std::vector<std::string>& names, const PlanReport& report)
{
    FindingLines findings;
    std::vector<std::string>& lines = findings.lines;
    lines.push_back(ShapeLine(report));
    AddRoundsLine(report, lines);
    findings.repeats = lines.size();
    AddRepeatsLines(names, report, lines);
    lines.push_back("Found by " + MethodWords(report.foundBy));
    lines.push_back(LeastLine(report));
    if (report.interrupted) lines.push_back("Stopped before its time: the best plan found so far");
    lines.push_back(CountingBoundWords(report.bound));
    AddTurnsLines(names, report, lines);
    return findings;
}

std::string FindingsText(const FindingLines& findings)
{
    std::string text;
    for (const std::string& line : findings.lines) text += "# " + line + "\n";
    return text;
}

std::string PlanText(const std::vector<std::string>& names, const PlanReport& report)
{
    std::string text = FindingsText(PlanFindingLines(names, report));
    const std::vector<PlanRound> rounds = RoundsOfGroups(report.plan);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        text += "\nRound " + Grouped(static_cast<std::int64_t>(r + 1)) + "\n";
        for (const PlanGroup& group : rounds[r]) text += "  " + Joined(names, group) + "\n";
    }
    return text;
}
