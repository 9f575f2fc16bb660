// Running a request: the one place that builds the engine's options and chooses the planner.
#include "session/PlanSession.h"

#include <memory>

#include "plan_core/PlanCheck.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/RuleForms.h"
#include "plan_forms/TextFile.h"
#include "planning/Planner.h"
#include "session/EarlierRounds.h"

namespace {

std::shared_ptr<const ReadPlan> EarlierOf(const PlanRequest& request)
{
    if (request.earlierRead || !request.earlierFile) return request.earlierRead;
    try {
        return std::make_shared<const ReadPlan>(ReadEarlierPlan(*request.earlierFile));
    } catch (const PlanFileError& error) {
        throw RequestError(Refusal::EarlierFile, error.what());
    }
}

std::optional<RuleText> TextOf(const std::optional<RuleInput>& input)
{
    if (!input) return std::nullopt;
    if (input->text) return RuleText{input->where, *input->text};
    try {
        return RuleText{input->where, ReadTextFile(input->where)};
    } catch (const PlanFileError& error) {
        throw RequestError(Refusal::RuleFile, error.what());
    }
}

RuleTexts TextsOf(const PlanRequest& request)
{
    RuleTexts texts;
    texts.apart = TextOf(request.apart);
    texts.together = TextOf(request.together);
    texts.absent = TextOf(request.absent);
    texts.balance = TextOf(request.balance);
    texts.tables = request.tables;
    texts.smaller = request.smaller;
    return texts;
}

RequestError RuleLineRefusal(const RuleLineError& refused)
{
    RequestError error(Refusal::RuleLine, refused.what());
    error.rule = refused.file;
    error.line = refused.line;
    error.reason = refused.reason;
    return error;
}

}  // namespace

ReadyPlan PreparePlan(PlanRequest request)
{
    if (!request.UnderRules()) return {std::move(request), std::nullopt};
    const std::shared_ptr<const ReadPlan> earlier = EarlierOf(request);
    const RuleTexts texts = TextsOf(request);
    try {
        PlanRules rules = RulesAfter(texts, request.names, request.size,
                                     request.rounds.value_or(request_limits::MostRounds), earlier.get());
        return {std::move(request), std::move(rules)};
    } catch (const RuleLineError& error) {
        throw RuleLineRefusal(error);
    } catch (const PlanFileError& error) {
        throw RequestError(Refusal::RuleFile, error.what());
    }
}

RunOptions SearchOptions(const PlanRequest& request)
{
    RunOptions options;
    options.seconds = request.seconds;
    options.seed = request.seed;
    options.jobs = request.jobs;
    options.stop = request.stop;
    options.progress = request.progress;
    return options;
}

std::size_t PlanOutcome::OutOfTurn() const
{
    return rules ? ruleReport.broken.size() - HardRulesBroken(ruleReport.broken).size() : report.outOfTurn.size();
}

PlanOutcome MakeRequestedPlan(const ReadyPlan& ready)
{
    const PlanRequest& request = ready.request;
    const RunOptions options = SearchOptions(request);
    PlanOutcome outcome;
    outcome.names = request.names;
    if (!ready.rules) {
        const int people = static_cast<int>(request.names.size());
        outcome.report = request.rounds ? MakePlan(people, request.size, *request.rounds, options)
                                        : MakePlanWithMostRounds(people, request.size, options);
        return outcome;
    }
    outcome.ruleReport =
        request.rounds ? MakeRulePlan(*ready.rules, options) : MakeRulePlanWithMostRounds(*ready.rules, options);
    outcome.rules = RulesOfFirstRounds(*ready.rules, static_cast<int>(outcome.ruleReport.rounds.size()));
    // A hard rule means that no plan shown or written breaks it.
    if (const auto hard = HardRulesBroken(outcome.ruleReport.broken); !hard.empty())
        outcome.notKept = NotKeptLines(outcome.names, *outcome.rules, hard, outcome.ruleReport.interrupted);
    return outcome;
}

FindingLines OutcomeFindings(const PlanOutcome& outcome)
{
    if (outcome.rules) return RuleFindingLines({outcome.names, *outcome.rules, outcome.ruleReport});
    return PlanFindingLines(outcome.names, outcome.report);
}

std::string WrittenOutcome(const PlanOutcome& outcome, PlanForm form, bool byPerson)
{
    if (outcome.rules) return WrittenUnderRules(form, {outcome.names, *outcome.rules, outcome.ruleReport, byPerson});
    return Written(form, outcome.names, outcome.report);
}
