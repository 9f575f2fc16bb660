// Nearly Kirkman triple systems from 18 to 150 people on turning rings, the first rounds an exact cover.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designs/Development.h"
#include "designs/ExactCover.h"
#include "families/Families.h"

namespace {

// The exact-cover search's rows, people^3 / 6 of them, take 34 MB at 150 people, and above 150 the
// search slows (13 s at 192). It restarts with another seed after a budget of triples; from 18 to
// 150 people none needs more than 6 restarts, and 20 take about two seconds at 150.
constexpr int MostPeople = 150;
constexpr std::int64_t StepsPerRestart = 20000;
constexpr int Restarts = 20;

// The people stand on 2b rings of m (person i of ring h is h m + i), turned by one a round, and the two
// who stay are 2bm and 2bm + 1; each of b first rounds, turned m times, gives m rounds, b m = people /
// 2 - 1 in all. Two rings (b = 1) serve every size but 18, for which the search proves that two rings
// of 8 have no such system and four rings of 4 are used.
struct Rings {
    int people = 0, firstRounds = 0, size = 0;

    int Count() const { return 2 * firstRounds; }
    int FirstStayer() const { return Count() * size; }
};

Rings RingsFor(int people)
{
    const int rounds = people / 2 - 1;
    const int firstRounds = people == 18 ? 2 : 1;
    return {people, firstRounds, rounds / firstRounds};
}

// The kind of a pair of people: the turning moves a pair to pairs of its kind only, so everyone meets
// once in all rounds exactly when the first rounds hold each kind once. A pair within a ring is known
// by the ring and how many steps apart the two stand, either way; a pair across two rings by the rings
// and the steps from the first to the second; a pair with a stayer by the stayer and the ring. The
// pairs never met are of no kind: the two stayers, and a perfect matching that the turning keeps, half
// a ring apart within each ring when m is even, no steps apart from ring 2i to ring 2i + 1 when odd.
class PairKinds {
public:
    explicit PairKinds(const Rings& rings) : people_(rings.people), kind_(Square(rings.people), -1)
    {
        const int m = rings.size, count = rings.Count(), stayer = rings.FirstStayer();
        const int withinKinds = count * (m / 2 + 1), acrossKinds = count * count * m;
        std::vector<int> compact(static_cast<std::size_t>(withinKinds + acrossKinds + 2 * count), -1);
        for (int a = 0; a < people_; ++a) {
            for (int b = a + 1; b < people_; ++b) {
                int raw = -1;
                if (b >= stayer) {
                    if (a < stayer) raw = withinKinds + acrossKinds + (b - stayer) * count + a / m;
                } else if (a / m == b / m) {
                    const int steps = (b - a) % m, apart = std::min(steps, m - steps);
                    if (2 * apart != m) raw = a / m * (m / 2 + 1) + apart;
                } else {
                    const int first = a / m, second = b / m, steps = ((b - a) % m + m) % m;
                    if (m % 2 == 0 || steps != 0 || first % 2 == 1 || second != first + 1)
                        raw = withinKinds + (first * count + second) * m + steps;
                }
                if (raw < 0) continue;
                int& kind = compact[static_cast<std::size_t>(raw)];
                if (kind < 0) kind = count_++;
                kind_[At(a, b)] = kind_[At(b, a)] = kind;
            }
        }
    }

    int Count() const { return count_; }
    int Of(int a, int b) const { return kind_[At(a, b)]; }

private:
    static std::size_t Square(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }
    std::size_t At(int a, int b) const
    {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(people_) + static_cast<std::size_t>(b);
    }

