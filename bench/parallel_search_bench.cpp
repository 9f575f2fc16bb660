// Measures "schoolgirls search --jobs N" against --jobs 1: the whole search (or the first schedules)
// on one thread, then on 2, 4, 8 and all cores, in one run, with the wall time of each and its speed
// as a multiple of the one-thread run's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "graph_search/ParallelSearch.h"
#include "graph_search/UTGraphSearch.h"

namespace {

struct Run {
    std::int64_t steps = 0;
    long schedules = 0;
    double seconds = 0;
};

Run Measure(int jobs, long limit)
{
    TGraphList graph;
    Run run;
    const auto begin = std::chrono::steady_clock::now();
    if (jobs == 1) {
        graph.SearchSolutions([&] {
            if (++run.schedules == limit) graph.StopSearch = true;
        });
        run.steps = graph.NodesSearched;
    } else {
        int start = 0;
        const SearchTables& tables = graph.PrepareSearch(start);
        const ParallelSearchEnd end =
            SearchOnThreads(tables, start, jobs, graph.StopSearch,
                            [&](const SchedulePath&, std::int64_t) { return ++run.schedules != limit; });
        run.steps = end.nodesSearched;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    long limit = 0;
    if (argc == 3 && std::strcmp(argv[1], "--schedules") == 0) {
        limit = std::atol(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "Usage: parallel_search_bench [--schedules N]   (default: the whole search)\n");
        return 2;
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<int> jobs = {1, 2, 4, 8};
    if (cores > 8) jobs.push_back(cores);
    double one = 0;
    std::int64_t steps = 0;
    for (const int n : jobs) {
        const Run run = Measure(n, limit);
        if (n == 1) {
            one = run.seconds;
            steps = run.steps;
        }
        std::printf("--jobs %-3d %5ld schedules  %14lld steps  %8.3f s  %6.2f times the speed of --jobs 1%s\n", n,
                    run.schedules, static_cast<long long>(run.steps), run.seconds, one / run.seconds,
                    run.steps == steps ? "" : "  (step counts differ!)");
    }
    return 0;
}
