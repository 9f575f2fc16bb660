// Resolvable designs in fours on 4n people from a resolvable transversal design TD(4, n) with its groups filled.
#include <memory>
#include <string>
#include <vector>

#include "designs/FiniteField.h"
#include "families/Constructions.h"
#include "families/Families.h"
#include "plan_core/Limits.h"

namespace {

constexpr int Size = 4, MostPeople = limits::MostPeople;

// The ring R = GF(q_1) x ... x GF(q_t) for the prime powers q_i of n, its elements in mixed radix.
// With every q_i at least 4, the elements i = (i, ..., i) for i < 4 differ by units.
class ProductRing {
public:
    explicit ProductRing(int n)
    {
        for (int p = 2, rest = n; rest > 1; ++p) {
            int q = 1;
            for (; rest % p == 0; rest /= p) q *= p;
            if (q > 1) fields_.push_back(std::make_unique<FiniteField>(q));
        }
    }

    // Whether every field has room for four distinct elements.
    bool Wide() const
    {
        for (const auto& field : fields_) {
            if (field->Order() < Size) return false;
        }
        return true;
    }

    // a i + c, for i < 4 taken as the element (i, ..., i).
    int MultiplyAdd(int i, int a, int c) const
    {
        int result = 0, place = 1;
        for (const auto& field : fields_) {
            const int q = field->Order();
            const int digit = field->Add(field->Multiply(i, a / place % q), c / place % q);
            result += digit * place;
            place *= q;
        }
        return result;
    }

private:
    std::vector<std::unique_ptr<FiniteField>> fields_;
};

// People (i, x), i < 4, x in R, as i n + x. Round r of the transversal design, r in R: the groups
// {(i, i r + c) : i < 4} for c in R; (i, x) and (j, y), i != j, meet in the round with
// (j - i) r = y - x, once, as j - i is a unit; those of one i never meet there. The n people of
// each i then take a resolvable design in fours on n people, all four at once, (n - 1) / 3 rounds
// more: n + (n - 1) / 3 = (4n - 1) / 3 rounds, everyone meeting everyone once.
Plan Filled(const ProductRing& ring, int n, const Plan& filling, int rounds)
{
    Plan plan;
    plan.people = Size * n;
    plan.groupSizes.assign(static_cast<std::size_t>(n), Size);
    for (int r = 0; r < n && plan.RoundCount() < rounds; ++r) {
        std::vector<int> round;
        for (int c = 0; c < n; ++c) {
            for (int i = 0; i < Size; ++i) round.push_back(i * n + ring.MultiplyAdd(i, r, c));
        }
        plan.rounds.push_back(std::move(round));
    }
    for (std::size_t f = 0; f < filling.rounds.size() && plan.RoundCount() < rounds; ++f) {
        std::vector<int> round;
        for (int i = 0; i < Size; ++i) {
            for (const int x : filling.rounds[f]) round.push_back(i * n + x);
        }
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

int GroupOrder(int people) { return people / Size; }

bool Applies(int people, int size, int)
{
    return size == Size && people <= MostPeople && people % 48 == 16 && ProductRing(GroupOrder(people)).Wide();
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const int n = GroupOrder(people);
    const auto filling = Construct(n, Size, (n - 1) / 3, deadline);
    if (!filling) return std::nullopt;
    return Filled(ProductRing(n), n, filling->plan, rounds);
}

std::string Words(int people, int, int)
{
    const std::string n = std::to_string(GroupOrder(people));
    return "a resolvable transversal design TD(4, " + n + ") over a product of fields, its four groups of " + n +
           " filled with a resolvable design in fours on " + n + " people";
}

constexpr FamilyShape Shapes[] = {{208, 4, 69}, {64, 4, 21}, {112, 4, 37}, {160, 4, 53}, {208, 4, 60}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(FilledTransversal) = {.name = "filled transversal design",
                                                  .place = 150,
                                                  .applies = Applies,
                                                  .build = Build,
                                                  .words = Words,
                                                  .shapes = Shapes};
