// The state of a plan under rules, each swap's effect on the breaches, the turns in the groups of
// another size and the repeats, and the tabu search over swaps of two people of one round, moves
// of a set kept together to another group and exchanges of two groups' tables, with restarts; one
// run on each thread.
#include "planning/RuleSearch.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <compare>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// What a plan costs, compared in this order: the breaches of the hard rules; then the repeats;
// then the turns taken out of order in the groups of another size. No number of repeats is worth a
// breach, and the turns are kept only as far as the fewest repeats allow: a class of 13 in threes
// cannot give its group of four to four new people in round 2 without a meeting again, since four
// of the nine who were in groups of three hold two who met in round 1.
struct Cost {
    std::int64_t breaches = 0, repeats = 0, turns = 0;

    friend auto operator<=>(const Cost&, const Cost&) = default;
    Cost& operator+=(const Cost& other)
    {
        breaches += other.breaches, repeats += other.repeats, turns += other.turns;
        return *this;
    }
    friend Cost operator+(Cost a, const Cost& b) { return a += b; }
};
constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();

class RuleRunner {
public:
    RuleRunner(const PlanRules& rules, const std::vector<std::vector<int>>& sizes, std::uint64_t seed)
        : rules_(rules), n_(rules.people), rounds_(rules.rounds), random_(seed), bonds_(BondsOf(rules))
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
        unitOf_.assign(static_cast<std::size_t>(rounds_) * n, -1);
        for (int r = 0; r < rounds_; ++r) {
            units_.push_back(rules.UnitsIn(r));
            for (std::size_t u = 0; u < units_.back().size(); ++u) {
                for (const int p : units_.back()[u]) UnitOf(r, p) = static_cast<int>(u);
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

    void Search(const std::vector<PlanRound>& start, std::int64_t targetRepeats, Clock::time_point deadline,
                const std::atomic<bool>& done)
    {
        const Cost target{0, targetRepeats, 0};
        if (!Place(start)) Greedy(deadline, done);
        GatherUnits(deadline, done);
        RepairTurns();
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

    Cost BestCost() const { return bestCost_; }
    // The repeats of the best plan that keeps every rule but the turns, for the progress of another
    // thread; -1 before there is one.
    std::int64_t PublishedRepeats() const { return publishedRepeats_.load(std::memory_order_relaxed); }
    // The best plan's rounds as groups, in table order.
    std::vector<PlanRound> BestRounds() const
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

private:
    void Publish()
    {
        if (bestCost_.breaches == 0) publishedRepeats_.store(bestCost_.repeats, std::memory_order_relaxed);
    }

    static constexpr std::int64_t StallLimit = 3000;
    static constexpr std::int64_t SwapsAStep = 2000000;
    static constexpr int WeighedBetweenClocks = 64;  // a power of two
    static constexpr std::int64_t ExchangesWeighed = 16;
    static constexpr std::size_t UnitTargets = 8;
    // The swaps made and taken back a step to weigh unit moves, each some two swaps weighed.
    static constexpr std::int64_t UnitSwapsAStep = SwapsAStep / 8;

    Cost Now() const { return {breaches_, repeats_, turns_}; }
    Bond BondOf(int a, int b) const { return bonds_[static_cast<std::size_t>(a * n_ + b)]; }
    int& Met(int a, int b) { return met_[static_cast<std::size_t>(a * n_ + b)]; }
    int& SlotOf(int r, int p) { return slotOf_[static_cast<std::size_t>(r * n_ + p)]; }
    int& UnitOf(int r, int p) { return unitOf_[static_cast<std::size_t>(r * n_ + p)]; }
    // Whether a and b are of one set kept together in round r (joined where sets share a person):
    // their meetings there are forced, never a repeat, nor a meeting that makes a later one a repeat.
    bool Bound(int r, int a, int b) { return UnitOf(r, a) >= 0 && UnitOf(r, a) == UnitOf(r, b); }
    int GroupOf(int r, int p)
    {
        return groupOfSlot_[static_cast<std::size_t>(r)][static_cast<std::size_t>(SlotOf(r, p))];
    }
    int CategoryOf(int p) const { return rules_.category.empty() ? -1 : rules_.category[static_cast<std::size_t>(p)]; }
    int& Visits(int p, int table) { return visits_[static_cast<std::size_t>(p * tableCount_ + table)]; }
    int TableOf(int r, int g) const { return tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]; }
    // With the history at tables, its visits to the tables the new rounds have, as CheckRules counts
    // them: a new visit past the allowance is a breach wherever the earlier ones were.
    void CountEarlierVisits()
    {
        if (!rules_.tables || !rules_.historyTables) return;
        for (const PlanRound& round : rules_.history) {
            for (std::size_t g = 0; g < round.size() && g < static_cast<std::size_t>(tableCount_); ++g) {
                for (const int p : round[g]) {
                    if (p >= 0 && p < n_) ++Visits(p, static_cast<int>(g));
                }
            }
        }
    }
    int& Held(int r, int g, int c)
    {
        return held_[(static_cast<std::size_t>(r) * static_cast<std::size_t>(tableCount_) +
                      static_cast<std::size_t>(g)) *
                         static_cast<std::size_t>(categories_) +
                     static_cast<std::size_t>(c)];
    }
    bool IsOdd(int r, int g) const
    {
        return groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)] != rules_.size;
    }
    int& Share(int r, int c) { return share_[static_cast<std::size_t>(r * categories_ + c)]; }

