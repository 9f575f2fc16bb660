// A schedule as numbers: 35 triples of girls 0 (A) to 14 (O), five a day, day 1 first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph_search/ScheduleShape.h"

struct Schedule {
    using Triple = std::array<std::uint8_t, 3>;
    std::array<Triple, schoolgirls::Triples> triples{};

    bool operator==(const Schedule&) const = default;
};

// One day: five triples.
using Day = std::array<Schedule::Triple, schoolgirls::TriplesPerDay>;

// The schedule of 35 lines of three letters A to O, or nothing when a line is not of that form.
std::optional<Schedule> ScheduleFromLines(const TScheduleLines& lines);

// "ADG" for the triple of girls 0, 3 and 6.
std::string TripleText(const Schedule::Triple& triple);

// Its lines as the store and the file hold them: 35 for a schedule, 5 for a day.
TScheduleLines LinesOf(const Schedule& schedule);
TScheduleLines LinesOf(const Day& day);

// Each triple of a day meets three triples of another day and misses two. The triples of both days
// and the misses between them form cycles; their lengths, largest first: 10, or 6 and 4. A renaming
// of the girls keeps them.
std::vector<int> MissCycles(const Day& first, const Day& second);
