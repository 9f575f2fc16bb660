// Kirkman triple systems (3 mod 6 people in threes, everyone meeting everyone once) and nearly
// Kirkman ones (0 mod 6 people, everyone meeting all but one), found by searches for a first round
// that a symmetry turns into all the others.
#pragma once

#include <optional>

#include "planning/Constructions.h"

// A plan of people in groups of three for the rounds asked for, no more than such a system has,
// with no repeated meeting; nothing when no search here finds one quickly.
std::optional<Construction> TripleSystem(int people, int rounds);
