// Grouped numbers and counts with their nouns.
#include "plan_core/Words.h"

#include "platform/NumberFormat.h"

std::string Grouped(std::int64_t value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits from it to the end are a multiple of
        // three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += platform::ThousandsSeparator();
        grouped += digits[i];
    }
    return grouped;
}

std::string Counted(std::int64_t count, std::string_view one, std::string_view many)
{
    return Grouped(count) + " " + std::string(count == 1 ? one : many);
}
