// A file that replaces its target only once everything has been written: until Commit the text goes
// to a temporary file beside it, unnamed where the system allows it, so that a failure, or even a
// killed process, leaves an earlier file of that name as it was and nothing else behind. Replacing
// makes a new file with the old one's mode: other hard links to the old file keep the old text. A
// target that is a device or a FIFO is written in place.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// A failed file operation, with the path it concerns and the system's error code (errno).
class FileError : public std::system_error {
public:
    FileError(std::string path, int code);
    const std::string& Path() const { return path_; }
    int Code() const { return code().value(); }

private:
    std::string path_;
};

class AtomicFile {
public:
    // Creates the temporary file, or opens a device or FIFO; throws FileError when the target cannot
    // be written (ELOOP for a loop of symbolic links).
    explicit AtomicFile(std::string path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Without a Commit, the temporary file is removed and the target is left alone.
    ~AtomicFile();

    void Write(std::string_view text);
    // Writes out what is buffered, makes it durable and renames it over the target.
    void Commit();

    const std::string& Path() const { return path_; }

private:
    void OpenInPlace();
    void OpenTemporary();
    void LinkUnnamedFile();
    void Flush();
    [[noreturn]] void Fail(int code);

    std::string path_;       // as given, for messages
    std::string target_;     // the file that is replaced
    std::string temporary_;  // the named temporary file, if there is one
    std::string buffer_;
    int descriptor_ = -1;
    unsigned mode_ = 0;
    bool inPlace_ = false;
};

}  // namespace platform
