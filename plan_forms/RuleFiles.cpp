// The rule files line by line, the names looked up, and the refusals before any search.
#include "plan_forms/RuleFiles.h"
#include "plan_forms/CsvCell.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>

#include "plan_core/Limits.h"
#include "plan_core/PlanCheck.h"
#include "plan_core/RuleConflicts.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"
#include "platform/Utf8.h"

namespace {

using NumberOf = std::map<std::string, int, std::less<>>;

// One rule text being read: which it is, the name its messages go by, and its text.
struct Source {
    RuleFile file;
    std::string where;
    std::string text;

    [[noreturn]] void Refuse(int line, const std::string& reason) const
    {
        throw RuleLineError(file, where, line, reason);
    }
};

// The names of a line separated by commas, or the first fault of one. A line with a double quote is
// read as a CSV row, as a spreadsheet saves it: "Smith, Ann" is one name.
std::vector<std::string> NamesOrFault(std::string_view line, std::string& fault)
{
    std::vector<std::string> names;
    if (line.find('"') != std::string_view::npos) {
        const auto cells = CsvCells(line);
        if (!cells) {
            fault = "a double quote that is not closed";
            return {};
        }
        for (const std::string& cell : *cells) {
            const std::string_view name = Trimmed(cell);
            if (const auto why = NameFault(name)) {
                fault = *why;
                return {};
            }
            names.emplace_back(name);
        }
        return names;
    }
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        const std::string_view name = Trimmed(line.substr(start, comma - start));
        if (const auto why = NameFault(name)) {
            fault = *why;
            return {};
        }
        names.emplace_back(name);
        start = comma + 1;
    }
    return names;
}

std::vector<std::string> NamesAt(std::string_view line, const Source& source, int number)
{
    std::string fault;
    std::vector<std::string> names = NamesOrFault(line, fault);
    if (!fault.empty()) source.Refuse(number, fault);
    return names;
}

// Each line of the text with its number, blanks trimmed; a blank line, or bytes that are not
// UTF-8, refused as in a names file.
std::vector<std::pair<int, std::string>> LinesOf(const Source& source)
{
    std::vector<std::pair<int, std::string>> lines;
    Lines reader(WithoutByteOrderMark(source.text));
    for (std::string_view line; reader.Next(line);) {
        if (!platform::IsUtf8(line)) source.Refuse(reader.Number(), "not UTF-8");
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) source.Refuse(reader.Number(), "a blank line");
        lines.emplace_back(reader.Number(), std::string(trimmed));
    }
    return lines;
}

int PersonNamed(const NumberOf& numberOf, const std::string& name, const Source& source, int line)
{
    const auto found = numberOf.find(name);
    if (found == numberOf.end()) source.Refuse(line, "'" + NameInMessage(name) + "' is not among the people");
    return found->second;
}

// Sets of two or more people, one a line, nobody twice in a line.
std::vector<std::pair<int, std::vector<int>>> ReadSets(const Source& source, const NumberOf& numberOf)
{
    std::vector<std::pair<int, std::vector<int>>> sets;
    for (const auto& [line, text] : LinesOf(source)) {
        std::vector<int> set;
        for (const std::string& name : NamesAt(text, source, line)) {
            const int p = PersonNamed(numberOf, name, source, line);
            if (std::find(set.begin(), set.end(), p) != set.end())
                source.Refuse(line, "'" + NameInMessage(name) + "' twice in one line");
            set.push_back(p);
        }
        if (set.size() < 2) source.Refuse(line, "a line names two people or more, separated by commas");
        sets.emplace_back(line, std::move(set));
    }
    return sets;
}

// The round R of an absence line as the plan numbers it, on from the earlier rounds' last
// (rules.firstRound): an index of the new rounds, or the reason it is none.
std::int64_t NewRoundOf(std::int64_t round, const PlanRules& rules, const Source& source, int line)
{
    const auto earlier = static_cast<std::int64_t>(rules.firstRound) - 1;
    const std::string from = earlier == 0 ? "" : "; the new rounds are numbered from " + Grouped(earlier + 1);
    if (round >= 1 && round <= earlier) {
        source.Refuse(line, "round " + Grouped(round) +
                                (earlier == 1 ? " is the earlier round"
                                              : " is one of the earlier rounds (1 to " + Grouped(earlier) + ")") +
                                from);
    }
    if (round < 1) source.Refuse(line, "round " + Grouped(round) + ": rounds are numbered from 1" + from);
    if (round > earlier + rules.rounds) {
        // Without --rounds the rounds reach as far as a plan can have them: that is the limit, not a
        // count of the plan's.
        const std::string after = "rounds " + Grouped(earlier + 1) + " to " + Grouped(earlier + rules.rounds);
        if (rules.rounds >= limits::MostRounds) {
            source.Refuse(line, "round " + Grouped(round) + ", but a plan has at most " +
                                    Counted(limits::MostRounds, "round", "rounds") +
                                    (earlier == 0 ? "" : " after the earlier ones, " + after));
        }
        source.Refuse(line, "round " + Grouped(round) + ", but the plan has " +
                                (earlier == 0 ? Counted(rules.rounds, "round", "rounds") : after));
    }
    return round - earlier - 1;
}

