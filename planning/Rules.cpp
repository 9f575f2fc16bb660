// Who is present, the sizes of each round's groups, the bonds between pairs and the counts of
// meetings under the rules.
#include "planning/Rules.h"

#include <algorithm>

#include "planning/Plan.h"

// Gives the group sizes of one round, or nothing when the people present can't be split under the
// rules. Any short groups stand at the end of the list.
std::optional<std::vector<int>> RoundGroupSizes(int present, int size, bool smaller)
{
    // An exact multiple needs no short group, so it takes the same path as a round without smaller
    // groups. The size >= 2 test comes first, which also keeps the modulo from dividing by zero.
    if (!smaller || (size >= 2 && present >= size && present % size == 0)) return GroupSizes(present, size);
    // Groups of size and size - 1: as many groups as size needs, the fewest of them one short; so
    // size - 1 present are one group of them.
    if (size < 3 || present < 2) return std::nullopt;
    // With 11 present and size 4, groups is 14 / 4 = 3 and short_ is 12 - 11 = 1, giving 4, 4, 3.
    const int groups = (present + size - 1) / size, short_ = groups * size - present;
    // A group may lack one person at most. With 5 present and size 4, two groups would be 3 short,
    // so there is no answer.
    if (short_ > groups) return std::nullopt;
    std::vector<int> sizes(static_cast<std::size_t>(groups), size);
    for (int g = groups - short_; g < groups; ++g) --sizes[static_cast<std::size_t>(g)];
    return sizes;
}

bool PlanRules::Present(int round, int person) const
{
    // A round beyond the end of absent has no absences, so the list need not cover every round.
    if (round < 0 || static_cast<std::size_t>(round) >= absent.size()) return true;
    const auto& out = absent[static_cast<std::size_t>(round)];
    return std::find(out.begin(), out.end(), person) == out.end();
}

std::vector<int> PlanRules::PresentIn(int round) const
{
    std::vector<int> present;
    for (int p = 0; p < people; ++p) {
        if (Present(round, p)) present.push_back(p);
    }
    return present;
}

std::optional<std::vector<std::vector<int>>> PlanRules::SizesOfRounds() const
{
    std::vector<std::vector<int>> sizes;
    for (int r = 0; r < rounds; ++r) {
        auto round = RoundGroupSizes(static_cast<int>(PresentIn(r).size()), size, smaller);
        // One round that can't be split leaves the whole plan without sizes.
        if (!round) return std::nullopt;
        sizes.push_back(std::move(*round));
    }
    return sizes;
}

int PlanRules::TableVisits(int tablesOfARound) const
{
    if (tablesOfARound <= 0) return rounds;
    // Rounds divided by tables, rounded up: 7 rounds at 3 tables give 9 / 3 = 3 visits.
    return std::max(1, (rounds + tablesOfARound - 1) / tablesOfARound);
}

int PlanRules::TableVisitsOfSizes() const
{
    // Stays 0 when the sizes can't be had or there are no rounds, and TableVisits then answers
    // with rounds.
    std::size_t most = 0;
    if (const auto sizes = SizesOfRounds()) {
        for (const auto& round : *sizes) most = std::max(most, round.size());
    }
    return TableVisits(static_cast<int>(most));
}

// Each person's share, rounded up, of the seats in groups that differ from size. Two rounds of 4,
// 4, 3 with size 4 and 11 people have 6 such seats, so (6 + 10) / 11 = 1.
int PlanRules::OddSeatsEach(const std::vector<std::vector<int>>& sizesOfRounds) const
{
    std::int64_t seats = 0;
    for (const auto& sizes : sizesOfRounds) {
        for (const int s : sizes) seats += s == size ? 0 : s;
    }
    return people <= 0 ? 0 : static_cast<int>((seats + people - 1) / people);
}

std::vector<Bond> BondsOf(const PlanRules& rules)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    // A flat n by n table, filled in both orders of a pair, so a lookup need not sort the two. The
    // numbers in the sets index it directly and must lie from 0 to people - 1.
    std::vector<Bond> bonds(n * n, Bond::None);
    const auto bind = [&](const std::vector<std::vector<int>>& sets, Bond bond) {
        for (const auto& set : sets) {
            for (const int a : set) {
                for (const int b : set) {
                    if (a != b) bonds[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] = bond;
                }
            }
        }
    };
    bind(rules.together, Bond::Together);
    bind(rules.apart, Bond::Apart);  // a pair in both is refused before any plan is made
    return bonds;
}

RuleCount CountUnderRules(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    const std::vector<Bond> bonds = BondsOf(rules);
    std::vector<int> before(n * n, 0), after(n * n, 0);
    const auto count = [&](const std::vector<PlanRound>& some, std::vector<int>& met) {
        for (const PlanRound& round : some) {
            for (const PlanGroup& group : round) {
                for (std::size_t i = 0; i < group.size(); ++i) {
                    for (std::size_t j = i + 1; j < group.size(); ++j) {
                        // Smaller number first, so a pair lands in one cell however its group
                        // lists it.
                        const auto a = static_cast<std::size_t>(std::min(group[i], group[j]));
                        const auto b = static_cast<std::size_t>(std::max(group[i], group[j]));
                        if (a != b && b < n) ++met[a * n + b];
                    }
                }
            }
        }
    };
    count(rules.history, before);
    count(rounds, after);
    RuleCount result;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            // A pair with was 0 and now 3 gives again 2, as its first meeting is free. With was 2
            // and now 3 it gives 2 - 1 = 1, as the history already used up the free one.
            const int was = before[a * n + b], now = was + after[a * n + b];
            // Meetings of the new rounds after the pair's first, the history's included.
            const std::int64_t again = std::max(0, now - 1) - std::max(0, was - 1);
            if (bonds[a * n + b] == Bond::Together) {
                // Pairs bound together must meet again, so their meetings are kept out of repeats
                // and the repeated list.
                result.forced += again;
            } else if (again > 0) {
                result.repeats += again;
                // The entry carries now, the total with the history, while repeats grows only by
                // the new rounds' share.
                result.repeated.push_back({static_cast<int>(a), static_cast<int>(b), now});
            }
        }
    }
    return result;
}
