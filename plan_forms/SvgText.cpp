// XML text, text widths and marker colours of the SVG forms.
#include "plan_forms/SvgText.h"

#include "platform/Utf8.h"

namespace {

// Helvetica's advance widths in thousandths of an em, for the printable ASCII characters from space.
constexpr int AsciiWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
};

double EmsOf(char32_t point)
{
    if (point >= 0x20 && point < 0x7F) return AsciiWidths[point - 0x20] / 1000.0 * 1.15;
    if (point >= 0x300 && point < 0x370) return 0;  // combining marks sit on the letter before
    if (point >= 0x1100) return 1.0;
    return 0.7;
}

}  // namespace

std::string XmlText(std::string_view text)
{
    std::string escaped;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = platform::Utf8SequenceAt(text.substr(i));
        const char32_t point = length == 0 ? 0 : platform::CodePointAt(text.substr(i), length);
        if (length == 0 || point < 0x20 || point == 0x7F) {
            escaped += "\uFFFD";
        } else if (length > 1) {
            escaped += text.substr(i, length);
        } else {
            switch (text[i]) {
                case '&':
                    escaped += "&amp;";
                    break;
                case '<':
                    escaped += "&lt;";
                    break;
                case '>':
                    escaped += "&gt;";
                    break;
                case '"':
                    escaped += "&quot;";
                    break;
                case '\'':
                    escaped += "&apos;";
                    break;
                default:
                    escaped += text[i];
            }
        }
        i += length == 0 ? 1 : length;
    }
    return escaped;
}

double EstimatedTextWidth(std::string_view text, double fontSize)
{
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = platform::Utf8SequenceAt(text.substr(i));
        ems += length == 0 ? 1.0 : EmsOf(platform::CodePointAt(text.substr(i), length));
        i += length == 0 ? 1 : length;
    }
    return ems * fontSize;
}

const std::vector<std::string>& MarkerColours()
{
    static const std::vector<std::string> colours = {"#d62728", "#0e7490", "#b85c00", "#1f77b4",
                                                     "#1a7f37", "#b0247e", "#8c564b", "#6d28d9"};
    return colours;
}
