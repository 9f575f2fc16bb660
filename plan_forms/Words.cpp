// Grouped numbers, counts with their nouns, and one round's groups in words.
#include "plan_forms/Words.h"

#include <map>

#include "platform/NumberFormat.h"

std::string Grouped(std::int64_t value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += platform::ThousandsSeparator();
        grouped += digits[i];
    }
    return grouped;
}

std::string Counted(std::int64_t count, std::string_view one, std::string_view many)
{
    return Grouped(count) + " " + std::string(count == 1 ? one : many);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The separators that Grouped writes in one locale or another, longest first.
constexpr std::string_view Separators[] = {"\u202F", "\u00A0", "\u2019", ",", ".", "'"};

// The length of a separator followed by exactly three digits at the start of text, or 0.
std::size_t SeparatorBeforeGroup(std::string_view text)
{
    for (const std::string_view separator : Separators) {
        if (text.substr(0, separator.size()) != separator) continue;
        const std::string_view rest = text.substr(separator.size());
        if (rest.size() >= 3 && IsDigit(rest[0]) && IsDigit(rest[1]) && IsDigit(rest[2]) &&
            (rest.size() == 3 || !IsDigit(rest[3])))
            return separator.size();
    }
    return 0;
}

}  // namespace

std::string CountingBoundWords(const PlanBound& bound)
{
    return "Counting bound: at most " + Counted(bound.roundsWithoutRepeats, "round", "rounds") +
           " can have nobody meeting twice; these rounds need at least " +
           Counted(bound.leastRepeats, "repeated meeting", "repeated meetings");
}

std::string GroupsInWords(int people, int size, const std::vector<int>& groupSizes)
{
    std::map<int, int> counts;
    for (const int s : groupSizes) ++counts[s];
    std::string words;
    for (auto it = counts.rbegin(); it != counts.rend(); ++it)
        words += (words.empty() ? "" : " and ") + Counted(it->second, "group", "groups") + " of " + Grouped(it->first);
    if (counts.size() != 1 || counts.begin()->first != size)
        words += " (" + Grouped(size) + " does not divide " + Grouped(people) + ")";
    return words;
}

std::optional<std::int64_t> TakeNumber(std::string_view& text)
{
    if (text.empty() || !IsDigit(text[0])) return std::nullopt;
    constexpr std::int64_t Billion = 1000000000;
    std::int64_t value = 0;
    std::size_t i = 0;
    for (;;) {
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > Billion) return std::nullopt;
        }
        const std::size_t separator = SeparatorBeforeGroup(text.substr(i));
        if (separator == 0) break;
        i += separator;
    }
    text.remove_prefix(i);
    return value;
}
