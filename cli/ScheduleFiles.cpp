// Opening a solution file and running the reader over it.
#include "cli/ScheduleFiles.h"

#include <cerrno>
#include <cstring>
#include <istream>

#include "platform/InputFile.h"

void ReportScheduleFault(std::FILE* report, const std::string& file, const ScheduleRecord& record,
                         const std::string& fault)
{
    std::fprintf(report, "%s:%lld: schedule #%lld: %s\n", file.c_str(), static_cast<long long>(record.line),
                 static_cast<long long>(record.number), fault.c_str());
}

FileCounts ReadScheduleFile(const std::string& file, std::FILE* report,
                            const std::function<void(const ScheduleRecord&)>& onSchedule)
{
    FileCounts counts;
    platform::InputFile input(file);
    if (!input.IsOpen()) {
        std::fprintf(report, "%s: cannot read: %s\n", file.c_str(), std::strerror(input.Error()));
        counts.readable = false;
        return counts;
    }
    std::istream in(&input);
    // A read error ends the input: what the reader then says of the end of the file is not so.
    SolutionReader reader(in, file, [&](const ReadFault& fault) {
        if (input.Error() == 0) std::fprintf(report, "%s\n", fault.Text().c_str());
    });
    ScheduleRecord record;
    while (reader.Next(record)) {
        ++counts.schedules;
        onSchedule(record);
    }
    counts.rejected = reader.Rejected();
    counts.faults = reader.Faults();
    counts.fileFaults = reader.FileFaults();
    if (input.Error() != 0) {
        std::fprintf(report, "%s: read error: %s\n", file.c_str(), std::strerror(input.Error()));
        counts.readable = false;
        counts.faults -= counts.fileFaults;  // what the reader made of the early end is not so
        counts.fileFaults = 0;
    }
    return counts;
}
