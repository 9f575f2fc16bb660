// The schedules of a search as lists of 35 triple names, and the eleven log entries of each one found.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graph_search/ScheduleShape.h"

using TLogAppender = std::function<void(const std::string& entry)>;

class SolutionStore {
public:
    static constexpr int InitialLists = 10;
    static constexpr int GrowBy = 50;

    // Entry k holds schedule k + 1 of the current search; every entry from SolutionCount on is empty.
    std::vector<std::unique_ptr<TScheduleLines>> Solutions;
    std::int32_t SolutionCount = 0;
    std::int64_t StartCount = 0;
    std::int64_t CounterFrequency = 1;

    // Appends count new, empty lists; the lists already there are not touched.
    void GrowSolutions(std::int32_t count);

    // Empties every list (the array keeps its length), counts from 0 and reads the counter.
    void StartSearch();

    // Numbers and stores the schedule whose days 2 to 7 are pathNames, found after nodesSearched
    // steps; validates the stored copy and hands its eleven log entries to appendEntry, one at a time.
    void ReportSolution(const std::vector<std::string>& pathNames, std::int64_t nodesSearched,
                        const TLogAppender& appendEntry);
};

// "Soluton # %3d ".
std::string SolutionNumberEntry(std::int32_t number);

// "[ADG,BEJ,CFM,HKN,ILO]": the five triples of a day from first on.
std::string DayEntry(const TScheduleLines& lines, int first);

// The eleven log entries of a schedule that is not kept in a store: number, statistics, the seven
// days, the validator's verdict and an empty entry.
void LogSchedule(std::int32_t number, std::int64_t nodesSearched, double seconds, const TScheduleLines& lines,
                 const TLogAppender& appendEntry);

// "Nodes searched  %10.0n    Rate %10.0n nodes/sec, Time: %5.0n secs".
std::string StatisticsEntry(std::int64_t nodesSearched, double seconds, std::string_view separator);
std::string StatisticsEntry(std::int64_t nodesSearched, double seconds);

extern const char* const DayOneEntry;   // "[ABC,DEF,GHI,JKL,MNO]"
extern const char* const ValidEntry;    // "Validated"
extern const char* const InvalidEntry;  // "Invalid!!!!!!!!!!!!!"
