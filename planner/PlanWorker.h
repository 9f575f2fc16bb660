// Planning on a thread of its own, so that the window's event loop never waits for it: the
// planner's progress and the finished plan come back to the window's thread as queued calls. The
// planning thread also prepares what the window shows of the plan, which for a thousand people
// and rounds is work of its own.
#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "plan_core/RunBudget.h"
#include "planner/PlanPages.h"
#include "planner/ShownPlan.h"
#include "planning/PlanReport.h"
#include "session/PlanSession.h"

// A plan made, with what the window shows of it.
struct ShownOutcome : PlanOutcome {
    ShownPlan shown;
    // The plan's findings (ShownFindings), or the lines that say what no plan could keep.
    QStringList findings;
    // The title of its printed pages: its findings' first line, and their count of repeated meetings.
    PlanTitle title;
};

class PlanWorker : public QObject {
    Q_OBJECT

public:
    explicit PlanWorker(QObject* parent = nullptr);
    ~PlanWorker() override;  // stops a plan under way and waits for its thread

    // Starts planning, with a stop flag and progress of the worker's own; false when a plan is
    // already under way.
    bool Start(const ReadyPlan& ready);
    // Asks the planner to end with its best plan so far; Finished follows.
    void Stop();
    // Stops the planner and waits for its thread; its plan is dropped, and no Finished follows.
    void Cancel();
    bool Running() const { return thread_.joinable(); }

    // The last plan made, once Finished has been sent.
    std::shared_ptr<const ShownOutcome> Outcome() const { return outcome_; }

signals:
    void Progressed(const LocalProgress& progress);
    void Finished();

private:
    void Deliver(std::shared_ptr<const ShownOutcome> outcome, int run);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::shared_ptr<const ShownOutcome> outcome_;
    int run_ = 0;  // counts the plans started, so that a cancelled one's outcome is known as such
};

// The findings as the window shows them: of the pairs that meet again (and the other items), the
// first 500 and how many more.
QStringList ShownFindings(const std::vector<std::string>& lines);
// What is known of a plan, as the window shows it.
QStringList FindingsOf(const PlanWriting& writing);
