// Prints a class table for people, or as one JSON object for other tools.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "isomorphism/ClassTable.h"

struct ClassReportOptions {
    std::int64_t rejected = 0;  // schedules read but not classified: malformed or invalid
    std::int64_t faults = 0;    // faults of a file as a whole: empty, binary
    bool members = false;
    bool json = false;
    // JSON only: more keys of the object, each a key and its value as JSON text; and for each
    // class, in order, the text of more keys of its object ("\"key\": value").
    std::vector<std::pair<std::string, std::string>> extraKeys;
    std::vector<std::string> extraClassKeys;
};

void PrintClassReport(std::FILE* out, const ClassTable& table, const ClassReportOptions& options);

// text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
