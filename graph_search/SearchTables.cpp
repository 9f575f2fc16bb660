// Derives the search's candidate sets from the graph's names and edges and from the state at its start.
#include "graph_search/SearchTables.h"

#include <bit>
#include <cassert>

#include "graph_search/UTGraphSearch.h"

namespace {

// Whether no two of the three girls walk together in day 1, as PairUsed holds it at the start.
bool PairsFree(std::uint32_t girls)
{
    const int x = std::countr_zero(girls);
    girls &= girls - 1;
    const int y = std::countr_zero(girls);
    girls &= girls - 1;
    const int z = std::countr_zero(girls);
    return !PairUsed[x][y] && !PairUsed[x][z] && !PairUsed[y][z];
}

}  // namespace

SearchTables::SearchTables(const TGraphList& graph)
{
    const int count = graph.Count();
    assert(count <= NodeSet::Capacity);
    const auto size = static_cast<std::size_t>(count);
    girls.resize(size);
    edges.resize(size);
    sharesNoPair.resize(size);
    sharesNoGirl.resize(size);
    nodeOfLetters_.fill(-1);

    for (std::size_t i = 0; i < size; ++i) {
        const std::string& name = graph.Strings(static_cast<int>(i));
        const int x = schoolgirls::GirlOf(name[0]), y = schoolgirls::GirlOf(name[1]), z = schoolgirls::GirlOf(name[2]);
        girls[i] = (1u << x) | (1u << y) | (1u << z);
        nodeOfLetters_[static_cast<std::size_t>(LetterKey(x, y, z))] = static_cast<std::int16_t>(i);
    }

    for (std::size_t i = 0; i < size; ++i) {
        const TGroup& group = *graph.Objects(static_cast<int>(i));
        for (int e = 0; e < group.EdgeCount; ++e) edges[i].Insert(group.Edges[static_cast<std::size_t>(e)]);
        for (std::size_t k = 0; k < size; ++k) {
            const int common = std::popcount(girls[i] & girls[k]);
            if (common < 2) sharesNoPair[i].Insert(static_cast<int>(k));
            if (common == 0) sharesNoGirl[i].Insert(static_cast<int>(k));
        }
        if (graph.Used[i] == 0 && PairsFree(girls[i])) freeAtStart.Insert(static_cast<int>(i));
    }
    for (int i = 0; i < count && graph.Strings(i)[0] == 'A'; ++i) dayStarts.Insert(i);
}
