// Who is present, the sizes of each round's groups, the bonds between pairs and the counts of
// meetings under the rules.
#include "plan_core/Rules.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>

#include "plan_core/Plan.h"

std::optional<std::vector<int>> RoundGroupSizes(int present, int size, bool smaller)
{
    if (!smaller || (size >= 2 && present >= size && present % size == 0)) return GroupSizes(present, size);
    // Groups of size and size - 1: as many groups as size needs, the fewest of them one short; so
    // size - 1 present are one group of them.
    if (size < 3 || present < 2) return std::nullopt;
    const int groups = (present + size - 1) / size, short_ = groups * size - present;
    if (short_ > groups) return std::nullopt;
    std::vector<int> sizes(static_cast<std::size_t>(groups), size);
    for (int g = groups - short_; g < groups; ++g) --sizes[static_cast<std::size_t>(g)];
    return sizes;
}

namespace {

// The sets kept together of one round packed into its groups: each set in one group, no two people
// kept apart in one group, and the people seated beyond the usual sizes as few as can be found by a
// depth-first search with a budget of steps (so that every run finds the same sizes). Those not in
// a set fill the groups up; only where they are counted are the sizes fixed.
class UnitPacking {
public:
    struct Unit {
        int size = 0;
        std::vector<int> apartSets;  // the sets kept apart that its people belong to
    };

    UnitPacking(std::vector<Unit> units, const std::vector<int>& usual, int present, int apartSets)
        : units_(std::move(units)), groups_(static_cast<int>(usual.size())), present_(present), apartSets_(apartSets)
    {
        // The usual sizes are least_ and, in larger_ groups, least_ + 1.
        least_ = *std::min_element(usual.begin(), usual.end());
        larger_ = static_cast<int>(std::count(usual.begin(), usual.end(), least_ + 1));
        fill_.assign(static_cast<std::size_t>(groups_), 0);
        apartIn_.assign(static_cast<std::size_t>(groups_) * static_cast<std::size_t>(apartSets_), 0);
        withApart_.assign(static_cast<std::size_t>(groups_), 0);
        triedAt_.assign(static_cast<std::size_t>(present_) + 1, 0);
        seatsAtLeast_ = 2 * groups_;
        std::stable_sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) { return a.size > b.size; });
    }

    // The fills of the groups by the sets of the best packing found, or nothing.
    std::optional<std::vector<int>> Best()
    {
        Place(0);
        if (bestCost_ == Unfound) return std::nullopt;
        return bestFill_;
    }
    // Whether the search tried every packing it had to, or gave up at its budget.
    bool Complete() const { return steps_ < StepBudget; }

private:
    static constexpr std::int64_t StepBudget = std::int64_t{1} << 21;
    static constexpr int Unfound = std::numeric_limits<int>::max();

    // The people seated beyond the usual sizes, the groups sorted by fill against the sizes sorted:
    // each seat of a group past least_ is one beyond, but for the larger_ fullest groups' first.
    int Cost() const { return over_ - std::min(larger_, big_); }

    bool Clashes(int g, const Unit& unit) const
    {
        for (const int a : unit.apartSets) {
            if (apartIn_[static_cast<std::size_t>(g * apartSets_ + a)] != 0) return true;
        }
        return false;
    }

    // A group of the same fill as one tried before at this step, neither holding anyone kept
    // apart, is the same try; the fills tried are marked with the step's number.
    bool TriedAlready(int g, int mark)
    {
        if (withApart_[static_cast<std::size_t>(g)] != 0) return false;
        int& tried = triedAt_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(g)])];
        if (tried == mark) return true;
        tried = mark;
        return false;
    }

    void Add(int g, const Unit& unit, int change)
    {
        int& fill = fill_[static_cast<std::size_t>(g)];
        over_ -= std::max(0, fill - least_);
        big_ -= fill > least_ ? 1 : 0;
        seatsAtLeast_ -= std::max(fill, 2);
        fill += change * unit.size;
        over_ += std::max(0, fill - least_);
        big_ += fill > least_ ? 1 : 0;
        seatsAtLeast_ += std::max(fill, 2);
        for (const int a : unit.apartSets) apartIn_[static_cast<std::size_t>(g * apartSets_ + a)] += change;
        withApart_[static_cast<std::size_t>(g)] += change * static_cast<int>(unit.apartSets.size());
    }

    void Place(std::size_t next)
    {
        if (bestCost_ == 0 || steps_ >= StepBudget) return;
        if (next == units_.size()) {
            bestCost_ = Cost();
            bestFill_ = fill_;
            return;
        }
        const Unit& unit = units_[next];
        const int mark = ++marks_;
        // Each group the set may join, the cheapest first and, of those, the fullest.
        std::vector<std::pair<std::pair<int, int>, int>> tries;
        for (int g = 0; g < groups_; ++g) {
            ++steps_;
            if (Clashes(g, unit) || TriedAlready(g, mark)) continue;
            Add(g, unit, +1);
            if (Cost() < bestCost_ && seatsAtLeast_ <= present_)
                tries.push_back({{Cost(), -fill_[static_cast<std::size_t>(g)]}, g});
            Add(g, unit, -1);
        }
        std::sort(tries.begin(), tries.end());
        for (const auto& [key, g] : tries) {
            if (key.first >= bestCost_) break;
            Add(g, unit, +1);
            Place(next + 1);
            Add(g, unit, -1);
        }
    }

    std::vector<Unit> units_;
    const int groups_, present_, apartSets_;
    int least_ = 0, larger_ = 0;
    std::vector<int> fill_, apartIn_, withApart_;
    std::vector<int> triedAt_;  // by fill, the mark of the step that last tried a group of that fill
    int marks_ = 0;
    int over_ = 0, big_ = 0,
        seatsAtLeast_ = 0;  // of the fills: seats past least_, groups past it, seats with 2 a group
    std::int64_t steps_ = 0;
    int bestCost_ = Unfound;
    std::vector<int> bestFill_;
};

