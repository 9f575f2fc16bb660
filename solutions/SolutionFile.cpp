// Writing the stored schedules in the solution-file format.
#include "solutions/SolutionFile.h"

std::string SolutionBlock(std::int32_t number, const TScheduleLines& schedule)
{
    return "#" + std::to_string(number) + "\r\n" + schedule.Text();
}

void WriteSolutionBlocks(const SolutionStore& store, const std::function<void(std::string_view block)>& write)
{
    for (std::int32_t n = 1; n <= store.SolutionCount; ++n) {
        write(SolutionBlock(n, *store.Solutions[static_cast<std::size_t>(n - 1)]));
    }
}

void WriteSolutionFile(std::ostream& out, const SolutionStore& store)
{
    WriteSolutionBlocks(store, [&out](std::string_view block) { out << block; });
}

void SaveSolutionFile(const std::string& path, const SolutionStore& store)
{
    platform::AtomicFile file(path);
    WriteSolutionBlocks(store, [&file](std::string_view block) { file.Write(block); });
    file.Commit();
}
