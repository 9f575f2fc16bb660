// The graph list's two phases (nodes, then edges), and the schedule search run on it with its state
// kept in the list's fields.
#include "graph_search/UTGraphSearch.h"

#include <algorithm>
#include <bit>

#include "combinatorics/Combo.h"
#include "graph_search/ScheduleShape.h"
#include "graph_search/SearchTables.h"
#include "graph_search/StepSearch.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

// One matrix serves every list in the process, so it can hold the state of a single search at a
// time.
std::array<std::array<bool, schoolgirls::Girls>, schoolgirls::Girls> PairUsed{};

namespace {

using schoolgirls::GirlOf;
constexpr int DayLength = schoolgirls::TriplesPerDay;

// The letters must be in ascending order: "ADG" sets [0][3], [0][6] and [3][6], the same cells
// that FitsSchedule reads. The mirrored cells are left alone.
void SetPairs(std::string_view name, bool value)
{
    const int x = GirlOf(name[0]), y = GirlOf(name[1]), z = GirlOf(name[2]);
    PairUsed[x][y] = value;
    PairUsed[x][z] = value;
    PairUsed[y][z] = value;
}

std::string TripleName(int first, int second, int third)
{
    return {static_cast<char>(first), static_cast<char>(second), static_cast<char>(third)};
}

}  // namespace

// The order test gives each disjoint pair one direction: ADG to BEH holds, BEH to ADG does not. A
// triple compared with itself fails on the shared letters.
bool Disjoint(std::string_view first, std::string_view second)
{
    if (first > second) return false;
    return first.find_first_of(second) == std::string_view::npos;
}

void MarkPairs(std::string_view name) { SetPairs(name, true); }
void UnmarkPairs(std::string_view name) { SetPairs(name, false); }

TGraphList::TGraphList() = default;

TGraphList::~TGraphList() { FreeNodes(); }

// The list owns its records through raw pointers. These dangle after the loop, so the caller must
// drop the entries next or be destroying the list.
void TGraphList::FreeNodes()
{
    for (int i = 0; i < Count(); ++i) delete Objects(i);
}

void TGraphList::Clear()
{
    // The records go first, while the list still holds the pointers to them.
    FreeNodes();
    Path.Clear();
    Finalized = false;
    TStringList::Clear();
}

bool TGraphList::AddNode(const std::string& name)
{
    if (Finalized) return false;
    AddObject(name, new TGroup);
    return true;
}

bool TGraphList::DeleteNode(const std::string& name)
{
    if (Finalized) return false;
    const int index = IndexOf(name);
    if (index < 0) return false;
    // The record is freed before its entry goes, because afterwards this index no longer leads to
    // it.
    delete Objects(index);
    Delete(index);
    return true;
}

void TGraphList::FinalizeList()
{
    // Index is the position after sorting, and edges store these positions. A later insertion or
    // removal would shift them, which is why Finalized blocks AddNode and DeleteNode.
    Sort();
    for (int i = 0; i < Count(); ++i) {
        Objects(i)->Index = i;
        Objects(i)->Name = Strings(i);
    }
    Finalized = true;
}

namespace {

void AddNeighbour(TGroup& group, std::int32_t neighbour)
{
    const auto end = group.Edges.begin() + group.EdgeCount;
    // The search ends at EdgeCount because the unused tail is filled with zeros, which would pass
    // for edges to node 0.
    if (std::find(group.Edges.begin(), end, neighbour) != end) return;
    ++group.EdgeCount;
    // With blocks of 5, the sixth edge grows the vector from 5 to 10 entries.
    if (group.EdgeCount > static_cast<std::int32_t>(group.Edges.size())) {
        group.Edges.resize(group.Edges.size() + TGroup::EdgeBlock, 0);
    }
    group.Edges[static_cast<std::size_t>(group.EdgeCount - 1)] = neighbour;
}

}  // namespace

bool TGraphList::AddEdge(const std::string& name1, const std::string& name2, bool TwoWay)
{
    if (!Finalized) {
        platform::ShowMessage("Node must be added and list finalized before edges are added");
        return false;
    }
    int i1 = 0, i2 = 0;
    // An unknown name adds no edge and still returns true; false is kept for a list that is not
    // finalized.
    if (!Find(name1, i1) || !Find(name2, i2)) return true;
    AddNeighbour(*Objects(i1), i2);
    if (TwoWay) AddNeighbour(*Objects(i2), i1);
    return true;
}

std::vector<std::string> TGraphList::PathNames() const
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(Path.Count()));
    for (int p = 0; p < Path.Count(); ++p) names.push_back(Path.Items(p)->Name);
    return names;
}

bool TGraphList::FitsSchedule(std::string_view name) const
{
    const int x = GirlOf(name[0]), y = GirlOf(name[1]), z = GirlOf(name[2]);
    if (PairUsed[x][y] || PairUsed[x][z] || PairUsed[y][z]) return false;
    const int count = Path.Count();
    // Rounding down finds where the current day starts: with 7 triples on Path, entries 5 and 6
    // are checked; with 10, a new day begins and none are.
    for (int p = count / DayLength * DayLength; p < count; ++p) {
        if (Path.Items(p)->Name.find_first_of(name.substr(0, 3)) != std::string::npos) return false;
    }
    return true;
}

