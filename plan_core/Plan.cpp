// Group sizes, meeting counts and the counting bounds.
#include "plan_core/Plan.h"

#include <algorithm>
#include <numeric>

#include "plan_core/PlanCheck.h"

// The remainder after dividing into groups of size is spread one person per group, so it can't
// exceed the number of groups. 14 people in fours give 3 groups and 2 over: sizes 5, 5, 4. 11 in
// fours give 2 groups and 3 over, which don't fit.
std::optional<std::vector<int>> GroupSizes(int people, int size)
{
    // Tested before the division, so size is never zero there and at least one group results.
    if (size < 2 || people < size) return std::nullopt;
    const int groups = people / size, larger = people % size;
    if (larger > groups) return std::nullopt;
    std::vector<int> sizes(static_cast<std::size_t>(groups), size);
    for (int g = 0; g < larger; ++g) ++sizes[static_cast<std::size_t>(g)];
    return sizes;
}

// A round is one flat list, so a group starts at the sum of the sizes before it. Both r and g must
// be in range; neither is checked.
std::vector<int> Plan::Group(int r, int g) const
{
    const auto& round = rounds[static_cast<std::size_t>(r)];
    const int first = std::accumulate(groupSizes.begin(), groupSizes.begin() + g, 0);
    return std::vector<int>(round.begin() + first, round.begin() + first + groupSizes[static_cast<std::size_t>(g)]);
}

std::vector<int> Meetings(const Plan& plan)
{
    // Only the cells with a < b are ever filled, because ForEachMeeting passes the smaller person
    // first; the rest stay 0.
    std::vector<int> met(static_cast<std::size_t>(plan.people) * static_cast<std::size_t>(plan.people), 0);
    for (const auto& round : plan.rounds)
        ForEachMeeting(plan, round, [&](int a, int b) { ++met[static_cast<std::size_t>(a * plan.people + b)]; });
    return met;
}

// Each round's count of the pairs it shares with other rounds is kept up to date as rounds go, so
// that a plan of a thousand rounds is thinned in one pass over its meetings, not one a round.
Plan WithoutRepeatedMeetings(Plan plan)
{
    const std::size_t people = static_cast<std::size_t>(plan.people);
    std::vector<int> met(people * people, 0);
    for (const auto& round : plan.rounds)
        ForEachMeeting(plan, round, [&](int a, int b) {
            ++met[static_cast<std::size_t>(a) * people + static_cast<std::size_t>(b)];
        });
    // For each pair that meets more than once, the rounds it meets in, sorted by pair.
    std::vector<std::pair<std::size_t, int>> roundsOf;
    std::vector<int> shared(plan.rounds.size(), 0);
    for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        ForEachMeeting(plan, plan.rounds[r], [&](int a, int b) {
            const std::size_t pair = static_cast<std::size_t>(a) * people + static_cast<std::size_t>(b);
            // A pair that meets once can never become shared, since dropping rounds only lowers
            // counts, so it needs no entry.
            if (met[pair] < 2) return;
            ++shared[r];
            roundsOf.emplace_back(pair, static_cast<int>(r));
        });
    }
    // Sorting puts a pair's rounds side by side, which the binary search below relies on.
    std::sort(roundsOf.begin(), roundsOf.end());
    std::vector<bool> dropped(plan.rounds.size(), false);
    for (;;) {
        // Among rounds with equally many shared pairs, max_element gives the earliest, so that one
        // is dropped first.
        const auto worst = std::max_element(shared.begin(), shared.end());
        // The end iterator comes back only for a plan without rounds; a largest count of 0 means
        // no pair is left meeting twice.
        if (worst == shared.end() || *worst == 0) break;
        const std::size_t r = static_cast<std::size_t>(worst - shared.begin());
        // Marked before its meetings are taken back, so that the loop below passes over this round
        // when it looks for the one still holding a pair.
        dropped[r] = true;
        shared[r] = 0;
        ForEachMeeting(plan, plan.rounds[r], [&](int a, int b) {
            const std::size_t pair = static_cast<std::size_t>(a) * people + static_cast<std::size_t>(b);
            // A pair in three rounds falls to 2 at the first drop and both remaining rounds still
            // share it; at the second it falls to 1 and the last round's count goes down. A pair
            // that met once falls to 0 and changes nothing.
            if (--met[pair] != 1) return;
            // The pair now meets in one round only: that round no longer shares it.
            const auto from = std::lower_bound(roundsOf.begin(), roundsOf.end(), std::pair<std::size_t, int>{pair, 0});
            for (auto it = from; it != roundsOf.end() && it->first == pair; ++it) {
                if (!dropped[static_cast<std::size_t>(it->second)]) --shared[static_cast<std::size_t>(it->second)];
            }
        });
    }
    std::vector<std::vector<int>> kept;
    for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        if (!dropped[r]) kept.push_back(std::move(plan.rounds[r]));
    }
    plan.rounds = std::move(kept);
    return plan;
}

