// The limits of what a plan request may ask for, in one place for every front end: the engine's
// own (planning/Limits.h) and those of the request.
#pragma once

#include <cstdint>

#include "plan_core/Limits.h"

namespace request_limits {

constexpr int MostPeople = limits::MostPeople;
constexpr int MostRounds = limits::MostRounds;
// A group of more than everyone is refused anyway; the bound keeps the number readable.
constexpr int MostSize = limits::MostPeople;
// The longest search a request may ask for, and the time of one that does not say.
constexpr double MostSeconds = 1e6;
constexpr double DefaultSeconds = 10;
constexpr int MostJobs = 256;
constexpr std::int64_t MostSeed = std::int64_t{1} << 62;

}  // namespace request_limits
