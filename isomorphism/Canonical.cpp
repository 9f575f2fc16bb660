// Builds the coloured incidence graphs of a schedule and labels them canonically with nauty's
// sparse-graph interface, which is the faster one for graphs of so few edges per vertex.
#include "isomorphism/Canonical.h"

#include <nausparse.h>
#include <schreier.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "platform/Index.h"

using platform::At;

namespace {

constexpr int GirlVertices = schoolgirls::Girls;
constexpr int TripleVertices = schoolgirls::Triples;
constexpr int DayVertices = schoolgirls::Days;
constexpr int MaxVertices = GirlVertices + TripleVertices + DayVertices;
static_assert(MaxVertices <= 64, "each canonical row fits in one word");

// A graph of girls, triples and maybe days, as adjacency lists in one array, with its colour cells.
class IncidenceGraph {
public:
    // The triples, each joined to its girls; with dayOfTriple, a vertex for each day joined to its
    // triples. cells: the sizes of the colour classes, in the order of the vertices.
    IncidenceGraph(const std::vector<Schedule::Triple>& triples, const std::vector<int>& dayOfTriple, int days,
                   std::vector<int> cells)
        : vertices_(GirlVertices + static_cast<int>(triples.size()) + days), cells_(std::move(cells))
    {
        std::array<int, MaxVertices> degree{};
        const int firstDay = GirlVertices + static_cast<int>(triples.size());
        for (std::size_t t = 0; t < triples.size(); ++t) {
            for (const std::uint8_t girl : triples[t]) ++degree[girl];
            degree[GirlVertices + t] = dayOfTriple.empty() ? 3 : 4;
            if (!dayOfTriple.empty()) ++degree[static_cast<std::size_t>(firstDay + dayOfTriple[t])];
        }
        std::size_t position = 0;
        for (int v = 0; v < vertices_; ++v) {
            start_[static_cast<std::size_t>(v)] = position;
            position += static_cast<std::size_t>(degree[static_cast<std::size_t>(v)]);
        }
        for (std::size_t t = 0; t < triples.size(); ++t) {
            const int vertex = GirlVertices + static_cast<int>(t);
            for (const std::uint8_t girl : triples[t]) Join(girl, vertex);
            if (!dayOfTriple.empty()) Join(vertex, firstDay + dayOfTriple[t]);
        }
    }

    LabelledGraph Label()
    {
        SG_DECL(graph);
        graph.nv = vertices_;
        graph.nde = edges_;
        graph.v = start_.data();
        graph.d = degree_.data();
        graph.e = neighbours_.data();
        graph.vlen = static_cast<std::size_t>(vertices_);
        graph.dlen = static_cast<std::size_t>(vertices_);
        graph.elen = neighbours_.size();

        std::array<int, MaxVertices> lab{}, ptn{}, orbits{};
        int v = 0;
        for (const int size : cells_) {
            for (int k = 0; k < size; ++k, ++v) {
                lab[static_cast<std::size_t>(v)] = v;
                ptn[static_cast<std::size_t>(v)] = k + 1 < size ? 1 : 0;
            }
        }
        DEFAULTOPTIONS_SPARSEGRAPH(options);
        options.getcanon = TRUE;
        options.defaultptn = FALSE;
        statsblk stats;
        SG_DECL(canonical);
        sparsenauty(&graph, lab.data(), ptn.data(), orbits.data(), &options, &stats, &canonical);

        LabelledGraph result{CanonicalForm(static_cast<std::size_t>(vertices_), 0), 0};
        for (int w = 0; w < vertices_; ++w) {
            const std::size_t from = canonical.v[w];
            for (int k = 0; k < canonical.d[w]; ++k) {
                result.form[static_cast<std::size_t>(w)] |= std::uint64_t{1}
                                                            << canonical.e[from + static_cast<std::size_t>(k)];
            }
        }
        SG_FREE(canonical);
        result.automorphisms =
            static_cast<std::uint64_t>(std::llround(stats.grpsize1 * std::pow(10.0, stats.grpsize2)));
        return result;
    }

private:
    void Join(int a, int b)
    {
        Append(a, b);
        Append(b, a);
    }
    void Append(int from, int to)
    {
        const auto v = static_cast<std::size_t>(from);
        neighbours_[start_[v] + static_cast<std::size_t>(degree_[v]++)] = to;
        ++edges_;
    }

    int vertices_;
    std::vector<int> cells_;
    std::size_t edges_ = 0;
    std::array<std::size_t, MaxVertices> start_{};
    std::array<int, MaxVertices> degree_{};
    std::array<int, 2 * (3 * TripleVertices + TripleVertices)> neighbours_{};
};

std::vector<Schedule::Triple> TriplesOf(const Schedule& schedule)
{
    return std::vector<Schedule::Triple>(schedule.triples.begin(), schedule.triples.end());
}

}  // namespace

// The days are told apart beforehand by how many other days they form a cycle of ten with (see
// MissCycles): a renaming keeps that number, so equal forms still mean isomorphic schedules, and
// nauty has far fewer labellings to try; for the classes with groups of order 12 it is seven times
// as fast.
LabelledGraph CanonicalSchedule(const Schedule& schedule)
{
    constexpr int Days = schoolgirls::Days;
    std::array<Day, Days> days{};
    for (int t = 0; t < schoolgirls::Triples; ++t) {
        days[At(t / schoolgirls::TriplesPerDay)][At(t % schoolgirls::TriplesPerDay)] = schedule.triples[At(t)];
    }
    std::array<int, Days> tenCycles{};
    for (int d = 0; d < Days; ++d) {
        for (int e = d + 1; e < Days; ++e) {
            if (MissCycles(days[At(d)], days[At(e)]).size() == 1) ++tenCycles[At(d)], ++tenCycles[At(e)];
        }
    }
    std::array<int, Days> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tenCycles[At(a)] < tenCycles[At(b)]; });
    std::vector<Schedule::Triple> triples;
    std::vector<int> dayOfTriple;
    std::vector<int> cells = {GirlVertices, TripleVertices};
    for (int k = 0; k < Days; ++k) {
        triples.insert(triples.end(), days[At(order[At(k)])].begin(), days[At(order[At(k)])].end());
        dayOfTriple.insert(dayOfTriple.end(), schoolgirls::TriplesPerDay, k);
        if (k == 0 || tenCycles[At(order[At(k)])] != tenCycles[At(order[At(k - 1)])]) cells.push_back(0);
        ++cells.back();
    }
    return IncidenceGraph(triples, dayOfTriple, DayVertices, cells).Label();
}

LabelledGraph CanonicalTripleSystem(const Schedule& schedule)
{
    return IncidenceGraph(TriplesOf(schedule), {}, 0, {GirlVertices, TripleVertices}).Label();
}

LabelledGraph CanonicalOrderedDays(const std::vector<Day>& days)
{
    std::vector<Schedule::Triple> triples;
    std::vector<int> cells = {GirlVertices};
    for (const Day& day : days) {
        triples.insert(triples.end(), day.begin(), day.end());
        cells.push_back(schoolgirls::TriplesPerDay);
    }
    return IncidenceGraph(triples, {}, 0, cells).Label();
}

void ReleaseLabellingMemory()
{
    nausparse_freedyn();
    nauty_freedyn();
    nautil_freedyn();
    schreier_freedyn();
}
