// Reading the tool's output in tests: the fields of a statistics line and of a summary.
#pragma once

#include <string>

// The number that follows label, digits and commas, with the commas taken out; empty when label is
// not there.
inline std::string NumberAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return "";
    std::size_t i = text.find_first_not_of(' ', at + label.size());
    std::string digits;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == ','); ++i) {
        if (text[i] != ',') digits += text[i];
    }
    return digits;
}

// Whether a statistics line has the form "Nodes searched N    Rate R nodes/sec, Time: T secs".
inline bool IsStatisticsLine(const std::string& line)
{
    return line.rfind("Nodes searched ", 0) == 0 && !NumberAfter(line, "Nodes searched").empty() &&
           !NumberAfter(line, "    Rate").empty() && !NumberAfter(line, "nodes/sec, Time:").empty() &&
           line.size() > 5 && line.compare(line.size() - 5, 5, " secs") == 0;
}

// The output with each statistics line's rate and time, which vary from run to run, taken out.
inline std::string WithoutTiming(const std::string& output)
{
    std::string kept;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        if (IsStatisticsLine(line)) line = line.substr(0, line.find("    Rate"));
        kept += line + "\n";
        start = end + 1;
    }
    return kept;
}
