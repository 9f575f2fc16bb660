// Planning on a thread of its own, so that the window's event loop never waits for it: the
// planner's progress and the finished plan come back to the window's thread as queued calls. The
// planning thread also prepares what the window shows of the plan, which for a thousand people
// and rounds is work of its own.
#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plan_core/RunBudget.h"
#include "planner/ShownPlan.h"
#include "planning/PlanReport.h"
#include "planning/RulePlanner.h"

struct PlanRequest {
    std::vector<std::string> names;  // of the people, who are as many
    int size = 0;
    int rounds = 0;  // 0: as many as can be had with nobody meeting twice
    double seconds = 10;
    std::uint64_t seed = 1;
    int jobs = 1;
    // A plan under these rules (read by RulesOfTexts for rounds, or for the counting bound when
    // rounds is 0), planned as the command plans one; nothing for a plain plan.
    std::optional<PlanRules> rules;
};

// A plan made, with what the window shows of it.
struct PlanOutcome {
    std::vector<std::string> names;
    PlanReport report;  // of a plain plan
    ShownPlan shown;
    QStringList findings;  // FindingsOf the plan
    // Of a plan under rules: the rules it was made for, and what the rule planner says of it.
    std::optional<PlanRules> rules;
    RuleReport ruleReport;
    // When no plan keeping every hard rule was found: nothing is shown but these lines, which say
    // what the best could not keep.
    std::vector<std::string> notKept;

    int Rounds() const { return rules ? static_cast<int>(ruleReport.rounds.size()) : report.plan.RoundCount(); }
    std::int64_t Repeats() const { return rules ? ruleReport.count.repeats : report.repeats; }
    bool Interrupted() const { return rules ? ruleReport.interrupted : report.interrupted; }
    // The seats in groups of another size out of turn: they give way to the repeats, and fail nothing.
    std::size_t OutOfTurn() const
    {
        return rules ? ruleReport.broken.size() - HardRulesBroken(ruleReport.broken).size() : report.outOfTurn.size();
    }
};

class PlanWorker : public QObject {
    Q_OBJECT

public:
    explicit PlanWorker(QObject* parent = nullptr);
    ~PlanWorker() override;  // stops a plan under way and waits for its thread

    // Starts planning; false when a plan is already under way.
    bool Start(const PlanRequest& request);
    // Asks the planner to end with its best plan so far; Finished follows.
    void Stop();
    // Stops the planner and waits for its thread; its plan is dropped, and no Finished follows.
    void Cancel();
    bool Running() const { return thread_.joinable(); }

    // The last plan made, once Finished has been sent.
    std::shared_ptr<const PlanOutcome> Outcome() const { return outcome_; }

signals:
    void Progressed(const LocalProgress& progress);
    void Finished();

private:
    void Deliver(std::shared_ptr<const PlanOutcome> outcome, int run);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::shared_ptr<const PlanOutcome> outcome_;
    int run_ = 0;  // counts the plans started, so that a cancelled one's outcome is known as such
};

// What is known of a plan: the "#" lines of its text form, without the "#", in the command's words;
// of the pairs that meet again, the first 500 and how many more.
QStringList FindingsOf(const std::vector<std::string>& names, const PlanReport& report);
// The same of a plan's text form (plain, or under rules: RulePlanText).
QStringList FindingsOfText(const std::string& text);
