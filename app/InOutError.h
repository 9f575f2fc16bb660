// The error of a failed file operation while saving, with the text the user sees for it.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/AtomicFile.h"

class InOutError : public std::runtime_error {
public:
    explicit InOutError(const platform::FileError& error) : std::runtime_error(TextFor(error)) {}

    static std::string TextFor(const platform::FileError& error);
};
