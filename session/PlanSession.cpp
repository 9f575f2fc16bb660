// Running a request: the one place that builds the engine's options and asks the planner.
#include "session/PlanSession.h"

#include <memory>

#include "plan_core/PlanCheck.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/RuleWords.h"
#include "plan_forms/TextFile.h"
#include "session/EarlierRounds.h"

namespace {

std::shared_ptr<const ReadPlan> EarlierOf(const PlanRequest& request)
{
    // Rounds already read win over the file, which is then not opened again; null comes back only
    // when the request has neither, and means that no earlier rounds count.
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
    // The test is whether a text was given, not whether it has content: an empty editor still
    // counts as a text, and its where is never opened as a file.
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
    // Files are read in this order, so with two unreadable ones the refusal names the first.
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
    if (!request.UnderRules()) {
        const int people = static_cast<int>(request.names.size());
        // Rounds of 5 give a shape for 5 and false; absent rounds give 0 and true, which asks for
        // as many as can be had. The request is read here, before it is moved from below.
        PlanAsk ask{RulesOfShape(people, request.size, request.rounds.value_or(0)), !request.rounds};
        return {std::move(request), std::move(ask)};
    }
    // Held in a local because RulesAfter gets only a bare pointer, which must stay valid through
    // the call.
    const std::shared_ptr<const ReadPlan> earlier = EarlierOf(request);
    const RuleTexts texts = TextsOf(request);
    try {
        // Absent rounds become MostRounds here, not 0 as for a plain plan, so that a rule may name
        // a late round.
        PlanRules rules = RulesAfter(texts, request.names, request.size,
                                     request.rounds.value_or(request_limits::MostRounds), earlier.get());
        PlanAsk ask{std::move(rules), !request.rounds};
        return {std::move(request), std::move(ask)};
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
    // Only the pointer is copied, so the caller's flag must outlive the search.
    options.stop = request.stop;
    options.progress = request.progress;
    return options;
}

// With 5 broken rules, 2 of them hard, this gives 3. The subtraction is unsigned and relies on the
// hard ones being among the broken.
std::size_t PlanOutcome::OutOfTurn() const { return report.broken.size() - HardRulesBroken(report.broken).size(); }

PlanOutcome MakeRequestedPlan(const ReadyPlan& ready)
{
    PlanOutcome outcome;
    outcome.names = ready.request.names;
    outcome.underRules = ready.request.UnderRules();
    outcome.report = MakePlan(ready.ask, SearchOptions(ready.request));
    // Cut only after the search, since the report tells how many rounds were reached; the lines of
    // what was not kept are worded from these shortened rules.
    outcome.rules = RulesOfFirstRounds(ready.ask.rules, outcome.report.Rounds());
    // A hard rule means that no plan shown or written breaks it.
    if (const auto hard = HardRulesBroken(outcome.report.broken); !hard.empty())
        outcome.notKept = NotKeptLines(outcome.names, outcome.rules, hard, outcome.report.interrupted);
    // The report stays filled even when notKept has lines, so callers look at notKept before they
    // show or write the plan.
    return outcome;
}

FindingLines OutcomeFindings(const PlanOutcome& outcome) { return PlanFindingLines(outcome.Writing(false)); }

std::string WrittenOutcome(const PlanOutcome& outcome, PlanForm form, bool byPerson)
{
    // Writing drops byPerson for a plan that is not under rules.
    return Written(form, outcome.Writing(byPerson));
}
