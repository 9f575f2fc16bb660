// Resolvable designs in fours on 15m + 1 people by tripling the blocks of a transversal design TD(5, m) and its groups.
#include <map>
#include <string>
#include <vector>

#include "designs/FiniteField.h"
#include "families/Constructions.h"
#include "families/Families.h"
#include "plan_core/Limits.h"

namespace {

constexpr int Size = 4, MostPeople = limits::MostPeople;

// Construction E of the design notes (Beth, Jungnickel and Lenz, Design Theory, IX): a set X of u
// points with blocks that hold each pair once (a pairwise balanced design), every block size k
// one with a resolvable design in fours on 3k + 1 people. The people are X x Z3 and one more, the stayer;
// round x holds {x} x Z3 with the stayer, and for each block B through x the round of B's design on
// B x Z3 and the stayer whose group through the stayer is {x} x Z3, without that group. Two people of one block meet
// in that block's design only, once; (x, s) and (x, t) meet in round x only; so u rounds meet
// everyone once. Any resolvable design on 3k + 1 people serves for a block of k: its groups through
// one of its people split the others into k threes, one a round, which name the block's points.
class Tripling {
public:
    Tripling(int points, const Deadline& deadline)
        : points_(points), rounds_(static_cast<std::size_t>(points)), deadline_(deadline)
    {
    }

    // Adds a block, its points in any order; false when no design in fours is had for its size.
    bool AddBlock(const std::vector<int>& block)
    {
        const Plan* design = Ingredient(static_cast<int>(block.size()));
        if (design == nullptr) return false;
        const int stayer = design->people - 1;
        // Each person of the design but the stayer is named (point, t) by the group through the
        // stayer that holds it: the round of that group is the point's.
        std::vector<int> name(static_cast<std::size_t>(design->people), -1);
        std::vector<std::size_t> stayersGroup(design->rounds.size());
        for (std::size_t r = 0; r < design->rounds.size(); ++r) {
            const std::vector<int>& round = design->rounds[r];
            for (std::size_t g = 0; g < round.size(); g += Size) {
                int t = 0;
                bool hasStayer = false;
                for (std::size_t i = g; i < g + Size; ++i) hasStayer = hasStayer || round[i] == stayer;
                if (!hasStayer) continue;
                stayersGroup[r] = g;
                for (std::size_t i = g; i < g + Size; ++i) {
                    if (round[i] != stayer) name[static_cast<std::size_t>(round[i])] = 3 * block[r] + t++;
                }
            }
        }
        for (std::size_t r = 0; r < design->rounds.size(); ++r) {
            const std::vector<int>& round = design->rounds[r];
            std::vector<int>& big = rounds_[static_cast<std::size_t>(block[r])];
            for (std::size_t i = 0; i < round.size(); ++i) {
                if (i / Size * Size != stayersGroup[r]) big.push_back(name[static_cast<std::size_t>(round[i])]);
            }
        }
        return true;
    }

    Plan Tripled(int rounds) const
    {
        Plan plan;
        plan.people = 3 * points_ + 1;
        plan.groupSizes.assign(static_cast<std::size_t>(plan.people / Size), Size);
        for (int x = 0; x < rounds; ++x) {
            std::vector<int> round = {3 * x, 3 * x + 1, 3 * x + 2, 3 * points_};
            const std::vector<int>& rest = rounds_[static_cast<std::size_t>(x)];
            round.insert(round.end(), rest.begin(), rest.end());
            plan.rounds.push_back(std::move(round));
        }
        return plan;
    }

private:
    const Plan* Ingredient(int k)
    {
        auto found = ingredients_.find(k);
        if (found == ingredients_.end()) {
            auto built = Construct(3 * k + 1, Size, k, deadline_);
            found = ingredients_.emplace(k, built ? std::optional<Plan>(std::move(built->plan)) : std::nullopt).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    const int points_;
    std::vector<std::vector<int>> rounds_;  // for each point x, round x but for {x} x Z3 and the stayer
    std::map<int, std::optional<Plan>> ingredients_;
    const Deadline deadline_;
};

// The transversal design TD(5, m) over GF(m): points (i, x), i < 5, x in GF(m), as i m + x; a block
// {(i, a + i b)} for each a and b, and the five groups {i} x GF(m) as blocks too, of size m.
std::vector<std::vector<int>> TransversalBlocks(const FiniteField& field)
{
    const int m = field.Order();
    std::vector<std::vector<int>> blocks;
    for (int a = 0; a < m; ++a) {
        for (int b = 0; b < m; ++b) {
            std::vector<int> block;
            for (int i = 0; i < 5; ++i) block.push_back(i * m + field.Add(a, field.Multiply(i, b)));
            blocks.push_back(std::move(block));
        }
    }
    for (int i = 0; i < 5; ++i) {
        std::vector<int> group;
        for (int x = 0; x < m; ++x) group.push_back(i * m + x);
        blocks.push_back(std::move(group));
    }
    return blocks;
}

int GroupOrder(int people) { return (people - 1) / 15; }

bool Applies(int people, int size, int)
{
    if (size != Size || people > MostPeople || people % 15 != 1) return false;
    const int m = GroupOrder(people);
    return m >= 5 && m % 4 == 1 && PrimePower(m).has_value();
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const FiniteField field(GroupOrder(people));
    Tripling tripling(5 * field.Order(), deadline);
    for (const std::vector<int>& block : TransversalBlocks(field)) {
        if (!tripling.AddBlock(block)) return std::nullopt;
    }
    return tripling.Tripled(rounds);
}

std::string Words(int people, int, int)
{
    const std::string m = std::to_string(GroupOrder(people));
    return "a resolvable design in fours that triples the blocks of the transversal design TD(5, " + m + ") over GF(" +
           m + ") and its groups, each with a resolvable design in fours on three times its points " + "and one more";
}

constexpr FamilyShape Shapes[] = {{136, 4, 45}, {196, 4, 65}, {76, 4, 25}, {136, 4, 3}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(TripledDesign) = {
    .name = "tripled design", .place = 140, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
