// The graph list's two phases: nodes by name, then edges by index, and the refusals between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph_search/UTGraphSearch.h"
#include "platform/Dialogs.h"

namespace {

// Collects the messages that would be shown, for as long as it lives.
class MessageRecorder {
public:
    MessageRecorder()
    {
        previous_ = platform::SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    ~MessageRecorder() { platform::SetMessageHandler(previous_); }
    std::vector<std::string> messages;

private:
    platform::MessageHandler previous_;
};

std::vector<int> EdgesOf(const TGraphList& list, const std::string& name)
{
    int index = -1;
    EXPECT_TRUE(list.Find(name, index));
    const TGroup& group = *list.Objects(index);
    return std::vector<int>(group.Edges.begin(), group.Edges.begin() + group.EdgeCount);
}

void AddAll(TGraphList& list, const std::vector<std::string>& names)
{
    for (const std::string& name : names) ASSERT_TRUE(list.AddNode(name));
}

TEST(GraphList, NewRecordAndNewList)
{
    const TGroup group;
    EXPECT_EQ(group.EdgeCount, 0);
    EXPECT_EQ(group.Index, 0);
    EXPECT_EQ(group.Name, "   ");
    EXPECT_EQ(group.Edges, std::vector<std::int32_t>(5, 0));

    const TGraphList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Finalized);
    EXPECT_FALSE(list.StopSearch);
    EXPECT_EQ(list.NodesSearched, 0);
    EXPECT_TRUE(list.Used.empty());
    EXPECT_EQ(list.Path.Count(), 0);
}

TEST(GraphList, FinalizeNumbersNodesInAlphabeticalOrderAndClosesTheNodeSet)
{
    TGraphList list;
    AddAll(list, {"MNO", "ABD", "GHI", "ABE"});
    list.FinalizeList();
    const std::vector<std::string> sorted = {"ABD", "ABE", "GHI", "MNO"};
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Strings(i), sorted[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list.Objects(i)->Index, i);
        EXPECT_EQ(list.Objects(i)->Name, list.Strings(i));
    }
    EXPECT_TRUE(list.Finalized);
    EXPECT_FALSE(list.AddNode("XYZ"));
    EXPECT_FALSE(list.DeleteNode("ABD"));
    EXPECT_EQ(list.Count(), 4);
}

TEST(GraphList, DeleteNodeRemovesTheFirstMatchWhateverItsCase)
{
    TGraphList list;
    AddAll(list, {"ABC", "DEF", "ABC"});
    TGroup* secondAbc = list.Objects(2);
    EXPECT_TRUE(list.DeleteNode("abc"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "DEF");
    EXPECT_EQ(list.Objects(1), secondAbc);
    EXPECT_FALSE(list.DeleteNode("XYZ"));
    EXPECT_EQ(list.Count(), 2);
}

TEST(GraphList, AddEdgeBeforeFinalizeShowsTheMessageAndChangesNothing)
{
    MessageRecorder recorder;
    TGraphList list;
    AddAll(list, {"ABC", "DEF"});
    EXPECT_FALSE(list.AddEdge("ABC", "DEF", true));
    EXPECT_EQ(recorder.messages,
              std::vector<std::string>{"Node must be added and list finalized before edges are added"});
    EXPECT_EQ(list.Objects(0)->EdgeCount, 0);
    EXPECT_EQ(list.Objects(1)->EdgeCount, 0);
}

TEST(GraphList, EdgesAreStoredOnceInTheOrderAdded)
{
    MessageRecorder recorder;
    TGraphList list;
    AddAll(list, {"AAA", "BBB", "CCC", "DDD"});
    list.FinalizeList();

    EXPECT_TRUE(list.AddEdge("AAA", "CCC", false));
    EXPECT_TRUE(list.AddEdge("AAA", "BBB", false));
    EXPECT_TRUE(list.AddEdge("AAA", "CCC", false));  // a repeat
    EXPECT_EQ(EdgesOf(list, "AAA"), (std::vector<int>{2, 1}));
    EXPECT_TRUE(EdgesOf(list, "CCC").empty());

    EXPECT_TRUE(list.AddEdge("AAA", "CCC", true));  // AAA had CCC already; CCC still gets AAA
    EXPECT_EQ(EdgesOf(list, "AAA"), (std::vector<int>{2, 1}));
    EXPECT_EQ(EdgesOf(list, "CCC"), (std::vector<int>{0}));

    EXPECT_TRUE(list.AddEdge("DDD", "DDD", true));
    EXPECT_EQ(EdgesOf(list, "DDD"), (std::vector<int>{3}));

    EXPECT_TRUE(list.AddEdge("AAA", "ZZZ", true));
    EXPECT_TRUE(list.AddEdge("ZZZ", "AAA", true));
    EXPECT_EQ(EdgesOf(list, "AAA"), (std::vector<int>{2, 1}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(GraphList, EdgeArraysGrowFiveAtATime)
{
    TGraphList list;
    for (char c = 'A'; c <= 'L'; ++c) list.AddNode(std::string(3, c));
    list.FinalizeList();
    const TGroup& first = *list.Objects(0);
    std::vector<std::size_t> lengths;
    for (int i = 1; i <= 11; ++i) {
        list.AddEdge("AAA", list.Strings(i), false);
        lengths.push_back(first.Edges.size());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15}));
    EXPECT_EQ(first.Edges[11], 0);  // spare capacity holds 0
}

TEST(GraphList, ClearReopensTheListAndForgetsThePath)
{
    TGraphList list;
    AddAll(list, {"ABC", "DEF"});
    list.FinalizeList();
    list.Path.Add(list.Objects(0));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Finalized);
    EXPECT_EQ(list.Path.Count(), 0);  // it would otherwise refer to a freed record
    EXPECT_TRUE(list.AddNode("GHI"));
    list.Clear();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, CaseInsensitiveOrderAndBinarySearch)
{
    platform::TStringList<> list;
    for (const char* name : {"mno", "ABD", "abc", "GHI"}) list.Add(name);
    list.Sort();
    EXPECT_EQ(list.Strings(0), "abc");
    EXPECT_EQ(list.Strings(1), "ABD");
    int index = -1;
    EXPECT_TRUE(list.Find("ghi", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("ABE", index));
    EXPECT_EQ(list.IndexOf("MNO"), 3);
    EXPECT_EQ(list.Text(), "abc\r\nABD\r\nGHI\r\nmno\r\n");
}

}  // namespace
