// The straightforward way to enumerate the schedules with day 1 fixed, to measure the enumeration
// against: one exact cover at the level of triples, solved by dancing links choosing the item with
// the fewest options first. Each later day is named by A's partner that comes first in the alphabet,
// one of D to L; the items are the 90 pairs day 1 leaves and a cell for each such name and girl; an
// A triple fills three cells of its day and every cell of its second partner's name.
#pragma once

#include <cstdint>
#include <functional>

// Enumerates the schedules whose day 2 begins with ADG, until onSchedule returns false; returns the
// number found.
std::int64_t PlainExactCoverSchedules(const std::function<bool()>& onSchedule);
