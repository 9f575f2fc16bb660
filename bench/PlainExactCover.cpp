// Dancing links on flat arrays, and the triple-level formulation of completing day 1.
#include "bench/PlainExactCover.h"

#include <vector>

#include "graph_search/ScheduleShape.h"
#include "platform/Index.h"

namespace {

using platform::At;
using schoolgirls::DayOneGroup;

// Completing a schedule is turned into an exact cover problem: choose options so that each item is
// covered exactly once. PlainExactCoverSchedules numbers the items, builds the options, forces one
// of them and lets Solve count the covers by backtracking. DancingLinks keeps the item headers and
// the option nodes in shared parallel arrays, linked by index. Covering unlinks entries but leaves
// their own links intact, so uncovering can restore them, provided it runs in exactly the reverse
// order.
class DancingLinks {
public:
    DancingLinks(int items, const std::vector<std::vector<int>>& options)
    {
        // Header 0 is the root of the ring of uncovered items, so item i of the caller has header
        // i + 1.
        for (int i = 0; i <= items; ++i) {
            left_.push_back(i == 0 ? items : i - 1);
            right_.push_back(i == items ? 0 : i + 1);
            up_.push_back(i);
            down_.push_back(i);
            top_.push_back(0);
            length_.push_back(0);
        }
        int previousFirst = 0;
        for (std::size_t o = 0; o <= options.size(); ++o) {
            // A spacer with top_ -1 stands on both sides of an option's nodes. Its up_ leads to
            // the first node of the option before it and its down_ to the last node of the option
            // after it, which lets a walk along an option wrap round in either direction.
            const int spacer = static_cast<int>(up_.size());
            const int count = o < options.size() ? static_cast<int>(options[o].size()) : 0;
            up_.push_back(previousFirst);
            down_.push_back(spacer + count);
            top_.push_back(-1);
            if (o == options.size()) break;
            firstNode_.push_back(spacer + 1);
            previousFirst = spacer + 1;
            for (const int item : options[o]) {
                const int header = item + 1, node = static_cast<int>(up_.size());
                up_.push_back(up_[At(header)]);
                down_.push_back(header);
                top_.push_back(header);
                // The old bottom node must be linked to the new one before the header's up_ is
                // overwritten, as that is where it is found.
                down_[At(up_[At(header)])] = node;
                up_[At(header)] = node;
                ++length_[At(header)];
            }
        }
    }

    // Takes the option as chosen for good by covering its items. Nothing undoes this, so it
    // belongs before Solve, and the option's items must still be uncovered.
    void Force(int option)
    {
        for (int q = firstNode_[At(option)]; top_[At(q)] >= 0; ++q) Cover(top_[At(q)]);
    }

    // Counts the exact covers until onSolution returns false.
    std::int64_t Solve(const std::function<bool()>& onSolution)
    {
        std::int64_t found = 0;
        // The two stacks run in step: the item covered at each depth and the node of the option
        // being tried for it.
        std::vector<int> items, tried;
        for (;;) {
            bool descend = false;
            if (right_[0] == 0) {
                // The cover is counted before the callback is asked, so the one that stops the
                // search is included. Stopping there leaves the links covered.
                ++found;
                if (!onSolution()) return found;
            } else {
                const int item = ChooseItem();
                if (length_[At(item)] > 0) {
                    Cover(item);
                    items.push_back(item);
                    tried.push_back(down_[At(item)]);
                    CoverRestOf(tried.back());
                    descend = true;
                }
            }
            while (!descend) {
                if (items.empty()) return found;
                UncoverRestOf(tried.back());
                const int next = down_[At(tried.back())];
                // Arriving back at the header means that the item's options are used up, so the
                // search backs up one level.
                if (next != items.back()) {
                    tried.back() = next;
                    CoverRestOf(next);
                    descend = true;
                } else {
                    Uncover(items.back());
                    items.pop_back();
                    tried.pop_back();
                }
            }
        }
    }

private:
    int ChooseItem() const
    {
        int best = right_[0];
        // The item with the fewest options keeps the branching small. A length of 1 or 0 ends the
        // scan early, and 0 makes Solve backtrack.
        for (int i = right_[At(best)]; i != 0 && length_[At(best)] > 1; i = right_[At(i)]) {
            if (length_[At(i)] < length_[At(best)]) best = i;
        }
        return best;
    }
    void Hide(int node)
    {
        // The node itself stays in its column, so that Cover and Uncover can still walk down that
        // column and find the options to hide or restore.
        for (int q = node + 1; q != node;) {
            const int header = top_[At(q)];
            if (header < 0) {
                q = up_[At(q)];
                continue;
            }
            down_[At(up_[At(q)])] = down_[At(q)];
            up_[At(down_[At(q)])] = up_[At(q)];
            --length_[At(header)];
            ++q;
        }
    }
    void Unhide(int node)
    {
        // Runs leftwards, the reverse of Hide, so that the nodes return in the opposite order to
        // their removal.
        for (int q = node - 1; q != node;) {
            const int header = top_[At(q)];
            if (header < 0) {
                q = down_[At(q)];
                continue;
            }
            down_[At(up_[At(q)])] = q;
            up_[At(down_[At(q)])] = q;
            ++length_[At(header)];
            --q;
        }
    }
    void Cover(int item)
    {
        for (int p = down_[At(item)]; p != item; p = down_[At(p)]) Hide(p);
        right_[At(left_[At(item)])] = right_[At(item)];
        left_[At(right_[At(item)])] = left_[At(item)];
    }
    void Uncover(int item)
    {
        right_[At(left_[At(item)])] = item;
        left_[At(right_[At(item)])] = item;
        for (int p = up_[At(item)]; p != item; p = up_[At(p)]) Unhide(p);
    }
    void CoverRestOf(int node)
    {
        // The chosen item is already covered by Solve, so the walk starts after its node and stops
        // on returning to it.
        for (int q = node + 1; q != node;) {
            if (top_[At(q)] < 0) {
                q = up_[At(q)];
                continue;
            }
            Cover(top_[At(q)]);
            ++q;
        }
    }
    void UncoverRestOf(int node)
    {
        for (int q = node - 1; q != node;) {
            if (top_[At(q)] < 0) {
                q = down_[At(q)];
                continue;
            }
            Uncover(top_[At(q)]);
            --q;
        }
    }

