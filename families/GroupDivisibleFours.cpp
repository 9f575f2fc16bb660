// Resolvable group divisible designs in fours on 3u people, the pairs never met u disjoint groups of three.
#include <array>
#include <string>
#include <vector>

#include "designs/Development.h"
#include "families/Families.h"

namespace {

constexpr int Size = 4, Rings = 3;
// 72 people are not found within the search's steps, so the family stops at 60.
constexpr int MostPeople = 60;

// Everyone meets everyone once but the two others of their own little group of three: 24 people in
// fours for 7 rounds, 36 for 11, 48 for 15, 60 for 19. The people: Z_m x Z3 (person (x, j) is j m + x, m = u - 1) and
// three who stay, 3m + h for h in Z3; the little groups are {x} x Z3 and the three who stay. Round r is the first round
// with x moved on by r. The first round is also kept by the symmetry (x, j) -> (x, j + 1) that moves stayer h to h + 1:
// it holds, for each h, stayer h with F + (0, h), F = {(0, 0), (b, 1), (c, 2)} one of each ring, and B + (0, h) for
// each of (m - 3) / 4 base groups B of four. Each pair of people is then met once exactly when the differences of F and
// of the base groups, (y - x, k - j) for each ordered pair (x, j), (y, k), hold each (d, e) with d nonzero once (the
// pairs with d = 0 are the little groups), and F and the base groups hold each x of Z_m once (so that the round holds
// everyone).
class RotatedRoundSearch {
public:
    RotatedRoundSearch(int m, const Deadline& deadline)
        : m_(m),
          used_(static_cast<std::size_t>(Rings * m), false),
          taken_(static_cast<std::size_t>(m), false),
          budget_(StepLimit, deadline)
    {
        baseGroups_.reserve(static_cast<std::size_t>(m / Size + 1));  // the groups stay put while being built
    }

    bool Find()
    {
        taken_[0] = true;
        for (int b = 1; b < m_; ++b) {
            for (int c = 1; c < m_; ++c) {
                if (b == c) continue;
                const Point f[] = {{0, 0}, {b, 1}, {c, 2}};
                if (!Mark(f, true)) continue;
                taken_[static_cast<std::size_t>(b)] = taken_[static_cast<std::size_t>(c)] = true;
                if (NextBaseGroup()) {
                    stayersGroup_ = {f[0], f[1], f[2]};
                    return true;
                }
                taken_[static_cast<std::size_t>(b)] = taken_[static_cast<std::size_t>(c)] = false;
                Mark(f, false);
                if (budget_.Spent()) return false;
            }
        }
        return false;
    }

    std::vector<int> FirstRound() const
    {
        std::vector<int> round;
        for (int h = 0; h < Rings; ++h) {
            round.push_back(Rings * m_ + h);
            for (const Point& p : stayersGroup_) round.push_back(Person(p, h));
        }
        for (const std::array<Point, Size>& group : baseGroups_) {
            for (int h = 0; h < Rings; ++h) {
                for (const Point& p : group) round.push_back(Person(p, h));
            }
        }
        return round;
    }

private:
    struct Point {
        int x, ring;
    };

    // A step is a member of a base group tried: this many take about a tenth of a second.
    static constexpr std::int64_t StepLimit = 20000000;

    int Person(const Point& p, int turn) const { return (p.ring + turn) % Rings * m_ + p.x; }

    std::size_t Difference(const Point& from, const Point& to) const
    {
        const int d = (to.x - from.x + m_) % m_, e = (to.ring - from.ring + Rings) % Rings;
        return static_cast<std::size_t>((d - 1) * Rings + e);  // d is nonzero: the x differ
    }

