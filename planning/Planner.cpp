// The methods tried in turn, what their proofs add to the counting bound, and the time they leave.
#include "planning/Planner.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "planning/Constructions.h"
#include "planning/ExactSearch.h"
#include "planning/LatinSquares.h"

namespace {

// About a fifth of a second of exhaustive search before the local search takes over.
constexpr std::int64_t ExactSteps = 5000000;

// For s * s people in s groups of s, four rounds with nobody meeting twice would be two orthogonal
// Latin squares of order s; for s up to 6 all reduced squares can be tried.
bool NoOrthogonalPair(int people, int size, int rounds, std::string& reason)
{
    if (people != size * size || rounds < 4 || size > 6) return false;
    const OrthogonalPair pair = FindOrthogonalPair(size);
    if (pair.squares) return false;
    reason = std::to_string(rounds) + " rounds of " + std::to_string(size) + " groups of " + std::to_string(size) +
             " with nobody meeting twice would hold two orthogonal Latin squares of order " + std::to_string(size) +
             ", and none of the " + std::to_string(pair.reducedSquaresTried) + " reduced ones has an orthogonal mate";
    return true;
}

// A plan without repeats from a construction or the exhaustive search, or a proof that there is
// none (outcome.least 1, with the reason), or neither. Once the exhaustive search has given up
// (exhaustive then true), it is not tried again: more rounds would not make it easier.
enum class Settled { Found, NoneExists, Open };
Settled SettleExactly(int people, int size, int rounds, const std::atomic<bool>* stop, bool& exhausted,
                      PlanOutcome& outcome)
{
    if (auto built = Construct(people, size, rounds)) {
        outcome.plan = std::move(built->plan);
        outcome.method = PlanOutcome::Constructed;
        outcome.construction = std::move(built->method);
        return Settled::Found;
    }
    if (NoOrthogonalPair(people, size, rounds, outcome.leastReason)) {
        outcome.least = 1;
        return Settled::NoneExists;
    }
    if (people > 64 || people % size != 0 || exhausted) return Settled::Open;
    ExactOutcome exact = ExactPlan(people, size, rounds, ExactSteps, stop);
    exhausted = exact.kind == ExactOutcome::GaveUp;
    if (exact.kind == ExactOutcome::Found) {
        outcome.plan = std::move(exact.plan);
        outcome.method = PlanOutcome::Exhaustive;
        return Settled::Found;
    }
    if (exact.kind == ExactOutcome::NoneExists) {
        outcome.least = 1;
        outcome.leastReason = "an exhaustive search shows that no plan without repeats exists";
        return Settled::NoneExists;
    }
    return Settled::Open;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

PlanOutcome LocallySearched(int people, const std::vector<int>& groupSizes, int rounds, LocalSearchOptions options,
                            PlanOutcome outcome)
{
    options.target = outcome.least;
    LocalSearchResult found = SearchPlan(people, groupSizes, rounds, options);
    outcome.plan = std::move(found.plan);
    outcome.method = PlanOutcome::LocalSearch;
    outcome.greedyRepeats = found.greedyRepeats;
    return outcome;
}

bool Stopped(const LocalSearchOptions& options) { return options.stop != nullptr && options.stop->load(); }

}  // namespace

PlanOutcome MakePlan(int people, int size, int rounds, LocalSearchOptions options)
{
    const auto start = std::chrono::steady_clock::now();
    const auto groupSizes = *GroupSizes(people, size);
    PlanOutcome outcome;
    outcome.least = CountingBound(people, groupSizes, rounds).leastRepeats;
    outcome.leastReason = "the counting bound";
    bool exhausted = false;
    if (outcome.least == 0 && SettleExactly(people, size, rounds, options.stop, exhausted, outcome) == Settled::Found)
        return outcome;
    // What the searches above have spent counts against the time given.
    options.seconds = std::max(0.1, options.seconds - SecondsSince(start));
    return LocallySearched(people, groupSizes, rounds, options, std::move(outcome));
}

PlanOutcome MakePlanWithMostRounds(int people, int size, LocalSearchOptions options)
{
    const auto start = std::chrono::steady_clock::now();
    const auto groupSizes = *GroupSizes(people, size);
    const int bound = std::max(1, CountingBound(people, groupSizes, 1).roundsWithoutRepeats);
    const auto remaining = [&] { return std::max(0.05, options.seconds - SecondsSince(start)); };
    const std::string notFound =
        "the most found with nobody meeting twice in the time given; counting allows at most " + std::to_string(bound);
    // All the rounds that counting allows, with a quarter of the time.
    PlanOutcome best;
    bool exhausted = false;
    const Settled settled = SettleExactly(people, size, bound, options.stop, exhausted, best);
    if (settled == Settled::Found) {
        best.roundsReason = "as many as counting allows";
        return best;
    }
    std::string noMore = notFound;  // why there are no more rounds than best has
    if (settled == Settled::NoneExists) {
        noMore = "the most with nobody meeting twice: for " + std::to_string(bound) + " rounds, " + best.leastReason;
        best.plan = Plan{};
    } else {
        LocalSearchOptions slice = options;
        slice.seconds = remaining() / 4;
        best = LocallySearched(people, groupSizes, bound, slice, PlanOutcome{});
        if (RepeatedMeetings(best.plan) == 0) {
            best.roundsReason = "as many as counting allows";
            return best;
        }
        // Dropping the rounds with the most repeats leaves fewer without any; then one more round at a
        // time, with half the time left, until a search fails or a proof says no.
        best.plan = WithoutRepeatedMeetings(std::move(best.plan));
    }
    // Even when stopped or out of time, a plan of one round at least.
    for (int rounds = std::max(1, best.plan.RoundCount() + 1);
         rounds < bound &&
         (best.plan.RoundCount() == 0 || (!Stopped(options) && SecondsSince(start) < options.seconds));
         ++rounds) {
        PlanOutcome outcome;
        const Settled next = SettleExactly(people, size, rounds, options.stop, exhausted, outcome);
        if (next == Settled::NoneExists) {
            noMore =
                "the most with nobody meeting twice: for " + std::to_string(rounds) + " rounds, " + outcome.leastReason;
            break;
        }
        if (next == Settled::Open) {
            LocalSearchOptions slice = options;
            slice.seconds = remaining() / 2;
            outcome = LocallySearched(people, groupSizes, rounds, slice, std::move(outcome));
            if (RepeatedMeetings(outcome.plan) > 0) break;
        }
        best = std::move(outcome);
    }
    best.roundsReason = noMore;
    return best;
}
