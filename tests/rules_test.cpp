// Plans under rules: a table of scenarios, each plan checked by a checker of its own that knows the
// rules, written without the planning code; and the plan checker's reports of broken rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "planning/PlanCheck.h"
#include "planning/RulePlanner.h"
#include "planning/Rules.h"

namespace {

// What the independent checker finds: the breaches of hard rules and the repeats.
struct Checked {
    int breaches = 0;
    std::int64_t repeats = 0;  // meetings of the new rounds after a pair's first, the history's counted
    std::int64_t forced = 0;   // the same, of pairs kept together
};

bool InSet(const std::vector<std::vector<int>>& sets, int a, int b)
{
    for (const auto& set : sets) {
        if (std::count(set.begin(), set.end(), a) > 0 && std::count(set.begin(), set.end(), b) > 0) return true;
    }
    return false;
}

// The group sizes a round of present people must have: all of size but a few one larger, or with
// smaller one smaller, as few of those as can be.
std::multiset<int> ExpectedSizes(int present, int size, bool smaller)
{
    std::multiset<int> sizes;
    if (present % size == 0) {
        for (int g = 0; g < present / size; ++g) sizes.insert(size);
    } else if (!smaller) {
        const int groups = present / size;
        for (int g = 0; g < groups; ++g) sizes.insert(g < present % size ? size + 1 : size);
    } else {
        const int groups = present / size + 1;
        for (int g = 0; g < groups; ++g) sizes.insert(g < groups * size - present ? size - 1 : size);
    }
    return sizes;
}

Checked CheckIndependently(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    Checked checked;
    const int n = rules.people;
    std::map<std::pair<int, int>, int> met;
    for (const PlanRound& round : rules.history) {
        for (const PlanGroup& group : round) {
            for (const int a : group) {
                for (const int b : group) {
                    if (a < b) ++met[{a, b}];
                }
            }
        }
    }
    std::map<std::pair<int, int>, int> atTable;
    // Nobody sits at one table twice while the rounds are no more than the most tables a round has
    // (a round with fewer, for absentees, leaves tables empty); past that, as evenly as they go round.
    std::size_t mostTables = 1;
    for (const PlanRound& round : rounds) mostTables = std::max(mostTables, round.size());
    const int visits =
        std::max<int>(1, (rules.rounds + static_cast<int>(mostTables) - 1) / static_cast<int>(mostTables));
    EXPECT_EQ(static_cast<int>(rounds.size()), rules.rounds);
    // Who sits in a group of another size than asked takes turns: nobody more often than the
    // seats in such groups, shared among everyone, make necessary.
    std::map<int, int> turns;
    int oddSeats = 0;
    for (const PlanRound& round : rounds) {
        for (const PlanGroup& group : round) {
            if (static_cast<int>(group.size()) == rules.size) continue;
            oddSeats += static_cast<int>(group.size());
            for (const int p : group) ++turns[p];
        }
    }
    for (const auto& [person, times] : turns) checked.breaches += std::max(0, times - (oddSeats + n - 1) / n);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::vector<int> none;
        const std::vector<int>& absent = r < rules.absent.size() ? rules.absent[r] : none;
        const std::set<int> out(absent.begin(), absent.end());
        std::multiset<int> seen, sizes;
        std::map<int, int> share;
        for (const PlanGroup& group : rounds[r]) {
            sizes.insert(static_cast<int>(group.size()));
            for (const int p : group) {
                seen.insert(p);
                if (!rules.category.empty()) ++share[rules.category[static_cast<std::size_t>(p)]];
            }
        }
        for (int p = 0; p < n; ++p)
            EXPECT_EQ(seen.count(p), out.count(p) > 0 ? 0u : 1u) << "round " << r << " person " << p;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n) - out.size());
        EXPECT_EQ(sizes, ExpectedSizes(n - static_cast<int>(out.size()), rules.size, rules.smaller)) << "round " << r;
        const int present = static_cast<int>(seen.size());
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            const PlanGroup& group = rounds[r][g];
            std::map<int, int> held;
            for (const int a : group) {
                if (!rules.category.empty()) ++held[rules.category[static_cast<std::size_t>(a)]];
                if (rules.tables && ++atTable[{a, static_cast<int>(g)}] > visits) ++checked.breaches;
                for (const int b : group) {
                    if (a >= b) continue;
                    if (InSet(rules.apart, a, b)) ++checked.breaches;
                    const int times = ++met[{a, b}];
                    if (times > 1) (InSet(rules.together, a, b) ? checked.forced : checked.repeats) += 1;
                }
            }
            for (const auto& [category, count] : share) {
                const double exact = static_cast<double>(group.size()) * count / present;
                if (held[category] < static_cast<int>(exact) ||
                    held[category] > static_cast<int>(exact) + (exact > static_cast<int>(exact) ? 1 : 0))
                    ++checked.breaches;
            }
        }
        // Each pair kept together and present shares a group.
        for (const PlanGroup& group : rounds[r]) {
            for (const int a : group) {
                for (const PlanGroup& other : rounds[r]) {
                    if (&other == &group) continue;
                    for (const int b : other) checked.breaches += a < b && InSet(rules.together, a, b) ? 1 : 0;
                }
            }
        }
    }
    return checked;
}

