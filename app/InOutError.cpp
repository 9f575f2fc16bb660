// Mapping the system's errors of a failed save to the texts of the input/output error.
//
// Four texts have codes of their own: 2 "File not found", 3 "Invalid filename", 4 "Too many open
// files", 5 "File access denied". From errno:
//   ENOENT                 2 when the folder exists (the file went away while saving), else 3
//   ENOTDIR, ENAMETOOLONG,
//   EINVAL, ELOOP, EISDIR  3: the name cannot be that of a file
//   EMFILE, ENFILE         4
//   EACCES, EPERM, EROFS,
//   ETXTBSY                5: the user may not write there
//   anything else          "I/O error N" with N the errno value, for instance 28 for a full disk
#include "app/InOutError.h"

#include <cerrno>
#include <filesystem>

namespace {

bool FolderExists(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() || std::filesystem::is_directory(folder, error);
}

int CodeFor(const platform::FileError& error)
{
    switch (error.Code()) {
        case ENOENT:
            return FolderExists(error.Path()) ? 2 : 3;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
        case EISDIR:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return 5;
        default:
            return 0;
    }
}

}  // namespace

std::string InOutError::TextFor(const platform::FileError& error)
{
    switch (CodeFor(error)) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(error.Code());
    }
}
