// Recording a schedule found: its number, its statistics, its days, the stored copy and its verdict.
#include "solutions/SolutionStore.h"

#include <cstdio>

#include "graph_search/UTGraphSearch.h"
#include "platform/HighResCounter.h"
#include "platform/NumberFormat.h"
#include "solutions/Validator.h"

const char* const DayOneEntry = "[ABC,DEF,GHI,JKL,MNO]";
const char* const ValidEntry = "Validated";
const char* const InvalidEntry = "Invalid!!!!!!!!!!!!!";

namespace {
const char* const DayOneTriples[] = {"ABC", "DEF", "GHI", "JKL", "MNO"};
}

void SolutionStore::GrowSolutions(std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) Solutions.push_back(std::make_unique<TScheduleLines>());
}

void SolutionStore::StartSearch()
{
    SolutionCount = 0;
    for (auto& list : Solutions) list->Clear();
    CounterFrequency = platform::CounterFrequency();
    StartCount = platform::CounterValue();
}

void SolutionStore::ReportSolution(const TGraphList& graph, const TLogAppender& appendEntry)
{
    const std::int32_t n = ++SolutionCount;
    if (static_cast<std::int64_t>(Solutions.size()) <= n) GrowSolutions(GrowBy);
    TScheduleLines& stored = *Solutions[static_cast<std::size_t>(n - 1)];

    appendEntry(SolutionNumberEntry(n));
    const double seconds =
        static_cast<double>(platform::CounterValue() - StartCount) / static_cast<double>(CounterFrequency);
    appendEntry(StatisticsEntry(graph.NodesSearched, seconds));
    appendEntry(DayOneEntry);
    for (const char* triple : DayOneTriples) stored.Add(triple);

    std::string day = "[";
    for (int p = 0; p < graph.Path.Count(); ++p) {
        const std::string& name = graph.Path.Items(p)->Name;
        day.append(name).append(",");
        stored.Add(name);
        if (p % 5 == 4) {
            day.back() = ']';
            appendEntry(day);
            day = "[";
        }
    }
    appendEntry(ValidateSolution(stored) ? ValidEntry : InvalidEntry);
    appendEntry("");
}

std::string SolutionNumberEntry(std::int32_t number)
{
    char text[32];
    std::snprintf(text, sizeof text, "Soluton # %3d ", number);
    return text;
}

std::string StatisticsEntry(std::int64_t nodesSearched, double seconds, std::string_view separator)
{
    const auto nodes = static_cast<double>(nodesSearched);
    return "Nodes searched  " + platform::FormatNumber(nodes, 10, separator) + "    Rate " +
           platform::FormatNumber(nodes / seconds, 10, separator) + " nodes/sec, Time: " +
           platform::FormatNumber(seconds, 5, separator) + " secs";
}

std::string StatisticsEntry(std::int64_t nodesSearched, double seconds)
{
    return StatisticsEntry(nodesSearched, seconds, platform::ThousandsSeparator());
}
