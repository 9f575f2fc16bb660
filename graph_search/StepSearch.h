// The schedule search's steps over node indices alone: the path is an array and the step count a
// plain counter, and the state that others may look at is handed out only where they can: at a
// schedule, at a progress point, when a stop unwinds and at the end.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graph_search/NodeSet.h"
#include "graph_search/ScheduleShape.h"
#include "graph_search/SearchTables.h"

class StepSearch {
public:
    static constexpr int ProgressEvery = 16384;
    static constexpr int BackOffDepth = 20;             // after a schedule, steps deeper than this give up their loops
    static constexpr int Days = schoolgirls::Days - 1;  // days 2 to 7

    // What the search tells, and where it learns that it is to stop. pathLength says how many of
    // the path's entries belong to the state of that moment.
    class Observer {
    public:
        // A schedule: the path holds all 30 entries. False stops the search.
        virtual bool OnSchedule(const StepSearch& search) = 0;
        // A step has ended with the count a multiple of ProgressEvery. False stops the search.
        virtual bool OnProgress(const StepSearch& search, int pathLength) = 0;
        // The search has stopped, or come to its end, with this state.
        virtual void OnEnd(const StepSearch& search, int pathLength) = 0;

    protected:
        ~Observer() = default;
    };

    StepSearch(const SearchTables& tables, Observer& observer) : tables_(tables), observer_(observer) {}

    // The whole search, from the node that begins day 2. False when it was stopped.
    bool Run(int start);

    // One unit: the subtree below a complete day 2 (its five nodes), counted from 0. False when it
    // was stopped.
    bool RunUnit(const std::array<std::int16_t, schoolgirls::TriplesPerDay>& dayTwo);

    // The steps above the units, in search order: for each complete day 2, its nodes and how many
    // steps were taken before it. The units' own steps are not taken.
    struct Unit {
        std::array<std::int16_t, schoolgirls::TriplesPerDay> dayTwo;
        std::int64_t stepsBefore;
    };
    std::vector<Unit> Units(int start);

    std::int64_t Steps() const { return steps_; }
    bool SolutionFound() const { return solutionFound_; }
    int PathAt(int position) const { return path_[static_cast<std::size_t>(position)]; }

private:
    struct Stopped {};  // thrown to unwind at once once an observer has stopped the search

    template <int Depth, bool Listing>
    void Step(int index);
    template <int Depth, bool Listing>
    void TryNeighbours(int index);
    template <int Depth, bool Listing>
    void TryLastOfDay(int index);
    template <int Depth, bool Listing>
    void TryDayStart();
    // Rare, and kept out of the steps: a schedule, a progress point, a stop.
    [[gnu::noinline]] void Schedule();
    [[gnu::noinline]] void Progress(int pathLength);
    [[noreturn]] void Stop(int pathLength);
    // After a neighbour's step: whether the loop goes on. A schedule just found makes the steps
    // deeper than BackOffDepth give up their remaining neighbours.
    bool AfterNeighbour(int depth)
    {
        if (!solutionFound_) return true;
        if (depth > BackOffDepth) return false;
        solutionFound_ = false;
        return true;
    }
    template <class Walk>
    bool Searched(const Walk& walk);

    const SearchTables& tables_;
    Observer& observer_;
    std::int64_t steps_ = 0;
    bool solutionFound_ = false;
    std::vector<Unit>* units_ = nullptr;  // while the steps above the units are listed
    std::array<std::int16_t, schoolgirls::PathTriples> path_{};

    // Per day of the path (0 for day 2): the nodes that are not in use and whose pairs are all
    // unused once the days before it are complete.
    std::array<NodeSet, Days> pairFreeAtDay_{};
    // Per path length within a day: the nodes that share no girl with the day's triples so far,
    // and those triples' girls.
    std::array<NodeSet, schoolgirls::PathTriples + 1> dayFree_{};
    std::array<std::uint32_t, schoolgirls::PathTriples + 1> dayGirls_{};
};
