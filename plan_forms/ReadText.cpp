// Reading the text form: the header's claim ("# 15 people in 3 groups of 5 (4 does not divide
// 15), 7 rounds"), other "#" lines as comments, "Round N" headings at the start of a line and the
// groups, indented, one a line, the names separated by commas. Groups that are not indented, as
// the form had them before, are read too: a group has a comma, a heading none. A plan at tables
// says so before its rounds, and then each group's line begins with its table, "Table 3: A, B";
// as the form had it before, a line saying that group k sits at table k, and groups of names alone.
#include "plan_forms/FormReaders.h"
#include "plan_forms/Names.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"

namespace {

bool Take(std::string_view& text, std::string_view word)
{
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

std::optional<int> TakeCount(std::string_view& text)
{
    const auto number = TakeNumber(text);
    if (!number || *number > 1000000) return std::nullopt;
    return static_cast<int>(*number);
}

// "K group(s) of X", or "groups of X" as the form had it before; the size X.
std::optional<int> TakeGroups(std::string_view& text)
{
    if (Take(text, "groups of ")) return TakeCount(text);
    if (!TakeCount(text) || !(Take(text, " groups of ") || Take(text, " group of "))) return std::nullopt;
    return TakeCount(text);
}

// Whether the line begins as the header does: "# N people" or "# 1 person".
bool LooksLikeHeader(std::string_view line)
{
    if (!Take(line, "# ") || !TakeNumber(line)) return false;
    return Take(line, " people") || Take(line, " person");
}

std::optional<ClaimedShape> HeaderClaim(std::string_view line)
{
    ClaimedShape claim;
    const auto people = (Take(line, "# ") ? TakeCount(line) : std::nullopt);
    if (!people || !(Take(line, " people in ") || Take(line, " person in "))) return std::nullopt;
    claim.people = *people;
    auto size = TakeGroups(line);
    if (!size) return std::nullopt;
    if (Take(line, " and ")) {
        const auto other = TakeGroups(line);
        if (!other) return std::nullopt;
        size = std::min(*size, *other);
    }
    if (Take(line, " (")) {
        size = TakeCount(line);
        if (!size || !Take(line, " does not divide ") || TakeCount(line) != people || !Take(line, ")"))
            return std::nullopt;
    }
    claim.size = *size;
    if (!Take(line, ", ")) return std::nullopt;
    claim.rounds = TakeCount(line);
    if (!claim.rounds || !(Take(line, " rounds") || Take(line, " round")) || !line.empty()) return std::nullopt;
    return claim;
}

// N of a line "# After N rounds played...", or nothing.
std::optional<int> RoundsPlayed(std::string_view line)
{
    if (!Take(line, "# After ")) return std::nullopt;
    const auto played = TakeCount(line);
    if (!played || !(Take(line, " rounds played") || Take(line, " round played"))) return std::nullopt;
    return played;
}

// The name of a line "# Sits out every round: NAME", or nothing.
std::optional<std::string_view> SitsOutEveryRound(std::string_view line)
{
    if (!Take(line, "# Sits out every round: ")) return std::nullopt;
    return Trimmed(line);
}

// The lines before the rounds of a plan at tables: the form's, whose groups begin with their table,
// and the one it had before, whose groups are names alone in table order.
constexpr std::string_view TablesOnTheLines = "# Each group sits at the table named with it";
constexpr std::string_view TablesInOrder = "# Group k of each round sits at table k";

// The group's names past "Table K:" at its start, K the round's next table; or nothing.
std::optional<std::string_view> PastTable(std::string_view group, std::size_t table)
{
    if (!Take(group, "Table ")) return std::nullopt;
    const auto number = TakeCount(group);
    if (!number || static_cast<std::size_t>(*number) != table || !Take(group, ":")) return std::nullopt;
    return group;
}

// The number of a "Round N" heading, or nothing for a line that is not one.
std::optional<int> HeadingNumber(std::string_view line)
{
    if (!Take(line, "Round ")) return std::nullopt;
    const auto number = TakeCount(line);
    if (!number || !line.empty()) return std::nullopt;
    return number;
}

void ReadGroup(PlanBuilder& plan, std::string_view text, int line)
{
    plan.StartGroup(line);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = Trimmed(text.substr(start, comma - start));
        if (name.empty()) plan.Fail(line, "an empty name");
        plan.Add(name, line);
        start = comma + 1;
    }
}

}  // namespace

ReadPlan ReadTextForm(std::string_view text, const std::string& file)
{
    PlanBuilder plan(file);
    bool claimed = false;
    int firstRound = 1;        // or as a line "# After N rounds played" says
    bool tablesNamed = false;  // whether each group's line begins with its table
    Lines lines(text);
    for (std::string_view line; lines.Next(line);) {
        const int number = lines.Number();
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        if (trimmed.front() == '#') {
            // A plan made after earlier rounds says so, and numbers its rounds on from theirs.
            if (const auto played = plan.HasRounds() ? std::nullopt : RoundsPlayed(trimmed)) firstRound = *played + 1;
            // Someone in no group is one of the people all the same, as the plan says before its rounds.
            if (const auto out = plan.HasRounds() ? std::nullopt : SitsOutEveryRound(trimmed))
                plan.AddPerson(*out, number);
            if (!plan.HasRounds() && (trimmed == TablesOnTheLines || trimmed == TablesInOrder)) {
                plan.AtTables();
                tablesNamed = trimmed == TablesOnTheLines;
            }
            if (claimed || plan.HasRounds() || !LooksLikeHeader(trimmed)) continue;
            const auto claim = HeaderClaim(trimmed);
            if (!claim) plan.Fail(number, "a header that cannot be read: '" + NameInMessage(trimmed) + "'");
            plan.Claim(*claim, number);
            claimed = true;
            continue;
        }
        const bool indented = line.front() == ' ' || line.front() == '\t';
        if (const auto heading = indented ? std::nullopt : HeadingNumber(trimmed)) {
            const int expected = static_cast<int>(plan.RoundCount()) + firstRound;
            if (*heading != expected) plan.Fail(number, "expected 'Round " + Grouped(expected) + "'");
            plan.StartRound(number);
            continue;
        }
        if (!plan.HasRounds()) plan.Fail(number, "a group before the first 'Round 1' line");
        if (!tablesNamed) {
            ReadGroup(plan, trimmed, number);
            continue;
        }
        const std::size_t table = plan.GroupsOfRound() + 1;
        const auto names = PastTable(trimmed, table);
        if (!names)
            plan.Fail(number, "expected 'Table " + Grouped(static_cast<std::int64_t>(table)) + ":' and the names");
        ReadGroup(plan, *names, number);
    }
    if (!plan.HasRounds()) plan.Fail(1, "no 'Round 1' line: not a plan");
    plan.FirstRound(firstRound);
    return plan.Finish();
}
