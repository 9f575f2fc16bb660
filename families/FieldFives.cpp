// Resolvable designs in fives on 4q + 1 people, q = 1 (mod 5) an odd prime power, from one round moved over GF(q).
#include <array>
#include <string>
#include <vector>

#include "designs/Development.h"
#include "designs/FiniteField.h"
#include "families/Families.h"
#include "plan_core/Limits.h"

namespace {

constexpr int Size = 5, Rings = Size - 1;
constexpr int MostPeople = limits::MostPeople, MostBaseGroups = 4;

// Person (x, j) of GF(q) x Z4 is j q + x; the one who stays is 4q.
int Person(int x, int ring, int q) { return ring % Rings * q + x; }

// b base groups of five (a, j) of GF(q) x Z4, b = 2^e for 2^e the power of two in q - 1, and S the
// subgroup of the (5b)-th powers, of index c = 5b: the 5b members of the base groups lie in the c
// cosets of S, one in each. The first round holds the stayer with the four zeros and, for s in S
// and h in Z4, each base group times s with h added to its rings: as the members times S are every
// nonzero element once, that is everyone once. An ordered pair (a, j), (a', j') of a base group
// gives the differences (s (a' - a), j' - j), a whole coset of S in one ring difference; when the
// pairs give each coset in each ring difference once, the translates over the field meet every two
// people of different elements once, and the stayer's group meets the rest. -1 is not in S (b is
// chosen so), or else a pair and its reverse would give one coset twice in the ring difference 0 or
// 2; so in characteristic 2 there is no such round.
class BaseGroupSearch {
public:
    BaseGroupSearch(const FiniteField& field, int baseGroups, const Deadline& deadline)
        : field_(field),
          groups_(baseGroups),
          cosets_(Size * baseGroups),
          cosetSize_((field.Order() - 1) / cosets_),
          used_(static_cast<std::size_t>(cosets_ * Rings), false),
          taken_(static_cast<std::size_t>(cosets_), false),
          budget_(StepLimit, deadline)
    {
    }

    bool Find() { return NextGroup(0); }

    std::vector<int> FirstRound() const
    {
        const int q = field_.Order();
        std::vector<int> round = {Rings * q};
        for (int j = 0; j < Rings; ++j) round.push_back(Person(0, j, q));
        for (int i = 0; i < cosetSize_; ++i) {
            const int s = field_.Power(cosets_ * i);
            for (int g = 0; g < groups_; ++g) {
                const std::array<Member, Size>& group = chosen_[static_cast<std::size_t>(g)];
                for (int h = 0; h < Rings; ++h) {
                    for (const Member& m : group) round.push_back(Person(field_.Multiply(s, m.a), m.ring + h, q));
                }
            }
        }
        return round;
    }

private:
    struct Member {
        int a, ring;
    };

    // A step is a member tried: this many take about a tenth of a second.
    static constexpr std::int64_t StepLimit = 5000000;

    std::size_t Class(const Member& from, const Member& to) const
    {
        const int coset = field_.Log(field_.Subtract(to.a, from.a)) % cosets_;
        return static_cast<std::size_t>(coset * Rings + ((to.ring - from.ring) % Rings + Rings) % Rings);
    }

    // Adds m to the group when its classes with the members so far are all new and distinct.
    bool Join(std::array<Member, Size>& group, int size, const Member& m)
    {
        std::array<std::size_t, 2 * Size> classes{};
        std::size_t count = 0;
        for (int i = 0; i < size; ++i) {
            classes[count++] = Class(group[static_cast<std::size_t>(i)], m);
            classes[count++] = Class(m, group[static_cast<std::size_t>(i)]);
        }
        for (std::size_t c = 0; c < count; ++c) {
            if (used_[classes[c]]) return false;
            for (std::size_t d = 0; d < c; ++d) {
                if (classes[d] == classes[c]) return false;
            }
        }
        for (std::size_t c = 0; c < count; ++c) used_[classes[c]] = true;
        group[static_cast<std::size_t>(size)] = m;
        return true;
    }
    void Leave(const std::array<Member, Size>& group, int size)
    {
        const Member& m = group[static_cast<std::size_t>(size)];
        for (int i = 0; i < size; ++i) {
            used_[Class(group[static_cast<std::size_t>(i)], m)] = false;
            used_[Class(m, group[static_cast<std::size_t>(i)])] = false;
        }
    }