// "R: name, name": who sits out round R, numbered as the plan prints it (after an earlier plan's
// rounds, on from its last).
std::vector<std::pair<int, int>> ReadAbsent(const Source& source, const NumberOf& numberOf, PlanRules& rules)
{
    std::vector<std::pair<int, int>> lineOfRound;  // the line of each new round's absences
    rules.absent.assign(static_cast<std::size_t>(rules.rounds), {});
    for (const auto& [line, text] : LinesOf(source)) {
        std::string_view rest = text;
        const auto round = TakeNumber(rest);
        if (!round || rest.empty() || rest.front() != ':')
            source.Refuse(line, "expected 'R: name, name', the round R as the plan numbers it");
        const std::int64_t index = NewRoundOf(*round, rules, source, line);
        auto& out = rules.absent[static_cast<std::size_t>(index)];
        for (const std::string& name : NamesAt(Trimmed(rest.substr(1)), source, line)) {
            const int p = PersonNamed(numberOf, name, source, line);
            if (std::find(out.begin(), out.end(), p) != out.end())
                source.Refuse(line, "'" + NameInMessage(name) + "' sits out round " + Grouped(*round) + " twice");
            out.push_back(p);
        }
        lineOfRound.emplace_back(static_cast<int>(index), line);
    }
    return lineOfRound;
}

// "name,category": the categories numbered in the order they first come; their names.
std::vector<std::string> ReadBalance(const Source& source, const NumberOf& numberOf, PlanRules& rules)
{
    rules.category.assign(static_cast<std::size_t>(rules.people), -1);
    std::map<std::string, int> categories;
    for (const auto& [line, text] : LinesOf(source)) {
        // A line that ends at its comma names nobody's category: say so, not "an empty name".
        const std::size_t comma = text.find(',');
        if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
            text.find_first_not_of(" \t\r", comma + 1) == std::string::npos)
            source.Refuse(line, "an empty category");
        const std::vector<std::string> cells = NamesAt(text, source, line);
        if (cells.size() != 2) source.Refuse(line, "expected 'name,category'");
        const int p = PersonNamed(numberOf, cells[0], source, line);
        if (rules.category[static_cast<std::size_t>(p)] >= 0)
            source.Refuse(line, "'" + NameInMessage(cells[0]) + "' has a category already");
        const int next = static_cast<int>(categories.size());
        rules.category[static_cast<std::size_t>(p)] = categories.emplace(cells[1], next).first->second;
    }
    std::vector<std::string> names(categories.size());
    for (const auto& [name, c] : categories) names[static_cast<std::size_t>(c)] = name;
    return names;
}

using SetLines = std::vector<std::pair<int, std::vector<int>>>;

// The line of the first of sets kept together (indices into together), or the first line.
int LineOfSets(const SetLines& together, const std::vector<int>& sets)
{
    if (!sets.empty()) return together[static_cast<std::size_t>(sets.front())].first;
    return together.empty() ? 1 : together.front().first;
}

std::string NameOf(const std::vector<std::string>& names, int person)
{
    return NameInMessage(names[static_cast<std::size_t>(person)]);
}

// The sources of the rules, each set's line, and the people's names: what a conflict is told with.
struct RuleLines {
    const PlanRules& rules;
    const std::vector<std::string>& names;
    const std::optional<Source>& absent;
    const Source& apartSource;
    const Source& togetherSource;
    const SetLines& apart;
    const SetLines& together;
    const std::vector<std::pair<int, int>>& absentLines;

