// Tests of seating plans at tables: the planner's designs seated with nobody at one table more often
// than allowed, by a plain count of the tests' own; the seatings that cannot be; the most rounds seated
// from the first; the rule planner, with and without a number of rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plan_forms/MethodWords.h"
#include "plan_forms/ProofWords.h"
#include "planning/PlainPlanner.h"
#include "planning/RulePlanner.h"
#include "rules/TableSeating.h"

namespace {

// Written without the planning code: group k of a round (in the plan's sizes) at table k.
struct PlainSeatingCount {
    std::int64_t repeats = 0;  // every meeting of a pair after its first
    int mostAtOneTable = 0;    // the most often anyone sits at one table
    int mostTables = 0;        // of a round
};

// Everyone present in each round is seated once in it, and nobody absent: absent[r] (if any) are
// those absent from round r.
PlainSeatingCount CountSeating(int people, const std::vector<std::vector<std::vector<int>>>& rounds,
                               const std::vector<std::vector<int>>& absent = {})
{
    PlainSeatingCount count;
    std::map<std::pair<int, int>, int> met, atTable;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const auto& round = rounds[r];
        count.mostTables = std::max(count.mostTables, static_cast<int>(round.size()));
        std::set<int> everyone;
        for (std::size_t table = 0; table < round.size(); ++table) {
            for (const int a : round[table]) {
                EXPECT_TRUE(everyone.insert(a).second) << a << " twice in a round";
                count.mostAtOneTable = std::max(count.mostAtOneTable, ++atTable[{a, static_cast<int>(table)}]);
                for (const int b : round[table]) {
                    if (a < b && ++met[{a, b}] > 1) ++count.repeats;
                }
            }
        }
        std::set<int> present;
        for (int p = 0; p < people; ++p) present.insert(p);
        if (r < absent.size()) {
            for (const int p : absent[r]) present.erase(p);
        }
        EXPECT_EQ(everyone, present) << "round " << r;
    }
    return count;
}

// A plan's rounds cut into its groups, in their order.
std::vector<std::vector<std::vector<int>>> GroupsOf(const Plan& plan)
{
    std::vector<std::vector<std::vector<int>>> rounds;
    for (const auto& round : plan.rounds) {
        auto next = round.begin();
        rounds.emplace_back();
        for (const int size : plan.groupSizes) {
            rounds.back().emplace_back(next, next + size);
            next += size;
        }
    }
    return rounds;
}

// Each round's groups as sets, in no order: what seating must not change.
std::vector<std::set<std::set<int>>> Unordered(const std::vector<std::vector<std::vector<int>>>& rounds)
{
    std::vector<std::set<std::set<int>>> sets;
    for (const auto& round : rounds) {
        sets.emplace_back();
        for (const auto& group : round) sets.back().insert(std::set<int>(group.begin(), group.end()));
    }
    return sets;
}

// Once at each table while the rounds are no more than the tables, then as evenly as they go.
int Allowance(int rounds, int tables) { return std::max(1, (rounds + tables - 1) / tables); }

Plan PlannedWithoutRepeats(int people, int size, int rounds)
{
    RunOptions options;
    options.seconds = 5;
    const Plan plan = MakePlainPlan(people, size, rounds, options).plan;
    EXPECT_EQ(CountSeating(people, GroupsOf(plan)).repeats, 0);
    return plan;
}

struct Shape {
    int people, size, rounds;
};

// No group of the rounds holds two people of one set kept apart.
void ExpectNoTwoKeptApartShareAGroup(const std::vector<std::vector<std::vector<int>>>& rounds,
                                     const std::vector<std::vector<int>>& apart, const std::string& label)
{
    for (const auto& round : rounds) {
        for (const auto& group : round) {
            for (const auto& set : apart) {
                EXPECT_LE(std::count_if(group.begin(), group.end(),
                                        [&](int p) { return std::find(set.begin(), set.end(), p) != set.end(); }),
                          1)
                    << label;
            }
        }
    }
}