std::vector<RepeatedPair> RepeatedPairs(const Plan& plan) { return RepeatedPairsOf(plan.people, RoundsOfGroups(plan)); }

std::int64_t RepeatedMeetings(const Plan& plan)
{
    std::int64_t repeats = 0;
    // A pair that meets four times adds 3.
    for (const RepeatedPair& pair : RepeatedPairs(plan)) repeats += pair.times - 1;
    return repeats;
}

// A person's new number is their position in the first round, which must therefore hold everyone
// once. If it reads 3 1 0 2, a later round 0 1 2 3 becomes 2 1 3 0, and in groups of two it is
// then sorted to 0 3 1 2.
Plan InReadingOrder(Plan plan)
{
    if (plan.rounds.empty()) return plan;
    std::vector<int> renamed(static_cast<std::size_t>(plan.people));
    for (std::size_t i = 0; i < plan.rounds[0].size(); ++i)
        renamed[static_cast<std::size_t>(plan.rounds[0][i])] = static_cast<int>(i);
    for (auto& round : plan.rounds) {
        for (int& p : round) p = renamed[static_cast<std::size_t>(p)];
        // Within each group, then the groups of one size among themselves by their first people.
        std::size_t first = 0;
        std::vector<std::vector<int>> groups;
        for (const int size : plan.groupSizes) {
            groups.emplace_back(round.begin() + static_cast<std::ptrdiff_t>(first),
                                round.begin() + static_cast<std::ptrdiff_t>(first) + size);
            std::sort(groups.back().begin(), groups.back().end());
            first += static_cast<std::size_t>(size);
        }
        // Only neighbouring groups of equal size are sorted among themselves, so every position
        // keeps the size that groupSizes gives it.
        for (std::size_t g = 0; g < groups.size();) {
            std::size_t end = g;
            while (end < groups.size() && groups[end].size() == groups[g].size()) ++end;
            std::sort(groups.begin() + static_cast<std::ptrdiff_t>(g),
                      groups.begin() + static_cast<std::ptrdiff_t>(end));
            g = end;
        }
        round.clear();
        for (const auto& group : groups) round.insert(round.end(), group.begin(), group.end());
    }
    return plan;
}

// Every round holds as many meetings as its groups' pairs; there are only so many pairs to go
// round, and each person meets at least size - 1 others a round, of only people - 1 in all.
PlanBound CountingBound(int people, const std::vector<int>& groupSizes, int rounds)
{
    // Widened before multiplying, so the product is worked out in 64 bits.
    const std::int64_t pairs = static_cast<std::int64_t>(people) * (people - 1) / 2;
    std::int64_t perRound = 0;
    // The smallest group limits what can be said of each person, as nobody is sure to meet more
    // than its size less one. It must be at least 2, or the division below is by zero.
    int smallest = groupSizes.empty() ? 2 : groupSizes.front();
    for (const int size : groupSizes) {
        perRound += static_cast<std::int64_t>(size) * (size - 1) / 2;
        smallest = std::min(smallest, size);
    }
    PlanBound bound;
    const std::int64_t byPerson = (people - 1) / (smallest - 1);
    const std::int64_t byPairs = perRound == 0 ? byPerson : pairs / perRound;
    // Both limits hold, so the lower one counts. For 20 people in five fours, a person has 19 / 3
    // = 6 rounds and the pairs allow 190 / 30 = 6.
    bound.roundsWithoutRepeats = static_cast<int>(std::min(byPerson, byPairs));
    const std::int64_t overPairs = rounds * perRound - pairs;
    const std::int64_t overPerson = static_cast<std::int64_t>(rounds) * (smallest - 1) - (people - 1);
    // Each repeated meeting uses up the excess of two people, hence the half, rounded up. Seven
    // rounds of five fours make 210 meetings for 190 pairs, 20 over; each person has 21 - 19 = 2
    // over, and 20 * 2 / 2 is 20 as well.
    bound.leastRepeats =
        std::max<std::int64_t>({0, overPairs, (people * std::max<std::int64_t>(0, overPerson) + 1) / 2});
    return bound;
}

