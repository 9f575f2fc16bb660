// Opening a solution file and running the reader over it.
#include "cli/ScheduleFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>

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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(report, "%s: cannot read: %s\n", file.c_str(), std::strerror(errno));
        counts.readable = false;
        return counts;
    }
    SolutionReader reader(in, file,
                          [report](const ReadFault& fault) { std::fprintf(report, "%s\n", fault.Text().c_str()); });
    ScheduleRecord record;
    while (reader.Next(record)) {
        ++counts.schedules;
        onSchedule(record);
    }
    if (in.bad()) {
        std::fprintf(report, "%s: read error: %s\n", file.c_str(), std::strerror(errno));
        counts.readable = false;
    }
    counts.rejected = reader.Rejected();
    counts.faults = reader.Faults();
    return counts;
}
