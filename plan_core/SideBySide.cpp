// The threads of the searches run side by side, and the loop that watches them.
#include "plan_core/SideBySide.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One look of the watching loop: the stop, the searches' own end, and the progress every quarter of
// a second.
class Watcher {
public:
    Watcher(const RunBudget& budget, const std::function<std::optional<LocalProgress>(double seconds)>& figures,
            const std::function<bool()>& ended)
        : budget_(budget), figures_(figures), ended_(ended)
    {
    }

    void Look(SearchEnd& end)
    {
        // A look sets end but does not clear it, so a search that set it for the others is not
        // undone here.
        if (budget_.Stopped() || (ended_ && ended_())) end = true;
        if (budget_.Progress() && Clock::now() - reported_ >= std::chrono::milliseconds(250)) {
            // Moves on even when figures has nothing yet, so figures is asked at most once in 250
            // ms rather than at each look.
            reported_ = Clock::now();
            if (const auto now = figures_(std::chrono::duration<double>(reported_ - started_).count()))
                budget_.Progress()(*now);
        }
    }

private:
    const RunBudget& budget_;
    const std::function<std::optional<LocalProgress>(double seconds)>& figures_;
    const std::function<bool()>& ended_;
    const Clock::time_point started_ = Clock::now();
    // Must stay declared after started_, since members are initialized in that order. Beginning
    // equal to it puts the first report at least 250 ms in.
    Clock::time_point reported_ = started_;
};

}  // namespace

void RunSideBySide(const RunBudget& budget, const std::function<void(int job, SearchEnd& end)>& search,
                   const std::function<std::optional<LocalProgress>(double seconds)>& figures,
                   const std::function<bool()>& ended)
{
    Watcher watcher(budget, figures, ended);
    SearchEnd end;
#ifdef SCHOOLGIRLS_NO_THREADS
    end.Watch([&] { watcher.Look(end); });
    // Once end is set, by a look or by a search, the jobs not yet begun are left out.
    for (int job = 0; job < budget.Jobs() && !end.load(); ++job) search(job, end);
#else
    std::atomic<int> running{budget.Jobs()};
    std::vector<std::thread> threads;
    for (int job = 0; job < budget.Jobs(); ++job) {
        // job is copied because the loop goes on changing it while the thread starts.
        threads.emplace_back([&, job] {
            search(job, end);
            --running;
        });
    }
    // Counted rather than joined at once, as a join would block the looks that pass on the stop
    // and report progress.
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        watcher.Look(end);
    }
    for (std::thread& thread : threads) thread.join();
#endif
}
