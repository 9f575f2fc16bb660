// Numbers and counts as every sentence of the planner and of the plan's forms writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 1,234,567: grouped by the thousands separator of the user's locale (a comma in C and POSIX).
std::string Grouped(std::int64_t value);

// "1 round", "2 rounds", "1,000 rounds".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many);
