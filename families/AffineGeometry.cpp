// The lines of the affine geometry AG(n, q) over GF(q): q^n people in groups of a prime power q,
// a round for each direction, (q^n - 1) / (q - 1) rounds.
#include <string>
#include <vector>

#include "designs/FiniteField.h"
#include "families/Families.h"

namespace {

// The fields that the geometries are built over: tables of q * q entries.
constexpr int MostFieldOrder = 64;

// The points of GF(q)^n as numbers in base q; each direction (a nonzero vector whose first nonzero
// coordinate is 1) gives a round: the lines along it.
Plan AffineLines(const FiniteField& field, int n, int rounds)
{
    const int q = field.Order();
    int people = 1;
    for (int i = 0; i < n; ++i) people *= q;
    const auto coordinates = [&](int point) {
        std::vector<int> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i, point /= q) x[static_cast<std::size_t>(i)] = point % q;
        return x;
    };
    const auto number = [&](const std::vector<int>& x) {
        int point = 0;
        for (int i = n - 1; i >= 0; --i) point = point * q + x[static_cast<std::size_t>(i)];
        return point;
    };
    Plan plan;
    plan.people = people;
    plan.groupSizes.assign(static_cast<std::size_t>(people / q), q);
    for (int direction = 1; direction < people && plan.RoundCount() < rounds; ++direction) {
        const std::vector<int> d = coordinates(direction);
        int lead = n - 1;
        while (d[static_cast<std::size_t>(lead)] == 0) --lead;
        if (d[static_cast<std::size_t>(lead)] != 1) continue;  // one vector for each direction
        std::vector<int> round;
        std::vector<bool> placed(static_cast<std::size_t>(people), false);
        for (int start = 0; start < people; ++start) {
            if (placed[static_cast<std::size_t>(start)]) continue;
            const std::vector<int> p = coordinates(start);
            for (int t = 0; t < q; ++t) {
                std::vector<int> x(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i)
                    x[static_cast<std::size_t>(i)] =
                        field.Add(p[static_cast<std::size_t>(i)], field.Multiply(t, d[static_cast<std::size_t>(i)]));
                const int point = number(x);
                placed[static_cast<std::size_t>(point)] = true;
                round.push_back(point);
            }
        }
        plan.rounds.push_back(round);
    }
    return plan;
}

int Dimension(int people, int size)
{
    int n = 0;
    for (long points = 1; points < people; points *= size) ++n;
    return n;
}

bool Applies(int people, int size, int)
{
    if (!PrimePower(size) || size > MostFieldOrder) return false;
    long points = 1;
    for (int n = Dimension(people, size); n > 0; --n) points *= size;
    return points == people && Dimension(people, size) >= 2;
}

std::optional<Plan> Build(int people, int size, int rounds, const Deadline&)
{
    return AffineLines(FiniteField(size), Dimension(people, size), rounds);
}

std::string Words(int people, int size, int)
{
    const std::string q = std::to_string(size);
    return "the lines of the affine geometry AG(" + std::to_string(Dimension(people, size)) + ", " + q +
           ") over the field GF(" + q + ")";
}

constexpr FamilyShape Shapes[] = {{9, 3, 4}, {27, 3, 13}, {64, 4, 21}, {125, 5, 31}, {256, 16, 17}, {49, 7, 3}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(AffineGeometry) = {
    .name = "affine geometry", .place = 20, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
