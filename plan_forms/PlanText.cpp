// The text form: the findings as "#" lines, then each round's heading and its groups, indented, one
// a line, the names separated by commas.
#include <algorithm>

#include "plan_core/PlanCheck.h"
#include "plan_forms/PlanForms.h"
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
    return "# " + Counted(plan.people, "person", "people") + " in " +
           GroupsInWords(plan.people, report.size, plan.groupSizes) + ", " +
           Counted(plan.RoundCount(), "round", "rounds") + "\n";
}

// Without rounds asked for: how many, and whether that is the most that can be had.
std::string RoundsLine(const PlanReport& report)
{
    if (!report.mostRounds) return "";
    return std::string("# Rounds: ") +
           (report.mostRoundsProven ? "the most that can be had (proven): "
                                    : "the most found; more may be possible: ") +
           report.roundsReason + "\n";
}

std::string RepeatsLines(const std::vector<std::string>& names, const PlanReport& report)
{
    std::string text = "# Repeated meetings: " + Grouped(report.repeats) + "\n";
    for (const RepeatedPair& pair : report.repeated) {
        text += "#   " + NameOf(names, pair.first) + " and " + NameOf(names, pair.second) + " meet " +
                Counted(pair.times, "time", "times") + "\n";
    }
    return text;
}

// What is proven of the repeats. In the most-rounds mode the rounds line has said what is proven
// of the count, and a plan without repeats needs no more.
std::string LeastLine(const PlanReport& report)
{
    if (report.repeats == 0)
        return report.mostRounds ? "# Nobody meets twice\n" : "# Proven best: nobody meets twice\n";
    const std::string fewer = "no plan of these rounds has fewer than " +
                              Counted(report.least, "repeated meeting", "repeated meetings") + " (" +
                              report.leastReason + ")";
    if (report.Proven()) return "# Proven best: " + fewer + "\n";
    return std::string("# The best found ") + (report.interrupted ? "before the stop" : "in the time given") +
           ", with no proof that it is the least: " + fewer + "\n";
}

}  // namespace

std::string TurnsLines(const std::vector<std::string>& names, const PlanReport& report)
{
    const auto& sizes = report.plan.groupSizes;
    if (std::all_of(sizes.begin(), sizes.end(), [&](int s) { return s == report.size; })) return "";
    std::string text = "# Turns in the groups of another size than " + Grouped(report.size) +
                       ", round by round, as far as the repeats allow: ";
    if (report.outOfTurn.empty()) return text + "kept\n";
    text += Counted(static_cast<std::int64_t>(report.outOfTurn.size()), "seat", "seats") +
            " out of turn: no plan with as few repeats that keeps every turn was found in the time\n";
    for (const RuleFault& fault : report.outOfTurn) text += "#   " + RuleFaultWords(names, fault, 1, {}) + "\n";
    return text;
}

std::string PlanText(const std::vector<std::string>& names, const PlanReport& report)
{
    std::string text = ShapeLine(report) + RoundsLine(report) + RepeatsLines(names, report) + "# Found by " +
                       report.methodWords + "\n" + LeastLine(report);
    if (report.interrupted) text += "# Stopped before its time: the best plan found so far\n";
    text += CountingBoundLine(report.bound) + TurnsLines(names, report);
    const std::vector<PlanRound> rounds = RoundsOfGroups(report.plan);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        text += "\nRound " + Grouped(static_cast<std::int64_t>(r + 1)) + "\n";
        for (const PlanGroup& group : rounds[r]) text += "  " + Joined(names, group) + "\n";
    }
    return text;
}
