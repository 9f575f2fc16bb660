// Opening, writing and committing the --save file, with the messages for its failures.
#include "cli/SaveTarget.h"

#include <cstdio>

SaveTarget::SaveTarget(const Arguments& arguments, const std::string& option)
{
    const auto path = arguments.Value(option);
    if (!path) return;
    if (path->empty()) throw UsageError(option + " needs a file name");
    path_ = *path;
    try {
        file_.emplace(*path);
    } catch (const platform::FileError& error) {
        Report(error);
    }
}

void SaveTarget::Report(const platform::FileError& error)
{
    if (!failed_)
        std::fprintf(stderr, "schoolgirls: cannot save to '%s': %s\n", path_.c_str(), error.code().message().c_str());
    failed_ = true;
}

void SaveTarget::Write(std::string_view text)
{
    if (!file_ || failed_) return;
    try {
        file_->Write(text);
    } catch (const platform::FileError& error) {
        Report(error);
    }
}

bool SaveTarget::Commit()
{
    if (!file_) return true;
    if (failed_) return false;
    try {
        file_->Commit();
        return true;
    } catch (const platform::FileError& error) {
        Report(error);
        return false;
    }
}
