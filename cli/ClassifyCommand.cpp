// "schoolgirls classify": sorts the valid schedules of the files into isomorphism classes.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ClassReport.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/ScheduleFiles.h"
#include "isomorphism/ClassTable.h"
#include "isomorphism/ParallelLabelling.h"
#include "solutions/Validator.h"

const char* const ClassifyUsage =
    "  classify [--members] [--json] [--jobs N] FILE...\n"
    "      Sorts the valid schedules of the solution files into classes of schedules that are\n"
    "      renamings of each other: for each class its count, where it first appears, the order\n"
    "      of its automorphism group and its triple system. --members lists the schedules of each\n"
    "      class; --json prints all of it as one JSON object; --jobs N labels on N threads\n"
    "      (default: the number of cores), with the same output. Faults go to standard error. Exit\n"
    "      status 0 when every schedule of every file was classified, 1 when a schedule was\n"
    "      rejected or a file is faulty (empty, binary), 2 for usage errors or a file that cannot\n"
    "      be read.\n";

namespace {

// Labels the schedules a block at a time on the threads, while the next block is read, and puts
// them into the table in the order they were read, so that classes are numbered as they appear.
class BlockLabeller {
public:
    BlockLabeller(ClassTable& table, int jobs) : table_(table), jobs_(jobs) {}
    BlockLabeller(const BlockLabeller&) = delete;
    BlockLabeller& operator=(const BlockLabeller&) = delete;
    ~BlockLabeller() { Finish(); }

    void Add(const ScheduleSource& source, const Schedule& schedule)
    {
        reading_.sources.push_back(source);
        reading_.schedules.push_back(schedule);
        if (reading_.schedules.size() == BlockSize) HandOn();
    }

    void Finish()
    {
        HandOn();
        Collect();
    }

    std::int64_t Labelled() const { return labelled_; }

private:
    static constexpr std::size_t BlockSize = 4096;
    struct Block {
        std::vector<ScheduleSource> sources;
        std::vector<Schedule> schedules;
        std::vector<LabelledGraph> forms;
    };

    void HandOn()
    {
        Collect();
        std::swap(reading_, labelling_);
        labelling_.forms.clear();
        if (labelling_.schedules.empty()) return;
        worker_ = std::thread([this] { labelling_.forms = LabelSchedules(labelling_.schedules, jobs_); });
    }

    void Collect()
    {
        if (!worker_.joinable()) return;
        worker_.join();
        for (std::size_t i = 0; i < labelling_.schedules.size(); ++i) {
            table_.Add(labelling_.sources[i], labelling_.schedules[i], labelling_.forms[i]);
        }
        labelled_ += static_cast<std::int64_t>(labelling_.schedules.size());
        labelling_.sources.clear();
        labelling_.schedules.clear();
    }

    ClassTable& table_;
    const int jobs_;
    Block reading_, labelling_;
    std::thread worker_;
    std::int64_t labelled_ = 0;
};

}  // namespace

int RunClassify(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv, 2, {{"--jobs"}, {"--members", "--json"}, true});
    if (arguments.plain.empty()) throw UsageError("name at least one solution file");
    ClassTable table(arguments.Has("--members") || arguments.Has("--json"));  // both list the members
    ClassReportOptions report;
    report.members = arguments.Has("--members");
    report.json = arguments.Has("--json");
    BlockLabeller labeller(table, JobsOption(arguments));
    ProgressLine progress;
    const auto start = std::chrono::steady_clock::now();
    std::int64_t read = 0;
    bool allRead = true;
    for (const std::string& file : arguments.plain) {
        const int fileIndex = table.AddFile(file);
        const FileCounts counts = ReadScheduleFile(file, stderr, [&](const ScheduleRecord& record) {
            if (++read % 65536 == 0) {
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                progress.Show("Schedules read  " + Grouped(read) + "    " +
                              Grouped(static_cast<double>(read) / seconds) + " a second");
            }
            if (const auto fault = ScheduleFault(record.lines)) {
                progress.Clear();
                ++report.rejected;
                ReportScheduleFault(stderr, file, record, *fault);
                return;
            }
            labeller.Add({fileIndex, record.number}, *ScheduleFromLines(record.lines));
        });
        report.rejected += counts.rejected;
        report.faults += counts.fileFaults;
        allRead = allRead && counts.readable;
    }
    labeller.Finish();
    progress.Clear();
    PrintClassReport(stdout, table, report);
    if (!allRead) return 2;
    return report.rejected + report.faults == 0 ? 0 : 1;
}
