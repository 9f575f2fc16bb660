// Tests of seating plans at tables: the planner's designs seated with nobody at one table more often
// than allowed, by a plain count of the tests' own; the seatings that cannot be; the rule planner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "planning/Planner.h"
#include "planning/RulePlanner.h"
#include "planning/TableSeating.h"

namespace {

// Written without the planning code: group k of a round (in the plan's sizes) at table k.
struct PlainSeatingCount {
    std::int64_t repeats = 0;  // every meeting of a pair after its first
    int mostAtOneTable = 0;    // the most often anyone sits at one table
};

PlainSeatingCount CountSeating(int people, const std::vector<std::vector<std::vector<int>>>& rounds)
{
    PlainSeatingCount count;
    std::map<std::pair<int, int>, int> met, atTable;
    for (const auto& round : rounds) {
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
        EXPECT_EQ(everyone, [&] {
            std::set<int> all;
            for (int p = 0; p < people; ++p) all.insert(p);
            return all;
        }());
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
    LocalSearchOptions options;
    options.seconds = 5;
    const Plan plan = MakePlan(people, size, rounds, options).plan;
    EXPECT_EQ(CountSeating(people, GroupsOf(plan)).repeats, 0);
    return plan;
}

struct Shape {
    int people, size, rounds;
};

TEST(TableSeating, SeatsThePlannersDesignsWithNobodyAtATableMoreThanAllowed)
{
    // Past the tables' count (twice at a table allowed), and up to it (once): with more tables than
    // people at one. The last two the backtracking does not seat, the tabu search does.
    const std::vector<Shape> shapes = {{15, 3, 7},  {21, 3, 10}, {21, 3, 9},  {24, 3, 11}, {12, 3, 4},
                                       {18, 3, 8},  {27, 3, 13}, {30, 3, 14}, {33, 3, 16}, {36, 3, 17},
                                       {63, 3, 31}, {36, 4, 11}, {40, 4, 13}, {30, 3, 7},  {36, 3, 8}};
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
        LocalSearchOptions options;
        options.jobs = 1;
        const RuleReport report = MakeRulePlan(rules, options);
        const std::string label = std::to_string(c.shape.people) + " in groups of " + std::to_string(c.shape.size);
        const PlainSeatingCount count = CountSeating(c.shape.people, report.rounds);
        EXPECT_EQ(count.repeats, 0) << label;
        EXPECT_LE(count.mostAtOneTable, Allowance(c.shape.rounds, c.shape.people / c.shape.size)) << label;
        for (const auto& round : report.rounds) {
            for (const auto& group : round) {
                for (const auto& set : c.apart) {
                    EXPECT_LE(std::count_if(group.begin(), group.end(),
                                            [&](int p) { return std::find(set.begin(), set.end(), p) != set.end(); }),
                              1)
                        << label;
                }
            }
        }
        EXPECT_TRUE(report.broken.empty()) << label;
        EXPECT_NE(report.methodWords.find("seated at tables"), std::string::npos) << report.methodWords;
    }
}

}  // namespace
