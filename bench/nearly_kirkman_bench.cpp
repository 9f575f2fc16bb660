// Times the nearly Kirkman systems in all (N - 2) / 2 rounds: nearly_kirkman_bench [FIRST LAST] (18 to 150).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "families/Constructions.h"

int main(int argc, char** argv)
{
    const int first = argc > 2 ? std::atoi(argv[1]) : 18, last = argc > 2 ? std::atoi(argv[2]) : 150;
    double total = 0, slowest = 0;
    for (int people = first; people <= last; people += 6) {
        const auto start = std::chrono::steady_clock::now();
        const auto built = Construct(people, 3, people / 2 - 1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        if (seconds > slowest) slowest = seconds;
        if (built) {
            std::printf("%4d people  %7.3f s  %2d rounds, %lld repeats  %s\n", people, seconds,
                        built->plan.RoundCount(), static_cast<long long>(RepeatedMeetings(built->plan)),
                        built->method.c_str());
        } else {
            std::printf("%4d people  %7.3f s  no construction\n", people, seconds);
        }
    }
    std::printf("total %.3f s, slowest %.3f s\n", total, slowest);
}
