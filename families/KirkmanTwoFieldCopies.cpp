// Kirkman triple systems of 2q + 1 people, q = 1 (mod 6) a prime power: two copies of GF(q) and one
// more person (Ray-Chaudhuri and Wilson's cyclotomic construction; Stinson's survey, Construction 1.1).
// A first round is written with the powers of a primitive element; round g moves every field
// element of it on by g, q rounds.
#include <string>
#include <vector>

#include "designs/Development.h"
#include "designs/FiniteField.h"
#include "families/Families.h"

namespace {

// Person x of copy c (c = 0, 1) is c q + x; the extra person is 2q. With t = (q - 1) / 6 and a^m =
// (a^t + 1) / 2, the first round is {(0, 0), (0, 1), extra}; for i in [0, t), [2t, 3t) and [4t, 5t)
// the triples {(a^i, 0), (a^(i+t), 0), (a^(i+m), 1)}; for i in [0, t) the triples
// {(a^(i+m+t), 1), (a^(i+m+3t), 1), (a^(i+m+5t), 1)}.
std::vector<int> FirstRound(const FiniteField& field)
{
    const int q = field.Order(), t = (q - 1) / 6;
    const int m = field.Log(field.Multiply(field.Add(field.Power(t), 1), field.Inverse(field.Add(1, 1))));
    const auto person = [&](int exponent, int copy) { return copy * q + field.Power(exponent); };
    std::vector<int> round = {0, q, 2 * q};
    for (int block = 0; block < 3; ++block) {
        for (int i = 2 * block * t; i < (2 * block + 1) * t; ++i) {
            for (const int p : {person(i, 0), person(i + t, 0), person(i + m, 1)}) round.push_back(p);
        }
    }
    for (int i = 0; i < t; ++i) {
        for (const int p : {person(i + m + t, 1), person(i + m + 3 * t, 1), person(i + m + 5 * t, 1)})
            round.push_back(p);
    }
    return round;
}

bool Applies(int people, int size, int)
{
    const int q = (people - 1) / 2;
    return size == 3 && people % 2 == 1 && q % 6 == 1 && PrimePower(q).has_value();
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline&)
{
    const FiniteField field((people - 1) / 2);
    const int q = field.Order();
    return Developed(people, std::vector<int>(static_cast<std::size_t>(people / 3), 3), FirstRound(field), rounds,
                     [&](int person, int g) {
                         if (person == 2 * q) return person;
                         return person / q * q + field.Add(person % q, g);
                     });
}

std::string Words(int people, int, int)
{
    return "a Kirkman triple system from the cyclotomic construction of Ray-Chaudhuri and Wilson over two copies "
           "of GF(" +
           std::to_string((people - 1) / 2) + ") and one more person";
}

constexpr FamilyShape Shapes[] = {{15, 3, 7}, {51, 3, 25}, {99, 3, 49}, {39, 3, 5}};  // GF(25), GF(49)

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanTwoFieldCopies) = {.name = "Kirkman on two copies of a field",
                                                      .place = 50,
                                                      .applies = Applies,
                                                      .build = Build,
                                                      .words = Words,
                                                      .shapes = Shapes};
