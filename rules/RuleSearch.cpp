// The state of a plan under rules, each swap's effect on the breaches, the turns in the groups of
// another size and the repeats, and the tabu search over swaps of two people of one round, moves
// of a set kept together to another group and exchanges of two groups' tables, with restarts; one
// run on each thread.
#include "rules/RuleSearch.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <compare>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>

#include "plan_core/Random.h"
#include "plan_core/SideBySide.h"
#include "rules/RuleRunner.h"

namespace rule_search {

RuleRunner::RuleRunner(const PlanRules& rules, const std::vector<std::vector<int>>& sizes, std::uint64_t seed)
    : rules_(rules),
      n_(rules.people),
      rounds_(rules.rounds),
      random_(seed),
      bonds_(BondsOf(rules)),
      forced_(rules, rules.rounds),
      unitOf_(forced_.UnitTable())
{
    const std::size_t n = static_cast<std::size_t>(n_);
    met_.assign(n * n, 0);
    for (const PlanRound& round : rules.history) {
        for (const PlanGroup& group : round) {
            for (const int a : group) {
                for (const int b : group) {
                    if (a != b) ++Met(a, b);
                }
            }
        }
    }
    partners_.resize(n);
    for (int a = 0; a < n_; ++a) {
        for (int b = 0; b < n_; ++b) {
            if (BondOf(a, b) == Bond::Together) partners_[static_cast<std::size_t>(a)].push_back(b);
        }
    }
    slotOf_.assign(static_cast<std::size_t>(rounds_) * n, -1);
    tabuUntil_.assign(static_cast<std::size_t>(rounds_) * n, 0);
    std::size_t most = 0, fewest = SIZE_MAX;
    for (int r = 0; r < rounds_; ++r) {
        const auto& groups = sizes[static_cast<std::size_t>(r)];
        most = std::max(most, groups.size());
        fewest = std::min(fewest, groups.size());
        std::vector<int> ofSlot, start;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            start.push_back(static_cast<int>(ofSlot.size()));
            ofSlot.insert(ofSlot.end(), static_cast<std::size_t>(groups[g]), static_cast<int>(g));
        }
        groupOfSlot_.push_back(std::move(ofSlot));
        groupStart_.push_back(std::move(start));
        groupSize_.push_back(groups);
        std::vector<int> tables(groups.size());
        std::iota(tables.begin(), tables.end(), 0);
        tableOf_.push_back(std::move(tables));
    }
    tableCount_ = static_cast<int>(most);
    allowedVisits_ = rules.tables ? rules.TableVisits(static_cast<int>(most)) : rounds_;
    visits_.assign(n * most, 0);
    CountEarlierVisits();
    CountTableRoom();
    // The sizes come largest first: with the larger groups at the first tables in every round,
    // those tables may have more seats than everyone can take there (9 in fours at tables of 5
    // and 4 for 2 rounds), and then the larger groups go round the tables.
    if (rules.tables && !SeatsFit(tableOf_)) Deal(tableOf_, 0);
    CountTableSeats();
    tooOften_.assign(most, 0);
    categories_ = 0;
    for (const int c : rules.category) categories_ = std::max(categories_, c + 1);
    held_.assign(static_cast<std::size_t>(rounds_) * most * static_cast<std::size_t>(categories_), 0);
    share_.assign(static_cast<std::size_t>(rounds_) * static_cast<std::size_t>(categories_), 0);
    present_.assign(static_cast<std::size_t>(rounds_), 0);
    for (int r = 0; r < rounds_; ++r) {
        for (const int p : rules.PresentIn(r)) {
            ++present_[static_cast<std::size_t>(r)];
            if (const int c = CategoryOf(p); c >= 0) ++Share(r, c);
        }
    }
    PrepareTurns();
}

