// The planning thread: the session's plan of the request, with a stop flag of the worker's own,
// then the plan's findings and its shown form.
#include "planner/PlanWorker.h"

#include "plan_forms/Words.h"

namespace {

QStringList QtLines(const std::vector<std::string>& lines)
{
    QStringList qt;
    for (const std::string& line : lines) qt << QString::fromStdString(line);
    return qt;
}

std::shared_ptr<const ShownOutcome> Shown(PlanOutcome planned)
{
    auto outcome = std::make_shared<ShownOutcome>();
    static_cast<PlanOutcome&>(*outcome) = std::move(planned);
    // No plan that breaks a hard rule is shown, as none is printed by the command.
    if (!outcome->notKept.empty()) {
        outcome->findings = QtLines(outcome->notKept);
        return outcome;
    }
    const FindingLines findings = OutcomeFindings(*outcome);
    outcome->findings = ShownFindings(findings.lines);
    outcome->title = {QString::fromStdString(findings.lines.front()),
                      QString::fromStdString(findings.lines[findings.repeats])};
    outcome->shown = outcome->underRules
                         ? ShownPlan::UnderRules(QtNames(outcome->names), outcome->rules, outcome->report.rounds)
                         : ShownPlan(QtNames(outcome->names), outcome->report.rounds);
    return outcome;
}

}  // namespace

QStringList ShownFindings(const std::vector<std::string>& lines)
{
    // A box of half a million lines would hold the window up for seconds: past the first pairs
    // that meet again, the rest are counted, and the saved text lists them all.
    constexpr int MostPairsShown = 500;
    QStringList shown;
    int pairs = 0;
    for (const std::string& line : lines) {
        const bool pair = line.starts_with("  ");
        if (pair && ++pairs > MostPairsShown) continue;
        if (!pair && pairs > MostPairsShown) {
            shown << QStringLiteral("  … and %1: the saved text lists them all")
                         .arg(QString::fromStdString(Counted(pairs - MostPairsShown, "more pair", "more pairs")));
            pairs = 0;
        }
        shown << QString::fromStdString(line);
    }
    return shown;
}

QStringList FindingsOf(const PlanWriting& writing) { return ShownFindings(PlanFindingLines(writing).lines); }

PlanWorker::PlanWorker(QObject* parent) : QObject(parent) {}

PlanWorker::~PlanWorker() { Cancel(); }

bool PlanWorker::Start(const ReadyPlan& ready)
{
    if (Running()) return false;
    stop_ = false;
    const int run = ++run_;
    ReadyPlan plan = ready;
    plan.request.stop = &stop_;
    // Called on the planning thread, a few times a second: the figures travel to this object's
    // thread in a queued call, which is dropped if the worker is gone by then.
    plan.request.progress = [this](const LocalProgress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { emit Progressed(progress); }, Qt::QueuedConnection);
    };
    thread_ = std::thread([this, run, plan = std::move(plan)] {
        auto outcome = Shown(MakeRequestedPlan(plan));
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

void PlanWorker::Deliver(std::shared_ptr<const ShownOutcome> outcome, int run)
{
    if (run != run_ || !thread_.joinable()) return;  // cancelled
    // The thread's last act was to send this: it has ended, or is about to.
    thread_.join();
    outcome_ = std::move(outcome);
    emit Finished();
}
