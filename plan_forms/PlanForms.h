// The forms of a plan that the planner's report is written in: text for people (and --check), CSV
// for spreadsheets, JSON for other programs, SVG to print. All state the same facts and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/PlanReport.h"

// What is known of a plan, in the words of its text form's "#" lines, each without its "# ": the
// text form is written from them, and a front end shows them as they are. A line that begins with
// two blanks is an item of the line before it (a pair that meets again, a seat out of turn).
struct FindingLines {
    std::vector<std::string> lines;  // the first: the people, their groups and the rounds
    std::size_t repeats = 0;         // the line "Repeated meetings: N"
};
FindingLines PlanFindingLines(const std::vector<std::string>& names, const PlanReport& report);
// The lines as the text form's "#" lines.
std::string FindingsText(const FindingLines& findings);

// names[p] is person p's name; each round's groups come in the order of their first people.
std::string PlanText(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanCsv(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanJson(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanSvg(const std::vector<std::string>& names, const PlanReport& report);

enum class PlanForm { Text, Csv, Json, Svg };
// "text", "csv", "json" or "svg"; nothing for another word.
std::optional<PlanForm> PlanFormNamed(std::string_view word);
std::string Written(PlanForm form, const std::vector<std::string>& names, const PlanReport& report);
