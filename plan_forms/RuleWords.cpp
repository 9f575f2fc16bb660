// The rules of a plan, and a broken rule, in words.
#include "plan_forms/RuleWords.h"

#include <algorithm>

#include "plan_forms/Names.h"
#include "plan_forms/Words.h"

namespace {

std::string Quoted(const std::vector<std::string>& names, int p)
{
    return p >= 0 && static_cast<std::size_t>(p) < names.size()
               ? "'" + NameInMessage(names[static_cast<std::size_t>(p)]) + "'"
               : "person " + std::to_string(p + 1);
}

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string Ordinal(std::int64_t n)
{
    const std::int64_t tens = n % 100, ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return Grouped(n) + suffix;
}

// A round's group sizes, the largest first, in words: "groups of 4, 4, 2", and for many groups
// "50 groups of 4 and 50 of 2"; without the word groups where it was said before ("4, 3, 3").
std::string SizesInWords(const std::vector<int>& sizes, bool sayGroups)
{
    constexpr std::size_t MostListed = 8;
    std::string words;
    if (sizes.size() <= MostListed) {
        for (const int size : sizes) words += (words.empty() ? "" : ", ") + Grouped(size);
        return (sayGroups ? "groups of " : "") + words;
    }
    for (std::size_t g = 0; g < sizes.size();) {
        std::size_t next = g;
        while (next < sizes.size() && sizes[next] == sizes[g]) ++next;
        const int count = static_cast<int>(next - g);
        words += (words.empty() ? "" : " and ") + Grouped(count) +
                 (words.empty() && sayGroups ? (count == 1 ? " group" : " groups") : "") + " of " + Grouped(sizes[g]);
        g = next;
    }
    return words;
}

// Round numbers in words: "round 3", "rounds 1 to 4", "rounds 1, 2 and 5".
std::string RoundsInWords(const std::vector<int>& rounds)
{
    if (rounds.size() == 1) return "round " + Grouped(rounds.front());
    if (rounds.back() - rounds.front() + 1 == static_cast<int>(rounds.size()))
        return "rounds " + Grouped(rounds.front()) + " to " + Grouped(rounds.back());
    std::string words = "rounds ";
    for (std::size_t i = 0; i < rounds.size(); ++i)
        words += (i == 0 ? "" : i + 1 == rounds.size() ? " and " : ", ") + Grouped(rounds[i]);
    return words;
}

}  // namespace

// Why a round's groups have other sizes than the usual.
std::string WhyGrown(const GrownRound& grown)
{
    return "the sets kept together (joined where they share a person) do not fit " + SizesInWords(grown.usual, true) +
           "; of the sizes of as many groups that they fit, these seat the fewest" + (grown.exact ? "" : " found") +
           " beyond the usual sizes (" + Counted(grown.moved, "person", "people") + ")";
}

// The lines that say which rounds' groups grew for the sets kept together, rounds alike in one.
void AddGrownLines(const std::vector<GrownRound>& grown, std::vector<std::string>& lines)
{
    std::vector<bool> said(grown.size(), false);
    for (std::size_t i = 0; i < grown.size(); ++i) {
        if (said[i]) continue;
        std::vector<int> alike;
        for (std::size_t j = i; j < grown.size(); ++j) {
            if (said[j] || grown[j].sizes != grown[i].sizes || grown[j].usual != grown[i].usual) continue;
            said[j] = true;
            alike.push_back(grown[j].round);
        }
        std::string rounds = RoundsInWords(alike);
        rounds[0] = static_cast<char>(rounds[0] - 'a' + 'A');
        lines.push_back(rounds + ": " + SizesInWords(grown[i].sizes, true) + " rather than " +
                        SizesInWords(grown[i].usual, false) + ", as " + WhyGrown(grown[i]));
    }
}

int TablesThatForceRepeats(const PlanRules& rules)
{
    const auto everyone = RoundGroupSizes(rules.people, rules.size, rules.smaller);
    if (!rules.tables || !everyone || rules.rounds < 2) return 0;
    const int tables = static_cast<int>(everyone->size());
    return tables <= *std::max_element(everyone->begin(), everyone->end()) ? tables : 0;
}

std::vector<GrownRound> GrownRounds(const PlanRules& rules)
{
    std::vector<GrownRound> grown;
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    for (int r = 0; r < rules.rounds; ++r) {
        const auto& shape = shapes[static_cast<std::size_t>(r)];
        if (!shape || !shape->Grown()) continue;
        grown.push_back({rules.firstRound + r, shape->sizes, shape->usual, shape->moved, shape->exact});
    }
    return grown;
}

