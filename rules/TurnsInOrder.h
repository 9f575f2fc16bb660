// The turns in the groups of another size in a plain plan: who sits in the larger (or smaller)
// groups goes round, nobody a second time before everyone has had one, as far as the repeats allow.
#pragma once

#include <vector>

#include "plan_core/PlanCheck.h"
#include "plan_core/RunBudget.h"

// The seats out of turn in the rounds of people in groups of size (and with smaller, size - 1; else
// size + 1), as the check of rules finds them (RuleFault::OddAgain), each round's groups in the
// order given; none where every group has the size asked for.
std::vector<RuleFault> TurnsOutOfOrder(int people, int size, bool smaller, const std::vector<PlanRound>& rounds);
// The same of a plan, its groups in the order RoundsOfGroups gives them.
std::vector<RuleFault> TurnsOutOfOrder(const Plan& plan, int size);

// The plan searched once more for the turns, within the budget, keeping its rounds, its group sizes
// and its repeats at most what they are: the plan with fewer seats out of turn, or the plan as it is.
Plan WithTurnsInOrder(const Plan& plan, int size, const RunBudget& budget);

// The time a planner keeps back for the turns of a plan with groups of two sizes: a tenth of the
// time, at most a second (share::ForTheTurns); none for groups all of one size or a single round.
double TimeForTheTurns(const std::vector<int>& groupSizes, int rounds, double seconds);
