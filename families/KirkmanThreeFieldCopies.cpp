// Kirkman triple systems of 3q people, q = 1 (mod 6) a prime power: three copies of GF(q) (Ray-Chaudhuri
// and Wilson; Stinson's survey, Construction 1.2). A first round moved on by every field element
// gives q rounds; (q - 1) / 2 more rounds each hold the q moves of one triple across the copies.
#include <string>
#include <vector>

#include "designs/FiniteField.h"
#include "families/Families.h"

namespace {

// Person x of copy j is j q + x. With t = (q - 1) / 6 and a primitive element a, the triples
// A_i = {(a^i, 0), (a^(i+2t), 1), (a^(i+4t), 2)}; B_ij = {(a^i, j), (a^(i+2t), j), (a^(i+4t), j)}.
class ThreeCopies {
public:
    explicit ThreeCopies(int q) : field_(q), q_(q), t_((q - 1) / 6) {}

    Plan Rounds(int rounds) const
    {
        Plan plan;
        plan.people = 3 * q_;
        plan.groupSizes.assign(static_cast<std::size_t>(q_), 3);
        const std::vector<int> first = FirstRound();
        for (int g = 0; g < q_ && plan.RoundCount() < rounds; ++g) plan.rounds.push_back(Moved(first, g));
        for (int i = 0; i < 6 * t_ && plan.RoundCount() < rounds; ++i) {
            if (i / t_ % 2 == 1) continue;  // those A_i are in the first round
            std::vector<int> round;
            for (int g = 0; g < q_; ++g) {
                for (const int p : Moved(Across(i), g)) round.push_back(p);
            }
            plan.rounds.push_back(round);
        }
        return plan;
    }

private:
    int Person(int exponent, int copy) const { return copy * q_ + field_.Power(exponent); }
    std::vector<int> Across(int i) const { return {Person(i, 0), Person(i + 2 * t_, 1), Person(i + 4 * t_, 2)}; }

    // {(0, 0), (0, 1), (0, 2)}, every B_ij, and A_i for i in [t, 2t), [3t, 4t), [5t, 6t).
    std::vector<int> FirstRound() const
    {
        std::vector<int> round = {0, q_, 2 * q_};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < t_; ++i) {
                for (const int p : {Person(i, j), Person(i + 2 * t_, j), Person(i + 4 * t_, j)}) round.push_back(p);
            }
        }
        for (int i = 0; i < 6 * t_; ++i) {
            if (i / t_ % 2 == 1) {
                for (const int p : Across(i)) round.push_back(p);
            }
        }
        return round;
    }

    std::vector<int> Moved(const std::vector<int>& people, int g) const
    {
        std::vector<int> moved;
        moved.reserve(people.size());
        for (const int p : people) moved.push_back(p / q_ * q_ + field_.Add(p % q_, g));
        return moved;
    }

    FiniteField field_;
    int q_, t_;
};

int FieldOrder(int people) { return people / 3; }

bool Applies(int people, int size, int)
{
    const int q = FieldOrder(people);
    return size == 3 && people % 3 == 0 && q % 6 == 1 && PrimePower(q).has_value();
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline&)
{
    return ThreeCopies(FieldOrder(people)).Rounds(rounds);
}

std::string Words(int people, int, int)
{
    return "a Kirkman triple system from the cyclotomic construction of Ray-Chaudhuri and Wilson over three copies "
           "of GF(" +
           std::to_string(FieldOrder(people)) + ")";
}

constexpr FamilyShape Shapes[] = {{21, 3, 10}, {75, 3, 37}, {147, 3, 73}, {57, 3, 3}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanThreeFieldCopies) = {.name = "Kirkman on three copies of a field",
                                                        .place = 60,
                                                        .applies = Applies,
                                                        .build = Build,
                                                        .words = Words,
                                                        .shapes = Shapes};
