// The planning thread: MakePlan or MakePlanWithMostRounds with a stop flag of the worker's own, or
// under rules MakeRulePlan or MakeRulePlanWithMostRounds, then the plan's findings and its shown form.
#include "planner/PlanWorker.h"

#include "plan_forms/PlanForms.h"
#include "plan_forms/RuleForms.h"
#include "plan_forms/Words.h"
#include "planning/Planner.h"

namespace {

std::shared_ptr<const PlanOutcome> PlannedUnderRules(const PlanRequest& request, const RunOptions& options)
{
    RuleReport report = request.rounds > 0 ? MakeRulePlan(*request.rules, options)
                                           : MakeRulePlanWithMostRounds(*request.rules, options);
    // The rules as far as the plan reaches: the forms word them for its rounds.
    const PlanRules rules = RulesOfFirstRounds(*request.rules, static_cast<int>(report.rounds.size()));
    // A hard rule means that no plan shown breaks it, as none printed by the command does.
    if (const auto hard = HardRulesBroken(report.broken); !hard.empty()) {
        PlanOutcome outcome{request.names, {}, {}, {}, rules, std::move(report), {}};
        outcome.notKept = NotKeptLines(request.names, rules, hard, outcome.ruleReport.interrupted);
        for (const std::string& line : outcome.notKept) outcome.findings << QString::fromStdString(line);
        return std::make_shared<const PlanOutcome>(std::move(outcome));
    }
    ShownPlan shown = ShownPlan::UnderRules(QtNames(request.names), rules, report.rounds);
    QStringList findings = FindingsOfText(RulePlanText({request.names, rules, report}));
    return std::make_shared<const PlanOutcome>(
        PlanOutcome{request.names, {}, std::move(shown), std::move(findings), rules, std::move(report), {}});
}

std::shared_ptr<const PlanOutcome> Planned(const PlanRequest& request, const RunOptions& options)
{
    if (request.rules) return PlannedUnderRules(request, options);
    const int people = static_cast<int>(request.names.size());
    PlanReport report = request.rounds > 0 ? MakePlan(people, request.size, request.rounds, options)
                                           : MakePlanWithMostRounds(people, request.size, options);
    ShownPlan shown = ShownPlan::Of(QtNames(request.names), report.plan);
    QStringList findings = FindingsOf(request.names, report);
    return std::make_shared<const PlanOutcome>(
        PlanOutcome{request.names, std::move(report), std::move(shown), std::move(findings), std::nullopt, {}, {}});
}

}  // namespace

QStringList FindingsOf(const std::vector<std::string>& names, const PlanReport& report)
{
    return FindingsOfText(PlanText(names, report));
}

QStringList FindingsOfText(const std::string& text)
{
    // A box of half a million lines would hold the window up for seconds: past the first pairs
    // that meet again, the rest are counted, and the saved text lists them all.
    constexpr int MostPairsShown = 500;
    QStringList lines;
    int pairs = 0;
    for (const QString& line : QString::fromStdString(text).split('\n')) {
        if (!line.startsWith('#')) break;
        const bool pair = line.startsWith(QStringLiteral("#   "));
        if (pair && ++pairs > MostPairsShown) continue;
        if (!pair && pairs > MostPairsShown) {
            lines << QStringLiteral("  … and %1: the saved text lists them all")
                         .arg(QString::fromStdString(Counted(pairs - MostPairsShown, "more pair", "more pairs")));
            pairs = 0;
        }
        lines << (line.startsWith(QStringLiteral("# ")) ? line.mid(2) : line.mid(1));
    }
    return lines;
}

PlanWorker::PlanWorker(QObject* parent) : QObject(parent) {}

PlanWorker::~PlanWorker() { Cancel(); }

bool PlanWorker::Start(const PlanRequest& request)
{
    if (Running()) return false;
    stop_ = false;
    const int run = ++run_;
    RunOptions options;
    options.seconds = request.seconds;
    options.seed = request.seed;
    options.jobs = request.jobs;
    options.stop = &stop_;
    // Called on the planning thread, a few times a second: the figures travel to this object's
    // thread in a queued call, which is dropped if the worker is gone by then.
    options.progress = [this](const LocalProgress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { emit Progressed(progress); }, Qt::QueuedConnection);
    };
    thread_ = std::thread([this, run, request, options = std::move(options)] {
        auto outcome = Planned(request, options);
        QMetaObject::invokeMethod(
            this, [this, outcome, run] { Deliver(outcome, run); }, Qt::QueuedConnection);
    });
    return true;
}

void PlanWorker::Stop() { stop_ = true; }

void PlanWorker::Cancel()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void PlanWorker::Deliver(std::shared_ptr<const PlanOutcome> outcome, int run)
{
    if (run != run_ || !thread_.joinable()) return;  // cancelled
    // The thread's last act was to send this: it has ended, or is about to.
    thread_.join();
    outcome_ = std::move(outcome);
    emit Finished();
}
