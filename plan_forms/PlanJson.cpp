// The JSON form: every fact and proof of the text form under its own key, numbers plain.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "plan_forms/PlanForms.h"
#include "plan_forms/RuleForms.h"
#include "planning/PlanCheck.h"

namespace {

using Json = nlohmann::ordered_json;

Json NamesOf(const std::vector<std::string>& names, const PlanGroup& group)
{
    Json list = Json::array();
    for (const int p : group) list.push_back(names[static_cast<std::size_t>(p)]);
    return list;
}

Json RoundsOf(const std::vector<std::string>& names, const std::vector<PlanRound>& rounds)
{
    Json list = Json::array();
    for (const PlanRound& round : rounds) {
        Json groups = Json::array();
        for (const PlanGroup& group : round) groups.push_back(NamesOf(names, group));
        list.push_back(std::move(groups));
    }
    return list;
}

Json RepeatsOf(const std::vector<std::string>& names, const std::vector<RepeatedPair>& repeated)
{
    Json list = Json::array();
    for (const RepeatedPair& pair : repeated)
        list.push_back({{"people", NamesOf(names, {pair.first, pair.second})}, {"times", pair.times}});
    return list;
}

std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A key a line, and a round a line within "rounds": short lines for a person to read, the text of
// every value nlohmann's. A name that is not UTF-8 comes out as U+FFFD rather than failing the form.
std::string Laid(const Json& json)
{
    std::string text = "{";
    for (auto item = json.begin(); item != json.end(); ++item) {
        text += std::string(item == json.begin() ? "\n" : ",\n") + "  " + Dumped(item.key()) + ": ";
        if (item.key() != "rounds" || item->empty()) {
            text += Dumped(*item);
            continue;
        }
        text += "[";
        for (std::size_t r = 0; r < item->size(); ++r) text += (r == 0 ? "\n    " : ",\n    ") + Dumped((*item)[r]);
        text += "\n  ]";
    }
    return text + "\n}\n";
}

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
        {"rounds", RoundsOf(names, rounds)},
        {"repeated_pairs", report.repeats},
        {"repeats", RepeatsOf(names, report.repeated)},
        {"bound",
         {{"rounds_without_repeats", report.bound.roundsWithoutRepeats}, {"least_repeats", report.bound.leastRepeats}}},
        {"least_repeats", report.least},
        {"least_reason", report.leastReason},
        {"proven", report.Proven()},
        {"method", report.methodWords},
    };
    if (report.mostRounds) {
        json["rounds_reason"] = report.roundsReason;
        json["most_rounds_proven"] = report.mostRoundsProven;
    }
    const auto& groupSizes = report.plan.groupSizes;
    if (std::any_of(groupSizes.begin(), groupSizes.end(), [&](int s) { return s != report.size; })) {
        Json outOfTurn = Json::array();
        for (const RuleFault& fault : report.outOfTurn) outOfTurn.push_back(RuleFaultWords(names, fault, 1, {}));
        json["turns"] = {{"kept", report.outOfTurn.empty()}, {"out_of_turn", outOfTurn}};
    }
    json["interrupted"] = report.interrupted;
    return Laid(json);
}
