// Reading the files of a plan's rules (people kept apart or together, absentees, categories) as
// strictly as a names file, and refusing, with the file and line, a request that cannot be met.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planning/Rules.h"

// The rule options: the files named, and the switches.
struct RuleSources {
    std::optional<std::string> apart, together, absent, balance;
    bool tables = false, smaller = false;

    bool Any() const { return apart || together || absent || balance || tables || smaller; }
};

// The rules for the people named (names[p] is person p), in groups of size, for rounds rounds after
// the history (already of these people). Throws PlanFileError "FILE:LINE: reason" for a file that
// cannot be read, a name that is not among the people, and a rule that no plan can keep: more people
// kept apart than a round has groups, more kept together than its largest group holds, a pair both
// apart and together, more of one category kept together than a group's share of it, an absence in
// a round past the last, a round whose people do not split. Sets kept together that share a person
// are one set, their union, in rules.together.
// firstRound is the number the first new round is shown with (RoundAfter of the earlier plan).
PlanRules ReadRules(const RuleSources& sources, const std::vector<std::string>& names, int size, int rounds,
                    std::vector<PlanRound> history, int firstRound = 1);

// With --tables, a table that counting rules out: its seats over the rounds, with the larger groups
// at the first tables as the planner lays them, more than the people present can fill sitting
// there as often as allowed. Throws PlanFileError "--tables: reason". For a plan to be made: a plan to be checked
// may seat its groups otherwise.
void RefuseUnseatableTables(const PlanRules& rules);

// A line of names separated by commas, each checked as a name; for the readers of rule files.
std::vector<std::string> NamesOfLine(std::string_view line, const std::string& where);
