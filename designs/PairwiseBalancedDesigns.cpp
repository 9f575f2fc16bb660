// The recipes for pairwise balanced designs: transversal designs over a field, one design from the
// affine space AG(3, 3), and cyclic designs whose base blocks a local search finds.
#include "designs/PairwiseBalancedDesigns.h"

#include <algorithm>
#include <array>

#include "designs/DifferenceFamilies.h"
#include "designs/FiniteField.h"

namespace {

using Blocks = std::vector<std::vector<int>>;

bool PrimePowerAtLeast(int m, int least) { return m >= least && PrimePower(m).has_value(); }

// TD(k, m) with k in {4, 7}: its blocks and its groups, of size m, are blocks of sizes 1 (mod 3) when
// m = 1 (mod 3); when m = 0 (mod 3), a point added to every group makes them so.
std::optional<DesignRecipe> TransversalRecipe(int points)
{
    for (const int k : {4, 7}) {
        DesignRecipe recipe;
        recipe.kind = DesignRecipe::Transversal;
        recipe.points = points;
        recipe.k = k;
        recipe.m = points / k;
        if (points % k == 0 && recipe.m % 3 == 1 && PrimePowerAtLeast(recipe.m, k)) return recipe;
        recipe.m = (points - 1) / k;
        if ((points - 1) % k == 0 && recipe.m % 3 == 0 && PrimePowerAtLeast(recipe.m, k)) return recipe;
    }
    return std::nullopt;
}

// The least order d of a subgroup of the residues modulo n with d = 7 or 9 (mod 12), or 0. Its
// index is 5 at least: the members of a block of 4 must lie in different cosets, or two of them
// would differ by a member of the subgroup, a difference already covered.
int SmallestSubgroup(int n)
{
    for (int d = 7; 5 * d <= n; ++d) {
        if (n % d == 0 && (d % 12 == 7 || d % 12 == 9)) return d;
    }
    return 0;
}

// Points 0 .. n - 1 are the residues, point n (when there is one) is fixed. The fixed point's blocks
// take up the differences of one subgroup, a short coset block those of another, and the searched
// base blocks, each translated n times, the rest: the counts below make the differences add up.
std::optional<DesignRecipe> CyclicRecipe(int points)
{
    DesignRecipe recipe;
    recipe.kind = DesignRecipe::Cyclic;
    recipe.points = points;
    recipe.n = points % 12 == 1 ? points : points - 1;
    const int n = recipe.n;
    int rest = n - 1;  // the nonzero residues that the searched blocks must cover
    switch (points % 12) {
        case 1:
            break;
        case 4:
            recipe.fixedBlock = 4;
            break;
        case 7:
            recipe.fixedBlock = 7;  // n = 6 (mod 12): the subgroup of order 6 holds n / 2
            break;
        case 10: {
            // n = 9 (mod 12): the least subgroup of order d = 9 (mod 12), for the fixed point, or of
            // order d = 7 (mod 12), for a short coset; without one, a base block of 7, which makes
            // the search slower.
            const int order = SmallestSubgroup(n);
            if (order % 12 == 9) {
                recipe.fixedBlock = order + 1;
            } else {
                recipe.fixedBlock = 4;
                if (order > 0) {
                    recipe.shortCoset = order;
                    rest -= order - 1;
                } else {
                    recipe.searchedSizes.push_back(7);
                    rest -= 42;
                }
            }
            break;
        }
        default:
            return std::nullopt;
    }
    if (recipe.fixedBlock > 0) rest -= recipe.fixedBlock - 2;
    if (rest < 12 || rest % 12 != 0) return std::nullopt;
    recipe.searchedSizes.insert(recipe.searchedSizes.end(), static_cast<std::size_t>(rest / 12), 4);
    return recipe;
}

// The multiples of n / order, the subgroup of that order of the residues modulo n.
std::vector<int> Subgroup(int n, int order)
{
    std::vector<int> subgroup;
    for (int j = 0; j < order; ++j) subgroup.push_back(j * (n / order));
    return subgroup;
}

// The cosets of a subgroup, each with the extra points given (the fixed point, or none).
void AddCosets(int n, const std::vector<int>& subgroup, const std::vector<int>& extra, Blocks& blocks)
{
    const int cosets = n / static_cast<int>(subgroup.size());
    for (int g = 0; g < cosets; ++g) {
        std::vector<int> block = extra;
        for (const int x : subgroup) block.push_back(x + g);
        blocks.push_back(block);
    }
}

std::optional<Blocks> CyclicDesign(const DesignRecipe& recipe, const Deadline& deadline)
{
    const int n = recipe.n;
    std::vector<int> covered;
    Blocks blocks;
    if (recipe.fixedBlock > 0) {
        const std::vector<int> subgroup = Subgroup(n, recipe.fixedBlock - 1);
        covered.insert(covered.end(), subgroup.begin() + 1, subgroup.end());
        AddCosets(n, subgroup, {n}, blocks);
    }
    if (recipe.shortCoset > 0) {
        const std::vector<int> subgroup = Subgroup(n, recipe.shortCoset);
        covered.insert(covered.end(), subgroup.begin() + 1, subgroup.end());
        AddCosets(n, subgroup, {}, blocks);
    }
    const auto base = FindDifferenceFamily(n, recipe.searchedSizes, covered, deadline);
    if (!base) return std::nullopt;
    for (const std::vector<int>& block : *base) {
        for (int g = 0; g < n; ++g) {
            std::vector<int> moved;
            for (const int x : block) moved.push_back((x + g) % n);
            blocks.push_back(moved);
        }
    }
    return blocks;
}

// Point (i, x) of TD(k, m) is i m + x; the block of (a, b) holds (i, a e_i + b), e_i the field's
// element i, so two points of different groups lie in one block: a is fixed by their difference.
Blocks TransversalDesign(const DesignRecipe& recipe)
{
    const int k = recipe.k, m = recipe.m;
    const FiniteField field(m);
    Blocks blocks;
    for (int a = 0; a < m; ++a) {
        for (int b = 0; b < m; ++b) {
            std::vector<int> block;
            for (int i = 0; i < k; ++i) block.push_back(i * m + field.Add(field.Multiply(a, i), b));
            blocks.push_back(block);
        }
    }
    const bool pointOnGroups = k * m < recipe.points;
    for (int i = 0; i < k; ++i) {
        std::vector<int> group;
        for (int x = 0; x < m; ++x) group.push_back(i * m + x);
        if (pointOnGroups) group.push_back(k * m);
        blocks.push_back(group);
    }
    return blocks;
}

// AG(3, 3): point x + 3 y + 9 z. A quadrangle 0, e1, e2, e3 joins its points in six directions;
// its 27 translates cover the pairs in those directions, and each of the other seven directions
// gets a point at infinity on all its lines. The seven points at infinity make one more block.
using Vector = std::array<int, 3>;

int PointOf(const Vector& v) { return v[0] + 3 * v[1] + 9 * v[2]; }

Vector Plus(const Vector& a, const Vector& b, int times = 1)
{
    Vector sum;
    for (std::size_t i = 0; i < 3; ++i) sum[i] = (a[i] + times * b[i]) % 3;
    return sum;
}

// The direction of a nonzero vector, scaled so that its first nonzero coordinate is 1.
Vector Direction(Vector v)
{
    std::size_t lead = 0;
    while (v[lead] == 0) ++lead;
    if (v[lead] == 2) v = Plus({0, 0, 0}, v, 2);
    return v;
}

Blocks AffineSpaceWithInfinity()
{
    const std::vector<Vector> quadrangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<Vector> joined;  // the quadrangle's six directions
    for (std::size_t i = 0; i < quadrangle.size(); ++i) {
        for (std::size_t j = i + 1; j < quadrangle.size(); ++j)
            joined.push_back(Direction(Plus(quadrangle[j], quadrangle[i], 2)));
    }
    Blocks blocks;
    std::vector<int> infinity;
    for (int d = 1; d < 27; ++d) {
        const Vector direction = {d % 3, d / 3 % 3, d / 9};
        if (Direction(direction) != direction || std::count(joined.begin(), joined.end(), direction) > 0) continue;
        const int point = 27 + static_cast<int>(infinity.size());
        infinity.push_back(point);
        for (int p = 0; p < 27; ++p) {
            const Vector start = {p % 3, p / 3 % 3, p / 9};
            if (PointOf(start) > PointOf(Plus(start, direction)) || PointOf(start) > PointOf(Plus(start, direction, 2)))
                continue;  // each line once, from its least point
            blocks.push_back({point, p, PointOf(Plus(start, direction)), PointOf(Plus(start, direction, 2))});
        }
    }
    for (int p = 0; p < 27; ++p) {
        const Vector shift = {p % 3, p / 3 % 3, p / 9};
        std::vector<int> block;
        for (const Vector& q : quadrangle) block.push_back(PointOf(Plus(q, shift)));
        blocks.push_back(block);
    }
    blocks.push_back(infinity);
    return blocks;
}

}  // namespace

