// Worker threads take chunks in turn; the caller's thread waits for each chunk in order.
#include "enumeration/ParallelEnumeration.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

class InOrder {
public:
    InOrder(const DayCompletion& completion, const DayCompletion::Part& part, const ParallelOptions& options,
            const std::atomic<bool>& stop)
        : completion_(completion),
          part_(part),
          options_(options),
          stop_(stop),
          chunks_(completion.Chunks(part)),
          window_(static_cast<std::size_t>(4 * options.jobs))
    {
    }

    void Run(const std::function<void(ChunkResult&)>& consume)
    {
        std::vector<std::thread> workers;
        for (int j = 0; j < options_.jobs; ++j) {
            workers.emplace_back([this] {
                Work();
                ReleaseLabellingMemory();
            });
        }
        for (std::size_t next = 0; next < chunks_.size(); ++next) {
            ChunkResult result = Take(next);
            consume(result);
            if (!result.complete) break;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

private:
    ChunkResult Take(std::size_t index)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(index) != 0; });
        ChunkResult result = std::move(done_[index]);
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
                // No more than a window of chunks ahead of the one the caller waits for.
                changed_.wait(lock, [&] { return finished_ || taken_ < handedOn_ + window_; });
                if (finished_ || taken_ >= chunks_.size()) return;
                index = taken_++;
            }
            ChunkResult result = Enumerate(chunks_[index]);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                done_[index] = std::move(result);
            }
            changed_.notify_all();
        }
    }

    ChunkResult Enumerate(const DayCompletion::Chunk& chunk) const
    {
        ChunkResult result;
        result.complete = completion_.Enumerate(
            chunk, part_,
            [&](const Schedule& schedule, std::int64_t nodes) {
                if (stop_.load(std::memory_order_relaxed)) return false;
                result.schedules.push_back(schedule);
                result.nodesAt.push_back(nodes);
                if (options_.canonicalize) result.canonical.push_back(CanonicalSchedule(schedule));
                return true;
            },
            result.nodes);
        result.complete = result.complete && !stop_.load(std::memory_order_relaxed);
        return result;
    }

    const DayCompletion& completion_;
    const DayCompletion::Part& part_;
    const ParallelOptions& options_;
    const std::atomic<bool>& stop_;
    const std::vector<DayCompletion::Chunk> chunks_;
    const std::size_t window_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, ChunkResult> done_;
    std::size_t taken_ = 0;
    std::size_t handedOn_ = 0;
    bool finished_ = false;
};

}  // namespace

void RunInOrder(const DayCompletion& completion, const DayCompletion::Part& part, const ParallelOptions& options,
                const std::atomic<bool>& stop, const std::function<void(ChunkResult&)>& consume)
{
    InOrder(completion, part, options, stop).Run(consume);
}
