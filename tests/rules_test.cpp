// Plans under rules: a table of scenarios, each plan checked by a checker of its own that knows the
// rules, written without the planning code; and the plan checker's reports of broken rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "plan_core/PlanCheck.h"
#include "plan_core/Rules.h"
#include "plan_forms/ProofWords.h"
#include "planning/PlainPlanner.h"
#include "planning/RulePlanner.h"
#include "rules/RuleSearch.h"

namespace {

// What the independent checker finds: the breaches of hard rules and the repeats.
struct Checked {
    int breaches = 0;
    int turns = 0;             // people in a group of another size while someone with fewer such turns is not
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

// The sets kept together among the present, joined while two of them share a person.
std::vector<std::set<int>> JoinedSets(const PlanRules& rules, const std::set<int>& out)
{
    std::vector<std::set<int>> joined;
    for (const auto& set : rules.together) {
        std::set<int> here;
        for (const int p : set) {
            if (out.count(p) == 0) here.insert(p);
        }
        if (here.size() >= 2) joined.push_back(here);
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < joined.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < joined.size() && !merged; ++j) {
                std::vector<int> common;
                std::set_intersection(joined[i].begin(), joined[i].end(), joined[j].begin(), joined[j].end(),
                                      std::back_inserter(common));
                if (common.empty()) continue;
                joined[i].insert(joined[j].begin(), joined[j].end());
                joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    return joined;
}

// The people seated beyond the usual sizes: the sizes and the usual ones each sorted.
int Beyond(std::vector<int> sizes, std::multiset<int> usual)
{
    std::sort(sizes.begin(), sizes.end());
    int beyond = 0, g = 0;
    for (const int u : usual) beyond += std::max(0, sizes[static_cast<std::size_t>(g++)] - u);
    return beyond;
}

// Whether the sets fit groups of these sizes: each set in one group, the rest filled by the others.
bool SetsFit(const std::vector<std::set<int>>& sets, std::vector<int>& room, std::size_t next = 0)
{
    if (next == sets.size()) return true;
    for (int& left : room) {
        const int size = static_cast<int>(sets[next].size());
        if (left < size) continue;
        left -= size;
        const bool fits = SetsFit(sets, room, next + 1);
        left += size;
        if (fits) return true;
    }
    return false;
}

// The fewest people beyond the usual sizes of any sizes, as many groups of 2 or more, that the sets
// fit: every such list of sizes tried, for the small cases of the tests.
int FewestBeyond(int present, const std::multiset<int>& usual, const std::vector<std::set<int>>& sets)
{
    int fewest = std::numeric_limits<int>::max();
    std::vector<int> sizes;
    const std::function<void(int, int)> sizesFrom = [&](int left, int most) {
        if (static_cast<int>(sizes.size()) == static_cast<int>(usual.size())) {
            std::vector<int> room = sizes;
            if (left == 0 && SetsFit(sets, room)) fewest = std::min(fewest, Beyond(sizes, usual));
            return;
        }
        for (int size = 2; size <= std::min(most, left); ++size) {
            sizes.push_back(size);
            sizesFrom(left - size, size);
            sizes.pop_back();
        }
    };
    sizesFrom(present, present);
    return fewest;
}

Checked CheckIndependently(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    Checked checked;
    const int n = rules.people;
    // Each pair's meetings: in the history, in the new rounds, and of those the ones in a round
    // where a set kept together (joined with those it shares a person with) holds both.
    std::map<std::pair<int, int>, int> met, metNew, metBound;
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
    // Rounds played before at tables count as rounds of the plan, and their visits as visits.
    std::size_t mostTables = 1;
    int counted = rules.rounds;
    for (const PlanRound& round : rounds) mostTables = std::max(mostTables, round.size());
    if (rules.historyTables) {
        counted += static_cast<int>(rules.history.size());
        for (const PlanRound& round : rules.history) {
            mostTables = std::max(mostTables, round.size());
            for (std::size_t g = 0; g < round.size(); ++g) {
                for (const int p : round[g]) ++atTable[{p, static_cast<int>(g)}];
            }
        }
    }
    const int visits = std::max<int>(1, (counted + static_cast<int>(mostTables) - 1) / static_cast<int>(mostTables));
    EXPECT_EQ(static_cast<int>(rounds.size()), rules.rounds);
    // Who sits in a group of another size than asked takes turns, round by round: nobody in one
    // while someone present with fewer such turns so far is in a group of the size asked. Those of
    // a set kept together that fits only one kind of group go where the set must, and take no part.
    std::map<int, int> turns;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const PlanRound& round = rounds[r];
        std::size_t largestOther = 0;
        bool usual = false;
        for (const PlanGroup& group : round) {
            if (static_cast<int>(group.size()) == rules.size) usual = true;
            if (static_cast<int>(group.size()) != rules.size) largestOther = std::max(largestOther, group.size());
        }
        const std::vector<int> none;
        const std::vector<int>& away = r < rules.absent.size() ? rules.absent[r] : none;
        std::set<int> placed;
        for (const std::set<int>& set : JoinedSets(rules, std::set<int>(away.begin(), away.end()))) {
            if (!usual || set.size() > static_cast<std::size_t>(rules.size) || set.size() > largestOther)
                placed.insert(set.begin(), set.end());
        }
        int fewestUsual = std::numeric_limits<int>::max();
        for (const PlanGroup& group : round) {
            if (static_cast<int>(group.size()) != rules.size) continue;
            for (const int p : group) {
                if (!placed.count(p)) fewestUsual = std::min(fewestUsual, turns[p]);
            }
        }
        for (const PlanGroup& group : round) {
            if (static_cast<int>(group.size()) == rules.size) continue;
            for (const int p : group) checked.turns += !placed.count(p) && turns[p] > fewestUsual ? 1 : 0;
        }
        for (const PlanGroup& group : round) {
            if (static_cast<int>(group.size()) == rules.size) continue;
            for (const int p : group) ++turns[p];
        }
    }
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
        // The usual sizes, or where the sets kept together do not fit them, as many groups seating
        // the fewest beyond them that can be (the sets in one group each is checked below).
        const int present = n - static_cast<int>(out.size());
        const std::multiset<int> usual = ExpectedSizes(present, rules.size, rules.smaller);
        const auto sets = JoinedSets(rules, out);
        const int beyond = sets.empty() ? 0 : FewestBeyond(present, usual, sets);
        if (beyond == 0) {
            EXPECT_EQ(sizes, usual) << "round " << r;
        } else {
            EXPECT_EQ(sizes.size(), usual.size()) << "round " << r;
            EXPECT_EQ(Beyond(std::vector<int>(sizes.begin(), sizes.end()), usual), beyond) << "round " << r;
            EXPECT_GE(*sizes.begin(), 2) << "round " << r;
        }
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            const PlanGroup& group = rounds[r][g];
            std::map<int, int> held;
            for (const int a : group) {
                if (!rules.category.empty()) ++held[rules.category[static_cast<std::size_t>(a)]];
                if (rules.tables && ++atTable[{a, static_cast<int>(g)}] > visits) ++checked.breaches;
                for (const int b : group) {
                    if (a >= b) continue;
                    if (InSet(rules.apart, a, b)) ++checked.breaches;
                    ++metNew[{a, b}];
                    const bool bound = std::any_of(sets.begin(), sets.end(), [&](const std::set<int>& set) {
                        return set.count(a) && set.count(b);
                    });
                    if (bound) ++metBound[{a, b}];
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
    // The meetings after each pair's first (the history's counted, the free ones first): the free
    // ones are repeats, the bound ones forced.
    for (const auto& [pair, times] : metNew) {
        const int bound = metBound[pair];
        int seen = met[pair];
        for (int k = 0; k < times; ++k, ++seen) {
            if (seen == 0) continue;
            (k < times - bound ? checked.repeats : checked.forced) += 1;
        }
    }
    return checked;
}

struct RuleCase {
    const char* name;
    PlanRules rules;
    std::int64_t mostRepeats;  // the plan may have no more than these; 0 where the rules allow none
    int mostOutOfTurn = 0;     // the seats out of turn it may have: the turns give way to the repeats
    double seconds = 2;        // less where the search cannot stop early at a plan no other betters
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
    // Seven departments of 300 in groups of ten: each group holds one or two of each, which the
    // start knows nothing of; the search puts a hundred and eighty groups in their shares before
    // its first step.
    PlanRules departments = Shape(300, 10, 6);
    for (int p = 0; p < 300; ++p) departments.category.push_back(p % 7);
    // It ends as soon as no repeat is left: the time is for the sanitizers' build on a busy machine.
    cases.push_back({"300 in tens, 6 rounds, seven departments", departments, 0, 0, 10});
    PlanRules colours = Shape(24, 4, 3);
    colours.category.assign(24, 0);
    for (int p = 12; p < 24; ++p) colours.category[static_cast<std::size_t>(p)] = 1;
    cases.push_back({"24 in fours, two of each colour a group, 3 rounds", colours, 0});
    PlanRules smaller = Shape(11, 4, 2);
    smaller.smaller = true;
    // Round 2's fours each take four people from round 1's three groups, two from one of them: 2
    // repeats at least. With those in the group of three taking turns, round 2's three come from
    // round 1's fours (a repeat unless split 1 and 2 between them), round 1's three split 2 and 1
    // over round 2's fours (a repeat), and the four with one of them takes three of round 1's fours
    // (a repeat): 3 at least. The turns give way to the repeats: 2 repeats, a seat out of turn.
    cases.push_back({"11 in fours and threes, 2 rounds", smaller, 2, 1});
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
    // Six in pairs at three tables after a round at them: the three rounds together seat nobody at
    // one table twice.
    PlanRules tablesAfter = Shape(6, 2, 2);
    tablesAfter.tables = tablesAfter.historyTables = true;
    tablesAfter.history = {{{0, 1}, {2, 3}, {4, 5}}};
    cases.push_back({"6 in pairs at 3 tables after a round at them, 2 rounds", tablesAfter, 0});
    // Groups of two sizes at the tables: were the larger groups at the first tables in every round,
    // those at them would find no seat at another table of their size. 9 in fours at tables of 5
    // and 4 for 2 rounds: each table's people all go to the other one, so round 2 has round 1's
    // groups again, 16 repeats, and the five take the larger group's seats a second time.
    PlanRules twoSizes = Shape(9, 4, 2);
    twoSizes.tables = true;
    cases.push_back({"9 in fours at tables of 5 and 4, 2 rounds", twoSizes, 16, 5, 0.3});
    // As many rounds as tables and the seats of each table over the rounds as many as the people:
    // everyone at each table once, so the larger groups must go round all of them. The repeats
    // are those the search finds in a tenth of a second, with room for a slow machine; the turns,
    // which give way to the repeats, are not bounded here (every seat in a group of another size
    // after round 1 may be out of turn), and the fewest repeats found keep some out of turn.
    PlanRules smallerTables = Shape(11, 4, 3);
    smallerTables.smaller = true;
    smallerTables.tables = true;
    cases.push_back({"11 in fours and threes at 3 tables, 3 rounds", smallerTables, 10 + 4, 2 * 3, 0.3});
    PlanRules fivesTables = Shape(14, 4, 3);
    fivesTables.tables = true;
    cases.push_back({"14 in fives and a four at 3 tables, 3 rounds", fivesTables, 20 + 4, 2 * 10, 0.3});
    // One away in round 2: its 13 sit at tables of 5, 4 and 4, the other rounds' at 5, 5 and 4.
    PlanRules fivesAbsent = fivesTables;
    fivesAbsent.absent = {{}, {3}};
    cases.push_back({"14 in fours at 3 tables, 3 rounds, one sits out round 2", fivesAbsent, 18 + 4, 5 + 10, 0.3});
    // After a round at the tables with the five at table 1, the next two rounds' fives cannot both
    // sit at table 1: 13 people less the 5 who sat there leave 8 for its 10 seats.
    PlanRules fivesAfter = Shape(13, 4, 2);
    fivesAfter.tables = fivesAfter.historyTables = true;
    fivesAfter.history = {{{0, 1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
    cases.push_back({"13 in fours at 3 tables after a round at them, 2 rounds", fivesAfter, 16 + 4, 2 * 5, 0.3});
    PlanRules after = Shape(9, 3, 3);
    after.history = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};
    after.absent = {{}, {}, {}};
    cases.push_back({"9 in threes after a round played", after, 0});
    // Five pairs do not fit groups of 4, 3, 3; the fewest beyond them: 4, 4, 2.
    PlanRules couples = Shape(10, 3, 3);
    couples.together = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    cases.push_back({"10 in threes, five pairs kept together", couples, 0});
    // Two sets sharing 2 make one of five, more than a group of 4: 5 and 3; with 2 away in round 2
    // the two pairs fit its 4 and 3.
    PlanRules joined = Shape(8, 4, 3);
    joined.smaller = true;
    joined.together = {{0, 1, 2}, {2, 3, 4}};
    joined.absent = {{}, {2}};
    cases.push_back({"8 in fours, two sets kept together sharing a person", joined, 4, 0, 0.3});
    // Groups of 5, 4, 4 with absentees: the seats in the group of five go round. The rounds hold
    // 22, 18, 22, 16, 22 and 22 meetings, 122 for 78 pairs: 44 repeats at least.
    PlanRules turns = Shape(13, 4, 6);
    turns.absent = {{}, {0}, {}, {5, 6, 7, 8}};
    // The search has half a second and rarely stops early (the rounds differ in size, so it has no
    // least to stop at); under a sanitizer on a busy machine it may end a few repeats above it.
    cases.push_back({"13 in fours, 6 rounds, absentees, the fives in turns", turns, 44 + 4, 2, 0.5});
    // Twelve rounds, the turns owed moving on past rounds of 12 (no five) and of 9 (one five):
    // 9 rounds of 22 meetings, 2 of 18 and 1 of 16, 250 for 78 pairs: 172 repeats at least.
    PlanRules longer = Shape(13, 4, 12);
    longer.absent = {{}, {0}, {}, {}, {1}, {}, {}, {}, {3, 4, 5, 6}};
    // In half a second the turns, which come after the repeats, may keep a seat or two out of turn.
    cases.push_back({"13 in fours, 12 rounds, absentees, the fives in turns", longer, 172 + 8, 2, 0.5});
    // 7 in a four and a three, three pairs kept together: the three is always a pair and 6, who
    // is there in every round, against the turns from round 2 on; the other rounds keep them.
    PlanRules yielding = Shape(7, 4, 3);
    yielding.smaller = true;
    yielding.together = {{0, 1}, {2, 3}, {4, 5}};
    cases.push_back({"7 in fours and threes, three pairs kept together", yielding, 0, 2, 0.3});
    // A set kept together moves only as one: the search carries it from group to group. The pair
    // meets 6 times, and the others fill its group's 18 seats beside it: 5 of the 23 never meet
    // it, and each of them meets 24 of 22 people. Counting allows 5 repeats; the fewest any search
    // has found is 17, which this one finds from seed 2 on and seed 1 only as 20.
    PlanRules onePair = Shape(25, 5, 6);
    onePair.together = {{0, 1}};
    cases.push_back({"25 in fives, 6 rounds, one pair kept together", onePair, 17 + 5, 0, 0.5});
    // The three take the group of three in every round, where the set places them, and so take no
    // part in its turns; the fourteen others pair off anew each round.
    PlanRules inThePairs = Shape(17, 2, 3);
    inThePairs.together = {{0, 1, 2}};
    cases.push_back({"17 in pairs, 3 rounds, a set of three kept together", inThePairs, 0, 0, 0.3});
    // The four fill the group of four every round, taking no part in its turns, and the other 12
    // are in threes, which have no 5 rounds without a repeat; the plain planner's best has 3.
    PlanRules inThrees = Shape(16, 3, 5);
    inThrees.together = {{0, 1, 2, 3}};
    cases.push_back({"16 in threes, 5 rounds, a set of four kept together", inThrees, 3, 0, 0.3});
    return cases;
}

TEST(Rules, EveryScenarioKeepsItsRules)
{
    for (const RuleCase& c : Cases()) {
        RunOptions options;
        options.seconds = c.seconds;
        const PlanReport report = MakeRulePlan(c.rules, options);
        const Checked checked = CheckIndependently(c.rules, report.rounds);
        EXPECT_EQ(checked.breaches, 0) << c.name;
        EXPECT_LE(checked.turns, c.mostOutOfTurn) << c.name;
        // The checker's faults are the turns out of order, and nothing else.
        EXPECT_EQ(report.broken.size(), static_cast<std::size_t>(checked.turns)) << c.name;
        for (const RuleFault& fault : report.broken) EXPECT_EQ(fault.kind, RuleFault::OddAgain) << c.name;
        EXPECT_EQ(checked.repeats, report.count.repeats) << c.name;
        EXPECT_EQ(checked.forced, report.count.forced) << c.name;
        EXPECT_LE(checked.repeats, c.mostRepeats) << c.name << ": " << checked.repeats;
    }
}

// The search's own count of its best plan is the checker's: the repeats, where the plan keeps the
// hard rules (a breach of the pairs kept apart is counted as that and not as a repeat), and whether
// every hard rule holds (the turns, which give way to the repeats, are no breach). A search from its greedy start,
// which the planner's own recount would hide.
TEST(Rules, TheSearchCountsItsBestPlanAsTheCheckerDoes)
{
    for (const RuleCase& c : Cases()) {
        RunOptions options;
        options.seconds = 0.1;
        const RuleSearchResult result = RuleSearchPlan(c.rules, *c.rules.SizesOfRounds(), RunBudget(options), 0, {});
        const Checked checked = CheckIndependently(c.rules, result.rounds);
        EXPECT_EQ(result.broken == 0, checked.breaches == 0) << c.name;
        if (checked.breaches == 0) {
            EXPECT_EQ(result.repeats, checked.repeats) << c.name;
        }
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
    // One round after one at the same 2 tables: nobody at one of them twice; after two, twice at most.
    PlanRules afterOne = Shape(4, 2, 1);
    afterOne.tables = afterOne.historyTables = true;
    afterOne.history = {{{0, 1}, {2, 3}}};
    PlanRules afterOneElsewhere = afterOne;  // the same round played, but not at these tables
    afterOneElsewhere.historyTables = false;
    PlanRules afterTwo = afterOne;
    afterTwo.history.push_back({{0, 2}, {1, 3}});
    PlanRules larger = Shape(6, 2, 2);  // one of the six sits out each round: tables of 3 and 2
    larger.size = 3;
    larger.tables = true;
    larger.smaller = true;
    larger.absent = {{5}, {2}};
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
        {"after a round at the tables, two back at their table", afterOne, {{{0, 2}, {1, 3}}}, 2},
        {"after a round at the tables, everyone at the other", afterOne, {{{2, 3}, {0, 1}}}, 0},
        {"after a round elsewhere, nobody's table counted", afterOneElsewhere, {{{0, 2}, {1, 3}}}, 0},
        {"after two rounds at the tables, 0 a third time at table 1", afterTwo, {{{0, 3}, {1, 2}}}, 1},
        // The sizes are each round's: the table of three in round 1 has two in round 2.
        {"the larger group at another table each round", larger, {{{0, 1, 2}, {3, 4}}, {{3, 4}, {0, 1, 5}}}, 0},
        {"the larger group's people at its table again", larger, {{{0, 1, 2}, {3, 4}}, {{0, 3, 4}, {1, 5}}}, 1},
    };
    for (const TableCase& c : cases) {
        const auto faults = CheckRules(c.rules, c.rounds);
        const auto sameTable = std::count_if(faults.begin(), faults.end(),
                                             [](const RuleFault& f) { return f.kind == RuleFault::SameTable; });
        EXPECT_EQ(sameTable, c.sameTable) << c.name;
        EXPECT_EQ(CheckIndependently(c.rules, c.rounds).breaches, c.sameTable) << c.name;
    }
}

TEST(Rules, SetsKeptTogetherGrowTheGroupsOnlyWhereTheyDoNotFit)
{
    struct ShapeCase {
        const char* name;
        PlanRules rules;
        std::optional<std::vector<int>> sizes;
        int moved;
    };
    std::vector<ShapeCase> cases;
    PlanRules fits = Shape(10, 3, 1);
    fits.together = {{0, 1}, {2, 3, 4}};
    cases.push_back({"a pair and a three fit 4, 3, 3", fits, std::vector<int>{4, 3, 3}, 0});
    PlanRules pairs = Shape(10, 3, 1);
    pairs.together = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    cases.push_back({"five pairs: 4, 4, 2", pairs, std::vector<int>{4, 4, 2}, 1});
    PlanRules joined = Shape(8, 4, 1);
    joined.together = {{0, 1, 2}, {2, 3, 4}};
    cases.push_back({"two threes sharing one: 5, 3", joined, std::vector<int>{5, 3}, 1});
    PlanRules apart = Shape(12, 3, 1);
    apart.together = {{0, 1}, {2, 3}};
    apart.apart = {{1, 2}};
    cases.push_back({"two pairs kept apart by one of each", apart, std::vector<int>{3, 3, 3, 3}, 0});
    PlanRules joinedApart = Shape(12, 3, 1);
    joinedApart.together = {{0, 1}, {1, 2}};
    joinedApart.apart = {{0, 2}};
    cases.push_back({"two kept apart joined by the sets", joinedApart, std::nullopt, 0});
    PlanRules tooFew = Shape(6, 3, 1);
    tooFew.together = {{0, 1, 2}, {2, 3, 4}};
    cases.push_back({"five of six in one of two groups", tooFew, std::nullopt, 0});
    for (const ShapeCase& c : cases) {
        const auto shape = ShapeOfRound(c.rules, 0);
        ASSERT_EQ(shape.has_value(), c.sizes.has_value()) << c.name;
        if (!shape) continue;
        EXPECT_EQ(shape->sizes, *c.sizes) << c.name;
        EXPECT_EQ(shape->moved, c.moved) << c.name;
        EXPECT_TRUE(shape->exact) << c.name;
    }
}

TEST(Rules, TheTurnsInTheGroupsOfAnotherSizeAreCheckedRoundByRound)
{
    // 7 in a four and a three: 0 is in the three again in round 2 while 5 and 6 have not been.
    PlanRules rules = Shape(7, 4, 3);
    rules.smaller = true;
    const std::vector<PlanRound> rounds = {
        {{3, 4, 5, 6}, {0, 1, 2}},
        {{1, 2, 5, 6}, {0, 3, 4}},
        {{0, 1, 3, 4}, {2, 5, 6}},
    };
    const auto faults = CheckRules(rules, rounds);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, RuleFault::OddAgain);
    EXPECT_EQ(faults[0].round, 1);
    EXPECT_EQ(faults[0].person, 0);
    EXPECT_EQ(faults[0].count, 2);
    EXPECT_TRUE(faults[0].other == 5 || faults[0].other == 6);
    EXPECT_EQ(CheckIndependently(rules, rounds).turns, 1);
    // A set kept together that fits only the four goes there each round and takes no part in the
    // turns: the three is the three others every round, as it must be.
    PlanRules placed = Shape(7, 4, 3);
    placed.smaller = true;
    placed.together = {{3, 4, 5}, {5, 6}};
    const std::vector<PlanRound> placedRounds(3, PlanRound{{3, 4, 5, 6}, {0, 1, 2}});
    EXPECT_TRUE(CheckRules(placed, placedRounds).empty());
    EXPECT_EQ(CheckIndependently(placed, placedRounds).turns, 0);
    // Without the set they would owe the three their turns from round 2 on.
    placed.together.clear();
    EXPECT_FALSE(CheckRules(placed, placedRounds).empty());
    EXPECT_GT(CheckIndependently(placed, placedRounds).turns, 0);
}

}  // namespace

// Without rounds asked for: rules.rounds is the most taken, and the plan has as many rounds as
// keep every rule with nobody meeting twice; proven only where the case's own reasoning says so.
struct MostCase {
    const char* name;
    PlanRules rules;
    int leastRounds;  // the plan has at least these
    bool proven;      // and exactly these, proven the most, when true
};

std::vector<MostCase> MostCases()
{
    std::vector<MostCase> cases;
    // 12 in threes have at most 4 rounds without repeats (the exhaustive search shows 5 impossible);
    // two kept apart take nothing from 4, which the rename of the plain plan keeps.
    PlanRules pair = Shape(12, 3, 5);
    pair.apart = {{0, 1}};
    cases.push_back({"12 in threes, two kept apart", pair, 4, true});
    // Each of five leaders kept apart has only the other 10 to meet, 2 a round: 5 rounds at most.
    PlanRules leaders = Shape(15, 3, 7);
    leaders.apart = {{0, 1, 2, 3, 4}};
    cases.push_back({"15 in threes, five leaders kept apart", leaders, 5, true});
    // After a round played each has 6 left to meet, 2 a round.
    PlanRules after = Shape(9, 3, 4);
    after.history = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};
    cases.push_back({"9 in threes after a round played", after, 3, true});
    // Absentees make some rounds smaller, and one round has groups of 4: no plain proof holds, and
    // counting allows the 5 taken at most (those present throughout meet 2 new a round of 11).
    PlanRules absent = Shape(12, 3, 5);
    absent.absent = {{}, {5}, {6, 7, 8}};
    cases.push_back({"12 in threes with absentees", absent, 4, false});
    // A pair kept together meets every round without a repeat: no plain proof holds.
    PlanRules together = Shape(12, 3, 5);
    together.together = {{0, 1}};
    cases.push_back({"12 in threes, a pair together", together, 3, false});
    // Sets that share a person are one of three, who fill a group every round: their meetings are
    // forced, and the others have 4 rounds at most; counting sees only 5.
    PlanRules joined = Shape(12, 3, 5);
    joined.together = {{6, 2}, {2, 0}};
    cases.push_back({"12 in threes, two sets kept together sharing a person", joined, 3, false});
    // Smaller groups from the plain plan of more people, less some who never meet: 147 in fours and
    // a three from 148 in fours less one, 49 rounds, all that counting under the rules allows (each
    // round holds 219 of the 10,731 pairs); 27 in fours from 28, 9; 120 in elevens and tens from the
    // affine plane of 121, 12; 58 in sixes and fives from 60 in sixes less two who never meet.
    for (const auto& [people, size, rounds, proven, name] : {std::tuple{147, 4, 49, true, "147 in fours and a three"},
                                                             {27, 4, 9, true, "27 in fours and a three"},
                                                             {120, 11, 12, true, "120 in elevens and tens"},
                                                             {58, 6, 5, false, "58 in sixes and fives"}}) {
        PlanRules smaller = Shape(people, size, 1000);
        smaller.smaller = true;
        cases.push_back({name, smaller, rounds, proven});
    }
    PlanRules tables = Shape(20, 4, 6);
    tables.tables = true;
    // 5 rounds of 5 tables, proven by the exhaustive search of 6 rounds without rules.
    cases.push_back({"20 in fours at 5 tables", tables, 5, true});
    // At 3 tables, a group of round 2 holds one from each of round 1's two other tables at most;
    // 9 and 16, squares, also cannot have one round past their tables (TableProofs.h).
    for (const auto& [people, size, name] : {std::tuple{9, 3, "9 in threes at 3 tables"},
                                             {12, 4, "12 in fours at 3 tables"},
                                             {16, 4, "16 in fours at 4 tables"}}) {
        PlanRules seated = Shape(people, size, 1000);
        seated.tables = true;
        cases.push_back({name, seated, 1, true});
    }
    PlanRules smaller = Shape(11, 4, 3);
    smaller.smaller = true;
    cases.push_back({"11 in fours and threes", smaller, 1, false});
    // Round 2's group of four holds, of four people from round 1's threes, two who met: the turns
    // give way to the rounds without a repeat, which the plain plan's 4 keep.
    PlanRules thirteen = Shape(13, 3, 6);
    thirteen.apart = {{0, 1}};
    cases.push_back({"13 in threes and a four, two kept apart", thirteen, 4, false});
    return cases;
}

// Without any rule the seats in groups of another size go round as far as the repeats allow: the
// plain planner's repeats stay the fewest it finds, and the seats it says are out of turn are
// those the check of rules finds.
TEST(Rules, ThePlainPlannersTurnsGiveWayToTheRepeatsAndAreToldTruly)
{
    struct TurnCase {
        int people, size, rounds;  // rounds 0: as many as can be found
        std::int64_t mostRepeats;
        std::size_t mostOutOfTurn;
    };
    // 13 in threes: from round 2 on each group of four has someone from an earlier four (above).
    // 9 in pairs have room to give the three to new people every round.
    for (const TurnCase& c :
         {TurnCase{13, 3, 4, 0, 3}, TurnCase{9, 2, 4, 0, 0}, TurnCase{13, 3, 0, 0, 6}, TurnCase{10, 3, 3, 2, 9}}) {
        const std::string name = std::to_string(c.people) + " in groups of " + std::to_string(c.size) + ", " +
                                 std::to_string(c.rounds) + " rounds";
        RunOptions options;
        options.seconds = 1;
        const PlainPlan report = c.rounds > 0 ? MakePlainPlan(c.people, c.size, c.rounds, options)
                                              : MakePlainPlanWithMostRounds(c.people, c.size, options);
        const PlanRules rules = Shape(c.people, c.size, report.plan.RoundCount());
        const Checked checked = CheckIndependently(rules, RoundsOfGroups(report.plan));
        EXPECT_EQ(checked.breaches, 0) << name;
        EXPECT_EQ(checked.repeats, report.repeats) << name;
        EXPECT_LE(checked.repeats, c.mostRepeats) << name;
        EXPECT_EQ(report.outOfTurn.size(), static_cast<std::size_t>(checked.turns)) << name;
        EXPECT_LE(report.outOfTurn.size(), c.mostOutOfTurn) << name;
        if (c.rounds == 0) {
            EXPECT_GE(report.plan.RoundCount(), 4) << name;
        }
    }
}

TEST(Rules, TheMostRoundsKeepTheRulesWithNobodyMeetingTwiceAndClaimOnlyWhatIsProven)
{
    for (const MostCase& c : MostCases()) {
        RunOptions options;
        // A case with a proof ends as soon as it has it; the time is for a slow machine, where the
        // exhaustive search behind some proofs may take seconds under a sanitizer.
        options.seconds = c.proven ? 5 : 0.5;
        const PlanReport report = MakeRulePlanWithMostRounds(c.rules, options);
        PlanRules reached = c.rules;
        reached.rounds = static_cast<int>(report.rounds.size());
        const Checked checked = CheckIndependently(reached, report.rounds);
        EXPECT_EQ(checked.breaches, 0) << c.name;
        EXPECT_EQ(checked.repeats, 0) << c.name;
        // The turns in the groups of another size, which give way to the rounds, are the only faults.
        EXPECT_EQ(report.broken.size(), static_cast<std::size_t>(checked.turns)) << c.name;
        EXPECT_TRUE(HardRulesBroken(report.broken).empty()) << c.name;
        EXPECT_TRUE(report.mostRounds) << c.name;
        EXPECT_GE(reached.rounds, c.leastRounds) << c.name;
        EXPECT_EQ(report.mostRoundsProven, c.proven) << c.name << ": " << VerdictWords(report.verdict);
        if (c.proven) {
            EXPECT_EQ(reached.rounds, c.leastRounds) << c.name;
        }
        EXPECT_FALSE(VerdictWords(report.verdict).empty()) << c.name;
    }
}

TEST(Rules, ARoundWithARepeatIsNeverTheProvenMost)
{
    // Six in pairs after the three rounds in which each of 0, 1, 2 met each of 3, 4, 5: with 0 and
    // 1 kept apart, both may pair only with 2, so no round without a repeat exists, and the one
    // round shown, with a repeat, proves nothing, though counting allows one.
    PlanRules rules = Shape(6, 2, 1);
    rules.history = {{{0, 3}, {1, 4}, {2, 5}}, {{0, 4}, {1, 5}, {2, 3}}, {{0, 5}, {1, 3}, {2, 4}}};
    rules.firstRound = 4;
    rules.apart = {{0, 1}};
    RunOptions options;
    options.seconds = 0.2;
    const PlanReport report = MakeRulePlanWithMostRounds(rules, options);
    ASSERT_EQ(report.rounds.size(), 1u);
    PlanRules reached = rules;
    EXPECT_EQ(CheckIndependently(reached, report.rounds).breaches, 0);
    EXPECT_GT(CheckIndependently(reached, report.rounds).repeats, 0);
    EXPECT_FALSE(report.mostRoundsProven) << VerdictWords(report.verdict);
    EXPECT_NE(VerdictWords(report.verdict).find("no round with nobody meeting twice"), std::string::npos)
        << VerdictWords(report.verdict);
}

// Four in a four after a round in pairs: every round meets both pairs again, as counting under the
// rules sees. The plan still has a round, the one with the fewest repeats, and what is proven is
// that no round has nobody meeting twice.
TEST(Rules, AfterRoundsThatLeaveNoneWithoutARepeatThePlanHasARound)
{
    PlanRules rules = Shape(4, 4, 3);
    rules.history = {{{0, 1}, {2, 3}}};
    rules.firstRound = 2;
    RunOptions options;
    options.seconds = 0.5;
    const PlanReport report = MakeRulePlanWithMostRounds(rules, options);
    ASSERT_EQ(report.rounds.size(), 1u);
    PlanRules reached = rules;
    reached.rounds = 1;
    const Checked checked = CheckIndependently(reached, report.rounds);
    EXPECT_EQ(checked.breaches, 0);
    EXPECT_EQ(checked.repeats, 2);
    EXPECT_EQ(report.count.repeats, 2);
    EXPECT_TRUE(report.mostRoundsProven);
    EXPECT_EQ(
        VerdictWords(report.verdict).rfind("counting under the rules leaves no round with nobody meeting twice", 0), 0u)
        << VerdictWords(report.verdict);
}

TEST(Rules, AStopAtOnceKeepsARoundAndClaimsNoProof)
{
    PlanRules rules = Shape(12, 3, 5);
    rules.apart = {{0, 1}};
    const std::atomic<bool> stopped{true};
    RunOptions options;
    options.stop = &stopped;
    const PlanReport report = MakeRulePlanWithMostRounds(rules, options);
    EXPECT_TRUE(report.interrupted);
    EXPECT_FALSE(report.mostRoundsProven);
    EXPECT_EQ(report.rounds.size(), 1u);
    EXPECT_NE(VerdictWords(report.verdict).find("before the stop"), std::string::npos) << VerdictWords(report.verdict);
}

// A stop while the plain planner still searches keeps the rounds it has found, renamed for the
// rules, where it kept one round: 45 in fives, which no construction gives, have several clear
// rounds within a second, and eleven at most.
TEST(Rules, AStopWhileThePlainPlanSearchesKeepsItsRoundsUnderTheRules)
{
    PlanRules rules = Shape(45, 5, 11);
    rules.apart = {{0, 1}};
    std::atomic<bool> stop{false};
    RunOptions options;
    options.seconds = 60;
    options.stop = &stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stop = true;
    });
    const PlanReport report = MakeRulePlanWithMostRounds(rules, options);
    stopper.join();
    PlanRules reached = rules;
    reached.rounds = static_cast<int>(report.rounds.size());
    const Checked checked = CheckIndependently(reached, report.rounds);
    EXPECT_TRUE(report.interrupted);
    EXPECT_FALSE(report.mostRoundsProven);
    EXPECT_EQ(checked.breaches, 0);
    EXPECT_EQ(checked.repeats, 0);
    EXPECT_GE(report.rounds.size(), 2u) << VerdictWords(report.verdict);
}

TEST(Rules, CountingUnderTheRulesBoundsTheRounds)
{
    struct Count {
        const char* name;
        PlanRules rules;
        RoundsCounted expected;
    };
    PlanRules plain = Shape(15, 3, 100);
    PlanRules leaders = plain;
    leaders.apart = {{0, 1, 2, 3, 4}};
    PlanRules couples = Shape(4, 2, 100);  // two pairs kept together meet nobody new: no bound
    couples.together = {{0, 1}, {2, 3}};
    PlanRules sitsOut = Shape(7, 2, 100);  // 6 people in pairs but one of 7 sits out each round
    sitsOut.absent = {{0}, {1}, {2}, {3}, {4}, {5}, {6}};
    PlanRules asked = Shape(15, 3, 4);  // fewer asked for than counting allows
    // Sets that share a person are one: four threes, each a whole group, meet nobody new, so
    // counting allows every round (the pairs of each set alone would leave 4 meetings a round).
    PlanRules joined = Shape(12, 3, 100);
    joined.together = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {9, 10}, {10, 11}};
    // Five couples in threes grow the groups to 4, 4, 2: 8 first meetings a round of the 40 pairs
    // left, so 5 rounds, in the sizes the round has rather than the usual 4, 3, 3.
    PlanRules couples10 = Shape(10, 3, 100);
    couples10.together = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    const std::vector<Count> counts = {
        {"15 in threes", plain, {7, true}},
        {"15 in threes, five apart", leaders, {5, true}},
        {"4 in pairs, two couples", couples, {100, false}},
        // 21 pairs, 3 met a round: 7 rounds (a round-robin with a bye); the 8th has everyone.
        {"7 in pairs, one out each round", sitsOut, {7, true}},
        {"15 in threes, 4 asked", asked, {4, false}},
        {"12 in threes, four joined threes together", joined, {100, false}},
        {"10 in threes, five couples", couples10, {5, true}},
    };
    for (const Count& c : counts) {
        const RoundsCounted counted = RoundsCountingAllows(c.rules);
        EXPECT_EQ(counted.rounds, c.expected.rounds) << c.name;
        EXPECT_EQ(counted.proven, c.expected.proven) << c.name;
    }
}
