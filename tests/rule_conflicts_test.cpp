// The conflicts of rules that no plan can keep: a table of small rule sets with the conflicts each
// must give, and random small ones held against a search of every round's groups of the usual sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "plan_core/RuleConflicts.h"
#include "plan_core/Rules.h"

namespace {

PlanRules Shape(int people, int size, int rounds)
{
    PlanRules rules;
    rules.people = people, rules.size = size, rules.rounds = rounds;
    return rules;
}

struct ConflictCase {
    const char* name;
    PlanRules rules;
    std::vector<RuleConflict::Kind> kinds;  // every conflict's, in order; none for sound rules
    int round = -1;                         // the first conflict's
    std::vector<int> people = {};           // the first conflict's
};

std::vector<ConflictCase> Cases()
{
    std::vector<ConflictCase> cases;
    const auto add = [&](const char* name, PlanRules rules, std::vector<RuleConflict::Kind> kinds, int round = -1,
                         std::vector<int> people = {}) {
        cases.push_back({name, std::move(rules), std::move(kinds), round, std::move(people)});
    };
    using C = RuleConflict;

    PlanRules both = Shape(6, 3, 1);
    both.apart = {{0, 1}}, both.together = {{2, 0, 1}};
    add("a pair kept together and apart", both, {C::KeptBothWays, C::JoinedApart, C::UnitsFitNoSizes}, -1, {0, 1});

    PlanRules alone = Shape(6, 3, 2);
    alone.absent = {{}, {1, 2, 3, 4, 5}};
    add("one person present in the second round", alone, {C::NoSplit}, 1);

    PlanRules fiveOfFour = Shape(5, 4, 1);
    fiveOfFour.smaller = true;
    add("five in groups of four and three", fiveOfFour, {C::NoSplit}, 0);

    PlanRules apart = Shape(6, 3, 1);
    apart.apart = {{0, 1, 2}};
    add("three kept apart in two groups", apart, {C::ApartOverGroups}, 0, {0, 1, 2});

    // Four groups, of three and two, hold four kept apart only while the fifth is away.
    PlanRules apartAway = Shape(12, 3, 2);
    apartAway.smaller = true, apartAway.absent = {{4}};
    apartAway.apart = {{0, 1, 2, 3, 4}};
    add("five kept apart once all are back", apartAway, {C::ApartOverGroups}, 1, {0, 1, 2, 3, 4});

    PlanRules together = Shape(6, 3, 1);
    together.together = {{0, 1, 2, 3}};
    add("four kept together in groups of three", together, {C::TogetherOverGroup, C::UnitOverGroup}, 0);

    PlanRules chain = Shape(6, 3, 1);
    chain.together = {{0, 1}, {1, 2}, {2, 3}};
    add("pairs joined into four", chain, {C::UnitOverGroup}, 0, {0, 1, 2, 3});

    PlanRules joined = Shape(6, 3, 1);
    joined.together = {{0, 1}, {1, 2}}, joined.apart = {{2, 0}};
    add("pairs joined over two kept apart", joined, {C::JoinedApart, C::UnitsFitNoSizes}, 0, {0, 2});

    // Three pairs, each with one of three people kept apart two by two, in two groups.
    PlanRules threeWays = Shape(8, 4, 1);
    threeWays.together = {{0, 1}, {2, 3}, {4, 5}}, threeWays.apart = {{0, 2}, {2, 4}, {0, 4}};
    add("three pairs apart in two groups", threeWays, {C::UnitsFitNoSizes}, 0, {0, 1, 2, 3, 4, 5});

    // Three reds of twelve give each group of four one red.
    PlanRules reds = Shape(12, 4, 1);
    reds.category.assign(12, -1), reds.category[0] = reds.category[1] = reds.category[2] = 0;
    reds.categoryNames = {"red"}, reds.together = {{1, 0}};
    add("two of three reds kept together", reds, {C::CategoryOverShare}, 0, {0, 1});

    PlanRules sound = Shape(12, 3, 3);
    sound.apart = {{0, 1, 2, 3}}, sound.together = {{4, 5, 6}, {7, 8}}, sound.absent = {{}, {0, 9, 10}};
    sound.category.assign(12, 0), sound.category[4] = sound.category[7] = 1, sound.categoryNames = {"a", "b"};
    add("sets that fit every round", sound, {});

    // Three sets of three and a pair in three groups of four: the sizes grow, and the plan is sound.
    PlanRules grown = Shape(12, 4, 1);
    grown.together = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10}};
    add("sets that fit grown groups", grown, {});

    // The pair kept both ways is refused even where one of them is away.
    PlanRules away = Shape(6, 2, 2);
    away.together = {{0, 1}}, away.apart = {{0, 1}}, away.absent = {{0, 5}, {0, 5}};
    add("a pair kept both ways while one is away", away, {C::KeptBothWays}, -1, {0, 1});
    return cases;
}

