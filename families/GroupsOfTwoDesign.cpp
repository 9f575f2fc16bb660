// 32 people in fours for 10 rounds, everyone meeting all but one other: base rounds over Z8 found by a search and
// stored.
#include <array>
#include <string>
#include <vector>

#include "families/Families.h"

namespace {

constexpr int Size = 4, Rings = 4, RingSize = 8, People = Rings * RingSize;

// A person (x, ring) of Z8 x {0, 1, 2, 3}, numbered ring * 8 + x; adding to x moves everyone.
struct Person {
    int x, ring;
};

// A base round kept by adding step (and its multiples): its groups are the base groups moved by
// 0, step, 2 step, ..., and it gives the rounds moved by 0, 1, .., step - 1.
struct BaseRound {
    int step;
    std::vector<std::array<Person, Size>> baseGroups;
};

// A resolvable group divisible design with groups of two: (x, ring) never meets (x + 4, ring), a pair
// that a group and the same group moved by 4 would both hold, and meets everyone else once. Each orbit
// of pairs under Z8 is then met by exactly one base group, one of its pairs being in it; each base
// round moved by its multiples of step splits everyone. Two base rounds kept by adding 4 give four
// rounds each, one kept by adding 2 gives two: ten.
//
// How it was found, and how to find it again: as a satisfiability problem, solved by cadical in
// seconds. For each base round, base group and person, whether the person is in the group; each person
// in exactly one of the base groups moved by a multiple of step; at most four in a group; and for each
// orbit of pairs exactly one base group holding one of its pairs (none for the pairs at 4 in a ring).
// Other symmetries were tried first and gave nothing in the time given them: Z10 on three rings and two
// more people, who stay or who swap at each odd move (where, after halving Z10 to Z5, none of the
// thousands of base rounds tried lifted back), Z5 on six rings with two base rounds, and Z8 with two
// of the ten rounds kept by all of Z8.
const std::array<BaseRound, 3> BaseRounds = {{
    {4,
     {{{{5, 0}, {2, 2}, {2, 3}, {3, 3}}},
      {{{0, 0}, {2, 0}, {4, 1}, {1, 3}}},
      {{{1, 1}, {1, 2}, {3, 2}, {0, 3}}},
      {{{7, 0}, {2, 1}, {7, 1}, {0, 2}}}}},
    {4,
     {{{{4, 0}, {2, 2}, {0, 3}, {6, 3}}},
      {{{3, 0}, {0, 1}, {2, 1}, {7, 2}}},
      {{{5, 1}, {0, 2}, {1, 2}, {3, 3}}},
      {{{2, 0}, {5, 0}, {3, 1}, {5, 3}}}}},
    {2, {{{{6, 1}, {7, 1}, {2, 3}, {7, 3}}}, {{{4, 0}, {5, 0}, {4, 2}, {7, 2}}}}},
}};

int Number(const Person& p, int moved) { return p.ring * RingSize + (p.x + moved) % RingSize; }

std::vector<int> Round(const BaseRound& base, int moved)
{
    std::vector<int> round;
    for (const std::array<Person, Size>& group : base.baseGroups) {
        for (int kept = 0; kept < RingSize; kept += base.step) {
            for (const Person& p : group) round.push_back(Number(p, moved + kept));
        }
    }
    return round;
}

bool Applies(int people, int size, int) { return people == People && size == Size; }

std::optional<Plan> Build(int, int, int rounds, const Deadline&)
{
    Plan plan;
    plan.people = People;
    plan.groupSizes.assign(People / Size, Size);
    for (const BaseRound& base : BaseRounds) {
        for (int moved = 0; moved < base.step && plan.RoundCount() < rounds; ++moved)
            plan.rounds.push_back(Round(base, moved));
    }
    return plan;
}

std::string Words(int, int, int)
{
    return "a resolvable group divisible design with groups of two (everyone meets all but one other) on "
           "Z8 x {0, 1, 2, 3}: two rounds that adding 4 keeps, moved by 0 to 3, and one that adding 2 keeps, moved "
           "by 0 and 1, found by a search with a symmetry of order 8 and stored";
}

constexpr FamilyShape Shapes[] = {{32, 4, 10}, {32, 4, 3}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(GroupsOfTwoDesign) = {.name = "group divisible design with groups of two",
                                                  .place = 180,
                                                  .applies = Applies,
                                                  .build = Build,
                                                  .words = Words,
                                                  .shapes = Shapes};
