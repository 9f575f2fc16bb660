// What the commands print on standard output: log entries a line each, and grouped numbers.
#pragma once

#include <string>

#include "platform/NumberFormat.h"

// The entry and a line end.
void PrintEntry(const std::string& entry);

// 1,234,567, grouped by the locale's thousands separator, in no field.
template <class Whole>
std::string Grouped(Whole value)
{
    return platform::FormatNumber(static_cast<double>(value), 0);
}
