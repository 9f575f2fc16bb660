// A monotonic high-resolution counter read as whole counts, with its counts per second.
#pragma once

#include <cstdint>

namespace platform {

std::int64_t CounterFrequency();
std::int64_t CounterValue();

}  // namespace platform
