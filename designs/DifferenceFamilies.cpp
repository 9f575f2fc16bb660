// The search for a difference family, in runs from random starts. A run first draws the blocks larger
// than 4 at random, member by member among the residues that clash with nothing so far; then it
// completes the blocks of 4: a few by trying every way, more by a local search in which, move by
// move, one member of a block whose differences clash with others goes to the residue that makes
// the fewest clashes, a tabu list keeping it from going straight back. Many short runs beat a few
// long ones: a run either finds a family soon or stays stuck.
#include "designs/DifferenceFamilies.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace {

// The moves of the local search in one run: so many for each block of 4, and at least the least.
constexpr long MovesPerBlock = 60, LeastMoves = 200;
// Up to this many blocks of 4 after larger ones, a run tries every completion, up to a bound.
constexpr int TriedInFull = 3;
constexpr long StepsInFull = 100000;
// The work before giving up, about five seconds: a move of the local search counts the n residues
// it tries, and a member tried for a block without the local search weighs as much as four of those.
// The designs used here need a few hundred runs at most, under a second at 500 residues.
constexpr long MostWork = 500000000, CheckWork = 4;

// A small deterministic generator (splitmix64), the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    int Below(int n)
    {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_;
};

using Blocks = std::vector<std::vector<int>>;

// Which difference classes (d and n - d together, named min(d, n - d)) are covered.
class Classes {
public:
    Classes(int n, const std::vector<int>& covered) : n_(n), covered_(static_cast<std::size_t>(n / 2 + 1), 0)
    {
        covered_[0] = 1;  // a block never holds a residue twice
        for (const int d : covered) covered_[static_cast<std::size_t>(Of(d))] = 1;  // d and n - d may both be named
    }

    int Modulus() const { return n_; }
    int Of(int d) const
    {
        d = ((d % n_) + n_) % n_;
        return std::min(d, n_ - d);
    }
    int Count(int d) const { return covered_[static_cast<std::size_t>(Of(d))]; }
    void Cover(int d, int times) { covered_[static_cast<std::size_t>(Of(d))] += times; }
    const std::vector<int>& Counts() const { return covered_; }

private:
    int n_;
    std::vector<int> covered_;
};

// Whether value, joining the members so far, makes only new classes, different from each other.
bool JoinsWithoutClash(const Classes& classes, std::span<const int> members, int value)
{
    for (std::size_t j = 0; j < members.size(); ++j) {
        const int c = classes.Of(value - members[j]);
        if (classes.Count(c) > 0) return false;
        for (std::size_t k = 0; k < j; ++k) {
            if (classes.Of(value - members[k]) == c) return false;
        }
    }
    return true;
}

// Covers (times 1) or uncovers (times -1) the differences between value and the members.
void CoverJoin(Classes& classes, std::span<const int> members, int value, int times)
{
    for (const int member : members) classes.Cover(value - member, times);
}

// A block from 0, its members drawn at random among the residues that add only new classes, which
// it covers; whether it filled up before the draws ran out.
bool DrawnWithoutClash(Classes& classes, int size, Random& random, std::vector<int>& block, long& work)
{
    const int n = classes.Modulus();
    block.assign(1, 0);
    for (int tries = 0; static_cast<int>(block.size()) < size && tries < 20 * n; ++tries, work += CheckWork) {
        const int value = 1 + random.Below(n - 1);
        if (!JoinsWithoutClash(classes, block, value)) continue;
        CoverJoin(classes, block, value, 1);
        block.push_back(value);
    }
    return static_cast<int>(block.size()) == size;
}

// Every way of covering the classes left by blocks {0, d, x, y}, d the least class left, until steps
// run out: for the few blocks of a small family, quicker than searching locally.
bool CompletedInFull(Classes& classes, int blocks, Blocks& found, long& steps)
{
    if (blocks == 0) return true;
    const std::vector<int>& counts = classes.Counts();
    const int d = static_cast<int>(std::find(counts.begin(), counts.end(), 0) - counts.begin());
    if (d == static_cast<int>(counts.size())) return false;
    const int n = classes.Modulus();
    const std::array<int, 2> two = {0, d};
    classes.Cover(d, 1);
    for (int x = 1; x < n; ++x) {
        if (x == d || !JoinsWithoutClash(classes, two, x)) continue;
        CoverJoin(classes, two, x, 1);
        const std::array<int, 3> three = {0, d, x};
        for (int y = x + 1; y < n; ++y) {
            if (--steps < 0) return false;
            if (y == d || !JoinsWithoutClash(classes, three, y)) continue;
            CoverJoin(classes, three, y, 1);
            found.push_back({0, d, x, y});
            if (CompletedInFull(classes, blocks - 1, found, steps)) return true;
            found.pop_back();
            CoverJoin(classes, three, y, -1);
        }
        CoverJoin(classes, two, x, -1);
    }
    classes.Cover(d, -1);
    return false;
}

// The local search over blocks of 4 that start with 0: slot 4b + i holds member i of block b.
class LocalDifferenceSearch {
public:
    LocalDifferenceSearch(int n, int blocks) : n_(n), member_(static_cast<std::size_t>(4 * blocks), 0)
    {
        tabu_.assign(member_.size() * static_cast<std::size_t>(n), 0);
    }

    // One run from random blocks, the classes already covered given; whether it found a family.
    bool Run(const Classes& covered, Random& random, long moves)
    {
        count_ = covered.Counts();
        clashes_ = 0;
        for (const int c : count_) clashes_ += std::max(0, c - 1);
        std::fill(tabu_.begin(), tabu_.end(), 0);
        for (int slot = 0; slot < Slots(); ++slot) {
            member_[static_cast<std::size_t>(slot)] = slot % 4 == 0 ? 0 : 1 + random.Below(n_ - 1);
            Shift(slot, Member(slot), 1, slot);
        }
        for (long move = 1; clashes_ > 0 && move <= moves; ++move) Move(random, move);
        return clashes_ == 0;
    }