    int people_, count_ = 0;
    std::vector<int> kind_;
};

// The exact cover: an item for each person in each first round and one for each kind; a row for each
// triple of a first round whose three pairs are of three different kinds. Turning a first round as a
// whole gives the same rounds, so in the first the first stayer's lower partner is at the start of
// its ring.
ExactCover FirstRoundsCover(const Rings& rings, const PairKinds& kinds)
{
    const int people = rings.people, stayer = rings.FirstStayer();
    ExactCover cover(rings.firstRounds * people + kinds.Count(), 6);
    cover.ReserveRows(static_cast<std::size_t>(rings.firstRounds) * static_cast<std::size_t>(people) *
                      static_cast<std::size_t>(people) * static_cast<std::size_t>(people) / 6);
    for (int round = 0; round < rings.firstRounds; ++round) {
        const int person = round * people, kind = rings.firstRounds * people;
        for (int a = 0; a < people; ++a) {
            for (int b = a + 1; b < people; ++b) {
                const int ab = kinds.Of(a, b);
                if (ab < 0) continue;
                for (int c = b + 1; c < people; ++c) {
                    const int ac = kinds.Of(a, c), bc = kinds.Of(b, c);
                    if (ac < 0 || bc < 0 || ab == ac || ab == bc || ac == bc) continue;
                    if (round == 0 && c == stayer && a % rings.size != 0) continue;
                    const std::array row = {person + a, person + b, person + c, kind + ab, kind + ac, kind + bc};
                    cover.AddRow(row);
                }
            }
        }
    }
    return cover;
}

// Each restart begins with another seed and tries a budget of triples: the search finds the first
// rounds within some thousands or wanders off, and a restart ends the wandering.
std::optional<std::vector<std::vector<int>>> FirstRounds(const Rings& rings, const Deadline& deadline)
{
    const PairKinds kinds(rings);
    if (kinds.Count() != rings.firstRounds * rings.people) return std::nullopt;  // a shape without a system
    ExactCover cover = FirstRoundsCover(rings, kinds);
    std::vector<int> rows;
    for (int restart = 0; restart < Restarts; ++restart) {
        StepBudget budget(StepsPerRestart, deadline);
        const auto outcome = cover.Solve(static_cast<std::uint64_t>(restart), budget, rows);
        if (outcome == ExactCover::Outcome::NoneExists) return std::nullopt;
        if (outcome == ExactCover::Outcome::GaveUp) {
            if (deadline.Passed()) return std::nullopt;
            continue;
        }
        std::vector<std::vector<int>> firstRounds(static_cast<std::size_t>(rings.firstRounds));
        for (const int row : rows) {
            const std::vector<int> items = cover.RowItems(row);
            auto& round = firstRounds[static_cast<std::size_t>(items[0] / rings.people)];
            for (int k = 0; k < 3; ++k) round.push_back(items[static_cast<std::size_t>(k)] % rings.people);
        }
        return firstRounds;
    }
    return std::nullopt;
}

Plan Turned(const Rings& rings, const std::vector<std::vector<int>>& firstRounds, int rounds)
{
    Plan plan;
    plan.people = rings.people;
    plan.groupSizes.assign(static_cast<std::size_t>(rings.people / 3), 3);
    for (const auto& first : firstRounds) {
        const int these = std::min(rings.size, rounds - plan.RoundCount());
        const Plan turned = Developed(rings.people, plan.groupSizes, first, these,
                                      [&](int p, int r) { return TurnedOnRings(p, r, rings.Count(), rings.size); });
        plan.rounds.insert(plan.rounds.end(), turned.rounds.begin(), turned.rounds.end());
    }
    return plan;
}

bool Applies(int people, int size, int) { return size == 3 && people % 6 == 0 && people >= 18 && people <= MostPeople; }

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const Rings rings = RingsFor(people);
    const auto firstRounds = FirstRounds(rings, deadline);
    if (!firstRounds) return std::nullopt;
    return Turned(rings, *firstRounds, rounds);
}

std::string Words(int people, int, int)
{
    const Rings rings = RingsFor(people);
    const std::string count = rings.Count() == 2 ? "two" : "four";
    const std::string firsts = rings.firstRounds == 1 ? "its first round" : "its two first rounds";
    return "a nearly Kirkman triple system (everyone meets all but one) that turning " + count + " rings of " +
           std::to_string(rings.size) + " people by one, about two who stay, maps to itself, " + firsts +
           " found by an exact-cover search";
}

constexpr FamilyShape Shapes[] = {{18, 3, 8}, {18, 3, 6}, {42, 3, 20}, {60, 3, 29}, {60, 3, 2}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(NearlyKirkmanCover) = {.name = "nearly Kirkman by exact cover",
                                                   .place = 110,
                                                   .applies = Applies,
                                                   .build = Build,
                                                   .words = Words,
                                                   .shapes = Shapes};
