// Recording a schedule found: its number, its statistics, its days, the stored copy and its verdict.
#include "solutions/SolutionStore.h"

#include <cstdio>

#include "platform/HighResCounter.h"
#include "platform/NumberFormat.h"
#include "solutions/Validator.h"

const char* const DayOneEntry = "[ABC,DEF,GHI,JKL,MNO]";
const char* const ValidEntry = "Validated";
const char* const InvalidEntry = "Invalid!!!!!!!!!!!!!";

namespace {
using schoolgirls::TriplesPerDay;
const char* const DayOneTriples[] = {"ABC", "DEF", "GHI", "JKL", "MNO"};
}  // namespace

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

void SolutionStore::ReportSolution(const std::vector<std::string>& pathNames, std::int64_t nodesSearched,
                                   const TLogAppender& appendEntry)
{
    const std::int32_t n = ++SolutionCount;
    if (static_cast<std::int64_t>(Solutions.size()) <= n) GrowSolutions(GrowBy);
    TScheduleLines& stored = *Solutions[static_cast<std::size_t>(n - 1)];

    appendEntry(SolutionNumberEntry(n));
    const double seconds =
        static_cast<double>(platform::CounterValue() - StartCount) / static_cast<double>(CounterFrequency);
    appendEntry(StatisticsEntry(nodesSearched, seconds));
    appendEntry(DayOneEntry);
    for (const char* triple : DayOneTriples) stored.Add(triple);

    // A day's entry as soon as its five triples are stored; an incomplete last day is only stored.
    for (std::size_t p = 0; p < pathNames.size(); ++p) {
        stored.Add(pathNames[p]);
        if (p % TriplesPerDay == TriplesPerDay - 1) appendEntry(DayEntry(stored, stored.Count() - TriplesPerDay));
    }
    appendEntry(ValidateSolution(stored) ? ValidEntry : InvalidEntry);
    appendEntry("");
}

std::string DayEntry(const TScheduleLines& lines, int first)
{
    std::string day = "[";
    const int end = first + TriplesPerDay;
    for (int p = first; p < end; ++p) day.append(lines.Strings(p)).append(p + 1 < end ? "," : "]");
    return day;
}

void LogSchedule(std::int32_t number, std::int64_t nodesSearched, double seconds, const TScheduleLines& lines,
                 const TLogAppender& appendEntry)
{
    appendEntry(SolutionNumberEntry(number));
    appendEntry(StatisticsEntry(nodesSearched, seconds));
    for (int first = 0; first + TriplesPerDay <= lines.Count(); first += TriplesPerDay)
        appendEntry(DayEntry(lines, first));
    appendEntry(ValidateSolution(lines) ? ValidEntry : InvalidEntry);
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
           platform::FormatNumber(nodes / seconds, 10, separator) +
           " nodes/sec, Time: " + platform::FormatNumber(seconds, 5, separator) + " secs";
}

std::string StatisticsEntry(std::int64_t nodesSearched, double seconds)
{
    return StatisticsEntry(nodesSearched, seconds, platform::ThousandsSeparator());
}
