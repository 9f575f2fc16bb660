// What the SVG forms rest on, open to the tests: text escaped for XML, how wide a text is taken to
// be, and the colours of the markers beside the names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text for XML: the five special characters escaped, and what XML may not hold (a control
// character, bytes that are not UTF-8) as U+FFFD.
std::string XmlText(std::string_view text);

// The width of UTF-8 text in pixels at the font size, estimated generously for a sans-serif font:
// Helvetica's widths for ASCII with 15% to spare (DejaVu Sans is wider), 0.7 em for other
// alphabets, 1 em for the wide scripts (CJK, Hangul, emoji), nothing for combining marks.
double EstimatedTextWidth(std::string_view text, double fontSize);

// The markers' colours as #rrggbb, each with a contrast of at least 3:1 on white, neighbours in the
// list of very different hues (the last's neighbour is the first).
const std::vector<std::string>& MarkerColours();
