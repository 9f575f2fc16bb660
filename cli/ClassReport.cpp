// The class table as a table of rows, with the members after it, or as JSON.
#include "cli/ClassReport.h"

#include <algorithm>
#include <string_view>

#include "cli/Output.h"

namespace {

std::string Where(const ClassTable& table, const ScheduleSource& source)
{
    return table.Files()[static_cast<std::size_t>(source.file)] + " #" + std::to_string(source.schedule);
}

std::string Plural(std::int64_t count, const std::string& word)
{
    const bool sibilant = word.back() == 's';
    return std::to_string(count) + " " + word + (count == 1 ? "" : sibilant ? "es" : "s");
}

void PrintMembers(std::FILE* out, const ClassTable& table, const ScheduleClass& entry)
{
    std::fprintf(out, "class %d:", entry.number);
    int file = -1;
    for (const ScheduleSource& member : entry.members) {
        if (member.file != file) {
            std::fprintf(out, "%s %s", file < 0 ? "" : ";",
                         table.Files()[static_cast<std::size_t>(member.file)].c_str());
            file = member.file;
        }
        std::fprintf(out, " #%lld", static_cast<long long>(member.schedule));
    }
    std::fputc('\n', out);
}

void PrintText(std::FILE* out, const ClassTable& table, const ClassReportOptions& options)
{
    std::size_t firstWidth = 5;
    for (const ScheduleClass& entry : table.Classes())
        firstWidth = std::max(firstWidth, Where(table, entry.first).size());
    const int width = static_cast<int>(firstWidth);
    std::fprintf(out, "class  schedules  %-*s  automorphisms  triple system  its automorphisms\n", width, "first");
    for (const ScheduleClass& entry : table.Classes()) {
        std::fprintf(out, "%5d  %9lld  %-*s  %13llu  %13d  %17llu\n", entry.number, static_cast<long long>(entry.count),
                     width, Where(table, entry.first).c_str(), static_cast<unsigned long long>(entry.automorphisms),
                     entry.tripleSystem, static_cast<unsigned long long>(entry.tripleSystemAutomorphisms));
    }
    const std::int64_t rejected = options.rejected;
    const std::string faults = options.faults == 0 ? "" : Plural(options.faults, "fault") + ", ";
    std::fprintf(out, "%s read, %lld rejected, %s%s, %s\n",
                 Plural(table.ScheduleCount() + rejected, "schedule").c_str(), static_cast<long long>(rejected),
                 faults.c_str(), Plural(static_cast<std::int64_t>(table.Classes().size()), "class").c_str(),
                 Plural(table.TripleSystemCount(), "triple system").c_str());
    if (options.members) {
        for (const ScheduleClass& entry : table.Classes()) PrintMembers(out, table, entry);
    }
}

std::string JsonSource(const ClassTable& table, const ScheduleSource& source)
{
    return "{\"file\": " + JsonString(table.Files()[static_cast<std::size_t>(source.file)]) +
           ", \"schedule\": " + std::to_string(source.schedule) + "}";
}

void PrintJson(std::FILE* out, const ClassTable& table, const ClassReportOptions& options)
{
    std::fprintf(out,
                 "{\n  \"schedules\": %lld,\n  \"rejected\": %lld,\n  \"faults\": %lld,\n  \"triple_systems\": %d,\n"
                 "  \"classes\": [",
                 static_cast<long long>(table.ScheduleCount() + options.rejected),
                 static_cast<long long>(options.rejected), static_cast<long long>(options.faults),
                 table.TripleSystemCount());
    const char* separator = "\n";
    std::size_t index = 0;
    for (const ScheduleClass& entry : table.Classes()) {
        std::fprintf(out,
                     "%s    {\"class\": %d, \"count\": %lld, \"first\": %s, \"automorphisms\": %llu, "
                     "\"triple_system\": %d, \"triple_system_automorphisms\": %llu,\n     \"members\": [",
                     separator, entry.number, static_cast<long long>(entry.count),
                     JsonSource(table, entry.first).c_str(), static_cast<unsigned long long>(entry.automorphisms),
                     entry.tripleSystem, static_cast<unsigned long long>(entry.tripleSystemAutomorphisms));
        for (std::size_t m = 0; m < entry.members.size(); ++m) {
            std::fprintf(out, "%s%s", m == 0 ? "" : ", ", JsonSource(table, entry.members[m]).c_str());
        }
        std::fputs("]", out);
        if (index < options.extraClassKeys.size())
            std::fprintf(out, ",\n     %s", options.extraClassKeys[index].c_str());
        std::fputs("}", out);
        ++index;
        separator = ",\n";
    }
    std::fputs(table.Classes().empty() ? "]" : "\n  ]", out);
    for (const auto& [key, value] : options.extraKeys)
        std::fprintf(out, ",\n  %s: %s", JsonString(key).c_str(), value.c_str());
    std::fputs("\n}\n", out);
}

}  // namespace

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = Utf8SequenceAt(std::string_view(text).substr(i));
        if (length == 0) {
            json += "\\ufffd";  // a byte that is not UTF-8, as the replacement character
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json.append(text, i, length);
        }
        i += length;
    }
    return json + "\"";
}

void PrintClassReport(std::FILE* out, const ClassTable& table, const ClassReportOptions& options)
{
    if (options.json) {
        PrintJson(out, table, options);
    } else {
        PrintText(out, table, options);
    }
}
