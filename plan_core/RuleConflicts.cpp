// The checks of the rules that no plan can keep, each round's on its own present people.
#include "plan_core/RuleConflicts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The fields not passed keep their defaults (apartSet and category -1, the counts 0), so each
// caller fills in the ones its kind uses.
RuleConflict ConflictOf(RuleConflict::Kind kind, int round, std::vector<int> people = {}, std::vector<int> sets = {})
{
    RuleConflict conflict;
    conflict.kind = kind;
    conflict.round = round;
    conflict.people = std::move(people);
    conflict.togetherSets = std::move(sets);
    return conflict;
}

// A linear search, so the sets need not be sorted.
bool Holds(const std::vector<int>& set, int person) { return std::find(set.begin(), set.end(), person) != set.end(); }

// Keeps the order of set. Someone absent from round r asks nothing of it, so the checks count only
// those returned here.
std::vector<int> PresentOf(const PlanRules& rules, int r, const std::vector<int>& set)
{
    std::vector<int> present;
    std::copy_if(set.begin(), set.end(), std::back_inserter(present), [&](int p) { return rules.Present(r, p); });
    return present;
}

// The sets kept together that hold someone of people, in order.
std::vector<int> SetsHolding(const PlanRules& rules, const std::vector<int>& people)
{
    // Indices into rules.together, ascending, each at most once. Holding one of the people is
    // enough, and whether a set's people are present is not looked at.
    std::vector<int> sets;
    for (std::size_t s = 0; s < rules.together.size(); ++s) {
        const auto& set = rules.together[s];
        if (std::any_of(people.begin(), people.end(), [&](int p) { return Holds(set, p); }))
            sets.push_back(static_cast<int>(s));
    }
    return sets;
}

// One pair of each set kept together that is kept apart too.
void KeptBothWaysIn(const PlanRules& rules, std::vector<RuleConflict>& conflicts)
{
    // BondsOf writes the sets kept apart after those kept together, so a pair in both reads Apart
    // here; with the other order this check would find nothing.
    const std::vector<Bond> bonds = BondsOf(rules);
    for (std::size_t s = 0; s < rules.together.size(); ++s) {
        const auto& set = rules.together[s];
        const auto pair = [&]() -> std::vector<int> {
            for (const int a : set) {
                for (const int b : set) {
                    // The bonds are one flat table of people by people: with 10 people, the pair 3
                    // and 7 is at 37. The first such pair in the set's order stands for the whole
                    // set.
                    if (a != b && bonds[static_cast<std::size_t>(a * rules.people + b)] == Bond::Apart) return {a, b};
                }
            }
            return {};
        }();
        if (pair.empty()) continue;
        RuleConflict conflict = ConflictOf(RuleConflict::KeptBothWays, -1);
        conflict.people = pair;
        conflict.togetherSets = {static_cast<int>(s)};
        // Stops at the first set kept apart that holds both, since apartSet is -1 only until then.
        // There is one, as an Apart bond comes only from such a set.
        for (std::size_t a = 0; a < rules.apart.size() && conflict.apartSet < 0; ++a) {
            if (Holds(rules.apart[a], pair[0]) && Holds(rules.apart[a], pair[1]))
                conflict.apartSet = static_cast<int>(a);
        }
        conflicts.push_back(std::move(conflict));
    }
}

// The sets of round r, each on its own, against its number of groups and its largest group.
void SetsOverTheRound(const PlanRules& rules, int r, const std::vector<int>& sizes,
                      std::vector<RuleConflict>& conflicts)
{
    // sizes must not be empty, or there is no largest element to read.
    const int groups = static_cast<int>(sizes.size()), largest = *std::max_element(sizes.begin(), sizes.end());
    for (std::size_t a = 0; a < rules.apart.size(); ++a) {
        std::vector<int> kept = PresentOf(rules, r, rules.apart[a]);
        // Each person kept apart needs a group of their own: 4 people pass in 4 groups, a fifth
        // makes a conflict.
        if (static_cast<int>(kept.size()) <= groups) continue;
        RuleConflict conflict = ConflictOf(RuleConflict::ApartOverGroups, r);
        // Counted before the move below, which takes the people out of kept.
        conflict.count = static_cast<std::int64_t>(kept.size());
        conflict.people = std::move(kept);
        conflict.apartSet = static_cast<int>(a);
        conflict.groups = groups, conflict.largest = largest;
        conflicts.push_back(std::move(conflict));
    }
    for (std::size_t s = 0; s < rules.together.size(); ++s) {
        std::vector<int> kept = PresentOf(rules, r, rules.together[s]);
        // largest comes from the round's usual sizes, not from sizes grown to make room for a set.
        if (static_cast<int>(kept.size()) <= largest) continue;
        RuleConflict conflict = ConflictOf(RuleConflict::TogetherOverGroup, r, {}, {static_cast<int>(s)});
        conflict.count = static_cast<std::int64_t>(kept.size());
        conflict.people = std::move(kept);
        conflict.groups = groups, conflict.largest = largest;
        conflicts.push_back(std::move(conflict));
    }
}

