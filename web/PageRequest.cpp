// The page's JSON in and out of the session: the fields as a window's texts, the refusals in the
// page's words, and the outcome as the page shows and saves it.
#include "web/PageRequest.h"

#include <fstream>
#include <set>

#include "plan_core/Rules.h"
#include "plan_forms/JsonForm.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/Words.h"

namespace {

using Json = nlohmann::ordered_json;

// The label of a rule's field, which names it in every message.
std::string RuleLabel(RuleFile file)
{
    // These labels are the field names too: RefusalOfPage and OpenedPlan send the same text as
    // "field", so a label changed here changes both the message and the field it points at.
    switch (file) {
        case RuleFile::Apart:
            return "Kept apart";
        case RuleFile::Together:
            return "Kept together";
        case RuleFile::Absent:
            return "Absent";
        case RuleFile::Balance:
            return "Balance";
    }
    return "";
}

// Empty text counts as blank, since the search finds nothing and gives npos; so does text of
// spaces, tabs and line ends alone.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A missing key and a blank field both come back as no rule, which OpenedPlan relies on when it
// tests whether a rule was given.
std::optional<RuleText> RuleOfField(const Json& fields, const char* key, RuleFile file)
{
    const std::string text = fields.value(key, std::string());
    if (Blank(text)) return std::nullopt;
    // The text goes on whole, not trimmed, so its leading blank lines still count towards a line
    // number.
    return RuleText{RuleLabel(file), text};
}

// A file's name without its folders, as a download or a chosen file has it: the name its messages
// give, in a folder of the page's memory that nothing else is written to.
std::string InPagesMemory(const std::string& name, const std::string& text)
{
    // With no slash in the name, npos + 1 wraps to 0 and the whole name is kept; "plans\june.txt"
    // gives "june.txt", and "plans/" gives an empty name, caught next.
    std::string base = name.substr(name.find_last_of("/\\") + 1);
    if (base.empty() || base == "." || base == "..") base = "plan.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before the name is returned. Binary mode keeps the line ends as they came, and trunc
    // replaces an earlier file of the same name.
    std::ofstream(base, std::ios::binary | std::ios::trunc) << text;
    return base;
}

Json Message(const std::string& message, const std::string& field, int line = 0)
{
    return {{"message", message}, {"field", field}, {"line", line}};
}

// Whether each group of each round holds a pair that met before, in it or in the rounds played
// before: the meetings that sets kept together force are none.
Json RepeatedGroups(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    std::set<std::pair<int, int>> met;
    // True if the pair had met already; either way it is recorded from now on. The smaller number
    // goes first, so 5 with 2 and 2 with 5 are one pair.
    const auto meet = [&](int a, int b) { return !met.insert({std::min(a, b), std::max(a, b)}).second; };
    // The rounds played before just fill the set; what meet returns is of no use here.
    for (const PlanRound& round : rules.history) {
        for (const PlanGroup& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) meet(group[i], group[j]);
            }
        }
    }
    const ForcedMeetings forced(rules, static_cast<int>(rounds.size()));
    Json repeated = Json::array();
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        Json ofRound = Json::array();
        for (const PlanGroup& group : rounds[r]) {
            bool again = false;
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    // The call to meet must stay left of ||, or the first repeat would stop the
                    // recording. In a group of 1, 2 and 3 where 1 and 2 met before, 1-3 and 2-3
                    // still have to be noted for later rounds. A forced pair is neither flagged
                    // nor recorded.
                    if (!forced.Forced(static_cast<int>(r), group[i], group[j]))
                        again = meet(group[i], group[j]) || again;
                }
            }
            ofRound.push_back(again);
        }
        repeated.push_back(std::move(ofRound));
    }
    return repeated;
}

