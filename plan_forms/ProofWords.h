// The proofs and the verdict on the rounds in words, from their facts: for every form and front end.
#pragma once

#include <string>
#include <vector>

#include "plan_core/ProofFacts.h"

// One proof: "the counting bound", "an exhaustive search shows that no plan without repeats exists",
// "with only 3 groups a round, a group of 4 in any round after the first holds two people who shared
// a group in the first (the pigeonhole principle)", ...
std::string ProofWords(const Proof& proof);

// Several, one after another: "for 2 to 3 rounds, where nobody sits at one table twice, ...; for 6
// rounds of 25 people at 5 tables, ...".
std::string ProofsWords(const std::vector<Proof>& proofs);

// Why there are no more rounds, or how far that is known: "as many as counting allows", "for 5
// rounds, an exhaustive search shows ...", "the best found in the time given; counting allows at
// most 11; whether 11 rounds can be had ... is an open question of design theory".
std::string VerdictWords(const RoundsVerdict& verdict);
