// Shared test helpers: running the search to a number of schedules, and the first schedule it finds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph_search/UTGraphSearch.h"
#include "platform/NumberFormat.h"

struct FoundSchedule {
    std::vector<std::string> path;  // the 30 triples of days 2 to 7
    std::int64_t nodesSearched;
};

inline std::vector<std::string> PathNames(const TGraphList& graph)
{
    std::vector<std::string> names;
    for (int p = 0; p < graph.Path.Count(); ++p) names.push_back(graph.Path.Items(p)->Name);
    return names;
}

// Runs the search on graph until it has found limit schedules, and returns them.
inline std::vector<FoundSchedule> SearchSchedules(TGraphList& graph, int limit)
{
    std::vector<FoundSchedule> found;
    graph.Clear();
    graph.SearchSolutions([&] {
        found.push_back({PathNames(graph), graph.NodesSearched});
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
