// The graph list's two phases (nodes, then edges) and the schedule search with its symmetry rules.
#include "graph_search/UTGraphSearch.h"

#include <algorithm>
#include <bit>

#include "combinatorics/Combo.h"
#include "graph_search/ScheduleShape.h"
#include "graph_search/SearchTables.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

std::array<std::array<bool, schoolgirls::Girls>, schoolgirls::Girls> PairUsed{};

namespace {

using schoolgirls::GirlOf;
constexpr int DayLength = schoolgirls::TriplesPerDay;
constexpr int BackOffDepth = 20;  // after a schedule, steps deeper than this give up their loops

void SetPairs(std::string_view name, bool value)
{
    const int x = GirlOf(name[0]), y = GirlOf(name[1]), z = GirlOf(name[2]);
    PairUsed[x][y] = value;
    PairUsed[x][z] = value;
    PairUsed[y][z] = value;
}

void SetPairs(const SearchTables::Node& node, bool value)
{
    *node.pairs[0] = value;
    *node.pairs[1] = value;
    *node.pairs[2] = value;
}

std::string TripleName(int first, int second, int third)
{
    return {static_cast<char>(first), static_cast<char>(second), static_cast<char>(third)};
}

}  // namespace

bool Disjoint(std::string_view first, std::string_view second)
{
    if (first > second) return false;
    return first.find_first_of(second) == std::string_view::npos;
}

void MarkPairs(std::string_view name) { SetPairs(name, true); }
void UnmarkPairs(std::string_view name) { SetPairs(name, false); }

TGraphList::TGraphList() = default;

TGraphList::~TGraphList() { FreeNodes(); }

void TGraphList::FreeNodes()
{
    for (int i = 0; i < Count(); ++i) delete Objects(i);
}

void TGraphList::Clear()
{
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
    delete Objects(index);
    Delete(index);
    return true;
}

void TGraphList::FinalizeList()
{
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
    if (std::find(group.Edges.begin(), end, neighbour) != end) return;
    ++group.EdgeCount;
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
    for (auto& row : PairUsed) row.fill(false);

    ComboSet.Setup(3, schoolgirls::Girls, Combinations);
    while (ComboSet.GetNext()) {
        AddNode(TripleName(ComboSet.Selected[1] + 64, ComboSet.Selected[2] + 64, ComboSet.Selected[3] + 64));
    }
    for (int d = 0; d < 5; ++d) {
        const std::string dayOneTriple = TripleName(65 + 3 * d, 66 + 3 * d, 67 + 3 * d);
        DeleteNode(dayOneTriple);
        MarkPairs(dayOneTriple);
    }
    FinalizeList();
    for (int i = 0; i + 1 < Count(); ++i) {
        for (int j = i + 1; j < Count(); ++j) {
            if (Disjoint(Strings(i), Strings(j))) AddEdge(Strings(i), Strings(j), false);
        }
    }
}

void TGraphList::ResetSearchState()
{
    Used.assign(static_cast<std::size_t>(Count()), 0);
    Path.Clear();
    Path.Reserve(schoolgirls::PathTriples);
    int excluded = 0;
    Find("BEH", excluded);
    Used[static_cast<std::size_t>(excluded)] = 1;      // BEH
    Used[static_cast<std::size_t>(excluded) + 1] = 1;  // BEI, the next name in sorted order
    StopSearch = false;
    NodesSearched = 0;
    SolutionFound = false;
}

void TGraphList::SearchSolutions(const TSolutionEvent& callback)
{
    BuildGraph();
    ResetSearchState();
    tables_ = std::make_unique<SearchTables>(*this);
    int start = 0;
    Find("ADG", start);
    callback_ = &callback;
    TryNode(start);
    callback_ = nullptr;
}

inline void TGraphList::PlaceNode(int index)
{
    const SearchTables::Node& node = tables_->nodes[static_cast<std::size_t>(index)];
    Path.Add(node.group);
    SetPairs(node, true);
    Used[static_cast<std::size_t>(index)] = 1;
}

inline void TGraphList::RemoveLastNode(int index)
{
    Used[static_cast<std::size_t>(index)] = 0;
    SetPairs(tables_->nodes[static_cast<std::size_t>(index)], false);
    Path.RemoveLast();
}

