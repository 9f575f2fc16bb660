// The progress text on standard error, rewritten in place, and only when standard error is a terminal.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Clear(); }

    void Show(const std::string& text)
    {
        if (!enabled_) return;
        std::fprintf(stderr, "\r%s\033[K", text.c_str());
        std::fflush(stderr);
        shown_ = true;
    }

    // Takes the text away, so that ordinary output starts on a clean line.
    void Clear()
    {
        if (!shown_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

private:
    bool enabled_;
    bool shown_ = false;
};
