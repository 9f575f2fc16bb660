// Every schedule whose day 1 is ABC DEF GHI JKL MNO, each exactly once, as an exact cover problem.
//
// Girl A walks with each of D to O once, so days 2 to 7 have A triples whose partners pair off D to O;
// such a pairing is a "chunk" of the enumeration, and chunks come in lexicographic order. Within a
// chunk, each day is named by its A triple, and what is left is an exact cover: the items are the
// six days and the pairs that neither day 1 nor the A triples hold; the options are, for each day,
// the partitions of its other twelve girls into four triples. The search branches on the item with
// the fewest options left (a day, or a pair when one is more constrained), as dancing links does,
// and gives up a branch as soon as a day has no option left or a pair can no longer be covered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "graph_search/ScheduleShape.h"
#include "isomorphism/Schedule.h"

// A set of the pairs of girls that do not walk together in day 1: 90 bits.
struct PairSet {
    std::uint64_t low = 0, high = 0;

    static int Index(int x, int y);  // the pair's bit, or -1 for a pair of day 1 or a girl with herself
    void Add(int x, int y);
    bool Contains(int index) const { return index < 64 ? (low >> index & 1) != 0 : (high >> (index - 64) & 1) != 0; }
    bool Meets(const PairSet& other) const { return ((low & other.low) | (high & other.high)) != 0; }
    PairSet operator|(const PairSet& other) const { return {low | other.low, high | other.high}; }
    bool operator==(const PairSet&) const = default;
};

class DayCompletion {
public:
    static constexpr int Days = schoolgirls::Days - 1;  // days 2 to 7

    // A's partners in days 2 to 7, as six pairs in ascending order of their first partner.
    struct Chunk {
        std::array<std::array<std::uint8_t, 2>, Days> partners;
    };

    // What part of the enumeration to run: only schedules whose day 2 begins with ADG, or only those
    // that have the given day among days 2 to 7.
    struct Part {
        bool adg = false;
        std::optional<Day> fixedDay;
    };

    // Called for each schedule found, with the nodes searched in its chunk so far; returns false
    // to stop.
    using ScheduleSink = std::function<bool(const Schedule& schedule, std::int64_t nodes)>;

    DayCompletion();

    std::vector<Chunk> Chunks(const Part& part) const;

    // Every schedule of the chunk in the search's order. Returns false when the sink stopped it;
    // nodes is then the count so far. Safe to call from several threads at once.
    bool Enumerate(const Chunk& chunk, const Part& part, const ScheduleSink& onSchedule, std::int64_t& nodes) const;

    // Every day that shares no pair with day 1: the candidates for a further day.
    std::vector<Day> DayCandidates() const;

    static Day DayOne();

private:
    // The ways to split the twelve girls that A's triple (A, p, q) leaves into four triples with no
    // pair of day 1.
    struct Partition {
        PairSet pairs;
        std::array<Schedule::Triple, 4> triples;
    };
    const std::vector<Partition>& PartitionsFor(int p, int q) const;
    // Their pairs alone, packed for the search.
    const std::vector<PairSet>& PairsFor(int p, int q) const;

    std::vector<std::vector<Partition>> partitions_;  // by p * Girls + q
    std::vector<std::vector<PairSet>> pairs_;
    std::size_t maxPartitions_ = 0;

    friend class ChunkSearch;
};
