// The JSON form: every fact and proof of the text form under its own key, numbers plain.
#include <algorithm>

#include "plan_core/PlanCheck.h"
#include "plan_forms/JsonForm.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/RuleForms.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string PlanJson(const std::vector<std::string>& names, const PlanReport& report)
{
    const std::vector<PlanRound> rounds = RoundsOfGroups(report.plan);
    Json sizes = Json::array();
    if (!rounds.empty()) {
        for (const PlanGroup& group : rounds.front()) sizes.push_back(group.size());
    }
    Json json = {
        {"people", names},
        {"size", report.size},
        {"group_sizes", sizes},
        {"rounds", JsonRounds(names, rounds)},
        {"repeated_pairs", report.repeats},
        {"repeats", JsonRepeats(names, report.repeated)},
        {"bound",
         {{"rounds_without_repeats", report.bound.roundsWithoutRepeats}, {"least_repeats", report.bound.leastRepeats}}},
        {"least_repeats", report.least},
        {"least_reason", ProofWords(report.leastProof)},
        {"proven", report.Proven()},
        {"method", MethodWords(report.foundBy)},
    };
    if (report.mostRounds) {
        json["rounds_reason"] = VerdictWords(report.verdict);
        json["most_rounds_proven"] = report.mostRoundsProven;
    }
    const auto& groupSizes = report.plan.groupSizes;
    if (std::any_of(groupSizes.begin(), groupSizes.end(), [&](int s) { return s != report.size; })) {
        Json outOfTurn = Json::array();
        for (const RuleFault& fault : report.outOfTurn) outOfTurn.push_back(RuleFaultWords(names, fault, 1, {}));
        json["turns"] = {{"kept", report.outOfTurn.empty()}, {"out_of_turn", outOfTurn}};
    }
    json["interrupted"] = report.interrupted;
    return JsonLaidOut(json, {"rounds"});
}
