// The exhaustive search for a plan in which nobody meets twice, for up to 64 people in groups of one
// size: it finds one, or proves that there is none, or gives up when its steps run out or it is
// stopped. Symmetry is broken as far as it can be without losing a plan (ExhaustiveSearch.cpp says why
// each rule loses none): the first round is fixed, the second is built in a canonical form, the
// rounds after it come in the order of the first person's smallest partner, and a round is a set of
// groups, each written once.
#pragma once

#include <atomic>
#include <cstdint>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

struct ExhaustiveOutcome {
    enum Kind { Found, NoneExists, GaveUp } kind = GaveUp;
    Plan plan;  // when found
    std::int64_t steps = 0;
};

// Gives up once budget is spent; what it took is left counted in budget, so that one budget can be
// shared by several searches.
ExhaustiveOutcome ExhaustivePlan(int people, int size, int rounds, StepBudget& budget);
ExhaustiveOutcome ExhaustivePlan(int people, int size, int rounds, std::int64_t stepLimit,
                                 const std::atomic<bool>* stop);