std::optional<DesignRecipe> PairwiseBalancedRecipe(int points)
{
    // No design with blocks of 4 and 7 has 10, 19 or 31 points; on 22, 25 and 46 the cyclic recipe
    // below has no solution (all its completions tried), and on 58 its search finds none.
    for (const int none : {10, 19, 22, 25, 31, 46, 58}) {
        if (points == none) return std::nullopt;
    }
    if (points < 13 || points % 3 != 1) return std::nullopt;
    if (points == 34) {
        DesignRecipe recipe;
        recipe.kind = DesignRecipe::AffineInfinity;
        recipe.points = points;
        return recipe;
    }
    if (auto recipe = TransversalRecipe(points)) return recipe;
    return CyclicRecipe(points);
}

std::vector<int> BlockSizes(const DesignRecipe& recipe)
{
    std::vector<int> sizes;
    switch (recipe.kind) {
        case DesignRecipe::Transversal:
            sizes = {recipe.k, recipe.m % 3 == 0 ? recipe.m + 1 : recipe.m};
            break;
        case DesignRecipe::AffineInfinity:
            sizes = {4, 7};
            break;
        case DesignRecipe::Cyclic:
            sizes = recipe.searchedSizes;
            if (recipe.fixedBlock > 0) sizes.push_back(recipe.fixedBlock);
            if (recipe.shortCoset > 0) sizes.push_back(recipe.shortCoset);
            break;
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::string RecipeWords(const DesignRecipe& recipe)
{
    const auto text = [](int x) { return std::to_string(x); };
    switch (recipe.kind) {
        case DesignRecipe::Transversal:
            return "the transversal design TD(" + text(recipe.k) + ", " + text(recipe.m) + ") over GF(" +
                   text(recipe.m) + "), its groups" + (recipe.m % 3 == 0 ? " with one more point" : "") +
                   " as blocks too";
        case DesignRecipe::AffineInfinity:
            return "the affine space AG(3, 3), seven of its directions of lines met by a point at infinity each, "
                   "the other six by the translates of a quadrangle";
        case DesignRecipe::Cyclic:
            break;
    }
    std::string words = "base blocks over the integers modulo " + text(recipe.n) + " found by a search";
    if (recipe.fixedBlock > 0)
        words += ", and a fixed point on the cosets of the subgroup of order " + text(recipe.fixedBlock - 1);
    if (recipe.shortCoset > 0) words += ", and the cosets of the subgroup of order " + text(recipe.shortCoset);
    return words;
}

std::optional<Blocks> BuildDesign(const DesignRecipe& recipe, const Deadline& deadline)
{
    switch (recipe.kind) {
        case DesignRecipe::Transversal:
            return TransversalDesign(recipe);
        case DesignRecipe::AffineInfinity:
            return AffineSpaceWithInfinity();
        case DesignRecipe::Cyclic:
            return CyclicDesign(recipe, deadline);
    }
    return std::nullopt;
}
