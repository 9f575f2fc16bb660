// Partial spreads: subspaces of dimension k of GF(2)^n that share no vector but 0. Each subspace's
// cosets split 2^n people into groups of 2^k, and two people meet in that round exactly when their
// difference lies in it, so the rounds of a partial spread meet nobody twice. This gives plans that
// the affine geometries do not, such as 32 people in fours for 9 rounds.
#pragma once

#include <optional>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

// A plan of 2^n people in groups of 2^k, 1 < k < n, for the rounds asked for; nothing when a search
// with a bound on its steps finds no partial spread of that many subspaces.
std::optional<Plan> PartialSpread(int people, int size, int rounds, const Deadline& deadline = {});
