// Which shapes each construction family builds: family_table [--most N] [--sizes A-B] prints, for
// every family, the people N (up to --most, default 300) and group sizes S (--sizes, default 2-10)
// for which it builds the most rounds it applies to with nobody meeting twice, with those rounds
// and the slowest build; each plan is checked by a plain count before it is listed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "families/Families.h"

namespace {

// Whether every round splits everyone once and no pair meets twice, counted plainly.
bool NobodyMeetsTwice(const Plan& plan)
{
    std::vector<char> met(static_cast<std::size_t>(plan.people) * static_cast<std::size_t>(plan.people), 0);
    for (const auto& round : plan.rounds) {
        std::vector<char> seen(static_cast<std::size_t>(plan.people), 0);
        std::size_t first = 0;
        for (const int size : plan.groupSizes) {
            for (std::size_t i = first; i < first + static_cast<std::size_t>(size); ++i) {
                if (round[i] < 0 || round[i] >= plan.people || seen[static_cast<std::size_t>(round[i])]++) return false;
                for (std::size_t j = first; j < i; ++j) {
                    char& pair = met[static_cast<std::size_t>(round[i]) * static_cast<std::size_t>(plan.people) +
                                     static_cast<std::size_t>(round[j])];
                    if (pair++ != 0) return false;
                    met[static_cast<std::size_t>(round[j]) * static_cast<std::size_t>(plan.people) +
                        static_cast<std::size_t>(round[i])] = 1;
                }
            }
            first += static_cast<std::size_t>(size);
        }
        if (first != round.size()) return false;
    }
    return true;
}

int CountingBound(int people, int size) { return (people - 1) / (size - 1); }

}  // namespace

int main(int argc, char** argv)
{
    int most = 300, smallest = 2, largest = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--most") == 0) most = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--sizes") == 0) std::sscanf(argv[i + 1], "%d-%d", &smallest, &largest);
    }
    for (const Family* family : Families()) {
        std::string built;
        double slowest = 0;
        for (int size = smallest; size <= largest; ++size) {
            // Every N: a family of groups of two sizes applies where the size does not divide it.
            for (int people = 2 * size; people <= most; ++people) {
                if (!GroupSizes(people, size)) continue;
                int rounds = CountingBound(people, size);
                while (rounds > 0 && !family->applies(people, size, rounds)) --rounds;
                if (rounds == 0) continue;
                const auto start = std::chrono::steady_clock::now();
                const Deadline deadline{nullptr, start + std::chrono::seconds(2)};
                const auto plan = family->build(people, size, rounds, deadline);
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (!plan || plan->RoundCount() != rounds || !NobodyMeetsTwice(*plan)) continue;
                slowest = std::max(slowest, seconds);
                built += (built.empty() ? "" : ", ") + std::to_string(people) + "-" + std::to_string(size) + "-" +
                         std::to_string(rounds);
            }
        }
        std::printf("%s (slowest %.3f s): %s\n\n", family->name, slowest, built.empty() ? "none" : built.c_str());
        std::fflush(stdout);
    }
    return 0;
}