struct RuleCase {
    const char* name;
    PlanRules rules;
    std::int64_t mostRepeats;  // the plan may have no more than these; 0 where the rules allow none
};

PlanRules Shape(int people, int size, int rounds)
{
    PlanRules rules;
    rules.people = people, rules.size = size, rules.rounds = rounds;
    return rules;
}

std::vector<RuleCase> Cases()
{
    std::vector<RuleCase> cases;
    PlanRules apart = Shape(24, 3, 8);
    apart.apart = {{0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10}, {11, 12}};  // the first: a leader for each group
    cases.push_back({"24 in threes, 8 rounds, three sets kept apart", apart, 0});
    PlanRules absent = Shape(30, 3, 6);
    absent.absent = {{}, {0, 1, 2}, {}, {5}, {7, 8}};
    cases.push_back({"30 in threes, 6 rounds, absentees", absent, 0});
    PlanRules colours = Shape(24, 4, 3);
    colours.category.assign(24, 0);
    for (int p = 12; p < 24; ++p) colours.category[static_cast<std::size_t>(p)] = 1;
    cases.push_back({"24 in fours, two of each colour a group, 3 rounds", colours, 0});
    PlanRules smaller = Shape(11, 4, 2);
    smaller.smaller = true;
    // Those in the group of three take turns: round 2's three come from round 1's fours (a repeat
    // unless split 1 and 2 between them), round 1's three split 2 and 1 over round 2's fours (a
    // repeat), and the four with one of them takes three of round 1's fours (a repeat): 3 at least.
    cases.push_back({"11 in fours and threes, 2 rounds", smaller, 3});
    PlanRules together = Shape(12, 3, 4);
    together.together = {{0, 1}};
    together.apart = {{0, 2}};
    cases.push_back({"12 in threes, a pair together and a pair apart, 4 rounds", together, 0});
    PlanRules tables = Shape(20, 4, 5);
    tables.tables = true;
    cases.push_back({"20 in fours at 5 tables, 5 rounds", tables, 0});
    PlanRules tablesApart = Shape(28, 4, 7);
    tablesApart.tables = true;
    tablesApart.apart = {{0, 1, 2}, {3, 4}};
    cases.push_back({"28 in fours at 7 tables, 7 rounds, some kept apart", tablesApart, 0});
    PlanRules tablesAbsent = Shape(12, 3, 4);
    tablesAbsent.tables = true;
    tablesAbsent.absent = {{}, {0, 1, 2}};  // round 2 has 3 tables, the others 4: still nobody twice at one
    cases.push_back({"12 in threes at 4 tables, 4 rounds, three sit out round 2", tablesAbsent, 0});
    PlanRules after = Shape(9, 3, 3);
    after.history = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};
    after.absent = {{}, {}, {}};
    cases.push_back({"9 in threes after a round played", after, 0});
    return cases;
}

TEST(Rules, EveryScenarioKeepsItsRules)
{
    for (const RuleCase& c : Cases()) {
        LocalSearchOptions options;
        options.seconds = 2;
        const RuleReport report = MakeRulePlan(c.rules, options);
        const Checked checked = CheckIndependently(c.rules, report.rounds);
        EXPECT_EQ(checked.breaches, 0) << c.name;
        EXPECT_TRUE(report.broken.empty()) << c.name;
        EXPECT_EQ(checked.repeats, report.count.repeats) << c.name;
        EXPECT_EQ(checked.forced, report.count.forced) << c.name;
        EXPECT_LE(checked.repeats, c.mostRepeats) << c.name;
    }
}

