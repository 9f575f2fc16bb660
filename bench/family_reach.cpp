// Which Kirkman triple systems the constructions reach: for each N = 3 (mod 6) up to a limit, whether
// Construct gives all (N - 1) / 2 rounds in threes, checked here by a plain count (everyone once a
// round, every pair once in all), by which construction, and how long it takes:
// family_reach [--up-to N] (default 999).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "families/Constructions.h"

namespace {

// Whether every round holds everyone once, in threes, and every pair meets exactly once.
bool IsKirkman(const Plan& plan, int people)
{
    if (plan.people != people || plan.RoundCount() != (people - 1) / 2) return false;
    const std::size_t n = static_cast<std::size_t>(people);
    std::vector<char> met(n * n, 0);
    for (const std::vector<int>& round : plan.rounds) {
        if (round.size() != n) return false;
        std::vector<char> seen(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const int p = round[i];
            if (p < 0 || p >= people || seen[static_cast<std::size_t>(p)]++) return false;
        }
        for (std::size_t t = 0; t < n; t += 3) {
            for (std::size_t i = t; i < t + 3; ++i) {
                for (std::size_t j = i + 1; j < t + 3; ++j) {
                    const std::size_t a = static_cast<std::size_t>(round[i]), b = static_cast<std::size_t>(round[j]);
                    if (met[a * n + b]++ || met[b * n + a]++) return false;
                }
            }
        }
    }
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            if (a != b && !met[a * n + b]) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int upTo = 999;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--up-to") == 0) upTo = std::atoi(argv[i + 1]);
    }
    std::vector<int> missed;
    double slowest = 0, total = 0;
    int reached = 0;
    std::printf("%6s %7s %10s   %s\n", "people", "rounds", "seconds", "construction");
    for (int people = 9; people <= upTo; people += 6) {
        const int rounds = (people - 1) / 2;
        const auto start = std::chrono::steady_clock::now();
        const auto built = Construct(people, 3, rounds);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        if (seconds > slowest) slowest = seconds;
        const bool kirkman = built && IsKirkman(built->plan, people);
        if (kirkman) {
            ++reached;
        } else {
            missed.push_back(people);
        }
        std::printf("%6d %7d %10.4f   %s\n", people, rounds, seconds,
                    !built    ? "none"
                    : kirkman ? built->method.c_str()
                              : "NOT A KIRKMAN SYSTEM");
        std::fflush(stdout);
    }
    std::printf("\nreached %d of %d orders up to %d, each checked, in %.2f s (the slowest %.3f s); not reached:",
                reached, reached + static_cast<int>(missed.size()), upTo, total, slowest);
    for (const int people : missed) std::printf(" %d", people);
    std::printf("\n");
    return 0;
}
