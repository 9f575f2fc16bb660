// Triple systems whose people stand in rings that turn round by round: the first round, turned,
// gives the others, so a pair is met once in all rounds exactly when the first round holds its
// difference (its kind and the steps between its people) once. A search with a bound on its steps
// looks for such a first round, or gives up and leaves the plan to the local search.
#include "designs/TripleSystems.h"

#include <array>
#include <string>
#include <vector>

#include "designs/Development.h"

namespace {

using Triple = std::array<int, 3>;

// Triples of people whose differences are all new, placed one by one; each kind of system names
// the difference of each pair, -1 for pairs that the turning meets once whatever the first round.
class FirstRoundSearch {
protected:
    FirstRoundSearch(int people, int differences, const Deadline& deadline)
        : people_(people),
          difference_(static_cast<std::size_t>(people * people), -1),
          used_(static_cast<std::size_t>(differences), false),
          placed_(static_cast<std::size_t>(people), false),
          budget_(StepLimit, deadline)
    {
    }

    void SetDifference(int a, int b, int d)
    {
        difference_[static_cast<std::size_t>(a * people_ + b)] = d;
        difference_[static_cast<std::size_t>(b * people_ + a)] = d;
    }
    int Difference(int a, int b) const { return difference_[static_cast<std::size_t>(a * people_ + b)]; }
    void Use(int d) { used_[static_cast<std::size_t>(d)] = true; }
    bool Placed(int p) const { return placed_[static_cast<std::size_t>(p)]; }

    bool Fits(const Triple& t) const
    {
        const int d[] = {Difference(t[0], t[1]), Difference(t[0], t[2]), Difference(t[1], t[2])};
        for (int i = 0; i < 3; ++i) {
            if (d[i] < 0) continue;
            if (used_[static_cast<std::size_t>(d[i])]) return false;
            for (int j = 0; j < i; ++j) {
                if (d[j] == d[i]) return false;
            }
        }
        return true;
    }

    // Marks a triple's differences used, or no longer used.
    void Mark(const Triple& t, bool on)
    {
        for (const auto& [a, b] : {std::pair{t[0], t[1]}, {t[0], t[2]}, {t[1], t[2]}}) {
            const int d = Difference(a, b);
            if (d >= 0) used_[static_cast<std::size_t>(d)] = on;
        }
    }

    // Puts a triple into the first round, or takes the last one out.
    void Place(const Triple& t, bool on)
    {
        Mark(t, on);
        for (const int p : t) placed_[static_cast<std::size_t>(p)] = on;
        if (on) {
            firstRound_.push_back(t);
        } else {
            firstRound_.pop_back();
        }
    }

    // Completes the first round with everyone below end, the first unplaced person's triple first.
    bool Fill(int end)
    {
        int first = 0;
        while (first < end && Placed(first)) ++first;
        if (first == end) return true;
        for (int b = first + 1; b < end; ++b) {
            if (Placed(b)) continue;
            for (int c = b + 1; c < end; ++c) {
                if (!Step()) return false;
                if (Placed(c) || !Fits({first, b, c})) continue;
                Place({first, b, c}, true);
                if (Fill(end)) return true;
                Place({first, b, c}, false);
                if (GaveUp()) return false;
            }
        }
        return false;
    }

    bool Step() { return budget_.Step(); }
    bool GaveUp() const { return budget_.Spent(); }
    void Restart()
    {
        firstRound_.clear();
        std::fill(used_.begin(), used_.end(), false);
        std::fill(placed_.begin(), placed_.end(), false);
    }

    std::vector<Triple> firstRound_;

private:
    // A step is a triple tried, the search's unit of work: this many take about a tenth of a second,
    // after which the local search has the time. The three families of these searches (Kirkman on
    // two rings, on three rings, nearly Kirkman on two rings) share it.
    static constexpr std::int64_t StepLimit = 20000000;

    int people_;
    std::vector<int> difference_;
    std::vector<bool> used_, placed_;
    StepBudget budget_;
};

// People 0 to q - 1 and q to 2q - 1 are two rings, turned by one a round; the one or two people from
// 2q on stay. With one, q odd, this is a Kirkman system on 2q + 1 people. With two, it is a nearly
// Kirkman one on 2q + 2: each person leaves one pair unmet, the two who stay and the pairs of one
// difference, from ring to ring when q is odd, half the ring within each ring when q is even.
class TwoRings : FirstRoundSearch {
public:
    TwoRings(int q, int stayers, const Deadline& deadline)
        : FirstRoundSearch(2 * q + stayers, 3 * q, deadline), q_(q), stayers_(stayers)
    {
        for (int a = 0; a < 2 * q; ++a) {
            for (int b = a + 1; b < 2 * q; ++b) {
                const int steps = (b - a) % q;
                if (b < q || a >= q) {
                    SetDifference(a, b, (a < q ? 0 : q) + std::min(steps, q - steps));
                } else {
                    SetDifference(a, b, 2 * q + (b - q - a + q) % q);
                }
            }
        }
    }

