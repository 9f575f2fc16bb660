// The search run to exhaustion (about a minute): it ends by itself and leaves only ADG on the path.
#include <gtest/gtest.h>

#include "tests/SearchFixtures.h"

namespace {

TEST(LongSearch, ExhaustsAndLeavesAdgAloneOnThePath)
{
    TGraphList graph;
    int schedules = 0;
    graph.SearchSolutions([&] { ++schedules; });
    EXPECT_FALSE(graph.StopSearch);
    EXPECT_EQ(schedules, 612);
    EXPECT_EQ(graph.NodesSearched, 1704929474);
    EXPECT_EQ(PathNames(graph), std::vector<std::string>{"ADG"});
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

}  // namespace
