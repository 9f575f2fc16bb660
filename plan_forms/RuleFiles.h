// Reading the files of a plan's rules (people kept apart or together, absentees, categories) as
// strictly as a names file, and refusing, with the file and line, a request that cannot be met;
// the same from texts (a window's editors), and the rounds of a plan saved earlier.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_forms/PlanFileError.h"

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
// Sets kept together that share a person are joined round by round (PlanRules::UnitsIn). firstRound
// is the number the first new round is shown with, RoundAfter of the earlier plan; without it, on
// from the history's count.
PlanRules ReadRules(const RuleSources& sources, const std::vector<std::string>& names, int size, int rounds,
                    std::vector<PlanRound> history, std::optional<int> firstRound = std::nullopt);

// The rule files, each as a text with the name its messages go by (a file's, or an editor's).
enum class RuleFile { Apart, Together, Absent, Balance };
struct RuleText {
    std::string where;  // "apart.txt", "Kept apart"
    std::string text;
};
struct RuleTexts {
    std::optional<RuleText> apart, together, absent, balance;
    bool tables = false, smaller = false;
};

// A refusal of ReadRules or RulesOfTexts tied to a line of one rule text: what() is the whole
// "WHERE:LINE: reason", and its parts are kept for a front end to show the reason at its line.
class RuleLineError : public PlanFileError {
public:
    RuleLineError(RuleFile ofFile, const std::string& where, int atLine, const std::string& why)
        : PlanFileError(where + ":" + std::to_string(atLine) + ": " + why), file(ofFile), line(atLine), reason(why)
    {
    }
    RuleFile file;
    int line;  // from 1
    std::string reason;
};

// ReadRules from the texts: the same reading and the same refusals, each a RuleLineError. With
// judged, absences may name any of the rounds, but only the first judged rounds are refused for
// what no plan of them could keep: a saved plan that ended before a round is not judged by it.
PlanRules RulesOfTexts(const RuleTexts& texts, const std::vector<std::string>& names, int size, int rounds,
                       std::vector<PlanRound> history, std::optional<int> firstRound = std::nullopt,
                       std::optional<int> judged = std::nullopt);

// The rounds of a plan saved before (any form --check reads), of the people named: the others are
// only history and leave its groups.
struct ReadPlan;
std::vector<PlanRound> EarlierRounds(const ReadPlan& earlier, const std::vector<std::string>& names);

// The rules a saved plan is checked against, as plan --check and a window's Open take them: with
// the group size given, or its header's; else the size, from its smallest group's to its largest's,
// whose rules give the sizes the plan has (sets kept together may have grown some groups), the
// smallest group's (the largest's with smaller groups) tried first and taken when none does; where
// none does with larger groups, each size with smaller ones. A
// plan that says it has smaller groups is checked with them, and one that says it sat at tables, at
// them. Its rounds are numbered as the file
// numbers them, or from next (the round after the earlier plan's) where the file begins at 1. An
// absence in a round past the plan's last is read and refused as when planning without --rounds,
// and else left out: the plan ends before it.
PlanRules RulesOfSavedPlan(RuleTexts texts, const ReadPlan& plan, std::optional<int> size,
                           const std::vector<PlanRound>& earlier, std::optional<int> next);
// The texts of the rule files named.
RuleTexts TextsOfFiles(const RuleSources& sources);

// A line of names separated by commas, each checked as a name; for the readers of rule files.
std::vector<std::string> NamesOfLine(std::string_view line, const std::string& where);
