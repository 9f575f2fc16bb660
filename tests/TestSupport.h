// What the tests share: a temporary folder, a file's bytes, the schedules of a solution file, and a
// schedule broken in a known way.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graph_search/ScheduleShape.h"
#include "tests/SearchFixtures.h"

// A new folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "schoolgirls-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(path); }

    std::string File(const std::string& name) const { return (path / name).string(); }
    // Writes text to the named file and returns its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name, std::ios::binary) << text;
        return File(name);
    }
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
    }

    std::filesystem::path path;
};

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The schedules of a solution file's text, each checked for its number line and its CR LF line ends.
inline std::vector<TScheduleLines> SchedulesIn(const std::string& text)
{
    std::vector<TScheduleLines> schedules;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty());
        if (line.empty()) continue;
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        if (line == "#" + std::to_string(schedules.size() + 1)) {
            schedules.emplace_back();
        } else if (!schedules.empty()) {
            schedules.back().Add(line);
        }
    }
    return schedules;
}

// The first schedule found, with its last triple FGO written FGN: girl N walks twice in day 7.
inline std::string GirlTwiceInDaySeven()
{
    std::string broken = "ABC DEF GHI JKL MNO " + FirstSchedule;
    broken.replace(broken.size() - 3, 3, "FGN");
    return broken;
}
