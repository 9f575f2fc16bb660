// Reading the JSON form: its "people", its "size" (the claim, with the people's number), its
// "rounds" of groups of names, and whether they sat at "tables"; the other keys are findings, which
// the check works out anew.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "plan_forms/FormReaders.h"

namespace {

using Json = nlohmann::json;

// The lines where each round of the top-level "rounds" and each of its groups begin, found by a
// walk over text that nlohmann has already parsed, so valid JSON: only strings need care.
struct RoundsLines {
    std::vector<int> rounds;
    std::vector<std::vector<int>> groups;
    std::map<std::string, int, std::less<>> keys;  // the line of each top-level key
};

RoundsLines LinesOfRounds(std::string_view text)
{
    RoundsLines lines;
    std::string open;  // the brackets that are open, outermost first
    std::string key;   // the last key of the top-level object
    bool inRounds = false;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const std::size_t start = ++i;
            for (; i < text.size() && text[i] != '"'; ++i) i += text[i] == '\\' ? 1 : 0;
            const std::size_t after = text.find_first_not_of(" \t\r\n", i + 1);
            if (open.size() == 1 && after != std::string_view::npos && text[after] == ':') {
                key = text.substr(start, i - start);
                lines.keys.emplace(key, line);
            }
        } else if (c == '{' || c == '[') {
            open += c;
            if (open.size() == 2 && c == '[' && key == "rounds") inRounds = true;
            if (inRounds && open == "{[[") lines.rounds.push_back(line), lines.groups.emplace_back();
            if (inRounds && open == "{[[[") lines.groups.back().push_back(line);
        } else if (c == '}' || c == ']') {
            open.pop_back();
            if (open.size() == 1) inRounds = false;
        }
    }
    return lines;
}

int LineOfKey(const RoundsLines& lines, std::string_view key)
{
    const auto found = lines.keys.find(key);
    return found != lines.keys.end() ? found->second : 1;
}

int LineOfByte(std::string_view text, std::size_t byte)
{
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size())), '\n'));
}

const Json& Member(PlanBuilder& plan, const Json& json, const char* key, bool (Json::*is)() const noexcept,
                   const char* what)
{
    const auto found = json.find(key);
    if (found == json.end() || !((*found).*is)()) plan.Fail(1, std::string("no \"") + key + "\": " + what);
    return *found;
}

}  // namespace

ReadPlan ReadJsonForm(std::string_view text, const std::string& file)
{
    PlanBuilder plan(file);
    // The parser ends its input at a NUL byte, and the walk for the lines would go on past it into
    // what was never parsed; JSON text has none.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        plan.Fail(LineOfByte(text, nul), "a NUL byte: not JSON");
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        plan.Fail(LineOfByte(text, error.byte == 0 ? 0 : error.byte - 1), "not JSON: " + std::string(error.what()));
    } catch (const Json::exception& error) {
        // Such as a number too large for a double (out_of_range), which says no place.
        plan.Fail(1, "not JSON that can be read: " + std::string(error.what()));
    }
    if (!json.is_object()) plan.Fail(1, "not a JSON object");
    const Json& people = Member(plan, json, "people", &Json::is_array, "a list of the people's names");
    const Json& size = Member(plan, json, "size", &Json::is_number_unsigned, "the group size");
    const Json& rounds = Member(plan, json, "rounds", &Json::is_array, "a list of rounds");
    std::vector<std::string> names;
    for (const Json& name : people) {
        if (!name.is_string()) plan.Fail(1, "the people are names, strings");
        names.push_back(name.get<std::string>());
    }
    if (names.size() > static_cast<std::size_t>(MostPeopleRead)) plan.Fail(1, "more people than a plan holds");
    plan.SetPeople(names, 1);
    if (size.get<std::uint64_t>() > 1000000) plan.Fail(1, "a group size above a million");
    // A plan made with smaller groups says so: groups of size and size - 1.
    const auto smaller = json.find("smaller");
    if (smaller != json.end() && !smaller->is_boolean()) plan.Fail(1, "\"smaller\" is true or false");
    plan.Claim({static_cast<int>(names.size()), static_cast<int>(size.get<std::uint64_t>()), std::nullopt,
                smaller != json.end() && smaller->get<bool>()},
               1);
    const RoundsLines lines = LinesOfRounds(text);
    // Where the walk found fewer (a group that is not a list), the line of what holds it.
    const auto lineOf = [](const std::vector<int>& found, std::size_t i, int otherwise) {
        return i < found.size() ? found[i] : otherwise;
    };
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const int roundLine = lineOf(lines.rounds, r, 1);
        if (!rounds[r].is_array()) plan.Fail(roundLine, "a round is a list of groups");
        plan.StartRound(roundLine);
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            const int groupLine = r < lines.groups.size() ? lineOf(lines.groups[r], g, roundLine) : roundLine;
            if (!rounds[r][g].is_array()) plan.Fail(groupLine, "a group is a list of names");
            plan.StartGroup(groupLine);
            for (const Json& name : rounds[r][g]) {
                if (!name.is_string()) plan.Fail(groupLine, "a name is a string");
                plan.Add(name.get<std::string>(), groupLine);
            }
        }
    }
    if (!plan.HasRounds()) plan.Fail(1, "no rounds: not a plan");
    // A plan made at tables says so: group k of each round at table k.
    if (const auto tables = json.find("tables"); tables != json.end()) {
        if (!tables->is_boolean()) plan.Fail(LineOfKey(lines, "tables"), "\"tables\" is true or false");
        if (tables->get<bool>()) plan.AtTables();
    }
    // A plan made after earlier rounds numbers its rounds on from theirs.
    if (const auto first = json.find("first_round"); first != json.end()) {
        const int line = LineOfKey(lines, "first_round");
        if (!first->is_number_integer() || first->get<std::int64_t>() < 1 || first->get<std::int64_t>() > 1000000)
            plan.Fail(line, "\"first_round\" is the number of the first round, a whole number from 1 to a million");
        plan.FirstRound(static_cast<int>(first->get<std::int64_t>()));
    }
    return plan.Finish();
}
