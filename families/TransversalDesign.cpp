// Resolvable transversal designs from k mutually orthogonal Latin squares of order g: g * s people in
// g groups of s for g rounds, s <= k + 1; and for g groups of g, the rows, the columns and the
// squares' symbols of a g by g array, k + 2 rounds (for a prime power g the affine plane does more).
#include <string>
#include <vector>

#include "designs/OrthogonalLatinSquares.h"
#include "families/Families.h"

namespace {

int Order(int people, int size) { return size >= 2 && people % size == 0 ? people / size : 0; }

// The orthogonal array of rows (r, c, L_1(r, c), .., L_k(r, c)) less its first column: person (i, x),
// numbered i * order + x, stands in column i. Round r holds the array's rows that begin with r, a
// group each, and splits everyone since each square's row is a permutation; two people of different
// columns share one row of the array since each two columns are orthogonal, and of one column none.
Plan TransversalRounds(const std::vector<LatinSquare>& squares, int order, int size, int rounds)
{
    Plan plan;
    plan.people = order * size;
    plan.groupSizes.assign(static_cast<std::size_t>(order), size);
    for (std::size_t r = 0; r < static_cast<std::size_t>(rounds); ++r) {
        std::vector<int> round;
        round.reserve(static_cast<std::size_t>(plan.people));
        for (std::size_t c = 0; c < static_cast<std::size_t>(order); ++c) {
            round.push_back(static_cast<int>(c));
            for (int i = 1; i < size; ++i) round.push_back(i * order + squares[static_cast<std::size_t>(i - 1)][r][c]);
        }
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

// The cells of a g by g array, cell (r, c) the person r * order + c: a round of its rows, one of its
// columns and one for each square, whose groups are the cells of one symbol.
Plan NetRounds(const std::vector<LatinSquare>& squares, int order, int rounds)
{
    const auto n = static_cast<std::size_t>(order);
    Plan plan;
    plan.people = order * order;
    plan.groupSizes.assign(n, order);
    for (int k = 0; k < rounds; ++k) {
        std::vector<std::vector<int>> groups(n);
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c) {
                const std::size_t group =
                    k == 0   ? r
                    : k == 1 ? c
                             : static_cast<std::size_t>(squares[static_cast<std::size_t>(k - 2)][r][c]);
                groups[group].push_back(static_cast<int>(r * n + c));
            }
        }
        std::vector<int> round;
        for (const std::vector<int>& group : groups) round.insert(round.end(), group.begin(), group.end());
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

bool Applies(int people, int size, int rounds)
{
    const int order = Order(people, size);
    if (order < size) return false;
    const int squares = KnownOrthogonalSquareCount(order);
    if (size == order) return !PrimePower(order) && rounds <= squares + 2;  // prime powers: the affine plane
    return size <= squares + 1 && rounds <= order;
}

std::optional<Plan> Build(int people, int size, int rounds, const Deadline&)
{
    const int order = Order(people, size);
    if (size == order) return NetRounds(KnownOrthogonalSquares(order, rounds - 2), order, rounds);
    return TransversalRounds(KnownOrthogonalSquares(order, size - 1), order, size, rounds);
}

std::string Squares(int count, int order)
{
    const std::string squares =
        count == 1 ? "a Latin square" : std::to_string(count) + " mutually orthogonal Latin squares";
    return squares + " of order " + std::to_string(order) + " " + KnownOrthogonalSquaresSource(order);
}

std::string Words(int people, int size, int rounds)
{
    const int order = Order(people, size);
    if (size != order) return "a resolvable transversal design from " + Squares(size - 1, order);
    const std::string array = "a " + std::to_string(order) + " by " + std::to_string(order) + " array";
    if (rounds == 1) return "the rows of " + array;
    if (rounds == 2) return "the rows and the columns of " + array;
    return "the rows, the columns and the symbols of " + Squares(rounds - 2, order);
}

constexpr FamilyShape Shapes[] = {{35, 5, 7},   {42, 6, 7}, {40, 5, 8},  {30, 3, 10},
                                  {100, 10, 4}, {36, 6, 3}, {80, 4, 20}, {144, 12, 4}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(TransversalDesign) = {
    .name = "transversal design", .place = 40, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
