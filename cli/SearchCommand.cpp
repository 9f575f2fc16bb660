// "schoolgirls search": the window's search, headless, with its log on standard output.
#include <cstdio>
#include <optional>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/SaveTarget.h"
#include "cli/StopSignals.h"
#include "graph_search/UTGraphSearch.h"
#include "solutions/SolutionFile.h"
#include "solutions/SolutionStore.h"

const char* const SearchUsage =
    "  search [--limit N] [--save FILE] [--quiet]\n"
    "      Runs the search, printing each schedule's log entries as it is found and a summary at\n"
    "      the end. --limit N stops after the N-th schedule; --save FILE writes the schedules\n"
    "      found to FILE when the search ends; --quiet prints only the summary.\n";

namespace {

// Schedules are numbered in 32 bits, as the window numbers them.
constexpr std::int64_t MaxSchedules = 2147483647;

std::string Summary(bool stopped, std::int32_t schedules, std::int64_t nodes)
{
    return std::string(stopped ? "Search stopped: " : "Search exhausted: ") + std::to_string(schedules) +
           (schedules == 1 ? " schedule" : " schedules") + " found, " + Grouped(nodes) + " nodes searched";
}

}  // namespace

int RunSearch(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv, 2, {{"--limit", "--save"}, {"--quiet"}, false});
    const std::optional<std::int64_t> limit = arguments.PositiveValue("--limit", MaxSchedules);
    const bool quiet = arguments.Has("--quiet");

    SaveTarget save(arguments);
    if (save.Failed()) return 1;

    TGraphList graph;
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    ProgressLine progress;
    const StopSignals signals(graph.StopSearch);
    graph.OnProgress = [&progress](const std::string& text) { progress.Show(text); };
    const TLogAppender print = quiet ? TLogAppender([](const std::string&) {}) : TLogAppender(PrintEntry);

    store.StartSearch();
    graph.SearchSolutions([&] {
        progress.Clear();
        store.ReportSolution(graph.PathNames(), graph.NodesSearched, print);
        if (!FlushOutput() || (limit && store.SolutionCount >= *limit)) graph.StopSearch = true;
    });
    progress.Clear();

    WriteSolutionBlocks(store, [&save](std::string_view block) { save.Write(block); });
    const bool saved = save.Commit();
    std::printf("%s\n", Summary(graph.StopSearch, store.SolutionCount, graph.NodesSearched).c_str());
    return StopSignals::ExitStatus(saved ? 0 : 1);
}