void RuleRunner::Search(const std::vector<PlanRound>& start, std::int64_t targetRepeats, Clock::time_point deadline,
                        const SearchEnd& done)
{
    const Cost target{0, targetRepeats, 0};
    if (!Place(start)) Greedy(deadline, done);
    GatherUnits(deadline, done);
    BalanceCategories(deadline, done);
    RepairTurns(deadline, done);
    best_ = plan_;
    bestTables_ = tableOf_;
    bestCost_ = Now();
    Publish();
    std::int64_t iteration = 0, sinceBest = 0;
    while (bestCost_ > target && !done.load(std::memory_order_relaxed) && Clock::now() < deadline) {
        ++iteration;
        if (!Step(iteration, deadline, done)) sinceBest = StallLimit;
        if (Now() < bestCost_) {
            bestCost_ = Now();
            best_ = plan_;
            bestTables_ = tableOf_;
            Publish();
            sinceBest = 0;
        } else if (++sinceBest >= StallLimit) {
            Perturb();
            sinceBest = 0;
        }
    }
}

// The best plan's rounds as groups, in table order.
std::vector<PlanRound> RuleRunner::BestRounds() const
{
    std::vector<PlanRound> rounds(static_cast<std::size_t>(rounds_));
    for (int r = 0; r < rounds_; ++r) {
        const auto& slots = best_[static_cast<std::size_t>(r)];
        const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
        PlanRound& round = rounds[static_cast<std::size_t>(r)];
        round.resize(sizes.size());
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            const auto first = slots.begin() + groupStart_[static_cast<std::size_t>(r)][g];
            round[static_cast<std::size_t>(bestTables_[static_cast<std::size_t>(r)][g])].assign(first,
                                                                                                first + sizes[g]);
        }
    }
    return rounds;
}

// The change in breaches and repeats when a meets x in a group of round r (+1) or leaves them (-1).
void RuleRunner::PairChange(int r, int a, int x, int change, std::int64_t& breaches, std::int64_t& repeats)
{
    switch (BondOf(a, x)) {
        case Bond::Apart:
            breaches += change;
            return;
        case Bond::Together:
            breaches -= change;
            return;
        case Bond::None:
            if (Bound(r, a, x)) return;
            if (change > 0 && Met(a, x) >= 1) ++repeats;
            if (change < 0 && Met(a, x) >= 2) --repeats;
    }
}

// Puts person at group g of round r (+1) or takes them out (-1), keeping every count.
void RuleRunner::Seat(int r, int p, int g, int change)
{
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        const int x = slots[static_cast<std::size_t>(s)];
        if (x == p || x < 0) continue;
        PairChange(r, p, x, change, breaches_, repeats_);
        if (Bound(r, p, x)) continue;
        Met(p, x) += change;
        Met(x, p) += change;
    }
    if (rules_.tables) Visit(p, TableOf(r, g), change);
    if (const int c = CategoryOf(p); c >= 0) {
        breaches_ -= Off(r, g, c, Held(r, g, c));
        Held(r, g, c) += change;
        breaches_ += Off(r, g, c, Held(r, g, c));
    }
}

// The start's rounds as slots, when they have the rounds' people and sizes in some order of
// groups; each group at the start's table for it, or where ChooseTables deals it.
bool RuleRunner::Place(const std::vector<PlanRound>& start)
{
    if (start.size() != static_cast<std::size_t>(rounds_)) return false;
    std::vector<std::vector<int>> plan, tables;
    for (int r = 0; r < rounds_; ++r) {
        const PlanRound& groups = start[static_cast<std::size_t>(r)];
        const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
        if (groups.size() != sizes.size()) return false;
        // The start's groups matched to the sizes' groups, the larger first; within a size, in
        // their orders.
        std::vector<int> byStart(groups.size());
        std::iota(byStart.begin(), byStart.end(), 0);
        std::stable_sort(byStart.begin(), byStart.end(), [&](int a, int b) {
            return groups[static_cast<std::size_t>(a)].size() > groups[static_cast<std::size_t>(b)].size();
        });
        std::vector<int> want = sizes, order(sizes.size()), tableOf(sizes.size());
        for (std::size_t g = 0; g < order.size(); ++g) order[g] = static_cast<int>(g);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return want[static_cast<std::size_t>(a)] > want[static_cast<std::size_t>(b)];
        });
        std::vector<int> slots(static_cast<std::size_t>(groupOfSlot_[static_cast<std::size_t>(r)].size()), -1);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int g = order[k];
            const PlanGroup& group = groups[static_cast<std::size_t>(byStart[k])];
            if (static_cast<int>(group.size()) != sizes[static_cast<std::size_t>(g)]) return false;
            tableOf[static_cast<std::size_t>(g)] = byStart[k];
            for (std::size_t i = 0; i < group.size(); ++i) {
                const int p = group[i];
                if (p < 0 || p >= n_ || !rules_.Present(r, p)) return false;
                slots[static_cast<std::size_t>(groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]) +
                      i] = p;
            }
        }
        std::vector<int> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
        plan.push_back(std::move(slots));
        tables.push_back(std::move(tableOf));
    }
    if (rules_.tables) ChooseTables(plan, tables);
    tableOf_ = std::move(tables);
    CountTableSeats();
    for (int r = 0; r < rounds_; ++r) {
        plan_.push_back(std::vector<int>(plan[static_cast<std::size_t>(r)].size(), -1));
        for (std::size_t s = 0; s < plan[static_cast<std::size_t>(r)].size(); ++s)
            Put(r, plan[static_cast<std::size_t>(r)][s], static_cast<int>(s));
    }
    CountSplits();
    RecountTurns();
    return true;
}

