// How a plan was found in words, from its fact: for every form and front end.
#pragma once

#include <string>

#include "plan_core/MethodFacts.h"

// "a tabu search over swaps from a greedy start (12 repeated meetings), 1 run, seed 7", "an
// exhaustive search with the symmetry broken for rounds 1 to 3, then ... for the rest", a family's
// own description, ...
std::string MethodWords(const Method& method);
