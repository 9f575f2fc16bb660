// The proofs that tables leave no more rounds with nobody meeting twice: while nobody may sit at one
// table twice, a group of a later round holds at most one person from each other table of an
// earlier one (the pigeonhole principle); and for s * s people in s groups of s, s + 1 rounds at
// s tables cannot seat everyone at most twice at a table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan_core/ProofFacts.h"
#include "plan_core/Rules.h"

struct TablesBound {
    int rounds = 0;             // no plan of more rounds than these, up to rules.rounds, keeps the tables
                                // with nobody meeting twice
    std::vector<Proof> proofs;  // why: the pigeonhole principle, then the square's count past it
};

// Nothing unless the rules have tables and the proofs reach every number of rounds past the bound
// up to rules.rounds; with sets kept together, whose meetings are never repeats, or rounds played
// before, nothing either.
std::optional<TablesBound> RoundsTablesAllow(const PlanRules& rules);

// The fewest repeated meetings that every plan of rules.rounds rounds has at its tables while nobody
// may sit at one table twice in them: a group of a later round at a table holds people from the
// first round's other tables only, or who sat the first round out, and those from one table met
// there. Each later round is weighed against the first alone, its groups at the tables that ask the
// fewest. 0 where the proof does not hold: no tables, sets kept together, rounds played before, or
// someone allowed at a table twice.
std::int64_t LeastRepeatsAtTables(const PlanRules& rules);
