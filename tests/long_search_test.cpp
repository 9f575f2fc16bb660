// The search run to exhaustion (about a minute): it ends by itself and leaves only ADG on the path.
#include <gtest/gtest.h>

#include "tests/OutputText.h"
#include "tests/SearchFixtures.h"
#include "tests/TestSupport.h"
#include "tests/ToolRunner.h"

namespace {

TEST(LongSearch, ExhaustsAndLeavesAdgAloneOnThePath)
{
    TGraphList graph;
    int schedules = 0;
    graph.SearchSolutions([&] { ++schedules; });
    EXPECT_FALSE(graph.StopSearch);
    EXPECT_EQ(schedules, 612);
    EXPECT_EQ(graph.NodesSearched, 1704929474);
    EXPECT_EQ(graph.PathNames(), std::vector<std::string>{"ADG"});
    for (int i = 0; i < graph.Count(); ++i) {
        const bool expected = graph.Strings(i) == "ADG" || graph.Strings(i) == "BEH" || graph.Strings(i) == "BEI";
        EXPECT_EQ(graph.Used[static_cast<std::size_t>(i)] != 0, expected) << graph.Strings(i);
    }
    std::array<std::array<bool, 15>, 15> expectedPairs{};
    for (const char* triple : {"ABC", "DEF", "GHI", "JKL", "MNO", "ADG"}) {
        const int x = triple[0] - 'A', y = triple[1] - 'A', z = triple[2] - 'A';
        expectedPairs[x][y] = expectedPairs[x][z] = expectedPairs[y][z] = true;
    }
    EXPECT_EQ(PairUsed, expectedPairs);
}

TEST(LongSearch, MatchesTheReferenceSearchToTheEnd)
{
    ExpectSameObservations(ObserveFastSearch({}), ObserveReferenceSearch({}), "to exhaustion");
}

TEST(LongSearch, OnAllCoresTheSameAsOnOne)
{
    TempFolder folder;
    const ToolResult one = RunTool({"search", "--jobs", "1", "--save", folder.File("one.txt")});
    const ToolResult all = RunTool({"search", "--save", folder.File("all.txt")});
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(WithoutTiming(all.out), WithoutTiming(one.out));
    EXPECT_NE(one.out.find("Search exhausted: 612 schedules found, 1,704,929,474 nodes searched"), std::string::npos);
    EXPECT_EQ(ReadAll(folder.File("all.txt")), ReadAll(folder.File("one.txt")));
}

}  // namespace
