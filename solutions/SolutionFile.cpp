// Writing the stored schedules in the solution-file format.
#include "solutions/SolutionFile.h"

std::string SolutionBlock(std::int32_t number, const TScheduleLines& schedule)
{
    return "#" + std::to_string(number) + "\r\n" + schedule.Text();
}

void WriteSolutionFile(std::ostream& out, const SolutionStore& store)
{
    for (std::int32_t n = 1; n <= store.SolutionCount; ++n) {
        out << SolutionBlock(n, *store.Solutions[static_cast<std::size_t>(n - 1)]);
    }
}

void WriteSolutionFile(platform::AtomicFile& file, const SolutionStore& store)
{
    for (std::int32_t n = 1; n <= store.SolutionCount; ++n) {
        file.Write(SolutionBlock(n, *store.Solutions[static_cast<std::size_t>(n - 1)]));
    }
}

void SaveSolutionFile(const std::string& path, const SolutionStore& store)
{
    platform::AtomicFile file(path);
    WriteSolutionFile(file, store);
    file.Commit();
}
