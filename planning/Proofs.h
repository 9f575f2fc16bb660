// The proofs that need no search: the fewest repeated meetings that every plan of a shape must
// have, by counting, by the pigeonhole principle, or because orthogonal Latin squares of the order
// do not exist; each with its proof, for a front end to put in words.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan_core/ProofFacts.h"

struct LeastRepeats {
    std::int64_t repeats = 0;  // no plan of the shape has fewer repeated meetings
    Proof proof;               // why
};

// The strongest of the proofs for people in groups of these sizes (one round's, as GroupSizes gives
// them) for the rounds; repeats 0 when none of them rules out a plan without repeats.
LeastRepeats LeastRepeatsProven(int people, const std::vector<int>& groupSizes, int rounds);

// The fewest rounds that these proofs show cannot have nobody meeting twice (always at most one
// more than the counting bound), with the proof.
struct FewestImpossible {
    int rounds = 0;
    Proof proof;
};
FewestImpossible FewestRoundsProvenImpossible(int people, const std::vector<int>& groupSizes);

// What design theory does not know of the shape, or nothing: whether a resolvable design of 45,
// 345, 465 or 645 people in groups of 5 exists is open (Handbook of Combinatorial Designs).
std::optional<Proof> OpenQuestion(int people, int size);
