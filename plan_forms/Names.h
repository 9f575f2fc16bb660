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
// name of megabytes makes a message of one line.
std::string NameInMessage(std::string_view name);

// One name a line, UTF-8, blanks at the ends of a line ignored, a byte-order mark at the start of
// the file skipped; a line that NameFault refuses, a name twice, fewer than 2 names or a file that
// cannot be read throw PlanFileError "FILE:LINE: reason".
std::vector<std::string> ReadNames(const std::string& file);
std::vector<std::string> NamesOfText(std::string_view text, const std::string& file);

// text without the UTF-8 byte-order mark at its start, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);
