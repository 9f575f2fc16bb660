// The forms of a plan that the planner's report is written in: text for people (and --check), CSV
// for spreadsheets, JSON for other programs, SVG to print. All state the same facts and numbers; a
// plan under rules (or written with a line for each person) names each rule and whether it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan_core/Rules.h"
#include "planning/PlanReport.h"

struct PlanWriting {
    const std::vector<std::string>& names;  // names[p] is person p's
    const PlanRules& rules;                 // as far as the plan reaches; of a plain plan, its shape alone
    const PlanReport& report;
    bool byPerson = false;    // a line or row for each person: each one's group in each round
    bool underRules = false;  // asked for under rules, though they may come to none as far as it reaches

    // Whether the forms name the rules: a plan under rules, or with the lines by person, is written
    // as one, its groups at their tables where they sit at them.
    bool UnderRules() const { return underRules || byPerson || rules.AnyRule(); }
};

// What is known of a plan, in the words of its text form's "#" lines, each without its "# ": the
// text form is written from them, and a front end shows them as they are. A line that begins with
// two blanks is an item of the line before it (a pair that meets again, a broken rule).
struct FindingLines {
    std::vector<std::string> lines;  // the first: the people, their groups and the rounds
    std::size_t repeats = 0;         // the line "Repeated meetings: N"
};
FindingLines PlanFindingLines(const PlanWriting& writing);
// The lines as the text form's "#" lines.
std::string FindingsText(const FindingLines& findings);

// The groups of each round come as the report has them: at their tables, else in the order of their
// first people; the rounds numbered on from the rules' first.
std::string PlanText(const PlanWriting& writing);
std::string PlanCsv(const PlanWriting& writing);
std::string PlanJson(const PlanWriting& writing);
std::string PlanSvg(const PlanWriting& writing);

enum class PlanForm { Text, Csv, Json, Svg };
// "text", "csv", "json" or "svg"; nothing for another word.
std::optional<PlanForm> PlanFormNamed(std::string_view word);
std::string Written(PlanForm form, const PlanWriting& writing);
