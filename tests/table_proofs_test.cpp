// The tables' proofs of no more rounds, against a plain enumeration of every plan of tiny shapes at
// tables: what a proof rules out, the enumeration finds none of, and the rounds it allows are had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "plan_core/Rules.h"
#include "plan_forms/ProofWords.h"
#include "rules/TableProofs.h"

namespace {

// Whether the people here, each at their table of tableOf, fill the tables as some order of the
// round's sizes does.
bool SeatedInSizes(const std::vector<int>& here, const std::vector<int>& tableOf, std::vector<int> sizes, int tables)
{
    std::vector<int> counts(static_cast<std::size_t>(tables), 0);
    for (const int p : here) ++counts[static_cast<std::size_t>(tableOf[static_cast<std::size_t>(p)])];
    sizes.resize(static_cast<std::size_t>(tables), 0);
    std::sort(counts.begin(), counts.end());
    std::sort(sizes.begin(), sizes.end());
    return counts == sizes;
}

// Every plan of the rounds, each person present in a round seated at one of its tables, as many at
// each as some order of the round's sizes gives, with nobody meeting twice and nobody at one table
// more than allowed. Round 1 is fixed in the order of the people where nobody is ever absent: a
// renaming of the people and of the tables takes any plan to one that begins so.
class Enumeration {
public:
    Enumeration(int people, std::vector<std::vector<int>> present, std::vector<std::vector<int>> sizes, int allowed)
        : people_(people), present_(std::move(present)), sizes_(std::move(sizes)), allowed_(allowed)
    {
        for (const auto& round : sizes_) tables_ = std::max(tables_, static_cast<int>(round.size()));
        met_.assign(static_cast<std::size_t>(people * people), 0);
        visits_.assign(static_cast<std::size_t>(people * tables_), 0);
        tableOf_.assign(static_cast<std::size_t>(people), -1);
    }

    bool Exists()
    {
        const bool nobodyAbsent = std::all_of(present_.begin(), present_.end(), [&](const auto& here) {
            return static_cast<int>(here.size()) == people_;
        });
        if (!nobodyAbsent) return Seat(0, 0);
        std::vector<int> round(static_cast<std::size_t>(people_));
        int p = 0;
        for (int t = 0; t < static_cast<int>(sizes_[0].size()); ++t) {
            for (int k = 0; k < sizes_[0][static_cast<std::size_t>(t)]; ++k) round[static_cast<std::size_t>(p++)] = t;
        }
        Commit(0, round, +1);
        return Seat(1, 0);
    }

private:
    // Person number i of round r's present people seated, and the rest after them.
    bool Seat(int r, std::size_t i)
    {
        if (r == static_cast<int>(present_.size())) return true;
        const auto& here = present_[static_cast<std::size_t>(r)];
        if (i == here.size()) {
            if (!SeatedInSizes(here, tableOf_, sizes_[static_cast<std::size_t>(r)], tables_)) return false;
            std::vector<int> round(static_cast<std::size_t>(people_), -1);
            for (const int p : here) round[static_cast<std::size_t>(p)] = tableOf_[static_cast<std::size_t>(p)];
            Commit(r, round, +1);
            const bool found = Seat(r + 1, 0);
            Commit(r, round, -1);
            return found;
        }
        const int p = here[i];
        for (int t = 0; t < tables_; ++t) {
            if (visits_[static_cast<std::size_t>(p * tables_ + t)] >= allowed_) continue;
            bool clash = false;
            for (std::size_t j = 0; j < i && !clash; ++j) {
                const int q = here[j];
                clash = tableOf_[static_cast<std::size_t>(q)] == t && met_[static_cast<std::size_t>(p * people_ + q)];
            }
            if (clash) continue;
            tableOf_[static_cast<std::size_t>(p)] = t;
            if (Seat(r, i + 1)) return true;
        }
        return false;
    }

    // Round r, each person's table or -1, counted in (+1) or out (-1).
    void Commit(int r, const std::vector<int>& round, int change)
    {
        for (const int p : present_[static_cast<std::size_t>(r)]) {
            const int t = round[static_cast<std::size_t>(p)];
            visits_[static_cast<std::size_t>(p * tables_ + t)] += change;
            for (const int q : present_[static_cast<std::size_t>(r)]) {
                if (q != p && round[static_cast<std::size_t>(q)] == t)
                    met_[static_cast<std::size_t>(p * people_ + q)] += change;
            }
        }
    }

