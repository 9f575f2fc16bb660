// Formatting of grouped whole numbers, and the thousands separator of the user's locale.
#include "platform/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

std::string GroupDigits(const std::string& digits, std::string_view separator)
{
    std::string grouped;
    const std::size_t length = digits.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) grouped.append(separator);
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Characters, not bytes: a separator such as a narrow no-break space takes several bytes in UTF-8.
int CharacterCount(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string Unpadded(double value, std::string_view separator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const double rounded = std::round(value);  // halves away from zero
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    const std::string grouped = GroupDigits(digits, separator);
    return rounded < 0 ? "-" + grouped : grouped;
}

std::string& CurrentSeparator()
{
    static std::string separator = LocaleThousandsSeparator();
    return separator;
}

}  // namespace

std::string FormatNumber(double value, int width, std::string_view separator)
{
    std::string text = Unpadded(value, separator);
    const int padding = width - CharacterCount(text);
    if (padding > 0) text.insert(0, static_cast<std::size_t>(padding), ' ');
    return text;
}

std::string FormatNumber(double value, int width) { return FormatNumber(value, width, ThousandsSeparator()); }

std::string LocaleThousandsSeparator(const char* localeName)
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return ",";
    std::string separator = nl_langinfo_l(THOUSEP, locale);
    freelocale(locale);
    return separator.empty() ? "," : separator;
}

const std::string& ThousandsSeparator() { return CurrentSeparator(); }

void RefreshThousandsSeparator() { CurrentSeparator() = LocaleThousandsSeparator(); }

}  // namespace platform
