// "schoolgirls search": the window's search, headless, with its log on standard output.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/SaveTarget.h"
#include "cli/StopSignals.h"
#include "graph_search/ParallelSearch.h"
#include "graph_search/UTGraphSearch.h"
#include "solutions/SolutionFile.h"
#include "solutions/SolutionStore.h"

const char* const SearchUsage =
    "  search [--limit N] [--jobs N] [--save FILE] [--quiet]\n"
    "      Runs the search, printing each schedule's log entries as it is found and a summary at\n"
    "      the end. --limit N stops after the N-th schedule; --jobs N searches on N threads\n"
    "      (default: the number of cores) with the same schedules, counts and summary as on one;\n"
    "      --save FILE writes the schedules found to FILE when the search ends; --quiet prints\n"
    "      only the summary.\n";

namespace {

struct SearchEnd {
    bool stopped;
    std::int64_t nodesSearched;
};

// Schedules are numbered in 32 bits, as the window numbers them.
constexpr std::int64_t MaxSchedules = 2147483647;

std::string Summary(bool stopped, std::int32_t schedules, std::int64_t nodes)
{
    return std::string(stopped ? "Search stopped: " : "Search exhausted: ") + std::to_string(schedules) +
           (schedules == 1 ? " schedule" : " schedules") + " found, " + Grouped(nodes) + " nodes searched";
}

// The search on one thread: the window's own, with its progress report.
SearchEnd SearchHere(TGraphList& graph,
                     const std::function<bool(const std::vector<std::string>&, std::int64_t)>& onSchedule)
{
    ProgressLine progress;
    graph.OnProgress = [&progress](const std::string& text) { progress.Show(text); };
    graph.SearchSolutions([&] {
        progress.Clear();
        if (!onSchedule(graph.PathNames(), graph.NodesSearched)) graph.StopSearch = true;
    });
    return {graph.StopSearch, graph.NodesSearched};
}

SearchEnd SearchOnCores(TGraphList& graph, int jobs,
                        const std::function<bool(const std::vector<std::string>&, std::int64_t)>& onSchedule)
{
    int start = 0;
    const SearchTables& tables = graph.PrepareSearch(start);
    std::vector<std::string> names(schoolgirls::PathTriples);
    const ParallelSearchEnd end =
        SearchOnThreads(tables, start, jobs, graph.StopSearch, [&](const SchedulePath& path, std::int64_t nodes) {
            for (std::size_t p = 0; p < path.size(); ++p) names[p] = graph.Strings(path[p]);
            return onSchedule(names, nodes);
        });
    return {end.stopped, end.nodesSearched};
}

}  // namespace

int RunSearch(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv, 2, {{"--limit", "--save", "--jobs"}, {"--quiet"}, false});
    const std::optional<std::int64_t> limit = arguments.PositiveValue("--limit", MaxSchedules);
    const int jobs = JobsOption(arguments);
    const bool quiet = arguments.Has("--quiet");

    SaveTarget save(arguments);
    if (save.Failed()) return 1;

    TGraphList graph;
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    const StopSignals signals(graph.StopSearch);
    const TLogAppender print = quiet ? TLogAppender([](const std::string&) {}) : TLogAppender(PrintEntry);
    const auto onSchedule = [&](const std::vector<std::string>& path, std::int64_t nodes) {
        store.ReportSolution(path, nodes, print);
        return FlushOutput() && !(limit && store.SolutionCount >= *limit);
    };
    store.StartSearch();
    const SearchEnd end = jobs == 1 ? SearchHere(graph, onSchedule) : SearchOnCores(graph, jobs, onSchedule);

    WriteSolutionBlocks(store, [&save](std::string_view block) { save.Write(block); });
    const bool saved = save.Commit();
    std::printf("%s\n", Summary(end.stopped, store.SolutionCount, end.nodesSearched).c_str());
    return StopSignals::ExitStatus(saved ? 0 : 1);
}