std::string TGraphList::ProgressText(std::int64_t nodesSearched)
{
    return "Nodes searched  " + platform::FormatNumber(static_cast<double>(nodesSearched), 10);
}

void TGraphList::BuildGraph()
{
    // Marks from an earlier search would otherwise rule out triples in this one.
    for (auto& row : PairUsed) row.fill(false);

    ComboSet.Setup(3, schoolgirls::Girls, Combinations);
    while (ComboSet.GetNext()) {
        AddNode(TripleName(ComboSet.Selected[1] + 64, ComboSet.Selected[2] + 64, ComboSet.Selected[3] + 64));
    }
    // d = 0 gives ABC and d = 4 gives MNO. They must be deleted before FinalizeList, which closes
    // the list to deletions; their marked pairs then bar any triple that repeats one.
    for (int d = 0; d < 5; ++d) {
        const std::string dayOneTriple = TripleName(65 + 3 * d, 66 + 3 * d, 67 + 3 * d);
        DeleteNode(dayOneTriple);
        MarkPairs(dayOneTriple);
    }
    FinalizeList();
    // The names are sorted by now, so going from i to a later j covers every edge that Disjoint
    // allows, and each node's edges come out in ascending order.
    for (int i = 0; i + 1 < Count(); ++i) {
        for (int j = i + 1; j < Count(); ++j) {
            if (Disjoint(Strings(i), Strings(j))) AddEdge(Strings(i), Strings(j), false);
        }
    }
}

// Needs the finished graph: Used is sized by its node count, and BEH is looked up in the sorted
// names.
void TGraphList::ResetSearchState()
{
    Used.assign(static_cast<std::size_t>(Count()), 0);
    Path.Clear();
    Path.Reserve(schoolgirls::PathTriples);
    int excluded = 0;
    Find("BEH", excluded);
    Used[static_cast<std::size_t>(excluded)] = 1;      // BEH
    Used[static_cast<std::size_t>(excluded) + 1] = 1;  // BEI, the next name in sorted order
    // A stop left over from the previous run would end this one at its first report.
    StopSearch = false;
    NodesSearched = 0;
    SolutionFound = false;
}

// Hands the search's state to the graph list's fields wherever someone may look at it, and passes
// on what the callback and the progress report ask for.
class TGraphList::StateKeeper final : public StepSearch::Observer {
public:
    StateKeeper(TGraphList& graph, const TSolutionEvent& callback) : graph_(graph), callback_(callback) {}

    bool OnSchedule(const StepSearch& search) override
    {
        // The fields are filled before the callback so that it can read the schedule from Path.
        // The stop flag is read after it, so the callback can end the search.
        graph_.ShowState(search, schoolgirls::PathTriples);
        callback_();
        return !graph_.Stopped();
    }
    bool OnProgress(const StepSearch& search, int pathLength) override
    {
        graph_.ShowState(search, pathLength);
        if (graph_.OnProgress) graph_.OnProgress(ProgressText(search.Steps()));
        return !graph_.Stopped();
    }
    // After a stop at a schedule this shows 29 entries, and after an exhausted search just the
    // first, so a complete schedule has to be read during the callback.
    void OnEnd(const StepSearch& search, int pathLength) override { graph_.ShowState(search, pathLength); }

private:
    TGraphList& graph_;
    const TSolutionEvent& callback_;
};

const SearchTables& TGraphList::PrepareSearch(int& start)
{
    // The order matters: the reset needs the graph, and the tables are built from the list once
    // both are done. The returned reference lasts until the next call or the list's end.
    BuildGraph();
    ResetSearchState();
    tables_ = std::make_unique<SearchTables>(*this);
    Find("ADG", start);
    return *tables_;
}

void TGraphList::SearchSolutions(const TSolutionEvent& callback)
{
    int start = 0;
    PrepareSearch(start);
    StateKeeper keeper(*this, callback);
    StepSearch(*tables_, keeper).Run(start);
}

// The path, the used flags, the pair matrix, the count and the flag of the moment; the day-1 pairs
// and the excluded nodes stay as the search's start made them.
void TGraphList::ShowState(const StepSearch& search, int pathLength)
{
    // The old path is unmarked completely before the new one is marked. The two often share
    // triples or pairs, and mixing the passes could clear marks that the new path needs.
    for (int p = 0; p < Path.Count(); ++p) {
        const TGroup& group = *Path.Items(p);
        Used[static_cast<std::size_t>(group.Index)] = 0;
        UnmarkPairs(group.Name);
    }
    Path.Clear();
    for (int p = 0; p < pathLength; ++p) {
        // The search's node indices are positions in this sorted list, so they lead straight to
        // the records.
        TGroup* group = Objects(search.PathAt(p));
        Path.Add(group);
        Used[static_cast<std::size_t>(group->Index)] = 1;
        MarkPairs(group->Name);
    }
    NodesSearched = search.Steps();
    SolutionFound = search.SolutionFound();
}
