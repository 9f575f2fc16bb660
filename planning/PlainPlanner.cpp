// The methods tried in turn, what their proofs add to the counting bound, and the time they leave.
#include "planning/PlainPlanner.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "families/Constructions.h"
#include "plan_core/Limits.h"
#include "planning/Proofs.h"
#include "rules/TurnsInOrder.h"
#include "searches/ExhaustiveSearch.h"
#include "searches/LocalSearch.h"

namespace {

// The report's figures that follow from its plan.
PlainPlan Finished(PlainPlan report, int size)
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

// The searches for plans of one shape with nobody meeting twice, and what they have learnt, for
// every part of the run: the fewest rounds proven impossible, the fewest the constructions have
// failed on, and whether the exhaustive search has given up (more rounds would not make it easier).
class ShapeSearch {
public:
    // The run's seed and jobs, for the words of a plan that a local search found.
    ShapeSearch(int people, int size, const RunBudget& run)
        : people_(people),
          size_(size),
          groupSizes_(*GroupSizes(people, size)),
          jobs_(run.Jobs()),
          seed_(run.Seed()),
          impossible_(FewestRoundsProvenImpossible(people, groupSizes_))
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
    bool Constructed(int rounds, PlainPlan& found, const RunBudget& budget)
    {
        if (rounds >= fewestNotConstructed_ || !SomeFamilyApplies(people_, size_, rounds)) return false;
        auto built = Construct(people_, size_, rounds, budget.Share(share::ForAConstruction).AsDeadline());
        if (!built) {
            fewestNotConstructed_ = std::min(fewestNotConstructed_, rounds);
            return false;
        }
        found.plan = std::move(built->plan);
        found.foundBy = Method(Method::Kind::Family);
        found.foundBy.family = std::move(built->method);
        return true;
    }

    // The constructions of the most rounds up to these: each family's most, in turn, and one fewer
    // (a partial spread may not give all it applies to).
    bool ConstructedMost(int rounds, PlainPlan& found, const RunBudget& budget)
    {
        for (const int most : RoundsTheFamiliesApplyTo(people_, size_, rounds)) {
            if (Constructed(most, found, budget) || (most > 1 && Constructed(most - 1, found, budget))) return true;
        }
        return false;
    }

    // A plan without repeats from a construction or the exhaustive search, or a proof that there is
    // none, or neither.
    Settled Settle(int rounds, PlainPlan& found, const RunBudget& budget)
    {
        if (rounds >= impossible_.rounds) return Settled::NoneExists;
        if (Constructed(rounds, found, budget)) return Settled::Found;
        if (people_ > limits::ExhaustiveMostPeople || people_ % size_ != 0 || exhaustiveGaveUp_ || budget.Stopped())
            return Settled::Open;
        StepBudget steps(limits::ExhaustiveSteps, budget.AsDeadline());
        ExhaustiveOutcome exhaustive = ExhaustivePlan(people_, size_, rounds, steps);
        if (exhaustive.kind == ExhaustiveOutcome::Found) {
            found.plan = std::move(exhaustive.plan);
            found.foundBy = Method(Method::Kind::Exhaustive);
            return Settled::Found;
        }
        if (exhaustive.kind == ExhaustiveOutcome::NoneExists) {
            impossible_ = {rounds, Proof(Proof::Kind::Exhaustive)};
            return Settled::NoneExists;
        }
        exhaustiveGaveUp_ = !budget.AsDeadline().Passed();
        return Settled::Open;
    }

