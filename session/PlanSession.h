// A plan request run: its rules and earlier rounds read, the plain planner or the rule planner
// chosen, for a fixed number of rounds or as many as can be had, and one outcome for every front
// end to show or write, with what follows when no plan keeps every hard rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan_core/RunBudget.h"
#include "plan_forms/PlanForms.h"
#include "planning/PlanReport.h"
#include "planning/RulePlanner.h"
#include "session/PlanRequest.h"

// A request with its rules read and the impossible refused, before any search.
struct ReadyPlan {
    PlanRequest request;
    // Under rules: for the rounds asked, or without rounds for as many as a plan can have (absences
    // may name any of them; the planner stops at the most that counting under the rules allows).
    std::optional<PlanRules> rules;
};

// Reads the earlier rounds' file and the rule files (RequestError EarlierFile, RuleFile) and the
// rules (RuleLine), in that order; nothing to read for a plain plan.
ReadyPlan PreparePlan(PlanRequest request);

// The engine's options of the request: its time, seed, threads, stop flag and progress.
RunOptions SearchOptions(const PlanRequest& request);

struct PlanOutcome {
    std::vector<std::string> names;
    PlanReport report;  // of a plain plan
    // Of a plan under rules: the rules as far as the plan reaches (the forms word them for its
    // rounds), and what the rule planner says of it.
    std::optional<PlanRules> rules;
    RuleReport ruleReport;
    // When no plan keeping every hard rule was found: nothing is shown or written but these lines,
    // which say what the best could not keep.
    std::vector<std::string> notKept;

    int Rounds() const { return rules ? static_cast<int>(ruleReport.rounds.size()) : report.plan.RoundCount(); }
    std::int64_t Repeats() const { return rules ? ruleReport.count.repeats : report.repeats; }
    bool Interrupted() const { return rules ? ruleReport.interrupted : report.interrupted; }
    // The seats in groups of another size out of turn: they give way to the repeats, and fail nothing.
    std::size_t OutOfTurn() const;
};

// The plan the request asks for; a stop ends the search early with the best plan found so far.
PlanOutcome MakeRequestedPlan(const ReadyPlan& ready);

// Of a plan kept (no notKept lines): its findings, and its forms, under rules with a line or row for
// each person with byPerson.
FindingLines OutcomeFindings(const PlanOutcome& outcome);
std::string WrittenOutcome(const PlanOutcome& outcome, PlanForm form, bool byPerson);