TEST(RuleConflicts, EachRuleSetGivesTheConflictsItMust)
{
    for (const ConflictCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<RuleConflict> conflicts = ConflictsOfRules(c.rules);
        std::vector<RuleConflict::Kind> kinds;
        for (const RuleConflict& conflict : conflicts) kinds.push_back(conflict.kind);
        EXPECT_EQ(kinds, c.kinds);
        if (conflicts.empty()) continue;
        const RuleConflict& first = conflicts.front();
        EXPECT_EQ(first.round, c.round);
        if (!c.people.empty()) {
            EXPECT_EQ(first.people, c.people);
        }
        // The sets named hold someone the conflict is about: the front ends show their lines.
        for (const int s : first.togetherSets) {
            const auto& set = c.rules.together[static_cast<std::size_t>(s)];
            EXPECT_TRUE(std::any_of(set.begin(), set.end(), [&](int p) {
                return std::find(first.people.begin(), first.people.end(), p) != first.people.end();
            }));
        }
    }
}

TEST(RuleConflicts, TheCountsAreThoseOfTheRound)
{
    PlanRules rules = Shape(9, 3, 2);
    rules.absent = {{3, 4, 5}};
    rules.apart = {{0, 1, 2, 3, 6}};
    rules.category.assign(9, -1), rules.category[6] = rules.category[7] = 0, rules.categoryNames = {"x"};
    rules.together = {{6, 7}};
    const std::vector<RuleConflict> conflicts = ConflictsOfRules(rules);
    ASSERT_EQ(conflicts.size(), 4U);
    EXPECT_EQ(conflicts[0].kind, RuleConflict::ApartOverGroups);
    EXPECT_EQ(conflicts[0].round, 0);
    EXPECT_EQ(conflicts[0].count, 4);  // Dee is away
    EXPECT_EQ(conflicts[0].groups, 2);
    EXPECT_EQ(conflicts[1].kind, RuleConflict::CategoryOverShare);
    EXPECT_EQ(conflicts[1].round, 0);
    EXPECT_EQ(conflicts[1].count, 2);
    EXPECT_EQ(conflicts[1].share, 2);
    EXPECT_EQ(conflicts[1].largest, 3);
    EXPECT_EQ(conflicts[1].most, 1);  // 3 of 6 present hold a third of the two
    EXPECT_EQ(conflicts[2].kind, RuleConflict::ApartOverGroups);
    EXPECT_EQ(conflicts[2].round, 1);
    EXPECT_EQ(conflicts[2].count, 5);
    EXPECT_EQ(conflicts[2].groups, 3);
    EXPECT_EQ(conflicts[3].kind, RuleConflict::CategoryOverShare);
    EXPECT_EQ(conflicts[3].round, 1);
    EXPECT_EQ(conflicts[3].most, 1);  // 3 of 9 hold at most one of the two
}

// Whether the people present in round r can be split into groups of the usual sizes that keep
// every rule: nobody of a set kept apart with another, each set kept together in one group, each
// category within its share; tried by placing one person after another.
class RoundSearch {
public:
    RoundSearch(const PlanRules& rules, int r) : rules_(rules)
    {
        for (int p = 0; p < rules.people; ++p) {
            const auto& out = static_cast<std::size_t>(r) < rules.absent.size()
                                  ? rules.absent[static_cast<std::size_t>(r)]
                                  : std::vector<int>{};
            if (std::find(out.begin(), out.end(), p) == out.end()) present_.push_back(p);
        }
    }

