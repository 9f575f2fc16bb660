// The search's steps with no observable state kept at all: no path object, no used flags, no pair
// matrix, no progress report and no stop; only the count of steps and of schedules. It is what the
// search would cost if nobody looked at it, to measure the search against.
#pragma once

#include <cstdint>

#include "graph_search/SearchTables.h"

struct StateFreeRun {
    std::int64_t steps = 0;
    std::int64_t schedules = 0;
};

// Searches from the node start until the limit of schedules (0: to the end).
StateFreeRun StateFreeSearch(const SearchTables& tables, int start, std::int64_t limit);
