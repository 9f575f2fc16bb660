// The methods tried in turn, what their proofs add to the counting bound, and the time they leave.
#include "planning/Planner.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "planning/Constructions.h"
#include "planning/ExhaustiveSearch.h"
#include "planning/Limits.h"
#include "planning/Proofs.h"
#include "planning/TurnsInOrder.h"
#include "planning/Words.h"

namespace {

using Clock = std::chrono::steady_clock;

// The time of one planning run, and whether it has been stopped.
class RunClock {
public:
    RunClock(double seconds, const std::atomic<bool>* stop)
        : deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
          stop_(stop)
    {
    }
    double Left() const { return std::max(0.0, std::chrono::duration<double>(deadline_ - Clock::now()).count()); }
    bool Stopped() const { return stop_ != nullptr && stop_->load(); }
    bool Over() const { return Stopped() || Left() <= 0; }
    Deadline AsDeadline() const { return {stop_, deadline_}; }

private:
    Clock::time_point deadline_;
    const std::atomic<bool>* stop_;
};

std::string LocalSearchWords(std::int64_t greedyRepeats, const LocalSearchOptions& options, bool started)
{
    return std::string("a tabu search over swaps from ") +
           (started ? "those rounds and a greedy start for the rest" : "a greedy start") + " (" +
           Counted(greedyRepeats, "repeated meeting", "repeated meetings") + "), " +
           Counted(options.jobs, "run", "runs") + ", seed " + std::to_string(options.seed);
}

// The report's figures that follow from its plan.
PlanReport Finished(PlanReport report, int size)
{
    report.size = size;
    report.plan = InReadingOrder(std::move(report.plan));
    report.repeated = RepeatedPairs(report.plan);
    report.repeats = 0;
    for (const RepeatedPair& pair : report.repeated) report.repeats += pair.times - 1;
    report.bound = CountingBound(report.plan.people, report.plan.groupSizes, report.plan.RoundCount());
    return report;
}

// A plan of one round: everyone in the order given.
Plan OneRound(int people, const std::vector<int>& groupSizes)
{
    Plan plan{people, groupSizes, {std::vector<int>(static_cast<std::size_t>(people))}};
    for (int p = 0; p < people; ++p) plan.rounds[0][static_cast<std::size_t>(p)] = p;
    return plan;
}

// The rounds among which nobody meets twice first, the others after them, each part in its order.
Plan RepeatsLast(Plan plan)
{
    const Plan clear = WithoutRepeatedMeetings(plan);
    std::vector<std::vector<int>> rest;
    std::size_t next = 0;
    for (auto& round : plan.rounds) {
        if (next < clear.rounds.size() && round == clear.rounds[next]) {
            ++next;
        } else {
            rest.push_back(std::move(round));
        }
    }
    plan.rounds = clear.rounds;
    plan.rounds.insert(plan.rounds.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return plan;
}

// The searches for plans of one shape with nobody meeting twice, and what they have learnt: the
// fewest rounds proven impossible, the fewest the constructions have failed on, and whether the
// exhaustive search has given up (more rounds would not make it easier).
class ShapeSearch {
public:
    ShapeSearch(int people, int size, const LocalSearchOptions& options, const Deadline& deadline)
        : people_(people),
          size_(size),
          groupSizes_(*GroupSizes(people, size)),
          options_(options),
          impossible_(FewestRoundsProvenImpossible(people, groupSizes_)),
          deadline_(deadline)
    {
    }

    int Size() const { return size_; }
    const std::vector<int>& GroupSizesOfARound() const { return groupSizes_; }
    // No plan of these rounds or more has nobody meeting twice.
    const FewestImpossible& Impossible() const { return impossible_; }

    enum class Settled { Found, NoneExists, Open };
    // A plan without repeats from a construction, when a family applies to the rounds. A family
    // that gives some rounds gives fewer too, so once the constructions have failed on some rounds
    // they are not tried on more: their searches are not cheap.
    bool Constructed(int rounds, PlanReport& found)
    {
        if (rounds >= fewestNotConstructed_ || !SomeFamilyApplies(people_, size_, rounds)) return false;
        // A family's search may take at most half the time left, so that a failure leaves time for the rest.
        auto built = Construct(people_, size_, rounds, deadline_.Halved());
        if (!built) {
            fewestNotConstructed_ = std::min(fewestNotConstructed_, rounds);
            return false;
        }
        found.plan = std::move(built->plan);
        found.method = PlanReport::Constructed;
        found.methodWords = std::move(built->method);
        return true;
    }

    // The constructions of the most rounds up to these: each family's most, in turn, and one fewer
    // (a partial spread may not give all it applies to).
    bool ConstructedMost(int rounds, PlanReport& found)
    {
        for (const int most : RoundsTheFamiliesApplyTo(people_, size_, rounds)) {
            if (Constructed(most, found) || (most > 1 && Constructed(most - 1, found))) return true;
        }
        return false;
    }

    // A plan without repeats from a construction or the exhaustive search, or a proof that there is
    // none, or neither.
    Settled Settle(int rounds, PlanReport& found)
    {
        if (rounds >= impossible_.rounds) return Settled::NoneExists;
        if (Constructed(rounds, found)) return Settled::Found;
        if (people_ > limits::ExhaustiveMostPeople || people_ % size_ != 0 || exhaustiveGaveUp_ || deadline_.Stopped())
            return Settled::Open;
        StepBudget budget(limits::ExhaustiveSteps, deadline_);
        ExhaustiveOutcome exhaustive = ExhaustivePlan(people_, size_, rounds, budget);
        if (exhaustive.kind == ExhaustiveOutcome::Found) {
            found.plan = std::move(exhaustive.plan);
            found.method = PlanReport::Exhaustive;
            found.methodWords = "an exhaustive search with the symmetry broken";
            return Settled::Found;
        }
        if (exhaustive.kind == ExhaustiveOutcome::NoneExists) {
            impossible_ = {rounds, "an exhaustive search shows that no plan without repeats exists"};
            return Settled::NoneExists;
        }
        exhaustiveGaveUp_ = !deadline_.Passed();
        return Settled::Open;
    }

    // The local search for a plan of the rounds, the kept ones first, for at most the seconds; it
    // begins with the start's rounds after the kept ones, and moves them like the rest; it ends
    // early when its best has stood for the stall's seconds.
    PlanReport Searched(int rounds, double seconds, std::vector<std::vector<int>> kept, std::int64_t target,
                        int attempt, std::vector<std::vector<int>> start = {}, double stallSeconds = 0)
    {
        LocalSearchOptions options = options_;
        options.seconds = seconds;
        options.stallSeconds = stallSeconds;
        options.seed = options_.seed + static_cast<std::uint64_t>(attempt) * 7919;
        options.target = target;
        options.kept = std::move(kept);
        options.start = std::move(start);
        LocalSearchResult result = LocalSearchPlan(people_, groupSizes_, rounds, options);
        PlanReport report;
        report.plan = std::move(result.plan);
        report.method = PlanReport::LocalSearch;
        report.greedyRepeats = result.greedyRepeats;
        report.methodWords = LocalSearchWords(result.greedyRepeats, options_, !options.start.empty());
        return report;
    }

private:
    const int people_, size_;
    const std::vector<int> groupSizes_;
    const LocalSearchOptions& options_;
    FewestImpossible impossible_;
    const Deadline deadline_;
    int fewestNotConstructed_ = std::numeric_limits<int>::max();
    bool exhaustiveGaveUp_ = false;
};

// Why there are no more rounds than the plan has, in words, and whether that is proven.
void SayWhyNoMore(PlanReport& report, const ShapeSearch& shape, const RunClock& clock)
{
    const int rounds = report.plan.RoundCount();
    const FewestImpossible& impossible = shape.Impossible();
    const int bound = CountingBound(report.plan.people, shape.GroupSizesOfARound(), 1).roundsWithoutRepeats;
    report.mostRounds = true;
    report.mostRoundsProven = rounds + 1 >= impossible.rounds;
    if (report.mostRoundsProven && rounds == bound) {
        report.roundsReason = "as many as counting allows";
    } else if (report.mostRoundsProven) {
        report.roundsReason = "for " + Counted(rounds + 1, "round", "rounds") + ", " + impossible.reason;
    } else {
        report.roundsReason = std::string("the best found ") +
                              (clock.Stopped() ? "before the stop" : "in the time given") + "; " +
                              (impossible.rounds == bound + 1
                                   ? "counting allows at most " + Grouped(bound)
                                   : "at most " + Grouped(impossible.rounds - 1) + " can be had: for " +
                                         Counted(impossible.rounds, "round", "rounds") + ", " + impossible.reason);
        const std::string open = OpenQuestion(report.plan.people, shape.Size());
        if (!open.empty()) report.roundsReason += "; " + open;
    }
}

// The most rounds with nobody meeting twice that the shape's searches find before the clock runs
// out: all that no proof rules out first, then one more round at a time, alternately by adding a
// round to the best plan and by searching afresh.
PlanReport MostRounds(ShapeSearch& shape, const RunClock& clock, int people)
{
    PlanReport best, found;
    const auto take = [&](PlanReport candidate) {
        candidate.plan = WithoutRepeatedMeetings(std::move(candidate.plan));
        if (candidate.plan.RoundCount() > best.plan.RoundCount()) best = std::move(candidate);
    };
    const int top = shape.Impossible().rounds - 1;
    // The most rounds that a construction gives, first.
    if (shape.ConstructedMost(top, found)) {
        if (found.plan.RoundCount() == top) return found;
        best = std::move(found);
        found = PlanReport{};
    }
    const auto first = shape.Settle(top, found);
    if (first == ShapeSearch::Settled::Found) return found;
    if (first == ShapeSearch::Settled::Open && !clock.Over()) take(shape.Searched(top, clock.Left() / 4, {}, 0, 0));
    for (int attempt = 1; best.plan.RoundCount() + 1 < shape.Impossible().rounds && !clock.Over(); ++attempt) {
        const int rounds = best.plan.RoundCount() + 1;
        const auto settled = shape.Settle(rounds, found);
        if (settled == ShapeSearch::Settled::Found) {
            best = std::move(found);
            found = PlanReport{};
            continue;
        }
        if (settled == ShapeSearch::Settled::NoneExists || clock.Over()) break;
        std::vector<std::vector<int>> kept;
        if (attempt % 2 == 1) kept = best.plan.rounds;
        PlanReport searched = shape.Searched(rounds, clock.Left() / 2, std::move(kept), 0, attempt);
        if (attempt % 2 == 1 && best.plan.RoundCount() > 0) searched.methodWords = best.methodWords;
        take(std::move(searched));
    }
    if (best.plan.RoundCount() == 0) {
        best.plan = OneRound(people, shape.GroupSizesOfARound());
        best.method = PlanReport::Constructed;
        best.methodWords = "taking everyone in order";
    }
    return best;
}

// Past the most rounds without repeats, a plan of the rounds that begins with the base's: first the
// rest placed after the base's rounds kept as they are, so that no repeat comes before it must; then,
// unless that reached the least, every round searched again from the base, which may be a start that
// cannot go on well (36 in sixes: the three rounds of a Latin square over Z6 have no transversal, so
// every group of a fourth holds a repeat). The better plan, the kept one on a tie. The first search
// may take all the seconds, for a large plan still bettering itself at the end needs them, but it
// ends once its best has stood for a quarter of them, and the second has what is left.
PlanReport SearchedPastTheBase(ShapeSearch& shape, int rounds, double seconds, const PlanReport& base,
                               std::int64_t least, const std::atomic<bool>* stop)
{
    const RunClock clock(seconds, stop);
    const int baseRounds = base.plan.RoundCount();
    const std::string baseWords =
        base.methodWords + (baseRounds == 1 ? " for round 1" : " for rounds 1 to " + Grouped(baseRounds));
    PlanReport kept = shape.Searched(rounds, seconds, base.plan.rounds, least, 1, {}, seconds / 4);
    kept.methodWords = baseWords + ", then " + kept.methodWords + " for the rest";
    const std::int64_t keptRepeats = RepeatedMeetings(kept.plan);
    if (keptRepeats <= least || clock.Over()) return kept;
    PlanReport moved = shape.Searched(rounds, clock.Left(), {}, least, 2, base.plan.rounds);
    if (RepeatedMeetings(moved.plan) >= keptRepeats) return kept;
    moved.plan = RepeatsLast(std::move(moved.plan));
    moved.methodWords = baseWords + ", then " + moved.methodWords + ", moving every round";
    return moved;
}

// The plan's turns in the groups of another size put in order in the time kept back for them, and
// the seats still out of turn.
void PutTurnsInOrder(PlanReport& report, int size, const LocalSearchOptions& options, const RunClock& whole)
{
    const double seconds =
        std::min(whole.Left(), TimeForTheTurns(report.plan.groupSizes, report.plan.RoundCount(), options.seconds));
    if (!whole.Stopped()) {
        Plan turned = WithTurnsInOrder(report.plan, size, options, seconds);
        // The plan is no longer the method's own: the words say what moved its people.
        if (turned.rounds != report.plan.rounds) {
            report.plan = std::move(turned);
            report.methodWords += ", then its turns in the groups of another size put in order by a tabu search";
        }
    }
    report.outOfTurn = TurnsOutOfOrder(InReadingOrder(report.plan), size);
}

// The clock of the search, with the time for the turns kept back from the whole.
RunClock SearchClock(const LocalSearchOptions& options, const std::vector<int>& groupSizes, int rounds)
{
    return RunClock(options.seconds - TimeForTheTurns(groupSizes, rounds, options.seconds), options.stop);
}

}  // namespace

PlanReport MakePlanWithMostRounds(int people, int size, LocalSearchOptions options)
{
    const RunClock whole(options.seconds, options.stop);
    const RunClock clock = SearchClock(options, GroupSizes(people, size).value_or(std::vector<int>{}), 2);
    ShapeSearch shape(people, size, options, clock.AsDeadline());
    PlanReport report = MostRounds(shape, clock, people);
    SayWhyNoMore(report, shape, clock);
    PutTurnsInOrder(report, size, options, whole);
    report.interrupted = clock.Stopped();
    report.leastReason = "the counting bound";
    return Finished(std::move(report), size);
}

PlanReport MakePlan(int people, int size, int rounds, LocalSearchOptions options)
{
    const RunClock whole(options.seconds, options.stop);
    const RunClock clock = SearchClock(options, GroupSizes(people, size).value_or(std::vector<int>{}), rounds);
    ShapeSearch shape(people, size, options, clock.AsDeadline());
    const LeastRepeats proven = LeastRepeatsProven(people, shape.GroupSizesOfARound(), rounds);
    PlanReport report;
    std::int64_t least = proven.repeats;
    std::string leastReason = proven.reason;
    if (least == 0) {
        const auto settled = shape.Settle(rounds, report);
        if (settled == ShapeSearch::Settled::Found) {
            report.leastReason = leastReason;
            PutTurnsInOrder(report, size, options, whole);
            report.interrupted = clock.Stopped();
            return Finished(std::move(report), size);
        }
        if (settled == ShapeSearch::Settled::NoneExists) least = 1, leastReason = shape.Impossible().reason;
    }
    if (least > 0 && rounds > 1) {
        // Past what can be had with nobody meeting twice: the most rounds without repeats first, with
        // a third of the time, then the rest with the fewest repeats that keeping them or moving them gives.
        PlanReport base = MostRounds(shape, RunClock(clock.Left() / 3, options.stop), people);
        if (base.plan.RoundCount() > rounds) base.plan.rounds.resize(static_cast<std::size_t>(rounds));
        report = SearchedPastTheBase(shape, rounds, clock.Left(), base, least, options.stop);
    } else {
        report = shape.Searched(rounds, clock.Left(), {}, least, 0);
        report.plan = RepeatsLast(std::move(report.plan));
    }
    report.least = least;
    report.leastReason = leastReason;
    PutTurnsInOrder(report, size, options, whole);
    report.interrupted = clock.Stopped();
    return Finished(std::move(report), size);
}
