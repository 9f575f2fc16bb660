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
// apart and together (or joined by sets kept together that share a person), sets kept together that
// fit no groups of the round however the sizes grow, an absence in a round that is not one of the
// new ones (numbered on from the history's last), a round whose people do not split.
PlanRules ReadRules(const RuleSources& sources, const std::vector<std::string>& names, int size, int rounds,
                    std::vector<PlanRound> history);

// A line of names separated by commas, each checked as a name; for the readers of rule files.
std::vector<std::string> NamesOfLine(std::string_view line, const std::string& where);
