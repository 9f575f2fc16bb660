// The forms of a plan that the planner's report is written in: text for people (and --check), CSV
// for spreadsheets, JSON for other programs, SVG to print. All state the same facts and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/PlanReport.h"

// names[p] is person p's name; each round's groups come in the order of their first people.
std::string PlanText(const std::vector<std::string>& names, const PlanReport& report);
// Where the groups have two sizes, how the seats in those of another size went round: a "#" line,
// and one more for each seat out of turn; nothing for groups all of the size asked for.
std::string TurnsLines(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanCsv(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanJson(const std::vector<std::string>& names, const PlanReport& report);
std::string PlanSvg(const std::vector<std::string>& names, const PlanReport& report);

enum class PlanForm { Text, Csv, Json, Svg };
// "text", "csv", "json" or "svg"; nothing for another word.
std::optional<PlanForm> PlanFormNamed(std::string_view word);
std::string Written(PlanForm form, const std::vector<std::string>& names, const PlanReport& report);
