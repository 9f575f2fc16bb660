// The plain planner's strategies, for people in groups with no rule beside the meetings: a
// construction where one applies, the exhaustive search for small shapes, the local search for the
// rest; and what is proven of the plan, with the reason. The one planner (planning/Planner.h)
// chooses them; the rule planner starts from their plans.
#pragma once

#include "plan_core/RunBudget.h"
#include "planning/PlainPlan.h"

// A plan of the rounds asked for. options.seconds is the time for all of it. Past the most rounds that can be had with
// nobody meeting twice, the plan starts with such rounds and adds the ones with the fewest new repeats, so that no
// repeat comes before it must.
PlainPlan MakePlainPlan(int people, int size, int rounds, const RunOptions& options);
PlainPlan MakePlainPlan(int people, int size, int rounds, const RunBudget& budget);

// As many rounds as can be found with nobody meeting twice, up to what can be proven: all the time
// given goes to finding one round more, unless a proof (counting, the pigeonhole principle, Latin
// squares, the exhaustive search) shows there is none. A stop ends it with the best plan so far.
// Both are run in the budget's parts (RunBudget::Parts), so that a stop at any time keeps at least
// what a run of the first part alone would have ended with.
PlainPlan MakePlainPlanWithMostRounds(int people, int size, const RunOptions& options);
// from: a plan of the shape with nobody meeting twice, found before, which the run goes on from and
// only adds rounds to (a later part of a run under rules, say).
PlainPlan MakePlainPlanWithMostRounds(int people, int size, const RunBudget& budget, PlainPlan from = {});