    bool Splits()
    {
        const auto sizes = RoundGroupSizes(static_cast<int>(present_.size()), rules_.size, rules_.smaller);
        if (!sizes) return false;
        sizes_ = *sizes;
        groups_.assign(sizes_.size(), {});
        return Place(0);
    }

private:
    bool Place(std::size_t next)
    {
        if (next == present_.size()) return Keeps();
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (static_cast<int>(groups_[g].size()) == sizes_[g]) continue;
            groups_[g].push_back(present_[next]);
            const bool found = Place(next + 1);
            groups_[g].pop_back();
            if (found) return true;
            if (groups_[g].empty()) {
                // Another empty group of this size would be the same try.
                while (g + 1 < groups_.size() && groups_[g + 1].empty() && sizes_[g + 1] == sizes_[g]) ++g;
            }
        }
        return false;
    }

    static int InGroup(const std::vector<int>& group, const std::vector<int>& set)
    {
        return static_cast<int>(std::count_if(
            group.begin(), group.end(), [&](int p) { return std::find(set.begin(), set.end(), p) != set.end(); }));
    }

    bool Keeps() const
    {
        for (const auto& group : groups_) {
            for (const auto& set : rules_.apart) {
                if (InGroup(group, set) > 1) return false;
            }
            for (const auto& set : rules_.together) {
                const int here = InGroup(group, set), present = InGroup(present_, set);
                if (here > 0 && here < present) return false;
            }
            for (int c = 0; c < static_cast<int>(rules_.categoryNames.size()); ++c) {
                const auto of = [&](const std::vector<int>& people) {
                    return static_cast<int>(std::count_if(people.begin(), people.end(), [&](int p) {
                        return rules_.category[static_cast<std::size_t>(p)] == c;
                    }));
                };
                const int share = of(present_), size = static_cast<int>(group.size());
                // Each group holds its share of a category, rounded down or up.
                const int all = static_cast<int>(present_.size());
                if (of(group) < size * share / all || of(group) > (size * share + all - 1) / all) return false;
            }
        }
        return true;
    }

    const PlanRules& rules_;
    std::vector<int> present_, sizes_;
    std::vector<std::vector<int>> groups_;
};

// Small random rules, everyone present in the first round.
PlanRules RandomRules(std::mt19937& random)
{
    const auto pick = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
    PlanRules rules = Shape(pick(4, 9), pick(2, 4), pick(1, 3));
    rules.smaller = pick(0, 2) == 0;
    const auto someone = [&] { return pick(0, rules.people - 1); };
    const auto set = [&] {
        std::vector<int> people;
        for (int k = pick(2, 3); static_cast<int>(people.size()) < k;) {
            const int p = someone();
            if (std::find(people.begin(), people.end(), p) == people.end()) people.push_back(p);
        }
        return people;
    };
    for (int k = pick(0, 2); k > 0; --k) rules.apart.push_back(set());
    for (int k = pick(0, 3); k > 0; --k) rules.together.push_back(set());
    rules.absent.assign(static_cast<std::size_t>(rules.rounds), {});
    for (int r = 1; r < rules.rounds; ++r) {
        for (int k = pick(0, 3); k > 0; --k) {
            auto& out = rules.absent[static_cast<std::size_t>(r)];
            const int p = someone();
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        }
    }
    if (pick(0, 2) == 0) {
        rules.categoryNames = {"a", "b"};
        for (int p = 0; p < rules.people; ++p) rules.category.push_back(pick(-1, 1));
    }
    return rules;
}

TEST(RuleConflicts, NoConflictWhereEveryRoundHasItsGroups)
{
    std::mt19937 random(20270104);
    int refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const PlanRules rules = RandomRules(random);
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<bool> splits;
        for (int r = 0; r < rules.rounds; ++r) splits.push_back(RoundSearch(rules, r).Splits());
        const std::vector<RuleConflict> conflicts = ConflictsOfRules(rules);
        for (const RuleConflict& conflict : conflicts) {
            // A conflict of every round is one of the first, where everyone is present.
            EXPECT_FALSE(splits[static_cast<std::size_t>(std::max(conflict.round, 0))]) << conflict.kind;
        }
        refused += conflicts.empty() ? 0 : 1;
    }
    // The random rules reach both sides of the question.
    EXPECT_GT(refused, 40);
    EXPECT_LT(refused, 360);
}

}  // namespace
