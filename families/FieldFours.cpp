// Resolvable designs in fours on 3q + 1 people, q = 1 (mod 4) a prime power, from one round moved over GF(q).
#include <string>
#include <vector>

#include "designs/Development.h"
#include "designs/FiniteField.h"
#include "families/Families.h"

namespace {

constexpr int MostPeople = 1000;

// Person (x, j) of GF(q) x {0, 1, 2} is j q + x; the one who stays is 3q.
int Person(int x, int ring, int q) { return (ring % 3) * q + x; }

// One round on GF(q) x {0, 1, 2} and one more person, translated over the field (Beth, Jungnickel
// and Lenz, Design Theory, VII.7.5(a)). With w primitive and e = w^n, n = (q - 1) / 4 (so e^2 = -1): the stayer with
// the three zeros, and for i < n and each ring j the group {w^i, -w^i} on ring j with {e w^i, -e w^i} on ring j + 1.
// Within a ring these hold the differences +-2 w^i and +-2 e w^i, every nonzero element once; from
// ring j to j + 1 they hold (e - 1) w^i times 1, e, -1 and -e, again every nonzero element once, and
// the zeros hold the difference 0. So the translates meet every pair once.
std::vector<int> FirstRound(const FiniteField& field)
{
    const int q = field.Order(), n = (q - 1) / 4;
    const int e = field.Power(n);
    std::vector<int> round = {Person(0, 0, q), Person(0, 1, q), Person(0, 2, q), 3 * q};
    for (int i = 0; i < n; ++i) {
        const int a = field.Power(i), b = field.Multiply(e, a);
        for (int j = 0; j < 3; ++j) {
            for (const int p : {Person(a, j, q), Person(field.Negate(a), j, q), Person(b, j + 1, q),
                                Person(field.Negate(b), j + 1, q)})
                round.push_back(p);
        }
    }
    return round;
}

int FieldOrder(int people) { return (people - 1) / 3; }

bool Applies(int people, int size, int)
{
    if (size != 4 || people > MostPeople || people % 12 != 4) return false;
    return PrimePower(FieldOrder(people)).has_value() && FieldOrder(people) % 4 == 1;
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline&)
{
    const FiniteField field(FieldOrder(people));
    const int q = field.Order();
    return Developed(people, std::vector<int>(static_cast<std::size_t>(people / 4), 4), FirstRound(field), rounds,
                     [&](int person, int steps) {
                         if (person == 3 * q) return person;
                         return person / q * q + field.Add(person % q, steps);
                     });
}

std::string Words(int people, int, int)
{
    const std::string q = std::to_string(FieldOrder(people));
    return "a resolvable design in fours: one round on GF(" + q + ") x {0, 1, 2} and one more person, translated " +
           "over the field GF(" + q + ") (Beth, Jungnickel and Lenz, Design Theory, VII.7.5)";
}

constexpr FamilyShape Shapes[] = {{16, 4, 5},   {28, 4, 9},   {40, 4, 13}, {76, 4, 25},
                                  {148, 4, 49}, {292, 4, 97}, {28, 4, 2}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(FieldFours) = {
    .name = "fours over a field", .place = 130, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
