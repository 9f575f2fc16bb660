// The JSON form: every fact and proof of the text form under its own key, numbers plain.
#include <algorithm>

#include "plan_forms/FormParts.h"
#include "plan_forms/JsonForm.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/RuleWords.h"

namespace {

using Json = nlohmann::ordered_json;

Json BoundJson(const PlanBound& bound)
{
    return {{"rounds_without_repeats", bound.roundsWithoutRepeats}, {"least_repeats", bound.leastRepeats}};
}

// Under rules: each rule and whether it holds, the rounds whose groups grew and each broken rule.
void AddRules(const PlanWriting& w, Json& json)
{
    const PlanReport& report = w.report;
    Json rules = Json::array();
    for (const RuleState& state : RuleStates(w.rules, report.broken, report.count.forced))
        rules.push_back(
            {{"rule", state.key}, {"words", state.words}, {"holds", state.holds}, {"preference", state.preference}});
    Json grown = Json::array();
    for (const GrownRound& round : GrownRounds(w.rules)) {
        grown.push_back(
            {{"round", round.round}, {"sizes", round.sizes}, {"usual", round.usual}, {"why", WhyGrown(round)}});
    }
    Json broken = Json::array();
    for (const RuleFault& fault : report.broken)
        broken.push_back(RuleFaultWords(w.names, fault, w.rules.firstRound, w.rules.categoryNames, w.rules.tables));
    json["rules"] = rules;
    json["grown_rounds"] = grown;
    json["broken"] = broken;
}

// Without rules: the counting bound, the least repeats proven and why.
void AddLeast(const PlanReport& report, Json& json)
{
    const PlanReport::Least least = report.least.value_or(PlanReport::Least{});
    json["bound"] = BoundJson(report.bound.value_or(PlanBound{}));
    json["least_repeats"] = least.repeats;
    json["least_reason"] = ProofWords(least.proof);
    json["proven"] = report.Proven();
}

// Without rules, where the groups have two sizes: whether the seats in those of another size went
// round in turn.
void AddTurns(const PlanWriting& w, Json& json)
{
    const auto sizes = GroupSizes(w.rules.people, w.rules.size).value_or(std::vector<int>{});
    if (std::all_of(sizes.begin(), sizes.end(), [&](int s) { return s == w.rules.size; })) return;
    Json outOfTurn = Json::array();
    for (const RuleFault& fault : w.report.broken) outOfTurn.push_back(RuleFaultWords(w.names, fault, 1, {}));
    json["turns"] = {{"kept", w.report.broken.empty()}, {"out_of_turn", outOfTurn}};
}

// The group (table) numbers of each person, null for a round sat out.
Json ByPerson(const PlanWriting& w)
{
    Json byPerson = Json::object();
    const auto places = PlacesByPerson(w);
    for (std::size_t p = 0; p < places.size(); ++p) {
        Json row = Json::array();
        for (const std::string& place : places[p]) row.push_back(place == "-" ? Json() : Json(std::stoi(place)));
        byPerson[w.names[p]] = std::move(row);
    }
    return byPerson;
}

}  // namespace

std::string PlanJson(const PlanWriting& w)
{
    const PlanReport& report = w.report;
    const bool underRules = w.UnderRules();
    Json json = {{"people", w.names}, {"size", w.rules.size}};
    if (underRules) {
        json["smaller"] = w.rules.smaller;
        json["first_round"] = w.rules.firstRound;
        json["tables"] = w.rules.tables;
    } else {
        Json sizes = Json::array();
        if (!report.rounds.empty()) {
            for (const PlanGroup& group : report.rounds.front()) sizes.push_back(group.size());
        }
        json["group_sizes"] = sizes;
    }
    json["rounds"] = JsonRounds(w.names, report.rounds);
    if (underRules) AddRules(w, json);
    json["repeated_pairs"] = report.count.repeats;
    if (underRules) json["forced_meetings"] = report.count.forced;
    json["repeats"] = JsonRepeats(w.names, report.count.repeated);
    if (!underRules) AddLeast(report, json);
    json["method"] = MethodWords(report.foundBy);
    if (underRules && report.bound) json["bound"] = BoundJson(*report.bound);
    if (report.mostRounds) {
        json["rounds_reason"] = VerdictWords(report.verdict);
        json["most_rounds_proven"] = report.mostRoundsProven;
    }
    if (!underRules) AddTurns(w, json);
    json["interrupted"] = report.interrupted;
    if (w.byPerson) json["by_person"] = ByPerson(w);
    return JsonLaidOut(json, {"rounds", "rules", "by_person", "grown_rounds"});
}
