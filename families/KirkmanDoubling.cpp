// Kirkman triple systems of 2u + 1 people by doubling a pairwise balanced design on u points (Beth,
// Jungnickel and Lenz, Design Theory, IX.6.4). Each point x becomes two people, (x, 0) and (x, 1),
// and one more person joins them all. On each block B of k points stands a Kirkman system of 2k + 1
// people, relabelled so that its triples through the extra person are the {(x, 0), (x, 1), extra}
// for x in B; round x is that triple with, for every block through x, the rest of the block's round
// that holds it. u rounds.
#include <map>
#include <string>
#include <vector>

#include "designs/PairwiseBalancedDesigns.h"
#include "families/Constructions.h"
#include "families/Families.h"

namespace {

// A Kirkman system of 2k + 1 people read for doubling: its last person is the extra one. Round j
// goes to the block's point j: person p stands for (point j, side), where {p, partner, extra} is
// round j's triple through the extra person.
struct Ingredient {
    std::vector<std::vector<int>> triples;  // of each round, without the one through the extra person
    std::vector<int> point, side;           // of each person but the extra one
};

std::optional<Ingredient> IngredientOf(int blockSize)
{
    const int people = 2 * blockSize + 1, extra = 2 * blockSize;
    const auto built = Construct(people, 3, blockSize);
    if (!built) return std::nullopt;
    Ingredient ingredient;
    ingredient.point.assign(static_cast<std::size_t>(extra), 0);
    ingredient.side.assign(static_cast<std::size_t>(extra), 0);
    for (int j = 0; j < blockSize; ++j) {
        const std::vector<int>& round = built->plan.rounds[static_cast<std::size_t>(j)];
        std::vector<int> rest;
        for (std::size_t t = 0; t < round.size(); t += 3) {
            const int triple[] = {round[t], round[t + 1], round[t + 2]};
            if (triple[0] != extra && triple[1] != extra && triple[2] != extra) {
                rest.insert(rest.end(), triple, triple + 3);
                continue;
            }
            int side = 0;
            for (const int p : triple) {
                if (p == extra) continue;
                ingredient.point[static_cast<std::size_t>(p)] = j;
                ingredient.side[static_cast<std::size_t>(p)] = side++;
            }
        }
        ingredient.triples.push_back(rest);
    }
    return ingredient;
}

std::optional<Plan> Doubled(int points, const std::vector<std::vector<int>>& blocks, int rounds)
{
    std::map<int, Ingredient> ingredients;  // by block size
    // The blocks through each point, with the point's place in the block.
    std::vector<std::vector<std::pair<int, int>>> through(static_cast<std::size_t>(points));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int size = static_cast<int>(blocks[b].size());
        if (size > 1 && !ingredients.count(size)) {
            auto ingredient = IngredientOf(size);
            if (!ingredient) return std::nullopt;
            ingredients.emplace(size, std::move(*ingredient));
        }
        for (int j = 0; j < size; ++j)
            through[static_cast<std::size_t>(blocks[b][static_cast<std::size_t>(j)])].emplace_back(static_cast<int>(b),
                                                                                                   j);
    }
    const int extra = 2 * points;
    Plan plan;
    plan.people = 2 * points + 1;
    plan.groupSizes.assign(static_cast<std::size_t>(plan.people / 3), 3);
    for (int x = 0; x < rounds; ++x) {
        std::vector<int> round = {2 * x, 2 * x + 1, extra};
        for (const auto& [b, j] : through[static_cast<std::size_t>(x)]) {
            const std::vector<int>& block = blocks[static_cast<std::size_t>(b)];
            if (block.size() == 1) continue;
            const Ingredient& ingredient = ingredients.at(static_cast<int>(block.size()));
            for (const int p : ingredient.triples[static_cast<std::size_t>(j)]) {
                const std::size_t q = static_cast<std::size_t>(p);
                round.push_back(2 * block[static_cast<std::size_t>(ingredient.point[q])] + ingredient.side[q]);
            }
        }
        plan.rounds.push_back(round);
    }
    return plan;
}

std::optional<DesignRecipe> RecipeFor(int people)
{
    if (people % 6 != 3) return std::nullopt;
    return PairwiseBalancedRecipe((people - 1) / 2);
}

bool Applies(int people, int size, int) { return size == 3 && RecipeFor(people).has_value(); }

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const DesignRecipe recipe = *RecipeFor(people);
    const auto blocks = BuildDesign(recipe, deadline);
    if (!blocks) return std::nullopt;
    return Doubled(recipe.points, *blocks, rounds);
}

// "9", "9 and 15", "9, 15 and 21": the ingredients' numbers of people.
std::string IngredientList(const std::vector<int>& blockSizes)
{
    std::string list;
    for (std::size_t i = 0; i < blockSizes.size(); ++i) {
        if (i > 0) list += i + 1 == blockSizes.size() ? " and " : ", ";
        list += std::to_string(2 * blockSizes[i] + 1);
    }
    return list;
}

std::string Words(int people, int, int)
{
    const DesignRecipe recipe = *RecipeFor(people);
    return "a Kirkman triple system from doubling a pairwise balanced design on " + std::to_string(recipe.points) +
           " points (" + RecipeWords(recipe) + "), with Kirkman systems of " + IngredientList(BlockSizes(recipe)) +
           " on its blocks";
}

// One shape for each kind of design doubled: a transversal design, AG(3, 3) with points at
// infinity, and cyclic ones with a base block of 7, a fixed point on subgroups of order 9,
// 6 and 3, and a short coset of 7.
constexpr FamilyShape Shapes[] = {{33, 3, 16},   {267, 3, 133}, {69, 3, 34},   {141, 3, 70}, {165, 3, 82},
                                  {231, 3, 115}, {273, 3, 136}, {213, 3, 106}, {177, 3, 20}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanDoubling) = {
    .name = "Kirkman doubling", .place = 80, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
