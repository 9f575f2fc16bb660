// The day-1 completion: the partitions of each A triple's day, the chunks, and the search in a chunk.
#include "enumeration/DayCompletion.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/Index.h"

// Functions that count bits get a second version for processors with a popcount instruction, chosen
// when the program loads; the plain x86-64 baseline counts them in a library routine.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CountsBits __attribute__((target_clones("popcnt", "default")))
#else
#define CountsBits
#endif

namespace {

using platform::At;
using schoolgirls::DayOneGroup;
using schoolgirls::Girls;
constexpr int AllGirls = (1 << Girls) - 1;
constexpr int FirstPartner = 3;  // D: A's partners are D to O

std::uint8_t U8(int value) { return static_cast<std::uint8_t>(value); }

struct PairIndexTable {
    std::array<std::array<int, Girls>, Girls> index{};
    PairSet all;
    PairIndexTable()
    {
        int next = 0;
        for (int x = 0; x < Girls; ++x) {
            for (int y = 0; y < Girls; ++y) index[At(x)][At(y)] = -1;
        }
        for (int x = 0; x < Girls; ++x) {
            for (int y = x + 1; y < Girls; ++y) {
                if (DayOneGroup(x) == DayOneGroup(y)) continue;
                index[At(x)][At(y)] = next;
                index[At(y)][At(x)] = next;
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
        if ((free >> y & 1) == 0 || DayOneGroup(y) == DayOneGroup(x)) continue;
        for (int z = y + 1; z < Girls; ++z) {
            if ((free >> z & 1) == 0 || DayOneGroup(z) == DayOneGroup(x) || DayOneGroup(z) == DayOneGroup(y)) continue;
            triples.push_back({U8(x), U8(y), U8(z)});
            SplitIntoTriples(free & ~(1 << x | 1 << y | 1 << z), triples, emit);
            triples.pop_back();
        }
    }
}

}  // namespace

int PairSet::Index(int x, int y) { return Pairs().index[At(x)][At(y)]; }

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
    for (int row = 0; row < schoolgirls::TriplesPerDay; ++row)
        day[At(row)] = {U8(3 * row), U8(3 * row + 1), U8(3 * row + 2)};
    return day;
}

DayCompletion::DayCompletion() : partitions_(At(Girls * Girls)), pairs_(At(Girls * Girls))
{
    for (int p = FirstPartner; p < Girls; ++p) {
        for (int q = p + 1; q < Girls; ++q) {
            if (DayOneGroup(p) == DayOneGroup(q)) continue;
            std::vector<Partition>& list = partitions_[At(p * Girls + q)];
            std::vector<Schedule::Triple> triples;
            SplitIntoTriples(AllGirls & ~(1 | 1 << p | 1 << q), triples,
                             [&](const std::vector<Schedule::Triple>& split) {
                                 Partition partition{};
                                 for (std::size_t t = 0; t < 4; ++t) {
                                     partition.triples[t] = split[t];
                                     partition.pairs = partition.pairs | PairsOf(split[t]);
                                 }
                                 list.push_back(partition);
                                 pairs_[At(p * Girls + q)].push_back(partition.pairs);
                             });
            maxPartitions_ = std::max(maxPartitions_, list.size());
        }
    }
}

const std::vector<DayCompletion::Partition>& DayCompletion::PartitionsFor(int p, int q) const
{
    return partitions_[At(p * Girls + q)];
}

const std::vector<PairSet>& DayCompletion::PairsFor(int p, int q) const { return pairs_[At(p * Girls + q)]; }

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
            if ((free >> q & 1) == 0 || DayOneGroup(q) == DayOneGroup(p)) continue;
            if (part.adg && slot == 0 && q != 6) continue;  // day 2 begins with ADG
            chunk.partners[At(slot)] = {U8(p), U8(q)};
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

// The search within one chunk. Near the top, where each day still has hundreds of options, a day's
// options are a bit set, and placing an option strikes out, in each other day, the options that
// share one of its pairs, as precomputed sets; further down, where few are left, they are short lists
// that are filtered one by one.
class ChunkSearch {
public:
    ChunkSearch(const DayCompletion& completion, const DayCompletion::Chunk& chunk,
                const DayCompletion::ScheduleSink& onSchedule)
        : completion_(completion), chunk_(chunk), onSchedule_(onSchedule), tables_(Tables())
    {
    }