// Each person's group (or table) in each round, "absent" for a round sat out.
Json ByPerson(const std::vector<std::string>& names, const std::vector<PlanRound>& rounds, int firstRound)
{
    Json headings = Json::array();
    // The index starts at 0, so with firstRound 4 the headings run "Round 4", "Round 5" and so on.
    for (std::size_t r = 0; r < rounds.size(); ++r)
        headings.push_back("Round " + Grouped(static_cast<std::int64_t>(r) + firstRound));
    // Everyone starts as absent in each round, and the groups then overwrite the places of those
    // who take part. A person's number is the index into names, so it must be below names.size().
    std::vector<std::vector<std::string>> places(names.size(), std::vector<std::string>(rounds.size(), "absent"));
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            for (const int p : rounds[r][g]) places[static_cast<std::size_t>(p)][r] = std::to_string(g + 1);
        }
    }
    Json rows = Json::array();
    for (std::size_t p = 0; p < names.size(); ++p) {
        // Each row starts with the name, so it is one cell longer than the headings.
        Json row = Json::array({names[p]});
        for (const std::string& place : places[p]) row.push_back(place);
        rows.push_back(std::move(row));
    }
    return {{"rounds", headings}, {"rows", rows}};
}

Json Lines(const std::vector<std::string>& lines) { return Json(lines); }

}  // namespace

// A missing key takes the default given here, while a key holding a value of the wrong type makes
// value() throw.
WindowTexts TextsOfPage(const Json& fields)
{
    WindowTexts texts;
    texts.people = fields.value("people", std::string());
    texts.size = fields.value("size", 0);
    texts.rounds = fields.value("rounds", 0);
    texts.seconds = fields.value("seconds", 10.0);
    // The default's type sets the type read: a plain 1 would read the seed as an int and cut large
    // seeds.
    texts.seed = fields.value("seed", std::uint64_t{1});
    texts.jobs = 1;  // a worker is one thread: the page runs several workers side by side
    texts.rules.apart = RuleOfField(fields, "apart", RuleFile::Apart);
    texts.rules.together = RuleOfField(fields, "together", RuleFile::Together);
    texts.rules.absent = RuleOfField(fields, "absent", RuleFile::Absent);
    texts.rules.balance = RuleOfField(fields, "balance", RuleFile::Balance);
    texts.rules.tables = fields.value("tables", false);
    texts.rules.smaller = fields.value("smaller", false);
    // A null or missing "earlier" leaves earlierFile unset. An object without a name is stored as
    // "earlier.txt".
    if (const auto earlier = fields.find("earlier"); earlier != fields.end() && earlier->is_object())
        texts.earlierFile =
            InPagesMemory(earlier->value("name", std::string("earlier.txt")), earlier->value("text", std::string()));
    return texts;
}

Json RefusalOfPage(const RequestError& error)
{
    switch (error.kind) {
        case Refusal::PeopleList:
            return Message(error.line > 0 ? "People, line " + std::to_string(error.line) + ": " + error.reason
                                          : "People: " + error.reason,
                           "People", error.line);
        case Refusal::SizeAbovePeople:
            return Message("Groups of " + Grouped(error.size) + " need at least " + Grouped(error.size) + " people",
                           "Group size");
        case Refusal::SmallerNeedsThree:
            return Message("Smaller groups need a group size of 3 or more: groups of 1 are no groups", "Group size");
        // The second size is one below or above the first, and the advice goes the other way: 7
        // people in fives read "groups of 5 and 6: try smaller groups", or with smaller groups
        // allowed "5 and 4: try larger groups".
        case Refusal::NoSplit:
            return Message(Grouped(error.people) + " people do not split into groups of " + Grouped(error.size) +
                               " and " + Grouped(error.smaller ? error.size - 1 : error.size + 1) + ": try " +
                               (error.smaller ? "larger" : "smaller") + " groups or another size",
                           "Group size");
        // This kind must come with error.rule set, as it is read without a test.
        case Refusal::RuleLine:
            return Message(RuleLabel(*error.rule) + ", line " + std::to_string(error.line) + ": " + error.reason,
                           RuleLabel(*error.rule), error.line);
        case Refusal::NotWhole:
            // An option other than "size" is reported as the rounds.
            if (error.option == "size")
                return Message("Group size needs a whole number from 2 to " + Grouped(error.most), "Group size");
            return Message(
                "Rounds needs a whole number from 1 to " + Grouped(error.most) + ", or none for as many as possible",
                "Rounds");
        case Refusal::NotSeconds:
            return Message("Seconds needs a number above 0 and at most " + Grouped(error.most), "Seconds");
        case Refusal::EarlierFile:
            return Message(std::string("Earlier rounds: ") + error.what(), "Earlier rounds");
        default:
            return Message(error.what(), "");
    }
}