TEST(TableSeating, SeatsThePlannersDesignsWithNobodyAtATableMoreThanAllowed)
{
    // Past the tables' count (twice at a table allowed), and up to it (once): with more tables than
    // people at one. 30 and 36 in threes the backtracking does not seat, the tabu search does; 201
    // in threes has too many tables for the Hungarian method, and is matched by plain augmenting paths.
    const std::vector<Shape> shapes = {{15, 3, 7},  {21, 3, 10}, {21, 3, 9},  {24, 3, 11},  {12, 3, 4},  {18, 3, 8},
                                       {27, 3, 13}, {30, 3, 14}, {33, 3, 16}, {36, 3, 17},  {63, 3, 31}, {36, 4, 11},
                                       {40, 4, 13}, {30, 3, 7},  {36, 3, 8},  {201, 3, 100}};
    for (const Shape& shape : shapes) {
        const std::string label = std::to_string(shape.people) + " in groups of " + std::to_string(shape.size) + ", " +
                                  std::to_string(shape.rounds) + " rounds";
        const Plan plan = PlannedWithoutRepeats(shape.people, shape.size, shape.rounds);
        const int allowance = Allowance(shape.rounds, static_cast<int>(plan.groupSizes.size()));
        StepBudget budget(100'000'000);
        const TableSeating seating = SeatAtTables(plan, allowance, budget);
        ASSERT_EQ(seating.outcome, TableSeating::Outcome::Seated) << label;
        const Plan seated = InTableOrder(plan, seating.order);
        EXPECT_EQ(seated.groupSizes, plan.groupSizes) << label;
        EXPECT_EQ(Unordered(GroupsOf(seated)), Unordered(GroupsOf(plan))) << label;
        const PlainSeatingCount count = CountSeating(shape.people, GroupsOf(seated));
        EXPECT_EQ(count.repeats, 0) << label;
        EXPECT_LE(count.mostAtOneTable, allowance) << label;
    }
}

TEST(TableSeating, FailsCleanlyWhereNoSeatingExistsOrTheBudgetEnds)
{
    struct Case {
        Shape shape;
        int allowance;
        TableSeating::Outcome outcome;
    };
    // 15 in threes: 7 rounds at 5 tables. With as many tables as people at one, two rounds without a
    // repeat are orthogonal: the two groups at one table share a person. So 16 in fours may not sit
    // once at each table in 4 rounds, nor twice in 5: 10 pairs of rounds share 40 visits to a table,
    // but everyone's 5 rounds at 4 tables, twice at most, are again at one in two pairs at most. 25 in
    // fives for 6 rounds has no seating either (as a search of every seating shows), but counting
    // allows one, every person at three tables twice: the search gives up.
    const std::vector<Case> cases = {{{15, 3, 7}, 1, TableSeating::Outcome::NoneExists},
                                     {{16, 4, 4}, 1, TableSeating::Outcome::NoneExists},
                                     {{16, 4, 5}, 2, TableSeating::Outcome::NoneExists},
                                     {{25, 5, 6}, 2, TableSeating::Outcome::GaveUp}};
    for (const Case& c : cases) {
        const Plan plan = PlannedWithoutRepeats(c.shape.people, c.shape.size, c.shape.rounds);
        StepBudget budget(100'000'000);
        const TableSeating seating = SeatAtTables(plan, c.allowance, budget);
        EXPECT_EQ(seating.outcome, c.outcome) << c.shape.people << " in groups of " << c.shape.size;
        EXPECT_TRUE(seating.order.empty());
    }
    // A budget spent before the last round is seated.
    const Plan plan = PlannedWithoutRepeats(24, 3, 11);
    StepBudget tiny(20);
    const TableSeating seating = SeatAtTables(plan, 2, tiny);
    EXPECT_EQ(seating.outcome, TableSeating::Outcome::GaveUp);
    EXPECT_TRUE(tiny.Spent());
}

TEST(TableSeating, TheRulePlannerSeatsItsOwnDesignsAtTablesWithoutARepeat)
{
    // Past the tables' count, where the rule search alone from the design in its own order kept
    // repeats; one with people kept apart, which the renaming after the seating keeps.
    struct Case {
        Shape shape;
        std::vector<std::vector<int>> apart;
    };
    const std::vector<Case> cases = {{{15, 3, 7}, {}}, {{24, 3, 11}, {}}, {{21, 3, 9}, {{0, 1, 2}, {3, 4}}}};
    for (const Case& c : cases) {
        PlanRules rules;
        rules.people = c.shape.people, rules.size = c.shape.size, rules.rounds = c.shape.rounds;
        rules.tables = true;
        rules.apart = c.apart;
        RunOptions options;
        options.jobs = 1;
        const PlanReport report = MakeRulePlan(rules, options);
        const std::string label = std::to_string(c.shape.people) + " in groups of " + std::to_string(c.shape.size);
        const PlainSeatingCount count = CountSeating(c.shape.people, report.rounds);
        EXPECT_EQ(count.repeats, 0) << label;
        EXPECT_LE(count.mostAtOneTable, Allowance(c.shape.rounds, c.shape.people / c.shape.size)) << label;
        ExpectNoTwoKeptApartShareAGroup(report.rounds, c.apart, label);
        EXPECT_TRUE(report.broken.empty()) << label;
        EXPECT_NE(MethodWords(report.foundBy).find("seated at tables"), std::string::npos)
            << MethodWords(report.foundBy);
    }
}