// Seat() counts a pair kept together as a breach undone when they meet; the breaches start at one
// for each such pair present in a round, so that a plan that keeps them together has none.
// Likewise each category starts as far below its share as an empty group is.
void RuleRunner::CountSplits()
{
    for (int r = 0; r < rounds_; ++r) {
        for (std::size_t g = 0; g < groupSize_[static_cast<std::size_t>(r)].size(); ++g) {
            for (int c = 0; c < categories_; ++c) breaches_ += Off(r, static_cast<int>(g), c, 0);
        }
        for (int a = 0; a < n_; ++a) {
            for (const int b : partners_[static_cast<std::size_t>(a)]) {
                if (a < b && rules_.Present(r, a) && rules_.Present(r, b)) ++breaches_;
            }
        }
    }
}

// Each round's sets kept together first, each in the group with the least room it fits, then
// each place left given to the person left who costs least there; the seats in groups of
// another size to those with the fewest turns in them so far. Each place weighs everyone left,
// the square of the people a round: where the deadline or a stop comes first, the rounds left
// take their people as they come, so that the search keeps its time.
void RuleRunner::Greedy(Clock::time_point deadline, const SearchEnd& done)
{
    plan_.clear();
    std::vector<int> turnsSoFar(static_cast<std::size_t>(n_), 0);
    for (int r = 0; r < rounds_; ++r) {
        std::vector<int> left = rules_.PresentIn(r);
        Shuffled(left.begin(), left.end(), random_);
        const std::vector<char> takers = TurnTakers(r, left, turnsSoFar);
        const std::size_t slots = groupOfSlot_[static_cast<std::size_t>(r)].size();
        plan_.push_back(std::vector<int>(slots, -1));
        SeatUnits(r, left);
        const bool late = done.load(std::memory_order_relaxed) || Clock::now() >= deadline;
        for (std::size_t s = 0; s < slots; ++s) {
            if (plan_[static_cast<std::size_t>(r)][s] >= 0) continue;
            const int g = groupOfSlot_[static_cast<std::size_t>(r)][s];
            std::size_t pick = 0;
            Cost cheapest{Most, Most, Most};
            for (std::size_t i = 0; i < left.size() && !late; ++i) {
                Cost cost;
                const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
                const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
                for (int t = first; t < first + size; ++t) {
                    const int x = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
                    if (x >= 0) PairChange(r, left[i], x, +1, cost.breaches, cost.repeats);
                }
                if (rules_.tables && Visits(left[i], TableOf(r, g)) >= allowedVisits_) ++cost.breaches;
                if (!takers.empty() && IsOdd(r, g) != (takers[static_cast<std::size_t>(left[i])] != 0)) ++cost.turns;
                if (cost < cheapest) cheapest = cost, pick = i;
            }
            const int p = left[pick];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
            Put(r, p, static_cast<int>(s));
        }
        for (const int p : plan_[static_cast<std::size_t>(r)]) {
            if (IsOdd(r, GroupOf(r, p))) ++turnsSoFar[static_cast<std::size_t>(p)];
        }
    }
    CountSplits();
    RecountTurns();
}