    // The conflict in words, refused at the line that asks for it.
    [[noreturn]] void Refuse(const RuleConflict& conflict) const
    {
        const auto earlier = static_cast<std::int64_t>(rules.firstRound) - 1;
        const std::string round = "round " + Grouped(earlier + conflict.round + 1);
        const int setLine = LineOfSets(together, conflict.togetherSets);
        switch (conflict.kind) {
            case RuleConflict::KeptBothWays:
                togetherSource.Refuse(setLine, "a pair kept together is kept apart too");
            case RuleConflict::NoSplit: {
                int line = 1;
                for (const auto& [absentRound, at] : absentLines) line = absentRound == conflict.round ? at : line;
                const std::string reason =
                    "the " + Counted(conflict.count, "person", "people") + " present in " + round +
                    (conflict.count == 1 ? " does" : " do") + " not split into groups of " + Grouped(rules.size) +
                    (rules.smaller ? " and " + Grouped(rules.size - 1) : " and " + Grouped(rules.size + 1));
                throw RuleLineError(RuleFile::Absent, absent ? absent->where : "--absent", line, reason);
            }
            case RuleConflict::ApartOverGroups:
                apartSource.Refuse(apart[static_cast<std::size_t>(conflict.apartSet)].first,
                                   Grouped(conflict.count) + " people kept apart, but " + round + " has only " +
                                       Counted(conflict.groups, "group", "groups"));
            case RuleConflict::TogetherOverGroup:
                togetherSource.Refuse(setLine, Grouped(conflict.count) + " people kept together, but " + round +
                                                   "'s largest group holds " + Grouped(conflict.largest));
            case RuleConflict::JoinedApart:
                togetherSource.Refuse(
                    setLine, "'" + NameOf(names, conflict.people[0]) + "' and '" + NameOf(names, conflict.people[1]) +
                                 "' are kept apart, but the sets kept together join them in " + round);
            case RuleConflict::UnitsFitNoSizes:
                togetherSource.Refuse(setLine,
                                      "the sets kept together fit no groups of " + round + ", however the sizes grow");
            case RuleConflict::UnitOverGroup:
                togetherSource.Refuse(setLine, Grouped(conflict.count) +
                                                   " people kept together with the sets that share a person with this "
                                                   "one, but " +
                                                   round + "'s largest group holds " + Grouped(conflict.largest));
            case RuleConflict::CategoryOverShare:
                togetherSource.Refuse(
                    setLine, Grouped(conflict.count) + " of category '" +
                                 NameInMessage(rules.categoryNames[static_cast<std::size_t>(conflict.category)]) +
                                 "' kept together, but in " + round + " a group of " + Grouped(conflict.largest) +
                                 " holds at most " + Grouped(conflict.most) + " of its " + Grouped(conflict.share) +
                                 " present");
        }
        throw PlanFileError("an unknown conflict of the rules");
    }
};

}  // namespace

std::vector<std::string> NamesOfLine(std::string_view line, const std::string& where)
{
    std::string fault;
    std::vector<std::string> names = NamesOrFault(line, fault);
    if (!fault.empty()) throw PlanFileError(where + fault);
    return names;
}

PlanRules RulesOfTexts(const RuleTexts& texts, const std::vector<std::string>& names, int size, int rounds,
                       std::vector<PlanRound> history, std::optional<int> firstRound, std::optional<int> judged)
{
    PlanRules rules;
    rules.firstRound = firstRound.value_or(static_cast<int>(history.size()) + 1);
    rules.people = static_cast<int>(names.size());
    rules.size = size;
    rules.rounds = rounds;
    rules.smaller = texts.smaller;
    rules.tables = texts.tables;
    rules.history = std::move(history);
    NumberOf numberOf;
    for (std::size_t p = 0; p < names.size(); ++p) numberOf.emplace(names[p], static_cast<int>(p));
    const auto source = [](RuleFile file, const std::optional<RuleText>& text) {
        return text ? std::optional<Source>(Source{file, text->where, text->text}) : std::nullopt;
    };
    const auto apart = source(RuleFile::Apart, texts.apart), together = source(RuleFile::Together, texts.together),
               absent = source(RuleFile::Absent, texts.absent), balance = source(RuleFile::Balance, texts.balance);
    std::vector<std::pair<int, std::vector<int>>> apartSets, togetherSets;
    std::vector<std::pair<int, int>> absentLines;
    if (apart) apartSets = ReadSets(*apart, numberOf);
    if (together) togetherSets = ReadSets(*together, numberOf);
    if (absent) absentLines = ReadAbsent(*absent, numberOf, rules);
    if (balance) rules.categoryNames = ReadBalance(*balance, numberOf, rules);
    for (const auto& [line, set] : apartSets) rules.apart.push_back(set);
    for (const auto& [line, set] : togetherSets) rules.together.push_back(set);
    // Only a text that has lines can be refused at one, so the sources of no text are never named.
    rules.rounds = std::min(rounds, judged.value_or(rounds));
    const Source apartSource = apart.value_or(Source{RuleFile::Apart, "--apart", {}});
    const Source togetherSource = together.value_or(Source{RuleFile::Together, "--together", {}});
    const std::vector<RuleConflict> conflicts = ConflictsOfRules(rules);
    if (!conflicts.empty()) {
        RuleLines{rules, names, absent, apartSource, togetherSource, apartSets, togetherSets, absentLines}.Refuse(
            conflicts.front());
    }
    rules.rounds = rounds;
    return rules;
}