    bool Run(const std::optional<Day>& fixedDay, std::int64_t& nodes)
    {
        PairSet used;
        for (const auto& pair : chunk_.partners) used = used | PairsOf({0, pair[0], pair[1]});
        std::size_t most = 0;
        for (int day = 0; day < Days; ++day) {
            const auto& pair = chunk_.partners[At(day)];
            const auto& list = completion_.PartitionsFor(pair[0], pair[1]);
            DayOptions& options = tables_.days[At(day)];
            options.pairs.clear();
            options.partition.clear();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].pairs.Meets(used) || !Allowed(fixedDay, pair, list[i])) continue;
                options.pairs.push_back(list[i].pairs);
                options.partition.push_back(static_cast<std::uint32_t>(i));
            }
            most = std::max(most, options.pairs.size());
            pairsOf_[At(day)] = options.pairs.data();
        }
        words_ = (most + 63) / 64;
        if (words_ > MaxWords) throw std::logic_error("a day has more options than a bit set here holds");
        BuildConflicts();
        BitLevel& top = bitLevels_[0];
        top.days = Days;
        for (int day = 0; day < Days; ++day) {
            top.day[At(day)] = day;
            std::uint64_t* alive = Alive(0, day);
            const std::size_t count = tables_.days[At(day)].pairs.size();
            for (std::size_t w = 0; w < words_; ++w) alive[w] = Bits(count, w);
            top.count[At(day)] = count;
        }
        nodes_ = 0;
        const bool finished = BitSearch(0, used);
        nodes = nodes_;
        return finished;
    }