    std::vector<int> left_, right_, up_, down_, top_, length_, firstNode_;
};

}  // namespace

// Day 1 is fixed by DayOneGroup, and the other six days are named by A's first partner, so
// reordering them does not count as a new schedule. Nine slots are possible, D to L, and the three
// left over are filled by the options for A.
std::int64_t PlainExactCoverSchedules(const std::function<bool()>& onSchedule)
{
    // Only D to L can be the first partner of A in a day: M, N and O have no later partner to go with.
    constexpr int Girls = schoolgirls::Girls, FirstSlot = 3, LastSlot = 11, Pairs = 90;
    // Entries are set only for x < y in different groups: 105 pairs less the 15 within groups
    // gives the 90 of Pairs, where the cell numbers start.
    std::vector<std::vector<int>> pairItem(Girls, std::vector<int>(Girls, -1));
    int next = 0;
    for (int x = 0; x < Girls; ++x) {
        for (int y = x + 1; y < Girls; ++y) {
            if (DayOneGroup(x) != DayOneGroup(y)) pairItem[At(x)][At(y)] = next++;
        }
    }
    // One item for each girl in each slot: cell(3, 0) is 90 and cell(11, 14) is 224, the last of
    // 225 items.
    const auto cell = [&](int slot, int girl) { return Pairs + (slot - FirstSlot) * Girls + girl; };
    std::vector<std::vector<int>> options;
    int adg = -1;
    for (int x = 0; x < Girls; ++x) {
        for (int y = x + 1; y < Girls; ++y) {
            for (int z = y + 1; z < Girls; ++z) {
                if (DayOneGroup(x) == DayOneGroup(y) || DayOneGroup(x) == DayOneGroup(z) ||
                    DayOneGroup(y) == DayOneGroup(z))
                    continue;
                const std::vector<int> pairs = {pairItem[At(x)][At(y)], pairItem[At(x)][At(z)], pairItem[At(y)][At(z)]};
                if (x == 0) {
                    std::vector<int> items = pairs;
                    for (const int girl : {x, y, z}) items.push_back(cell(y, girl));
                    // If z walks with A as the later partner, no day is named after z, so this
                    // option fills the whole of slot z. A D G, for example, takes three cells of
                    // slot 3 and all 15 of slot 6.
                    if (z <= LastSlot) {
                        for (int girl = 0; girl < Girls; ++girl) items.push_back(cell(z, girl));
                    }
                    if (y == 3 && z == 6) adg = static_cast<int>(options.size());
                    options.push_back(items);
                    continue;
                }
                for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
                    // The girl who names a slot walks with A that day, so no other triple there
                    // can include her. B E H, for instance, gets seven options, skipping slots 4
                    // and 7.
                    if (slot == x || slot == y || slot == z) continue;
                    std::vector<int> items = pairs;
                    for (const int girl : {x, y, z}) items.push_back(cell(slot, girl));
                    options.push_back(items);
                }
            }
        }
    }
    DancingLinks links(Pairs + (LastSlot + 1 - FirstSlot) * Girls, options);
    // Restricts the count to schedules in which A, D and G walk together.
    links.Force(adg);
    return links.Solve(onSchedule);
}
