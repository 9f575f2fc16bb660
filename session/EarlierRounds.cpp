// The earlier plan read, and its rounds made the history of the rules of the people named.
#include "session/EarlierRounds.h"

namespace {

// The earlier plan's rounds of the people named, the number of the round after its last, and
// whether it sat at tables, whose visits then count under the tables rule.
struct History {
    std::vector<PlanRound> rounds;
    std::optional<int> next;
    bool tables = false;
};

History HistoryOf(const ReadPlan* earlier, const std::vector<std::string>& names)
{
    if (earlier == nullptr) return {};
    return {EarlierRounds(*earlier, names), RoundAfter(*earlier), earlier->tables};
}

}  // namespace

PlanRules RulesAfter(const RuleTexts& texts, const std::vector<std::string>& names, int size, int rounds,
                     const ReadPlan* earlier)
{
    History history = HistoryOf(earlier, names);
    PlanRules rules = RulesOfTexts(texts, names, size, rounds, std::move(history.rounds), history.next);
    rules.historyTables = history.tables;
    return rules;
}
