// Tables of the graph that let a search step find all its candidates with a few word operations;
// built once per search and only read after that, so that several searches may share them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "graph_search/NodeSet.h"
#include "graph_search/ScheduleShape.h"

class TGraphList;

// A candidate must share no girl with the triples of its day, so it can share a pair only with
// day 1 and the days already complete: the pairs need testing against those alone, and the set of
// nodes whose pairs are free changes only when a day is complete.
struct SearchTables {
    // Built from the finalized graph and the search state right after the search was set up.
    explicit SearchTables(const TGraphList& graph);

    // The node of three girls given as a 15-bit set of exactly three girls, or -1 (a day-1 triple).
    int NodeOfGirls(std::uint32_t set) const
    {
        const int x = std::countr_zero(set);
        set &= set - 1;
        const int y = std::countr_zero(set);
        set &= set - 1;
        const int z = std::countr_zero(set);
        return nodeOfLetters_[static_cast<std::size_t>(LetterKey(x, y, z))];
    }
    static int LetterKey(int x, int y, int z) { return (x * schoolgirls::Girls + y) * schoolgirls::Girls + z; }

    std::vector<std::uint32_t> girls;   // per node: its three girls as bits 0 to 14
    std::vector<NodeSet> edges;         // per node: the neighbours listed in its Edges
    std::vector<NodeSet> sharesNoPair;  // per node: the nodes with no pair of girls in common with it
    std::vector<NodeSet> sharesNoGirl;  // per node: the nodes with no girl in common with it
    NodeSet dayStarts;                  // the nodes whose names begin with 'A'
    NodeSet freeAtStart;                // the nodes not in use whose pairs are free of day 1's

private:
    std::array<std::int16_t, schoolgirls::Girls * schoolgirls::Girls * schoolgirls::Girls> nodeOfLetters_;
};