    // How far a count of category c in group g of round r lies outside its share.
    int Off(int r, int g, int c, int count)
    {
        const std::int64_t size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const std::int64_t present = present_[static_cast<std::size_t>(r)], share = Share(r, c);
        const std::int64_t least = size * share / present, most = (size * share + present - 1) / present;
        return static_cast<int>(std::max<std::int64_t>(0, least - count) + std::max<std::int64_t>(0, count - most));
    }

    // The change in breaches and repeats when a meets x in a group of round r (+1) or leaves them (-1).
    void PairChange(int r, int a, int x, int change, std::int64_t& breaches, std::int64_t& repeats)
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
    void Seat(int r, int p, int g, int change)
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

    // Person p sits at the table once more (+1) or once less (-1), the breaches counted.
    void Visit(int p, int table, int change)
    {
        if (change < 0 && Visits(p, table) > allowedVisits_) --breaches_;
        Visits(p, table) += change;
        if (change > 0 && Visits(p, table) > allowedVisits_) ++breaches_;
    }

    // The start's rounds as slots, when they have the rounds' people and sizes in some order of
    // groups; each group at the start's table for it, or where ChooseTables deals it.
    bool Place(const std::vector<PlanRound>& start)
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
                    slots[static_cast<std::size_t>(
                              groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]) +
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

    // The tables of the start's groups, each round's groups in the rounds as slots: as the start
    // has them, where they give no table more seats over the rounds than everyone may take there;
    // else from the start's first round in which someone sits at a table too often, dealt (Deal),
    // where that fits; else dealt from the first round. So a start seated at the tables, or at
    // them but for its last round, keeps its seats, and one in no table order with its larger
    // groups at the first tables in every round does not keep them there.
    void ChooseTables(const std::vector<std::vector<int>>& plan, std::vector<std::vector<int>>& tables) const
    {
        if (SeatsFit(tables)) return;
        std::vector<std::vector<int>> dealt = tables;
        Deal(dealt, FirstTooOften(plan, tables));
        if (!SeatsFit(dealt)) Deal(dealt, 0);
        tables = std::move(dealt);
    }

    // The first round of the rounds as slots in which someone sits at a table more often than
    // allowed, the earlier plan's visits counted; the rounds' count where nobody does. Before the
    // rounds are placed.
    std::size_t FirstTooOften(const std::vector<std::vector<int>>& plan,
                              const std::vector<std::vector<int>>& tables) const
    {
        std::vector<int> visits = visits_;
        for (std::size_t r = 0; r < plan.size(); ++r) {
            for (std::size_t s = 0; s < plan[r].size(); ++s) {
                const int table = tables[r][static_cast<std::size_t>(groupOfSlot_[r][s])];
                if (++visits[static_cast<std::size_t>(plan[r][s] * tableCount_ + table)] > allowedVisits_) return r;
            }
        }
        return plan.size();
    }

