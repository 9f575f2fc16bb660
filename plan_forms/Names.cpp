// Numbered names, the rules of a name, and reading a names file: one name a line, or a CSV list.
#include "plan_forms/Names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "plan_forms/CsvCell.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"
#include "platform/Utf8.h"

namespace {

std::string CodePointWords(char32_t point)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// A character that a message would show as nothing, or as a break in its line: a control character,
// the soft hyphen, the zero-width ones and the byte-order mark, the line and paragraph separators,
// and the marks that steer the direction of the text.
bool IsInvisible(char32_t point)
{
    return IsControl(point) || point == 0xAD || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x2069) || point == 0xFEFF;
}

// A byte that is not UTF-8 as a message shows it.
std::string ByteWords(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "<0x%02X>", static_cast<unsigned>(byte));
    return text;
}

}  // namespace

std::vector<std::string> NumberedNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(count <= 26 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1));
    return names;
}

std::optional<std::string> NameFault(std::string_view name)
{
    if (name.empty()) return "an empty name";
    if (!platform::IsUtf8(name)) return "not UTF-8";
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = platform::Utf8SequenceAt(name.substr(i));
        const char32_t point = platform::CodePointAt(name.substr(i), length);
        if (IsControl(point)) return "a control character (" + CodePointWords(point) + ") in a name";
        i += length;
    }
    if (name.find(',') != std::string_view::npos) return "a name may not hold a comma";
    if (name.front() == '#') return "a name may not begin with #";
    if (name.front() == ' ' || name.back() == ' ') return "a name may not begin or end with a blank";
    return std::nullopt;
}

std::string NameInMessage(std::string_view name)
{
    constexpr int Longest = 60;
    std::string shown;
    std::size_t at = 0;
    for (int count = 0; at < name.size() && count < Longest; ++count) {
        const std::size_t length = platform::Utf8SequenceAt(name.substr(at));
        if (length == 0) {
            shown += ByteWords(static_cast<unsigned char>(name[at++]));
            continue;
        }
        const char32_t point = platform::CodePointAt(name.substr(at), length);
        shown += IsInvisible(point) ? "<" + CodePointWords(point) + ">" : std::string(name.substr(at, length));
        at += length;
    }
    return at >= name.size() ? shown : shown + "\u2026";
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.substr(0, Mark.size()) == Mark ? text.substr(Mark.size()) : text;
}

namespace {

// Each name with the line it is on.
using NamedLines = std::vector<std::pair<int, std::string>>;

std::vector<std::string> CheckedNames(const NamedLines& lines, const std::string& file)
{
    std::vector<std::string> names;
    std::map<std::string, int, std::less<>> lineOf;
    for (const auto& [line, name] : lines) {
        const std::string where = file + ":" + std::to_string(line) + ": ";
        if (name.empty()) throw PlanFileError(where + "a blank line: one name a line");
        if (const auto fault = NameFault(name)) throw PlanFileError(where + *fault);
        if (const auto found = lineOf.find(name); found != lineOf.end()) {
            throw PlanFileError(where + "'" + NameInMessage(name) + "' again (first on line " +
                                std::to_string(found->second) + ")");
        }
        lineOf.emplace(name, line);
        names.push_back(name);
    }
    if (names.size() < 2) throw PlanFileError(file + ": needs at least 2 names");
    return names;
}

bool IsTitle(std::string_view cell)
{
    constexpr std::string_view Title = "name";
    if (cell.size() != Title.size()) return false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(cell[i])) != Title[i]) return false;
    }
    return true;
}

NamedLines CsvNameLines(std::string_view text, const std::string& file)
{
    NamedLines names;
    Lines lines(WithoutByteOrderMark(text));
    for (std::string_view line; lines.Next(line);) {
        const auto cells = CsvCells(line, ",;");
        if (!cells) throw PlanFileError(file + ":" + std::to_string(lines.Number()) + ": a quote that is not closed");
        const bool blank =
            std::all_of(cells->begin(), cells->end(), [](const std::string& cell) { return Trimmed(cell).empty(); });
        const std::string_view first = Trimmed(cells->front());
        if (blank || (lines.Number() == 1 && IsTitle(first))) continue;
        names.emplace_back(lines.Number(), std::string(first));
    }
    return names;
}

bool NamesCsv(const std::string& file)
{
    constexpr std::string_view Extension = ".csv";
    if (file.size() < Extension.size()) return false;
    const std::string_view end = std::string_view(file).substr(file.size() - Extension.size());
    return std::equal(end.begin(), end.end(), Extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::vector<std::string> NamesOfText(std::string_view text, const std::string& file)
{
    NamedLines named;
    Lines lines(WithoutByteOrderMark(text));
    for (std::string_view line; lines.Next(line);) named.emplace_back(lines.Number(), std::string(Trimmed(line)));
    return CheckedNames(named, file);
}

std::vector<std::string> NamesOfCsv(std::string_view text, const std::string& file)
{
    return CheckedNames(CsvNameLines(text, file), file);
}

std::string NamesColumnOfCsv(std::string_view text, const std::string& file)
{
    std::string names;
    for (const auto& [line, name] : CsvNameLines(text, file)) names += name + "\n";
    return names;
}

std::vector<std::string> ReadNames(const std::string& file)
{
    const std::string text = ReadTextFile(file);
    return NamesCsv(file) ? NamesOfCsv(text, file) : NamesOfText(text, file);
}