    // Begins group g with the least coset not yet taken, its member the coset's first element at
    // ring 0: a group times an element of S, or with its rings turned, gives the same round.
    bool NextGroup(int g)
    {
        if (g == groups_) return true;
        int coset = 0;
        while (taken_[static_cast<std::size_t>(coset)]) ++coset;
        taken_[static_cast<std::size_t>(coset)] = true;
        std::array<Member, Size>& group = chosen_[static_cast<std::size_t>(g)];
        Join(group, 0, {field_.Power(coset), 0});
        if (Extend(g, 1, coset)) return true;
        taken_[static_cast<std::size_t>(coset)] = false;
        return false;
    }

    bool Extend(int g, int size, int lastCoset)
    {
        if (size == Size) return NextGroup(g + 1);
        std::array<Member, Size>& group = chosen_[static_cast<std::size_t>(g)];
        for (int coset = lastCoset + 1; coset < cosets_; ++coset) {
            if (taken_[static_cast<std::size_t>(coset)]) continue;
            taken_[static_cast<std::size_t>(coset)] = true;
            for (int i = 0; i < cosetSize_; ++i) {
                for (int ring = 0; ring < Rings; ++ring) {
                    if (!budget_.Step()) return false;
                    if (!Join(group, size, {field_.Power(coset + cosets_ * i), ring})) continue;
                    if (Extend(g, size + 1, coset)) return true;
                    Leave(group, size);
                    if (budget_.Spent()) return false;
                }
            }
            taken_[static_cast<std::size_t>(coset)] = false;
        }
        return false;
    }

    const FiniteField& field_;
    const int groups_, cosets_, cosetSize_;
    std::vector<bool> used_;   // coset * Rings + ring difference
    std::vector<bool> taken_;  // the cosets that hold a member
    std::array<std::array<Member, Size>, MostBaseGroups> chosen_{};
    StepBudget budget_;
};

int FieldOrder(int people) { return (people - 1) / Rings; }

// The power of two in q - 1.
int BaseGroups(int q)
{
    int b = 1;
    while ((q - 1) % (2 * b) == 0) b *= 2;
    return b;
}

bool Applies(int people, int size, int)
{
    // Whether a resolvable design in fives on 45 people exists is not known; this is no place to look.
    if (size != Size || people > MostPeople || people % 20 != 5 || people == 45) return false;
    const int q = FieldOrder(people);
    return q % 2 == 1 && q % Size == 1 && PrimePower(q).has_value() && BaseGroups(q) <= MostBaseGroups;
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const FiniteField field(FieldOrder(people));
    BaseGroupSearch search(field, BaseGroups(field.Order()), deadline);
    if (!search.Find()) return std::nullopt;
    const int q = field.Order();
    return Developed(people, std::vector<int>(static_cast<std::size_t>(people / Size), Size), search.FirstRound(),
                     rounds, [&](int person, int steps) {
                         if (person == Rings * q) return person;
                         return person / q * q + field.Add(person % q, steps);
                     });
}

std::string Words(int people, int, int)
{
    const int q = FieldOrder(people);
    const std::string field = "GF(" + std::to_string(q) + ")";
    return "a resolvable design in fives: one round on " + field + " x Z4 and one more person, translated over " +
           field + ", its groups " + std::to_string(BaseGroups(q)) + " base groups times the " +
           std::to_string(Size * BaseGroups(q)) + "th powers, found by a search";
}

constexpr FamilyShape Shapes[] = {{125, 5, 31}, {285, 5, 71}, {285, 5, 4}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(FieldFives) = {
    .name = "fives over a field", .place = 160, .applies = Applies, .build = Build, .words = Words, .shapes = Shapes};
