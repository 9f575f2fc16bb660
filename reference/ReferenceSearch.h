// A plain search with no shortcuts, to check the fast search against: it scans
// every neighbour and tests each one against Used and FitsSchedule.
#pragma once

#include <cstdint>
#include <functional>

#include "graph_search/UTGraphSearch.h"

class ReferenceSearch {
public:
    // Runs on a cleared graph list through its public operations and fields; onProgress is called
    // at each progress point, onSolution for each schedule.
    ReferenceSearch(TGraphList& graph, std::function<void()> onSolution, std::function<void()> onProgress);
    void Run();

private:
    void TryNode(int index);

    TGraphList& graph_;
    std::function<void()> onSolution_;
    std::function<void()> onProgress_;
};
