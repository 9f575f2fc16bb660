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

// "R: name, name": who sits out round R.
std::vector<std::pair<int, int>> ReadAbsent(const std::string& file, const NumberOf& numberOf, PlanRules& rules)
{
    std::vector<std::pair<int, int>> lineOfRound;  // the line of each round's absences
    rules.absent.assign(static_cast<std::size_t>(rules.rounds), {});
    for (const auto& [line, text] : LinesOf(file)) {
        const std::string where = Where(file, line);
        std::string_view rest = text;
        const auto round = TakeNumber(rest);
        if (!round || rest.empty() || rest.front() != ':')
            throw PlanFileError(where + "expected 'R: name, name', the round R counted from 1");
        if (*round < 1 || *round > rules.rounds) {
            throw PlanFileError(where + "round " + Grouped(*round) + ", but the plan has " +
                                Counted(rules.rounds, "round", "rounds"));
        }
        auto& out = rules.absent[static_cast<std::size_t>(*round - 1)];
        for (const std::string& name : NamesOfLine(Trimmed(rest.substr(1)), where)) {
            const int p = PersonNamed(numberOf, name, where);
            if (std::find(out.begin(), out.end(), p) != out.end())
                throw PlanFileError(where + "'" + name + "' sits out round " + Grouped(*round) + " twice");
            out.push_back(p);
        }
        lineOfRound.emplace_back(static_cast<int>(*round - 1), line);
    }
    return lineOfRound;
}

// "name,category": the categories numbered in the order they first come; their names.
std::vector<std::string> ReadBalance(const std::string& file, const NumberOf& numberOf, PlanRules& rules)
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
    std::vector<std::string> names(categories.size());
    for (const auto& [name, c] : categories) names[static_cast<std::size_t>(c)] = name;
    return names;
}

// A set kept together, with the line that asks for it and whether other lines' sets joined it.
struct KeptTogether {
    int line = 0;
    std::vector<int> set;
    bool joined = false;
};

// Sets kept together that share a person are one set: each is kept with the other's people too.
// Each union keeps the line of the last set that joined it, the one that made it what it is.
std::vector<KeptTogether> Unions(const std::vector<std::pair<int, std::vector<int>>>& sets)
{
    std::vector<KeptTogether> unions;
    for (const auto& [line, set] : sets) {
        KeptTogether joined{line, set, false};
        for (auto other = unions.begin(); other != unions.end();) {
            const bool shares = std::any_of(set.begin(), set.end(), [&](int p) {
                return std::find(other->set.begin(), other->set.end(), p) != other->set.end();
            });
            if (!shares) {
                ++other;
                continue;
            }
            for (const int p : other->set) {
                if (std::find(joined.set.begin(), joined.set.end(), p) == joined.set.end()) joined.set.push_back(p);
            }
            joined.joined = true;
            other = unions.erase(other);
        }
        unions.push_back(std::move(joined));
    }
    std::sort(unions.begin(), unions.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    return unions;
}

int PresentOf(const PlanRules& rules, int r, const std::vector<int>& set)
{
    return static_cast<int>(std::count_if(set.begin(), set.end(), [&](int p) { return rules.Present(r, p); }));
}

// A set kept together sits in one group, which holds at most the ceiling of its share of each
// category: more of one category kept together than that cannot be balanced.
void RefuseTogetherUnbalanced(const PlanRules& rules, const std::vector<std::string>& categories, int r,
                              const std::vector<int>& sizes, const std::vector<int>& set, const std::string& where)
{
    if (rules.category.empty()) return;
    const std::vector<int> present = rules.PresentIn(r);
    const std::int64_t largest = *std::max_element(sizes.begin(), sizes.end());
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const auto ofCategory = [&](int p) {
            return rules.category[static_cast<std::size_t>(p)] == static_cast<int>(c);
        };
        const std::int64_t share = std::count_if(present.begin(), present.end(), ofCategory);
        const std::int64_t kept =
            std::count_if(set.begin(), set.end(), [&](int p) { return ofCategory(p) && rules.Present(r, p); });
        const std::int64_t most = (largest * share + static_cast<std::int64_t>(present.size()) - 1) /
                                  static_cast<std::int64_t>(present.size());
        if (kept > most) {
            throw PlanFileError(where + Grouped(kept) + " of category '" + categories[c] +
                                "' kept together, but in round " + Grouped(r + 1) + " a group of " + Grouped(largest) +
                                " holds at most " + Grouped(most) + " of its " + Grouped(share) + " present");
        }
    }
}

