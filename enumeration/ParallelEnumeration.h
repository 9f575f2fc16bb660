// Runs the chunks of an enumeration on several threads and hands their results on in chunk order,
// so that the schedules come out in the same order whatever the number of threads. Only a few
// chunks ahead of the one being handed on are held, so memory stays bounded.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "enumeration/DayCompletion.h"
#include "isomorphism/Canonical.h"

struct ChunkResult {
    std::vector<Schedule> schedules;
    std::vector<std::int64_t> nodesAt;     // the chunk's nodes when each schedule was found
    std::vector<LabelledGraph> canonical;  // each schedule's canonical form, when asked for
    std::int64_t nodes = 0;                // the chunk's nodes in all
    bool complete = false;                 // false when a stop cut it short
};

struct ParallelOptions {
    int jobs = 1;
    bool canonicalize = false;
};

// Calls consume with each chunk's result in order, on the calling thread; after a chunk that a stop
// cut short, no further chunk is handed on. stop may be set at any time, from any thread.
void RunInOrder(const DayCompletion& completion, const DayCompletion::Part& part, const ParallelOptions& options,
                const std::atomic<bool>& stop, const std::function<void(ChunkResult&)>& consume);
