// The threads of the searches run side by side, and the loop that watches them.
#include "plan_core/SideBySide.h"

#include <chrono>
#include <thread>
#include <vector>

void RunSideBySide(const RunBudget& budget, const std::function<void(int job, std::atomic<bool>& done)>& search,
                   const std::function<std::optional<LocalProgress>(double seconds)>& figures,
                   const std::function<bool()>& ended)
{
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> done{false};
    std::atomic<int> running{budget.Jobs()};
    std::vector<std::thread> threads;
    for (int job = 0; job < budget.Jobs(); ++job) {
        threads.emplace_back([&, job] {
            search(job, done);
            --running;
        });
    }
    const auto started = Clock::now();
    auto reported = started;
    while (running.load() > 0) {
        if (budget.Stopped()) done = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended && ended()) done = true;
        if (budget.Progress() && Clock::now() - reported >= std::chrono::milliseconds(250)) {
            reported = Clock::now();
            if (const auto now = figures(std::chrono::duration<double>(reported - started).count()))
                budget.Progress()(*now);
        }
    }
    for (std::thread& thread : threads) thread.join();
}
