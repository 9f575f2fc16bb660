// A resolvable transversal design from s - 1 mutually orthogonal Latin squares of order g, its s point
// groups of g filled: g * s people in groups of s, where s divides g. The g rounds of the design
// have each two people of different point groups meet once and those of one point group never; each
// point group then takes the same plan of its own, g people in groups of s, for the rounds after.
#include <algorithm>
#include <string>
#include <vector>

#include "designs/OrthogonalLatinSquares.h"
#include "families/Constructions.h"
#include "families/Families.h"

namespace {

int Order(int people, int size) { return size >= 2 && people % size == 0 ? people / size : 0; }

// The most rounds a plan of one point group may have, as the families claim them, and at least one:
// the point group cut in order, whose people never met.
int FillingRounds(int order, int size)
{
    const std::vector<int> claimed = RoundsTheFamiliesApplyTo(order, size, (order - 1) / (size - 1));
    return std::max(1, claimed.empty() ? 1 : claimed.front());
}

bool Applies(int people, int size, int rounds)
{
    const int order = Order(people, size);
    if (order <= size || order % size != 0 || KnownOrthogonalSquareCount(order) < size - 1) return false;
    return rounds > order && rounds <= order + FillingRounds(order, size);
}

// Person (i, x), point group i < size, as i * order + x: round r of the design holds the groups
// {(0, c)} and (i, L_i(r, c)) for each column c.
Plan Design(const std::vector<LatinSquare>& squares, int order, int size)
{
    Plan plan;
    plan.people = order * size;
    plan.groupSizes.assign(static_cast<std::size_t>(order), size);
    for (std::size_t r = 0; r < static_cast<std::size_t>(order); ++r) {
        std::vector<int> round;
        for (std::size_t c = 0; c < static_cast<std::size_t>(order); ++c) {
            round.push_back(static_cast<int>(c));
            for (int i = 1; i < size; ++i) round.push_back(i * order + squares[static_cast<std::size_t>(i - 1)][r][c]);
        }
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

// The point group's own plan of the rounds, or one round of it cut in order.
std::optional<Plan> Filling(int order, int size, int rounds, const Deadline& deadline)
{
    if (rounds > 1) {
        auto built = Construct(order, size, rounds, deadline);
        return built ? std::optional<Plan>(std::move(built->plan)) : std::nullopt;
    }
    Plan one;
    one.people = order;
    one.groupSizes.assign(static_cast<std::size_t>(order / size), size);
    one.rounds.emplace_back();
    for (int p = 0; p < order; ++p) one.rounds.back().push_back(p);
    return one;
}

std::optional<Plan> Build(int people, int size, int rounds, const Deadline& deadline)
{
    const int order = Order(people, size);
    const auto filling = Filling(order, size, rounds - order, deadline);
    if (!filling) return std::nullopt;
    Plan plan = Design(KnownOrthogonalSquares(order, size - 1), order, size);
    for (const std::vector<int>& own : filling->rounds) {
        std::vector<int> round;
        for (int i = 0; i < size; ++i) {
            for (const int x : own) round.push_back(i * order + x);
        }
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

std::string Words(int people, int size, int rounds)
{
    const int order = Order(people, size), filled = rounds - order;
    const std::string squares = std::to_string(size - 1) + " mutually orthogonal Latin squares of order " +
                                std::to_string(order) + " " + KnownOrthogonalSquaresSource(order);
    const std::string filling = filled == 1 ? "a round of groups of " + std::to_string(size)
                                            : std::to_string(filled) + " rounds of a plan of their own";
    return "a resolvable transversal design from " + squares + ", its " + std::to_string(size) + " point groups of " +
           std::to_string(order) + " filled with " + filling;
}

// 80 in fours: 20 rounds from 3 squares of order 20, then 5 of a transversal design of 20 in fours;
// 144 in fours: 36 and the 11 of a resolvable group divisible design of 36 in fours, all that
// counting allows; 36 in threes: 12 and 4; 48 in fours: 12 and the one round of 12 in fours.
constexpr FamilyShape Shapes[] = {{80, 4, 25}, {144, 4, 47}, {36, 3, 16}, {48, 4, 13}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(FilledPointGroups) = {
    .name = "filled point groups", .place = 240, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