// The sets kept together of round r (joined where they share a person), the largest first,
// each seated in the group with the least room that it fits and nobody kept apart from its
// people; those seated leave left. A set that fits nowhere is left to the places one by one.
void RuleRunner::SeatUnits(int r, std::vector<int>& left)
{
    auto units = rules_.UnitsIn(r);
    if (units.empty()) return;
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
    std::vector<int> taken(sizes.size(), 0);
    for (const auto& unit : units) {
        int best = -1;
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            const int room = sizes[g] - taken[g];
            if (room < static_cast<int>(unit.size()) || ClashesApart(r, static_cast<int>(g), unit)) continue;
            if (best < 0 || room < sizes[static_cast<std::size_t>(best)] - taken[static_cast<std::size_t>(best)])
                best = static_cast<int>(g);
        }
        if (best < 0) continue;
        for (const int p : unit) {
            const int slot = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(best)] +
                             taken[static_cast<std::size_t>(best)]++;
            Put(r, p, slot);
            left.erase(std::find(left.begin(), left.end(), p));
        }
    }
}

// Whether someone of the set is kept apart from someone already in group g of round r.
bool RuleRunner::ClashesApart(int r, int g, const std::vector<int>& set) const
{
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        const int x = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
        if (x < 0) continue;
        for (const int p : set) {
            if (BondOf(p, x) == Bond::Apart) return true;
        }
    }
    return false;
}

// The change in cost if a and b of round r, in different groups, change places.
Cost RuleRunner::Delta(int r, int a, int b)
{
    const int ga = GroupOf(r, a), gb = GroupOf(r, b);
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    std::int64_t breaches = 0, repeats = 0;
    const auto side = [&](int g, int leaving, int coming) {
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        for (int s = first; s < first + size; ++s) {
            const int x = slots[static_cast<std::size_t>(s)];
            if (x == leaving) continue;
            PairChange(r, leaving, x, -1, breaches, repeats);
            PairChange(r, coming, x, +1, breaches, repeats);
        }
        if (rules_.tables) {
            breaches -= Visits(leaving, TableOf(r, g)) > allowedVisits_ ? 1 : 0;
            breaches += Visits(coming, TableOf(r, g)) >= allowedVisits_ ? 1 : 0;
        }
    };
    side(ga, a, b);
    side(gb, b, a);
    std::int64_t turns = 0;
    if (turnsKept_ && IsOdd(r, ga) != IsOdd(r, gb)) {
        // One of them takes a turn in the group of another size, the other leaves it.
        const int into = IsOdd(r, gb) ? a : b;
        turns = TurnDelta(r, into, into == a ? b : a);
    }
    const int ca = CategoryOf(a), cb = CategoryOf(b);
    if (ca != cb) {
        const auto move = [&](int g, int c, int change) {
            if (c < 0) return;
            const int held = Held(r, g, c);
            breaches += Off(r, g, c, held + change) - Off(r, g, c, held);
        };
        move(ga, ca, -1), move(ga, cb, +1), move(gb, cb, -1), move(gb, ca, +1);
    }
    return {breaches, repeats, turns};
}

void RuleRunner::Swap(int r, int a, int b)
{
    const int ga = GroupOf(r, a), gb = GroupOf(r, b);
    Seat(r, a, ga, -1);
    Seat(r, b, gb, -1);
    auto& slots = plan_[static_cast<std::size_t>(r)];
    std::swap(slots[static_cast<std::size_t>(SlotOf(r, a))], slots[static_cast<std::size_t>(SlotOf(r, b))]);
    std::swap(SlotOf(r, a), SlotOf(r, b));
    Seat(r, a, gb, +1);
    Seat(r, b, ga, +1);
    if (turnsKept_ && IsOdd(r, ga) != IsOdd(r, gb)) {
        const int into = IsOdd(r, ga) ? b : a;
        TakeTurn(r, into, into == a ? b : a);
    }
}

// Whether the person has a part in a breach, a repeat or a seat out of turn in round r.
bool RuleRunner::InConflict(int r, int p)
{
    if (InBreach(r, p)) return true;
    const int g = GroupOf(r, p);
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        const int x = slots[static_cast<std::size_t>(s)];
        if (x != p && BondOf(p, x) == Bond::None && !Bound(r, p, x) && Met(p, x) >= 2) return true;
    }
    return turnsKept_ && TurnBreach(r, p, IsOdd(r, g)) > 0;
}

