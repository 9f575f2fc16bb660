// A file that replaces its target only once everything has been written: until Commit the text goes
// to a temporary file beside it, and a failure leaves an earlier file of that name as it was.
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
    // Creates the temporary file; throws FileError when the target cannot be written.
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
    void Flush();
    [[noreturn]] void Fail(int code);

    std::string path_;    // as given, for messages
    std::string target_;  // the file that is replaced
    std::string temporary_;
    std::string buffer_;
    int descriptor_ = -1;
    unsigned mode_ = 0;
};

}  // namespace platform
