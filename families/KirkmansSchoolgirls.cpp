// Kirkman's fifteen schoolgirls: 15 people in threes for 7 rounds, everyone meeting everyone once.
#include <string>
#include <vector>

#include "families/Families.h"

namespace {

// The first schedule that the fifteen-schoolgirls search finds, girls A to O as 0 to 14.
Plan Schoolgirls(int rounds)
{
    const char* const days =
        "ABCDEFGHIJKLMNO ADGBEJCFMHKNILO AEHBLMCGNDKOFIJ AFKBHOCDLEINGJM AIMBGKCEODJNFHL AJOBFNCIKDHMEGL "
        "ALNBDICHJEKMFGO";
    Plan plan;
    plan.people = 15;
    plan.groupSizes.assign(5, 3);
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> round;
        for (int i = 0; i < 15; ++i) round.push_back(days[16 * r + i] - 'A');
        plan.rounds.push_back(round);
    }
    return plan;
}

bool Applies(int people, int size, int) { return people == 15 && size == 3; }

std::optional<Plan> Build(int, int, int rounds, const Deadline&) { return Schoolgirls(rounds); }

std::string Words(int, int, int) { return "Kirkman's fifteen schoolgirls"; }

constexpr FamilyShape Shapes[] = {{15, 3, 7}, {15, 3, 1}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(KirkmansSchoolgirls) = {
    .name = "Kirkman's schoolgirls", .place = 10, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
