// The turns of a plain plan checked and put in order by the rule search under no rules but the sizes.
#include "rules/TurnsInOrder.h"

#include <algorithm>

#include "plan_core/Rules.h"
#include "rules/RuleSearch.h"

namespace {

// People in the usual sizes every round, with nothing else asked.
PlanRules PlainRules(int people, int size, bool smaller, int rounds)
{
    PlanRules rules;
    rules.people = people;
    rules.size = size;
    rules.rounds = rounds;
    rules.smaller = smaller;
    return rules;
}

PlanRules PlainRules(const Plan& plan, int size)
{
    const bool smaller = std::any_of(plan.groupSizes.begin(), plan.groupSizes.end(), [&](int s) { return s < size; });
    return PlainRules(plan.people, size, smaller, plan.RoundCount());
}

bool TwoSizes(const std::vector<int>& groupSizes)
{
    return std::adjacent_find(groupSizes.begin(), groupSizes.end(), std::not_equal_to<>()) != groupSizes.end();
}

// The rounds of groups, in the plan's order of group sizes, as the plan holds them.
Plan PlanOfRounds(const Plan& shape, const std::vector<PlanRound>& rounds)
{
    Plan plan{shape.people, shape.groupSizes, {}};
    for (const PlanRound& round : rounds) {
        std::vector<PlanGroup> groups = round;
        // Plan keeps one order of sizes for all rounds: the groups sorted into it, larger first
        // where the sizes have them first.
        std::vector<int> flat;
        for (const int size : shape.groupSizes) {
            const auto found = std::find_if(groups.begin(), groups.end(),
                                            [&](const PlanGroup& g) { return static_cast<int>(g.size()) == size; });
            flat.insert(flat.end(), found->begin(), found->end());
            groups.erase(found);
        }
        plan.rounds.push_back(std::move(flat));
    }
    return plan;
}

}  // namespace

std::vector<RuleFault> TurnsOutOfOrder(int people, int size, bool smaller, const std::vector<PlanRound>& rounds)
{
    std::vector<RuleFault> outOfTurn;
    for (const RuleFault& fault :
         CheckRules(PlainRules(people, size, smaller, static_cast<int>(rounds.size())), rounds)) {
        if (fault.kind == RuleFault::OddAgain) outOfTurn.push_back(fault);
    }
    return outOfTurn;
}

std::vector<RuleFault> TurnsOutOfOrder(const Plan& plan, int size)
{
    if (!TwoSizes(plan.groupSizes)) return {};
    const PlanRules rules = PlainRules(plan, size);
    return TurnsOutOfOrder(plan.people, size, rules.smaller, RoundsOfGroups(plan));
}

Plan WithTurnsInOrder(const Plan& plan, int size, const RunBudget& budget)
{
    const std::size_t before = TurnsOutOfOrder(plan, size).size();
    if (before == 0 || plan.RoundCount() < 2 || budget.Over()) return plan;
    const PlanRules rules = PlainRules(plan, size);
    const std::vector<PlanRound> rounds = RoundsOfGroups(plan);
    std::vector<std::vector<int>> sizes;
    for (const PlanRound& round : rounds) {
        std::vector<int> sizesOfRound;
        for (const PlanGroup& group : round) sizesOfRound.push_back(static_cast<int>(group.size()));
        std::sort(sizesOfRound.begin(), sizesOfRound.end(), std::greater<>());
        sizes.push_back(std::move(sizesOfRound));
    }
    const std::int64_t repeats = RepeatedMeetings(plan);
    const RuleSearchResult found = RuleSearchPlan(rules, sizes, budget.Quiet(), repeats, rounds, true);
    if (found.broken > 0 || found.repeats > repeats) return plan;
    Plan better = PlanOfRounds(plan, found.rounds);
    // No repeat earlier than before: the rounds with nobody meeting twice stay as many from the first.
    if (RepeatedMeetings(better) > repeats || ClearRounds(better) < ClearRounds(plan) ||
        TurnsOutOfOrder(better, size).size() >= before)
        return plan;
    return better;
}

double TimeForTheTurns(const std::vector<int>& groupSizes, int rounds, double seconds)
{
    return TwoSizes(groupSizes) && rounds > 1 ? share::ForTheTurns(seconds) : 0.0;
}
