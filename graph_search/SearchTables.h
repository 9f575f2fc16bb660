// Per-search tables that let a search step find all its candidates with a few word operations.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "graph_search/NodeSet.h"
#include "graph_search/ScheduleShape.h"

class TGraphList;
class TGroup;

// A candidate must share no girl with the triples of its day, so it can share a pair only with
// day 1 and the days already complete: the pairs need testing against those alone, and the set of
// nodes whose pairs are free changes only when a day is complete.
struct SearchTables {
    static constexpr int Days = schoolgirls::Days - 1;  // days 2 to 7

    // What a step needs of its node, in one place.
    struct Node {
        TGroup* group;
        bool* pairs[3];       // its three entries of PairUsed
        std::uint32_t girls;  // its three girls as bits 0 to 14
    };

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

    std::vector<Node> nodes;
    std::vector<NodeSet> edges;         // per node: the neighbours listed in its Edges
    std::vector<NodeSet> sharesNoPair;  // per node: the nodes with no pair of girls in common with it
    std::vector<NodeSet> sharesNoGirl;  // per node: the nodes with no girl in common with it
    NodeSet dayStarts;                  // the nodes whose names begin with 'A'

    // Per day of the path (0 for day 2): the nodes that are not in use and whose pairs are all
    // unused once the days before it are complete. Entry 0 is the state at the search's start.
    std::array<NodeSet, Days> pairFreeAtDay;
    // Per path length within a day: the nodes that share no girl with the day's triples so far,
    // and those triples' girls.
    std::array<NodeSet, 31> dayFree;
    std::array<std::uint32_t, 31> dayGirls;

private:
    std::array<std::int16_t, schoolgirls::Girls * schoolgirls::Girls * schoolgirls::Girls> nodeOfLetters_;
};
