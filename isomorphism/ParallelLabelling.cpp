// Threads take the schedules in turn, a few at a time, and write each form to its own place.
#include "isomorphism/ParallelLabelling.h"

#include <algorithm>
#include <atomic>
#include <thread>

std::vector<LabelledGraph> LabelSchedules(const std::vector<Schedule>& schedules, int jobs)
{
    constexpr std::size_t Batch = 64;
    std::vector<LabelledGraph> forms(schedules.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t first; (first = next.fetch_add(Batch)) < schedules.size();) {
            const std::size_t end = std::min(first + Batch, schedules.size());
            for (std::size_t i = first; i < end; ++i) forms[i] = CanonicalSchedule(schedules[i]);
        }
        ReleaseLabellingMemory();
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return forms;
}
