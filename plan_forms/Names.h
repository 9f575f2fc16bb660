// The names of the people of a plan: numbered ones, and a names file read and checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of people numbered 1 to count: letters A to Z for up to 26 people, else numbers.
std::vector<std::string> NumberedNames(int count);

// Why the text cannot be a name, or nothing: not UTF-8 (platform::IsUtf8, as for every plan form),
// a control character (C0, DEL or C1), a comma (which separates names in the text form), a leading
// '#' (a comment there), blanks at either end, or nothing at all.
std::optional<std::string> NameFault(std::string_view name);

// A name as a message shows it: in full up to 60 characters, else its first 60 and "…", so that a
// name of megabytes makes a message of one line; a character that would show as nothing or break
// the line (a control character, a zero-width one, a byte-order mark, a mark of the text's
// direction) as "<U+FEFF>", and a byte that is not UTF-8 as "<0xFF>".
std::string NameInMessage(std::string_view name);

// One name a line, UTF-8, blanks at the ends of a line ignored, a byte-order mark at the start of
// the file skipped; a line that NameFault refuses, a name twice, fewer than 2 names or a file that
// cannot be read throw PlanFileError "FILE:LINE: reason". A file whose name ends in ".csv" (in any
// case) is read as a CSV list, NamesOfCsv.
std::vector<std::string> ReadNames(const std::string& file);
std::vector<std::string> NamesOfText(std::string_view text, const std::string& file);
// The names of a CSV list (NamesColumnOfCsv), checked as NamesOfText checks its lines.
std::vector<std::string> NamesOfCsv(std::string_view text, const std::string& file);
// The names column of a CSV list as a spreadsheet saves it, one name a line and unchecked (for an
// editor to show, as a names file holds them): the
// first cell of each row as CsvCells reads it, with commas or semicolons between cells, blanks at
// its ends dropped; a byte-order mark at the start skipped, a first row whose first cell is "Name"
// (in any case) left out as the column's title, and a row whose cells are all blank left out. A
// quote that is not closed throws PlanFileError "FILE:LINE: reason".
std::string NamesColumnOfCsv(std::string_view text, const std::string& file);

// text without the UTF-8 byte-order mark at its start, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);
