// The file of a command's --save option: opened before the work starts, so that a path that cannot
// be written fails at once, and put in place only when everything was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "platform/AtomicFile.h"

class SaveTarget {
public:
    // Without the option (--save, or another that names a file to write) there is nothing to write. When the file
    // cannot be opened, says why on standard error and Failed() is true.
    explicit SaveTarget(const Arguments& arguments, const std::string& option = "--save");

    bool Wanted() const { return file_.has_value(); }
    bool Failed() const { return failed_; }

    // Both do nothing without --save; a failure is reported once, and Commit then returns false.
    void Write(std::string_view text);
    bool Commit();

private:
    void Report(const platform::FileError& error);

    std::optional<platform::AtomicFile> file_;
    std::string path_;
    bool failed_ = false;
};