    // The local search for a plan of the rounds, the kept ones first, within the budget, with the
    // attempt's seeds; it begins with the start's rounds after the kept ones, and moves them like
    // the rest; it ends early when its best has stood for the stall's seconds.
    PlainPlan Searched(int rounds, const RunBudget& budget, std::vector<std::vector<int>> kept, std::int64_t target,
                       int attempt, std::vector<std::vector<int>> start = {}, double stallSeconds = 0)
    {
        const bool started = !start.empty();
        LocalSearchResult result = LocalSearchPlan(people_, groupSizes_, rounds, budget.Attempt(attempt),
                                                   {target, std::move(kept), std::move(start), stallSeconds});
        PlainPlan report;
        report.plan = std::move(result.plan);
        report.foundBy.kind = Method::Kind::LocalSearch;
        report.foundBy.greedyRepeats = result.greedyRepeats;
        report.foundBy.jobs = jobs_;
        report.foundBy.seed = seed_;
        report.foundBy.fromGivenRounds = started;
        return report;
    }

private:
    const int people_, size_;
    const std::vector<int> groupSizes_;
    const int jobs_;
    const std::uint64_t seed_;
    FewestImpossible impossible_;
    int fewestNotConstructed_ = std::numeric_limits<int>::max();
    bool exhaustiveGaveUp_ = false;
};

// Why there are no more rounds than the plan has, and whether that is proven.
void SayWhyNoMore(PlainPlan& report, const ShapeSearch& shape, bool stopped)
{
    const int rounds = report.plan.RoundCount();
    const FewestImpossible& impossible = shape.Impossible();
    const int bound = CountingBound(report.plan.people, shape.GroupSizesOfARound(), 1).roundsWithoutRepeats;
    report.mostRounds = true;
    report.mostRoundsProven = rounds + 1 >= impossible.rounds;
    RoundsVerdict& verdict = report.verdict;
    Proof counting(Proof::Kind::Counting);
    counting.rounds = bound;
    if (report.mostRoundsProven && rounds == bound) {
        verdict.kind = RoundsVerdict::Kind::AsManyAsCounting;
        verdict.by = {counting};
    } else if (report.mostRoundsProven) {
        verdict.kind = RoundsVerdict::Kind::ProvenMost;
        verdict.beyond = rounds + 1;
        verdict.by = {impossible.proof};
    } else {
        verdict.kind = RoundsVerdict::Kind::BestFound;
        verdict.stopped = stopped;
        if (impossible.rounds == bound + 1) {
            verdict.holds = RoundsVerdict::Holds::Counting;
            verdict.most = bound;
            verdict.by = {counting};
        } else {
            verdict.holds = RoundsVerdict::Holds::Proofs;
            verdict.most = impossible.rounds - 1;
            verdict.beyond = impossible.rounds;
            verdict.by = {impossible.proof};
        }
        verdict.open = OpenQuestion(report.plan.people, shape.Size());
    }
}

// The most rounds with nobody meeting twice that the shape's searches find within the budget, from
// the best plan found before: all that no proof rules out first, then one more round at a time,
// alternately by adding a round to the best plan and by searching afresh.
PlainPlan MostRounds(ShapeSearch& shape, const RunBudget& budget, PlainPlan best)
{
    PlainPlan found;
    const auto take = [&](PlainPlan candidate) {
        candidate.plan = WithoutRepeatedMeetings(std::move(candidate.plan));
        if (candidate.plan.RoundCount() > best.plan.RoundCount()) best = std::move(candidate);
    };
    const int top = shape.Impossible().rounds - 1;
    if (best.plan.RoundCount() >= top) return best;
    // The most rounds that a construction gives, first.
    if (shape.ConstructedMost(top, found, budget)) {
        if (found.plan.RoundCount() == top) return found;
        take(std::move(found));
        found = PlainPlan{};
    }
    const auto first = shape.Settle(top, found, budget);
    if (first == ShapeSearch::Settled::Found) return found;
    if (first == ShapeSearch::Settled::Open && !budget.Over())
        take(shape.Searched(top, budget.Share(share::ForTheFirstSearch), {}, 0, 0));
    for (int attempt = 1; best.plan.RoundCount() + 1 < shape.Impossible().rounds && !budget.Over(); ++attempt) {
        const int rounds = best.plan.RoundCount() + 1;
        const auto settled = shape.Settle(rounds, found, budget);
        if (settled == ShapeSearch::Settled::Found) {
            best = std::move(found);
            found = PlainPlan{};
            continue;
        }
        if (settled == ShapeSearch::Settled::NoneExists || budget.Over()) break;
        std::vector<std::vector<int>> kept;
        if (attempt % 2 == 1) kept = best.plan.rounds;
        PlainPlan searched = shape.Searched(rounds, budget.Share(share::ForAFreshSearch), std::move(kept), 0, attempt);
        if (attempt % 2 == 1 && best.plan.RoundCount() > 0) searched.foundBy = best.foundBy;
        take(std::move(searched));
    }
    return best;
}

// The most rounds that the parts of the run find, each part from the best of those before it: a
// stop keeps what a run of the first part alone ends with, or more.
PlainPlan MostRoundsOfTheRun(ShapeSearch& shape, const RunBudget& search, int people, PlainPlan best)
{
    for (const RunBudget& part : search.Parts()) {
        const int found = best.plan.RoundCount();
        const LocalProgress shown{0, found, found, 0};
        best = MostRounds(shape, found == 0 ? part : part.ReportingNoLessThan(shown, RunBudget::Sought::Rounds),
                          std::move(best));
        if (search.Stopped() || best.plan.RoundCount() + 1 >= shape.Impossible().rounds) break;
    }
    if (best.plan.RoundCount() == 0) {
        best.plan = OneRound(people, shape.GroupSizesOfARound());
        best.foundBy = Method(Method::Kind::InOrder);
    }
    return best;
}

// The plan's turns in the groups of another size put in order in the time kept back for them, and
// the seats still out of turn.
void PutTurnsInOrder(PlainPlan& report, int size, const RunBudget& whole, double seconds)
{
    const double turns = TimeForTheTurns(report.plan.groupSizes, report.plan.RoundCount(), seconds);
    if (!whole.Stopped()) {
        Plan turned = WithTurnsInOrder(report.plan, size, whole.Within(turns));
        // The plan is no longer the method's own: the words say what moved its people.
        if (turned.rounds != report.plan.rounds) {
            report.plan = std::move(turned);
            report.foundBy.turnsInOrder = true;
        }
    }
    report.outOfTurn = TurnsOutOfOrder(InReadingOrder(report.plan), size);
}

// The budget of the searches: the whole, less the time kept back for the turns.
RunBudget SearchBudget(const RunBudget& whole, double seconds, const std::vector<int>& groupSizes, int rounds)
{
    return whole.HoldingBack(TimeForTheTurns(groupSizes, rounds, seconds));
}

// Past the most rounds without repeats, a plan of the rounds that begins with the base's: first the
// rest placed after the base's rounds kept as they are, so that no repeat comes before it must; then,
// unless that reached the least, every round searched again from the base, which may be a start that
// cannot go on well (36 in sixes: the three rounds of a Latin square over Z6 have no transversal, so
// every group of a fourth holds a repeat). The better plan, the kept one on a tie. The first search
// may take all the budget, for a large plan still bettering itself at the end needs it, but it ends
// once its best has stood for a share of it (share::BeforeTheBaseStands), and the second has the rest.
PlainPlan SearchedPastTheBase(ShapeSearch& shape, int rounds, const RunBudget& budget, const PlainPlan& base,
                              std::int64_t least)
{
    // The base's own method and rounds, that the search went on from.
    const auto onTheBase = [&](PlainPlan& report) {
        report.foundBy.base = {base.foundBy};
        report.foundBy.baseRounds = base.plan.RoundCount();
    };
    PlainPlan kept =
        shape.Searched(rounds, budget, base.plan.rounds, least, 1, {}, budget.Left() * share::BeforeTheBaseStands);
    onTheBase(kept);
    const std::int64_t keptRepeats = RepeatedMeetings(kept.plan);
    if (keptRepeats <= least || budget.Over()) return kept;
    // Its progress shows no more repeats than the kept search ended with: it begins higher.
    const LocalProgress shown{keptRepeats, rounds, ClearRounds(kept.plan), 0};
    PlainPlan moved = shape.Searched(rounds, budget.ReportingNoLessThan(shown, RunBudget::Sought::FewestRepeats), {},
                                     least, 2, base.plan.rounds);
    if (RepeatedMeetings(moved.plan) >= keptRepeats) return kept;
    moved.plan = RepeatsLast(std::move(moved.plan));
    onTheBase(moved);
    moved.foundBy.movedEveryRound = true;
    return moved;
}

// A plan of the rounds within one part of the run, and the least repeats that it is held to. Where
// a construction or the exhaustive search settles the rounds without repeats, the plan is theirs.
PlainPlan PlanOfRounds(ShapeSearch& shape, const RunBudget& part, int rounds, std::int64_t& least, Proof& leastProof,
                       bool& settled)
{
    PlainPlan report;
    if (least == 0) {
        const auto found = shape.Settle(rounds, report, part);
        if (found == ShapeSearch::Settled::Found) {
            settled = true;
            return report;
        }
        if (found == ShapeSearch::Settled::NoneExists) least = 1, leastProof = shape.Impossible().proof;
    }
    if (least > 0 && rounds > 1) {
        // Past what can be had with nobody meeting twice: the most rounds without repeats first, with
        // a part of the time, then the rest with the fewest new repeats.
        PlainPlan base = MostRounds(shape, part.Share(share::ForTheRoundsWithoutRepeats), {});
        if (base.plan.RoundCount() > rounds) base.plan.rounds.resize(static_cast<std::size_t>(rounds));
        report = base.plan.RoundCount() > 0 ? SearchedPastTheBase(shape, rounds, part, base, least)
                                            : shape.Searched(rounds, part, {}, least, 1);
    } else {
        report = shape.Searched(rounds, part, {}, least, 0);
        report.plan = RepeatsLast(std::move(report.plan));
    }
    return report;
}

}  // namespace

