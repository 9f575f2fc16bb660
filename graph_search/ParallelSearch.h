// The schedule search on several threads, with the same schedules, in the same order and with the
// same step counts as the search on one: the tree is cut where day 2 is complete, each unit below
// the cut is searched by a thread of its own, and the units' results are handed on in order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "graph_search/ScheduleShape.h"
#include "graph_search/SearchTables.h"

using SchedulePath = std::array<std::int16_t, schoolgirls::PathTriples>;

struct ParallelSearchEnd {
    std::int64_t nodesSearched = 0;  // as the search on one thread would count them at this end
    bool stopped = false;
};

// Searches from the node start; calls onSchedule on the calling thread with each schedule's nodes
// in search order and the count the search on one thread reaches at it; returning false stops the
// search right there. stop may be set at any time, from any thread (a signal handler): the search
// then ends as the search on one thread would have at some step a moment later, with every schedule
// found before that step handed on.
ParallelSearchEnd SearchOnThreads(
    const SearchTables& tables, int start, int jobs, const std::atomic<bool>& stop,
    const std::function<bool(const SchedulePath& path, std::int64_t nodesSearched)>& onSchedule);
