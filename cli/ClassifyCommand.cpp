// "schoolgirls classify": sorts the valid schedules of the files into isomorphism classes.
#include <cstdio>

#include "cli/Arguments.h"
#include "cli/ClassReport.h"
#include "cli/Commands.h"
#include "cli/ScheduleFiles.h"
#include "isomorphism/ClassTable.h"
#include "solutions/Validator.h"

const char* const ClassifyUsage =
    "  classify [--members] [--json] FILE...\n"
    "      Sorts the valid schedules of the solution files into classes of schedules that are\n"
    "      renamings of each other: for each class its count, where it first appears, the order\n"
    "      of its automorphism group and its triple system. --members lists the schedules of each\n"
    "      class; --json prints all of it as one JSON object. Faults go to standard error. Exit\n"
    "      status 0 when every schedule of every file was classified, 1 when a schedule was\n"
    "      rejected or a file is faulty (empty, binary), 2 for usage errors or a file that cannot\n"
    "      be read.\n";

int RunClassify(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv, 2, {{}, {"--members", "--json"}, true});
    if (arguments.plain.empty()) throw UsageError("name at least one solution file");
    ClassTable table;
    ClassReportOptions report;
    report.members = arguments.Has("--members");
    report.json = arguments.Has("--json");
    bool allRead = true;
    for (const std::string& file : arguments.plain) {
        const int fileIndex = table.AddFile(file);
        const FileCounts counts = ReadScheduleFile(file, stderr, [&](const ScheduleRecord& record) {
            if (const auto fault = ScheduleFault(record.lines)) {
                ++report.rejected;
                ReportScheduleFault(stderr, file, record, *fault);
                return;
            }
            table.Add({fileIndex, record.number}, *ScheduleFromLines(record.lines));
        });
        report.rejected += counts.rejected;
        report.faults += counts.fileFaults;
        allRead = allRead && counts.readable;
    }
    PrintClassReport(stdout, table, report);
    if (!allRead) return 2;
    return report.rejected + report.faults == 0 ? 0 : 1;
}
