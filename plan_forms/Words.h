// Numbers and counts in the words of every human-readable line of the plan forms, and reading the
// numbers back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan_core/Plan.h"

// 1,234,567: grouped by the thousands separator of the user's locale (a comma in C and POSIX).
std::string Grouped(std::int64_t value);

// "1 round", "2 rounds", "1,000 rounds".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many);

// The groups of one round in words: "4 groups of 4", "3 groups of 5 (4 does not divide 15)",
// "1 group of 4 and 2 groups of 3 (3 does not divide 10)"; the larger groups first.
std::string GroupsInWords(int people, int size, const std::vector<int>& groupSizes);

// The counting bound in the findings, plain or under rules: "Counting bound: at most 7 rounds can
// have nobody meeting twice; these rounds need at least 11 repeated meetings".
std::string CountingBoundWords(const PlanBound& bound);

// A whole number at the start of text, with or without the separators Grouped may have written (a
// comma, a full stop, an apostrophe or a narrow or no-break space between groups of three digits);
// text is advanced past it. Nothing, and text untouched, when it does not start with a digit or the
// number exceeds a billion.
std::optional<std::int64_t> TakeNumber(std::string_view& text);
