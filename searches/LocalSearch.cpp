// The greedy start, the swaps and their effect on the repeats, the tabu list and the restarts from the best.
#include "searches/LocalSearch.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "plan_core/Random.h"
#include "plan_core/SideBySide.h"

namespace {

using Clock = std::chrono::steady_clock;

class Runner {
public:
    Runner(int people, const std::vector<int>& groupSizes, int rounds, std::uint64_t seed,
           const std::vector<std::vector<int>>& kept, const std::vector<std::vector<int>>& start)
        : people_(people), rounds_(rounds), random_(seed), kept_(kept), start_(start)
    {
        plan_.people = people;
        plan_.groupSizes = groupSizes;
        for (std::size_t g = 0; g < groupSizes.size(); ++g) {
            for (int k = 0; k < groupSizes[g]; ++k) groupOfSlot_.push_back(static_cast<int>(g));
            groupStart_.push_back(g == 0 ? 0 : groupStart_[g - 1] + groupSizes[g - 1]);
        }
        met_.assign(static_cast<std::size_t>(people * people), 0);
        seen_.assign(static_cast<std::size_t>(people * people), false);
        slotOf_.assign(static_cast<std::size_t>(rounds * people), 0);
        tabuUntil_.assign(static_cast<std::size_t>(rounds * people), 0);
        for (const auto& round : kept_) CountMeetings(round);
    }

    // Starts greedily, then searches until the target, the deadline or a stop.
    void Search(std::int64_t target, Clock::time_point deadline, const SearchEnd& done)
    {
        Greedy(deadline);
        greedyRepeats_ = repeats_;
        best_ = plan_;
        bestRepeats_ = repeats_;
        Publish();
        Bettered();
        std::int64_t iteration = 0, sinceBest = 0;
        while (bestRepeats_ > target && !done.load(std::memory_order_relaxed)) {
            // A step over hundreds of people takes long enough that the clock is read at each.
            if (Clock::now() >= deadline) break;
            if ((++iteration & 255) == 0 && published_.load(std::memory_order_relaxed) != bestRepeats_) Publish();
            if (!Step(iteration)) sinceBest = StallLimit;
            if (repeats_ < bestRepeats_) {
                bestRepeats_ = repeats_;
                bestUnsaved_ = true;
                Bettered();
                sinceBest = 0;
            } else if (++sinceBest >= StallLimit) {
                SaveBest();
                BackToBest();
                Perturb();
                sinceBest = 0;
            }
        }
        SaveBest();
        Publish();
    }

    const Plan& Best() const { return best_; }
    std::int64_t BestRepeats() const { return bestRepeats_; }
    std::int64_t GreedyRepeats() const { return greedyRepeats_; }
    // The fewest repeats so far, for another thread to read.
    std::int64_t Published() const { return published_.load(std::memory_order_relaxed); }
    int PublishedRoundsClear() const { return publishedClear_.load(std::memory_order_relaxed); }
    // Whether the run has a best, and it has stood for the seconds.
    bool StoodFor(double seconds) const
    {
        const Clock::rep at = betteredAt_.load(std::memory_order_relaxed);
        return at != 0 &&
               Clock::now() - Clock::time_point(Clock::duration(at)) >= std::chrono::duration<double>(seconds);
    }

private:
    // A descent improves at almost every step: the plan is copied only when the search moves away
    // from the best it has found, not at each improvement, which for a large plan is most of the work.
    void SaveBest()
    {
        if (!bestUnsaved_) return;
        best_ = plan_;
        bestUnsaved_ = false;
    }

