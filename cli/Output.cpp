// Printing log entries.
#include "cli/Output.h"

#include <cerrno>
#include <cstdio>

namespace {
int outputError = 0;
}  // namespace

void PrintEntry(const std::string& entry)
{
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fputc('\n', stdout);
}

bool FlushOutput()
{
    if (outputError != 0) return false;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) outputError = errno != 0 ? errno : EIO;
    return outputError == 0;
}

int OutputError() { return outputError; }

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceAt(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) return 0;
    if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}