PlainPlan MakePlainPlanWithMostRounds(int people, int size, const RunOptions& options)
{
    return MakePlainPlanWithMostRounds(people, size, RunBudget(options));
}

PlainPlan MakePlainPlanWithMostRounds(int people, int size, const RunBudget& whole, PlainPlan from)
{
    const double seconds = whole.Left();
    const RunBudget search = SearchBudget(whole, seconds, GroupSizes(people, size).value_or(std::vector<int>{}), 2);
    ShapeSearch shape(people, size, whole);
    // Only a plan of this shape with nobody meeting twice is gone on from.
    if (from.plan.people != people || from.plan.groupSizes != shape.GroupSizesOfARound() || from.repeats > 0)
        from = PlainPlan{};
    PlainPlan report = MostRoundsOfTheRun(shape, search, people, std::move(from));
    SayWhyNoMore(report, shape, whole.Stopped());
    report.impossible = shape.Impossible();
    PutTurnsInOrder(report, size, whole, seconds);
    report.interrupted = whole.Stopped();
    report.leastProof = Proof(Proof::Kind::CountingBound);
    return Finished(std::move(report), size);
}

PlainPlan MakePlainPlan(int people, int size, int rounds, const RunOptions& options)
{
    return MakePlainPlan(people, size, rounds, RunBudget(options));
}

