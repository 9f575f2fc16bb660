// Conversion between the letters of stored schedules and the numbers of the classifier.
#include "isomorphism/Schedule.h"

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
