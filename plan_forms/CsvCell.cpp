// A CSV cell written with its guard and quotes, and a row read back into its cells.
#include "plan_forms/CsvCell.h"

std::string CsvCell(std::string_view text)
{
    std::string cell(text);
    // The guard goes in before the quoting, so that it ends up inside the double quotes: =1,2 is
    // written as "'=1,2".
    if (!cell.empty() && std::string_view("=+-@\t\r'").find(cell.front()) != std::string_view::npos)
        cell.insert(0, 1, '\'');
    if (cell.find_first_of("\",\n\r") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string_view Unguarded(std::string_view cell)
{
    return !cell.empty() && cell.front() == '\'' ? cell.substr(1) : cell;
}

std::optional<std::vector<std::string>> CsvCells(std::string_view row, std::string_view separators)
{
    // Starts with one cell and adds one at each separator, so an empty row is one empty cell and
    // "a," is two.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // Must be tried before the single quote below, which would close the cell at the first of
        // the two. The extra ++i steps over the second.
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && separators.find(c) != std::string_view::npos) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return cells;
}
