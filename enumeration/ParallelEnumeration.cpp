// Worker threads take chunks in turn; the caller's thread waits for each chunk in order.
#include "enumeration/ParallelEnumeration.h"

#include "platform/InOrder.h"

namespace {

ChunkResult Enumerate(const DayCompletion& completion, const DayCompletion::Part& part, const ParallelOptions& options,
                      const std::atomic<bool>& stop, const DayCompletion::Chunk& chunk)
{
    ChunkResult result;
    result.complete = completion.Enumerate(
        chunk, part,
        [&](const Schedule& schedule, std::int64_t nodes) {
            if (stop.load(std::memory_order_relaxed)) return false;
            result.schedules.push_back(schedule);
            result.nodesAt.push_back(nodes);
            if (options.canonicalize) result.canonical.push_back(CanonicalSchedule(schedule));
            return true;
        },
        result.nodes);
    result.complete = result.complete && !stop.load(std::memory_order_relaxed);
    return result;
}

}  // namespace

void RunInOrder(const DayCompletion& completion, const DayCompletion::Part& part, const ParallelOptions& options,
                const std::atomic<bool>& stop, const std::function<void(ChunkResult&)>& consume)
{
    const std::vector<DayCompletion::Chunk> chunks = completion.Chunks(part);
    platform::RunInOrder<ChunkResult>(
        chunks.size(), options.jobs,
        [&](std::size_t index) { return Enumerate(completion, part, options, stop, chunks[index]); },
        [&](ChunkResult& result) {
            consume(result);
            return result.complete;  // after a chunk that a stop cut short, no further chunk
        },
        ReleaseLabellingMemory);
}
