// The day-1 completion: the partitions of each A triple's day, the chunks, and the search in a chunk.
#include "enumeration/DayCompletion.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int Girls = Schedule::Girls;
constexpr int AllGirls = (1 << Girls) - 1;
constexpr int FirstPartner = 3;  // D: A's partners are D to O

int GroupOf(int girl) { return girl / 3; }

std::uint8_t U8(int value) { return static_cast<std::uint8_t>(value); }

struct PairIndexTable {
    std::array<std::array<int, Girls>, Girls> index{};
    PairSet all;
    PairIndexTable()
    {
        int next = 0;
        for (int x = 0; x < Girls; ++x) {
            for (int y = 0; y < Girls; ++y) index[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = -1;
        }
        for (int x = 0; x < Girls; ++x) {
            for (int y = x + 1; y < Girls; ++y) {
                if (GroupOf(x) == GroupOf(y)) continue;
                index[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = next;
                index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = next;
                ++next;
            }
        }
        all.low = ~std::uint64_t{0};
        all.high = (std::uint64_t{1} << (next - 64)) - 1;
    }
};

const PairIndexTable& Pairs()
{
    static const PairIndexTable table;
    return table;
}

PairSet PairsOf(const Schedule::Triple& t)
{
    PairSet set;
    set.Add(t[0], t[1]);
    set.Add(t[0], t[2]);
    set.Add(t[1], t[2]);
    return set;
}

// Calls emit with each split of the girls in free into triples that hold no pair of day 1, the
// triples in ascending order.
template <class Emit>
void SplitIntoTriples(int free, std::vector<Schedule::Triple>& triples, const Emit& emit)
{
    if (free == 0) {
        emit(triples);
        return;
    }
    const int x = std::countr_zero(static_cast<unsigned>(free));
    for (int y = x + 1; y < Girls; ++y) {
        if ((free >> y & 1) == 0 || GroupOf(y) == GroupOf(x)) continue;
        for (int z = y + 1; z < Girls; ++z) {
            if ((free >> z & 1) == 0 || GroupOf(z) == GroupOf(x) || GroupOf(z) == GroupOf(y)) continue;
            triples.push_back({U8(x), U8(y), U8(z)});
            SplitIntoTriples(free & ~(1 << x | 1 << y | 1 << z), triples, emit);
            triples.pop_back();
        }
    }
}

}  // namespace

int PairSet::Index(int x, int y) { return Pairs().index[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }

void PairSet::Add(int x, int y)
{
    const int bit = Index(x, y);
    if (bit < 0) return;
    if (bit < 64) {
        low |= std::uint64_t{1} << bit;
    } else {
        high |= std::uint64_t{1} << (bit - 64);
    }
}

Day DayCompletion::DayOne()
{
    Day day{};
    for (int row = 0; row < Schedule::TriplesPerDay; ++row) day[static_cast<std::size_t>(row)] = {U8(3 * row), U8(3 * row + 1), U8(3 * row + 2)};
    return day;
}

DayCompletion::DayCompletion()
    : partitions_(static_cast<std::size_t>(Girls * Girls)), pairs_(static_cast<std::size_t>(Girls * Girls))
{
    for (int p = FirstPartner; p < Girls; ++p) {
        for (int q = p + 1; q < Girls; ++q) {
            if (GroupOf(p) == GroupOf(q)) continue;
            std::vector<Partition>& list = partitions_[static_cast<std::size_t>(p * Girls + q)];
            std::vector<Schedule::Triple> triples;
            SplitIntoTriples(AllGirls & ~(1 | 1 << p | 1 << q), triples, [&](const std::vector<Schedule::Triple>& split) {
                Partition partition{};
                for (std::size_t t = 0; t < 4; ++t) {
                    partition.triples[t] = split[t];
                    partition.pairs = partition.pairs | PairsOf(split[t]);
                }
                list.push_back(partition);
                pairs_[static_cast<std::size_t>(p * Girls + q)].push_back(partition.pairs);
            });
            maxPartitions_ = std::max(maxPartitions_, list.size());
        }
    }
}

const std::vector<DayCompletion::Partition>& DayCompletion::PartitionsFor(int p, int q) const
{
    return partitions_[static_cast<std::size_t>(p * Girls + q)];
}

const std::vector<PairSet>& DayCompletion::PairsFor(int p, int q) const
{
    return pairs_[static_cast<std::size_t>(p * Girls + q)];
}

std::vector<DayCompletion::Chunk> DayCompletion::Chunks(const Part& part) const
{
    std::vector<Chunk> chunks;
    Chunk chunk{};
    // Pairs A's partners off, the smallest one left first, so that chunks come in lexicographic order.
    const auto pairOff = [&](const auto& self, int free, int slot) -> void {
        if (free == 0) {
            chunks.push_back(chunk);
            return;
        }
        const int p = std::countr_zero(static_cast<unsigned>(free));
        for (int q = p + 1; q < Girls; ++q) {
            if ((free >> q & 1) == 0 || GroupOf(q) == GroupOf(p)) continue;
            if (part.adg && slot == 0 && q != 6) continue;  // day 2 begins with ADG
            chunk.partners[static_cast<std::size_t>(slot)] = {U8(p), U8(q)};
            self(self, free & ~(1 << p | 1 << q), slot + 1);
        }
    };
    pairOff(pairOff, AllGirls & ~7, 0);
    if (!part.fixedDay) return chunks;
    const Schedule::Triple& aTriple = (*part.fixedDay)[0];
    std::vector<Chunk> holding;
    for (const Chunk& c : chunks) {
        for (const auto& pair : c.partners) {
            if (pair[0] == aTriple[1] && pair[1] == aTriple[2]) holding.push_back(c);
        }
    }
    return holding;
}

std::vector<Day> DayCompletion::DayCandidates() const
{
    std::vector<Day> days;
    std::vector<Schedule::Triple> triples;
    SplitIntoTriples(AllGirls, triples, [&](const std::vector<Schedule::Triple>& split) {
        Day day{};
        for (std::size_t t = 0; t < day.size(); ++t) day[t] = split[t];
        days.push_back(day);
    });
    return days;
}

// The search within one chunk: per level, for each day still open, the options that fit.
class ChunkSearch {
public:
    ChunkSearch(const DayCompletion& completion, const DayCompletion::Chunk& chunk,
                const DayCompletion::ScheduleSink& onSchedule)
        : completion_(completion), chunk_(chunk), onSchedule_(onSchedule)
    {
    }

    bool Run(const std::optional<Day>& fixedDay, std::int64_t& nodes)
    {
        PairSet used;
        for (const auto& pair : chunk_.partners) used = used | PairsOf({0, pair[0], pair[1]});
        Level& level = levels_[0];
        level.days = DayCompletion::Days;
        std::size_t position = 0;
        Entry* entries = Buffer(0).data();
        for (int slot = 0; slot < DayCompletion::Days; ++slot) {
            const auto& pair = chunk_.partners[static_cast<std::size_t>(slot)];
            pairsOf_[static_cast<std::size_t>(slot)] = completion_.PairsFor(pair[0], pair[1]).data();
        }
        for (int slot = 0; slot < DayCompletion::Days; ++slot) {
            const auto& pair = chunk_.partners[static_cast<std::size_t>(slot)];
            const auto& list = completion_.PartitionsFor(pair[0], pair[1]);
            level.day[static_cast<std::size_t>(slot)] = slot;
            position = RegionOf(slot);
            level.start[static_cast<std::size_t>(slot)] = position;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].pairs.Meets(used) || !Allowed(fixedDay, pair, list[i])) continue;
                entries[position++] = static_cast<Entry>(i);
            }
            level.length[static_cast<std::size_t>(slot)] = position - level.start[static_cast<std::size_t>(slot)];
        }
        nodes_ = 0;
        const bool finished = Search(0, used);
        nodes = nodes_;
        return finished;
    }