// The sets of round r joined where they share a person: none may hold two people kept apart, and
// together they must fit some sizes of the round's groups (fit, from the round's shape).
void JoinedSetsUnfit(const PlanRules& rules, int r, const std::vector<std::vector<int>>& units, bool fit,
                     std::vector<RuleConflict>& conflicts)
{
    // Without joined sets there is nothing to hold against the round, so fit is not looked at
    // either.
    if (units.empty()) return;
    for (const auto& unit : units) {
        for (std::size_t a = 0; a < rules.apart.size(); ++a) {
            // Everyone of the unit who is in this set kept apart, so one conflict covers them all,
            // however many pairs they make.
            std::vector<int> both;
            for (const int p : unit) {
                if (Holds(rules.apart[a], p)) both.push_back(p);
            }
            if (both.size() < 2) continue;
            RuleConflict conflict = ConflictOf(RuleConflict::JoinedApart, r);
            // Must come before both is moved from. With 1 and 2 together, 2 and 3 together, and 1
            // and 3 apart, the unit is 1, 2, 3; both is 1 and 3, and each of the two sets is named
            // for holding one of them.
            conflict.togetherSets = SetsHolding(rules, both);
            conflict.people = std::move(both);
            conflict.apartSet = static_cast<int>(a);
            conflicts.push_back(std::move(conflict));
        }
    }
    // A unit holding two people kept apart leaves its round without a shape, so a conflict from
    // the loop above is followed by this one too.
    if (fit) return;
    RuleConflict conflict = ConflictOf(RuleConflict::UnitsFitNoSizes, r);
    for (const auto& unit : units) conflict.people.insert(conflict.people.end(), unit.begin(), unit.end());
    conflict.togetherSets = SetsHolding(rules, conflict.people);
    conflicts.push_back(std::move(conflict));
}

// Each joined set of round r sits in one group: it may be no larger than the largest, and hold no
// more of a category than the ceiling of that group's share of those present.
void JoinedSetsTooLarge(const PlanRules& rules, int r, const std::vector<std::vector<int>>& units,
                        const std::vector<int>& sizes, std::vector<RuleConflict>& conflicts)
{
    const std::int64_t largest = *std::max_element(sizes.begin(), sizes.end());
    const std::vector<int> present = rules.PresentIn(r);
    const auto presentCount = static_cast<std::int64_t>(present.size());
    for (const auto& unit : units) {
        // Sets that each fit can be too large once joined: 1, 2, 3 and 3, 4, 5 pass one by one
        // where the largest group is 4, but make a unit of 5.
        if (static_cast<std::int64_t>(unit.size()) > largest) {
            RuleConflict conflict = ConflictOf(RuleConflict::UnitOverGroup, r, unit, SetsHolding(rules, unit));
            conflict.count = static_cast<std::int64_t>(unit.size()), conflict.largest = largest;
            conflict.groups = static_cast<std::int64_t>(sizes.size());
            conflicts.push_back(std::move(conflict));
        }
        // Without category names the loop does not run and rules.category is never read; with
        // them, it needs an entry for each person present.
        for (std::size_t c = 0; c < rules.categoryNames.size(); ++c) {
            const auto ofCategory = [&](int p) {
                return rules.category[static_cast<std::size_t>(p)] == static_cast<int>(c);
            };
            const std::int64_t share = std::count_if(present.begin(), present.end(), ofCategory);
            const std::int64_t kept = std::count_if(unit.begin(), unit.end(), ofCategory);
            // The share of a largest group, rounded up: with 5 of the category among 12 present
            // and a largest group of 4, (20 + 11) / 12 gives 2, so a unit with 3 of them is a
            // conflict. presentCount is not 0 here, since a unit holds at least two present
            // people.
            const std::int64_t most = (largest * share + presentCount - 1) / presentCount;
            if (kept <= most) continue;
            RuleConflict conflict = ConflictOf(RuleConflict::CategoryOverShare, r, unit, SetsHolding(rules, unit));
            conflict.category = static_cast<int>(c);
            conflict.count = kept, conflict.largest = largest, conflict.most = most, conflict.share = share;
            conflict.groups = static_cast<std::int64_t>(sizes.size());
            conflicts.push_back(std::move(conflict));
        }
    }
}

}  // namespace

std::vector<RuleConflict> ConflictsOfRules(const PlanRules& rules)
{
    std::vector<RuleConflict> conflicts;
    // Does not depend on who is present, so it runs once, outside the rounds, and its conflicts
    // carry round -1.
    KeptBothWaysIn(rules, conflicts);
    // Worked out for all rounds in one call, which lets rounds with the same absentees share one
    // packing search.
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    for (int r = 0; r < rules.rounds; ++r) {
        const int present = static_cast<int>(rules.PresentIn(r).size());
        const auto sizes = RoundGroupSizes(present, rules.size, rules.smaller);
        // The checks below need the round's sizes, so a round that does not split gets this one
        // conflict and no more.
        if (!sizes) {
            RuleConflict conflict = ConflictOf(RuleConflict::NoSplit, r);
            conflict.count = present;
            conflicts.push_back(std::move(conflict));
            continue;
        }
        SetsOverTheRound(rules, r, *sizes, conflicts);
        const auto units = rules.UnitsIn(r);
        // The usual sizes exist at this point, so a round without a shape is down to its joined
        // sets, not to the number present.
        JoinedSetsUnfit(rules, r, units, shapes[static_cast<std::size_t>(r)].has_value(), conflicts);
        JoinedSetsTooLarge(rules, r, units, *sizes, conflicts);
    }
    return conflicts;
}
