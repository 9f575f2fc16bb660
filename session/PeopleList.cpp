// Reading the people box line by line: the plan forms' rule for each name, and every fault kept,
// not only the first as a names file's reader does.
#include "session/PeopleList.h"

#include <map>

#include "plan_forms/Names.h"
#include "plan_forms/TextFile.h"

namespace {

// Digits alone: a number of people, however many digits it has (too many of them are too many people).
bool IsCount(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The lines are views into text, which must outlive them. A blank line between names stays, so
// that a line's index plus one is its number in the box.
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    Lines reader(text);
    for (std::string_view line; reader.Next(line);) lines.push_back(Trimmed(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string TooMany() { return "a plan takes at most " + std::to_string(request_limits::MostPeople) + " people"; }

// The fault of one line, or an empty string when it has none.
std::string FaultOf(std::string_view name, const std::map<std::string, int, std::less<>>& lineOf)
{
    if (name.empty()) return "a blank line: one name a line";
    if (const auto fault = NameFault(name)) return *fault;
    if (const auto found = lineOf.find(name); found != lineOf.end())
        return "'" + std::string(name) + "' again (first on line " + std::to_string(found->second) + ")";
    return "";
}

}  // namespace

PeopleList ReadPeople(const std::string& text)
{
    PeopleList list;
    const std::vector<std::string_view> lines = LinesOf(text);
    if (lines.size() == 1 && IsCount(lines[0])) {
        // Leading zeros go, so that the length tells how big the number is: 0000012 becomes 12.
        // For 000 nothing is left, and the "0" put in front below makes it 0.
        const std::string_view digits = lines[0].substr(std::min(lines[0].find_first_not_of('0'), lines[0].size()));
        // More than six digits count as too many without being converted, since std::stoi throws
        // on a number beyond int.
        const int count = digits.size() > 6 ? request_limits::MostPeople + 1 : std::stoi("0" + std::string(digits));
        list.numbered = true;
        if (count > request_limits::MostPeople) {
            list.problem = TooMany();
        } else {
            list.names = NumberedNames(count);
        }
    } else {
        std::map<std::string, int, std::less<>> lineOf;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            if (std::string fault = FaultOf(lines[i], lineOf); !fault.empty()) {
                list.faults.push_back({number, std::move(fault)});
                continue;
            }
            lineOf.emplace(lines[i], number);
            list.names.emplace_back(lines[i]);
        }
    }
    if (list.names.size() > static_cast<std::size_t>(request_limits::MostPeople)) list.problem = TooMany();
    // Names of faulty lines are missing from the list, so too few people is told only when no line
    // is at fault.
    if (list.problem.empty() && list.faults.empty() && list.names.size() < 2)
        list.problem = "a plan needs at least two people: one name a line, or a number";
    return list;
}
