// The categories put in their shares at the search's start, group by group, by swaps of two
// people of different categories: a step weighs every swap of everyone in a breach, a million for
// a thousand people, and mends one group's share at most.
#include "rules/RuleRunner.h"

namespace rule_search {

// How far group g of round r lies outside the shares of all categories.
int RuleRunner::OffShares(int r, int g)
{
    int off = 0;
    for (int c = 0; c < categories_; ++c) off += Off(r, g, c, Held(r, g, c));
    return off;
}

// The change in group g's distance from the shares of round r when one of category out leaves it
// and one of category in comes: the categories alone, without the meetings.
int RuleRunner::ShareDelta(int r, int g, int out, int in)
{
    int delta = 0;
    if (out >= 0) delta += Off(r, g, out, Held(r, g, out) - 1) - Off(r, g, out, Held(r, g, out));
    if (in >= 0) delta += Off(r, g, in, Held(r, g, in) + 1) - Off(r, g, in, Held(r, g, in));
    return delta;
}

bool RuleRunner::MendShares(int r, int g)
{
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    const auto& ofSlot = groupOfSlot_[static_cast<std::size_t>(r)];
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    // From a random place in the round, so that the groups mended first do not always give.
    const std::size_t from = Uniform<std::size_t>(0, slots.size() - 1)(random_);
    Cost best{0, Most, Most};
    int moveA = -1, moveB = -1;
    for (int s = first; s < first + size; ++s) {
        const int a = slots[static_cast<std::size_t>(s)], ca = CategoryOf(a);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            const std::size_t t = (from + k) % slots.size();
            const int b = slots[t], cb = CategoryOf(b);
            if (ca == cb || ofSlot[t] == g) continue;
            // The categories first, four counts; the meetings only of a swap that brings g nearer.
            if (ShareDelta(r, g, ca, cb) + ShareDelta(r, ofSlot[t], cb, ca) >= 0) continue;
            const Cost delta = Delta(r, a, b);
            if (delta.breaches >= 0 || delta >= best) continue;
            best = delta, moveA = a, moveB = b;
            // A swap that mends with no repeat and no turn out of order is as good as any.
            if (delta.repeats <= 0 && delta.turns <= 0) break;
        }
        if (moveA >= 0 && best.repeats <= 0 && best.turns <= 0) break;
    }
    if (moveA < 0) return false;
    Swap(r, moveA, moveB);
    return true;
}

void RuleRunner::BalanceCategories(Clock::time_point deadline, const SearchEnd& done)
{
    if (categories_ == 0) return;
    for (int r = 0; r < rounds_; ++r) {
        const int groups = static_cast<int>(groupSize_[static_cast<std::size_t>(r)].size());
        // Each mend lowers the breaches, so the passes end; a pass that mends nothing ends them.
        for (bool mended = true; mended;) {
            mended = false;
            for (int g = 0; g < groups; ++g) {
                while (OffShares(r, g) > 0) {
                    if (done.load(std::memory_order_relaxed) || Clock::now() >= deadline) return;
                    if (!MendShares(r, g)) break;
                    mended = true;
                }
            }
        }
    }
}

}  // namespace rule_search
