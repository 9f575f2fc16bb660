// The methods tried in turn, what their proofs add to the counting bound, and the time they leave.
#include "planning/Planner.h"

#include <algorithm>
#include <chrono>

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

}  // namespace

PlanOutcome MakePlan(int people, int size, int rounds, LocalSearchOptions options)
{
    const auto start = std::chrono::steady_clock::now();
    const auto groupSizes = *GroupSizes(people, size);
    PlanOutcome outcome;
    outcome.least = CountingBound(people, groupSizes, rounds).leastRepeats;
    outcome.leastReason = "the counting bound";
    if (auto built = Construct(people, size, rounds)) {
        outcome.plan = std::move(built->plan);
        outcome.method = PlanOutcome::Constructed;
        outcome.construction = std::move(built->method);
        return outcome;
    }
    if (outcome.least == 0 && NoOrthogonalPair(people, size, rounds, outcome.leastReason)) {
        outcome.least = 1;
    } else if (outcome.least == 0 && people <= 64 && people % size == 0) {
        ExactOutcome exact = ExactPlan(people, size, rounds, ExactSteps, options.stop);
        if (exact.kind == ExactOutcome::Found) {
            outcome.plan = std::move(exact.plan);
            outcome.method = PlanOutcome::Exhaustive;
            return outcome;
        }
        if (exact.kind == ExactOutcome::NoneExists) {
            outcome.least = 1;
            outcome.leastReason = "an exhaustive search shows that no plan without repeats exists";
        }
    }
    // What the searches above have spent counts against the time given.
    options.seconds = std::max(
        0.1, options.seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    options.target = outcome.least;
    LocalSearchResult found = SearchPlan(people, groupSizes, rounds, options);
    outcome.plan = std::move(found.plan);
    outcome.greedyRepeats = found.greedyRepeats;
    return outcome;
}
