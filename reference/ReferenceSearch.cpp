// The reference search: every step written out in full, with no shortcuts.
#include "reference/ReferenceSearch.h"

#include "combinatorics/Combo.h"

ReferenceSearch::ReferenceSearch(TGraphList& graph, std::function<void()> onSolution, std::function<void()> onProgress)
    : graph_(graph), onSolution_(std::move(onSolution)), onProgress_(std::move(onProgress))
{
}

void ReferenceSearch::Run()
{
    for (auto& row : PairUsed) row.fill(false);
    ComboSet.Setup(3, 15, Combinations);
    while (ComboSet.GetNext()) {
        const char name[] = {static_cast<char>(ComboSet.Selected[1] + 64), static_cast<char>(ComboSet.Selected[2] + 64),
                             static_cast<char>(ComboSet.Selected[3] + 64), 0};
        graph_.AddNode(name);
    }
    for (const char* triple : {"ABC", "DEF", "GHI", "JKL", "MNO"}) {
        graph_.DeleteNode(triple);
        MarkPairs(triple);
    }
    graph_.FinalizeList();
    for (int i = 0; i + 1 < graph_.Count(); ++i) {
        for (int j = i + 1; j < graph_.Count(); ++j) {
            if (Disjoint(graph_.Strings(i), graph_.Strings(j)))
                graph_.AddEdge(graph_.Strings(i), graph_.Strings(j), false);
        }
    }
    graph_.Used.assign(static_cast<std::size_t>(graph_.Count()), 0);
    graph_.Path.Clear();
    int b = 0, s = 0;
    graph_.Find("BEH", b);
    graph_.Used[static_cast<std::size_t>(b)] = graph_.Used[static_cast<std::size_t>(b) + 1] = 1;
    graph_.Find("ADG", s);
    graph_.StopSearch = false;
    graph_.NodesSearched = 0;
    graph_.SolutionFound = false;
    TryNode(s);
}

void ReferenceSearch::TryNode(int index)
{
    TGraphList& g = graph_;
    if (g.StopSearch) return;
    ++g.NodesSearched;
    TGroup* group = g.Objects(index);
    g.Path.Add(group);
    MarkPairs(group->Name);
    g.Used[static_cast<std::size_t>(index)] = 1;
    const int d = g.Path.Count();
    if (d == 30) {
        onSolution_();
        g.SolutionFound = true;
        g.Used[static_cast<std::size_t>(index)] = 0;
        UnmarkPairs(group->Name);
        g.Path.RemoveLast();
        return;
    }
    if (d % 5 != 0) {
        for (int e = 0; e < group->EdgeCount; ++e) {
            if (g.StopSearch) return;
            const int k = group->Edges[static_cast<std::size_t>(e)];
            if (g.Used[static_cast<std::size_t>(k)] == 0 && g.FitsSchedule(g.Strings(k))) {
                TryNode(k);
                if (g.StopSearch) return;
            }
            if (g.SolutionFound) {
                if (g.Path.Count() > 20) break;
                g.SolutionFound = false;
            }
        }
    } else {
        for (int i = 0; i < g.Count() && g.Strings(i)[0] == 'A'; ++i) {
            if (g.Used[static_cast<std::size_t>(i)] == 0 && g.FitsSchedule(g.Strings(i))) {
                TryNode(i);
                if (g.StopSearch) return;
                break;
            }
        }
    }
    if (g.Path.Count() > 1) {
        g.Used[static_cast<std::size_t>(index)] = 0;
        UnmarkPairs(group->Name);
        g.Path.RemoveLast();
    }
    if (g.NodesSearched % 16384 == 0) onProgress_();
}
