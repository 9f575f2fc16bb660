// Works on items 0, 1, 2, ... on several threads and hands the results on in that order, on the
// calling thread. Only a window of items ahead of the one handed on is worked on at a time, so
// memory stays bounded however many items there are.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// work(index) runs on the jobs worker threads; consume(result) on the calling thread, in the order
// of the items, and returns false to take no further result. atThreadEnd runs on each worker as it
// ends. Items being worked on when consume stops are finished and dropped.
template <class Result>
void RunInOrder(std::size_t count, int jobs, const std::function<Result(std::size_t index)>& work,
                const std::function<bool(Result& result)>& consume, const std::function<void()>& atThreadEnd = {})
{
    const std::size_t window = 4 * static_cast<std::size_t>(jobs);
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::size_t, Result> done;
    std::size_t taken = 0, handedOn = 0;
    bool finished = false;

    const auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return finished || taken < handedOn + window; });
                if (finished || taken >= count) break;
                index = taken++;
            }
            Result result = work(index);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                done.emplace(index, std::move(result));
            }
            changed.notify_all();
        }
        if (atThreadEnd) atThreadEnd();
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(worker);
    for (std::size_t next = 0; next < count; ++next) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return done.count(next) != 0; });
        Result result = std::move(done.at(next));
        done.erase(next);
        handedOn = next + 1;
        lock.unlock();
        changed.notify_all();
        if (!consume(result)) break;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    changed.notify_all();
    for (std::thread& thread : workers) thread.join();
}

}  // namespace platform
