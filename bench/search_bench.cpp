// Measures the search: steps per second to a number of schedules or to exhaustion, side by side with
// the same steps taken with no observable state at all, and optionally with the straightforward
// reference search over the same steps.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/StateFreeSearch.h"
#include "graph_search/UTGraphSearch.h"
#include "reference/ReferenceSearch.h"

namespace {

struct Run {
    std::int64_t steps = 0;
    long schedules = 0;
    double seconds = 0;
};

template <class Search>
Run Measure(TGraphList& graph, long limit, Search search)
{
    Run run;
    const auto onSolution = [&] {
        ++run.schedules;
        if (limit > 0 && run.schedules >= limit) graph.StopSearch = true;
    };
    const auto start = std::chrono::steady_clock::now();
    search(onSolution);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.steps = graph.NodesSearched;
    return run;
}

void Print(const char* label, const Run& run)
{
    std::printf("%-10s %8ld schedules  %14lld steps  %9.3f s  %7.2f million steps/s\n", label, run.schedules,
                static_cast<long long>(run.steps), run.seconds, static_cast<double>(run.steps) / run.seconds / 1e6);
}

int Usage()
{
    std::fprintf(stderr,
                 "Usage: search_bench [--schedules N | --exhaust] [--reference] [--repeat R]\n"
                 "  --schedules N  stop after N schedules (default 200)\n"
                 "  --exhaust      run the search to exhaustion\n"
                 "  --reference    also run the straightforward search to the same point\n"
                 "  --repeat R     measure the fast search R times (default 3)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    long limit = 200;
    int repeat = 3;
    bool reference = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--schedules") == 0 && i + 1 < argc) {
            limit = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--exhaust") == 0) {
            limit = 0;
        } else if (std::strcmp(argv[i], "--reference") == 0) {
            reference = true;
        } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (limit < 0 || repeat < 1) return Usage();

    Run best;
    for (int r = 0; r < repeat; ++r) {
        TGraphList graph;
        const Run run = Measure(graph, limit, [&](const auto& onSolution) { graph.SearchSolutions(onSolution); });
        Print("fast", run);
        if (r == 0 || run.seconds < best.seconds) best = run;
    }
    {
        TGraphList graph;
        int start = 0;
        const SearchTables& tables = graph.PrepareSearch(start);
        Run bestFree;
        for (int r = 0; r < repeat; ++r) {
            const auto begin = std::chrono::steady_clock::now();
            const StateFreeRun free = StateFreeSearch(tables, start, limit);
            Run run{free.steps, static_cast<long>(free.schedules),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()};
            Print("state-free", run);
            if (run.steps != best.steps) std::printf("step counts differ!\n");
            if (r == 0 || run.seconds < bestFree.seconds) bestFree = run;
        }
        std::printf("the search takes %.2f times as long as the same steps with no state kept (best runs)\n",
                    best.seconds / bestFree.seconds);
    }
    if (reference) {
        TGraphList graph;
        const Run run =
            Measure(graph, limit, [&](const auto& onSolution) { ReferenceSearch(graph, onSolution, [] {}).Run(); });
        Print("reference", run);
        if (run.steps != best.steps) std::printf("step counts differ!\n");
        std::printf("speed-up of the fast search over the reference: %.1fx\n", run.seconds / best.seconds);
    }
    std::printf("best fast run: %.2f million steps/s, %.3f s\n", static_cast<double>(best.steps) / best.seconds / 1e6,
                best.seconds);
    return 0;
}
