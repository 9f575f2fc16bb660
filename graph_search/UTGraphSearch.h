// The graph list of named nodes with index-based edges, and the depth-first schedule search over it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graph_search/ScheduleShape.h"
#include "platform/ObjectList.h"
#include "platform/StringList.h"

// One node: its index, its name and its outgoing edges as node indices.
class TGroup {
public:
    static constexpr int EdgeBlock = 5;  // Edges grows this many entries at a time

    std::int32_t EdgeCount = 0;
    std::int32_t Index = 0;
    std::string Name = "   ";
    std::vector<std::int32_t> Edges = std::vector<std::int32_t>(EdgeBlock, 0);
};

// Called once for each complete schedule, while Path holds it.
using TSolutionEvent = std::function<void()>;
// Called at each progress point with the progress text; it may set StopSearch.
using TProgressEvent = std::function<void(const std::string& text)>;

struct SearchTables;
class StepSearch;

class TGraphList : public platform::TStringList<TGroup> {
public:
    TGraphList();
    ~TGraphList() override;

    // Frees every node and reopens the list for new nodes. Path is emptied too, so that it never
    // refers to a freed record.
    void Clear() override;

    bool AddNode(const std::string& name);
    bool DeleteNode(const std::string& name);
    void FinalizeList();
    bool AddEdge(const std::string& name1, const std::string& name2, bool TwoWay);

    // Builds the graph of triples, fixes day 1 and searches depth first from ADG until the search
    // space is exhausted or StopSearch is set.
    void SearchSolutions(const TSolutionEvent& callback);

    // The names of the triples on Path, in order.
    std::vector<std::string> PathNames() const;

    // Builds the graph and the search's tables as SearchSolutions does, without searching, for a
    // search that runs elsewhere (on several threads); start is set to the node that begins day 2.
    const SearchTables& PrepareSearch(int& start);

    // Whether the triple of that name may be placed next on Path.
    bool FitsSchedule(std::string_view name) const;

    // The progress text for a step count: "Nodes searched  %10.0n".
    static std::string ProgressText(std::int64_t nodesSearched);

    platform::TObjectList<TGroup> Path;
    bool Finalized = false;
    // Atomic so that a signal handler may set it; the search looks at it only after the callback and
    // the progress report, where the window's handlers run, so a signal is seen at the next
    // progress point.
    std::atomic<bool> StopSearch{false};
    std::int64_t NodesSearched = 0;
    std::vector<std::uint8_t> Used;
    bool SolutionFound = false;

    // Where the search reports its progress; the front end sets it.
    TProgressEvent OnProgress;

private:
    class StateKeeper;

    void BuildGraph();
    void ResetSearchState();
    void ShowState(const StepSearch& search, int pathLength);
    bool Stopped() const { return StopSearch.load(std::memory_order_relaxed); }
    void FreeNodes();

    std::unique_ptr<SearchTables> tables_;
};

// Girls walking together in day 1 or on Path, indexed by letter - 'A'; only [first][later] is used.
extern std::array<std::array<bool, schoolgirls::Girls>, schoolgirls::Girls> PairUsed;

// Whether an edge leads from the first triple to the second: the first sorts no later than the
// second and they share no letter.
bool Disjoint(std::string_view first, std::string_view second);

void MarkPairs(std::string_view name);
void UnmarkPairs(std::string_view name);
