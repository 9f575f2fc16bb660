// Plans kept as data where no construction is known to the planner: 30 people in fives for 6
// rounds (6-5-6), the most known (Harvey's results; 7 rounds are held impossible), found by the
// planner's own local search and stored so that every run gives them at once.
#include <string>
#include <string_view>
#include <vector>

#include "families/Families.h"

namespace {

struct StoredPlan {
    int people, size;
    // The rounds, one a line; a round's groups separated by blanks; each person two digits.
    std::string_view rounds;
};

// Found by `schoolgirls plan --people 30 --size 5 --rounds 6 --seed 1` (a tabu search, 10 s).
constexpr StoredPlan Plans[] = {
    {30, 5,
     "0001020304 0506070809 1011121314 1516171819 2021222324 2526272829\n"
     "0005172225 0112192426 0209101528 0308141821 0406132329 0711162027\n"
     "0007152326 0106141727 0212182025 0309112429 0408101922 0513162128\n"
     "0010182427 0108112328 0206162226 0307131925 0409121721 0514152029\n"
     "0006192028 0107102129 0208131724 0312152227 0405111826 0914162325\n"
     "0008121629 0109131822 0205192327 0310172026 0407142428 0611152125\n"},
};

const StoredPlan* Find(int people, int size)
{
    for (const StoredPlan& plan : Plans) {
        if (plan.people == people && plan.size == size) return &plan;
    }
    return nullptr;
}

int StoredRounds(const StoredPlan& stored)
{
    int lines = 0;
    for (const char c : stored.rounds) lines += c == '\n' ? 1 : 0;
    return lines;
}

bool Applies(int people, int size, int rounds)
{
    const StoredPlan* stored = Find(people, size);
    return stored != nullptr && rounds <= StoredRounds(*stored);
}

std::optional<Plan> Build(int people, int size, int rounds, const Deadline&)
{
    const StoredPlan& stored = *Find(people, size);
    Plan plan;
    plan.people = people;
    plan.groupSizes.assign(static_cast<std::size_t>(people / size), size);
    std::vector<int> round;
    for (std::size_t i = 0; i < stored.rounds.size() && plan.RoundCount() < rounds; ++i) {
        const char c = stored.rounds[i];
        if (c == '\n') {
            plan.rounds.push_back(std::move(round));
            round.clear();
        } else if (c != ' ') {
            round.push_back((c - '0') * 10 + (stored.rounds[i + 1] - '0'));
            ++i;
        }
    }
    return plan;
}

std::string Words(int people, int size, int)
{
    return "a plan of " + std::to_string(people) + " people in groups of " + std::to_string(size) +
           " found by the local search and stored";
}

constexpr FamilyShape Shapes[] = {{30, 5, 6}, {30, 5, 2}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(StoredPlans) = {
    .name = "stored plan", .place = 190, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
