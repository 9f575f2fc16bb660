// The one plan check (shape faults against a claimed shape, repeated pairs) and the renaming of a
// plan into reading order, each checked against a plain count of the tests' own.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "plan_core/Plan.h"
#include "plan_core/PlanCheck.h"

namespace {

// Every meeting of a pair after its first, counted plainly from the rounds' groups.
std::int64_t PlainRepeats(const std::vector<PlanRound>& rounds)
{
    std::map<std::pair<int, int>, int> met;
    for (const PlanRound& round : rounds) {
        for (const PlanGroup& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j)
                    ++met[{std::min(group[i], group[j]), std::max(group[i], group[j])}];
            }
        }
    }
    std::int64_t repeats = 0;
    for (const auto& [pair, times] : met) repeats += times - 1;
    return repeats;
}

struct FaultCase {
    const char* label;
    int people;
    std::vector<PlanRound> rounds;
    std::optional<ClaimedShape> claimed;
    std::vector<ShapeFault::Kind> kinds;  // the faults, in order
};

TEST(PlanCheck, ShapeFaultsAgainstTheClaimOrWithoutOne)
{
    const ClaimedShape pairs{4, 2, 2}, threes{6, 3, 1}, sevenInThrees{7, 3, 1};
    using K = ShapeFault::Kind;
    const std::vector<FaultCase> cases = {
        {"good", 4, {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}}, pairs, {}},
        {"a repeat is no fault", 4, {{{0, 1}, {2, 3}}, {{1, 0}, {2, 3}}}, pairs, {}},
        {"left out", 4, {{{0, 1}, {2, 3}}, {{0, 2}, {1}}}, pairs, {K::LeftOut, K::WrongSize}},
        {"twice", 4, {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3, 0}}}, pairs, {K::Twice, K::WrongSize}},
        {"a stranger once",
         4,
         {{{0, 1}, {2, 3}}, {{0, 7}, {1, 2}}, {{7, 1}, {0, 3}}},
         ClaimedShape{4, 2, 3},
         {K::Stranger, K::LeftOut, K::LeftOut}},
        {"rounds", 4, {{{0, 1}, {2, 3}}}, pairs, {K::WrongRounds}},
        {"people", 4, {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}}, ClaimedShape{6, 2, 2}, {K::WrongPeople}},
        {"pairs under threes", 6, {{{0, 1}, {2, 3}, {4, 5}}}, threes, {K::WrongSize, K::WrongSize, K::WrongSize}},
        {"everyone alone", 2, {{{0}, {1}}}, ClaimedShape{2, 2, 1}, {K::WrongSize, K::WrongSize}},
        {"a larger group", 7, {{{0, 1, 2, 3}, {4, 5, 6}}}, sevenInThrees, {}},
        {"two larger groups", 7, {{{0, 1, 2, 3}, {4, 5, 6, 0}}}, sevenInThrees, {K::Twice, K::WrongSize}},
        {"an impossible claim", 5, {{{0, 1, 2}, {3, 4}}}, ClaimedShape{5, 3, 1}, {K::Impossible}},
        {"no claim: within one", 5, {{{0, 1, 2}, {3, 4}}, {{0, 3}, {1, 2, 4}}}, std::nullopt, {}},
        {"no claim: apart", 6, {{{0, 1, 2, 3}, {4, 5}}}, std::nullopt, {K::SizesApart}},
        {"no claim: alone", 3, {{{0, 1}, {2}}}, std::nullopt, {K::TooSmall}},
    };
    for (const FaultCase& c : cases) {
        const PlanCheck check = CheckPlan(c.people, c.rounds, c.claimed);
        std::vector<ShapeFault::Kind> kinds;
        for (const ShapeFault& fault : check.faults) kinds.push_back(fault.kind);
        EXPECT_EQ(kinds, c.kinds) << c.label;
        EXPECT_EQ(check.repeats, PlainRepeats(c.rounds)) << c.label;
    }
    // Where: the stranger where first seen, the second time someone is in a round.
    const PlanCheck stranger = CheckPlan(4, {{{0, 1}, {2, 3}}, {{0, 7}, {1, 2}}, {{7, 1}, {0, 3}}}, std::nullopt);
    EXPECT_EQ(stranger.faults.front().round, 1);
    EXPECT_EQ(stranger.faults.front().group, 0);
    EXPECT_EQ(stranger.faults.front().person, 7);
    const PlanCheck twice = CheckPlan(4, {{{0, 1}, {2, 3, 0}}}, std::nullopt);
    ASSERT_EQ(twice.faults.size(), 1u);
    EXPECT_EQ(twice.faults[0].kind, ShapeFault::Twice);
    EXPECT_EQ(twice.faults[0].group, 1);
    EXPECT_EQ(twice.faults[0].count, 2);
}

