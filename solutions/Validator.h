// Checks a stored schedule by itself, with tables of its own: seven days that each hold every girl
// once, and no pair of girls in two triples.
#pragma once

#include <optional>
#include <string>

#include "graph_search/ScheduleShape.h"

bool ValidateSolution(const TScheduleLines& lines);

// The first rule that the schedule breaks, in words, or nothing when it is valid.
std::optional<std::string> ScheduleFault(const TScheduleLines& lines);
