// The turns in the groups of another size: who sits in them goes round, round by round, counted
// so that a swap's effect on them in every later round is known without a recount.
#include "rules/RuleRunner.h"

#include <algorithm>

namespace rule_search {

// Who of those present (in the order given) takes round r's seats in groups of another size:
// as many as there are such seats of those with the fewest turns so far, flagged by person;
// nothing for a round without both kinds of group.
std::vector<char> RuleRunner::TurnTakers(int r, std::vector<int> present, const std::vector<int>& turnsSoFar) const
{
    const int seats = oddSeats_.empty() ? 0 : oddSeats_[static_cast<std::size_t>(r)];
    present.erase(std::remove_if(present.begin(), present.end(), [&](int p) { return !Rotates(r, p); }), present.end());
    if (seats <= 0 || seats >= static_cast<int>(present.size())) return {};
    std::stable_sort(present.begin(), present.end(), [&](int a, int b) {
        return turnsSoFar[static_cast<std::size_t>(a)] < turnsSoFar[static_cast<std::size_t>(b)];
    });
    std::vector<char> takers(static_cast<std::size_t>(n_), 0);
    for (int k = 0; k < seats; ++k) takers[static_cast<std::size_t>(present[static_cast<std::size_t>(k)])] = 1;
    return takers;
}

// The turns in the groups of another size than asked: in each round, those seats go to the
// people present with the fewest of them so far. Round r's threshold is the turns had by the
// one who takes its last such seat when the fewest take them: the round keeps the rule when
// nobody in such a group has had more and nobody in a group of the usual size fewer, and its
// breaches are those who have. A swap in round r moves two people's turns in every later round.
void RuleRunner::PrepareTurns()
{
    oddSeats_.assign(static_cast<std::size_t>(rounds_), 0);
    rotating_ = present_;
    rotates_.assign(static_cast<std::size_t>(rounds_) * static_cast<std::size_t>(n_), 0);
    bool mixed = false;
    for (int r = 0; r < rounds_; ++r) {
        int largestOdd = 0;
        bool usual = false;
        for (std::size_t g = 0; g < groupSize_[static_cast<std::size_t>(r)].size(); ++g) {
            const int size = groupSize_[static_cast<std::size_t>(r)][g];
            if (IsOdd(r, static_cast<int>(g))) {
                oddSeats_[static_cast<std::size_t>(r)] += size;
                largestOdd = std::max(largestOdd, size);
            } else {
                usual = true;
            }
        }
        for (const int p : rules_.PresentIn(r)) rotates_[static_cast<std::size_t>(r * n_ + p)] = 1;
        // Those whom their set kept together places in one kind of group take no part, as the
        // check has it; those placed in the groups of another size take those seats.
        for (const std::vector<int>& unit : rules_.UnitsIn(r)) {
            const int size = static_cast<int>(unit.size());
            if (usual && size <= rules_.size && size <= largestOdd) continue;
            for (const int p : unit) rotates_[static_cast<std::size_t>(r * n_ + p)] = 0;
            rotating_[static_cast<std::size_t>(r)] -= size;
            if (!usual || size > rules_.size) oddSeats_[static_cast<std::size_t>(r)] -= size;
        }
        const int seats = oddSeats_[static_cast<std::size_t>(r)];
        mixed = mixed || (seats > 0 && seats < rotating_[static_cast<std::size_t>(r)]);
    }
    turnsKept_ = mixed;
    if (!turnsKept_) return;
    const std::size_t rounds = static_cast<std::size_t>(rounds_);
    turnsBefore_.assign(rounds * static_cast<std::size_t>(n_), 0);
    // Before round r, a person has had 0 to r turns: a row of r + 1 counts for each round.
    counted_.assign(rounds * (rounds + 1) / 2, 0);
    countedOdd_.assign(rounds * (rounds + 1) / 2, 0);
    low_.assign(rounds, 0), high_.assign(rounds, 0);
    threshold_.assign(rounds, -1), turnBreaches_.assign(rounds, 0);
}

// Round r's threshold and breaches from its counts, looking at the turns from low - 1 to high + 1
// so that a count moved by one is seen.
std::pair<int, int> RuleRunner::RoundTurns(int r)
{
    const int seats = oddSeats_[static_cast<std::size_t>(r)];
    if (seats <= 0 || seats >= rotating_[static_cast<std::size_t>(r)]) return {-1, 0};
    const int from = std::max(0, low_[static_cast<std::size_t>(r)] - 1);
    const int to = std::min(r, high_[static_cast<std::size_t>(r)] + 1);
    int threshold = to, seen = 0;
    for (int c = from; c <= to; ++c) {
        seen += Counted(r, c);
        if (seen >= seats) {
            threshold = c;
            break;
        }
    }
    int breaches = 0;
    for (int c = from; c <= to; ++c) {
        if (c > threshold) breaches += CountedOdd(r, c);
        if (c < threshold) breaches += Counted(r, c) - CountedOdd(r, c);
    }
    return {threshold, breaches};
}

// Person p, present in round r, counted with had turns instead of with was.
void RuleRunner::Recount(int r, int p, int was, int had)
{
    const bool odd = IsOdd(r, GroupOf(r, p));
    --Counted(r, was), ++Counted(r, had);
    if (odd) --CountedOdd(r, was), ++CountedOdd(r, had);
}

// The change in the turns' breaches if into takes a seat in a group of another size in round r
// and outOf leaves one: round r's own, and each later round's with their counts moved.
std::int64_t RuleRunner::TurnDelta(int r, int into, int outOf)
{
    std::int64_t delta = TurnBreach(r, into, true) - TurnBreach(r, into, false) + TurnBreach(r, outOf, false) -
                         TurnBreach(r, outOf, true);
    for (int later = r + 1; later < rounds_; ++later) {
        const bool inHere = Rotates(later, into), outHere = Rotates(later, outOf);
        if ((!inHere && !outHere) || threshold_[static_cast<std::size_t>(later)] < 0) continue;
        const int in = TurnsBefore(later, into), out = TurnsBefore(later, outOf);
        if (inHere) Recount(later, into, in, in + 1);
        if (outHere) Recount(later, outOf, out, out - 1);
        delta += RoundTurns(later).second - turnBreaches_[static_cast<std::size_t>(later)];
        if (inHere) Recount(later, into, in + 1, in);
        if (outHere) Recount(later, outOf, out - 1, out);
    }
    return delta;
}

// Into has taken a seat in a group of another size in round r, and outOf has left one.
void RuleRunner::TakeTurn(int r, int into, int outOf)
{
    if (Rotates(r, into)) CountedOdd(r, TurnsBefore(r, into)) += 1;
    if (Rotates(r, outOf)) CountedOdd(r, TurnsBefore(r, outOf)) -= 1;
    SetRoundTurns(r);
    for (int later = r + 1; later < rounds_; ++later) {
        for (const auto& [p, change] : {std::pair{into, +1}, std::pair{outOf, -1}}) {
            int& had = TurnsBefore(later, p);
            if (Rotates(later, p)) {
                Recount(later, p, had, had + change);
                low_[static_cast<std::size_t>(later)] = std::min(low_[static_cast<std::size_t>(later)], had + change);
                high_[static_cast<std::size_t>(later)] = std::max(high_[static_cast<std::size_t>(later)], had + change);
            }
            had += change;
        }
        int& low = low_[static_cast<std::size_t>(later)];
        int& high = high_[static_cast<std::size_t>(later)];
        while (low < high && Counted(later, low) == 0) ++low;
        while (high > low && Counted(later, high) == 0) --high;
        SetRoundTurns(later);
    }
}

void RuleRunner::SetRoundTurns(int r)
{
    const auto [threshold, breaches] = RoundTurns(r);
    turns_ += breaches - turnBreaches_[static_cast<std::size_t>(r)];
    threshold_[static_cast<std::size_t>(r)] = threshold;
    turnBreaches_[static_cast<std::size_t>(r)] = breaches;
}

// The turns put in order round by round, from the first: while a round breaks them, the swap
// that mends the round, of one who should take a seat in a group of another size with one who
// should not, and costs least in breaches and repeats, unless it adds a breach or a repeat; the
// later rounds it upsets are mended in their turn. A start from a construction knows nothing of the
// turns, and the search mends a turn out of order only by a swap in each later round.
void RuleRunner::RepairTurns(Clock::time_point deadline, const SearchEnd& done)
{
    if (!turnsKept_) return;
    for (int r = 0; r < rounds_; ++r) {
        while (turnBreaches_[static_cast<std::size_t>(r)] > 0) {
            const auto& slots = plan_[static_cast<std::size_t>(r)];
            std::pair<std::int64_t, std::int64_t> best{Most, Most};
            int into = -1, outOf = -1;
            for (const int a : slots) {
                // Each a weighs a row of swaps, each through the later rounds: a plan of a thousand
                // people and rounds takes seconds a round, and the search keeps its time.
                if (done.load(std::memory_order_relaxed) || Clock::now() >= deadline) return;
                if (IsOdd(r, GroupOf(r, a))) continue;
                for (const int b : slots) {
                    if (!IsOdd(r, GroupOf(r, b))) continue;
                    const int mends = TurnBreach(r, a, false) + TurnBreach(r, b, true) - TurnBreach(r, a, true) -
                                      TurnBreach(r, b, false);
                    if (mends <= 0) continue;
                    const Cost delta = Delta(r, a, b);
                    if (std::pair{delta.breaches, delta.repeats} < best)
                        best = {delta.breaches, delta.repeats}, into = a, outOf = b;
                }
            }
            if (into < 0 || best.first > 0 || best.second > 0) break;
            Swap(r, into, outOf);
        }
    }
}

// Every round's counts of turns from the plan as it is.
void RuleRunner::RecountTurns()
{
    turns_ = 0;
    if (!turnsKept_) return;
    std::fill(counted_.begin(), counted_.end(), 0);
    std::fill(countedOdd_.begin(), countedOdd_.end(), 0);
    std::fill(turnBreaches_.begin(), turnBreaches_.end(), 0);
    std::vector<int> had(static_cast<std::size_t>(n_), 0);
    for (int r = 0; r < rounds_; ++r) {
        int low = r, high = 0;
        for (int p = 0; p < n_; ++p) {
            const int turns = had[static_cast<std::size_t>(p)];
            TurnsBefore(r, p) = turns;
            if (SlotOf(r, p) < 0) continue;
            // Every seat in a group of another size is a turn; only those taking part are counted.
            const bool odd = IsOdd(r, GroupOf(r, p));
            if (odd) ++had[static_cast<std::size_t>(p)];
            if (!Rotates(r, p)) continue;
            low = std::min(low, turns), high = std::max(high, turns);
            ++Counted(r, turns);
            if (odd) ++CountedOdd(r, turns);
        }
        low_[static_cast<std::size_t>(r)] = std::min(low, high), high_[static_cast<std::size_t>(r)] = high;
        SetRoundTurns(r);
    }
}

}  // namespace rule_search