// A random plan of people in groups of the sizes, round after round.
Plan RandomPlan(int people, int size, int rounds, std::mt19937& random)
{
    Plan plan{people, *GroupSizes(people, size), {}};
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> round(static_cast<std::size_t>(people));
        for (int p = 0; p < people; ++p) round[static_cast<std::size_t>(p)] = p;
        std::shuffle(round.begin(), round.end(), random);
        plan.rounds.push_back(round);
    }
    return plan;
}

TEST(PlanCheck, ThePlannersCountsAreTheChecksCounts)
{
    std::mt19937 random(7);
    for (const auto& [people, size] : std::vector<std::pair<int, int>>{{12, 3}, {10, 3}, {17, 4}, {30, 5}}) {
        const Plan plan = RandomPlan(people, size, 6, random);
        const PlanCheck check = CheckPlan(people, RoundsOfGroups(plan), ClaimedShape{people, size, 6});
        EXPECT_TRUE(check.HasShape());
        EXPECT_EQ(check.repeats, PlainRepeats(RoundsOfGroups(plan)));
        EXPECT_EQ(RepeatedMeetings(plan), check.repeats);
        EXPECT_EQ(RepeatedPairs(plan).size(), check.repeated.size());
    }
}

// Reading order: round 1 reads 0, 1, 2, ..., each group ascends, the groups of a size come in the
// order of their first people; and it is the same plan under one renaming of its people.
TEST(PlanCheck, ThePlanInReadingOrderIsTheSamePlanRenamed)
{
    std::mt19937 random(11);
    for (const auto& [people, size] : std::vector<std::pair<int, int>>{{12, 3}, {10, 3}, {17, 4}, {15, 4}}) {
        const Plan plan = RandomPlan(people, size, 5, random);
        const Plan ordered = InReadingOrder(plan);
        ASSERT_EQ(ordered.rounds.size(), plan.rounds.size());
        for (int p = 0; p < people; ++p) EXPECT_EQ(ordered.rounds[0][static_cast<std::size_t>(p)], p);
        std::vector<int> renamed(static_cast<std::size_t>(people));
        for (std::size_t i = 0; i < plan.rounds[0].size(); ++i)
            renamed[static_cast<std::size_t>(plan.rounds[0][i])] = static_cast<int>(i);
        for (int r = 0; r < plan.RoundCount(); ++r) {
            std::set<std::set<int>> expected, found;
            int previousFirst = -1;
            std::size_t previousSize = 0;
            for (std::size_t g = 0; g < plan.groupSizes.size(); ++g) {
                std::set<int> group;
                for (const int p : plan.Group(r, static_cast<int>(g)))
                    group.insert(renamed[static_cast<std::size_t>(p)]);
                expected.insert(group);
                const std::vector<int> written = ordered.Group(r, static_cast<int>(g));
                EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
                if (written.size() == previousSize) {
                    EXPECT_GT(written.front(), previousFirst);
                }
                previousFirst = written.front(), previousSize = written.size();
                found.insert(std::set<int>(written.begin(), written.end()));
            }
            EXPECT_EQ(found, expected) << people << "-" << size << " round " << r + 1;
            // RoundsOfGroups gives the groups by their first people, whatever their sizes.
            const std::vector<PlanRound> rounds = RoundsOfGroups(ordered);
            for (std::size_t g = 1; g < rounds[static_cast<std::size_t>(r)].size(); ++g)
                EXPECT_LT(rounds[static_cast<std::size_t>(r)][g - 1].front(),
                          rounds[static_cast<std::size_t>(r)][g].front());
        }
        EXPECT_EQ(PlainRepeats(RoundsOfGroups(ordered)), PlainRepeats(RoundsOfGroups(plan)));
    }
}

}  // namespace
