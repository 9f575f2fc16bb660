// Worker threads take the units in turn, a bounded window ahead of the one the caller waits for.
#include "graph_search/ParallelSearch.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "graph_search/StepSearch.h"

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

class InOrder {
public:
    InOrder(const SearchTables& tables, int start, int jobs, const std::atomic<bool>& stop)
        : tables_(tables), stop_(stop), jobs_(jobs), window_(static_cast<std::size_t>(4 * jobs))
    {
        Silent silent;
        StepSearch above(tables, silent);
        units_ = above.Units(start);
        stepsAbove_ = above.Steps();
    }

    ParallelSearchEnd Run(const std::function<bool(const SchedulePath&, std::int64_t)>& onSchedule)
    {
        std::vector<std::thread> workers;
        for (int j = 0; j < jobs_; ++j) workers.emplace_back([this] { Work(); });
        ParallelSearchEnd end;
        std::int64_t unitSteps = 0;  // of the units handed on
        for (std::size_t next = 0; next < units_.size() && !end.stopped; ++next) {
            const UnitResult result = Take(next);
            const std::int64_t offset = units_[next].stepsBefore + unitSteps;
            for (std::size_t s = 0; s < result.paths.size(); ++s) {
                if (!onSchedule(result.paths[s], offset + result.stepsAt[s])) {
                    end = {offset + result.stepsAt[s], true};
                    break;
                }
            }
            if (!end.stopped && !result.complete) end = {offset + result.steps, true};
            unitSteps += result.steps;
        }
        if (!end.stopped) end.nodesSearched = stepsAbove_ + unitSteps;
        discard_ = true;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers) worker.join();
        return end;
    }

private:
    UnitResult Take(std::size_t index)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(index) != 0; });
        UnitResult result = std::move(done_[index]);
        done_.erase(index);
        handedOn_ = index + 1;
        lock.unlock();
        changed_.notify_all();
        return result;
    }

    void Work()
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // No more than a window of units ahead of the one the caller waits for.
                changed_.wait(lock, [&] { return finished_ || taken_ < handedOn_ + window_; });
                if (finished_ || taken_ >= units_.size()) return;
                index = taken_++;
            }
            UnitResult result;
            UnitRecorder recorder(result, stop_, discard_);
            result.complete = StepSearch(tables_, recorder).RunUnit(units_[index].dayTwo);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                done_[index] = std::move(result);
            }
            changed_.notify_all();
        }
    }

    const SearchTables& tables_;
    const std::atomic<bool>& stop_;
    const int jobs_;
    const std::size_t window_;
    std::vector<StepSearch::Unit> units_;
    std::int64_t stepsAbove_ = 0;
    std::atomic<bool> discard_{false};  // the caller needs no more units

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, UnitResult> done_;
    std::size_t taken_ = 0;
    std::size_t handedOn_ = 0;
    bool finished_ = false;
};

}  // namespace

ParallelSearchEnd SearchOnThreads(
    const SearchTables& tables, int start, int jobs, const std::atomic<bool>& stop,
    const std::function<bool(const SchedulePath& path, std::int64_t nodesSearched)>& onSchedule)
{
    return InOrder(tables, start, jobs, stop).Run(onSchedule);
}