Json AnswerOfOutcome(const PlanOutcome& outcome)
{
    const PlanReport& report = outcome.report;
    Json answer = {{"rounds", report.Rounds()},
                   {"repeats", report.count.repeats},
                   {"interrupted", report.interrupted},
                   {"outOfTurn", outcome.OutOfTurn()}};
    // With rules not kept there is no plan to show, so the answer ends with the figures and these
    // lines.
    if (!outcome.notKept.empty()) {
        answer["notKept"] = Lines(outcome.notKept);
        return answer;
    }
    const FindingLines findings = OutcomeFindings(outcome);
    answer["findings"] = Lines(findings.lines);
    // The title is two of the findings: the first line and the one at index findings.repeats.
    answer["title"] = {findings.lines.front(), findings.lines[findings.repeats]};
    answer["groups"] = JsonRounds(outcome.names, report.rounds);
    answer["firstRound"] = outcome.rules.firstRound;
    answer["tables"] = outcome.rules.tables;
    answer["underRules"] = outcome.underRules;
    // The flags follow the order of "groups", round by round and group by group.
    answer["repeatedGroups"] = RepeatedGroups(outcome.rules, report.rounds);
    answer["byPerson"] = ByPerson(outcome.names, report.rounds, outcome.rules.firstRound);
    return answer;
}

Json OpenedPlan(const std::string& name, const std::string& text, const Json& fields)
{
    const WindowTexts texts = TextsOfPage(fields);
    const RuleTexts& rules = texts.rules;
    // Tables, smaller groups or an earlier plan are enough to count as rules, even with the four
    // rule texts blank.
    const bool underRules = rules.apart || rules.together || rules.absent || rules.balance || rules.tables ||
                            rules.smaller || texts.earlierFile;
    try {
        ReadPlan read = ReadPlanForm(text, name);
        const ReadPlan earlier = texts.earlierFile ? ReadEarlierPlan(*texts.earlierFile) : ReadPlan{};
        const SavedPlanCheck checked = CheckSavedPlanWithRules(read, underRules ? rules : RuleTexts{}, std::nullopt,
                                                               texts.earlierFile ? &earlier : nullptr);
        const PlanFindings& found = checked.findings;
        std::vector<std::string> lines;
        // The findings keep this order: faults, rule lines, pairs, then out of turn.
        for (const auto* part : {&found.faults, &found.ruleLines, &found.pairs, &found.outOfTurn})
            lines.insert(lines.end(), part->begin(), part->end());
        Json opened = {{"findings", lines},
                       {"summary", found.summary},
                       {"status", found.status},
                       {"groups", JsonRounds(read.names, read.rounds)},
                       {"tables", checked.rules ? checked.rules->tables : read.tables},
                       {"firstRound", read.firstRound}};
        opened["byPerson"] = ByPerson(read.names, read.rounds, opened["firstRound"].get<int>());
        return opened;
    } catch (const RuleLineError& error) {
        // The line belongs to the rule's field, but the people come from the opened plan, so the
        // message names that plan as well.
        return Message(RuleLabel(error.file) + ", line " + std::to_string(error.line) + ": " + error.reason +
                           " (for the people of " + name + ")",
                       RuleLabel(error.file), error.line);
    } catch (const PlanFileError& error) {
        return Message(error.what(), "Open plan");
    }
}
