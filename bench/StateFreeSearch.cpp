// A plain recursive search over the candidate sets, with the search's rules and nothing else.
#include "bench/StateFreeSearch.h"

#include <array>
#include <bit>

namespace {

constexpr int DayLength = schoolgirls::TriplesPerDay;

class Walker {
public:
    Walker(const SearchTables& tables, std::int64_t limit) : t_(tables), limit_(limit) {}

    StateFreeRun Run(int start)
    {
        pairFree_[0] = t_.freeAtStart;
        try {
            Step(start, 1, t_.freeAtStart, 0);
        } catch (const Done&) {
        }
        return run_;
    }

private:
    struct Done {};

    // found: whether a schedule was just found below, which makes the deeper steps give up.
    bool Step(int node, int depth, const NodeSet& dayFree, std::uint32_t dayGirls)
    {
        ++run_.steps;
        path_[static_cast<std::size_t>(depth - 1)] = node;
        if (depth == schoolgirls::PathTriples) {
            if (++run_.schedules == limit_) throw Done{};
            return true;
        }
        const std::uint32_t girls = dayGirls | t_.girls[static_cast<std::size_t>(node)];
        const NodeSet& free = pairFree_[static_cast<std::size_t>(depth / DayLength)];
        if (depth % DayLength == 0) {
            NodeSet next = pairFree_[static_cast<std::size_t>(depth / DayLength - 1)];
            for (int p = depth - DayLength; p < depth; ++p)
                next = next & t_.sharesNoPair[static_cast<std::size_t>(path_[static_cast<std::size_t>(p)])];
            pairFree_[static_cast<std::size_t>(depth / DayLength)] = next;
            const int first = (next & t_.dayStarts).First();
            return first >= 0 && Step(first, depth + 1, next, 0);
        }
        const NodeSet candidates =
            (depth % DayLength == 1 ? free : dayFree) & t_.sharesNoGirl[static_cast<std::size_t>(node)];
        if (depth % DayLength == DayLength - 1) {
            const int last = t_.NodeOfGirls(~girls & ((1u << schoolgirls::Girls) - 1));
            if (last <= node || !free.Contains(last)) return false;
            return Step(last, depth + 1, candidates, girls) && depth > 20;
        }
        const NodeSet& edges = t_.edges[static_cast<std::size_t>(node)];
        for (int w = NodeSet::WordOf(node); w < NodeSet::WordCount; ++w) {
            for (std::uint64_t bits = edges.WordAt(w) & free.WordAt(w) & candidates.WordAt(w); bits != 0;
                 bits &= bits - 1) {
                if (Step(w * 64 + std::countr_zero(bits), depth + 1, candidates, girls) && depth > 20) return true;
            }
        }
        return false;
    }

    const SearchTables& t_;
    const std::int64_t limit_;
    StateFreeRun run_;
    std::array<int, schoolgirls::PathTriples> path_{};
    std::array<NodeSet, schoolgirls::Days - 1> pairFree_{};
};

}  // namespace

StateFreeRun StateFreeSearch(const SearchTables& tables, int start, std::int64_t limit)
{
    return Walker(tables, limit).Run(start);
}
