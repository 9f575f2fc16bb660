// Writing a file so that it replaces its target only when complete: an unnamed file beside the
// target (O_TMPFILE) or, where the system has none, a named temporary one, then a rename; a device
// or a FIFO is written in place. Errors are reported by errno.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t FlushAt = 1 << 16;
constexpr int MaxLinkHops = 40;  // as many as the system follows before it reports a loop

// Saving through a symbolic link writes the file that it points to, even one not yet there, and
// keeps the link. A loop, or a chain longer than the system follows, fails as the system would.
std::string ResolveLink(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path resolved = path;
    std::error_code error;
    for (int hops = 0; fs::is_symlink(resolved, error); ++hops) {
        if (hops == MaxLinkHops) throw FileError(path, ELOOP);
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

std::string FolderOf(const std::string& target)
{
    const std::filesystem::path path(target);
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// A short name in the folder that nothing else has: it does not grow with the target's name, so any
// name that the folder takes can be saved.
std::string TemporaryName(const std::string& folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = folder + "/.sg";
    for (int i = 0; i < 8; ++i) name += letters[pick(random)];
    return name;
}

bool NoUnnamedFiles(int code) { return code == EOPNOTSUPP || code == EISDIR || code == EINVAL; }

}  // namespace

FileError::FileError(std::string path, int code)
    : std::system_error(code, std::generic_category(), path), path_(std::move(path))
{
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path))
{
    if (path_.empty()) throw FileError(path_, ENOENT);
    target_ = ResolveLink(path_);
    struct stat existing {};
    if (stat(target_.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) throw FileError(path_, EISDIR);
        if (!S_ISREG(existing.st_mode)) {
            OpenInPlace();
            return;
        }
        // A rename would replace a file that the user may not write: refuse as writing it would.
        if (access(target_.c_str(), W_OK) != 0) throw FileError(path_, errno);
        mode_ = existing.st_mode & 07777u;
    } else if (errno != ENOENT) {
        throw FileError(path_, errno);
    } else {
        mode_ = DefaultMode();
    }
    OpenTemporary();
}

// A device or a FIFO takes the text as it comes; there is nothing to replace.
void AtomicFile::OpenInPlace()
{
    descriptor_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) throw FileError(path_, errno);
    inPlace_ = true;
}

void AtomicFile::OpenTemporary()
{
    const std::string folder = FolderOf(target_);
    descriptor_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode_));
    if (descriptor_ >= 0) return;
    if (!NoUnnamedFiles(errno)) throw FileError(path_, errno);
    for (int attempt = 0; descriptor_ < 0; ++attempt) {
        temporary_ = TemporaryName(folder);
        descriptor_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) {
            temporary_.clear();
            throw FileError(path_, errno);
        }
    }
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
    if (inPlace_) {
        if (close(std::exchange(descriptor_, -1)) != 0) Fail(errno);
        return;
    }
    if (fchmod(descriptor_, static_cast<mode_t>(mode_)) != 0 || fsync(descriptor_) != 0) Fail(errno);
    if (temporary_.empty()) LinkUnnamedFile();
    if (close(std::exchange(descriptor_, -1)) != 0) Fail(errno);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    temporary_.clear();
}

// Gives the unnamed file a temporary name beside the target, for the rename.
void AtomicFile::LinkUnnamedFile()
{
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    const std::string folder = FolderOf(target_);
    for (int attempt = 0;; ++attempt) {
        std::string name = TemporaryName(folder);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = std::move(name);
            return;
        }
        if (errno != EEXIST || attempt == 100) Fail(errno);
    }
}

void AtomicFile::Fail(int code) { throw FileError(path_, code); }

}  // namespace platform
