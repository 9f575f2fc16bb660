// The state of a plan under rules, each swap's effect on the breaches and the repeats, and the
// tabu search over swaps of two people of one round, with restarts; one run on each thread.
#include "planning/RuleSearch.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A breach of a hard rule outweighs every repeat a plan can have.
constexpr std::int64_t BreachWeight = std::int64_t{1} << 32;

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
        }
        tableCount_ = static_cast<int>(most);
        oddTurns_ = rules.OddSeatsEach(sizes);
        turns_.assign(n, 0);
        allowedVisits_ = rules.tables ? rules.TableVisits(static_cast<int>(most)) : rounds_;
        visits_.assign(n * most, 0);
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
    }

    void Search(const std::vector<PlanRound>& start, std::int64_t target, Clock::time_point deadline,
                const std::atomic<bool>& done)
    {
        if (!Place(start)) Greedy();
        best_ = plan_;
        bestCost_ = Cost();
        std::int64_t iteration = 0, sinceBest = 0;
        while (bestCost_ > target && !done.load(std::memory_order_relaxed) && Clock::now() < deadline) {
            ++iteration;
            if (!Step(iteration)) sinceBest = StallLimit;
            if (Cost() < bestCost_) {
                bestCost_ = Cost();
                best_ = plan_;
                sinceBest = 0;
            } else if (++sinceBest >= StallLimit) {
                Perturb();
                sinceBest = 0;
            }
        }
    }

    std::int64_t BestCost() const { return bestCost_; }
    // The best plan's rounds as groups, in table order.
    std::vector<PlanRound> BestRounds() const
    {
        std::vector<PlanRound> rounds(static_cast<std::size_t>(rounds_));
        for (int r = 0; r < rounds_; ++r) {
            const auto& slots = best_[static_cast<std::size_t>(r)];
            for (std::size_t g = 0; g < groupSize_[static_cast<std::size_t>(r)].size(); ++g) {
                const auto first = slots.begin() + groupStart_[static_cast<std::size_t>(r)][g];
                rounds[static_cast<std::size_t>(r)].emplace_back(first,
                                                                 first + groupSize_[static_cast<std::size_t>(r)][g]);
            }
        }
        return rounds;
    }