void TGraphList::TryNode(int index)
{
    if (Stopped()) return;
    ++NodesSearched;
    PlaceNode(index);
    const int depth = Path.Count();
    if (depth == schoolgirls::PathTriples) {
        (*callback_)();
        SolutionFound = true;
        RemoveLastNode(index);
        return;
    }
    bool carryOn = true;
    switch (depth % DayLength) {
        case 0:
            carryOn = TryDayStart(depth);
            break;
        case DayLength - 1:
            carryOn = TryLastOfDay(index, depth);
            break;
        default:
            carryOn = TryNeighbours(index, depth);
            break;
    }
    if (!carryOn) return;
    if (Path.Count() > 1) RemoveLastNode(index);
    if (NodesSearched % ProgressEvery == 0 && OnProgress) OnProgress(ProgressText(NodesSearched));
}

// After a neighbour's step: false on a stop; a schedule just found makes the steps deeper than
// BackOffDepth give up their remaining neighbours.
bool TGraphList::AfterNeighbour(bool& leaveLoop)
{
    if (Stopped()) return false;
    if (SolutionFound) {
        if (Path.Count() > BackOffDepth) {
            leaveLoop = true;
        } else {
            SolutionFound = false;
        }
    }
    return true;
}

// The neighbours that are free and fit, in the order of Edges: those whose pairs are unused and
// that share no girl with the current day. Returns false on a stop.
bool TGraphList::TryNeighbours(int index, int depth)
{
    SearchTables& t = *tables_;
    const auto node = static_cast<std::size_t>(index);
    const auto here = static_cast<std::size_t>(depth);
    const int inDay = depth % DayLength;
    const NodeSet& pairFree = t.pairFreeAtDay[here / DayLength];
    // The first triple of a day needs no day test beyond its own edges.
    const NodeSet& dayFree = inDay == 1 ? pairFree : t.dayFree[here - 1];
    t.dayGirls[here] = (inDay == 1 ? 0 : t.dayGirls[here - 1]) | t.nodes[node].girls;
    if (inDay < DayLength - 2) t.dayFree[here] = inDay == 1 ? t.sharesNoGirl[node] : dayFree & t.sharesNoGirl[node];

    const NodeSet& edges = t.edges[node];
    for (int w = NodeSet::WordOf(index); w < NodeSet::WordCount; ++w) {
        std::uint64_t bits = edges.WordAt(w) & pairFree.WordAt(w) & dayFree.WordAt(w);
        for (; bits != 0; bits &= bits - 1) {
            TryNode(w * 64 + std::countr_zero(bits));
            bool leaveLoop = false;
            if (!AfterNeighbour(leaveLoop)) return false;
            if (leaveLoop) return true;
        }
    }
    return true;
}

// With four triples in the day, only the triple of the three girls left can fit.
bool TGraphList::TryLastOfDay(int index, int depth)
{
    const SearchTables& t = *tables_;
    const std::uint32_t dayGirls =
        t.dayGirls[static_cast<std::size_t>(depth - 1)] | t.nodes[static_cast<std::size_t>(index)].girls;
    const int last = t.NodeOfGirls(~dayGirls & ((1u << schoolgirls::Girls) - 1));
    const NodeSet& pairFree = t.pairFreeAtDay[static_cast<std::size_t>(depth / DayLength)];
    if (last <= index || !pairFree.Contains(last)) return true;  // not a neighbour, or not free
    TryNode(last);
    bool leaveLoop = false;
    return AfterNeighbour(leaveLoop);
}

// A new day begins with the first free 'A' triple whose pairs are unused, and with no other.
bool TGraphList::TryDayStart(int depth)
{
    SearchTables& t = *tables_;
    const auto day = static_cast<std::size_t>(depth / DayLength);
    NodeSet pairFree = t.pairFreeAtDay[day - 1];
    for (int p = depth - DayLength; p < depth; ++p) {
        pairFree = pairFree & t.sharesNoPair[static_cast<std::size_t>(Path.Items(p)->Index)];
    }
    t.pairFreeAtDay[day] = pairFree;
    const int first = (pairFree & t.dayStarts).First();
    if (first < 0) return true;
    TryNode(first);
    return !Stopped();
}
