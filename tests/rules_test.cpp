// Plans under rules: a table of scenarios, each plan checked by a checker of its own that knows the
// rules, written without the planning code; and the plan checker's reports of broken rules.
#include <gtest/gtest.h>

#include <atomic>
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
    std::size_t fewestTables = SIZE_MAX;
    for (const PlanRound& round : rounds) fewestTables = std::min(fewestTables, round.size());
    const int visits =
        std::max<int>(1, (rules.rounds + static_cast<int>(fewestTables) - 1) / static_cast<int>(fewestTables));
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
    EXPECT_EQ(RoundGroupSizes(5, 2, true), std::nullopt);  // no groups of 1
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
    PlanRules tables = Shape(20, 4, 6);
    tables.tables = true;
    // 5 rounds of 5 tables, proven by the exhaustive search of 6 rounds without rules.
    cases.push_back({"20 in fours at 5 tables", tables, 5, true});
    PlanRules smaller = Shape(11, 4, 3);
    smaller.smaller = true;
    cases.push_back({"11 in fours and threes", smaller, 1, false});
    return cases;
}

TEST(Rules, TheMostRoundsKeepTheRulesWithNobodyMeetingTwiceAndClaimOnlyWhatIsProven)
{
    for (const MostCase& c : MostCases()) {
        LocalSearchOptions options;
        options.seconds = 0.5;
        const RuleReport report = MakeRulePlanWithMostRounds(c.rules, options);
        PlanRules reached = c.rules;
        reached.rounds = static_cast<int>(report.rounds.size());
        const Checked checked = CheckIndependently(reached, report.rounds);
        EXPECT_EQ(checked.breaches, 0) << c.name;
        EXPECT_EQ(checked.repeats, 0) << c.name;
        EXPECT_TRUE(report.broken.empty()) << c.name;
        EXPECT_TRUE(report.mostRoundsAsked) << c.name;
        EXPECT_GE(reached.rounds, c.leastRounds) << c.name;
        EXPECT_EQ(report.mostRoundsProven, c.proven) << c.name << ": " << report.roundsReason;
        if (c.proven) {
            EXPECT_EQ(reached.rounds, c.leastRounds) << c.name;
        }
        EXPECT_FALSE(report.roundsReason.empty()) << c.name;
    }
}

TEST(Rules, AStopAtOnceKeepsARoundAndClaimsNoProof)
{
    PlanRules rules = Shape(12, 3, 5);
    rules.apart = {{0, 1}};
    const std::atomic<bool> stopped{true};
    LocalSearchOptions options;
    options.stop = &stopped;
    const RuleReport report = MakeRulePlanWithMostRounds(rules, options);
    EXPECT_TRUE(report.interrupted);
    EXPECT_FALSE(report.mostRoundsProven);
    EXPECT_EQ(report.rounds.size(), 1u);
    EXPECT_NE(report.roundsReason.find("before the stop"), std::string::npos) << report.roundsReason;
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
    const std::vector<Count> counts = {
        {"15 in threes", plain, {7, true}},
        {"15 in threes, five apart", leaders, {5, true}},
        {"4 in pairs, two couples", couples, {100, false}},
        // 21 pairs, 3 met a round: 7 rounds (a round-robin with a bye); the 8th has everyone.
        {"7 in pairs, one out each round", sitsOut, {7, true}},
        {"15 in threes, 4 asked", asked, {4, false}},
    };
    for (const Count& c : counts) {
        const RoundsCounted counted = RoundsCountingAllows(c.rules);
        EXPECT_EQ(counted.rounds, c.expected.rounds) << c.name;
        EXPECT_EQ(counted.proven, c.expected.proven) << c.name;
    }
}
