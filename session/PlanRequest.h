// What a front end asks the planner for, built from the command's options or from a window's
// texts with the same checks, and each refusal as a typed error that the front end words.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plan_core/RunBudget.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleFiles.h"
#include "session/RequestLimits.h"

// A rule's text and where it comes from: an editor's text, or a file read when the rules are.
struct RuleInput {
    std::string where;                // the file's name, or the editor's words ("Kept apart")
    std::optional<std::string> text;  // nothing: where names a file
};

struct PlanRequest {
    std::vector<std::string> names;  // of the people, who are as many
    int size = 0;
    std::optional<int> rounds;  // nothing: as many as can be had with nobody meeting twice
    bool smaller = false;       // where size does not divide the people, groups of size - 1, not size + 1
    std::optional<RuleInput> apart, together, absent, balance;
    bool tables = false;
    // The rounds of a plan saved before, which this one follows on from; the front end may have
    // read the file already (to show what it holds), else it is read with the rules.
    std::optional<std::string> earlierFile;
    std::shared_ptr<const ReadPlan> earlierRead;
    // How the plan is written: its form, and under rules a line for each person.
    PlanForm form = PlanForm::Text;
    bool byPerson = false;
    double seconds = request_limits::DefaultSeconds;
    std::uint64_t seed = 1;
    int jobs = 1;
    const std::atomic<bool>* stop = nullptr;  // may be set at any time, from any thread
    // Called now and then on the planning thread with the best plan's figures so far.
    std::function<void(const LocalProgress&)> progress;

    // A rule, an earlier plan or the sheet by person: the plan is made by the rule planner.
    bool UnderRules() const;
};

enum class Refusal {
    NotWhole,           // option: text is not a whole number from least to most
    NotPositive,        // option: text is not a whole number of at least 1
    AboveMost,          // option: text is above most
    NotSeconds,         // text is not a number of seconds above 0 and at most most
    NotAForm,           // text names no form of a plan to write
    PeopleOrNames,      // neither the people's number nor their names, or both
    PeopleList,         // the people's text has faults (line: the first) or a problem (reason)
    NamesFile,          // the names file cannot be read or is not one: what() says where
    TooManyNames,       // the names file holds more than most
    NoSize,             // no group size
    SizeAbovePeople,    // groups of size, more than the people
    SmallerNeedsThree,  // smaller groups with size 2 would be groups of 1
    NoSplit,            // the people do not split into groups of size and one fewer (smaller) or more
    EarlierFile,        // the earlier rounds' file cannot be read or is not a plan: what()
    RuleFile,           // a rule file cannot be read: what()
    RuleLine,           // a rule refused at its line: rule, line, reason; what() is "WHERE:LINE: reason"
};

// A request that cannot be planned. what() is a plan file's message where there is one.
class RequestError : public std::runtime_error {
public:
    RequestError(Refusal why, const std::string& what) : std::runtime_error(what), kind(why) {}

    Refusal kind;
    std::string option;  // "--people", of a refused option
    std::string text;    // as given
    std::int64_t least = 0, most = 0;
    int people = 0, size = 0;
    bool smaller = false;
    std::optional<RuleFile> rule;  // of a rule refused at its line
    int line = 0;                  // from 1; 0 for none
    std::string reason;            // without the place
};

// The command's options, as given; absent ones empty.
struct CommandOptions {
    std::optional<std::string> people, names, size, rounds, format, seconds, seed, jobs;
    std::optional<std::string> apart, together, absent, balance, after;
    bool tables = false, smaller = false, byPerson = false;
};

// The request the options make, checked in the order the command always has: the people, the size,
// the rounds, the form, the seconds, the seed, the jobs (by default one a core). The files of the
// rules and the earlier rounds are read when the rules are (PreparePlan).
PlanRequest RequestOfOptions(const CommandOptions& options);

// A window's controls, as they stand.
struct WindowTexts {
    std::string people;  // one name a line, or only a number (ReadPeople)
    int size = 0;
    int rounds = 0;   // 0: as many as possible
    RuleTexts rules;  // the editors' texts with their words; smaller and tables as chosen
    std::optional<std::string> earlierFile;
    std::shared_ptr<const ReadPlan> earlierRead;  // as read to show it, or null
    double seconds = request_limits::DefaultSeconds;
    std::uint64_t seed = 1;
    int jobs = 1;
};

// The request the window's texts make, with the checks of the command: the people's list, the size
// (from 2), the rounds (0 for as many as possible) and the seconds in their ranges (refused as the
// command refuses its options, option "size", "rounds" or "seconds"), the size against the people,
// their split.
PlanRequest RequestOfTexts(const WindowTexts& texts);

// The option as a group size, or nothing when absent; for plan --check.
std::optional<int> GroupSizeOption(const std::optional<std::string>& text);
// The number of planning threads without --jobs: one a core, as many as are allowed.
int JobsByDefault();