    void Bettered() { betteredAt_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

    // Hands the best plan's figures to the thread that shows progress: its repeats, and its rounds
    // from the first in which nobody meets twice.
    void Publish()
    {
        SaveBest();
        std::fill(seen_.begin(), seen_.end(), false);
        int clear = 0;
        bool clean = true;
        for (std::size_t r = 0; clean && r < kept_.size(); ++r) clear += (clean = MeetsNobodyAgain(kept_[r])) ? 1 : 0;
        for (std::size_t r = 0; clean && r < best_.rounds.size(); ++r)
            clear += (clean = MeetsNobodyAgain(best_.rounds[r])) ? 1 : 0;
        publishedClear_.store(clear, std::memory_order_relaxed);
        published_.store(bestRepeats_, std::memory_order_relaxed);
    }

    // Whether no pair of the round is among those seen, whose record it then joins.
    bool MeetsNobodyAgain(const std::vector<int>& round)
    {
        bool again = false;
        ForEachMeeting(best_, round, [&](int a, int b) {
            auto seen = seen_[static_cast<std::size_t>(a * people_ + b)];
            again = again || seen;
            seen = true;
        });
        return !again;
    }

    static constexpr std::int64_t StallLimit = 4000;
    static constexpr std::int64_t SwapsAStep = 4000000;

    int& Met(int a, int b) { return met_[static_cast<std::size_t>(a * people_ + b)]; }
    int& SlotOf(int r, int person) { return slotOf_[static_cast<std::size_t>(r * people_ + person)]; }
    int GroupOf(int r, int person) { return groupOfSlot_[static_cast<std::size_t>(SlotOf(r, person))]; }

    // Adds (+1) or takes away (-1) the meetings of person with the rest of a group of round r.
    void Meet(int r, int person, int group, int change)
    {
        const auto& round = plan_.rounds[static_cast<std::size_t>(r)];
        const int first = groupStart_[static_cast<std::size_t>(group)];
        for (int s = first; s < first + plan_.groupSizes[static_cast<std::size_t>(group)]; ++s) {
            const int other = round[static_cast<std::size_t>(s)];
            if (other == person) continue;
            if (change > 0 && Met(person, other) >= 1) ++repeats_;
            if (change < 0 && Met(person, other) >= 2) --repeats_;
            Met(person, other) += change;
            Met(other, person) += change;
        }
    }

    // Each round's groups in turn, each place given to someone who has met the group's people least;
    // past the deadline, to the next of the people shuffled, so that there is a plan in time.
    void Greedy(Clock::time_point deadline)
    {
        for (int r = 0; r < rounds_; ++r) {
            if (static_cast<std::size_t>(r) < start_.size()) {
                Place(r, start_[static_cast<std::size_t>(r)]);
                continue;
            }
            const bool late = Clock::now() >= deadline;
            std::vector<int> left(static_cast<std::size_t>(people_));
            for (int p = 0; p < people_; ++p) left[static_cast<std::size_t>(p)] = p;
            Shuffled(left.begin(), left.end(), random_);
            std::vector<int> round;
            for (std::size_t g = 0; g < plan_.groupSizes.size(); ++g) {
                const std::size_t first = round.size();
                for (int k = 0; k < plan_.groupSizes[g]; ++k) {
                    std::size_t pick = 0;
                    int fewest = std::numeric_limits<int>::max();
                    for (std::size_t i = 0; i < left.size() && !late; ++i) {
                        int met = 0;
                        for (std::size_t s = first; s < round.size(); ++s) met += Met(left[i], round[s]) > 0 ? 1 : 0;
                        if (met < fewest) fewest = met, pick = i;
                    }
                    const int person = left[pick];
                    left[pick] = left.back();  // the order of those left is random already
                    left.pop_back();
                    round.push_back(person);
                }
            }
            Place(r, round);
        }
    }

    void CountMeetings(const std::vector<int>& round)
    {
        ForEachMeeting(plan_, round, [&](int a, int b) {
            if (Met(a, b) >= 1) ++repeats_;
            ++Met(a, b);
            ++Met(b, a);
        });
    }

    // Round r, held in the plan already, its meetings counted and its people's slots noted.
    void Seat(int r, const std::vector<int>& round)
    {
        CountMeetings(round);
        for (std::size_t s = 0; s < round.size(); ++s) SlotOf(r, round[s]) = static_cast<int>(s);
    }

    // Round r as given, added to the plan.
    void Place(int r, const std::vector<int>& round)
    {
        plan_.rounds.push_back(round);
        Seat(r, plan_.rounds.back());
    }

    // The change in repeats if a and b of round r, in different groups, change places.
    int Delta(int r, int a, int b)
    {
        const int ga = GroupOf(r, a), gb = GroupOf(r, b);
        const auto& round = plan_.rounds[static_cast<std::size_t>(r)];
        int delta = 0;
        const auto side = [&](int group, int leaving, int coming) {
            const int first = groupStart_[static_cast<std::size_t>(group)];
            for (int s = first; s < first + plan_.groupSizes[static_cast<std::size_t>(group)]; ++s) {
                const int x = round[static_cast<std::size_t>(s)];
                if (x == leaving) continue;
                delta -= Met(leaving, x) >= 2 ? 1 : 0;
                delta += Met(coming, x) >= 1 ? 1 : 0;
            }
        };
        side(ga, a, b);
        side(gb, b, a);
        return delta;
    }

    void Swap(int r, int a, int b)
    {
        const int ga = GroupOf(r, a), gb = GroupOf(r, b);
        Meet(r, a, ga, -1);
        Meet(r, b, gb, -1);
        auto& round = plan_.rounds[static_cast<std::size_t>(r)];
        std::swap(round[static_cast<std::size_t>(SlotOf(r, a))], round[static_cast<std::size_t>(SlotOf(r, b))]);
        std::swap(SlotOf(r, a), SlotOf(r, b));
        Meet(r, a, gb, +1);
        Meet(r, b, ga, +1);
    }

    // The best swap that is not tabu, or that gives a new best, of someone who meets a person again;
    // false when there is none. A plan of many people and rounds has too many swaps to weigh them all
    // at each step, so then the step looks at a few rounds, from a random one on.
    bool Step(std::int64_t iteration)
    {
        int bestDelta = std::numeric_limits<int>::max(), ties = 0;
        int moveRound = -1, moveA = -1, moveB = -1;
        const std::int64_t swapsARound = std::int64_t{people_} * people_;
        const int window = static_cast<int>(std::clamp<std::int64_t>(SwapsAStep / swapsARound, 1, rounds_));
        const int from = window == rounds_ ? 0 : Uniform<int>(0, rounds_ - 1)(random_);
        for (int k = 0; k < window; ++k) {
            const int r = (from + k) % rounds_;
            const auto& round = plan_.rounds[static_cast<std::size_t>(r)];
            for (int s = 0; s < people_; ++s) {
                const int a = round[static_cast<std::size_t>(s)];
                if (!InConflict(r, a)) continue;
                for (int t = 0; t < people_; ++t) {
                    const int b = round[static_cast<std::size_t>(t)];
                    if (groupOfSlot_[static_cast<std::size_t>(s)] == groupOfSlot_[static_cast<std::size_t>(t)])
                        continue;
                    const int delta = Delta(r, a, b);
                    const bool tabu = tabuUntil_[static_cast<std::size_t>(r * people_ + a)] > iteration ||
                                      tabuUntil_[static_cast<std::size_t>(r * people_ + b)] > iteration;
                    if (tabu && repeats_ + delta >= bestRepeats_) continue;
                    if (delta < bestDelta) {
                        bestDelta = delta, ties = 1, moveRound = r, moveA = a, moveB = b;
                    } else if (delta == bestDelta && Uniform<int>(0, ties++)(random_) == 0) {
                        moveRound = r, moveA = a, moveB = b;
                    }
                }
            }
        }
        if (moveRound < 0) return window < rounds_;  // other rounds may still have a swap
        if (bestDelta >= 0) SaveBest();              // the plan is about to leave the best found
        Swap(moveRound, moveA, moveB);
        Uniform<int> tenure(4, 14);
        tabuUntil_[static_cast<std::size_t>(moveRound * people_ + moveA)] = iteration + tenure(random_);
        tabuUntil_[static_cast<std::size_t>(moveRound * people_ + moveB)] = iteration + tenure(random_);
        return true;
    }

    bool InConflict(int r, int person)
    {
        const int group = GroupOf(r, person);
        const auto& round = plan_.rounds[static_cast<std::size_t>(r)];
        const int first = groupStart_[static_cast<std::size_t>(group)];
        for (int s = first; s < first + plan_.groupSizes[static_cast<std::size_t>(group)]; ++s) {
            const int other = round[static_cast<std::size_t>(s)];
            if (other != person && Met(person, other) >= 2) return true;
        }
        return false;
    }

    // The best plan found made the current one again, its meetings counted afresh: a restart kicks
    // the best plan, not wherever the tabu walk has wandered since (60-6-8: 16 or 17 repeats to 15).
    void BackToBest()
    {
        if (repeats_ == bestRepeats_) return;
        std::fill(met_.begin(), met_.end(), 0);
        repeats_ = 0;
        for (const auto& round : kept_) CountMeetings(round);
        plan_.rounds = best_.rounds;  // rounds of the same sizes: copied into the storage they have
        for (int r = 0; r < rounds_; ++r) Seat(r, plan_.rounds[static_cast<std::size_t>(r)]);
    }

    // Some random swaps, to leave a place where the search goes round in circles.
    void Perturb()
    {
        Uniform<int> round(0, rounds_ - 1), person(0, people_ - 1);
        for (int k = 0; k < std::max(2, people_ / 8); ++k) {
            const int r = round(random_), a = person(random_), b = person(random_);
            if (GroupOf(r, a) != GroupOf(r, b)) Swap(r, a, b);
        }
    }

    int people_, rounds_;  // rounds_: those searched, after the kept ones
    RandomEngine random_;
    const std::vector<std::vector<int>>& kept_;
    const std::vector<std::vector<int>>& start_;  // the first rounds placed, in place of the greedy ones
    Plan plan_, best_;
    std::vector<int> groupOfSlot_, groupStart_;
    std::vector<int> met_, slotOf_;
    std::vector<std::int64_t> tabuUntil_;
    std::int64_t repeats_ = 0, bestRepeats_ = 0, greedyRepeats_ = 0;
    bool bestUnsaved_ = false;  // plan_ is better than best_, which is to be brought up to date
    std::vector<bool> seen_;    // the pairs met in the rounds counted so far, for Publish
    std::atomic<std::int64_t> published_{std::numeric_limits<std::int64_t>::max()};
    std::atomic<int> publishedClear_{0};
    std::atomic<Clock::rep> betteredAt_{0};  // when the best was last bettered, or the greedy start ended
};

}  // namespace

LocalSearchResult LocalSearchPlan(int people, const std::vector<int>& groupSizes, int rounds, const RunBudget& budget,
                                  const LocalSearchGoal& goal)
{
    const int searched = rounds - static_cast<int>(goal.kept.size());
    if (searched <= 0) {
        Plan plan{people, groupSizes, {goal.kept.begin(), goal.kept.begin() + rounds}};
        const std::int64_t repeats = RepeatedMeetings(plan);
        return {std::move(plan), repeats, repeats};
    }
    std::vector<std::unique_ptr<Runner>> runners;
    for (int j = 0; j < budget.Jobs(); ++j) {
        runners.push_back(
            std::make_unique<Runner>(people, groupSizes, searched, budget.SeedOfJob(j), goal.kept, goal.start));
    }
    // The search also ends once no run has bettered its best for the stall's seconds.
    const auto stood = [&] {
        return goal.stallSeconds > 0 && std::all_of(runners.begin(), runners.end(), [&](const auto& runner) {
                   return runner->StoodFor(goal.stallSeconds);
               });
    };
    RunSideBySide(
        budget,
        [&](int job, SearchEnd& done) {
            Runner& runner = *runners[static_cast<std::size_t>(job)];
            runner.Search(goal.target, budget.Ends(), done);
            if (runner.BestRepeats() <= goal.target) done = true;
        },
        [&](double seconds) -> std::optional<LocalProgress> {
            LocalProgress progress{std::numeric_limits<std::int64_t>::max(), rounds, 0, seconds};
            for (const auto& runner : runners) {
                if (runner->Published() >= progress.repeats) continue;
                progress.repeats = runner->Published();
                progress.roundsClear = runner->PublishedRoundsClear();
            }
            if (progress.repeats == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
            return progress;
        },
        stood);
    // The first run with the fewest repeats, so that one seed and one thread always give one plan.
    const Runner* best = runners.front().get();
    std::int64_t greedy = best->GreedyRepeats();
    for (const auto& runner : runners) {
        if (runner->BestRepeats() < best->BestRepeats()) best = runner.get();
        greedy = std::min(greedy, runner->GreedyRepeats());
    }
    Plan plan = best->Best();
    plan.rounds.insert(plan.rounds.begin(), goal.kept.begin(), goal.kept.end());
    return {std::move(plan), best->BestRepeats(), greedy};
}
