// Worker threads search the units in turn, a bounded window ahead of the one handed on.
#include "graph_search/ParallelSearch.h"

#include <vector>

#include "graph_search/StepSearch.h"
#include "platform/InOrder.h"

namespace {

// What a unit found, counted from its own first step.
struct UnitResult {
    std::vector<SchedulePath> paths;
    std::vector<std::int64_t> stepsAt;
    std::int64_t steps = 0;
    bool complete = false;
};

// Collects a unit's schedules and stops it when asked.
class UnitRecorder final : public StepSearch::Observer {
public:
    UnitRecorder(UnitResult& result, const std::atomic<bool>& stop, const std::atomic<bool>& discard)
        : result_(result), stop_(stop), discard_(discard)
    {
    }
    bool OnSchedule(const StepSearch& search) override
    {
        SchedulePath path{};
        for (int p = 0; p < schoolgirls::PathTriples; ++p)
            path[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(search.PathAt(p));
        result_.paths.push_back(path);
        result_.stepsAt.push_back(search.Steps());
        return GoOn();
    }
    bool OnProgress(const StepSearch&, int) override { return GoOn(); }
    void OnEnd(const StepSearch& search, int) override { result_.steps = search.Steps(); }

private:
    bool GoOn() const { return !stop_.load(std::memory_order_relaxed) && !discard_.load(std::memory_order_relaxed); }

    UnitResult& result_;
    const std::atomic<bool>& stop_;
    const std::atomic<bool>& discard_;
};

class Silent final : public StepSearch::Observer {
public:
    bool OnSchedule(const StepSearch&) override { return true; }
    bool OnProgress(const StepSearch&, int) override { return true; }
    void OnEnd(const StepSearch&, int) override {}
};

// Takes the units in order: each one's schedules with their counts, and where a stop ends it.
class UnitsInOrder {
public:
    UnitsInOrder(const std::vector<StepSearch::Unit>& units, std::int64_t stepsAbove,
                 const std::function<bool(const SchedulePath&, std::int64_t)>& onSchedule)
        : units_(units), stepsAbove_(stepsAbove), onSchedule_(onSchedule)
    {
    }

    bool Take(const UnitResult& result)
    {
        const std::int64_t offset = units_[next_++].stepsBefore + unitSteps_;
        unitSteps_ += result.steps;
        for (std::size_t s = 0; s < result.paths.size(); ++s) {
            if (!onSchedule_(result.paths[s], offset + result.stepsAt[s])) {
                end_ = {offset + result.stepsAt[s], true};
                return false;
            }
        }
        if (!result.complete) end_ = {offset + result.steps, true};
        return result.complete;
    }

    ParallelSearchEnd End() const { return end_.stopped ? end_ : ParallelSearchEnd{stepsAbove_ + unitSteps_, false}; }

private:
    const std::vector<StepSearch::Unit>& units_;
    const std::int64_t stepsAbove_;
    const std::function<bool(const SchedulePath&, std::int64_t)>& onSchedule_;
    std::size_t next_ = 0;
    std::int64_t unitSteps_ = 0;  // of the units taken
    ParallelSearchEnd end_;
};

}  // namespace

ParallelSearchEnd SearchOnThreads(
    const SearchTables& tables, int start, int jobs, const std::atomic<bool>& stop,
    const std::function<bool(const SchedulePath& path, std::int64_t nodesSearched)>& onSchedule)
{
    Silent silent;
    StepSearch above(tables, silent);
    const std::vector<StepSearch::Unit> units = above.Units(start);
    UnitsInOrder inOrder(units, above.Steps(), onSchedule);
    std::atomic<bool> discard{false};  // nobody needs the units still being searched
    platform::RunInOrder<UnitResult>(
        units.size(), jobs,
        [&](std::size_t index) {
            UnitResult result;
            UnitRecorder recorder(result, stop, discard);
            result.complete = StepSearch(tables, recorder).RunUnit(units[index].dayTwo);
            return result;
        },
        [&](UnitResult& result) {
            if (inOrder.Take(result)) return true;
            discard = true;
            return false;
        });
    return inOrder.End();
}