int ClearRounds(const Plan& plan)
{
    const auto n = static_cast<std::size_t>(plan.people);
    std::vector<char> met(n * n, 0);
    for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        bool again = false;
        ForEachMeeting(plan, plan.rounds[r], [&](int a, int b) {
            char& seen = met[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
            again = again || seen != 0;
            seen = 1;
        });
        // The index of the first round with a repeat is also the number of rounds before it: a
        // repeat in the third round gives 2.
        if (again) return static_cast<int>(r);
    }
    return plan.RoundCount();
}

namespace {

// count people of whom no two share a group in any round, or fewer where none are found: for each
// person in turn, the people after who meet neither them nor each other, taken greedily.
std::vector<int> PeopleWhoNeverMeet(const Plan& plan, int count)
{
    const auto people = static_cast<std::size_t>(plan.people);
    std::vector<char> met(people * people, 0);
    for (const std::vector<int>& round : plan.rounds) {
        ForEachMeeting(plan, round, [&](int a, int b) {
            met[static_cast<std::size_t>(a) * people + static_cast<std::size_t>(b)] = 1;
            met[static_cast<std::size_t>(b) * people + static_cast<std::size_t>(a)] = 1;
        });
    }
    std::vector<int> best;
    // The first person is the lowest number in their set, and the search ends as soon as a set is
    // large enough.
    for (int first = 0; first < plan.people && static_cast<int>(best.size()) < count; ++first) {
        std::vector<int> chosen{first};
        for (int p = first + 1; p < plan.people && static_cast<int>(chosen.size()) < count; ++p) {
            const bool apart = std::none_of(chosen.begin(), chosen.end(), [&](int q) {
                return met[static_cast<std::size_t>(q) * people + static_cast<std::size_t>(p)] != 0;
            });
            if (apart) chosen.push_back(p);
        }
        // Only a strictly larger set replaces the best, so the earliest of equal size stays.
        if (chosen.size() > best.size()) best = std::move(chosen);
    }
    return best;
}

}  // namespace

std::optional<Plan> WithoutPeopleWhoNeverMeet(const Plan& plan, int count)
{
    const bool oneSize =
        !plan.groupSizes.empty() && std::all_of(plan.groupSizes.begin(), plan.groupSizes.end(),
                                                [&](int size) { return size == plan.groupSizes.front(); });
    // Groups of at least 3 still hold a pair after losing one. People who never meet sit in
    // different groups each round, so there can't be more of them than groups.
    if (!oneSize || plan.groupSizes.front() < 3 || count < 1 || count > static_cast<int>(plan.groupSizes.size()))
        return std::nullopt;
    const std::vector<int> takenOut = PeopleWhoNeverMeet(plan, count);
    if (static_cast<int>(takenOut.size()) < count) return std::nullopt;
    const int size = plan.groupSizes.front();
    std::vector<int> number(static_cast<std::size_t>(plan.people), 0);
    // -1 marks those leaving and 0 those not yet numbered. Taking out person 2 of a plan turns 0,
    // 1, 3, 4 into 0, 1, 2, 3.
    for (const int p : takenOut) number[static_cast<std::size_t>(p)] = -1;
    for (int p = 0, next = 0; p < plan.people; ++p) {
        if (number[static_cast<std::size_t>(p)] == 0) number[static_cast<std::size_t>(p)] = next++;
    }
    Plan fewer;
    fewer.people = plan.people - count;
    // Exactly count groups lose one person in every round, so one list of sizes fits all rounds:
    // five fours less 2 people become 4, 4, 4, 3, 3.
    fewer.groupSizes.assign(plan.groupSizes.size() - static_cast<std::size_t>(count), size);
    fewer.groupSizes.resize(plan.groupSizes.size(), size - 1);
    for (const std::vector<int>& round : plan.rounds) {
        std::vector<int> whole, lessOne;
        for (std::size_t first = 0; first < round.size(); first += static_cast<std::size_t>(size)) {
            const auto begin = round.begin() + static_cast<std::ptrdiff_t>(first);
            const auto end = begin + size;
            const bool lost = std::any_of(begin, end, [&](int p) { return number[static_cast<std::size_t>(p)] < 0; });
            for (auto p = begin; p != end; ++p) {
                if (number[static_cast<std::size_t>(*p)] >= 0)
                    (lost ? lessOne : whole).push_back(number[static_cast<std::size_t>(*p)]);
            }
        }
        // The shortened groups go last to match the sizes set above; otherwise the flat round
        // would be cut at the wrong places.
        whole.insert(whole.end(), lessOne.begin(), lessOne.end());
        fewer.rounds.push_back(std::move(whole));
    }
    return fewer;
}
