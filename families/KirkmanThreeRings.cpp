// Kirkman triple systems on 3m people, m odd: three rings of m that turn by one and their spokes,
// the first round found by a search (TripleSystems.cpp).
#include "designs/TripleSystems.h"
#include "families/Families.h"

namespace {

bool Applies(int people, int size, int) { return size == 3 && people <= TurningRingsMostPeople && people % 6 == 3; }

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    return KirkmanOnThreeRings(people, rounds, deadline);
}

std::string Words(int people, int, int)
{
    return "a Kirkman triple system that " + TurningRingsWords(3, people / 3) + " and its spokes";
}

constexpr FamilyShape Shapes[] = {{21, 3, 10}, {33, 3, 16}, {45, 3, 22}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmanThreeRings) = {.name = "Kirkman on three rings",
                                                  .place = 100,
                                                  .applies = Applies,
                                                  .build = Build,
                                                  .words = Words,
                                                  .shapes = Shapes};