// The sizes of the groups whose sets fill them so: the fills paired, the fullest first, with the
// usual sizes, the largest first; each group at least its fill and its usual size, then the people
// too many taken from the largest groups that have room above their fill (and above 2).
std::vector<int> SizesAroundFills(std::vector<int> fill, std::vector<int> usual)
{
    std::sort(fill.begin(), fill.end(), std::greater<>());
    std::sort(usual.begin(), usual.end(), std::greater<>());
    std::vector<int> sizes(fill.size());
    int tooMany = 0;
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        sizes[g] = std::max(fill[g], usual[g]);
        tooMany += sizes[g] - usual[g];
    }
    for (; tooMany > 0; --tooMany) {
        std::size_t pick = sizes.size();
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            const bool room = sizes[g] > std::max(fill[g], 2) && sizes[g] <= usual[g];
            if (room && (pick == sizes.size() || sizes[g] > sizes[pick])) pick = g;
        }
        --sizes[pick];
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

}  // namespace

std::optional<RoundShape> ShapeOfRound(const PlanRules& rules, int round)
{
    const int present = static_cast<int>(rules.PresentIn(round).size());
    const auto usual = RoundGroupSizes(present, rules.size, rules.smaller);
    if (!usual) return std::nullopt;
    RoundShape shape{*usual, *usual, 0, true};
    const auto units = rules.UnitsIn(round);
    if (units.empty()) return shape;
    std::vector<UnitPacking::Unit> packed;
    for (const auto& unit : units) {
        UnitPacking::Unit entry{static_cast<int>(unit.size()), {}};
        for (std::size_t a = 0; a < rules.apart.size(); ++a) {
            const auto& set = rules.apart[a];
            const auto in = std::count_if(unit.begin(), unit.end(),
                                          [&](int p) { return std::find(set.begin(), set.end(), p) != set.end(); });
            if (in > 1) return std::nullopt;  // two people kept apart in one set kept together
            if (in == 1) entry.apartSets.push_back(static_cast<int>(a));
        }
        packed.push_back(std::move(entry));
    }
    UnitPacking packing(std::move(packed), *usual, present, static_cast<int>(rules.apart.size()));
    const auto fill = packing.Best();
    if (!fill) return std::nullopt;
    shape.sizes = SizesAroundFills(*fill, *usual);
    for (std::size_t g = 0; g < shape.sizes.size(); ++g) shape.moved += std::max(0, shape.sizes[g] - shape.usual[g]);
    shape.exact = packing.Complete();
    return shape;
}

