// The schedule search: the graph it builds, its tests, its symmetry rules, its stop, and step for
// step agreement with the straightforward reference search.
#include <gtest/gtest.h>

#include <set>

#include "tests/SearchFixtures.h"

namespace {

// Builds the graph and stops at the first progress point.
void BuildGraphOnly(TGraphList& graph)
{
    // The first report sets the stop flag, so the search ends once the list has been filled. The
    // handler is removed afterwards, or a later search on the same list would stop at its first
    // report too.
    graph.OnProgress = [&](const std::string&) { graph.StopSearch = true; };
    graph.SearchSolutions([] {});
    graph.OnProgress = nullptr;
}

int IndexOf(const TGraphList& graph, const std::string& name)
{
    int index = -1;
    EXPECT_TRUE(graph.Find(name, index)) << name;
    return index;
}

TEST(Search, BuildsTheGraphOfTheFourHundredFiftyTriples)
{
    TGraphList graph;
    BuildGraphOnly(graph);
    // Fifteen letters give 455 triples, and the five of day one are left out.
    ASSERT_EQ(graph.Count(), 450);
    int edges = 0;
    for (int i = 0; i < graph.Count(); ++i) edges += graph.Objects(i)->EdgeCount;
    // An edge runs only from the earlier name to the later, so each disjoint pair counts once: 455
    // * 220 / 2 = 50050 pairs among all triples, less the 5 * 220 - 10 = 1090 that involve a
    // day-one triple.
    EXPECT_EQ(edges, 48960);
    EXPECT_EQ(graph.Strings(0), "ABD");
    EXPECT_EQ(graph.Strings(89)[0], 'A');
    EXPECT_EQ(graph.Strings(90), "BCD");
    EXPECT_EQ(graph.Strings(449), "LNO");
    EXPECT_EQ(IndexOf(graph, "ADG"), 26);
    // The twelve letters outside ADG form 220 triples; JKL and MNO are not in the list, which
    // leaves 218.
    EXPECT_EQ(graph.Objects(26)->EdgeCount, 218);
    EXPECT_EQ(IndexOf(graph, "BEH"), 115);
    EXPECT_EQ(IndexOf(graph, "BEI"), 116);
    for (const char* dayOne : {"ABC", "DEF", "GHI", "JKL", "MNO"}) EXPECT_EQ(graph.IndexOf(dayOne), -1);
}

TEST(Search, EdgeTestAndFitTest)
{
    EXPECT_TRUE(Disjoint("ADG", "BEH"));
    EXPECT_FALSE(Disjoint("BEH", "ADG"));
    EXPECT_FALSE(Disjoint("ADG", "BCG"));
    EXPECT_FALSE(Disjoint("ADG", "ADG"));

    TGraphList graph;
    BuildGraphOnly(graph);
    // The stopped search may leave a partial path, and PairUsed lives outside the graph, so both
    // are emptied before the position is set up by hand.
    graph.Path.Clear();
    for (auto& row : PairUsed) row.fill(false);
    for (const char* triple : {"ADG", "BEJ", "CFM", "HKN", "ILO"})
        graph.Path.Add(graph.Objects(IndexOf(graph, triple)));
    EXPECT_TRUE(graph.FitsSchedule("ADH"));  // a new day: pairs only, and none is marked
    MarkPairs("ADG");
    EXPECT_FALSE(graph.FitsSchedule("ADH"));
    UnmarkPairs("ADG");

    // Path now holds seven triples, two of them in the current day. Their pairs stay unmarked, so
    // CHN and DLO are refused for letters already taken today.
    for (const char* triple : {"AEH", "BLM"}) graph.Path.Add(graph.Objects(IndexOf(graph, triple)));
    EXPECT_TRUE(graph.FitsSchedule("CGN"));
    EXPECT_FALSE(graph.FitsSchedule("CHN"));  // H walks in AEH today
    EXPECT_FALSE(graph.FitsSchedule("DLO"));  // L walks in BLM today
    // CGN is marked but not added to Path: C, G and O are still free today, and the used pair CG
    // alone rules out CGO.
    MarkPairs("CGN");
    EXPECT_FALSE(graph.FitsSchedule("CGO"));
}

TEST(Search, FirstThreeSchedulesAndTheirStepCounts)
{
    TGraphList graph;
    const std::vector<FoundSchedule> found = SearchSchedules(graph, 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, Triples(FirstSchedule));
    // A change in visiting order or pruning can show in these counts even when the schedules stay
    // the same.
    EXPECT_EQ(found[0].nodesSearched, 726409);
    EXPECT_EQ(found[1].nodesSearched, 1536448);
    EXPECT_EQ(found[2].nodesSearched, 3992636);
    EXPECT_EQ(std::vector<std::string>(found[1].path.begin(), found[1].path.begin() + 5),
              Triples("ADG BEJ CFM HKO ILN"));
    // The stop came right after the third schedule: no further step was made.
    EXPECT_EQ(graph.NodesSearched, 3992636);
}

TEST(Search, ReportedSchedulesFollowTheSymmetryRules)
{
    TGraphList graph;
    const std::vector<FoundSchedule> found = SearchSchedules(graph, 12);
    ASSERT_EQ(found.size(), 12u);
    for (std::size_t s = 0; s < found.size(); ++s) {
        const std::vector<std::string>& path = found[s].path;
        ASSERT_EQ(path.size(), 30u);
        EXPECT_EQ(path[0], "ADG");
        for (std::size_t p = 0; p < path.size(); ++p) {
            EXPECT_NE(path[p], "BEH");
            EXPECT_NE(path[p], "BEI");
            // Positions 0, 5, 10 and so on open a day, with A. The other triples of the day must
            // ascend, so one day cannot appear in two orders.
            if (p % 5 == 0) {
                EXPECT_EQ(path[p][0], 'A');
            } else {
                EXPECT_LT(path[p - 1], path[p]);
            }
        }
        if (s > 0) {
            const std::vector<std::string>& before = found[s - 1].path;
            // Neighbouring schedules must differ somewhere in their first four days (20 triples),
            // not merely in the last two.
            EXPECT_FALSE(std::equal(path.begin(), path.begin() + 20, before.begin())) << "schedule " << s + 1;
        }
    }
}

TEST(Search, RepeatedSearchesAgreeAlsoOnAnUnclearedList)
{
    TGraphList graph;
    const std::vector<FoundSchedule> first = SearchSchedules(graph, 3);
    std::vector<FoundSchedule> second = SearchSchedules(graph, 3);
    std::vector<FoundSchedule> uncleared;
    graph.SearchSolutions([&] {  // the graph of the last search is still in place
        uncleared.push_back({graph.PathNames(), graph.NodesSearched});
        if (uncleared.size() == 3) graph.StopSearch = true;
    });
    // A search that appended to the old list would leave 900 entries.
    ASSERT_EQ(graph.Count(), 450);
    for (const std::vector<FoundSchedule>* other : {&second, &uncleared}) {
        ASSERT_EQ(other->size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ((*other)[i].path, first[i].path);
            EXPECT_EQ((*other)[i].nodesSearched, first[i].nodesSearched);
        }
    }
}

TEST(Search, ProgressTextGroupsTheCount)
{
    UseCommaSeparator();
    EXPECT_EQ(TGraphList::ProgressText(16384), "Nodes searched      16,384");
    EXPECT_EQ(TGraphList::ProgressText(12345678901), "Nodes searched  12,345,678,901");
}

TEST(Search, AStopDuringAProgressReportEndsTheSearchThere)
{
    TGraphList graph;
    std::vector<std::int64_t> reports;
    std::vector<std::string> pathAtStop;
    int schedulesAfterStop = 0;
    graph.OnProgress = [&](const std::string&) {
        reports.push_back(graph.NodesSearched);
        // Tested before the flag is set below, so the stopping report itself is not counted, while
        // a later report or schedule would be.
        if (graph.StopSearch) ++schedulesAfterStop;
        // With a report every 16384 steps, the 50th falls at 819200, between the first schedule at
        // 726409 and the second at 1536448.
        if (reports.size() == 50) {
            graph.StopSearch = true;
            pathAtStop = graph.PathNames();
        }
    };
    graph.SearchSolutions([&] {
        if (graph.StopSearch) ++schedulesAfterStop;
    });
    EXPECT_EQ(reports.size(), 50u);
    EXPECT_EQ(schedulesAfterStop, 0);
    EXPECT_EQ(graph.NodesSearched, reports.back());
    EXPECT_EQ(reports.back() % 16384, 0);
    EXPECT_FALSE(pathAtStop.empty());
    EXPECT_EQ(graph.PathNames(), pathAtStop);  // the partial schedule of the moment stays
}

struct Stops {
    const char* label;
    StopRule rule;
};

TEST(Search, MatchesTheReferenceSearchAtEverySchedulePointAndStop)
{
    // In each rule the first number is the schedule to stop at and the second the progress point;
    // 0 leaves that stop unused. Point 60 is step 983040, past one schedule; point 100 is step
    // 1638400, past two.
    const std::vector<Stops> cases = {
        {"a stop in the callback at the second schedule", {2, 0}},
        {"a stop at the first progress point", {0, 1}},
        {"a stop at the 60th progress point, after a schedule", {0, 60}},
        {"a stop at the 100th progress point, after two schedules", {0, 100}},
    };
    for (const Stops& c : cases) {
        const ObservedSearch fast = ObserveFastSearch(c.rule), reference = ObserveReferenceSearch(c.rule);
        ExpectSameObservations(fast, reference, c.label);
    }
}
}  // namespace
