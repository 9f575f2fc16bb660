// The steps of the schedule search, with its symmetry rules and its back-off after a schedule.
#include "graph_search/StepSearch.h"

#include <bit>

#include "platform/Index.h"

namespace {

using platform::At;

constexpr int DayLength = schoolgirls::TriplesPerDay;
constexpr int UnitDepth = DayLength;  // a unit begins where day 2 is complete

}  // namespace

// Each depth is a function of its own, so that what depends on the depth (the day, the place in
// the day, whether the path is complete) is settled when compiling. Listing the units is the same
// walk with the units' own steps left out.
template <int Depth, bool Listing>
void StepSearch::Step(int index)
{
    if constexpr (Listing && Depth == UnitDepth) {
        Unit unit{{}, steps_};
        for (int p = 0; p < UnitDepth - 1; ++p) unit.dayTwo[At(p)] = path_[At(p)];
        unit.dayTwo[UnitDepth - 1] = static_cast<std::int16_t>(index);
        units_->push_back(unit);
    } else {
        ++steps_;
        path_[Depth - 1] = static_cast<std::int16_t>(index);
        if constexpr (Depth == schoolgirls::PathTriples) {
            Schedule();
        } else {
            if constexpr (Depth % DayLength == 0) {
                TryDayStart<Depth, Listing>();
            } else if constexpr (Depth % DayLength == DayLength - 1) {
                TryLastOfDay<Depth, Listing>(index);
            } else {
                TryNeighbours<Depth, Listing>(index);
            }
            if (!Listing && (steps_ & (ProgressEvery - 1)) == 0) Progress(Depth > 1 ? Depth - 1 : 1);
        }
    }
}

void StepSearch::Schedule()
{
    const bool goOn = observer_.OnSchedule(*this);
    solutionFound_ = true;
    if (!goOn) Stop(schoolgirls::PathTriples - 1);
}

void StepSearch::Progress(int pathLength)
{
    if (!observer_.OnProgress(*this, pathLength)) Stop(pathLength);
}

void StepSearch::Stop(int pathLength)
{
    observer_.OnEnd(*this, pathLength);
    throw Stopped{};
}

// The neighbours that are free and fit, in the order of Edges: those whose pairs are unused and
// that share no girl with the current day.
template <int Depth, bool Listing>
void StepSearch::TryNeighbours(int index)
{
    constexpr int InDay = Depth % DayLength;
    const auto node = At(index);
    const NodeSet& pairFree = pairFreeAtDay_[Depth / DayLength];
    // The first triple of a day needs no day test beyond its own edges.
    const NodeSet& dayFree = InDay == 1 ? pairFree : dayFree_[Depth - 1];
    dayGirls_[Depth] = (InDay == 1 ? 0 : dayGirls_[Depth - 1]) | tables_.girls[node];
    if constexpr (InDay < DayLength - 2) {
        dayFree_[Depth] = InDay == 1 ? tables_.sharesNoGirl[node] : dayFree & tables_.sharesNoGirl[node];
    }
    const NodeSet& edges = tables_.edges[node];
    for (int w = NodeSet::WordOf(index); w < NodeSet::WordCount; ++w) {
        std::uint64_t bits = edges.WordAt(w) & pairFree.WordAt(w) & dayFree.WordAt(w);
        for (; bits != 0; bits &= bits - 1) {
            Step<Depth + 1, Listing>(w * 64 + std::countr_zero(bits));
            if (!AfterNeighbour(Depth)) return;
        }
    }
}

// With four triples in the day, only the triple of the three girls left can fit.
template <int Depth, bool Listing>
void StepSearch::TryLastOfDay(int index)
{
    const std::uint32_t dayGirls = dayGirls_[Depth - 1] | tables_.girls[At(index)];
    const int last = tables_.NodeOfGirls(~dayGirls & ((1u << schoolgirls::Girls) - 1));
    const NodeSet& pairFree = pairFreeAtDay_[Depth / DayLength];
    if (last <= index || !pairFree.Contains(last)) return;  // not a neighbour, or not free
    Step<Depth + 1, Listing>(last);
    AfterNeighbour(Depth);
}

// A new day begins with the first free 'A' triple whose pairs are unused, and with no other.
template <int Depth, bool Listing>
void StepSearch::TryDayStart()
{
    constexpr int Day = Depth / DayLength;
    NodeSet pairFree = pairFreeAtDay_[Day - 1];
    for (int p = Depth - DayLength; p < Depth; ++p) pairFree = pairFree & tables_.sharesNoPair[At(path_[At(p)])];
    pairFreeAtDay_[Day] = pairFree;
    const int first = (pairFree & tables_.dayStarts).First();
    if (first >= 0) Step<Depth + 1, Listing>(first);
}

// Runs a walk over the steps from the search's starting state; false when an observer stopped it.
template <class Walk>
bool StepSearch::Searched(const Walk& walk)
{
    steps_ = 0;
    solutionFound_ = false;
    pairFreeAtDay_[0] = tables_.freeAtStart;
    try {
        walk();
    } catch (const Stopped&) {
        return false;
    }
    observer_.OnEnd(*this, 1);  // at the end, the step that placed the first node keeps it
    return true;
}

bool StepSearch::Run(int start)
{
    return Searched([&] { Step<1, false>(start); });
}

bool StepSearch::RunUnit(const std::array<std::int16_t, schoolgirls::TriplesPerDay>& dayTwo)
{
    for (int p = 0; p < UnitDepth; ++p) path_[At(p)] = dayTwo[At(p)];
    return Searched([&] { Step<UnitDepth, false>(dayTwo[UnitDepth - 1]); });
}

std::vector<StepSearch::Unit> StepSearch::Units(int start)
{
    std::vector<Unit> units;
    units_ = &units;
    Searched([&] { Step<1, true>(start); });
    units_ = nullptr;
    return units;
}
