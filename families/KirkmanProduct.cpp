// Kirkman triple systems of v w people from ones of v and of w: person (p, x) for p of the first and
// x of the second, the integers modulo w. A round of the second, in every copy p, is a round; and each
// round of the first with a step d gives one more: {(a, x), (b, x + d), (c, x + 2d)} for its triples
// {a, b, c} and every x, a resolvable transversal design on each triple (w is odd). Here v = 3, the
// one triple: three copies of a Kirkman system of N / 3 people make one of N.
#include <string>
#include <vector>

#include "families/Constructions.h"
#include "families/Families.h"

namespace {

// (w - 1) / 2 rounds from the second system, then w for each round of the first.
Plan Product(const Plan& first, const Plan& second, int rounds)
{
    const int v = first.people, w = second.people;
    Plan plan;
    plan.people = v * w;
    plan.groupSizes.assign(static_cast<std::size_t>(plan.people / 3), 3);
    for (const std::vector<int>& inner : second.rounds) {
        if (plan.RoundCount() == rounds) return plan;
        std::vector<int> round;
        for (int p = 0; p < v; ++p) {
            for (const int x : inner) round.push_back(p * w + x);
        }
        plan.rounds.push_back(round);
    }
    for (const std::vector<int>& outer : first.rounds) {
        for (int d = 0; d < w; ++d) {
            if (plan.RoundCount() == rounds) return plan;
            std::vector<int> round;
            for (std::size_t t = 0; t < outer.size(); t += 3) {
                for (int x = 0; x < w; ++x) {
                    for (int i = 0; i < 3; ++i)
                        round.push_back(outer[t + static_cast<std::size_t>(i)] * w + (x + i * d) % w);
                }
            }
            plan.rounds.push_back(round);
        }
    }
    return plan;
}

Plan OneTriple()
{
    Plan plan;
    plan.people = 3;
    plan.groupSizes = {3};
    plan.rounds = {{0, 1, 2}};
    return plan;
}

int Factor(int people) { return people / 3; }

bool Applies(int people, int size, int) { return size == 3 && people % 18 == 9 && people >= 27; }

std::optional<Plan> Build(int people, int, int rounds, const Deadline&)
{
    const int w = Factor(people);
    const auto second = Construct(w, 3, (w - 1) / 2);
    if (!second) return std::nullopt;
    return Product(OneTriple(), second->plan, rounds);
}

std::string Words(int people, int, int)
{
    return "a Kirkman triple system from three copies of one of " + std::to_string(Factor(people)) +
           " people, joined by a resolvable transversal design (the product of Kirkman systems of 3 and " +
           std::to_string(Factor(people)) + ")";
}

constexpr FamilyShape Shapes[] = {{27, 3, 13}, {45, 3, 22}, {135, 3, 67}, {81, 3, 20}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanProduct) = {
    .name = "Kirkman product", .place = 70, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