TEST(TableSeating, TheMostRoundsSeatedFromTheFirstUnderTheAllowanceOfTheirOwnCount)
{
    // All of the rounds where they can be seated; 16 in fours at 4 tables only one: two rounds
    // seated once at each table are two orthogonal rounds, and all 5 twice counting forbids.
    struct Case {
        Shape shape;
        std::size_t seated;
    };
    const std::vector<Case> cases = {
        {{21, 3, 10}, 10}, {{15, 3, 7}, 7}, {{24, 3, 11}, 11}, {{16, 4, 5}, 1}, {{201, 3, 100}, 100}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.shape.people) + " in groups of " + std::to_string(c.shape.size);
        const std::vector<std::vector<std::vector<int>>> rounds =
            GroupsOf(PlannedWithoutRepeats(c.shape.people, c.shape.size, c.shape.rounds));
        const int tables = c.shape.people / c.shape.size;
        std::vector<int> allowances;
        for (int k = 1; k <= c.shape.rounds; ++k) allowances.push_back(Allowance(k, tables));
        const auto seated = MostRoundsSeated(c.shape.people, rounds, allowances, 10'000'000, Deadline{});
        ASSERT_EQ(seated.size(), c.seated) << label;
        const std::vector<std::vector<std::vector<int>>> first(rounds.begin(),
                                                               rounds.begin() + static_cast<std::ptrdiff_t>(c.seated));
        EXPECT_EQ(Unordered(seated), Unordered(first)) << label;
        EXPECT_LE(CountSeating(c.shape.people, seated).mostAtOneTable, Allowance(static_cast<int>(c.seated), tables))
            << label;
    }
}

TEST(TableSeating, TheRulePlannersMostRoundsSitAtTablesAsOftenAsTheirCountAllows)
{
    // Without a number of rounds: as many as keep the rules with nobody meeting twice, the allowance
    // at a table that of the rounds found and of the most tables of a round. The planner's Kirkman
    // system of 21 seats all its 10 rounds, twice at a table at most, as many as counting allows;
    // so does 21 with a first round of 6 tables, 3 away. Each of three kept apart among 28 has 25
    // to meet, 3 a round. Absentees who break the planner's groups leave the search to find the
    // rounds, as many as the time gives: of those only the rules are asked of what is found.
    struct Case {
        Shape shape;  // rounds: the most asked for
        std::vector<std::vector<int>> absent, apart;
        int leastRounds;
        bool proven;  // exactly leastRounds, proven the most
    };
    const std::vector<std::vector<int>> lastAway = {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {0, 1, 2}};
    const std::vector<Case> cases = {
        {{21, 3, 1000}, {}, {}, 10, true},
        {{15, 3, 1000}, {}, {}, 7, true},
        {{24, 3, 1000}, {}, {}, 11, true},
        {{28, 4, 1000}, {}, {{0, 1, 2}, {3, 4}}, 8, true},
        {{21, 3, 1000}, {{0, 1, 2}}, {}, 10, true},
        {{24, 3, 1000}, lastAway, {}, 10, false},
        {{21, 3, 1000}, {{}, {20}, {}, {0, 1, 2}}, {}, 1, false},
        {{20, 4, 1000}, {{}, {}, {7}}, {}, 1, false},
    };
    for (const Case& c : cases) {
        PlanRules rules;
        rules.people = c.shape.people, rules.size = c.shape.size, rules.rounds = c.shape.rounds;
        rules.tables = true;
        rules.absent = c.absent;
        rules.apart = c.apart;
        RunOptions options;
        options.jobs = 1;
        // A case with a proof ends as soon as it has it; the time is for a slow machine.
        options.seconds = c.proven ? 5 : 0.3;
        const PlanReport report = MakeRulePlanWithMostRounds(rules, options);
        const std::string label = std::to_string(c.shape.people) + " in groups of " + std::to_string(c.shape.size) +
                                  ", absentees named for " + std::to_string(c.absent.size()) + " rounds";
        const int rounds = static_cast<int>(report.rounds.size());
        EXPECT_GE(rounds, c.leastRounds) << label;
        EXPECT_EQ(report.mostRoundsProven, c.proven) << label << ": " << VerdictWords(report.verdict);
        if (c.proven) {
            EXPECT_EQ(rounds, c.leastRounds) << label;
        }
        const PlainSeatingCount count = CountSeating(c.shape.people, report.rounds, c.absent);
        EXPECT_EQ(count.repeats, 0) << label;
        EXPECT_LE(count.mostAtOneTable, Allowance(rounds, count.mostTables)) << label;
        ExpectNoTwoKeptApartShareAGroup(report.rounds, c.apart, label);
        EXPECT_TRUE(report.broken.empty()) << label;
    }
}

}  // namespace
