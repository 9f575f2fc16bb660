// The headless tool's search command as a user runs it: its output, its file, its errors, its signals.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "solutions/Validator.h"
#include "tests/OutputText.h"
#include "tests/TestSupport.h"
#include "tests/ToolRunner.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CliSearch, FirstThreeSchedulesAsTheLogShowsThem)
{
    const ToolResult result = RunTool({"search", "--limit", "3"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = LinesOf(result.out);
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "Soluton #   1 ");
    EXPECT_EQ(lines[2], "[ABC,DEF,GHI,JKL,MNO]");
    EXPECT_EQ(lines[3], "[ADG,BEJ,CFM,HKN,ILO]");
    EXPECT_EQ(lines[8], "[ALN,BDI,CHJ,EKM,FGO]");
    EXPECT_EQ(lines[11], "Soluton #   2 ");
    EXPECT_EQ(lines[22], "Soluton #   3 ");
    const char* const counts[] = {"726409", "1536448", "3992636"};
    for (int s = 0; s < 3; ++s) {
        const std::string& statistics = lines[static_cast<std::size_t>(11 * s + 1)];
        ASSERT_TRUE(IsStatisticsLine(statistics)) << statistics;
        EXPECT_EQ(NumberAfter(statistics, "Nodes searched"), counts[s]);
        EXPECT_EQ(lines[static_cast<std::size_t>(11 * s + 9)], "Validated");
        EXPECT_EQ(lines[static_cast<std::size_t>(11 * s + 10)], "");
    }
    EXPECT_EQ(lines[33], "Search stopped: 3 schedules found, 3,992,636 nodes searched");
    EXPECT_EQ(result.err, "");  // not a terminal: no progress text
}

TEST(CliSearch, SaveWritesTheSchedulesFoundInTheFileFormat)
{
    TempFolder folder;
    const fs::path file = folder.path / "three.txt";
    const ToolResult result = RunTool({"search", "--limit=3", "--quiet", "--save", file.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Search stopped: 3 schedules found, 3,992,636 nodes searched\n");
    const std::string text = ReadAll(file);
    EXPECT_EQ(text.size(), 537u);
    const std::vector<TScheduleLines> schedules = SchedulesIn(text);
    ASSERT_EQ(schedules.size(), 3u);
    for (const TScheduleLines& schedule : schedules) EXPECT_TRUE(ValidateSolution(schedule));
}

struct BadInput {
    std::vector<std::string> arguments;
    const char* message;
};

TEST(CliSearch, BadInputGetsAMessageAndANonZeroStatus)
{
    TempFolder folder;
    const fs::path existing = folder.path / "existing.txt";
    std::ofstream(existing) << "keep me\n";
    const std::vector<BadInput> cases = {
        {{"seek"}, "unknown command 'seek'"},
        {{"search", "--fast"}, "unknown option '--fast'"},
        {{"search", "--limit"}, "--limit needs a value"},
        {{"search", "--limit", "many"}, "--limit needs a whole number of at least 1, not 'many'"},
        {{"search", "--limit", "0"}, "not '0'"},
        {{"search", "--limit", "-3"}, "not '-3'"},
        {{"search", "--limit", "99999999999999999999"},
         "--limit may be at most 2147483647, not '99999999999999999999'"},
        {{"enumerate", "--jobs", "1000"}, "--jobs may be at most 256, not '1000'"},
        {{"search", "--save", ""}, "--save needs a file name"},
        {{"enumerate", "--save", ""}, "--save needs a file name"},
        {{"search", "extra"}, "unexpected argument 'extra'"},
        {{"search", "--save", (folder.path / "no" / "such.txt").string()}, "No such file or directory"},
        {{"search", "--save", folder.path.string()}, "Is a directory"},
        {{}, "Usage: schoolgirls COMMAND"},
    };
    for (const BadInput& c : cases) {
        const ToolResult result = RunTool(c.arguments);
        EXPECT_NE(result.status, 0) << c.message;
        EXPECT_LT(result.status, 128) << c.message;  // refused, not crashed
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.message;
    }
    EXPECT_EQ(ReadAll(existing), "keep me\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1);
}

TEST(CliSearch, HelpPrintsTheUsage)
{
    const ToolResult result = RunTool({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("search [--limit N] [--jobs N] [--save FILE] [--quiet]"), std::string::npos);
}

TEST(CliSearch, OnSeveralThreadsTheSameSchedulesCountsAndFile)
{
    TempFolder folder;
    const ToolResult one = RunTool({"search", "--limit", "30", "--jobs", "1", "--save", folder.File("one.txt")});
    const ToolResult four = RunTool({"search", "--limit", "30", "--jobs", "4", "--save", folder.File("four.txt")});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(WithoutTiming(four.out), WithoutTiming(one.out));
    EXPECT_NE(one.out.find("Search stopped: 30 schedules found, 96,573,518 nodes searched\n"), std::string::npos);
    EXPECT_EQ(ReadAll(folder.File("four.txt")), ReadAll(folder.File("one.txt")));
}

TEST(CliSearch, AStopOnSeveralThreadsIsAStopOfTheSearchOnOne)
{
    TempFolder folder;
    RunningTool tool({"search", "--jobs", "4", "--save", folder.File("part.txt")});
    ASSERT_TRUE(tool.WaitFor("Soluton #  20 "));
    tool.Signal(SIGINT);
    EXPECT_EQ(tool.Finish(), 130);
    const std::vector<std::string> lines = LinesOf(tool.Output());
    ASSERT_EQ(lines.back().rfind("Search stopped: ", 0), 0u) << lines.back();
    const std::string found = NumberAfter(lines.back(), "Search stopped:");
    const std::string nodes = NumberAfter(lines.back(), "schedules found,");
    // The search on one thread, stopped after as many schedules, prints the same schedules, and the
    // count of the stop lies between its last schedule and the next one.
    const ToolResult one = RunTool({"search", "--limit", std::to_string(std::stoi(found) + 1), "--jobs", "1"});
    std::string printed = tool.Output();
    printed.erase(printed.rfind("Search stopped: "));
    EXPECT_EQ(WithoutTiming(one.out).rfind(WithoutTiming(printed), 0), 0u);
    const std::vector<std::string> oneLines = LinesOf(one.out);
    const std::string lastOfThem = NumberAfter(oneLines[11 * std::stoul(found) - 10], "Nodes searched");
    const std::string next = NumberAfter(oneLines[11 * std::stoul(found) + 1], "Nodes searched");
    EXPECT_GE(std::stoll(nodes), std::stoll(lastOfThem));
    EXPECT_LT(std::stoll(nodes), std::stoll(next));
    EXPECT_EQ(SchedulesIn(ReadAll(folder.File("part.txt"))).size(), std::stoul(found));
}

class CliSignal : public testing::TestWithParam<int> {};

TEST_P(CliSignal, StopsTheSearchAndKeepsWhatWasFound)
{
    TempFolder folder;
    const fs::path file = folder.path / "found.txt";
    RunningTool tool({"search", "--save", file.string()});
    ASSERT_TRUE(tool.WaitFor("Soluton #   2 "));
    tool.Signal(GetParam());
    EXPECT_EQ(tool.Finish(), 128 + GetParam());
    const std::vector<std::string> lines = LinesOf(tool.Output());
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back().rfind("Search stopped: ", 0), 0u) << lines.back();
    const std::vector<TScheduleLines> saved = SchedulesIn(ReadAll(file));
    EXPECT_EQ(NumberAfter(lines.back(), "Search stopped:"), std::to_string(saved.size()));
    EXPECT_GE(saved.size(), 2u);
    // Every schedule that was printed is in the file.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Validated"), static_cast<long>(saved.size()));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
