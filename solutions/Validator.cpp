// The schedule validator: 35 lines of three girls, each day a partition, every pair at most once.
#include "solutions/Validator.h"

#include <array>

namespace {

constexpr int Girls = 15;
constexpr int Lines = 35;
constexpr int DayLength = 5;

int GirlOf(char letter) { return (letter >= 'A' && letter <= 'O') ? letter - 'A' : -1; }

}  // namespace

bool ValidateSolution(const TScheduleLines& lines)
{
    if (lines.Count() != Lines) return false;
    std::array<std::array<bool, Girls>, Girls> pairSeen{};
    std::array<bool, Girls> seenToday{};
    for (int i = 0; i < Lines; ++i) {
        if (i % DayLength == 0) seenToday.fill(false);
        const std::string& line = lines.Strings(i);
        if (line.size() != 3) return false;
        std::array<int, 3> girl{};
        for (int k = 0; k < 3; ++k) {
            girl[k] = GirlOf(line[static_cast<std::size_t>(k)]);
            if (girl[k] < 0 || seenToday[girl[k]]) return false;
            seenToday[girl[k]] = true;
        }
        // A pair is kept under (lower girl, higher girl), whatever order the line gives them in.
        const auto seen = [&](int a, int b) -> bool& { return a < b ? pairSeen[a][b] : pairSeen[b][a]; };
        if (seen(girl[0], girl[1]) || seen(girl[0], girl[2]) || seen(girl[1], girl[2])) return false;
        seen(girl[0], girl[1]) = seen(girl[0], girl[2]) = seen(girl[1], girl[2]) = true;
    }
    return true;
}
