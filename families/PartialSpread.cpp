// Subspaces chosen one after another in the order of their least nonzero vector, each grown from
// that vector by adding generators whose new vectors are all unused and larger.
#include "families/PartialSpread.h"

#include <bit>
#include <vector>

#include "families/Families.h"

namespace {

// Searches with backtracking for subspaces that overlap only in 0, taking people and vectors alike
// as the integers below 2^bits with xor as addition, and makes one round of each. PartialSpread
// checks the sizes and runs Find; Choose picks a least vector, and Grow builds a subspace on it
// and calls Choose for the next, so the recursion runs through the whole set. Both work on the
// same used_ and chosen_, which change only when a subspace is complete or is undone; success
// leaves chosen_ filled for Find to read.
class SpreadSearch {
public:
    SpreadSearch(int bits, int dimension, int rounds, const Deadline& deadline)
        : dimension_(dimension), rounds_(rounds), used_(std::size_t{1} << bits, false), budget_(StepLimit, deadline)
    {
    }

    std::optional<Plan> Find()
    {
        if (!Choose(0)) return std::nullopt;
        Plan plan;
        plan.people = static_cast<int>(used_.size());
        plan.groupSizes.assign(used_.size() >> dimension_, 1 << dimension_);
        for (const std::vector<int>& subspace : chosen_) {
            std::vector<int> round;
            std::vector<bool> placed(used_.size(), false);
            // The first person not yet placed opens each group, and xor with the subspace gives
            // the coset: with {0, 1, 2, 3}, person 0 gives 0 1 2 3 and person 4 gives 4 5 6 7.
            for (int person = 0; person < plan.people; ++person) {
                if (placed[static_cast<std::size_t>(person)]) continue;
                for (const int v : subspace) {
                    placed[static_cast<std::size_t>(person ^ v)] = true;
                    round.push_back(person ^ v);
                }
            }
            plan.rounds.push_back(round);
        }
        return plan;
    }

private:
    // A small fraction of a second.
    static constexpr std::int64_t StepLimit = 5000000;

    // Chooses the subspaces from the one with least vector above least on.
    bool Choose(int least)
    {
        if (static_cast<int>(chosen_.size()) == rounds_) return true;
        // Least vectors rise from one subspace to the next, so the same set is not tried in
        // several orders. An m passed over here stays outside the later subspaces, as a partial
        // spread need not cover every vector.
        for (int m = least + 1; m < static_cast<int>(used_.size()); ++m) {
            if (used_[static_cast<std::size_t>(m)]) continue;
            std::vector<int> subspace = {0, m};
            if (Grow(subspace, m, m)) return true;
            if (budget_.Spent()) return false;
        }
        return false;
    }

    // Adds generators above last until the subspace has its dimension, then chooses the next one.
    bool Grow(std::vector<int>& subspace, int least, int last)
    {
        if (!budget_.Step()) return false;
        if (subspace.size() == std::size_t{1} << dimension_) {
            for (const int v : subspace) used_[static_cast<std::size_t>(v)] = v != 0;
            chosen_.push_back(subspace);
            if (Choose(least)) return true;
            chosen_.pop_back();
            // These vectors were all unused before this subspace took them, so clearing them
            // restores the state exactly.
            for (const int v : subspace) used_[static_cast<std::size_t>(v)] = false;
            return false;
        }
        const std::size_t size = subspace.size();
        for (int g = last + 1; g < static_cast<int>(used_.size()); ++g) {
            bool fits = true;
            for (std::size_t i = 0; i < size && fits; ++i) {
                const int v = subspace[i] ^ g;
                // As least is 1 or more, this also rejects a g already in the subspace, for which
                // some v is 0. With {0, 4} begun, g = 5, 6 and 7 give 1, 2 and 3, not above 4; g =
                // 8 gives 8 and 12.
                fits = v > least && !used_[static_cast<std::size_t>(v)];
            }
            if (!fits) continue;
            for (std::size_t i = 0; i < size; ++i) subspace.push_back(subspace[i] ^ g);
            if (Grow(subspace, least, g)) return true;
            subspace.resize(size);
            if (budget_.Spent()) return false;
        }
        return false;
    }

    const int dimension_, rounds_;
    std::vector<bool> used_;  // the nonzero vectors of the subspaces chosen
    std::vector<std::vector<int>> chosen_;
    StepBudget budget_;
};

}  // namespace

std::optional<Plan> PartialSpread(int people, int size, int rounds, const Deadline& deadline)
{
    if (!std::has_single_bit(static_cast<unsigned>(people)) || !std::has_single_bit(static_cast<unsigned>(size)))
        return std::nullopt;
    const int bits = static_cast<int>(std::bit_width(static_cast<unsigned>(people))) - 1;
    const int dimension = static_cast<int>(std::bit_width(static_cast<unsigned>(size))) - 1;
    // Each subspace takes size - 1 of the people - 1 nonzero vectors, so 32 people in fours have
    // at most 31 / 3 = 10 rounds. The dimension test comes before the division, which size 1 would
    // make a division by zero.
    if (dimension < 2 || dimension >= bits || bits > 12 || rounds > (people - 1) / (size - 1)) return std::nullopt;
    return SpreadSearch(bits, dimension, rounds, deadline).Find();
}

namespace {

// Tests only for powers of two; PartialSpread turns down the other shapes, such as groups of 2, by
// returning nothing.
bool SpreadApplies(int people, int size, int)
{
    return std::has_single_bit(static_cast<unsigned>(people)) && std::has_single_bit(static_cast<unsigned>(size));
}
std::optional<Plan> SpreadBuild(int people, int size, int rounds, const Deadline& deadline)
{
    return PartialSpread(people, size, rounds, deadline);
}
std::string SpreadWords(int people, int, int rounds)
{
    return "the cosets of " + (rounds == 1 ? std::string("a subspace") : std::to_string(rounds) + " subspaces") +
           " of GF(2)^" + std::to_string(std::countr_zero(static_cast<unsigned>(people))) +
           " that share no vector but 0";
}

// Nine subspaces use 27 of the 31 nonzero vectors for 32 people; five use all 15 for 16 people.
constexpr FamilyShape Shapes[] = {{32, 4, 9}, {16, 4, 5}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(PartialSpread) = {.name = "partial spread",
                                              .place = 220,
                                              .applies = SpreadApplies,
                                              .build = SpreadBuild,
                                              .words = SpreadWords,
                                              .shapes = Shapes};
