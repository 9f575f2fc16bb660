// Measures classification: random renamings of the first schedules the search finds, written in the
// solution-file format, then read, validated and sorted into classes as "schoolgirls classify" does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "graph_search/UTGraphSearch.h"
#include "isomorphism/ClassTable.h"
#include "solutions/SolutionFile.h"
#include "solutions/SolutionReader.h"
#include "solutions/Validator.h"

namespace {

std::vector<Schedule> FoundSchedules(int count)
{
    std::vector<Schedule> found;
    TGraphList graph;
    graph.SearchSolutions([&] {
        TScheduleLines lines;
        for (const char* day : {"ABC", "DEF", "GHI", "JKL", "MNO"}) lines.Add(day);
        for (const std::string& name : graph.PathNames()) lines.Add(name);
        found.push_back(*ScheduleFromLines(lines));
        if (static_cast<int>(found.size()) >= count) graph.StopSearch = true;
    });
    return found;
}

Schedule Renamed(const Schedule& schedule, std::mt19937& random)
{
    std::array<std::uint8_t, schoolgirls::Girls> rename{};
    std::iota(rename.begin(), rename.end(), std::uint8_t{0});
    std::shuffle(rename.begin(), rename.end(), random);
    Schedule renamed = schedule;
    for (auto& triple : renamed.triples) {
        for (auto& girl : triple) girl = rename[girl];
        std::sort(triple.begin(), triple.end());
    }
    return renamed;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const char* writeTo = argc > 2 ? argv[2] : nullptr;
    std::mt19937 random(1850);
    const std::vector<Schedule> found = FoundSchedules(60);
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += SolutionBlock(n, LinesOf(Renamed(found[static_cast<std::size_t>(n) % found.size()], random)));
    if (writeTo != nullptr) std::ofstream(writeTo, std::ios::binary) << text;

    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(text);
    SolutionReader reader(in, "bench", nullptr);
    ClassTable table;
    const int file = table.AddFile("bench");
    ScheduleRecord record;
    while (reader.Next(record)) {
        if (!ScheduleFault(record.lines)) table.Add({file, record.number}, *ScheduleFromLines(record.lines));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("classified %lld schedules into %zu classes in %.3f s: %.0f schedules/s\n",
                static_cast<long long>(table.ScheduleCount()), table.Classes().size(), seconds,
                static_cast<double>(table.ScheduleCount()) / seconds);
    return 0;
}
