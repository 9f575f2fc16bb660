// The schedule validator: 35 lines of three girls, each day a partition, every pair at most once.
#include "solutions/Validator.h"

#include <array>

namespace {

using schoolgirls::GirlOf;
using schoolgirls::Girls;
using schoolgirls::LetterOf;
constexpr int Lines = schoolgirls::Triples;

std::string DayOf(int line) { return "day " + std::to_string(line / schoolgirls::TriplesPerDay + 1); }

}  // namespace

bool ValidateSolution(const TScheduleLines& lines) { return !ScheduleFault(lines).has_value(); }

std::optional<std::string> ScheduleFault(const TScheduleLines& lines)
{
    if (lines.Count() != Lines) return "it has " + std::to_string(lines.Count()) + " lines, not 35";
    // Where each pair and, within the day, each girl was seen: a line index, or -1.
    std::array<std::array<int, Girls>, Girls> pairSeen{};
    for (auto& row : pairSeen) row.fill(-1);
    std::array<int, Girls> seenToday{};
    for (int i = 0; i < Lines; ++i) {
        if (i % schoolgirls::TriplesPerDay == 0) seenToday.fill(-1);
        const std::string& line = lines.Strings(i);
        const auto where = [&] { return "line " + std::to_string(i + 1) + " '" + line + "'"; };
        if (line.size() != 3) return where() + " is not three letters";
        std::array<int, 3> girl{};
        for (int k = 0; k < 3; ++k) {
            girl[k] = GirlOf(line[static_cast<std::size_t>(k)]);
            if (girl[k] < 0) return where() + " holds a letter that is not one of the girls A to O";
            const int before = seenToday[static_cast<std::size_t>(girl[k])];
            if (before >= 0) {
                return std::string("girl ") + LetterOf(girl[k]) + " walks twice in " + DayOf(i) + " (" +
                       lines.Strings(before) + " and " + line + ")";
            }
            seenToday[static_cast<std::size_t>(girl[k])] = i;
        }
        // A pair is kept under (lower girl, higher girl), whatever order the line gives them in.
        const auto seen = [&](int a, int b) -> int& { return a < b ? pairSeen[a][b] : pairSeen[b][a]; };
        for (const auto& [a, b] : {std::pair{girl[0], girl[1]}, {girl[0], girl[2]}, {girl[1], girl[2]}}) {
            const int before = seen(a, b);
            if (before >= 0) {
                return std::string("girls ") + LetterOf(std::min(a, b)) + " and " + LetterOf(std::max(a, b)) +
                       " walk together twice (" + lines.Strings(before) + " in " + DayOf(before) + ", " + line +
                       " in " + DayOf(i) + ")";
            }
        }
        seen(girl[0], girl[1]) = seen(girl[0], girl[2]) = seen(girl[1], girl[2]) = i;
    }
    return std::nullopt;
}