RuleTexts TextsOfFiles(const RuleSources& sources)
{
    const auto read = [](const std::optional<std::string>& file) {
        return file ? std::optional<RuleText>(RuleText{*file, ReadTextFile(*file)}) : std::nullopt;
    };
    return {read(sources.apart),   read(sources.together), read(sources.absent),
            read(sources.balance), sources.tables,         sources.smaller};
}

PlanRules ReadRules(const RuleSources& sources, const std::vector<std::string>& names, int size, int rounds,
                    std::vector<PlanRound> history, std::optional<int> firstRound)
{
    return RulesOfTexts(TextsOfFiles(sources), names, size, rounds, std::move(history), firstRound);
}

std::vector<PlanRound> EarlierRounds(const ReadPlan& earlier, const std::vector<std::string>& names)
{
    std::map<std::string, int, std::less<>> numberOf;
    for (std::size_t p = 0; p < names.size(); ++p) numberOf.emplace(names[p], static_cast<int>(p));
    std::vector<PlanRound> history;
    for (const PlanRound& round : earlier.rounds) {
        PlanRound kept;
        for (const PlanGroup& group : round) {
            PlanGroup still;
            for (const int p : group) {
                const auto found = numberOf.find(earlier.names[static_cast<std::size_t>(p)]);
                if (found != numberOf.end()) still.push_back(found->second);
            }
            kept.push_back(std::move(still));
        }
        history.push_back(std::move(kept));
    }
    return history;
}

PlanRules RulesOfSavedPlan(RuleTexts texts, const ReadPlan& plan, std::optional<int> size,
                           const std::vector<PlanRound>& earlier, std::optional<int> next)
{
    const int firstRound = plan.firstRound > 1 || !next ? plan.firstRound : *next;
    texts.smaller = texts.smaller || (plan.claimed && plan.claimed->smaller);
    texts.tables = texts.tables || plan.tables;
    // The absences are read as a plan made without --rounds reads them, for any round it could have
    // had, and those past its last round are dropped: the plan ended before them, and nothing is
    // refused for them.
    const int rounds = static_cast<int>(plan.rounds.size());
    const int reach = texts.absent ? std::max(rounds, limits::MostRounds) : rounds;
    const auto rulesOfSize = [&](int of) {
        return RulesOfFirstRounds(RulesOfTexts(texts, plan.names, of, reach, earlier, firstRound, rounds), rounds);
    };
    if (size) return rulesOfSize(*size);
    if (plan.claimed) return rulesOfSize(plan.claimed->size);
    const auto sizesAsRulesSay = [&](const PlanRules& rules) {
        const std::vector<RuleFault> faults = CheckRules(rules, plan.rounds);
        return std::none_of(faults.begin(), faults.end(),
                            [](const RuleFault& f) { return f.kind == RuleFault::WrongSizes; });
    };
    std::size_t least = SIZE_MAX, most = 0;
    for (const PlanRound& round : plan.rounds) {
        for (const PlanGroup& group : round) least = std::min(least, group.size()), most = std::max(most, group.size());
    }
    const int first = static_cast<int>(texts.smaller ? most : least);
    std::optional<PlanRules> firstRules;
    std::exception_ptr firstError;  // the refusal as it was thrown, a RuleLineError kept as one
    try {
        firstRules = rulesOfSize(first);
        if (sizesAsRulesSay(*firstRules)) return *firstRules;
    } catch (const PlanFileError&) {
        firstError = std::current_exception();
    }
    const auto otherSizeFits = [&](int skipped) -> std::optional<PlanRules> {
        for (int other = std::max<int>(2, static_cast<int>(least)); other <= static_cast<int>(most); ++other) {
            if (other == skipped) continue;
            try {
                PlanRules rules = rulesOfSize(other);
                if (sizesAsRulesSay(rules)) return rules;
            } catch (const PlanFileError&) {
                // A size whose rules no plan can keep is not the plan's.
            }
        }
        return std::nullopt;
    };
    if (auto fits = otherSizeFits(first)) return *fits;
    // Groups of S and S - 1 that only smaller groups make: the text form under rules and CSV do not
    // say that the plan was made with them, as JSON does.
    if (!texts.smaller) {
        texts.smaller = true;
        if (auto fits = otherSizeFits(0)) return *fits;
    }
    if (firstError) std::rethrow_exception(firstError);
    return *firstRules;
}
