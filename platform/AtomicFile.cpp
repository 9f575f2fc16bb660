// Writing a file through a temporary sibling and a rename, with errors reported by errno.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t FlushAt = 1 << 16;

// Saving through a symbolic link writes the file that it points to, even one not yet there, and
// keeps the link.
std::string ResolveLink(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path resolved = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(resolved, error); ++hops) {
        const fs::path target = fs::read_symlink(resolved, error);
        if (error) break;
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    return resolved.string();
}

unsigned DefaultMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace

FileError::FileError(std::string path, int code)
    : std::system_error(code, std::generic_category(), path), path_(std::move(path))
{
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(ResolveLink(path_))
{
    struct stat existing {};
    if (stat(target_.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) throw FileError(path_, EISDIR);
        // A rename would replace a file that the user may not write: refuse as writing it would.
        if (access(target_.c_str(), W_OK) != 0) throw FileError(path_, errno);
        mode_ = existing.st_mode & 07777u;
    } else {
        mode_ = DefaultMode();
    }
    const std::filesystem::path target(target_);
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    descriptor_ = mkstemp(pattern.data());
    if (descriptor_ < 0) throw FileError(path_, errno);
    temporary_ = pattern;
}

AtomicFile::~AtomicFile()
{
    if (descriptor_ >= 0) close(descriptor_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

void AtomicFile::Write(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= FlushAt) Flush();
}

void AtomicFile::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t written = write(descriptor_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void AtomicFile::Commit()
{
    Flush();
    if (fchmod(descriptor_, static_cast<mode_t>(mode_)) != 0 || fsync(descriptor_) != 0) Fail(errno);
    const int descriptor = std::exchange(descriptor_, -1);
    if (close(descriptor) != 0) Fail(errno);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    temporary_.clear();
}

void AtomicFile::Fail(int code) { throw FileError(path_, code); }

}  // namespace platform
