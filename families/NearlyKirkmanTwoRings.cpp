// Nearly Kirkman triple systems on 2q + 2 people: two rings of q that turn by one and two people
// who stay, the first round found by a search (TripleSystems.cpp).
#include "designs/TripleSystems.h"
#include "families/Families.h"

namespace {

bool Applies(int people, int size, int)
{
    return size == 3 && people <= TurningRingsMostPeople && people % 6 == 0 && people >= 18;
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    return NearlyKirkmanOnTwoRings(people, rounds, deadline);
}

std::string Words(int people, int, int)
{
    return "a nearly Kirkman triple system (everyone meets all but one) that " + TurningRingsWords(2, (people - 2) / 2);
}

constexpr FamilyShape Shapes[] = {{24, 3, 11}, {30, 3, 14}, {36, 3, 17}, {48, 3, 23}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(NearlyKirkmanTwoRings) = {.name = "nearly Kirkman on two rings",
                                                      .place = 120,
                                                      .applies = Applies,
                                                      .build = Build,
                                                      .words = Words,
                                                      .shapes = Shapes};
