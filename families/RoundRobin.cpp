// Round-robin pairs by the circle method: any even number of people in pairs, everyone meeting
// everyone in people - 1 rounds.
#include <string>
#include <vector>

#include "families/Families.h"

namespace {

// The circle method for pairs: person n - 1 stays in the middle, the others stand round a circle of
// n - 1 that turns by one a round; in round r, r meets the middle and r + i meets r - i.
Plan RoundRobin(int people, int rounds)
{
    const int circle = people - 1;
    Plan plan;
    plan.people = people;
    plan.groupSizes.assign(static_cast<std::size_t>(people / 2), 2);
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> round = {r, circle};
        for (int i = 1; i < people / 2; ++i) {
            round.push_back((r + i) % circle);
            round.push_back((r - i + circle) % circle);
        }
        plan.rounds.push_back(round);
    }
    return plan;
}

bool Applies(int people, int size, int) { return size == 2 && people % 2 == 0; }

std::optional<Plan> Build(int people, int, int rounds, const Deadline&) { return RoundRobin(people, rounds); }

std::string Words(int, int, int) { return "the circle method of round-robin tournaments"; }

constexpr FamilyShape Shapes[] = {{2, 2, 1}, {12, 2, 11}, {30, 2, 29}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(RoundRobin) = {
    .name = "round robin", .place = 30, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
