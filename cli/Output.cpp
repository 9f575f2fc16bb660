// Printing log entries.
#include "cli/Output.h"

#include <cstdio>

void PrintEntry(const std::string& entry)
{
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fputc('\n', stdout);
}