    Blocks Found() const
    {
        Blocks blocks;
        for (int slot = 0; slot < Slots(); slot += 4)
            blocks.emplace_back(member_.begin() + slot, member_.begin() + slot + 4);
        return blocks;
    }

private:
    int Slots() const { return static_cast<int>(member_.size()); }
    int Member(int slot) const { return member_[static_cast<std::size_t>(slot)]; }
    int ClassOf(int d) const
    {
        d = ((d % n_) + n_) % n_;
        return std::min(d, n_ - d);
    }
    long& Tabu(int slot, int value)
    {
        return tabu_[static_cast<std::size_t>(slot) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(value)];
    }

    // Adds (sign 1) or takes away (sign -1) the differences between the slot, holding value, and the
    // other members of its block before slot end.
    void Shift(int slot, int value, int sign, int end)
    {
        for (int j = slot / 4 * 4; j < end; ++j) {
            if (j == slot) continue;
            int& count = count_[static_cast<std::size_t>(ClassOf(value - Member(j)))];
            clashes_ -= std::max(0, count - 1);
            count += sign;
            clashes_ += std::max(0, count - 1);
        }
    }

    // The clashes that value would bring into the slot, whose own differences are taken away; -1
    // when the value is already in the block.
    int ClashesAt(int slot, int value) const
    {
        const int begin = slot / 4 * 4;
        int clashes = 0;
        for (int j = begin; j < begin + 4; ++j) {
            if (j == slot) continue;
            if (Member(j) == value) return -1;
            const int c = ClassOf(value - Member(j));
            clashes += count_[static_cast<std::size_t>(c)] > 0 ? 1 : 0;
            for (int k = begin; k < j; ++k) {
                if (k != slot && ClassOf(value - Member(k)) == c) ++clashes;
            }
        }
        return clashes;
    }

    void CollectClashingSlots()
    {
        clashing_.clear();
        for (int begin = 0; begin < Slots(); begin += 4) {
            for (int i = begin; i < begin + 4; ++i) {
                for (int j = i + 1; j < begin + 4; ++j) {
                    if (count_[static_cast<std::size_t>(ClassOf(Member(j) - Member(i)))] < 2) continue;
                    if (i != begin) clashing_.push_back(i);  // a block's 0 stays
                    clashing_.push_back(j);
                }
            }
        }
    }

    void Move(Random& random, long move)
    {
        CollectClashingSlots();
        if (clashing_.empty()) return;  // the clash is among the classes covered before
        const int slot = clashing_[static_cast<std::size_t>(random.Below(static_cast<int>(clashing_.size())))];
        const int old = Member(slot);
        Shift(slot, old, -1, slot / 4 * 4 + 4);
        int best = -1;
        for (int value = 1; value < n_; ++value) {
            if (value != old && Tabu(slot, value) > move) continue;
            const int clashes = ClashesAt(slot, value);
            if (clashes < 0 || (best >= 0 && clashes > best)) continue;
            if (clashes != best) ties_.clear();
            best = clashes;
            ties_.push_back(value);
        }
        const int value = ties_[static_cast<std::size_t>(random.Below(static_cast<int>(ties_.size())))];
        member_[static_cast<std::size_t>(slot)] = value;
        Shift(slot, value, 1, slot / 4 * 4 + 4);
        Tabu(slot, old) = move + 5 + random.Below(10);
    }

    const int n_;
    std::vector<int> member_;           // the residue in each slot
    std::vector<int> count_;            // how often each class is covered
    std::vector<long> tabu_;            // slot by residue: the move until which it may not return
    std::vector<int> clashing_, ties_;  // the search's scratch lists, kept to allocate once
    int clashes_ = 0;                   // the coverings of classes beyond their first
};

// Draws the blocks larger than 4 into found, each without clashes; whether all could be drawn.
bool DrawnLargeBlocks(Classes& classes, const std::vector<int>& blockSizes, Random& random, Blocks& found, long& work)
{
    found.clear();
    for (const int size : blockSizes) {
        if (size == 4) continue;
        found.emplace_back();
        if (!DrawnWithoutClash(classes, size, random, found.back(), work)) return false;
    }
    return true;
}

}  // namespace

std::optional<Blocks> FindDifferenceFamily(int n, const std::vector<int>& blockSizes, const std::vector<int>& covered,
                                           const Deadline& deadline)
{
    const int fours = static_cast<int>(std::count(blockSizes.begin(), blockSizes.end(), 4));
    // With blocks larger than 4 drawn afresh in every run, a few blocks of 4 are best tried in full.
    const bool inFull = fours < static_cast<int>(blockSizes.size()) && fours <= TriedInFull;
    const long moves = std::max(LeastMoves, MovesPerBlock * fours);
    LocalDifferenceSearch local(n, fours);
    Random random(static_cast<std::uint64_t>(n));
    const Classes start(n, covered);
    Classes classes = start;
    Blocks found;
    // A run is thousands of moves at least: the deadline is looked at once a run.
    for (long work = 0; work < MostWork && !deadline.Passed();) {
        classes = start;
        if (!DrawnLargeBlocks(classes, blockSizes, random, found, work)) continue;
        if (inFull) {
            long steps = StepsInFull;
            if (CompletedInFull(classes, fours, found, steps)) return found;
            work += CheckWork * (StepsInFull - std::max(0L, steps));
            continue;
        }
        work += moves * n;
        if (local.Run(classes, random, moves)) {
            for (std::vector<int>& block : local.Found()) found.push_back(std::move(block));
            return found;
        }
    }
    return std::nullopt;
}
