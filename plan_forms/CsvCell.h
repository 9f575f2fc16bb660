// A CSV cell as the CSV form writes and reads it: quoted when it must be, and guarded against a
// spreadsheet taking it for a formula; and the one reader of a row's cells, for plans and name lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A cell that begins with =, +, -, @, a tab or a carriage return would run as a formula: it gets a
// leading single quote (as OWASP advises), and so does one that begins with a quote already, so
// that reading takes exactly one off. Quotes and commas put the cell in double quotes.
std::string CsvCell(std::string_view text);

// The text of a guarded cell (its double quotes already undone): one leading single quote removed.
std::string_view Unguarded(std::string_view cell);

// The cells of one row, its line end already taken off: a cell in double quotes may hold the
// separators, "" in it is one quote, and a spreadsheet may quote every cell; nothing when a quote is
// not closed in the row. separators: the characters between cells, a comma for the CSV form (a name
// list saved by a spreadsheet may use a semicolon).
std::optional<std::vector<std::string>> CsvCells(std::string_view row, std::string_view separators = ",");