// Whether the person has a part in a breach of a hard rule in round r.
bool RuleRunner::InBreach(int r, int p)
{
    const int g = GroupOf(r, p);
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        if (BondOf(p, slots[static_cast<std::size_t>(s)]) == Bond::Apart) return true;
    }
    for (const int x : partners_[static_cast<std::size_t>(p)]) {
        if (SlotOf(r, x) >= 0 && GroupOf(r, x) != g) return true;
    }
    if (rules_.tables && Visits(p, TableOf(r, g)) > allowedVisits_) return true;
    for (int c = 0; c < categories_; ++c) {
        if (Off(r, g, c, Held(r, g, c)) > 0) return true;
    }
    return false;
}

// Where a step that looks at a few rounds begins: while a hard rule is broken, every other step
// at a round with a breach, found from a random round on, so that a breach among hundreds of
// rounds full of repeats is not left to chance; otherwise at a random round.
int RuleRunner::StepFrom(std::int64_t iteration)
{
    const int from = Uniform<int>(0, rounds_ - 1)(random_);
    if (breaches_ == 0 || (iteration & 1) == 0) return from;
    for (int k = 0; k < rounds_; ++k) {
        const int r = (from + k) % rounds_;
        for (const int p : plan_[static_cast<std::size_t>(r)]) {
            if (InBreach(r, p)) return r;
        }
    }
    return from;
}

// The best swap that is not tabu, or that gives a new best, of someone in a breach or a repeat.
// A step of a large plan weighs millions of swaps, a tenth of a second or more: one that the
// deadline or a stop overtakes ends without a move, so that the search keeps its time.
bool RuleRunner::Step(std::int64_t iteration, Clock::time_point deadline, const SearchEnd& done)
{
    Cost bestDelta{Most, Most, Most};
    int ties = 0, moveRound = -1, moveA = -1, moveB = -1;
    const std::int64_t swapsARound = std::int64_t{n_} * n_;
    const int window =
        static_cast<int>(std::clamp<std::int64_t>(SwapsAStep / std::max<std::int64_t>(1, swapsARound), 1, rounds_));
    const int from = window == rounds_ ? 0 : StepFrom(iteration);
    int weighed = 0;
    for (int k = 0; k < window; ++k) {
        const int r = (from + k) % rounds_;
        const auto& slots = plan_[static_cast<std::size_t>(r)];
        const auto& ofSlot = groupOfSlot_[static_cast<std::size_t>(r)];
        for (std::size_t s = 0; s < slots.size(); ++s) {
            const int a = slots[s];
            if (!InConflict(r, a)) continue;
            // The clock is read once in so many people weighed, each a row of swaps: a small
            // plan's whole step weighs fewer.
            if ((++weighed & (WeighedBetweenClocks - 1)) == 0 &&
                (done.load(std::memory_order_relaxed) || Clock::now() >= deadline))
                return true;
            for (std::size_t t = 0; t < slots.size(); ++t) {
                if (ofSlot[s] == ofSlot[t]) continue;
                const int b = slots[t];
                const Cost delta = Delta(r, a, b);
                const bool tabu = tabuUntil_[static_cast<std::size_t>(r * n_ + a)] > iteration ||
                                  tabuUntil_[static_cast<std::size_t>(r * n_ + b)] > iteration;
                if (tabu && Now() + delta >= bestCost_) continue;
                if (delta < bestDelta) {
                    bestDelta = delta, ties = 1, moveRound = r, moveA = a, moveB = b;
                } else if (delta == bestDelta && Uniform<int>(0, ties++)(random_) == 0) {
                    moveRound = r, moveA = a, moveB = b;
                }
            }
        }
    }
    bool unitMove = false;
    unitSwapsLeft_ = UnitSwapsAStep;
    for (int k = 0; k < window; ++k) WeighUnitMoves((from + k) % rounds_, iteration, bestDelta, ties, unitMove);
    if (rules_.tables && ExchangedTables(from, window, bestDelta)) return true;
    if (unitMove) {
        MakeUnitMove(iteration);
        return true;
    }
    if (moveRound < 0) return window < rounds_;
    Swap(moveRound, moveA, moveB);
    Uniform<int> tenure(4, 14);
    tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveA)] = iteration + tenure(random_);
    tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveB)] = iteration + tenure(random_);
    return true;
}

