// The text form: the findings as "#" lines, then each round's heading and its groups, indented, one
// a line, the names separated by commas; under rules each group's table and, asked for, a line by
// person.
#include <algorithm>

#include "plan_forms/FormParts.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/RuleWords.h"
#include "plan_forms/Words.h"

namespace {

// Each rule and whether it holds, then each broken one; and where only turns gave way, why.
void AddRulesLines(const PlanWriting& w, std::vector<std::string>& lines)
{
    const PlanReport& report = w.report;
    std::string rules = "Rules:";
    const auto states = RuleStates(w.rules, report.broken, report.count.forced);
    for (std::size_t i = 0; i < states.size(); ++i)
        rules += std::string(i == 0 ? " " : "; ") + states[i].words + states[i].Verdict(true);
    lines.push_back(std::move(rules));
    for (const RuleFault& fault : report.broken)
        lines.push_back("  " +
                        RuleFaultWords(w.names, fault, w.rules.firstRound, w.rules.categoryNames, w.rules.tables));
    const bool turnsAlone =
        !report.broken.empty() && std::all_of(report.broken.begin(), report.broken.end(),
                                              [](const RuleFault& f) { return f.kind == RuleFault::OddAgain; });
    if (turnsAlone) {
        lines.push_back(
            "The turns in the groups of another size give way to the other rules, which hold, and to the "
            "repeats: no plan with as few repeats that keeps every turn was found in the time");
    }
}

void AddRepeatsLines(const PlanWriting& w, std::vector<std::string>& lines)
{
    lines.push_back("Repeated meetings: " + Grouped(w.report.count.repeats));
    for (const RepeatedPair& pair : w.report.count.repeated) {
        lines.push_back("  " + w.names[static_cast<std::size_t>(pair.first)] + " and " +
                        w.names[static_cast<std::size_t>(pair.second)] + " meet " +
                        Counted(pair.times, "time", "times"));
    }
}

// What is proven of the repeats of a plan without rules. In the most-rounds mode the rounds line
// has said what is proven of the count, and a plan without repeats needs no more.
std::string LeastLine(const PlanReport& report)
{
    if (report.count.repeats == 0) return report.mostRounds ? "Nobody meets twice" : "Proven best: nobody meets twice";
    const PlanReport::Least least = report.least.value_or(PlanReport::Least{});
    const std::string fewer = "no plan of these rounds has fewer than " +
                              Counted(least.repeats, "repeated meeting", "repeated meetings") + " (" +
                              ProofWords(least.proof) + ")";
    if (report.Proven()) return "Proven best: " + fewer;
    return std::string("The best found ") + (report.interrupted ? "before the stop" : "in the time given") +
           ", with no proof that it is the least: " + fewer;
}

// Where a plan without rules has groups of two sizes, how the seats in those of another size went
// round: a line, and one more for each seat out of turn; nothing for groups all of the size asked for.
void AddTurnsLines(const PlanWriting& w, std::vector<std::string>& lines)
{
    const auto sizes = GroupSizes(w.rules.people, w.rules.size).value_or(std::vector<int>{});
    if (std::all_of(sizes.begin(), sizes.end(), [&](int s) { return s == w.rules.size; })) return;
    const std::string turns = "Turns in the groups of another size than " + Grouped(w.rules.size) +
                              ", round by round, as far as the repeats allow: ";
    const std::vector<RuleFault>& outOfTurn = w.report.broken;
    if (outOfTurn.empty()) {
        lines.push_back(turns + "kept");
        return;
    }
    lines.push_back(turns + Counted(static_cast<std::int64_t>(outOfTurn.size()), "seat", "seats") +
                    " out of turn: no plan with as few repeats that keeps every turn was found in the time");
    for (const RuleFault& fault : outOfTurn) lines.push_back("  " + RuleFaultWords(w.names, fault, 1, {}));
}

// What the rules bring beside: the rounds whose groups grew, the tables, the rounds played before
// and the people who sit out every round.
void AddRuleNotes(const PlanWriting& w, std::vector<std::string>& lines)
{
    AddGrownLines(GrownRounds(w.rules), lines);
    // The reader knows the tables by this line, the same as ReadText.cpp's.
    if (w.rules.tables) lines.push_back("Each group sits at the table named with it");
    if (const int tables = TablesThatForceRepeats(w.rules); tables > 0) {
        // Two rounds without a repeat would be orthogonal: a table of the second holds at most one of
        // each table of the first, so with as many people as tables it holds one of each, and the
        // one from its own table sits there twice.
        lines.push_back("The tables force repeated meetings: with no more tables (" + Grouped(tables) +
                        ") than people at the largest, two rounds without a repeat would be orthogonal, such a table "
                        "holding one person from each table of the other round, its own included, who would sit "
                        "at it twice");
    }
    if (w.rules.firstRound > 1) {
        lines.push_back("After " + Counted(w.rules.firstRound - 1, "round", "rounds") +
                        " played: the rounds are numbered on from theirs");
    }
    for (const int p : InNoRound(w)) lines.push_back("Sits out every round: " + w.names[static_cast<std::size_t>(p)]);
}

}  // namespace

FindingLines PlanFindingLines(const PlanWriting& w)
{
    const PlanReport& report = w.report;
    const bool underRules = w.UnderRules();
    FindingLines findings;
    std::vector<std::string>& lines = findings.lines;
    lines.push_back(ShapeLine(w));
    if (report.mostRounds) lines.push_back("Rounds: " + RoundsWords(report));
    if (underRules) AddRulesLines(w, lines);
    findings.repeats = lines.size();
    AddRepeatsLines(w, lines);
    lines.push_back("Found by " + MethodWords(report.foundBy));
    if (!underRules) lines.push_back(LeastLine(report));
    if (report.interrupted) lines.push_back("Stopped before its time: the best plan found so far");
    // Under rules, as a plain plan states it, where the rules only take plans away.
    if (report.bound) lines.push_back(CountingBoundWords(*report.bound));
    if (underRules) {
        AddRuleNotes(w, lines);
    } else {
        AddTurnsLines(w, lines);
    }
    return findings;
}

std::string FindingsText(const FindingLines& findings)
{
    std::string text;
    for (const std::string& line : findings.lines) text += "# " + line + "\n";
    return text;
}

std::string PlanText(const PlanWriting& w)
{
    const PlanReport& report = w.report;
    std::string text = FindingsText(PlanFindingLines(w));
    for (std::size_t r = 0; r < report.rounds.size(); ++r) {
        text += "\nRound " + Grouped(static_cast<std::int64_t>(r) + w.rules.firstRound) + "\n";
        for (std::size_t g = 0; g < report.rounds[r].size(); ++g) {
            const std::string table = w.rules.tables ? "Table " + Grouped(static_cast<std::int64_t>(g) + 1) + ": " : "";
            text += "  " + table + Joined(w.names, report.rounds[r][g]) + "\n";
        }
    }
    if (w.byPerson) {
        text += "\n# By person: " + std::string(w.rules.tables ? "the table" : "the group") +
                " in each round, - for a round sat out\n";
        const auto places = PlacesByPerson(w);
        for (std::size_t p = 0; p < places.size(); ++p) {
            std::string line;
            for (const std::string& place : places[p]) line += (line.empty() ? "" : ", ") + place;
            text += "#   " + w.names[p] + ": " + line + "\n";
        }
    }
    return text;
}
