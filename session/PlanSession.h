// A plan request run: its rules and earlier rounds read, the one planner asked for a fixed number
// of rounds or as many as can be had, and one outcome for every front end to show or write, with
// what follows when no plan keeps every hard rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan_core/RunBudget.h"
#include "plan_forms/PlanForms.h"
#include "planning/Planner.h"
#include "session/PlanRequest.h"

// A request with its rules read and the impossible refused, before any search.
struct ReadyPlan {
    PlanRequest request;
    // The planner's: the people, their groups and the rules read (none for a plain plan), for the
    // rounds asked, or without rounds for as many as a plan can have (absences may name any of
    // them; the planner stops at the most that counting under the rules allows).
    PlanAsk ask;
};

// Reads the earlier rounds' file and the rule files (RequestError EarlierFile, RuleFile) and the
// rules (RuleLine), in that order; nothing to read for a plain plan.
ReadyPlan PreparePlan(PlanRequest request);

// The engine's options of the request: its time, seed, threads, stop flag and progress.
RunOptions SearchOptions(const PlanRequest& request);

struct PlanOutcome {
    std::vector<std::string> names;
    // The rules as far as the plan reaches (the forms word them for its rounds); of a plain plan its
    // shape alone.
    PlanRules rules;
    PlanReport report;
    // Asked for under some rule, or with the lines by person: written as a plan under rules.
    bool underRules = false;
    // When no plan keeping every hard rule was found: nothing is shown or written but these lines,
    // which say what the best could not keep.
    std::vector<std::string> notKept;

    int Rounds() const { return report.Rounds(); }
    std::int64_t Repeats() const { return report.count.repeats; }
    bool Interrupted() const { return report.interrupted; }
    // The seats in groups of another size out of turn: they give way to the repeats, and fail nothing.
    std::size_t OutOfTurn() const;
    // The outcome as the forms write it; the lines by person are a form of a plan under rules.
    PlanWriting Writing(bool byPerson) const { return {names, rules, report, byPerson && underRules, underRules}; }
};

// The plan the request asks for; a stop ends the search early with the best plan found so far.
PlanOutcome MakeRequestedPlan(const ReadyPlan& ready);

// Of a plan kept (no notKept lines): its findings, and its forms, under rules with a line or row for
// each person with byPerson.
FindingLines OutcomeFindings(const PlanOutcome& outcome);
std::string WrittenOutcome(const PlanOutcome& outcome, PlanForm form, bool byPerson);
