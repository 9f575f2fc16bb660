// A plan: people split into groups, round after round, and what can be said of its repeated
// meetings: how many there are, and the least that any plan of its shape must have.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The sizes of one round's groups: people split into groups of size, with the fewest groups of
// size + 1 that make it fit (they come first); nothing when that cannot be done.
std::optional<std::vector<int>> GroupSizes(int people, int size);

// A round as groups, each a list of people: how the rules, the checker and the forms see a round,
// whatever sizes its groups have.
using PlanGroup = std::vector<int>;
using PlanRound = std::vector<PlanGroup>;

struct Plan {
    int people = 0;
    std::vector<int> groupSizes;           // the same in every round
    std::vector<std::vector<int>> rounds;  // each: every person once, the groups one after another

    int RoundCount() const { return static_cast<int>(rounds.size()); }
    // The people of group g of round r.
    std::vector<int> Group(int r, int g) const;
};

// Calls meet(a, b), a < b, for each pair that meets in the round, a round of plan's group sizes.
template <typename Meet>
void ForEachMeeting(const Plan& plan, const std::vector<int>& round, Meet meet)
{
    std::size_t first = 0;
    for (const int size : plan.groupSizes) {
        for (std::size_t i = first; i < first + static_cast<std::size_t>(size); ++i) {
            for (std::size_t j = i + 1; j < first + static_cast<std::size_t>(size); ++j)
                meet(std::min(round[i], round[j]), std::max(round[i], round[j]));
        }
        first += static_cast<std::size_t>(size);
    }
}

struct RepeatedPair {
    int first, second;  // first < second
    int times;          // how often they meet, at least 2
};

// How often each pair meets, as a triangle: pair (a, b) with a < b at a * people + b.
std::vector<int> Meetings(const Plan& plan);

// Every meeting of a pair after its first, counted once.
std::int64_t RepeatedMeetings(const Plan& plan);
std::vector<RepeatedPair> RepeatedPairs(const Plan& plan);

// The same plan with its people renamed so that round 1 reads 0, 1, 2, ... in order, the people of
// each group in ascending order and the groups of each size in the order of their first people.
// Plan has one list of group sizes for all rounds, so the groups of size + 1 keep the first places;
// RoundsOfGroups (planning/PlanCheck.h) gives each round's groups in the order of their first
// people whatever their sizes. Renaming changes no meeting counts.
Plan InReadingOrder(Plan plan);

// What counting alone says of plans with these groups.
struct PlanBound {
    int roundsWithoutRepeats = 0;   // at most this many rounds can be had with nobody meeting twice
    std::int64_t leastRepeats = 0;  // for the rounds asked for, no plan has fewer repeated meetings
};
PlanBound CountingBound(int people, const std::vector<int>& groupSizes, int rounds);

// The plan without the rounds that hold the most repeated meetings, one at a time, until nobody
// meets twice.
Plan WithoutRepeatedMeetings(Plan plan);
// How many rounds from the first have nobody meeting twice among them.
int ClearRounds(const Plan& plan);

// The plan of one group size less count people of whom no two share a group in any round: each
// group that lost one is a group of one fewer, and nobody meets anyone more often than before. The
// others are numbered on in their order; each round's groups that lost nobody come first, as
// GroupSizes orders them. Nothing where a greedy look from each person finds no such people.
std::optional<Plan> WithoutPeopleWhoNeverMeet(const Plan& plan, int count);
