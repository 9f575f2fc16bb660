// A search's allowance of steps, which also notices a request to stop (Ctrl-C) and the end of the
// time given, without slowing the search.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// When a search must stop though it has steps left: a flag that may be set from any thread, and a
// point in time.
struct Deadline {
    const std::atomic<bool>* stop = nullptr;
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::time_point::max();

    bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    bool Passed() const { return Stopped() || std::chrono::steady_clock::now() >= at; }
    // The same stop, and half the time left from now.
    Deadline Halved() const
    {
        const auto now = std::chrono::steady_clock::now();
        if (at == std::chrono::steady_clock::time_point::max() || at <= now) return *this;
        return {stop, now + (at - now) / 2};
    }
};

class StepBudget {
public:
    // At most limit steps; the deadline is looked at every StopCheckInterval steps.
    explicit StepBudget(std::int64_t limit, Deadline deadline = {}) : limit_(limit), deadline_(deadline) {}
    StepBudget(std::int64_t limit, const std::atomic<bool>* stop) : StepBudget(limit, Deadline{stop}) {}

    // Counts one step. False from the first step past the limit, or once a stop has been asked for
    // or the time is up, and from then on.
    bool Step()
    {
        if (spent_) return false;
        ++steps_;
        if (steps_ > limit_) {
            spent_ = true;
        } else if ((steps_ & (StopCheckInterval - 1)) == 0 && deadline_.Passed()) {
            spent_ = true;
            stopped_ = deadline_.Stopped();
        }
        return !spent_;
    }

    // Whether the search had to give up: the steps or the time ran out, or a stop was asked for.
    bool Spent() const { return spent_; }
    // Whether it gave up because of the stop rather than the limit or the time.
    bool Stopped() const { return stopped_; }
    // The steps counted, the one that went past the limit included.
    std::int64_t Steps() const { return steps_; }
    std::int64_t Limit() const { return limit_; }

    static constexpr std::int64_t StopCheckInterval = 4096;  // a power of two

private:
    const std::int64_t limit_;
    const Deadline deadline_;
    std::int64_t steps_ = 0;
    bool spent_ = false;
    bool stopped_ = false;
};
