// Conversion between the letters of stored schedules and the numbers of the classifier.
#include "isomorphism/Schedule.h"

#include <algorithm>

#include "platform/Index.h"

using platform::At;

std::optional<Schedule> ScheduleFromLines(const TScheduleLines& lines)
{
    if (lines.Count() != schoolgirls::Triples) return std::nullopt;
    Schedule schedule;
    for (int t = 0; t < schoolgirls::Triples; ++t) {
        const std::string& line = lines.Strings(t);
        if (line.size() != 3) return std::nullopt;
        for (std::size_t k = 0; k < 3; ++k) {
            const int girl = schoolgirls::GirlOf(line[k]);
            if (girl < 0) return std::nullopt;
            schedule.triples[static_cast<std::size_t>(t)][k] = static_cast<std::uint8_t>(girl);
        }
    }
    return schedule;
}

std::string TripleText(const Schedule::Triple& triple)
{
    return {schoolgirls::LetterOf(triple[0]), schoolgirls::LetterOf(triple[1]), schoolgirls::LetterOf(triple[2])};
}

namespace {

template <class Triples>
TScheduleLines LinesOfTriples(const Triples& triples)
{
    TScheduleLines lines;
    for (const Schedule::Triple& triple : triples) lines.Add(TripleText(triple));
    return lines;
}

}  // namespace

TScheduleLines LinesOf(const Schedule& schedule) { return LinesOfTriples(schedule.triples); }

TScheduleLines LinesOf(const Day& day) { return LinesOfTriples(day); }

std::vector<int> MissCycles(const Day& first, const Day& second)
{
    constexpr int Rows = schoolgirls::TriplesPerDay;
    const auto girlsOf = [](const Schedule::Triple& triple) {
        unsigned set = 0;
        for (const std::uint8_t girl : triple) set |= 1u << girl;
        return set;
    };
    std::array<std::array<int, 2>, Rows> missedBy{};  // each triple of the first day is missed by two
    std::array<int, Rows> misses{};
    std::array<std::array<int, 2>, Rows> missing{};  // the two triples of the first day each misses
    for (int t = 0; t < Rows; ++t) {
        int k = 0;
        for (int g = 0; g < Rows; ++g) {
            if ((girlsOf(second[At(t)]) & girlsOf(first[At(g)])) != 0) continue;
            missing[At(t)][At(k++)] = g;
            missedBy[At(g)][At(misses[At(g)]++)] = t;
        }
    }
    std::array<bool, Rows> seen{};
    std::vector<int> cycles;
    for (int start = 0; start < Rows; ++start) {
        if (seen[At(start)]) continue;
        int length = 0;
        int t = start, previous = -1;
        do {
            seen[At(t)] = true;
            const auto& two = missing[At(t)];
            const int g = two[0] != previous ? two[0] : two[1];
            const auto& by = missedBy[At(g)];
            t = by[0] != t ? by[0] : by[1];
            previous = g;
            length += 2;
        } while (t != start);
        cycles.push_back(length);
    }
    std::sort(cycles.rbegin(), cycles.rend());
    return cycles;
}