std::vector<std::optional<RoundShape>> ShapesOfRounds(const PlanRules& rules, int rounds)
{
    std::vector<std::optional<RoundShape>> shapes;
    std::vector<std::vector<int>> absentees;  // each round's, sorted
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> out = static_cast<std::size_t>(r) < rules.absent.size()
                                   ? rules.absent[static_cast<std::size_t>(r)]
                                   : std::vector<int>{};
        std::sort(out.begin(), out.end());
        const auto same = std::find(absentees.begin(), absentees.end(), out);
        shapes.push_back(same != absentees.end() ? shapes[static_cast<std::size_t>(same - absentees.begin())]
                                                 : ShapeOfRound(rules, r));
        absentees.push_back(std::move(out));
    }
    return shapes;
}

bool PlanRules::AnyRule() const
{
    const bool anyAbsent = std::any_of(absent.begin(), absent.end(), [](const auto& out) { return !out.empty(); });
    return smaller || anyAbsent || !apart.empty() || !together.empty() || !history.empty() || tables ||
           !category.empty();
}

PlanRules RulesOfShape(int people, int size, int rounds)
{
    PlanRules rules;
    rules.people = people;
    rules.size = size;
    rules.rounds = rounds;
    return rules;
}

bool PlanRules::Present(int round, int person) const
{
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

std::vector<std::vector<int>> PlanRules::UnitsIn(int round) const
{
    // Each person's representative, joined set by set over those present.
    std::vector<int> root(static_cast<std::size_t>(people));
    for (int p = 0; p < people; ++p) root[static_cast<std::size_t>(p)] = p;
    const auto find = [&](int p) {
        while (root[static_cast<std::size_t>(p)] != p) p = root[static_cast<std::size_t>(p)];
        return p;
    };
    for (const auto& set : together) {
        int first = -1;
        for (const int p : set) {
            if (!Present(round, p)) continue;
            if (first < 0) {
                first = p;
            } else {
                root[static_cast<std::size_t>(find(p))] = find(first);
            }
        }
    }
    std::vector<std::vector<int>> members(static_cast<std::size_t>(people));
    for (int p = 0; p < people; ++p) {
        if (Present(round, p)) members[static_cast<std::size_t>(find(p))].push_back(p);
    }
    std::vector<std::vector<int>> units;
    for (auto& unit : members) {
        if (unit.size() >= 2) units.push_back(std::move(unit));
    }
    std::sort(units.begin(), units.end());
    return units;
}

std::optional<std::vector<std::vector<int>>> PlanRules::SizesOfRounds() const
{
    std::vector<std::vector<int>> sizes;
    for (auto& shape : ShapesOfRounds(*this, rounds)) {
        if (!shape) return std::nullopt;
        sizes.push_back(std::move(shape->sizes));
    }
    return sizes;
}

int PlanRules::TableVisits(int tablesOfARound) const
{
    int counted = rounds, most = tablesOfARound;
    if (historyTables) {
        // The rounds played at these tables are as much the plan's as the new ones.
        counted += static_cast<int>(history.size());
        for (const PlanRound& round : history) most = std::max(most, static_cast<int>(round.size()));
    }
    if (most <= 0) return counted;
    return std::max(1, (counted + most - 1) / most);
}

int PlanRules::TableVisitsOfSizes() const
{
    std::size_t most = 0;
    if (const auto sizes = SizesOfRounds()) {
        for (const auto& round : *sizes) most = std::max(most, round.size());
    }
    return TableVisits(static_cast<int>(most));
}

PlanRules RulesOfFirstRounds(const PlanRules& rules, int rounds)
{
    PlanRules some = rules;
    some.rounds = rounds;
    if (some.absent.size() > static_cast<std::size_t>(rounds)) some.absent.resize(static_cast<std::size_t>(rounds));
    return some;
}

std::vector<Bond> BondsOf(const PlanRules& rules)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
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

ForcedMeetings::ForcedMeetings(const PlanRules& rules, int rounds) : people_(rules.people)
{
    for (int r = 0; r < rounds; ++r) units_.push_back(rules.UnitsIn(r));
    unitOf_.assign(static_cast<std::size_t>(rounds) * static_cast<std::size_t>(people_), -1);
    for (int r = 0; r < rounds; ++r) {
        const auto& units = units_[static_cast<std::size_t>(r)];
        for (std::size_t u = 0; u < units.size(); ++u) {
            for (const int p : units[u])
                unitOf_[static_cast<std::size_t>(r) * static_cast<std::size_t>(people_) + static_cast<std::size_t>(p)] =
                    static_cast<int>(u);
        }
    }
}

RuleCount CountUnderRules(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    std::vector<int> before(n * n, 0), free(n * n, 0), forced(n * n, 0);
    const ForcedMeetings bound(rules, static_cast<int>(rounds.size()));
    const auto count = [&](const PlanRound& round, int r, std::vector<int>* unforced) {
        for (const PlanGroup& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    const auto a = static_cast<std::size_t>(std::min(group[i], group[j]));
                    const auto b = static_cast<std::size_t>(std::max(group[i], group[j]));
                    if (a == b || b >= n) continue;
                    const bool byForce =
                        unforced != nullptr && bound.Forced(r, static_cast<int>(a), static_cast<int>(b));
                    ++(unforced == nullptr ? before : byForce ? forced : *unforced)[a * n + b];
                }
            }
        }
    };
    for (const PlanRound& round : rules.history) count(round, -1, nullptr);
    for (std::size_t r = 0; r < rounds.size(); ++r) count(rounds[r], static_cast<int>(r), &free);
    RuleCount result;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::size_t pair = a * n + b;
            const int was = before[pair], now = was + free[pair] + forced[pair];
            // Meetings of the new rounds after the pair's first, the history's included; of them,
            // those that the free meetings alone would make repeats, and the rest forced.
            const std::int64_t again = std::max(0, now - 1) - std::max(0, was - 1);
            const std::int64_t freeAgain = std::max(0, was + free[pair] - 1) - std::max(0, was - 1);
            result.forced += again - freeAgain;
            result.repeats += freeAgain;
            if (freeAgain > 0) result.repeated.push_back({static_cast<int>(a), static_cast<int>(b), now});
        }
    }
    return result;
}

