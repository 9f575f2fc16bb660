// Resolvable designs with groups of any size k on v people, v - 1 = (k - 1) n: one person stays and
// the others are the integers modulo v - 1, which adding one turns from a round into the next.
#pragma once

#include <optional>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

// A plan of the rounds asked for, up to n, with nobody meeting twice, when a search with a bound on
// its steps finds a first round; nothing otherwise.
std::optional<Plan> RotationalDesign(int people, int size, int rounds, const Deadline& deadline = {});
