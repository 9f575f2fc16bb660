// The high-resolution counter on the steady clock, which never goes backwards.
#include "platform/HighResCounter.h"

#include <chrono>

namespace platform {

using Clock = std::chrono::steady_clock;

std::int64_t CounterFrequency() { return static_cast<std::int64_t>(Clock::period::den / Clock::period::num); }

std::int64_t CounterValue() { return static_cast<std::int64_t>(Clock::now().time_since_epoch().count()); }

}  // namespace platform
