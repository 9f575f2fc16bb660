// A second way to count a schedule's automorphisms, independent of nauty: backtracking over the
// images of the girls, with each choice forcing the images of the third girls of its pairs.
#pragma once

#include <cstdint>

#include "isomorphism/Schedule.h"

// Renamings of the girls that map the triples to triples, and, with days, each day to a day.
std::uint64_t CountAutomorphisms(const Schedule& schedule, bool keepDays);