// Random swaps of people in groups of one kind, so that the turns in the groups of another
// size, whose repair can take a swap in every later round, stay as they are.
void RuleRunner::Perturb()
{
    Uniform<int> round(0, rounds_ - 1);
    for (int k = 0; k < std::max(2, n_ / 8); ++k) {
        const int r = round(random_);
        const auto& slots = plan_[static_cast<std::size_t>(r)];
        Uniform<std::size_t> slot(0, slots.size() - 1);
        const int a = slots[slot(random_)], b = slots[slot(random_)];
        const int ga = GroupOf(r, a), gb = GroupOf(r, b);
        if (ga == gb || (turnsKept_ && IsOdd(r, ga) != IsOdd(r, gb))) continue;
        if (UnitOf(r, a) >= 0 || UnitOf(r, b) >= 0) {
            CarryAtRandom(r, UnitOf(r, a) >= 0 ? a : b, UnitOf(r, a) >= 0 ? gb : ga);
        } else {
            Swap(r, a, b);
        }
    }
}

}  // namespace rule_search

namespace {

using rule_search::Clock;
using rule_search::Cost;
using rule_search::RuleRunner;

// The figures of the runs' best plan that keeps every hard rule, or nothing yet; its rounds clear of
// repeats are not worked out here (roundsClear -1).
std::optional<LocalProgress> Figures(const std::vector<std::unique_ptr<RuleRunner>>& runners, int rounds,
                                     double seconds)
{
    std::int64_t fewest = -1;
    for (const auto& runner : runners) {
        const std::int64_t repeats = runner->PublishedRepeats();
        if (repeats >= 0 && (fewest < 0 || repeats < fewest)) fewest = repeats;
    }
    if (fewest < 0) return std::nullopt;
    return LocalProgress{fewest, rounds, -1, seconds};
}

// Whether the run's own count of its best plan is the check's: the same repeats where the plan
// keeps the hard rules (a meeting of two kept apart is a breach to the run, a meeting to the
// count), and a breach where the check finds a hard rule broken. The run's figures are kept as it
// goes, move by move, and must never drift from the plan's.
[[maybe_unused]] bool CountedAsChecked(const PlanRules& rules, const RuleRunner& runner)
{
    const auto rounds = runner.BestRounds();
    const bool kept = HardRulesBroken(CheckRules(rules, rounds)).empty();
    if (kept != (runner.BestCost().breaches == 0)) return false;
    return !kept || CountUnderRules(rules, rounds).repeats == runner.BestCost().repeats;
}

}  // namespace

RuleSearchResult RuleSearchPlan(const PlanRules& rules, const std::vector<std::vector<int>>& sizes,
                                const RunBudget& budget, std::int64_t target, const std::vector<PlanRound>& start,
                                bool everyFromStart)
{
    if (rules.rounds <= 0) return {};
    std::vector<std::unique_ptr<RuleRunner>> runners;
    for (int j = 0; j < budget.Jobs(); ++j)
        runners.push_back(std::make_unique<RuleRunner>(rules, sizes, budget.SeedOfJob(j)));
    RunSideBySide(
        budget,
        [&](int job, SearchEnd& done) {
            // The first run starts from the start given, the others from their own greedy starts.
            RuleRunner& runner = *runners[static_cast<std::size_t>(job)];
            runner.Search(job == 0 || everyFromStart ? start : std::vector<PlanRound>{}, target, budget.Ends(), done);
            if (runner.BestCost() <= Cost{0, target, 0}) done = true;
        },
        [&](double seconds) { return Figures(runners, rules.rounds, seconds); });
    const RuleRunner* best = runners.front().get();
    for (const auto& runner : runners) {
        if (runner->BestCost() < best->BestCost()) best = runner.get();
    }
    assert(CountedAsChecked(rules, *best));
    RuleSearchResult result;
    result.rounds = best->BestRounds();
    result.broken = best->BestCost().breaches;
    result.repeats = best->BestCost().repeats;
    return result;
}

PlanRules RulesARenamingWeighs(PlanRules rules)
{
    rules.category.clear();
    rules.categoryNames.clear();
    return rules;
}
