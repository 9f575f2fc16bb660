// Canonical forms of a schedule and of its triple system, from nauty: two schedules are renamings of
// each other, whatever the order of their days and rows, exactly when their forms are equal.
#pragma once

#include <cstdint>
#include <vector>

#include "isomorphism/Schedule.h"

// The canonically labelled graph, as one word of adjacency bits per vertex.
using CanonicalForm = std::vector<std::uint64_t>;

struct LabelledGraph {
    CanonicalForm form;
    std::uint64_t automorphisms = 0;  // the order of the graph's automorphism group
};

// The graph with a vertex for each girl, each triple and each day, in three colour classes, and an
// edge from each triple to its three girls and to its day. Its automorphisms are the renamings of
// the girls that map the schedule to itself. Safe to call from several threads at once.
LabelledGraph CanonicalSchedule(const Schedule& schedule);

// The same without the days: the 35 triples as a triple system.
LabelledGraph CanonicalTripleSystem(const Schedule& schedule);

// Frees the working memory that nauty keeps for the calling thread; a thread that has labelled
// graphs calls it before it ends.
void ReleaseLabellingMemory();

// Days in a given order: a vertex for each girl and each triple, the triples of each day in a colour
// of their own, each joined to its girls. Its automorphisms are the renamings that map each day
// to itself.
LabelledGraph CanonicalOrderedDays(const std::vector<Day>& days);
