// Measures what a stop keeps: for each instance, a whole run of one second beside runs of a minute
// stopped after 3 and after 8 seconds, side by side in one run: anytime_bench [--jobs J] [--only N]
// (default 4 jobs; --only runs the instances whose name has N). By rounds with nobody meeting twice
// where the rounds are not given, by repeats where they are; under rules, a plan that breaks a hard
// rule is worse than any that keeps them all.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "planning/Planner.h"

namespace {

struct Instance {
    std::string name;
    int people = 0, size = 0, rounds = 0;  // rounds 0: as many as can be found
    std::vector<std::vector<int>> apart;   // under rules when not empty
};

// What a plan is worth, larger is better: its rounds where the rounds were not given, else the
// fewest repeats; a broken hard rule below everything.
struct Worth {
    bool kept = true;
    std::int64_t figure = 0;  // rounds, or minus the repeats
    bool operator<(const Worth& other) const { return kept != other.kept ? !kept : figure < other.figure; }
};

Worth Planned(const Instance& instance, double seconds, double stopAfter, int jobs)
{
    std::atomic<bool> stop{false};
    RunOptions options;
    options.seconds = seconds;
    options.jobs = jobs;
    options.stop = &stop;
    std::thread stopper;
    std::atomic<bool> finished{false};
    if (stopAfter > 0) {
        stopper = std::thread([&] {
            const auto at = std::chrono::steady_clock::now() + std::chrono::duration<double>(stopAfter);
            while (!finished && std::chrono::steady_clock::now() < at)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stop = true;
        });
    }
    Worth worth;
    PlanRules rules = RulesOfShape(instance.people, instance.size, instance.rounds > 0 ? instance.rounds : 1000);
    rules.apart = instance.apart;
    const PlanReport report = MakePlan({rules, instance.rounds == 0}, options);
    worth.kept = HardRulesBroken(report.broken).empty();
    worth.figure = instance.rounds > 0 ? -report.count.repeats : report.Rounds();
    finished = true;
    if (stopper.joinable()) stopper.join();
    return worth;
}

std::string Shown(const Worth& worth, bool roundsGiven)
{
    if (!worth.kept) return "broken";
    return roundsGiven ? std::to_string(-worth.figure) + " repeats" : std::to_string(worth.figure) + " rounds";
}

}  // namespace

int main(int argc, char** argv)
{
    int jobs = 4;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--jobs") == 0) jobs = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    const std::vector<std::vector<int>> apart = {{0, 1, 2, 3, 4}, {5, 6, 7}, {8, 9}};
    const std::vector<Instance> instances = {
        {"60 in sixes", 60, 6, 0, {}},
        {"120 in fours", 120, 4, 0, {}},
        {"45 in fives", 45, 5, 0, {}},
        {"60 in sixes, 10 rounds", 60, 6, 10, {}},
        {"36 in sixes, 4 rounds", 36, 6, 4, {}},
        {"1,000 in fours, 60 rounds", 1000, 4, 60, {}},
        {"30 in threes, sets kept apart", 30, 3, 0, apart},
        {"30 in threes, sets kept apart, 12 rounds", 30, 3, 12, apart},
    };
    std::printf("%-42s %-14s %-14s %-14s %s\n", "instance", "1 s", "stop at 3 s", "stop at 8 s", "kept");
    for (const Instance& instance : instances) {
        if (!only.empty() && instance.name.find(only) == std::string::npos) continue;
        const Worth whole = Planned(instance, 1, 0, jobs);
        const Worth at3 = Planned(instance, 60, 3, jobs), at8 = Planned(instance, 60, 8, jobs);
        const bool given = instance.rounds > 0;
        std::printf("%-42s %-14s %-14s %-14s %s\n", instance.name.c_str(), Shown(whole, given).c_str(),
                    Shown(at3, given).c_str(), Shown(at8, given).c_str(),
                    at3 < whole || at8 < whole ? "LESS than the whole run of 1 s" : "at least as much");
        std::fflush(stdout);
    }
    return 0;
}
