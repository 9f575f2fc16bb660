// Measures the exhaustive search on a table of instances g-s-w (g groups of s for w rounds): its verdict,
// its steps and its time on one core. exhaustive_bench [--steps N] [--only G-S-W,...] (default 2,000,000,000
// steps a case and the whole table).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "searches/ExhaustiveSearch.h"

namespace {

struct Instance {
    int groups, size, rounds;
    const char* known;  // what is known of it, in words
};

const char* Verdict(ExhaustiveOutcome::Kind kind)
{
    return kind == ExhaustiveOutcome::Found        ? "found"
           : kind == ExhaustiveOutcome::NoneExists ? "none exists"
                                                   : "gave up";
}

}  // namespace

int main(int argc, char** argv)
{
    std::int64_t steps = 2000000000;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--steps") == 0) steps = std::atoll(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) only = "," + std::string(argv[i + 1]) + ",";
    }
    const std::vector<Instance> table = {
        {5, 4, 6, "none (5-4-6)"}, {4, 3, 5, "none (no NKTS(12))"}, {2, 3, 2, "none (g < s)"}, {3, 3, 4, "AG(2, 3)"},
        {4, 3, 4, "exists"},       {3, 2, 5, "round robin"},        {4, 2, 7, "round robin"},  {5, 4, 5, "exists"},
        {6, 6, 3, "exists"},       {4, 4, 5, "AG(2, 4)"},           {5, 5, 6, "AG(2, 5)"},     {5, 3, 7, "KTS(15)"},
        {7, 3, 4, "exists"},       {6, 3, 8, "NKTS(18)"},           {6, 4, 7, "exists"},       {6, 5, 7, "none"},
        {6, 6, 4, "none (Euler)"},
    };
    std::printf("%-8s %-20s %-12s %14s %10s\n", "g-s-w", "known", "verdict", "steps", "seconds");
    for (const Instance& instance : table) {
        const std::string name = std::to_string(instance.groups) + "-" + std::to_string(instance.size) + "-" +
                                 std::to_string(instance.rounds);
        if (!only.empty() && only.find("," + name + ",") == std::string::npos) continue;
        const auto start = std::chrono::steady_clock::now();
        const ExhaustiveOutcome outcome =
            ExhaustivePlan(instance.groups * instance.size, instance.size, instance.rounds, steps, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-8s %-20s %-12s %14lld %10.3f\n", name.c_str(), instance.known, Verdict(outcome.kind),
                    static_cast<long long>(outcome.steps), seconds);
        std::fflush(stdout);
    }
    return 0;
}