private:
    // An option: the number of a partition of its day, whose pairs are in pairsOf_.
    using Entry = std::uint16_t;
    struct Level {
        int days = 0;
        std::array<int, DayCompletion::Days> day{};  // which day each open list is for
        std::array<std::size_t, DayCompletion::Days> start{}, length{};
    };

    // Room for every option of every day at each level, a region for each day, allocated once per
    // thread.
    std::vector<Entry>& Buffer(int depth) const
    {
        thread_local std::array<std::vector<Entry>, DayCompletion::Days + 1> buffers;
        std::vector<Entry>& buffer = buffers[static_cast<std::size_t>(depth)];
        const std::size_t size = RegionOf(DayCompletion::Days);
        if (buffer.size() < size) buffer.resize(size);
        return buffer;
    }
    std::size_t RegionOf(int day) const { return static_cast<std::size_t>(day) * completion_.maxPartitions_; }

    static bool Allowed(const std::optional<Day>& fixedDay, const std::array<std::uint8_t, 2>& pair,
                        const DayCompletion::Partition& partition)
    {
        if (!fixedDay || (*fixedDay)[0][1] != pair[0] || (*fixedDay)[0][2] != pair[1]) return true;
        for (std::size_t t = 0; t < partition.triples.size(); ++t) {
            if (partition.triples[t] != (*fixedDay)[t + 1]) return false;
        }
        return true;
    }

    bool Search(int depth, const PairSet& used)
    {
        const Level& level = levels_[static_cast<std::size_t>(depth)];
        if (level.days == 0) return Report();
        int bestList = 0;
        for (int k = 1; k < level.days; ++k) {
            if (level.length[static_cast<std::size_t>(k)] < level.length[static_cast<std::size_t>(bestList)]) bestList = k;
        }
        const std::size_t fewest = level.length[static_cast<std::size_t>(bestList)];
        // Counting every pair's options costs more than it saves below the second level.
        const int pair = depth <= 1 && fewest > 2 ? MostConstrainedPair(depth, used, fewest) : -1;
        const Entry* entries = Buffer(depth).data();
        for (int k = 0; k < level.days; ++k) {
            if (pair < 0 && k != bestList) continue;
            const std::size_t start = level.start[static_cast<std::size_t>(k)];
            for (std::size_t i = start; i < start + level.length[static_cast<std::size_t>(k)]; ++i) {
                const auto day = static_cast<std::size_t>(level.day[static_cast<std::size_t>(k)]);
                const PairSet& pairs = pairsOf_[day][entries[i]];
                if (pair >= 0 && !pairs.Contains(pair)) continue;
                ++nodes_;
                chosen_[day] = entries[i];
                const PairSet now = used | pairs;
                if (Narrow(depth, k, pairs, now) && !Search(depth + 1, now)) return false;
            }
        }
        return true;
    }

    // The uncovered pair with fewer options than the most constrained day, or -1.
    int MostConstrainedPair(int depth, const PairSet& used, std::size_t fewestForADay) const
    {
        std::array<std::uint32_t, 90> options{};
        const Level& level = levels_[static_cast<std::size_t>(depth)];
        const Entry* entries = Buffer(depth).data();
        for (int k = 0; k < level.days; ++k) {
            const std::size_t start = level.start[static_cast<std::size_t>(k)];
            for (std::size_t i = start; i < start + level.length[static_cast<std::size_t>(k)]; ++i) {
                const PairSet& pairs = pairsOf_[static_cast<std::size_t>(level.day[static_cast<std::size_t>(k)])][entries[i]];
                for (std::uint64_t bits = pairs.low; bits != 0; bits &= bits - 1) ++options[static_cast<std::size_t>(std::countr_zero(bits))];
                for (std::uint64_t bits = pairs.high; bits != 0; bits &= bits - 1) ++options[static_cast<std::size_t>(64 + std::countr_zero(bits))];
            }
        }
        int best = -1;
        std::size_t fewest = fewestForADay;
        for (int p = 0; p < 90; ++p) {
            if (!used.Contains(p) && options[static_cast<std::size_t>(p)] < fewest) {
                fewest = options[static_cast<std::size_t>(p)];
                best = p;
            }
        }
        return best;
    }

    // The next level: the other open days' options that share no pair with the one just placed.
    // False when a day is left without options or a pair can no longer be covered.
    bool Narrow(int depth, int placedList, const PairSet& placed, const PairSet& used)
    {
        const Level& level = levels_[static_cast<std::size_t>(depth)];
        Level& next = levels_[static_cast<std::size_t>(depth) + 1];
        const Entry* entries = Buffer(depth).data();
        Entry* narrowed = Buffer(depth + 1).data();
        PairSet coverable = used;
        next.days = 0;
        for (int k = 0; k < level.days; ++k) {
            if (k == placedList) continue;
            const auto kk = static_cast<std::size_t>(k);
            const auto slot = static_cast<std::size_t>(next.days++);
            next.day[slot] = level.day[kk];
            next.start[slot] = RegionOf(next.day[slot]);
            Entry* out = narrowed + next.start[slot];
            std::size_t size = 0;
            const PairSet* pairsOf = pairsOf_[static_cast<std::size_t>(level.day[kk])];
            std::uint64_t coverLow = 0, coverHigh = 0;
            for (std::size_t i = level.start[kk]; i < level.start[kk] + level.length[kk]; ++i) {
                const Entry entry = entries[i];
                const PairSet& pairs = pairsOf[entry];
                out[size] = entry;
                const std::uint64_t fits = ((pairs.low & placed.low) | (pairs.high & placed.high)) == 0 ? 1 : 0;
                const std::uint64_t keep = 0 - fits;
                coverLow |= pairs.low & keep;
                coverHigh |= pairs.high & keep;
                size += fits;
            }
            coverable = coverable | PairSet{coverLow, coverHigh};
            if (size == 0) return false;
            next.length[slot] = size;
        }
        return coverable == Pairs().all;
    }

    bool Report() const
    {
        Schedule schedule;
        const Day dayOne = DayCompletion::DayOne();
        std::size_t t = 0;
        for (const Schedule::Triple& triple : dayOne) schedule.triples[t++] = triple;
        for (int slot = 0; slot < DayCompletion::Days; ++slot) {
            const auto& pair = chunk_.partners[static_cast<std::size_t>(slot)];
            schedule.triples[t++] = {0, pair[0], pair[1]};
            const auto& partition = completion_.PartitionsFor(pair[0], pair[1])[chosen_[static_cast<std::size_t>(slot)]];
            for (const Schedule::Triple& triple : partition.triples) schedule.triples[t++] = triple;
        }
        return onSchedule_(schedule, nodes_);
    }

    const DayCompletion& completion_;
    const DayCompletion::Chunk& chunk_;
    const DayCompletion::ScheduleSink& onSchedule_;
    std::array<Level, DayCompletion::Days + 1> levels_{};
    std::array<std::uint32_t, DayCompletion::Days> chosen_{};
    std::array<const PairSet*, DayCompletion::Days> pairsOf_{};  // per day: the pairs of its partitions
    std::int64_t nodes_ = 0;
};

bool DayCompletion::Enumerate(const Chunk& chunk, const Part& part, const ScheduleSink& onSchedule, std::int64_t& nodes) const
{
    ChunkSearch search(*this, chunk, onSchedule);
    return search.Run(part.fixedDay, nodes);
}
