// A file read through the system's read() as a stream buffer: a failed read ends the input and its
// error is kept, where the standard file buffer would throw from deep inside the stream.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace platform {

class InputFile : public std::streambuf {
public:
    // Opens the file for reading; when that fails, IsOpen() is false and Error() says why.
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    bool IsOpen() const { return descriptor_ >= 0; }
    // The system's error code (errno) of the failed open or read, or 0.
    int Error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int descriptor_ = -1;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace platform
