// Kirkman triple systems on 2q + 1 people, q odd: two rings of q that turn by one and a person who
// stays, the first round found by a search (TripleSystems.cpp).
#include "designs/TripleSystems.h"
#include "families/Families.h"

namespace {

bool Applies(int people, int size, int) { return size == 3 && people <= TurningRingsMostPeople && people % 12 == 3; }

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    return KirkmanOnTwoRings(people, rounds, deadline);
}

std::string Words(int people, int, int)
{
    return "a Kirkman triple system that " + TurningRingsWords(2, (people - 1) / 2);
}

constexpr FamilyShape Shapes[] = {{27, 3, 13}, {39, 3, 19}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanTwoRings) = {
    .name = "Kirkman on two rings", .place = 90, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