    int people_;
    std::vector<std::vector<int>> present_, sizes_;
    int allowed_, tables_ = 0;
    std::vector<int> met_, visits_, tableOf_;
};

// Whether some plan of the first rounds keeps the tables with nobody meeting twice.
bool SomePlanAtTables(const PlanRules& rules, int rounds)
{
    const PlanRules some = RulesOfFirstRounds(rules, rounds);
    std::vector<std::vector<int>> present;
    for (int r = 0; r < rounds; ++r) present.push_back(some.PresentIn(r));
    return Enumeration(rules.people, present, *some.SizesOfRounds(), some.TableVisitsOfSizes()).Exists();
}

PlanRules AtTables(int people, int size, int rounds)
{
    PlanRules rules;
    rules.people = people, rules.size = size, rules.rounds = rounds, rules.tables = true;
    return rules;
}

}  // namespace

// Each shape up to the rounds that counting allows (the most a plan can have): the bound is had,
// and no plan of more rounds exists. The squares (4 in pairs, 9 in threes) need the count of
// visits one round past their tables; 9 in threes with three away in round 2 sit at two tables.
TEST(TableProofs, NoPlanHasMoreRoundsThanTheTablesAllow)
{
    struct ProofCase {
        const char* name;
        PlanRules rules;
        int bound;
    };
    std::vector<ProofCase> cases = {{"4 in pairs", AtTables(4, 2, 3), 1},  {"6 in threes", AtTables(6, 3, 2), 1},
                                    {"7 in threes", AtTables(7, 3, 2), 1}, {"8 in fours", AtTables(8, 4, 2), 1},
                                    {"9 in threes", AtTables(9, 3, 4), 1}, {"10 in threes", AtTables(10, 3, 3), 1},
                                    {"12 in fours", AtTables(12, 4, 3), 1}};
    PlanRules away = AtTables(9, 3, 3);
    away.absent = {{}, {0, 3, 6}};
    cases.push_back({"9 in threes, three away in round 2", away, 1});
    for (const ProofCase& c : cases) {
        const auto bound = RoundsTablesAllow(c.rules);
        ASSERT_TRUE(bound.has_value()) << c.name;
        EXPECT_EQ(bound->rounds, c.bound) << c.name;
        EXPECT_FALSE(ProofsWords(bound->proofs).empty()) << c.name;
        EXPECT_TRUE(SomePlanAtTables(c.rules, bound->rounds)) << c.name;
        for (int rounds = bound->rounds + 1; rounds <= c.rules.rounds; ++rounds)
            EXPECT_FALSE(SomePlanAtTables(c.rules, rounds)) << c.name << ", " << rounds << " rounds";
    }
}

// Where groups are smaller than the tables are many, or the rules excuse meetings, nothing is
// claimed: 6 in pairs at 3 tables have 3 rounds without a repeat, as the enumeration finds.
TEST(TableProofs, NothingIsClaimedWhereThePigeonholeDoesNotBite)
{
    // The enumeration itself finds the 4 rounds of 9 in threes where anyone may sit anywhere.
    const std::vector<int> everyone = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(
        Enumeration(9, std::vector<std::vector<int>>(4, everyone), std::vector<std::vector<int>>(4, {3, 3, 3}), 4)
            .Exists());
    const PlanRules pairs = AtTables(6, 2, 3);
    EXPECT_FALSE(RoundsTablesAllow(pairs).has_value());
    EXPECT_TRUE(SomePlanAtTables(pairs, 3));
    EXPECT_FALSE(RoundsTablesAllow(AtTables(15, 3, 7)).has_value());
    PlanRules together = AtTables(9, 3, 4);
    together.together = {{0, 1}};
    EXPECT_FALSE(RoundsTablesAllow(together).has_value());
    PlanRules untabled = AtTables(9, 3, 4);
    untabled.tables = false;
    EXPECT_FALSE(RoundsTablesAllow(untabled).has_value());
}

namespace {

// The fewest repeated meetings of any plan of the rules' rounds at their tables, nobody at one table
// twice: every seating of every round tried, each person present at a table they have not sat at,
// the tables' counts some order of the round's sizes. Small shapes only.
class FewestAtTables {
public:
    explicit FewestAtTables(const PlanRules& rules) : rules_(rules), sizes_(*rules.SizesOfRounds())
    {
        for (const auto& round : sizes_) tables_ = std::max(tables_, static_cast<int>(round.size()));
        const auto n = static_cast<std::size_t>(rules.people);
        met_.assign(n * n, 0);
        sat_.assign(n * static_cast<std::size_t>(tables_), false);
        tableOf_.assign(n, -1);
    }

