// The rule files line by line, the names looked up, and the refusals before any search.
#include "plan_forms/RuleFiles.h"

#include <algorithm>
#include <map>

#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"
#include "platform/Utf8.h"

namespace {

using NumberOf = std::map<std::string, int, std::less<>>;

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Each line of the file with its number, blanks trimmed; a blank line, or bytes that are not
// UTF-8, refused as in a names file.
std::vector<std::pair<int, std::string>> LinesOf(const std::string& file)
{
    const std::string text = ReadTextFile(file);
    std::vector<std::pair<int, std::string>> lines;
    Lines reader(WithoutByteOrderMark(text));
    for (std::string_view line; reader.Next(line);) {
        const std::string where = Where(file, reader.Number());
        if (!platform::IsUtf8(line)) throw PlanFileError(where + "not UTF-8");
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) throw PlanFileError(where + "a blank line");
        lines.emplace_back(reader.Number(), std::string(trimmed));
    }
    return lines;
}

int PersonNamed(const NumberOf& numberOf, const std::string& name, const std::string& where)
{
    const auto found = numberOf.find(name);
    if (found == numberOf.end()) throw PlanFileError(where + "'" + name + "' is not among the people");
    return found->second;
}

// Sets of two or more people, one a line, nobody twice in a line.
std::vector<std::pair<int, std::vector<int>>> ReadSets(const std::string& file, const NumberOf& numberOf)
{
    std::vector<std::pair<int, std::vector<int>>> sets;
    for (const auto& [line, text] : LinesOf(file)) {
        const std::string where = Where(file, line);
        std::vector<int> set;
        for (const std::string& name : NamesOfLine(text, where)) {
            const int p = PersonNamed(numberOf, name, where);
            if (std::find(set.begin(), set.end(), p) != set.end())
                throw PlanFileError(where + "'" + name + "' twice in one line");
            set.push_back(p);
        }
        if (set.size() < 2) throw PlanFileError(where + "a line names two people or more, separated by commas");
        sets.emplace_back(line, std::move(set));
    }
    return sets;
}

// The round R of an absence line as the plan numbers it, after the earlier rounds: an index of the
// new rounds, or the reason it is none.
std::int64_t NewRoundOf(std::int64_t round, const PlanRules& rules, const std::string& where)
{
    const auto earlier = static_cast<std::int64_t>(rules.history.size());
    const std::string from = "; the new rounds are numbered from " + Grouped(earlier + 1);
    if (round >= 1 && round <= earlier) {
        throw PlanFileError(
            where + "round " + Grouped(round) +
            (earlier == 1 ? " is the earlier round" : " is one of the earlier rounds (1 to " + Grouped(earlier) + ")") +
            from);
    }
    if (round < 1 || round > earlier + rules.rounds) {
        throw PlanFileError(where + "round " + Grouped(round) + ", but the plan has " +
                            (earlier == 0
                                 ? Counted(rules.rounds, "round", "rounds")
                                 : "rounds " + Grouped(earlier + 1) + " to " + Grouped(earlier + rules.rounds)));
    }
    return round - earlier - 1;
}

// "R: name, name": who sits out round R, numbered as the plan prints it (after an earlier plan's
// rounds, on from its last).
std::vector<std::pair<int, int>> ReadAbsent(const std::string& file, const NumberOf& numberOf, PlanRules& rules)
{
    std::vector<std::pair<int, int>> lineOfRound;  // the line of each new round's absences
    rules.absent.assign(static_cast<std::size_t>(rules.rounds), {});
    for (const auto& [line, text] : LinesOf(file)) {
        const std::string where = Where(file, line);
        std::string_view rest = text;
        const auto round = TakeNumber(rest);
        if (!round || rest.empty() || rest.front() != ':')
            throw PlanFileError(where + "expected 'R: name, name', the round R as the plan numbers it");
        const std::int64_t index = NewRoundOf(*round, rules, where);
        auto& out = rules.absent[static_cast<std::size_t>(index)];
        for (const std::string& name : NamesOfLine(Trimmed(rest.substr(1)), where)) {
            const int p = PersonNamed(numberOf, name, where);
            if (std::find(out.begin(), out.end(), p) != out.end())
                throw PlanFileError(where + "'" + name + "' sits out round " + Grouped(*round) + " twice");
            out.push_back(p);
        }
        lineOfRound.emplace_back(static_cast<int>(index), line);
    }
    return lineOfRound;
}

// "name,category": the categories numbered in the order they first come.
void ReadBalance(const std::string& file, const NumberOf& numberOf, PlanRules& rules)
{
    rules.category.assign(static_cast<std::size_t>(rules.people), -1);
    std::map<std::string, int> categories;
    for (const auto& [line, text] : LinesOf(file)) {
        const std::string where = Where(file, line);
        const std::vector<std::string> cells = NamesOfLine(text, where);
        if (cells.size() != 2) throw PlanFileError(where + "expected 'name,category'");
        const int p = PersonNamed(numberOf, cells[0], where);
        if (rules.category[static_cast<std::size_t>(p)] >= 0)
            throw PlanFileError(where + "'" + cells[0] + "' has a category already");
        const int next = static_cast<int>(categories.size());
        rules.category[static_cast<std::size_t>(p)] = categories.emplace(cells[1], next).first->second;
    }
}

int PresentOf(const PlanRules& rules, int r, const std::vector<int>& set)
{
    return static_cast<int>(std::count_if(set.begin(), set.end(), [&](int p) { return rules.Present(r, p); }));
}

