// Shared test helpers: running the search to a number of schedules, and the first schedule it finds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_search/UTGraphSearch.h"
#include "platform/NumberFormat.h"
#include "reference/ReferenceSearch.h"

struct FoundSchedule {
    std::vector<std::string> path;  // the 30 triples of days 2 to 7
    std::int64_t nodesSearched;
};

// Runs the search on graph until it has found limit schedules, and returns them.
inline std::vector<FoundSchedule> SearchSchedules(TGraphList& graph, int limit)
{
    std::vector<FoundSchedule> found;
    graph.Clear();
    graph.SearchSolutions([&] {
        found.push_back({graph.PathNames(), graph.NodesSearched});
        if (static_cast<int>(found.size()) >= limit) graph.StopSearch = true;
    });
    return found;
}

// Splits "ADG BEJ CFM ..." into triples.
inline std::vector<std::string> Triples(const std::string& text)
{
    std::vector<std::string> triples;
    for (std::size_t i = 0; i + 3 <= text.size(); i += 4) triples.push_back(text.substr(i, 3));
    return triples;
}

// Days 2 to 7 of the first schedule that the search reports, at 726409 steps.
inline const std::string FirstSchedule =
    "ADG BEJ CFM HKN ILO AEH BLM CGN DKO FIJ AFK BHO CDL EIN GJM "
    "AIM BGK CEO DJN FHL AJO BFN CIK DHM EGL ALN BDI CHJ EKM FGO";

// Formats numbers with a comma, whatever the locale of the machine running the tests.
inline void UseCommaSeparator()
{
    setenv("LC_ALL", "C", 1);
    platform::RefreshThousandsSeparator();
}

// The search's whole observable state at one moment: the count, the flag, the path's names, and a
// digest of the used flags and the pair matrix.
struct SearchSnapshot {
    std::int64_t nodesSearched;
    bool solutionFound;
    std::string path;
    std::uint64_t digest;
    bool operator==(const SearchSnapshot&) const = default;
};

inline SearchSnapshot TakeSnapshot(const TGraphList& graph)
{
    SearchSnapshot snapshot{graph.NodesSearched, graph.SolutionFound, "", 14695981039346656037ull};
    for (const std::string& name : graph.PathNames()) snapshot.path += name;
    const auto mix = [&](std::uint64_t value) { snapshot.digest = (snapshot.digest ^ value) * 1099511628211ull; };
    for (const std::uint8_t used : graph.Used) mix(used);
    for (const auto& row : PairUsed) {
        for (const bool pair : row) mix(pair ? 1 : 0);
    }
    return snapshot;
}

// Where a search is stopped: in the callback of that schedule, or in that progress report (0: never).
struct StopRule {
    int atSchedule = 0;
    int atProgress = 0;
};

// What can be seen of a search: the state at each schedule and each progress point, in order, and
// the state it ends with.
struct ObservedSearch {
    std::vector<SearchSnapshot> seen;
    SearchSnapshot end;
};

// Runs the search, or the reference search, on a new graph list and watches it.
template <class Run>
ObservedSearch Observe(const StopRule& rule, Run run)
{
    TGraphList graph;
    ObservedSearch observed;
    int schedules = 0, reports = 0;
    const auto onSchedule = [&] {
        observed.seen.push_back(TakeSnapshot(graph));
        if (++schedules == rule.atSchedule) graph.StopSearch = true;
    };
    const auto onProgress = [&] {
        observed.seen.push_back(TakeSnapshot(graph));
        if (++reports == rule.atProgress) graph.StopSearch = true;
    };
    run(graph, onSchedule, onProgress);
    observed.end = TakeSnapshot(graph);
    return observed;
}

inline ObservedSearch ObserveFastSearch(const StopRule& rule)
{
    return Observe(rule, [](TGraphList& graph, const auto& onSchedule, const auto& onProgress) {
        graph.OnProgress = [&](const std::string&) { onProgress(); };
        graph.SearchSolutions(onSchedule);
    });
}

inline ObservedSearch ObserveReferenceSearch(const StopRule& rule)
{
    return Observe(rule, [](TGraphList& graph, const auto& onSchedule, const auto& onProgress) {
        ReferenceSearch(graph, onSchedule, onProgress).Run();
    });
}

inline void ExpectSameObservations(const ObservedSearch& fast, const ObservedSearch& reference, const char* label)
{
    ASSERT_EQ(fast.seen.size(), reference.seen.size()) << label;
    for (std::size_t i = 0; i < fast.seen.size(); ++i) {
        ASSERT_TRUE(fast.seen[i] == reference.seen[i])
            << label << ": differs at point " << i << ", step " << reference.seen[i].nodesSearched;
    }
    EXPECT_TRUE(fast.end == reference.end) << label << ": the states at the end differ, step "
                                           << reference.end.nodesSearched << " against " << fast.end.nodesSearched;
}
