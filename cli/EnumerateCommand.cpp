// "schoolgirls enumerate": every schedule whose day 1 is ABC DEF GHI JKL MNO, each exactly once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/Arguments.h"
#include "cli/ClassReport.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/SaveTarget.h"
#include "cli/StopSignals.h"
#include "enumeration/ParallelEnumeration.h"
#include "isomorphism/ClassTable.h"
#include "solutions/SolutionFile.h"

const char* const EnumerateUsage =
    "  enumerate [--adg] [--with-day TRIPLES] [--jobs N] [--save FILE] [--classify] [--quiet]\n"
    "      Prints every schedule whose day 1 is ABC DEF GHI JKL MNO, each exactly once, days 2 to 7\n"
    "      in ascending order of their A triple, as search prints them. --adg: only those whose\n"
    "      day 2 begins with ADG; --with-day ADG,BEJ,CFM,HKN,ILO: only those that have this day.\n"
    "      --jobs N splits the work across N threads (default: the number of cores); the output is\n"
    "      the same whatever N is. --classify ends with the class table of classify.\n";

namespace {

// A day from "ADG,BEJ,CFM,HKN,ILO": five triples of girls A to O with every girl once, no pair of
// day 1, sorted into rows ascending.
Day ParseDay(const std::string& text)
{
    const UsageError bad(
        "--with-day needs five triples such as ADG,BEJ,CFM,HKN,ILO that share no pair with day 1, not '" + text + "'");
    if (text.size() != 19) throw bad;
    Day day{};
    int seen = 0;
    for (std::size_t t = 0; t < day.size(); ++t) {
        if (t > 0 && text[4 * t - 1] != ',') throw bad;
        int groups = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int girl = schoolgirls::GirlOf(text[4 * t + k]);
            if (girl < 0 || (seen >> girl & 1) != 0 || (groups >> schoolgirls::DayOneGroup(girl) & 1) != 0) throw bad;
            seen |= 1 << girl;
            groups |= 1 << schoolgirls::DayOneGroup(girl);
            day[t][k] = static_cast<std::uint8_t>(girl);
        }
        std::sort(day[t].begin(), day[t].end());
    }
    std::sort(day.begin(), day.end());
    return day;
}

}  // namespace

int RunEnumerate(int argc, char** argv)
{
    const Arguments arguments =
        ParseArguments(argc, argv, 2, {{"--jobs", "--save", "--with-day"}, {"--adg", "--classify", "--quiet"}, false});
    DayCompletion::Part part;
    part.adg = arguments.Has("--adg");
    if (const auto day = arguments.Value("--with-day")) part.fixedDay = ParseDay(*day);
    ParallelOptions options;
    options.jobs = JobsOption(arguments);
    options.canonicalize = arguments.Has("--classify");
    const bool quiet = arguments.Has("--quiet");
    SaveTarget save(arguments);
    if (save.Failed()) return 1;

    std::atomic<bool> stop{false};
    const StopSignals signals(stop);
    ProgressLine progress;
    ClassTable table(false);
    const int file = table.AddFile(arguments.Value("--save").value_or("enumeration"));
    const DayCompletion completion;
    const auto start = std::chrono::steady_clock::now();
    std::int32_t found = 0;
    std::int64_t nodesBefore = 0;
    bool complete = true;
    RunInOrder(completion, part, options, stop, [&](ChunkResult& chunk) {
        if (!quiet) progress.Clear();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (std::size_t i = 0; i < chunk.schedules.size(); ++i) {
            ++found;
            if (!quiet || save.Wanted()) {
                const TScheduleLines lines = LinesOf(chunk.schedules[i]);
                if (!quiet) LogSchedule(found, nodesBefore + chunk.nodesAt[i], seconds, lines, PrintEntry);
                save.Write(SolutionBlock(found, lines));
            }
            if (options.canonicalize) table.Add({file, found}, chunk.schedules[i], chunk.canonical[i]);
        }
        nodesBefore += chunk.nodes;
        complete = chunk.complete;
        if (!FlushOutput()) stop = true;
        progress.Show("Schedules found  " + Grouped(found) + "    Nodes searched  " + Grouped(nodesBefore));
    });
    progress.Clear();

    const bool saved = save.Commit();
    const char* which = part.fixedDay ? "with day 1 ABC DEF GHI JKL MNO and the day given"
                        : part.adg    ? "with day 1 ABC DEF GHI JKL MNO and day 2 beginning ADG"
                                      : "with day 1 ABC DEF GHI JKL MNO";
    if (options.canonicalize) PrintClassReport(stdout, table, {});
    std::printf("Enumeration %s: %s schedules %s, %s nodes searched\n", complete ? "complete" : "stopped",
                Grouped(found).c_str(), which, Grouped(nodesBefore).c_str());
    return StopSignals::ExitStatus(saved ? 0 : 1);
}