    std::int64_t Fewest()
    {
        Seat(0, 0, 0);
        return fewest_;
    }

private:
    void Seat(int r, std::size_t i, std::int64_t repeats)
    {
        if (repeats >= fewest_) return;
        if (r == rules_.rounds) {
            fewest_ = repeats;
            return;
        }
        const std::vector<int> here = rules_.PresentIn(r);
        if (i == here.size()) {
            if (!SeatedInSizes(here, tableOf_, sizes_[static_cast<std::size_t>(r)], tables_)) return;
            std::vector<std::pair<int, int>> metNow;
            for (const int p : here) {
                for (const int q : here) {
                    if (p < q && tableOf_[static_cast<std::size_t>(p)] == tableOf_[static_cast<std::size_t>(q)])
                        metNow.push_back({p, q});
                }
            }
            std::int64_t again = 0;
            for (const auto& [p, q] : metNow) again += Met(p, q)++ > 0 ? 1 : 0;
            // The later rounds seat everyone afresh: this round's tables are kept to be taken back.
            const std::vector<int> tables = tableOf_;
            for (const int p : here) Sat(p, tables[static_cast<std::size_t>(p)]) = true;
            Seat(r + 1, 0, repeats + again);
            for (const int p : here) Sat(p, tables[static_cast<std::size_t>(p)]) = false;
            for (const auto& [p, q] : metNow) --Met(p, q);
            return;
        }
        const int p = here[i];
        const int most =
            *std::max_element(sizes_[static_cast<std::size_t>(r)].begin(), sizes_[static_cast<std::size_t>(r)].end());
        for (int t = 0; t < tables_; ++t) {
            if (Sat(p, t)) continue;
            int there = 0;
            for (std::size_t j = 0; j < i; ++j) there += tableOf_[static_cast<std::size_t>(here[j])] == t ? 1 : 0;
            if (there == most) continue;
            tableOf_[static_cast<std::size_t>(p)] = t;
            Seat(r, i + 1, repeats);
        }
    }

    int& Met(int p, int q) { return met_[static_cast<std::size_t>(p * rules_.people + q)]; }
    std::vector<bool>::reference Sat(int p, int t) { return sat_[static_cast<std::size_t>(p * tables_ + t)]; }

    const PlanRules& rules_;
    std::vector<std::vector<int>> sizes_;
    int tables_ = 0;
    std::vector<int> met_, tableOf_;
    std::vector<bool> sat_;
    std::int64_t fewest_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace

// The repeats that tables force, which let the search end once it has them: never more than the
// fewest of any plan, found by trying every seating, and as many where the first round alone
// forces them.
TEST(TableProofs, TheRepeatsTablesForceAreNeverMoreThanAPlanHas)
{
    struct LeastCase {
        const char* name;
        PlanRules rules;
        bool exact;  // the fewest a plan has, where each later round against the first tells all
    };
    std::vector<LeastCase> cases = {
        {"9 in threes, 2 rounds", AtTables(9, 3, 2), true}, {"8 in fours, 2 rounds", AtTables(8, 4, 2), true},
        {"6 in threes, 2 rounds", AtTables(6, 3, 2), true}, {"12 in fours, 2 rounds", AtTables(12, 4, 2), true},
        {"6 in pairs, 3 rounds", AtTables(6, 2, 3), true},  {"9 in threes, 3 rounds", AtTables(9, 3, 3), false}};
    PlanRules newcomer = AtTables(9, 3, 2);
    newcomer.absent = {{0}};  // away in round 1, so new at round 2's tables
    cases.push_back({"9 in threes, one away in round 1", newcomer, false});
    PlanRules leaving = AtTables(9, 3, 2);
    leaving.absent = {{}, {0}};
    cases.push_back({"9 in threes, one away in round 2", leaving, false});
    for (const LeastCase& c : cases) {
        const std::int64_t least = LeastRepeatsAtTables(c.rules);
        const std::int64_t fewest = FewestAtTables(c.rules).Fewest();
        EXPECT_LE(least, fewest) << c.name;
        if (c.exact) {
            EXPECT_EQ(least, fewest) << c.name;
        }
    }
    EXPECT_GT(LeastRepeatsAtTables(AtTables(9, 3, 2)), 0);
    // Someone may sit at a table twice past the tables' count: nothing is claimed.
    EXPECT_EQ(LeastRepeatsAtTables(AtTables(9, 3, 4)), 0);
    PlanRules together = AtTables(9, 3, 2);
    together.together = {{0, 1}};
    EXPECT_EQ(LeastRepeatsAtTables(together), 0);
}
