// Checks a stored schedule by itself, with tables of its own: seven days that each hold every girl
// once, and no pair of girls in two triples.
#pragma once

#include "solutions/SolutionStore.h"

bool ValidateSolution(const TScheduleLines& lines);