    // Marks the differences of the stayers' group F as used, when all are distinct (or frees them).
    bool Mark(const Point* f, bool on)
    {
        std::array<std::size_t, 6> ds{};
        std::size_t count = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i != j) ds[count++] = Difference(f[i], f[j]);
            }
        }
        for (std::size_t i = 0; on && i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (ds[j] == ds[i]) return false;
            }
        }
        for (const std::size_t d : ds) used_[d] = on;
        return true;
    }

    // The differences of p with the members so far of the group, when all are new and distinct.
    bool Join(std::array<Point, Size>& group, int size, const Point& p)
    {
        std::array<std::size_t, 2 * Size> ds{};
        std::size_t count = 0;
        for (int i = 0; i < size; ++i) {
            ds[count++] = Difference(group[static_cast<std::size_t>(i)], p);
            ds[count++] = Difference(p, group[static_cast<std::size_t>(i)]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (used_[ds[i]]) return false;
            for (std::size_t j = 0; j < i; ++j) {
                if (ds[j] == ds[i]) return false;
            }
        }
        for (std::size_t i = 0; i < count; ++i) used_[ds[i]] = true;
        group[static_cast<std::size_t>(size)] = p;
        taken_[static_cast<std::size_t>(p.x)] = true;
        return true;
    }
    void Leave(std::array<Point, Size>& group, int size)
    {
        const Point& p = group[static_cast<std::size_t>(size)];
        taken_[static_cast<std::size_t>(p.x)] = false;
        for (int i = 0; i < size; ++i) {
            used_[Difference(group[static_cast<std::size_t>(i)], p)] = false;
            used_[Difference(p, group[static_cast<std::size_t>(i)])] = false;
        }
    }

    // Begins the base group of the least x not yet taken, at ring 0 (the turn of the rings does not
    // change the round).
    bool NextBaseGroup()
    {
        int first = 0;
        while (first < m_ && taken_[static_cast<std::size_t>(first)]) ++first;
        if (first == m_) return true;
        baseGroups_.emplace_back();
        std::array<Point, Size>& group = baseGroups_.back();
        Join(group, 0, {first, 0});
        if (Extend(1, first)) return true;
        Leave(group, 0);
        baseGroups_.pop_back();
        return false;
    }

    bool Extend(int size, int last)
    {
        std::array<Point, Size>& group = baseGroups_.back();
        if (size == Size) return NextBaseGroup();
        for (int x = last + 1; x < m_; ++x) {
            if (taken_[static_cast<std::size_t>(x)]) continue;
            for (int ring = 0; ring < Rings; ++ring) {
                if (!budget_.Step()) return false;
                if (!Join(group, size, {x, ring})) continue;
                if (Extend(size + 1, x)) return true;
                Leave(baseGroups_.back(), size);
                if (budget_.Spent()) return false;
            }
        }
        return false;
    }

    const int m_;
    std::vector<bool> used_;   // the differences (d, e) held, at (d - 1) * 3 + e
    std::vector<bool> taken_;  // the x held by F and the base groups
    std::array<Point, 3> stayersGroup_{};
    std::vector<std::array<Point, Size>> baseGroups_;
    StepBudget budget_;
};

bool Applies(int people, int size, int)
{
    return size == Size && people <= MostPeople && people % 12 == 0 && people >= 24;
}

std::optional<Plan> Build(int people, int, int rounds, const Deadline& deadline)
{
    const int m = people / Rings - 1;
    RotatedRoundSearch search(m, deadline);
    if (!search.Find()) return std::nullopt;
    return Developed(people, std::vector<int>(static_cast<std::size_t>(people / Size), Size), search.FirstRound(),
                     rounds, [&](int person, int steps) { return TurnedOnRings(person, steps, Rings, m); });
}

std::string Words(int people, int, int)
{
    return "a resolvable group divisible design in fours (everyone meets all but the two others of their own group of "
           "three) on three rings of " +
           std::to_string(people / Rings - 1) +
           " and three who stay, turned by one a round, whose first round turning the rings also keeps, found by a "
           "search";
}

constexpr FamilyShape Shapes[] = {{24, 4, 7}, {36, 4, 11}, {48, 4, 15}, {60, 4, 19}, {36, 4, 5}};

}  // namespace

SCHOOLGIRLS_REGISTER_FAMILY(GroupDivisibleFours) = {.name = "resolvable group divisible design",
                                                    .place = 210,
                                                    .applies = Applies,
                                                    .build = Build,
                                                    .words = Words,
                                                    .shapes = Shapes};
