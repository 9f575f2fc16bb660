// Whole numbers grouped by the user's thousands separator in a right-aligned field, as "%10.0n" gives them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The value rounded half away from zero, its digits grouped in threes by separator, padded on the
// left with blanks to at least width characters. Infinities and NaN come out as INF, -INF and NAN.
std::string FormatNumber(double value, int width, std::string_view separator);

// The same with the separator read from the user's locale.
std::string FormatNumber(double value, int width);

// The group separator of the named locale's LC_NUMERIC ("" is the user's own); a comma where the
// locale defines none, as C and POSIX do, or cannot be loaded.
std::string LocaleThousandsSeparator(const char* localeName = "");

// The separator in use, read from the user's locale on first use.
const std::string& ThousandsSeparator();

// Reads it again, for when the user's settings have changed.
void RefreshThousandsSeparator();

}  // namespace platform