// The rules that no plan can keep, refused at the line that asks for them.
void RefuseTheImpossible(const PlanRules& rules, const RuleSources& sources, const std::vector<std::string>& categories,
                         const std::vector<std::pair<int, std::vector<int>>>& apart,
                         const std::vector<KeptTogether>& together, const std::vector<std::pair<int, int>>& absentLines)
{
    for (int r = 0; r < rules.rounds; ++r) {
        const int present = static_cast<int>(rules.PresentIn(r).size());
        const auto sizes = RoundGroupSizes(present, rules.size, rules.smaller);
        const std::string round = "round " + Grouped(r + 1);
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
        for (const auto& [line, set, joined] : together) {
            const int kept = PresentOf(rules, r, set);
            const int largest = *std::max_element(sizes->begin(), sizes->end());
            if (kept > largest) {
                throw PlanFileError(Where(*sources.together, line) + Grouped(kept) + " people kept together" +
                                    (joined ? " (with the sets that share a person with this one)" : "") + ", but " +
                                    round + "'s largest group holds " + Grouped(largest));
            }
            RefuseTogetherUnbalanced(rules, categories, r, *sizes, set, Where(*sources.together, line));
        }
    }
    const std::vector<Bond> bonds = BondsOf(rules);
    for (const auto& [line, set, joined] : together) {
        for (const int a : set) {
            for (const int b : set) {
                if (a != b && bonds[static_cast<std::size_t>(a * rules.people + b)] == Bond::Apart)
                    throw PlanFileError(Where(*sources.together, line) + "a pair kept together" +
                                        (joined ? " (with the sets that share a person with this one)" : "") +
                                        " is kept apart too");
            }
        }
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
                    std::vector<PlanRound> history, int firstRound)
{
    PlanRules rules;
    rules.firstRound = firstRound;
    rules.people = static_cast<int>(names.size());
    rules.size = size;
    rules.rounds = rounds;
    rules.smaller = sources.smaller;
    rules.tables = sources.tables;
    rules.history = std::move(history);
    NumberOf numberOf;
    for (std::size_t p = 0; p < names.size(); ++p) numberOf.emplace(names[p], static_cast<int>(p));
    std::vector<std::pair<int, std::vector<int>>> apart;
    std::vector<KeptTogether> together;
    std::vector<std::pair<int, int>> absentLines;
    if (sources.apart) apart = ReadSets(*sources.apart, numberOf);
    if (sources.together) together = Unions(ReadSets(*sources.together, numberOf));
    if (sources.absent) absentLines = ReadAbsent(*sources.absent, numberOf, rules);
    std::vector<std::string> categories;
    if (sources.balance) categories = ReadBalance(*sources.balance, numberOf, rules);
    for (const auto& [line, set] : apart) rules.apart.push_back(set);
    for (const KeptTogether& kept : together) rules.together.push_back(kept.set);
    RefuseTheImpossible(rules, sources, categories, apart, together, absentLines);
    return rules;
}

void RefuseUnseatableTables(const PlanRules& rules)
{
    if (!rules.tables) return;
    const auto sizes = rules.SizesOfRounds();
    if (!sizes) return;
    const int allowed = rules.TableVisitsOfSizes();
    std::size_t tables = 0;
    for (const auto& round : *sizes) tables = std::max(tables, round.size());
    for (std::size_t table = 0; table < tables; ++table) {
        // The seats of the table over the rounds, and how many of them the people can fill: each as
        // often as allowed, and at most once a round they are present in that has the table.
        std::int64_t seats = 0, fillable = 0;
        std::vector<int> rounds(static_cast<std::size_t>(rules.people), 0);
        for (std::size_t r = 0; r < sizes->size(); ++r) {
            if (table >= (*sizes)[r].size()) continue;
            seats += (*sizes)[r][table];
            for (const int p : rules.PresentIn(static_cast<int>(r))) ++rounds[static_cast<std::size_t>(p)];
        }
        for (const int attended : rounds) fillable += std::min(attended, allowed);
        if (seats > fillable) {
            throw PlanFileError(
                "--tables: table " + Grouped(static_cast<std::int64_t>(table) + 1) + " seats " + Grouped(seats) +
                " over the " + Counted(rules.rounds, "round", "rounds") +
                " (the larger groups sit at the first tables), but the people present can fill only " +
                Grouped(fillable) + " of them, sitting there " +
                (allowed == 1 ? std::string("once each") : "at most " + Grouped(allowed) + " times each"));
        }
    }
}
