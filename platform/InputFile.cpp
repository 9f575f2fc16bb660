// Reading a file in blocks, keeping the first error.
#include "platform/InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

InputFile::InputFile(const std::string& path) : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY))
{
    if (descriptor_ < 0) error_ = errno;
}

InputFile::~InputFile()
{
    if (descriptor_ >= 0) close(descriptor_);
}

InputFile::int_type InputFile::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (descriptor_ < 0 || error_ != 0) return traits_type::eof();
    for (;;) {
        const ssize_t n = read(descriptor_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = errno;
        return traits_type::eof();
    }
}

}  // namespace platform
