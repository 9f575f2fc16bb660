// The development of a first round into all rounds.
#include "designs/Development.h"

Plan Developed(int people, std::vector<int> groupSizes, const std::vector<int>& firstRound, int rounds,
               const std::function<int(int person, int steps)>& moved)
{
    Plan plan;
    plan.people = people;
    plan.groupSizes = std::move(groupSizes);
    plan.rounds.reserve(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> round;
        round.reserve(firstRound.size());
        for (const int person : firstRound) round.push_back(moved(person, r));
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

int TurnedOnRings(int person, int steps, int rings, int ringSize)
{
    if (person >= rings * ringSize) return person;
    return person / ringSize * ringSize + (person % ringSize + steps) % ringSize;
}