    // Each round's groups from round `from` on, the largest first, at the tables with the most room
    // left after the rounds before (the fewest seats, without an earlier plan at the tables), the
    // first of those on a tie: the larger groups go round.
    void Deal(std::vector<std::vector<int>>& tables, std::size_t from) const
    {
        std::vector<std::int64_t> seats(static_cast<std::size_t>(tableCount_), 0);
        for (std::size_t r = 0; r < tables.size(); ++r) {
            const auto& sizes = groupSize_[r];
            if (r >= from) {
                std::vector<int> groups(sizes.size()), open(sizes.size());
                std::iota(groups.begin(), groups.end(), 0);
                std::iota(open.begin(), open.end(), 0);
                std::stable_sort(groups.begin(), groups.end(), [&](int a, int b) {
                    return sizes[static_cast<std::size_t>(a)] > sizes[static_cast<std::size_t>(b)];
                });
                const auto left = [&](int t) {
                    return tableRoom_[static_cast<std::size_t>(t)] - seats[static_cast<std::size_t>(t)];
                };
                std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return left(a) > left(b); });
                for (std::size_t k = 0; k < groups.size(); ++k)
                    tables[r][static_cast<std::size_t>(groups[k])] = open[k];
            }
            for (std::size_t g = 0; g < sizes.size(); ++g) seats[static_cast<std::size_t>(tables[r][g])] += sizes[g];
        }
    }

    // Each table's seats over the rounds, each group at the table given.
    std::vector<std::int64_t> SeatsAtTables(const std::vector<std::vector<int>>& tables) const
    {
        std::vector<std::int64_t> seats(static_cast<std::size_t>(tableCount_), 0);
        for (std::size_t r = 0; r < tables.size(); ++r) {
            for (std::size_t g = 0; g < tables[r].size(); ++g)
                seats[static_cast<std::size_t>(tables[r][g])] += groupSize_[r][g];
        }
        return seats;
    }
    // The most seats each table can have over the new rounds: everyone sitting there as often as
    // allowed, less their visits in the earlier plan. Before the rounds are placed.
    void CountTableRoom()
    {
        tableRoom_.assign(static_cast<std::size_t>(tableCount_), 0);
        for (int p = 0; p < n_; ++p) {
            for (int t = 0; t < tableCount_; ++t)
                tableRoom_[static_cast<std::size_t>(t)] += std::max(0, allowedVisits_ - Visits(p, t));
        }
    }
    bool SeatsFit(const std::vector<std::vector<int>>& tables) const
    {
        const auto seats = SeatsAtTables(tables);
        for (std::size_t t = 0; t < seats.size(); ++t) {
            if (seats[t] > tableRoom_[t]) return false;
        }
        return true;
    }
    void CountTableSeats() { tableSeats_ = SeatsAtTables(tableOf_); }

    // Whether groups g and h of round r may exchange their tables: not where that brings one of the
    // tables more seats than everyone may take there, which no seating of people then mends. Where
    // the seats fit exactly, as with as many rounds as tables, groups of one size only.
    bool SeatsFitExchange(int r, int g, int h) const
    {
        const std::int64_t change = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)] -
                                    groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const auto fits = [&](int group, std::int64_t more) {
            const auto t = static_cast<std::size_t>(TableOf(r, group));
            return tableSeats_[t] + more <= tableRoom_[t];
        };
        return fits(g, change) && fits(h, -change);
    }

    void Put(int r, int p, int slot)
    {
        plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(slot)] = p;
        SlotOf(r, p) = slot;
        Seat(r, p, groupOfSlot_[static_cast<std::size_t>(r)][static_cast<std::size_t>(slot)], +1);
    }

    // Seat() counts a pair kept together as a breach undone when they meet; the breaches start at one
    // for each such pair present in a round, so that a plan that keeps them together has none.
    // Likewise each category starts as far below its share as an empty group is.
    void CountSplits()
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
    void Greedy(Clock::time_point deadline, const std::atomic<bool>& done)
    {
        plan_.clear();
        std::vector<int> turnsSoFar(static_cast<std::size_t>(n_), 0);
        for (int r = 0; r < rounds_; ++r) {
            std::vector<int> left = rules_.PresentIn(r);
            std::shuffle(left.begin(), left.end(), random_);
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
                    if (!takers.empty() && IsOdd(r, g) != (takers[static_cast<std::size_t>(left[i])] != 0))
                        ++cost.turns;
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
    void SeatUnits(int r, std::vector<int>& left)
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
    bool ClashesApart(int r, int g, const std::vector<int>& set) const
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

    // Who of those present (in the order given) takes round r's seats in groups of another size:
    // as many as there are such seats of those with the fewest turns so far, flagged by person;
    // nothing for a round without both kinds of group.
    std::vector<char> TurnTakers(int r, std::vector<int> present, const std::vector<int>& turnsSoFar) const
    {
        const int seats = oddSeats_.empty() ? 0 : oddSeats_[static_cast<std::size_t>(r)];
        present.erase(std::remove_if(present.begin(), present.end(), [&](int p) { return !Rotates(r, p); }),
                      present.end());
        if (seats <= 0 || seats >= static_cast<int>(present.size())) return {};
        std::stable_sort(present.begin(), present.end(), [&](int a, int b) {
            return turnsSoFar[static_cast<std::size_t>(a)] < turnsSoFar[static_cast<std::size_t>(b)];
        });
        std::vector<char> takers(static_cast<std::size_t>(n_), 0);
        for (int k = 0; k < seats; ++k) takers[static_cast<std::size_t>(present[static_cast<std::size_t>(k)])] = 1;
        return takers;
    }

    // The change in cost if a and b of round r, in different groups, change places.
    Cost Delta(int r, int a, int b)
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

    void Swap(int r, int a, int b)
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

    // The turns in the groups of another size than asked: in each round, those seats go to the
    // people present with the fewest of them so far. Round r's threshold is the turns had by the
    // one who takes its last such seat when the fewest take them: the round keeps the rule when
    // nobody in such a group has had more and nobody in a group of the usual size fewer, and its
    // breaches are those who have. A swap in round r moves two people's turns in every later round.
    void PrepareTurns()
    {
        oddSeats_.assign(static_cast<std::size_t>(rounds_), 0);
        rotating_ = present_;
        rotates_.assign(static_cast<std::size_t>(rounds_) * static_cast<std::size_t>(n_), 0);
        bool mixed = false;
        for (int r = 0; r < rounds_; ++r) {
            int largestOdd = 0;
            bool usual = false;
            for (std::size_t g = 0; g < groupSize_[static_cast<std::size_t>(r)].size(); ++g) {
                const int size = groupSize_[static_cast<std::size_t>(r)][g];
                if (IsOdd(r, static_cast<int>(g))) {
                    oddSeats_[static_cast<std::size_t>(r)] += size;
                    largestOdd = std::max(largestOdd, size);
                } else {
                    usual = true;
                }
            }
            for (const int p : rules_.PresentIn(r)) rotates_[static_cast<std::size_t>(r * n_ + p)] = 1;
            // Those whom their set kept together places in one kind of group take no part, as the
            // check has it; those placed in the groups of another size take those seats.
            for (const std::vector<int>& unit : rules_.UnitsIn(r)) {
                const int size = static_cast<int>(unit.size());
                if (usual && size <= rules_.size && size <= largestOdd) continue;
                for (const int p : unit) rotates_[static_cast<std::size_t>(r * n_ + p)] = 0;
                rotating_[static_cast<std::size_t>(r)] -= size;
                if (!usual || size > rules_.size) oddSeats_[static_cast<std::size_t>(r)] -= size;
            }
            const int seats = oddSeats_[static_cast<std::size_t>(r)];
            mixed = mixed || (seats > 0 && seats < rotating_[static_cast<std::size_t>(r)]);
        }
        turnsKept_ = mixed;
        if (!turnsKept_) return;
        const std::size_t rounds = static_cast<std::size_t>(rounds_);
        turnsBefore_.assign(rounds * static_cast<std::size_t>(n_), 0);
        // Before round r, a person has had 0 to r turns: a row of r + 1 counts for each round.
        counted_.assign(rounds * (rounds + 1) / 2, 0);
        countedOdd_.assign(rounds * (rounds + 1) / 2, 0);
        low_.assign(rounds, 0), high_.assign(rounds, 0);
        threshold_.assign(rounds, -1), turnBreaches_.assign(rounds, 0);
    }

    int& TurnsBefore(int r, int p) { return turnsBefore_[static_cast<std::size_t>(r * n_ + p)]; }
    // Whether p, present in round r, takes part in its turns.
    [[nodiscard]] bool Rotates(int r, int p) const { return rotates_[static_cast<std::size_t>(r * n_ + p)] != 0; }
    int& Counted(int r, int c) { return counted_[static_cast<std::size_t>(r * (r + 1) / 2 + c)]; }
    int& CountedOdd(int r, int c) { return countedOdd_[static_cast<std::size_t>(r * (r + 1) / 2 + c)]; }

    // Round r's threshold and breaches from its counts, looking at the turns from low - 1 to high + 1
    // so that a count moved by one is seen.
    std::pair<int, int> RoundTurns(int r)
    {
        const int seats = oddSeats_[static_cast<std::size_t>(r)];
        if (seats <= 0 || seats >= rotating_[static_cast<std::size_t>(r)]) return {-1, 0};
        const int from = std::max(0, low_[static_cast<std::size_t>(r)] - 1);
        const int to = std::min(r, high_[static_cast<std::size_t>(r)] + 1);
        int threshold = to, seen = 0;
        for (int c = from; c <= to; ++c) {
            seen += Counted(r, c);
            if (seen >= seats) {
                threshold = c;
                break;
            }
        }
        int breaches = 0;
        for (int c = from; c <= to; ++c) {
            if (c > threshold) breaches += CountedOdd(r, c);
            if (c < threshold) breaches += Counted(r, c) - CountedOdd(r, c);
        }
        return {threshold, breaches};
    }

    // Whether person p, in a group of another size (odd) or of the usual size, breaks round r's turns.
    int TurnBreach(int r, int p, bool odd)
    {
        const int threshold = threshold_[static_cast<std::size_t>(r)];
        if (threshold < 0 || !Rotates(r, p)) return 0;
        const int had = TurnsBefore(r, p);
        return odd ? (had > threshold ? 1 : 0) : (had < threshold ? 1 : 0);
    }

    // Person p, present in round r, counted with had turns instead of with was.
    void Recount(int r, int p, int was, int had)
    {
        const bool odd = IsOdd(r, GroupOf(r, p));
        --Counted(r, was), ++Counted(r, had);
        if (odd) --CountedOdd(r, was), ++CountedOdd(r, had);
    }

    // The change in the turns' breaches if into takes a seat in a group of another size in round r
    // and outOf leaves one: round r's own, and each later round's with their counts moved.
    std::int64_t TurnDelta(int r, int into, int outOf)
    {
        std::int64_t delta = TurnBreach(r, into, true) - TurnBreach(r, into, false) + TurnBreach(r, outOf, false) -
                             TurnBreach(r, outOf, true);
        for (int later = r + 1; later < rounds_; ++later) {
            const bool inHere = Rotates(later, into), outHere = Rotates(later, outOf);
            if ((!inHere && !outHere) || threshold_[static_cast<std::size_t>(later)] < 0) continue;
            const int in = TurnsBefore(later, into), out = TurnsBefore(later, outOf);
            if (inHere) Recount(later, into, in, in + 1);
            if (outHere) Recount(later, outOf, out, out - 1);
            delta += RoundTurns(later).second - turnBreaches_[static_cast<std::size_t>(later)];
            if (inHere) Recount(later, into, in + 1, in);
            if (outHere) Recount(later, outOf, out - 1, out);
        }
        return delta;
    }

    // Into has taken a seat in a group of another size in round r, and outOf has left one.
    void TakeTurn(int r, int into, int outOf)
    {
        if (Rotates(r, into)) CountedOdd(r, TurnsBefore(r, into)) += 1;
        if (Rotates(r, outOf)) CountedOdd(r, TurnsBefore(r, outOf)) -= 1;
        SetRoundTurns(r);
        for (int later = r + 1; later < rounds_; ++later) {
            for (const auto& [p, change] : {std::pair{into, +1}, std::pair{outOf, -1}}) {
                int& had = TurnsBefore(later, p);
                if (Rotates(later, p)) {
                    Recount(later, p, had, had + change);
                    low_[static_cast<std::size_t>(later)] =
                        std::min(low_[static_cast<std::size_t>(later)], had + change);
                    high_[static_cast<std::size_t>(later)] =
                        std::max(high_[static_cast<std::size_t>(later)], had + change);
                }
                had += change;
            }
            int& low = low_[static_cast<std::size_t>(later)];
            int& high = high_[static_cast<std::size_t>(later)];
            while (low < high && Counted(later, low) == 0) ++low;
            while (high > low && Counted(later, high) == 0) --high;
            SetRoundTurns(later);
        }
    }

    void SetRoundTurns(int r)
    {
        const auto [threshold, breaches] = RoundTurns(r);
        turns_ += breaches - turnBreaches_[static_cast<std::size_t>(r)];
        threshold_[static_cast<std::size_t>(r)] = threshold;
        turnBreaches_[static_cast<std::size_t>(r)] = breaches;
    }

    // The turns put in order round by round, from the first: while a round breaks them, the swap
    // that mends the round, of one who should take a seat in a group of another size with one who
    // should not, and costs least in breaches and repeats, unless it adds a breach or a repeat; the
    // later rounds it upsets are mended in their turn. A start from a construction knows nothing of the
    // turns, and the search mends a turn out of order only by a swap in each later round.
    void RepairTurns()
    {
        if (!turnsKept_) return;
        for (int r = 0; r < rounds_; ++r) {
            while (turnBreaches_[static_cast<std::size_t>(r)] > 0) {
                const auto& slots = plan_[static_cast<std::size_t>(r)];
                std::pair<std::int64_t, std::int64_t> best{Most, Most};
                int into = -1, outOf = -1;
                for (const int a : slots) {
                    if (IsOdd(r, GroupOf(r, a))) continue;
                    for (const int b : slots) {
                        if (!IsOdd(r, GroupOf(r, b))) continue;
                        const int mends = TurnBreach(r, a, false) + TurnBreach(r, b, true) - TurnBreach(r, a, true) -
                                          TurnBreach(r, b, false);
                        if (mends <= 0) continue;
                        const Cost delta = Delta(r, a, b);
                        if (std::pair{delta.breaches, delta.repeats} < best)
                            best = {delta.breaches, delta.repeats}, into = a, outOf = b;
                    }
                }
                if (into < 0 || best.first > 0 || best.second > 0) break;
                Swap(r, into, outOf);
            }
        }
    }

    // Every round's counts of turns from the plan as it is.
    void RecountTurns()
    {
        turns_ = 0;
        if (!turnsKept_) return;
        std::fill(counted_.begin(), counted_.end(), 0);
        std::fill(countedOdd_.begin(), countedOdd_.end(), 0);
        std::fill(turnBreaches_.begin(), turnBreaches_.end(), 0);
        std::vector<int> had(static_cast<std::size_t>(n_), 0);
        for (int r = 0; r < rounds_; ++r) {
            int low = r, high = 0;
            for (int p = 0; p < n_; ++p) {
                const int turns = had[static_cast<std::size_t>(p)];
                TurnsBefore(r, p) = turns;
                if (SlotOf(r, p) < 0) continue;
                // Every seat in a group of another size is a turn; only those taking part are counted.
                const bool odd = IsOdd(r, GroupOf(r, p));
                if (odd) ++had[static_cast<std::size_t>(p)];
                if (!Rotates(r, p)) continue;
                low = std::min(low, turns), high = std::max(high, turns);
                ++Counted(r, turns);
                if (odd) ++CountedOdd(r, turns);
            }
            low_[static_cast<std::size_t>(r)] = std::min(low, high), high_[static_cast<std::size_t>(r)] = high;
            SetRoundTurns(r);
        }
    }

    // Whether the person has a part in a breach, a repeat or a seat out of turn in round r.
    bool InConflict(int r, int p)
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
    bool InBreach(int r, int p)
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
    int StepFrom(std::int64_t iteration)
    {
        const int from = std::uniform_int_distribution<int>(0, rounds_ - 1)(random_);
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
    bool Step(std::int64_t iteration, Clock::time_point deadline, const std::atomic<bool>& done)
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
                    } else if (delta == bestDelta && std::uniform_int_distribution<int>(0, ties++)(random_) == 0) {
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
        std::uniform_int_distribution<int> tenure(4, 14);
        tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveA)] = iteration + tenure(random_);
        tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveB)] = iteration + tenure(random_);
        return true;
    }

    // The change in breaches if groups g and h of round r exchange their tables: only the visits
    // move; the groups, and so the meetings, the turns and the categories, stay as they are.
    std::int64_t TablesDelta(int r, int g, int h)
    {
        std::int64_t breaches = 0;
        const auto move = [&](int group, int from, int to) {
            const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
            const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
            for (int s = first; s < first + size; ++s) {
                const int p = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
                breaches += (Visits(p, to) >= allowedVisits_ ? 1 : 0) - (Visits(p, from) > allowedVisits_ ? 1 : 0);
            }
        };
        move(g, TableOf(r, g), TableOf(r, h));
        move(h, TableOf(r, h), TableOf(r, g));
        return breaches;
    }

    void ExchangeTables(int r, int g, int h)
    {
        const int tableOfG = TableOf(r, g), tableOfH = TableOf(r, h);
        const auto move = [&](int group, int from, int to) {
            const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
            const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
            for (int s = first; s < first + size; ++s) {
                const int p = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
                Visit(p, from, -1);
                Visit(p, to, +1);
            }
        };
        move(g, tableOfG, tableOfH);
        move(h, tableOfH, tableOfG);
        const std::int64_t change = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)] -
                                    groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        tableSeats_[static_cast<std::size_t>(tableOfG)] += change;
        tableSeats_[static_cast<std::size_t>(tableOfH)] -= change;
        std::swap(tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)],
                  tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)]);
    }

    // Whether someone in group g of round r sits at its table more often than allowed.
    bool AtTableTooOften(int r, int g)
    {
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        for (int s = first; s < first + size; ++s) {
            if (Visits(plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)], TableOf(r, g)) > allowedVisits_)
                return true;
        }
        return false;
    }

    // Of the rounds the step weighs, the exchange of two groups' tables that seats the fewest at a
    // table too often, made when it seats fewer than now and costs less than the best swap. Where a
    // round's groups differ in size, only such an exchange moves the larger group to another
    // table. It changes no meeting: one that costs nothing would only take the place of the swap
    // that the search needs to leave a plan whose repeats no swap lowers, so none is made; and
    // one seats fewer only where one of its groups has someone at their table too often.
    bool ExchangedTables(int from, int window, const Cost& bestSwap)
    {
        if (breaches_ == 0) return false;
        std::int64_t best = 0;
        int ties = 0, round = -1, first = -1, second = -1;
        for (int k = 0; k < window; ++k) {
            const int r = (from + k) % rounds_;
            const int groups = static_cast<int>(groupSize_[static_cast<std::size_t>(r)].size());
            for (int g = 0; g < groups; ++g) tooOften_[static_cast<std::size_t>(g)] = AtTableTooOften(r, g) ? 1 : 0;
            for (int g = 0; g < groups; ++g) {
                if (tooOften_[static_cast<std::size_t>(g)] == 0) continue;
                for (int h = 0; h < groups; ++h) {
                    // A pair of two such groups is weighed once, from the first of them.
                    if (h == g || (h < g && tooOften_[static_cast<std::size_t>(h)] != 0)) continue;
                    if (!SeatsFitExchange(r, g, h)) continue;
                    const std::int64_t delta = TablesDelta(r, g, h);
                    if (delta < best) {
                        best = delta, ties = 1, round = r, first = g, second = h;
                    } else if (delta == best && round >= 0 &&
                               std::uniform_int_distribution<int>(0, ties++)(random_) == 0) {
                        round = r, first = g, second = h;
                    }
                }
            }
        }
        if (round < 0 || Cost{best, 0, 0} >= bestSwap) return false;
        ExchangeTables(round, first, second);
        return true;
    }

    // A move of round r as pairs of people, each pair changing places in turn: a set kept together
    // carried to another group, which the swaps alone cannot do without a breach on the way.
    using Move = std::vector<std::pair<int, int>>;

    void MakeMove(int r, const Move& move)
    {
        for (const auto& [a, b] : move) Swap(r, a, b);
    }

    void UndoMove(int r, const Move& move)
    {
        for (auto pair = move.rbegin(); pair != move.rend(); ++pair) Swap(r, pair->first, pair->second);
    }

    // The change in cost of a move, made and taken back: exact as each swap's counts are.
    Cost MoveDelta(int r, const Move& move)
    {
        const Cost before = Now();
        MakeMove(r, move);
        Cost delta = Now();
        UndoMove(r, move);
        delta.breaches -= before.breaches, delta.turns -= before.turns, delta.repeats -= before.repeats;
        return delta;
    }

    // The unit moves of round r, each weighed against the best move of the step so far (chosen
    // says whether that is a unit's): each set kept together with someone in a breach or a repeat
    // carried to another group that holds it, in exchange for as many there who are in no set kept
    // together, or for a set of its size; a set split over groups is gathered in a group of its
    // people, or in another, the same way. Of a round of many groups, UnitTargets others at random
    // a step; and of a round of many sets, from one at random while the step's swaps for them last.
    void WeighUnitMoves(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
    {
        const auto& units = units_[static_cast<std::size_t>(r)];
        if (units.empty()) return;
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, units.size() - 1)(random_);
        for (std::size_t u = 0; u < units.size() && unitSwapsLeft_ > 0; ++u) {
            const auto& unit = units[(from + u) % units.size()];
            if (std::none_of(unit.begin(), unit.end(), [&](int p) { return InConflict(r, p); })) continue;
            WeighUnitMovesOf(r, unit, iteration, bestDelta, ties, chosen);
        }
    }

    // The moves of one unit of round r: into the groups of its people and UnitTargets others.
    void WeighUnitMovesOf(int r, const std::vector<int>& unit, std::int64_t iteration, Cost& bestDelta, int& ties,
                          bool& chosen)
    {
        const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
        const int home = GroupOf(r, unit.front());
        const bool whole = std::all_of(unit.begin(), unit.end(), [&](int p) { return GroupOf(r, p) == home; });
        targets_.clear();
        if (!whole) {
            for (const int p : unit) {
                if (std::find(targets_.begin(), targets_.end(), GroupOf(r, p)) == targets_.end())
                    targets_.push_back(GroupOf(r, p));
            }
        }
        const std::size_t own = targets_.size();
        for (int g = 0; g < static_cast<int>(sizes.size()); ++g) {
            if (g != home && std::find(targets_.begin(), targets_.begin() + static_cast<std::ptrdiff_t>(own), g) ==
                                 targets_.begin() + static_cast<std::ptrdiff_t>(own))
                targets_.push_back(g);
        }
        // The first UnitTargets of the others shuffled into place.
        const std::size_t weighed = std::min(targets_.size(), own + UnitTargets);
        for (std::size_t i = own; i < weighed; ++i)
            std::swap(targets_[i],
                      targets_[std::uniform_int_distribution<std::size_t>(i, targets_.size() - 1)(random_)]);
        for (std::size_t i = 0; i < weighed; ++i) {
            if (sizes[static_cast<std::size_t>(targets_[i])] >= static_cast<int>(unit.size()))
                WeighUnitInto(r, unit, targets_[i], whole, iteration, bestDelta, ties, chosen);
        }
    }

    // The moves that bring the unit into group g of round r: with those of g in no set, and, when
    // the unit is whole elsewhere, with each set of its size wholly in g.
    void WeighUnitInto(int r, const std::vector<int>& unit, int g, bool whole, std::int64_t iteration, Cost& bestDelta,
                       int& ties, bool& chosen)
    {
        movers_.clear(), unbound_.clear();
        for (const int p : unit) {
            if (GroupOf(r, p) != g) movers_.push_back(p);
        }
        const auto& slots = plan_[static_cast<std::size_t>(r)];
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        for (int s = first; s < first + size; ++s) {
            const int x = slots[static_cast<std::size_t>(s)];
            if (UnitOf(r, x) < 0) unbound_.push_back(x);
        }
        if (unbound_.size() >= movers_.size()) WeighExchanges(r, iteration, bestDelta, ties, chosen);
        if (!whole) return;
        const auto& units = units_[static_cast<std::size_t>(r)];
        for (int s = first; s < first + size; ++s) {
            const int x = slots[static_cast<std::size_t>(s)];
            if (UnitOf(r, x) < 0) continue;
            const auto& other = units[static_cast<std::size_t>(UnitOf(r, x))];
            if (other.front() != x || other.size() != unit.size() ||
                std::any_of(other.begin(), other.end(), [&](int p) { return GroupOf(r, p) != g; }))
                continue;
            trial_.clear();
            for (std::size_t i = 0; i < unit.size(); ++i) trial_.emplace_back(unit[i], other[i]);
            WeighTrial(r, iteration, bestDelta, ties, chosen);
        }
    }

    // movers_ into the group of unbound_, each exchanged with one of them: every choice of as many
    // while there are no more than ExchangesWeighed, else the best of them for a swap with the first.
    // One mover's exchange is a swap, which Step weighs already, but GatherUnits not.
    void WeighExchanges(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
    {
        const std::size_t k = movers_.size(), from = unbound_.size();
        if (k == 0 || (k == 1 && !gathering_)) return;
        std::int64_t choices = 1;
        for (std::size_t i = 0; i < k && choices <= ExchangesWeighed; ++i)
            choices = choices * static_cast<std::int64_t>(from - i) / static_cast<std::int64_t>(i + 1);
        if (choices > ExchangesWeighed) {
            ranked_.clear();
            for (const int x : unbound_) ranked_.emplace_back(Delta(r, movers_.front(), x), x);
            std::partial_sort(ranked_.begin(), ranked_.begin() + static_cast<std::ptrdiff_t>(k), ranked_.end());
            trial_.clear();
            for (std::size_t i = 0; i < k; ++i) trial_.emplace_back(movers_[i], ranked_[i].second);
            WeighTrial(r, iteration, bestDelta, ties, chosen);
            return;
        }
        pick_.resize(k);
        for (std::size_t i = 0; i < k; ++i) pick_[i] = i;
        while (true) {
            trial_.clear();
            for (std::size_t i = 0; i < k; ++i) trial_.emplace_back(movers_[i], unbound_[pick_[i]]);
            WeighTrial(r, iteration, bestDelta, ties, chosen);
            // The next choice of k of from, in increasing order.
            std::size_t i = k;
            while (i > 0 && pick_[i - 1] == from - k + i - 1) --i;
            if (i == 0) return;
            ++pick_[i - 1];
            for (std::size_t j = i; j < k; ++j) pick_[j] = pick_[j - 1] + 1;
        }
    }

    // trial_ weighed as Step weighs a swap: unless tabu, when it gives no new best; the best, or
    // one of the best at random, is kept in unitMove_.
    void WeighTrial(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
    {
        const Cost delta = MoveDelta(r, trial_);
        unitSwapsLeft_ -= 2 * static_cast<std::int64_t>(trial_.size());
        const bool tabu = std::any_of(trial_.begin(), trial_.end(), [&](const auto& pair) {
            return tabuUntil_[static_cast<std::size_t>(r * n_ + pair.first)] > iteration ||
                   tabuUntil_[static_cast<std::size_t>(r * n_ + pair.second)] > iteration;
        });
        if (tabu && Now() + delta >= bestCost_) return;
        if (delta < bestDelta) {
            bestDelta = delta, ties = 1;
        } else if (delta != bestDelta || std::uniform_int_distribution<int>(0, ties++)(random_) != 0) {
            return;
        }
        chosen = true, unitMoveRound_ = r, unitMove_ = trial_;
    }

    // The sets kept together that the start splits (a construction renamed, which cannot keep
    // them all), round by round each gathered by its best unit move where that mends a breach: a
    // start that keeps them lets the search weigh repeats from its first step, where the steps,
    // each a single move, would mend them one a step.
    void GatherUnits(Clock::time_point deadline, const std::atomic<bool>& done)
    {
        gathering_ = true;
        for (int r = 0; r < rounds_ && !done.load(std::memory_order_relaxed) && Clock::now() < deadline; ++r) {
            for (const auto& unit : units_[static_cast<std::size_t>(r)]) {
                const int home = GroupOf(r, unit.front());
                if (std::all_of(unit.begin(), unit.end(), [&](int p) { return GroupOf(r, p) == home; })) continue;
                Cost bestDelta{Most, Most, Most};
                int ties = 0;
                bool chosen = false;
                unitSwapsLeft_ = Most;
                WeighUnitMovesOf(r, unit, 0, bestDelta, ties, chosen);
                if (chosen && bestDelta.breaches < 0) MakeMove(unitMoveRound_, unitMove_);
            }
        }
        gathering_ = false;
    }

    void MakeUnitMove(std::int64_t iteration)
    {
        MakeMove(unitMoveRound_, unitMove_);
        std::uniform_int_distribution<int> tenure(4, 14);
        for (const auto& [a, b] : unitMove_) {
            tabuUntil_[static_cast<std::size_t>(unitMoveRound_ * n_ + a)] = iteration + tenure(random_);
            tabuUntil_[static_cast<std::size_t>(unitMoveRound_ * n_ + b)] = iteration + tenure(random_);
        }
    }

    // Random swaps of people in groups of one kind, so that the turns in the groups of another
    // size, whose repair can take a swap in every later round, stay as they are.
    void Perturb()
    {
        std::uniform_int_distribution<int> round(0, rounds_ - 1);
        for (int k = 0; k < std::max(2, n_ / 8); ++k) {
            const int r = round(random_);
            const auto& slots = plan_[static_cast<std::size_t>(r)];
            std::uniform_int_distribution<std::size_t> slot(0, slots.size() - 1);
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

    // The set kept together of person p in round r carried whole to group g, exchanged with as
    // many there at random who are in no set, where it is whole and g has them: a random swap
    // would split it, a breach the next steps would only mend.
    void CarryAtRandom(int r, int p, int g)
    {
        const auto& unit = units_[static_cast<std::size_t>(r)][static_cast<std::size_t>(UnitOf(r, p))];
        if (std::any_of(unit.begin(), unit.end(), [&](int x) { return GroupOf(r, x) != GroupOf(r, p); })) return;
        unbound_.clear();
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        for (int s = first; s < first + groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]; ++s) {
            const int x = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            if (UnitOf(r, x) < 0) unbound_.push_back(x);
        }
        if (unbound_.size() < unit.size()) return;
        std::shuffle(unbound_.begin(), unbound_.end(), random_);
        trial_.clear();
        for (std::size_t i = 0; i < unit.size(); ++i) trial_.emplace_back(unit[i], unbound_[i]);
        MakeMove(r, trial_);
    }

    const PlanRules& rules_;
    const int n_, rounds_;
    std::mt19937_64 random_;
    const std::vector<Bond> bonds_;
    std::vector<std::vector<int>> partners_;            // each person's, kept together with them
    std::vector<std::vector<std::vector<int>>> units_;  // each round's sets kept together, joined
    std::vector<int> unitOf_;                           // by round and person: the unit's index, or -1
    // The unit move weighed and the best so far, and what weighing them keeps between calls.
    Move trial_, unitMove_;
    int unitMoveRound_ = -1;
    std::int64_t unitSwapsLeft_ = 0;
    bool gathering_ = false;
    std::vector<int> targets_, movers_, unbound_;
    std::vector<std::size_t> pick_;
    std::vector<std::pair<Cost, int>> ranked_;
    std::vector<std::vector<int>> plan_, best_;  // each round's people, slot by slot
    std::vector<std::vector<int>> groupOfSlot_, groupStart_, groupSize_;
    std::vector<std::vector<int>> tableOf_, bestTables_;  // each round's groups' tables: free to change
    std::vector<std::int64_t> tableSeats_;                // each table's seats over the rounds
    std::vector<std::int64_t> tableRoom_;                 // and the most it can have (CountTableRoom)
    std::vector<char> tooOften_;                          // by group of the round weighed: AtTableTooOften
    std::vector<int> met_, slotOf_, visits_, held_, share_, present_;
    int tableCount_ = 0, allowedVisits_ = 0, categories_ = 0;
    // The turns in groups of another size, kept where some round has both kinds of group: each
    // round's seats in them; each person's turns before each round; by round and turns had, the
    // people present and those of them in such a group; the turns seen in each round, its threshold
    // (-1 without both kinds) and its breaches.
    bool turnsKept_ = false;
    std::vector<int> oddSeats_, turnsBefore_, counted_, countedOdd_, low_, high_, threshold_, turnBreaches_;
    std::vector<int> rotating_;  // by round: those present who take part in its turns
    std::vector<char> rotates_;  // by round and person: whether they take part
    std::vector<std::int64_t> tabuUntil_;
    std::int64_t breaches_ = 0, turns_ = 0, repeats_ = 0;
    Cost bestCost_;
    std::atomic<std::int64_t> publishedRepeats_{-1};
};

// The fewest repeats of the runs' plans that keep the rules, when any has one; which rounds are
// clear of repeats is not worked out here (roundsClear -1).
void ReportProgress(const std::vector<std::unique_ptr<RuleRunner>>& runners, int rounds, double seconds,
                    const std::function<void(const LocalProgress&)>& progress)
{
    std::int64_t fewest = -1;
    for (const auto& runner : runners) {
        const std::int64_t repeats = runner->PublishedRepeats();
        if (repeats >= 0 && (fewest < 0 || repeats < fewest)) fewest = repeats;
    }
    if (fewest >= 0) progress(LocalProgress{fewest, rounds, -1, seconds});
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
                                const LocalSearchOptions& options, const std::vector<PlanRound>& start,
                                bool everyFromStart)
{
    if (rules.rounds <= 0) return {};
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    std::vector<std::unique_ptr<RuleRunner>> runners;
    for (int j = 0; j < std::max(1, options.jobs); ++j)
        runners.push_back(std::make_unique<RuleRunner>(rules, sizes, options.seed + static_cast<std::uint64_t>(j)));
    std::atomic<bool> done{false};
    std::atomic<int> running{static_cast<int>(runners.size())};
    std::vector<std::thread> threads;
    for (std::size_t j = 0; j < runners.size(); ++j) {
        threads.emplace_back([&, j] {
            // The first run starts from the start given, the others from their own greedy starts.
            RuleRunner& runner = *runners[j];
            runner.Search(j == 0 || everyFromStart ? start : std::vector<PlanRound>{}, options.target, deadline, done);
            if (runner.BestCost() <= Cost{0, options.target, 0}) done = true;
            --running;
        });
    }
    const auto started = Clock::now();
    auto reported = started;
    while (running.load() > 0) {
        if (options.stop != nullptr && options.stop->load()) done = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (options.progress && Clock::now() - reported >= std::chrono::milliseconds(250)) {
            reported = Clock::now();
            ReportProgress(runners, rules.rounds, std::chrono::duration<double>(reported - started).count(),
                           options.progress);
        }
    }
    for (std::thread& thread : threads) thread.join();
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