std::optional<PlanBound> CountingBoundUnderRules(const PlanRules& rules)
{
    const auto sizes = rules.SizesOfRounds();
    if (!rules.together.empty() || !rules.history.empty() || !sizes || sizes->empty()) return std::nullopt;
    const std::vector<int>& first = sizes->front();
    // Each person meets at least the smallest group less one a round only where they are in every
    // round: the sizes of a round with everyone are those of every round.
    if (std::accumulate(first.begin(), first.end(), 0) != rules.people) return std::nullopt;
    if (std::any_of(sizes->begin(), sizes->end(), [&](const std::vector<int>& round) { return round != first; }))
        return std::nullopt;
    return CountingBound(rules.people, first, rules.rounds);
}

RoundsCounted RoundsCountingAllows(const PlanRules& rules)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    const std::vector<Bond> bonds = BondsOf(rules);
    std::vector<char> met(n * n, 0);
    for (const PlanRound& round : rules.history) {
        for (const PlanGroup& group : round) {
            for (const int a : group) {
                for (const int b : group) met[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] = 1;
            }
        }
    }
    std::vector<std::int64_t> toMeet(n, 0);
    std::int64_t pairsToMeet = 0;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            if (bonds[a * n + b] != Bond::None || met[a * n + b] != 0) continue;
            ++toMeet[a], ++toMeet[b], ++pairsToMeet;
        }
    }
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    std::vector<std::int64_t> unitSize(n, 1);
    for (int r = 0; r < rules.rounds; ++r) {
        const auto& shape = shapes[static_cast<std::size_t>(r)];
        if (!shape) return {r, false};
        // The round's sizes as they are, grown for the sets kept together where they must be. Two
        // people in one of its sets kept together (joined where they share a person) meet by force,
        // and every other meeting of the round is a first one of a pair left to meet.
        std::fill(unitSize.begin(), unitSize.end(), 1);
        std::int64_t newMeetingsTwice = 0;
        for (const int s : shape->sizes) newMeetingsTwice += std::int64_t{s} * (s - 1);
        for (const auto& unit : rules.UnitsIn(r)) {
            const auto u = static_cast<std::int64_t>(unit.size());
            newMeetingsTwice -= u * (u - 1);
            for (const int p : unit) unitSize[static_cast<std::size_t>(p)] = u;
        }
        const int least = *std::min_element(shape->sizes.begin(), shape->sizes.end());
        for (const int p : rules.PresentIn(r)) {
            toMeet[static_cast<std::size_t>(p)] -=
                std::max<std::int64_t>(0, least - unitSize[static_cast<std::size_t>(p)]);
            if (toMeet[static_cast<std::size_t>(p)] < 0) return {r, true};
        }
        pairsToMeet -= newMeetingsTwice / 2;
        if (pairsToMeet < 0) return {r, true};
    }
    return {rules.rounds, false};
}
