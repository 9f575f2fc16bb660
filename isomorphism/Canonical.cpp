// Builds the coloured incidence graphs of a schedule and labels them canonically with nauty's
// sparse-graph interface, which is the faster one for graphs of so few edges per vertex.
#include "isomorphism/Canonical.h"

#include <array>
#include <cmath>
#include <nausparse.h>

namespace {

constexpr int GirlVertices = Schedule::Girls;
constexpr int TripleVertices = Schedule::Triples;
constexpr int DayVertices = Schedule::Days;
constexpr int FirstTriple = GirlVertices;
constexpr int FirstDay = GirlVertices + TripleVertices;
constexpr int MaxVertices = FirstDay + DayVertices;
static_assert(MaxVertices <= 64, "each canonical row fits in one word");

// Adjacency lists in one array: girls (7 triples each), triples (3 girls and maybe a day), days
// (5 triples each).
class IncidenceGraph {
public:
    IncidenceGraph(const Schedule& schedule, bool withDays) : vertices_(withDays ? MaxVertices : FirstDay)
    {
        std::array<int, MaxVertices> degree{};
        for (int t = 0; t < TripleVertices; ++t) {
            for (const std::uint8_t girl : schedule.triples[static_cast<std::size_t>(t)]) ++degree[girl];
            degree[static_cast<std::size_t>(FirstTriple + t)] = withDays ? 4 : 3;
        }
        for (int d = 0; d < DayVertices; ++d) degree[static_cast<std::size_t>(FirstDay + d)] = withDays ? 5 : 0;
        std::size_t position = 0;
        for (int v = 0; v < vertices_; ++v) {
            start_[static_cast<std::size_t>(v)] = position;
            position += static_cast<std::size_t>(degree[static_cast<std::size_t>(v)]);
        }
        for (int t = 0; t < TripleVertices; ++t) {
            for (const std::uint8_t girl : schedule.triples[static_cast<std::size_t>(t)]) Join(girl, FirstTriple + t);
            if (withDays) Join(FirstTriple + t, FirstDay + t / Schedule::TriplesPerDay);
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
        for (const int size : {GirlVertices, TripleVertices, DayVertices}) {
            for (int k = 0; k < size && v < vertices_; ++k, ++v) {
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
                result.form[static_cast<std::size_t>(w)] |= std::uint64_t{1} << canonical.e[from + static_cast<std::size_t>(k)];
            }
        }
        SG_FREE(canonical);
        result.automorphisms = static_cast<std::uint64_t>(std::llround(stats.grpsize1 * std::pow(10.0, stats.grpsize2)));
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
    std::size_t edges_ = 0;
    std::array<std::size_t, MaxVertices> start_{};
    std::array<int, MaxVertices> degree_{};
    std::array<int, 2 * (3 * TripleVertices + TripleVertices)> neighbours_{};
};

}  // namespace

LabelledGraph CanonicalSchedule(const Schedule& schedule) { return IncidenceGraph(schedule, true).Label(); }

LabelledGraph CanonicalTripleSystem(const Schedule& schedule) { return IncidenceGraph(schedule, false).Label(); }
