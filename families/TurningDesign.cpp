// The first round holds the stayer with the multiples of n (a group that adding n keeps), and each
// other group G with G + n, G + 2n, ...: those groups, one from each of k classes of the numbers
// modulo n, are the search's choice. Turned n times, such a round meets each pair once exactly when
// the differences of the chosen groups are all the differences ±d that are not multiples of n, each
// once.
#include "families/TurningDesign.h"

#include <algorithm>
#include <vector>

#include "designs/Development.h"
#include "families/Families.h"
#include "plan_core/Limits.h"

namespace {

class RotationalSearch {
public:
    RotationalSearch(int people, int size, const Deadline& deadline)
        : circle_(people - 1),
          n_((people - 1) / (size - 1)),
          size_(size),
          used_(static_cast<std::size_t>(circle_ / 2 + 1), false),
          covered_(static_cast<std::size_t>(n_), false),
          budget_(StepLimit, deadline)
    {
        // A difference of half the circle would be met twice in n turns, so it must not be needed.
        if (circle_ % 2 == 0 && (circle_ / 2) % n_ != 0) used_[static_cast<std::size_t>(circle_ / 2)] = true;
        covered_[0] = true;
    }

    std::optional<Plan> Find(int rounds)
    {
        if (!NextGroup()) return std::nullopt;
        std::vector<int> first = {circle_};  // the stayer, with the multiples of n
        for (int j = 0; j < size_ - 1; ++j) first.push_back(j * n_ % circle_);
        for (const std::vector<int>& group : chosen_) {
            for (int j = 0; j < size_ - 1; ++j) {
                for (const int x : group) first.push_back((x + j * n_) % circle_);
            }
        }
        const int people = circle_ + 1;
        return Developed(people, std::vector<int>(static_cast<std::size_t>(people / size_), size_), first, rounds,
                         [&](int p, int r) { return TurnedOnRings(p, r, 1, circle_); });
    }

private:
    // A step is a person tried: this many take about a tenth of a second.
    static constexpr std::int64_t StepLimit = 20000000;

    int Difference(int a, int b) const
    {
        const int d = ((a - b) % circle_ + circle_) % circle_;
        return std::min(d, circle_ - d);
    }

    // Begins the group of the first class not yet covered, with that class's least number.
    bool NextGroup()
    {
        int first = 0;
        while (first < n_ && covered_[static_cast<std::size_t>(first)]) ++first;
        if (first == n_) return true;
        covered_[static_cast<std::size_t>(first)] = true;
        group_ = {first};
        const bool done = Extend(first);
        if (!done) covered_[static_cast<std::size_t>(first)] = false;
        return done;
    }

    // Adds a number of a later class whose differences with the group are all new.
    bool Extend(int lastClass)
    {
        if (static_cast<int>(group_.size()) == size_) {
            chosen_.push_back(group_);
            if (NextGroup()) return true;
            group_ = chosen_.back();
            chosen_.pop_back();
            return false;
        }
        for (int c = lastClass + 1; c < n_; ++c) {
            if (covered_[static_cast<std::size_t>(c)]) continue;
            for (int j = 0; j < size_ - 1; ++j) {
                if (!budget_.Step()) return false;
                const int y = c + j * n_;
                if (!Mark(y, true)) continue;
                covered_[static_cast<std::size_t>(c)] = true;
                group_.push_back(y);
                if (Extend(c)) return true;
                group_.pop_back();
                covered_[static_cast<std::size_t>(c)] = false;
                Mark(y, false);
                if (budget_.Spent()) return false;
            }
        }
        return false;
    }

    // Uses the differences of y with the group, when all are new and distinct (or frees them).
    bool Mark(int y, bool on)
    {
        std::size_t marked = 0;
        for (; marked < group_.size(); ++marked) {
            const auto d = static_cast<std::size_t>(Difference(y, group_[marked]));
            if (on && used_[d]) break;
            used_[d] = on;
        }
        if (marked == group_.size()) return true;
        for (std::size_t i = 0; i < marked; ++i) used_[static_cast<std::size_t>(Difference(y, group_[i]))] = false;
        return false;
    }

    const int circle_, n_, size_;
    std::vector<bool> used_, covered_;
    std::vector<int> group_;
    std::vector<std::vector<int>> chosen_;
    StepBudget budget_;
};

}  // namespace

std::optional<Plan> RotationalDesign(int people, int size, int rounds, const Deadline& deadline)
{
    if (size < 3 || people > limits::MostPeople || (people - 1) % (size - 1) != 0) return std::nullopt;
    const int n = (people - 1) / (size - 1);
    if ((n - 1) % size != 0 || rounds > n) return std::nullopt;
    return RotationalSearch(people, size, deadline).Find(rounds);
}

namespace {

// Beyond 64 people the search has found no design within its steps (up to 400 people tried, in
// groups of 3 to 8), and would only spend the time of other methods.
constexpr int MostPeople = 64;

bool TurningApplies(int people, int size, int)
{
    return size >= 3 && people <= MostPeople && (people - 1) % (size - 1) == 0;
}
std::optional<Plan> TurningBuild(int people, int size, int rounds, const Deadline& deadline)
{
    return RotationalDesign(people, size, rounds, deadline);
}
std::string TurningWords(int, int, int)
{
    return "a resolvable design that turning all but one of the people by one maps to itself, found by a search for "
           "its first round";
}

constexpr FamilyShape Shapes[] = {{40, 4, 13}, {52, 4, 17}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(TurningDesign) = {.name = "turning design",
                                              .place = 200,
                                              .applies = TurningApplies,
                                              .build = TurningBuild,
                                              .words = TurningWords,
                                              .shapes = Shapes};