TEST(Rules, SmallerGroupsAndTheUsualSizes)
{
    EXPECT_EQ(RoundGroupSizes(11, 4, true), (std::vector<int>{4, 4, 3}));
    EXPECT_EQ(RoundGroupSizes(11, 4, false), std::nullopt);
    EXPECT_EQ(RoundGroupSizes(13, 4, false), (std::vector<int>{5, 4, 4}));
    EXPECT_EQ(RoundGroupSizes(13, 4, true), (std::vector<int>{4, 3, 3, 3}));
    EXPECT_EQ(RoundGroupSizes(12, 4, true), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(RoundGroupSizes(5, 3, true), (std::vector<int>{3, 2}));
    EXPECT_EQ(RoundGroupSizes(5, 2, true), std::nullopt);           // no groups of 1
    EXPECT_EQ(RoundGroupSizes(3, 4, true), (std::vector<int>{3}));  // three present are one group of 3
    EXPECT_EQ(RoundGroupSizes(2, 4, true), std::nullopt);
}

TEST(Rules, TheCheckerNamesEachBrokenRuleWithThePeopleAndTheRound)
{
    PlanRules rules = Shape(6, 3, 2);
    rules.apart = {{0, 1}};
    rules.together = {{2, 3}};
    rules.absent = {{}, {5}};
    rules.tables = true;
    const std::vector<PlanRound> rounds = {
        {{0, 1, 2}, {3, 4, 5}},  // 0 and 1 meet, 2 and 3 apart
        {{0, 4, 5}, {2, 3}},     // 5 is absent; and 0 at table 1 again
    };
    std::multiset<int> kinds;
    for (const RuleFault& fault : CheckRules(rules, rounds)) kinds.insert(fault.kind);
    EXPECT_EQ(kinds.count(RuleFault::Apart), 1u);
    EXPECT_EQ(kinds.count(RuleFault::Split), 1u);
    EXPECT_EQ(kinds.count(RuleFault::AbsentPlaced), 1u);
    EXPECT_EQ(kinds.count(RuleFault::LeftOut), 1u);  // 1 is present in round 2 but in no group
    EXPECT_GE(kinds.count(RuleFault::SameTable), 1u);
    const auto faults = CheckRules(rules, rounds);
    const auto apart =
        std::find_if(faults.begin(), faults.end(), [](const RuleFault& f) { return f.kind == RuleFault::Apart; });
    EXPECT_EQ(apart->round, 0);
    EXPECT_EQ(apart->person, 0);
    EXPECT_EQ(apart->other, 1);
}

struct TableCase {
    const char* name;
    PlanRules rules;
    std::vector<PlanRound> rounds;
    int sameTable;  // the faults of someone at one table more often than allowed
};

TEST(Rules, TheTablesAllowanceComesFromTheRoundWithTheMostTables)
{
    PlanRules absent = Shape(6, 2, 3);
    absent.tables = true;
    absent.absent = {{}, {4, 5}};
    PlanRules two = Shape(4, 2, 3);  // 3 rounds at 2 tables: twice at one table is allowed, not three times
    two.tables = true;
    const std::vector<TableCase> cases = {
        // Round 2 has 2 tables, the others 3: with 3 rounds, nobody may sit at one table twice.
        {"everyone at a new table each round",
         absent,
         {{{0, 4}, {1, 5}, {2, 3}}, {{1, 2}, {0, 3}}, {{3, 5}, {2, 4}, {0, 1}}},
         0},
        {"four at a table a second time",
         absent,
         {{{0, 4}, {1, 5}, {2, 3}}, {{1, 2}, {0, 3}}, {{2, 4}, {3, 5}, {0, 1}}},
         4},
        {"three rounds at two tables, twice at one each",
         two,
         {{{0, 1}, {2, 3}}, {{2, 3}, {0, 1}}, {{0, 2}, {1, 3}}},
         0},
        {"three rounds at two tables, one there three times",
         two,
         {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}},
         1},
    };
    for (const TableCase& c : cases) {
        const auto faults = CheckRules(c.rules, c.rounds);
        const auto sameTable = std::count_if(faults.begin(), faults.end(),
                                             [](const RuleFault& f) { return f.kind == RuleFault::SameTable; });
        EXPECT_EQ(sameTable, c.sameTable) << c.name;
        EXPECT_EQ(CheckIndependently(c.rules, c.rounds).breaches, c.sameTable) << c.name;
    }
}

}  // namespace
