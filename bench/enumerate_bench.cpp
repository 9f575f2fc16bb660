// Measures the enumeration of the schedules with day 1 fixed: schedules per second on one thread and
// on several, and against the plain exact cover, side by side in one run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "bench/PlainExactCover.h"
#include "enumeration/ParallelEnumeration.h"

namespace {

struct Run {
    std::int64_t schedules = 0;
    double seconds = 0;
    double Rate() const { return static_cast<double>(schedules) / seconds; }
};

Run Enumerate(const DayCompletion& completion, const DayCompletion::Part& part, int jobs)
{
    Run run;
    const std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    RunInOrder(completion, part, {jobs, false}, stop,
               [&](ChunkResult& chunk) { run.schedules += static_cast<std::int64_t>(chunk.schedules.size()); });
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

Run Plain(std::int64_t limit)
{
    Run run;
    const auto start = std::chrono::steady_clock::now();
    run.schedules = PlainExactCoverSchedules([&] { return ++run.schedules < limit; });
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

void Print(const char* label, const Run& run)
{
    std::printf("%-28s %9lld schedules  %8.2f s  %9.0f schedules/s\n", label, static_cast<long long>(run.schedules),
                run.seconds, run.Rate());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    bool all = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::int64_t plain = 20000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0) {
            all = true;
        } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
            jobs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--plain") == 0 && i + 1 < argc) {
            plain = std::atoll(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "Usage: enumerate_bench [--all] [--jobs N] [--plain COUNT]\n"
                         "  the schedules whose day 2 begins with ADG (--all: every schedule with day 1 fixed) on\n"
                         "  one thread and on N (default: every core); then the plain exact cover to COUNT\n"
                         "  schedules (default 20000; 0 leaves it out) beside the enumeration to as many.\n");
            return 2;
        }
    }
    const DayCompletion completion;
    DayCompletion::Part part;
    part.adg = !all;
    const Run one = Enumerate(completion, part, 1);
    Print("enumeration, 1 thread", one);
    if (jobs > 1) {
        const Run many = Enumerate(completion, part, jobs);
        char label[64];
        std::snprintf(label, sizeof label, "enumeration, %d threads", jobs);
        Print(label, many);
        std::printf("speed-up %.2f on %d threads: %.2f of %d times one thread's rate\n", many.Rate() / one.Rate(), jobs,
                    many.Rate() / one.Rate() / jobs, jobs);
    }
    if (plain > 0) {
        const Run baseline = Plain(plain);
        Print("plain exact cover, 1 thread", baseline);
        std::printf("the enumeration is %.1f times as fast as the plain exact cover\n", one.Rate() / baseline.Rate());
    }
    return 0;
}