std::vector<RuleState> RuleStates(const PlanRules& rules, const std::vector<RuleFault>& broken, std::int64_t forced)
{
    const auto holds = [&](std::initializer_list<RuleFault::Kind> kinds) {
        return std::none_of(broken.begin(), broken.end(), [&](const RuleFault& f) {
            return std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end();
        });
    };
    std::vector<RuleState> states;
    const bool anyAbsent =
        std::any_of(rules.absent.begin(), rules.absent.end(), [](const auto& a) { return !a.empty(); });
    const auto grown = GrownRounds(rules);
    states.push_back(
        {"present",
         std::string(anyAbsent ? "absentees sit out their rounds, " : "") + "groups of " + Grouped(rules.size) +
             (rules.smaller ? " and " + Grouped(rules.size - 1) : "") + " for the people present" +
             (grown.empty() ? ""
                            : ", other sizes in " + Counted(static_cast<int>(grown.size()), "round", "rounds") +
                                  " for the sets kept together"),
         holds({RuleFault::AbsentPlaced, RuleFault::LeftOut, RuleFault::Twice, RuleFault::Stranger,
                RuleFault::WrongSizes})});
    const auto sizes = rules.SizesOfRounds();
    const bool odd = sizes && std::any_of(sizes->begin(), sizes->end(), [&](const std::vector<int>& round) {
                         return std::any_of(round.begin(), round.end(), [&](int s) { return s != rules.size; });
                     });
    // The turns give way where another rule, or a repeat, clashes with them; the words say so.
    if (odd) {
        states.push_back({"turns",
                          "the seats in groups of another size than " + Grouped(rules.size) +
                              " taken in turns, round by round, as far as the other rules and the fewest repeats "
                              "allow",
                          holds({RuleFault::OddAgain}), true});
    }
    if (!rules.apart.empty())
        states.push_back({"apart", "kept apart (" + Counted(static_cast<int>(rules.apart.size()), "set", "sets") + ")",
                          holds({RuleFault::Apart})});
    if (!rules.together.empty()) {
        states.push_back({"together",
                          "kept together (" + Counted(static_cast<int>(rules.together.size()), "set", "sets") +
                              "), forcing " + Counted(forced, "meeting", "meetings") + " again",
                          holds({RuleFault::Split})});
    }
    if (rules.tables) {
        const int visits = rules.TableVisitsOfSizes();
        const std::string kept =
            visits <= 1 ? "nobody at one table twice" : "nobody more than " + Grouped(visits) + " times at one table";
        states.push_back(
            {"tables",
             "group k at table k, " + kept + (rules.historyTables ? ", the earlier rounds' tables counted" : "") +
                 (TablesThatForceRepeats(rules) > 0 ? " (with no more tables than people at one, this forces repeats)"
                                                    : ""),
             holds({RuleFault::SameTable})});
    }
    if (!rules.category.empty())
        states.push_back({"balance", "categories balanced in every group", holds({RuleFault::Unbalanced})});
    if (!rules.history.empty()) {
        states.push_back({"after",
                          "after " + Counted(static_cast<int>(rules.history.size()), "round", "rounds") +
                              " played, whose meetings count as met",
                          true});
    }
    return states;
}

std::string RuleState::Verdict(bool loud) const
{
    if (holds) return ": holds";
    if (preference) return ": not always";
    return loud ? ": BROKEN" : ": broken";
}

std::string RuleFaultWords(const std::vector<std::string>& names, const RuleFault& f, int first,
                           const std::vector<std::string>& categories, bool tables)
{
    const std::string round = "round " + Grouped(f.round + first);
    // At tables the groups are named by their tables, as the forms show them.
    const std::string group = (tables ? "table " : "group ") + Grouped(f.group + 1);
    const std::string inGroup = (tables ? "at " : "in ") + group;
    switch (f.kind) {
        case RuleFault::AbsentPlaced:
            return round + ": " + Quoted(names, f.person) + " sits it out but is " + inGroup;
        case RuleFault::LeftOut:
            return round + ": " + Quoted(names, f.person) + " is present but in no group";
        case RuleFault::Twice:
            return round + ": " + Quoted(names, f.person) + " is in it twice, again " + inGroup;
        case RuleFault::Stranger:
            return round + ": " + Quoted(names, f.person) + " is not one of the people";
        case RuleFault::WrongSizes:
            return f.group < 0 ? round + ": the people present do not split into groups of the size"
                               : round + ": " + group + " has " + Grouped(f.count) +
                                     " people, not a size for the people present";
        case RuleFault::Apart:
            return round + ": " + Quoted(names, f.person) + " and " + Quoted(names, f.other) + ", kept apart, share " +
                   group;
        case RuleFault::Split:
            return round + ": " + Quoted(names, f.person) + " and " + Quoted(names, f.other) +
                   ", kept together, are in different groups";
        case RuleFault::SameTable:
            return round + ": " + Quoted(names, f.person) + " at table " + Grouped(f.group + 1) + " for the " +
                   Ordinal(f.count) + " time";
        case RuleFault::OddAgain:
            return round + ": " + Quoted(names, f.person) + " " + inGroup + ", of another size, for the " +
                   Ordinal(f.count) + " time, while " + Quoted(names, f.other) +
                   ", present with fewer such turns, is in a group of the usual size";
        case RuleFault::Unbalanced:
            return round + ": " + group + " holds " + Grouped(f.count) + " of category " +
                   (f.other >= 0 && static_cast<std::size_t>(f.other) < categories.size()
                        ? "'" + NameInMessage(categories[static_cast<std::size_t>(f.other)]) + "'"
                        : Grouped(f.other + 1)) +
                   ", outside its share";
    }
    return "";
}

std::vector<std::string> NotKeptLines(const std::vector<std::string>& names, const PlanRules& rules,
                                      const std::vector<RuleFault>& hard, bool interrupted)
{
    constexpr std::size_t Shown = 5;
    std::vector<std::string> lines{"no plan was found" +
                                   std::string(interrupted ? " before the stop" : " in the time") +
                                   " that keeps every rule; the best breaks " +
                                   Counted(static_cast<std::int64_t>(hard.size()), "rule", "rules") + ":"};
    for (std::size_t i = 0; i < std::min(hard.size(), Shown); ++i)
        lines.push_back("  " + RuleFaultWords(names, hard[i], rules.firstRound, rules.categoryNames, rules.tables));
    if (hard.size() > Shown)
        lines.push_back("  and " + Grouped(static_cast<std::int64_t>(hard.size() - Shown)) + " more");
    return lines;
}