    std::optional<Plan> Find(int rounds)
    {
        const int unmetKinds = stayers_ == 2 && q_ % 2 == 1 ? q_ : 1;
        for (int unmet = 0; unmet < unmetKinds; ++unmet) {
            // The first stayer's triple: that person, 0 of the first ring and one of the second.
            for (int y = 0; y < q_; ++y) {
                Restart();
                LeaveUnmet(unmet);
                if (!Fits({2 * q_, 0, q_ + y})) continue;
                Place({2 * q_, 0, q_ + y}, true);
                if (stayers_ == 1 ? Fill(2 * q_) : PlaceSecondStayer()) return Turned(rounds);
                if (GaveUp()) return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    void LeaveUnmet(int unmet)
    {
        if (stayers_ == 1) return;
        if (q_ % 2 == 1) {
            Use(2 * q_ + unmet);
        } else {
            Use(q_ / 2);
            Use(q_ + q_ / 2);
        }
    }

    bool PlaceSecondStayer()
    {
        const int stayer = 2 * q_ + 1;
        for (int a = 0; a < q_; ++a) {
            for (int b = q_; b < 2 * q_; ++b) {
                if (Placed(a) || Placed(b) || !Fits({stayer, a, b})) continue;
                Place({stayer, a, b}, true);
                if (Fill(2 * q_)) return true;
                Place({stayer, a, b}, false);
                if (GaveUp()) return false;
            }
        }
        return false;
    }

    Plan Turned(int rounds) const
    {
        std::vector<int> first;
        for (const Triple& t : firstRound_) first.insert(first.end(), t.begin(), t.end());
        return Developed(2 * q_ + stayers_, std::vector<int>(firstRound_.size(), 3), first, rounds,
                         [&](int p, int r) { return TurnedOnRings(p, r, 2, q_); });
    }

    const int q_, stayers_;
};

// A Kirkman system on 3m people, m odd, in three rings of m (person i of ring h is h m + i), all
// turned by one a round. Its first round, turned, gives m rounds; each of the other (m - 1) / 2 is a
// spoke, a triple of one person from each ring, turned m times. The spokes hold (m - 1) / 2 of the
// differences between each two rings, the first round the rest and those within the rings.
class ThreeRings : FirstRoundSearch {
public:
    ThreeRings(int m, const Deadline& deadline) : FirstRoundSearch(3 * m, 6 * m, deadline), m_(m)
    {
        for (int a = 0; a < 3 * m; ++a) {
            for (int b = a + 1; b < 3 * m; ++b) {
                const int ringA = a / m, ringB = b / m, steps = (b % m - a % m + m) % m;
                if (ringA == ringB) {
                    SetDifference(a, b, ringA * m + std::min(steps, m - steps));
                } else {
                    SetDifference(a, b, 3 * m + (ringA + ringB - 1) * m + steps);
                }
            }
        }
    }

    std::optional<Plan> Find(int rounds)
    {
        // Turning one ring on its own renames the people and keeps the rest, so one spoke may be
        // 0, m, 2m; the others follow it in order.
        spokes_ = {{0, 0}};
        Mark(Spoke(0, 0), true);
        if (PlaceSpokes()) return Turned(rounds);
        return std::nullopt;
    }

private:
    Triple Spoke(int b, int c) const { return {0, m_ + b, 2 * m_ + c}; }

    bool PlaceSpokes()
    {
        if (static_cast<int>(spokes_.size()) == (m_ - 1) / 2) return Fill(3 * m_);
        for (int b = spokes_.back().first; b < m_; ++b) {
            for (int c = 0; c < m_; ++c) {
                if (!Step()) return false;
                if (std::pair{b, c} <= spokes_.back() || !Fits(Spoke(b, c))) continue;
                Mark(Spoke(b, c), true);
                spokes_.emplace_back(b, c);
                if (PlaceSpokes()) return true;
                spokes_.pop_back();
                Mark(Spoke(b, c), false);
                if (GaveUp()) return false;
            }
        }
        return false;
    }

    // The first round turned m times, then each spoke turned round the rings: one round a spoke.
    Plan Turned(int rounds) const
    {
        const auto turned = [&](int p, int r) { return TurnedOnRings(p, r, 3, m_); };
        std::vector<int> first;
        for (const Triple& t : firstRound_) first.insert(first.end(), t.begin(), t.end());
        Plan plan =
            Developed(3 * m_, std::vector<int>(static_cast<std::size_t>(m_), 3), first, std::min(rounds, m_), turned);
        for (int r = m_; r < rounds; ++r) {
            const auto& [b, c] = spokes_[static_cast<std::size_t>(r - m_)];
            std::vector<int> round;
            for (int i = 0; i < m_; ++i) {
                for (const int p : Spoke(b, c)) round.push_back(turned(p, i));
            }
            plan.rounds.push_back(std::move(round));
        }
        return plan;
    }

    const int m_;
    std::vector<std::pair<int, int>> spokes_;
};

}  // namespace

std::optional<Plan> KirkmanOnTwoRings(int people, int rounds, const Deadline& deadline)
{
    return TwoRings((people - 1) / 2, 1, deadline).Find(rounds);
}

std::optional<Plan> KirkmanOnThreeRings(int people, int rounds, const Deadline& deadline)
{
    return ThreeRings(people / 3, deadline).Find(rounds);
}

std::optional<Plan> NearlyKirkmanOnTwoRings(int people, int rounds, const Deadline& deadline)
{
    return TwoRings((people - 2) / 2, 2, deadline).Find(rounds);
}

std::string TurningRingsWords(int count, int size)
{
    return "turning " + std::string(count == 2 ? "two" : "three") + " rings of " + std::to_string(size) +
           " people by one maps to itself, found by a search for its first round";
}