private:
    static constexpr std::int64_t StallLimit = 3000;
    static constexpr std::int64_t SwapsAStep = 2000000;

    std::int64_t Cost() const { return breaches_ * BreachWeight + repeats_; }
    Bond BondOf(int a, int b) const { return bonds_[static_cast<std::size_t>(a * n_ + b)]; }
    int& Met(int a, int b) { return met_[static_cast<std::size_t>(a * n_ + b)]; }
    int& SlotOf(int r, int p) { return slotOf_[static_cast<std::size_t>(r * n_ + p)]; }
    int GroupOf(int r, int p)
    {
        return groupOfSlot_[static_cast<std::size_t>(r)][static_cast<std::size_t>(SlotOf(r, p))];
    }
    int CategoryOf(int p) const { return rules_.category.empty() ? -1 : rules_.category[static_cast<std::size_t>(p)]; }
    int& Visits(int p, int table) { return visits_[static_cast<std::size_t>(p * tableCount_ + table)]; }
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

    // The change in breaches and repeats when a meets x in a group (+1) or leaves them (-1).
    void PairChange(int a, int x, int change, std::int64_t& breaches, std::int64_t& repeats)
    {
        switch (BondOf(a, x)) {
            case Bond::Apart:
                breaches += change;
                return;
            case Bond::Together:
                breaches -= change;
                return;
            case Bond::None:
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
            PairChange(p, x, change, breaches_, repeats_);
            Met(p, x) += change;
            Met(x, p) += change;
        }
        if (rules_.tables) {
            if (change < 0 && Visits(p, g) > allowedVisits_) --breaches_;
            Visits(p, g) += change;
            if (change > 0 && Visits(p, g) > allowedVisits_) ++breaches_;
        }
        if (IsOdd(r, g)) {
            if (change < 0 && turns_[static_cast<std::size_t>(p)] > oddTurns_) --breaches_;
            turns_[static_cast<std::size_t>(p)] += change;
            if (change > 0 && turns_[static_cast<std::size_t>(p)] > oddTurns_) ++breaches_;
        }
        if (const int c = CategoryOf(p); c >= 0) {
            breaches_ -= Off(r, g, c, Held(r, g, c));
            Held(r, g, c) += change;
            breaches_ += Off(r, g, c, Held(r, g, c));
        }
    }

    // The start's rounds as slots, when they have the rounds' people and sizes in some order of groups.
    bool Place(const std::vector<PlanRound>& start)
    {
        if (start.size() != static_cast<std::size_t>(rounds_)) return false;
        std::vector<std::vector<int>> plan;
        for (int r = 0; r < rounds_; ++r) {
            PlanRound groups = start[static_cast<std::size_t>(r)];
            const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
            if (groups.size() != sizes.size()) return false;
            // Larger groups where the sizes put them; within a size, the start's order.
            std::stable_sort(groups.begin(), groups.end(),
                             [](const PlanGroup& a, const PlanGroup& b) { return a.size() > b.size(); });
            std::vector<int> want = sizes, order(sizes.size());
            for (std::size_t g = 0; g < order.size(); ++g) order[g] = static_cast<int>(g);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return want[static_cast<std::size_t>(a)] > want[static_cast<std::size_t>(b)];
            });
            std::vector<int> slots(static_cast<std::size_t>(groupOfSlot_[static_cast<std::size_t>(r)].size()), -1);
            for (std::size_t k = 0; k < order.size(); ++k) {
                const int g = order[k];
                if (static_cast<int>(groups[k].size()) != sizes[static_cast<std::size_t>(g)]) return false;
                for (std::size_t i = 0; i < groups[k].size(); ++i) {
                    const int p = groups[k][i];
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
        }
        for (int r = 0; r < rounds_; ++r) {
            plan_.push_back(std::vector<int>(plan[static_cast<std::size_t>(r)].size(), -1));
            for (std::size_t s = 0; s < plan[static_cast<std::size_t>(r)].size(); ++s)
                Put(r, plan[static_cast<std::size_t>(r)][s], static_cast<int>(s));
        }
        CountSplits();
        return true;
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

    // Each round's places in turn, each given to the person left who costs least there.
    void Greedy()
    {
        plan_.clear();
        for (int r = 0; r < rounds_; ++r) {
            std::vector<int> left = rules_.PresentIn(r);
            std::shuffle(left.begin(), left.end(), random_);
            const std::size_t slots = groupOfSlot_[static_cast<std::size_t>(r)].size();
            plan_.push_back(std::vector<int>(slots, -1));
            for (std::size_t s = 0; s < slots; ++s) {
                const int g = groupOfSlot_[static_cast<std::size_t>(r)][s];
                std::size_t pick = 0;
                std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
                for (std::size_t i = 0; i < left.size(); ++i) {
                    std::int64_t breaches = 0, repeats = 0;
                    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
                    for (std::size_t t = static_cast<std::size_t>(first); t < s; ++t)
                        PairChange(left[i], plan_[static_cast<std::size_t>(r)][t], +1, breaches, repeats);
                    if (rules_.tables && Visits(left[i], g) >= allowedVisits_) ++breaches;
                    if (IsOdd(r, g) && turns_[static_cast<std::size_t>(left[i])] >= oddTurns_) ++breaches;
                    const std::int64_t cost = breaches * BreachWeight + repeats;
                    if (cost < cheapest) cheapest = cost, pick = i;
                }
                const int p = left[pick];
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
                Put(r, p, static_cast<int>(s));
            }
        }
        CountSplits();
    }

    // The change in cost if a and b of round r, in different groups, change places.
    std::int64_t Delta(int r, int a, int b)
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
                PairChange(leaving, x, -1, breaches, repeats);
                PairChange(coming, x, +1, breaches, repeats);
            }
            if (rules_.tables) {
                breaches -= Visits(leaving, g) > allowedVisits_ ? 1 : 0;
                breaches += Visits(coming, g) >= allowedVisits_ ? 1 : 0;
            }
        };
        side(ga, a, b);
        side(gb, b, a);
        if (IsOdd(r, ga) != IsOdd(r, gb)) {
            // One of them takes a turn in the group of another size, the other leaves it.
            const int into = IsOdd(r, gb) ? a : b, outOf = into == a ? b : a;
            breaches += turns_[static_cast<std::size_t>(into)] >= oddTurns_ ? 1 : 0;
            breaches -= turns_[static_cast<std::size_t>(outOf)] > oddTurns_ ? 1 : 0;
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
        return breaches * BreachWeight + repeats;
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
    }

    // Whether the person has a part in a breach or a repeat in round r.
    bool InConflict(int r, int p)
    {
        const int g = GroupOf(r, p);
        const auto& slots = plan_[static_cast<std::size_t>(r)];
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        for (int s = first; s < first + size; ++s) {
            const int x = slots[static_cast<std::size_t>(s)];
            if (x == p) continue;
            const Bond bond = BondOf(p, x);
            if (bond == Bond::Apart || (bond == Bond::None && Met(p, x) >= 2)) return true;
        }
        for (const int x : partners_[static_cast<std::size_t>(p)]) {
            if (SlotOf(r, x) >= 0 && GroupOf(r, x) != g) return true;
        }
        if (rules_.tables && Visits(p, g) > allowedVisits_) return true;
        if (IsOdd(r, g) && turns_[static_cast<std::size_t>(p)] > oddTurns_) return true;
        for (int c = 0; c < categories_; ++c) {
            if (Off(r, g, c, Held(r, g, c)) > 0) return true;
        }
        return false;
    }

    // The best swap that is not tabu, or that gives a new best, of someone in a breach or a repeat.
    bool Step(std::int64_t iteration)
    {
        std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
        int ties = 0, moveRound = -1, moveA = -1, moveB = -1;
        const std::int64_t swapsARound = std::int64_t{n_} * n_;
        const int window =
            static_cast<int>(std::clamp<std::int64_t>(SwapsAStep / std::max<std::int64_t>(1, swapsARound), 1, rounds_));
        const int from = window == rounds_ ? 0 : std::uniform_int_distribution<int>(0, rounds_ - 1)(random_);
        for (int k = 0; k < window; ++k) {
            const int r = (from + k) % rounds_;
            const auto& slots = plan_[static_cast<std::size_t>(r)];
            const auto& ofSlot = groupOfSlot_[static_cast<std::size_t>(r)];
            for (std::size_t s = 0; s < slots.size(); ++s) {
                const int a = slots[s];
                if (!InConflict(r, a)) continue;
                for (std::size_t t = 0; t < slots.size(); ++t) {
                    if (ofSlot[s] == ofSlot[t]) continue;
                    const int b = slots[t];
                    const std::int64_t delta = Delta(r, a, b);
                    const bool tabu = tabuUntil_[static_cast<std::size_t>(r * n_ + a)] > iteration ||
                                      tabuUntil_[static_cast<std::size_t>(r * n_ + b)] > iteration;
                    if (tabu && Cost() + delta >= bestCost_) continue;
                    if (delta < bestDelta) {
                        bestDelta = delta, ties = 1, moveRound = r, moveA = a, moveB = b;
                    } else if (delta == bestDelta && std::uniform_int_distribution<int>(0, ties++)(random_) == 0) {
                        moveRound = r, moveA = a, moveB = b;
                    }
                }
            }
        }
        if (moveRound < 0) return window < rounds_;
        Swap(moveRound, moveA, moveB);
        std::uniform_int_distribution<int> tenure(4, 14);
        tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveA)] = iteration + tenure(random_);
        tabuUntil_[static_cast<std::size_t>(moveRound * n_ + moveB)] = iteration + tenure(random_);
        return true;
    }

    void Perturb()
    {
        std::uniform_int_distribution<int> round(0, rounds_ - 1);
        for (int k = 0; k < std::max(2, n_ / 8); ++k) {
            const int r = round(random_);
            const auto& slots = plan_[static_cast<std::size_t>(r)];
            std::uniform_int_distribution<std::size_t> slot(0, slots.size() - 1);
            const int a = slots[slot(random_)], b = slots[slot(random_)];
            if (GroupOf(r, a) != GroupOf(r, b)) Swap(r, a, b);
        }
    }

    const PlanRules& rules_;
    const int n_, rounds_;
    std::mt19937_64 random_;
    const std::vector<Bond> bonds_;
    std::vector<std::vector<int>> partners_;     // each person's, kept together with them
    std::vector<std::vector<int>> plan_, best_;  // each round's people, slot by slot
    std::vector<std::vector<int>> groupOfSlot_, groupStart_, groupSize_;
    std::vector<int> met_, slotOf_, visits_, held_, share_, present_;
    int tableCount_ = 0, allowedVisits_ = 0, categories_ = 0;
    int oddTurns_ = 0;        // the turns each in a group of another size
    std::vector<int> turns_;  // each person's turns in such groups
    std::vector<std::int64_t> tabuUntil_;
    std::int64_t breaches_ = 0, repeats_ = 0, bestCost_ = 0;
};

}  // namespace

RuleSearchResult RuleSearchPlan(const PlanRules& rules, const std::vector<std::vector<int>>& sizes,
                                const LocalSearchOptions& options, const std::vector<PlanRound>& start)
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
            runner.Search(j == 0 ? start : std::vector<PlanRound>{}, options.target, deadline, done);
            if (runner.BestCost() <= options.target) done = true;
            --running;
        });
    }
    while (running.load() > 0) {
        if (options.stop != nullptr && options.stop->load()) done = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& thread : threads) thread.join();
    const RuleRunner* best = runners.front().get();
    for (const auto& runner : runners) {
        if (runner->BestCost() < best->BestCost()) best = runner.get();
    }
    RuleSearchResult result;
    result.rounds = best->BestRounds();
    result.broken = best->BestCost() / BreachWeight;
    result.repeats = best->BestCost() % BreachWeight;
    return result;
}
