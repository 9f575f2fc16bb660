// The choice of strategy, and the report of a plain plan in the one report's terms.
#include "planning/Planner.h"

#include "planning/PlainPlanner.h"
#include "planning/RulePlanner.h"

PlanReport ReportOfPlain(PlainPlan plain)
{
    PlanReport report;
    report.rounds = RoundsOfGroups(plain.plan);
    report.count.repeats = plain.repeats;
    report.count.repeated = std::move(plain.repeated);
    report.bound = plain.bound;
    report.least = PlanReport::Least{plain.least, plain.leastProof};
    report.broken = std::move(plain.outOfTurn);
    report.foundBy = std::move(plain.foundBy);
    report.interrupted = plain.interrupted;
    report.mostRounds = plain.mostRounds;
    report.mostRoundsProven = plain.mostRoundsProven;
    report.verdict = std::move(plain.verdict);
    return report;
}

PlanReport MakePlan(const PlanAsk& ask, const RunBudget& budget)
{
    const PlanRules& rules = ask.rules;
    if (!rules.AnyRule()) {
        return ReportOfPlain(ask.mostRounds ? MakePlainPlanWithMostRounds(rules.people, rules.size, budget)
                                            : MakePlainPlan(rules.people, rules.size, rules.rounds, budget));
    }
    return ask.mostRounds ? MakeRulePlanWithMostRounds(rules, budget) : MakeRulePlan(rules, budget);
}

PlanReport MakePlan(const PlanAsk& ask, const RunOptions& options) { return MakePlan(ask, RunBudget(options)); }