private:
    static constexpr int Days = DayCompletion::Days;
    static constexpr int PairCount = 90;
    static constexpr int BitDepths = 2;          // the levels searched with bit sets
    static constexpr std::size_t MaxWords = 64;  // 4096 options a day; there are 2448 at most

    // A day's options in this chunk: their pairs and the partitions they are.
    struct DayOptions {
        std::vector<PairSet> pairs;
        std::vector<std::uint32_t> partition;
    };
    // Reused by every chunk of a thread.
    struct ThreadTables {
        std::array<DayOptions, Days> days;
        std::vector<std::uint64_t> conflicts;  // per day and pair: the day's options that hold the pair
        std::vector<std::uint64_t> alive;      // per bit level and day: the options still open
        std::array<std::vector<std::uint16_t>, Days + 1> lists;  // per list level: a region per day
    };
    static ThreadTables& Tables()
    {
        thread_local ThreadTables tables;
        return tables;
    }

    struct BitLevel {
        int days = 0;
        std::array<int, Days> day{};
        std::array<std::size_t, Days> count{};
    };
    // An option of a list level: its number among its day's options.
    using Entry = std::uint16_t;
    struct Level {
        int days = 0;
        std::array<int, Days> day{};
        std::array<std::size_t, Days> start{}, length{};
    };

    static std::uint64_t Bits(std::size_t count, std::size_t word)
    {
        if (count >= 64 * (word + 1)) return ~std::uint64_t{0};
        if (count <= 64 * word) return 0;
        return (std::uint64_t{1} << (count - 64 * word)) - 1;
    }

    std::uint64_t* Conflicts(int day, int pair) const
    {
        return tables_.conflicts.data() + (At(day) * PairCount + At(pair)) * words_;
    }
    std::uint64_t* Alive(int depth, int day) const
    {
        return tables_.alive.data() + (At(depth) * Days + At(day)) * words_;
    }

    void BuildConflicts()
    {
        tables_.conflicts.assign(At(Days * PairCount) * words_, 0);
        tables_.alive.resize(At(BitDepths * Days) * words_);
        for (int day = 0; day < Days; ++day) {
            const std::vector<PairSet>& pairs = tables_.days[At(day)].pairs;
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                ForEachPair(pairs[i], [&](int pair) { Conflicts(day, pair)[i / 64] |= std::uint64_t{1} << (i % 64); });
            }
        }
        const std::size_t region = RegionSize();
        for (auto& list : tables_.lists) {
            if (list.size() < region * Days) list.resize(region * Days);
        }
    }
    std::size_t RegionSize() const { return completion_.maxPartitions_; }

    template <class Visit>
    static void ForEachPair(const PairSet& pairs, const Visit& visit)
    {
        for (std::uint64_t bits = pairs.low; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
        for (std::uint64_t bits = pairs.high; bits != 0; bits &= bits - 1) visit(64 + std::countr_zero(bits));
    }

    static bool Allowed(const std::optional<Day>& fixedDay, const std::array<std::uint8_t, 2>& pair,
                        const DayCompletion::Partition& partition)
    {
        if (!fixedDay || (*fixedDay)[0][1] != pair[0] || (*fixedDay)[0][2] != pair[1]) return true;
        for (std::size_t t = 0; t < partition.triples.size(); ++t) {
            if (partition.triples[t] != (*fixedDay)[t + 1]) return false;
        }
        return true;
    }

    // The uncovered pair with fewer options than the most constrained day, or -1.
    CountsBits int MostConstrainedPair(int depth, const PairSet& used, std::size_t fewestForADay) const
    {
        const BitLevel& level = bitLevels_[At(depth)];
        int best = -1;
        std::size_t fewest = fewestForADay;
        for (int pair = 0; pair < PairCount; ++pair) {
            if (used.Contains(pair)) continue;
            std::size_t count = 0;
            for (int k = 0; k < level.days && count < fewest; ++k) {
                const std::uint64_t* alive = Alive(depth, level.day[At(k)]);
                const std::uint64_t* holding = Conflicts(level.day[At(k)], pair);
                for (std::size_t w = 0; w < words_; ++w) count += At(std::popcount(alive[w] & holding[w]));
            }
            if (count < fewest) {
                fewest = count;
                best = pair;
            }
        }
        return best;
    }

    bool BitSearch(int depth, const PairSet& used)
    {
        const BitLevel& level = bitLevels_[At(depth)];
        int bestDay = 0;
        for (int k = 1; k < level.days; ++k) {
            if (level.count[At(k)] < level.count[At(bestDay)]) bestDay = k;
        }
        const std::size_t fewest = level.count[At(bestDay)];
        const int pair = fewest > 2 ? MostConstrainedPair(depth, used, fewest) : -1;
        for (int k = 0; k < level.days; ++k) {
            if (pair < 0 && k != bestDay) continue;
            const int day = level.day[At(k)];
            const std::uint64_t* alive = Alive(depth, day);
            const std::uint64_t* holding = pair >= 0 ? Conflicts(day, pair) : nullptr;
            for (std::size_t w = 0; w < words_; ++w) {
                for (std::uint64_t bits = holding ? alive[w] & holding[w] : alive[w]; bits != 0; bits &= bits - 1) {
                    const std::size_t option = 64 * w + At(std::countr_zero(bits));
                    if (!TryBitOption(depth, k, option, used)) return false;
                }
            }
        }
        return true;
    }

    // Places an option of a bit level and searches on; false on a stop.
    bool TryBitOption(int depth, int placedList, std::size_t option, const PairSet& used)
    {
        const int placedDay = bitLevels_[At(depth)].day[At(placedList)];
        const PairSet placed = pairsOf_[At(placedDay)][option];
        ++nodes_;
        chosen_[At(placedDay)] = static_cast<std::uint32_t>(option);
        const PairSet now = used | placed;
        if (depth + 1 < BitDepths) return !NarrowToBits(depth, placedList, placed, now) || BitSearch(depth + 1, now);
        return !NarrowToList(depth, placedList, placed, now) || Search(depth + 1, now);
    }

    // The next bit level: each other open day's options that share no pair with placed. False when
    // a day is left without options or a pair can no longer be covered.
    CountsBits bool NarrowToBits(int depth, int placedList, const PairSet& placed, PairSet coverable)
    {
        const BitLevel& level = bitLevels_[At(depth)];
        BitLevel& next = bitLevels_[At(depth) + 1];
        next.days = 0;
        std::array<std::uint64_t, MaxWords> strike{};
        for (int k = 0; k < level.days; ++k) {
            if (k == placedList) continue;
            const int day = level.day[At(k)];
            StrikeOut(day, placed, strike);
            const std::uint64_t* alive = Alive(depth, day);
            std::uint64_t* left = Alive(depth + 1, day);
            std::size_t count = 0;
            for (std::size_t w = 0; w < words_; ++w) {
                left[w] = alive[w] & ~strike[w];
                count += At(std::popcount(left[w]));
                coverable = coverable | PairsOfWord(day, w, left[w]);
            }
            if (count == 0) return false;
            const auto slot = At(next.days++);
            next.day[slot] = day;
            next.count[slot] = count;
        }
        return coverable == Pairs().all;
    }

    // The next level as lists: each other open day's options that share no pair with placed.
    bool NarrowToList(int depth, int placedList, const PairSet& placed, PairSet coverable)
    {
        const BitLevel& level = bitLevels_[At(depth)];
        Level& next = levels_[At(depth) + 1];
        std::vector<Entry>& list = tables_.lists[At(depth) + 1];
        next.days = 0;
        std::array<std::uint64_t, MaxWords> strike{};
        for (int k = 0; k < level.days; ++k) {
            if (k == placedList) continue;
            const int day = level.day[At(k)];
            StrikeOut(day, placed, strike);
            const std::uint64_t* alive = Alive(depth, day);
            const std::size_t start = At(day) * RegionSize();
            std::size_t size = 0;
            for (std::size_t w = 0; w < words_; ++w) {
                const std::uint64_t left = alive[w] & ~strike[w];
                for (std::uint64_t bits = left; bits != 0; bits &= bits - 1) {
                    list[start + size++] = static_cast<Entry>(64 * w + At(std::countr_zero(bits)));
                }
                coverable = coverable | PairsOfWord(day, w, left);
            }
            if (size == 0) return false;
            const auto slot = At(next.days++);
            next.day[slot] = day;
            next.start[slot] = start;
            next.length[slot] = size;
        }
        return coverable == Pairs().all;
    }

    // The pairs of the day's options in one word of a bit set.
    PairSet PairsOfWord(int day, std::size_t word, std::uint64_t bits) const
    {
        PairSet pairs;
        for (; bits != 0; bits &= bits - 1) {
            pairs = pairs | pairsOf_[At(day)][64 * word + At(std::countr_zero(bits))];
        }
        return pairs;
    }

    // The options of the day that share a pair with placed.
    void StrikeOut(int day, const PairSet& placed, std::array<std::uint64_t, MaxWords>& strike) const
    {
        std::fill(strike.begin(), strike.begin() + static_cast<std::ptrdiff_t>(words_), 0);
        ForEachPair(placed, [&](int pair) {
            const std::uint64_t* holding = Conflicts(day, pair);
            for (std::size_t w = 0; w < words_; ++w) strike[w] |= holding[w];
        });
    }

    bool Search(int depth, const PairSet& used)
    {
        const Level& level = levels_[At(depth)];
        if (level.days == 0) return Report();
        int bestList = 0;
        for (int k = 1; k < level.days; ++k) {
            if (level.length[At(k)] < level.length[At(bestList)]) bestList = k;
        }
        const std::vector<Entry>& entries = tables_.lists[At(depth)];
        const auto k = At(bestList);
        const auto day = At(level.day[k]);
        for (std::size_t i = level.start[k]; i < level.start[k] + level.length[k]; ++i) {
            const PairSet& pairs = pairsOf_[day][entries[i]];
            ++nodes_;
            chosen_[day] = entries[i];
            const PairSet now = used | pairs;
            if (Narrow(depth, bestList, pairs, now) && !Search(depth + 1, now)) return false;
        }
        return true;
    }

    // The next list level: the other open days' options that share no pair with the one just placed.
    // False when a day is left without options or a pair can no longer be covered.
    bool Narrow(int depth, int placedList, const PairSet& placed, const PairSet& used)
    {
        const Level& level = levels_[At(depth)];
        Level& next = levels_[At(depth) + 1];
        const Entry* entries = tables_.lists[At(depth)].data();
        Entry* narrowed = tables_.lists[At(depth) + 1].data();
        PairSet coverable = used;
        next.days = 0;
        for (int k = 0; k < level.days; ++k) {
            if (k == placedList) continue;
            const auto kk = At(k);
            const auto slot = At(next.days++);
            next.day[slot] = level.day[kk];
            next.start[slot] = At(next.day[slot]) * RegionSize();
            Entry* out = narrowed + next.start[slot];
            std::size_t size = 0;
            const PairSet* pairsOf = pairsOf_[At(level.day[kk])];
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
        for (int day = 0; day < Days; ++day) {
            const auto d = At(day);
            const auto& pair = chunk_.partners[d];
            schedule.triples[t++] = {0, pair[0], pair[1]};
            const std::uint32_t partition = tables_.days[d].partition[chosen_[d]];
            for (const Schedule::Triple& triple : completion_.PartitionsFor(pair[0], pair[1])[partition].triples) {
                schedule.triples[t++] = triple;
            }
        }
        return onSchedule_(schedule, nodes_);
    }

    const DayCompletion& completion_;
    const DayCompletion::Chunk& chunk_;
    const DayCompletion::ScheduleSink& onSchedule_;
    ThreadTables& tables_;
    std::size_t words_ = 0;
    std::array<BitLevel, BitDepths> bitLevels_{};
    std::array<Level, Days + 1> levels_{};
    std::array<std::uint32_t, Days> chosen_{};    // per day: the number of its option placed
    std::array<const PairSet*, Days> pairsOf_{};  // per day: the pairs of its options
    std::int64_t nodes_ = 0;
};

bool DayCompletion::Enumerate(const Chunk& chunk, const Part& part, const ScheduleSink& onSchedule,
                              std::int64_t& nodes) const
{
    ChunkSearch search(*this, chunk, onSchedule);
    return search.Run(part.fixedDay, nodes);
}
