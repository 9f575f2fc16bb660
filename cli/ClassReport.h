// Prints a class table for people, or as one JSON object for other tools.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "isomorphism/ClassTable.h"

struct ClassReportOptions {
    bool members = false;
    bool json = false;
};

void PrintClassReport(std::FILE* out, const ClassTable& table, std::int64_t rejected, const ClassReportOptions& options);

// text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
