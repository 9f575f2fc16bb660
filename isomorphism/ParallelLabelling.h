// The canonical forms of many schedules at once, on several threads, in the order given.
#pragma once

#include <vector>

#include "isomorphism/Canonical.h"

std::vector<LabelledGraph> LabelSchedules(const std::vector<Schedule>& schedules, int jobs);
