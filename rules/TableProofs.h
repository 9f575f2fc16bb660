// The proofs that tables leave no more rounds with nobody meeting twice: while nobody may sit at one
// table twice, a group of a later round holds at most one person from each other table of an
// earlier one (the pigeonhole principle); and for s * s people in s groups of s, s + 1 rounds at
// s tables cannot seat everyone at most twice at a table.
#pragma once

#include <optional>
#include <string>

#include "plan_core/Rules.h"

struct TablesBound {
    int rounds = 0;      // no plan of more rounds than these, up to rules.rounds, keeps the tables
                         // with nobody meeting twice
    std::string reason;  // why, in words: "for 2 rounds, ..."
};

// Nothing unless the rules have tables and the proofs reach every number of rounds past the bound
// up to rules.rounds; with sets kept together, whose meetings are never repeats, or rounds played
// before, nothing either.
std::optional<TablesBound> RoundsTablesAllow(const PlanRules& rules);