PlainPlan MakePlainPlan(int people, int size, int rounds, const RunBudget& whole)
{
    const double seconds = whole.Left();
    const RunBudget search =
        SearchBudget(whole, seconds, GroupSizes(people, size).value_or(std::vector<int>{}), rounds);
    ShapeSearch shape(people, size, whole);
    const LeastRepeats proven = LeastRepeatsProven(people, shape.GroupSizesOfARound(), rounds);
    std::int64_t least = proven.repeats;
    Proof leastProof = proven.proof;
    // The first part plans as a run of its length does; the second searches on from the first
    // part's plan, every round of it free to move, and keeps what is better: a stop keeps what a run
    // of the first part alone ends with, or better, and no time goes to planning afresh.
    const std::vector<RunBudget> parts = search.Parts();
    bool settled = false;
    PlainPlan best = PlanOfRounds(shape, parts.front(), rounds, least, leastProof, settled);
    const std::int64_t fewest = RepeatedMeetings(best.plan);
    if (parts.size() > 1 && !settled && !whole.Stopped() && fewest > least) {
        const LocalProgress shown{fewest, rounds, ClearRounds(best.plan), 0};
        PlainPlan onward =
            shape.Searched(rounds, parts.back().ReportingNoLessThan(shown, RunBudget::Sought::FewestRepeats), {}, least,
                           3, best.plan.rounds);
        onward.plan = RepeatsLast(std::move(onward.plan));
        if (RepeatedMeetings(onward.plan) < fewest) {
            onward.foundBy = best.foundBy;
            onward.foundBy.searchedOn = true;
            best = std::move(onward);
        }
    }
    best.least = least;
    best.leastProof = leastProof;
    PutTurnsInOrder(best, size, whole, seconds);
    best.interrupted = whole.Stopped();
    return Finished(std::move(best), size);
}