// The line of the first set kept together that holds someone of people, or the first line.
int LineHolding(const std::vector<std::pair<int, std::vector<int>>>& together, const std::vector<int>& people)
{
    for (const auto& [line, set] : together) {
        for (const int p : set) {
            if (std::find(people.begin(), people.end(), p) != people.end()) return line;
        }
    }
    return together.empty() ? 1 : together.front().first;
}

// Where the sets kept together of round r, joined where they share a person, hold two people kept
// apart, or fit no sizes of the round's number of groups (fit false): refused at a set's line.
void RefuseUnfitSets(const PlanRules& rules, const std::vector<std::string>& names, const RuleSources& sources,
                     const std::vector<std::pair<int, std::vector<int>>>& together, int r, bool fit,
                     const std::string& round)
{
    const auto units = rules.UnitsIn(r);
    if (units.empty()) return;
    for (const auto& unit : units) {
        for (const auto& set : rules.apart) {
            std::vector<int> both;
            for (const int p : unit) {
                if (std::find(set.begin(), set.end(), p) != set.end()) both.push_back(p);
            }
            if (both.size() < 2) continue;
            throw PlanFileError(Where(*sources.together, LineHolding(together, both)) + "'" +
                                names[static_cast<std::size_t>(both[0])] + "' and '" +
                                names[static_cast<std::size_t>(both[1])] +
                                "' are kept apart, but the sets kept together join them in " + round);
        }
    }
    if (fit) return;
    std::vector<int> everyone;
    for (const auto& unit : units) everyone.insert(everyone.end(), unit.begin(), unit.end());
    throw PlanFileError(Where(*sources.together, LineHolding(together, everyone)) +
                        "the sets kept together fit no groups of " + round + ", however the sizes grow");
}

// The rules that no plan can keep, refused at the line that asks for them.
void RefuseTheImpossible(const PlanRules& rules, const std::vector<std::string>& names, const RuleSources& sources,
                         const std::vector<std::pair<int, std::vector<int>>>& apart,
                         const std::vector<std::pair<int, std::vector<int>>>& together,
                         const std::vector<std::pair<int, int>>& absentLines)
{
    const std::vector<Bond> bonds = BondsOf(rules);
    for (const auto& [line, set] : together) {
        for (const int a : set) {
            for (const int b : set) {
                if (a != b && bonds[static_cast<std::size_t>(a * rules.people + b)] == Bond::Apart)
                    throw PlanFileError(Where(*sources.together, line) + "a pair kept together is kept apart too");
            }
        }
    }
    const auto earlier = static_cast<std::int64_t>(rules.history.size());
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    for (int r = 0; r < rules.rounds; ++r) {
        const int present = static_cast<int>(rules.PresentIn(r).size());
        const auto sizes = RoundGroupSizes(present, rules.size, rules.smaller);
        const std::string round = "round " + Grouped(earlier + r + 1);
        if (!sizes) {
            int line = 1;
            for (const auto& [absentRound, at] : absentLines) line = absentRound == r ? at : line;
            throw PlanFileError(
                Where(sources.absent.value_or("--absent"), line) + "the " + Counted(present, "person", "people") +
                " present in " + round + " do not split into groups of " + Grouped(rules.size) +
                (rules.smaller ? " and " + Grouped(rules.size - 1) : " and " + Grouped(rules.size + 1)));
        }
        for (const auto& [line, set] : apart) {
            const int kept = PresentOf(rules, r, set);
            if (kept > static_cast<int>(sizes->size())) {
                throw PlanFileError(Where(*sources.apart, line) + Grouped(kept) + " people kept apart, but " + round +
                                    " has only " + Counted(static_cast<int>(sizes->size()), "group", "groups"));
            }
        }
        for (const auto& [line, set] : together) {
            const int kept = PresentOf(rules, r, set);
            const int largest = *std::max_element(sizes->begin(), sizes->end());
            if (kept > largest) {
                throw PlanFileError(Where(*sources.together, line) + Grouped(kept) + " people kept together, but " +
                                    round + "'s largest group holds " + Grouped(largest));
            }
        }
        RefuseUnfitSets(rules, names, sources, together, r, shapes[static_cast<std::size_t>(r)].has_value(), round);
    }
}

}  // namespace

std::vector<std::string> NamesOfLine(std::string_view line, const std::string& where)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        const std::string_view name = Trimmed(line.substr(start, comma - start));
        if (const auto fault = NameFault(name)) throw PlanFileError(where + *fault);
        names.emplace_back(name);
        start = comma + 1;
    }
    return names;
}

PlanRules ReadRules(const RuleSources& sources, const std::vector<std::string>& names, int size, int rounds,
                    std::vector<PlanRound> history)
{
    PlanRules rules;
    rules.people = static_cast<int>(names.size());
    rules.size = size;
    rules.rounds = rounds;
    rules.smaller = sources.smaller;
    rules.tables = sources.tables;
    rules.history = std::move(history);
    NumberOf numberOf;
    for (std::size_t p = 0; p < names.size(); ++p) numberOf.emplace(names[p], static_cast<int>(p));
    std::vector<std::pair<int, std::vector<int>>> apart, together;
    std::vector<std::pair<int, int>> absentLines;
    if (sources.apart) apart = ReadSets(*sources.apart, numberOf);
    if (sources.together) together = ReadSets(*sources.together, numberOf);
    if (sources.absent) absentLines = ReadAbsent(*sources.absent, numberOf, rules);
    if (sources.balance) ReadBalance(*sources.balance, numberOf, rules);
    for (const auto& [line, set] : apart) rules.apart.push_back(set);
    for (const auto& [line, set] : together) rules.together.push_back(set);
    RefuseTheImpossible(rules, names, sources, apart, together, absentLines);
    return rules;
}
