// Rounds filled group by group, each group begun with one person and its other members taken in
// ascending order among the people not yet placed who have met none of it, with the rules below that
// cut branches without losing a plan.
//
// Why the rules lose no plan. Take any plan P of the shape asked for.
//  1. The first round. Renaming the people so that one round of P is {0..s-1}, {s..2s-1}, ... gives a
//     plan again; call that round the first and its groups G_0, G_1, ...
//  2. The second round. Any round of P but the first is taken as the second. Renaming the people
//     within each G_j and renaming the G_j among themselves keeps the first round as it is, and a
//     renaming of that kind brings the second round into the form that SecondRoundMember writes:
//     each group begun by the first person not yet placed, the rest ascending, and each of them
//     (a) the first person of their G_j not yet placed, and (b) from the lowest of their G_j's
//     twins: G_a and G_b are twins while as many of each are placed and, for each k, their k-th
//     people are in one group (the group being written counts), so that swapping the two changes
//     nothing written. The G_j with nobody placed are twins, so the first person's group comes out
//     as {0, s, 2s, ..., (s-1)s}.
//     Proof: build the renaming while the groups are written, naming the people of each G_j in the
//     order in which they are placed, which gives (a). Before a group is written, let G_t hold the
//     first name not yet given (t is the lowest G_j not full) and take a group H of P's second round
//     with an unnamed person of G_t. Swapping twins changes nothing written, so they can first be
//     permuted among themselves until, of each set of twins, the ones that H meets are the lowest;
//     G_t, as full as its twins and so the lowest of them, stays in H. Each of H's people gets the
//     next name of their G_j: the one of G_t the first name not given, the others higher names,
//     since their G_j are above G_t (each of H's people is of another G_j: they met in no group of
//     the first round). So H is written begun with the first person not yet placed. And (b) holds when H takes the
//     person of G_b: a twin G_a below it, a twin before H was begun, is met by H too, and its person
//     there has a lower name, so it is already in the group, and G_a and G_b are twins no more.
//  3. The rounds after the second. With the names now fixed, the rounds are a set: list them after
//     the first two in the order of the first person's smallest partner in each (a person meets
//     different people in different rounds, so no two rounds tie; in the second it is s, and every
//     later one is above s, since person 0 has met 1..s-1 and s). So the smallest partner of person
//     0 in each round may be asked to be above the one in the round before it.
//  4. A round is a set of groups, a group a set of people: every group is written once, by the
//     person it is begun with and then its other members in ascending order, and every round once,
//     group by group, whichever person not yet placed each group is begun with (every split of the
//     people not yet placed has exactly one group that holds the person chosen).
// Pruning, each a fact that every completion of the branch would break:
//  5. A group is finished only among people who have met none of it; a group short of members
//     cannot be finished from fewer candidates than it lacks.
//  6. A person not yet placed in the round being filled must have at least s-1 people not yet placed
//     whom they have not met, or the round cannot be finished.
//  7. At the start of a round, each person p still has to meet s-1 new people in each of the rounds
//     left, all different. Each of them must be one whom p has not met and with whom p has at least
//     s-2 people in common not met by either: the other members of the group in which they will
//     meet (who cannot have met either of them before, and people only ever meet more). For person
//     0 they must also be above the smallest partner of the round before (rule 3). With fewer of
//     those than (s-1) times the rounds left, the branch has no plan.
//  8. The same for person 0 in the round being begun: once its smallest partner is c, all of
//     person 0's partners in it and in the later rounds are at least c (rule 3), so there must be
//     at least (s-1) times the rounds from this one on of those not met at or above c.
#include "searches/ExhaustiveSearch.h"
#include "plan_core/Limits.h"

#include <array>
#include <bit>
#include <vector>

namespace {

using People = std::uint64_t;  // a set of people, person p at bit p

People Bit(int p) { return People{1} << p; }
// The people 0 .. count - 1.
People FirstPeople(int count) { return count == 64 ? ~People{0} : Bit(count) - 1; }
// The people after p.
People Above(int p) { return p >= 63 ? 0 : ~((People{2} << p) - 1); }
int Count(People set) { return std::popcount(set); }
int Lowest(People set) { return std::countr_zero(set); }

class Exhaustive {
public:
    Exhaustive(int people, int size, int rounds, StepBudget& budget)
        : people_(people),
          size_(size),
          groups_(people / size),
          rounds_(rounds),
          budget_(budget),
          everyone_(FirstPeople(people)),
          plan_(static_cast<std::size_t>(people * rounds)),
          smallestPartner_(static_cast<std::size_t>(rounds), 0)
    {
        for (int p = 0; p < people_; ++p) notMet_[Index(p)] = everyone_ & ~Bit(p);
        for (int j = 0; j < groups_; ++j) firstRoundGroup_[Index(j)] = FirstPeople(size_) << (j * size_);
    }

    // Whether a plan exists; false also when the budget ran out.
    bool Run()
    {
        for (int p = 0; p < people_; ++p) At(0, p) = p;
        for (int j = 0; j < groups_; ++j) Meet(firstRoundGroup_[Index(j)]);
        if (rounds_ == 1) return true;
        return SecondRoundGroup(everyone_, 0);
    }

    Plan Found() const
    {
        Plan plan;
        plan.people = people_;
        plan.groupSizes.assign(static_cast<std::size_t>(groups_), size_);
        for (int r = 0; r < rounds_; ++r) {
            const auto first = plan_.begin() + r * people_;
            plan.rounds.emplace_back(first, first + people_);
        }
        return plan;
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    int& At(int round, int position) { return plan_[Index(round * people_ + position)]; }

    // The group's members meet one another; they had met none of one another before.
    void Meet(People group)
    {
        for (People left = group; left != 0; left &= left - 1) notMet_[Index(Lowest(left))] &= ~group;
    }
    void Unmeet(People group)
    {
        for (People left = group; left != 0; left &= left - 1) {
            const int p = Lowest(left);
            notMet_[Index(p)] |= group & ~Bit(p);
        }
    }

    // Whether G_a and G_b (a < b) are twins in the second round so far: as many of each placed,
    // their k-th members in one group for each k, so that swapping them changes nothing written.
    bool Twins(int a, int b, People free) const
    {
        const int placed = Count(firstRoundGroup_[Index(a)] & ~free);
        if (Count(firstRoundGroup_[Index(b)] & ~free) != placed) return false;
        for (int k = 0; k < placed; ++k) {
            if (secondRoundGroup_[Index(a * size_ + k)] != secondRoundGroup_[Index(b * size_ + k)]) return false;
        }
        return true;
    }

    // The second round (rule 2): the candidates are the first person not yet placed of the lowest G_j
    // of each set of twins.
    People SecondRoundChoices(People free) const
    {
        People choices = 0;
        std::array<int, 64> lowestTwins{};
        int kinds = 0;
        for (int j = 0; j < groups_; ++j) {
            const People left = free & firstRoundGroup_[Index(j)];
            if (left == 0) continue;
            bool twin = false;
            for (int k = 0; k < kinds && !twin; ++k) twin = Twins(lowestTwins[Index(k)], j, free);
            if (twin) continue;
            lowestTwins[Index(kinds++)] = j;
            choices |= left & (~left + 1);
        }
        return choices;
    }

    bool SecondRoundGroup(People free, int position)
    {
        if (free == 0) {
            smallestPartner_[1] = At(1, 1);
            return LaterRound(2);
        }
        const int first = Lowest(free);
        At(1, position) = first;
        secondRoundGroup_[Index(first)] = position / size_;
        return SecondRoundMember(free & ~Bit(first), position + 1, 1, Bit(first), notMet_[Index(first)]);
    }

    // Adds a member to the group of count people at the end of the second round, above its last
    // member; fitting are those who have met none of the group.
    bool SecondRoundMember(People free, int position, int count, People group, People fitting)
    {
        if (!budget_.Step()) return false;
        if (count == size_) {
            Meet(group);
            const bool found = SecondRoundGroup(free, position);
            Unmeet(group);
            return found;
        }
        const int last = At(1, position - 1);
        for (People left = fitting & free & Above(last) & SecondRoundChoices(free); left != 0; left &= left - 1) {
            const int next = Lowest(left);
            At(1, position) = next;
            secondRoundGroup_[Index(next)] = position / size_;
            if (SecondRoundMember(free & ~Bit(next), position + 1, count + 1, group | Bit(next),
                                  fitting & notMet_[Index(next)]))
                return true;
            if (budget_.Spent()) return false;
        }
        return false;
    }

    // Rule 7: whether everyone can still meet enough new people for the rounds from round on.
    bool EveryoneCanMeetEnough(int round) const
    {
        const int needed = (size_ - 1) * (rounds_ - round);
        for (int p = 0; p < people_; ++p) {
            People candidates = notMet_[Index(p)];
            if (p == 0) candidates &= Above(smallestPartner_[Index(round - 1)]);
            if (Count(candidates) < needed) return false;
            int meetable = 0;
            for (People left = candidates; left != 0; left &= left - 1)
                meetable += Count(notMet_[Index(p)] & notMet_[Index(Lowest(left))]) >= size_ - 2 ? 1 : 0;
            if (meetable < needed) return false;
        }
        return true;
    }

    // Begins round (the third or a later one) with person 0's group, its smallest partner above the
    // one of the round before (rule 3) and leaving person 0 enough to meet (rule 8).
    bool LaterRound(int round)
    {
        if (round == rounds_) return true;
        if (!EveryoneCanMeetEnough(round)) return false;
        const int needed = (size_ - 1) * (rounds_ - round);
        At(round, 0) = 0;
        const People free = everyone_ & ~Bit(0);
        for (People left = notMet_[0] & Above(smallestPartner_[Index(round - 1)]); Count(left) >= needed;
             left &= left - 1) {
            const int next = Lowest(left);
            smallestPartner_[Index(round)] = next;
            At(round, 1) = next;
            if (Member(round, free & ~Bit(next), 2, 2, Bit(0) | Bit(next), (left & (left - 1)) & notMet_[Index(next)]))
                return true;
            if (budget_.Spent()) return false;
        }
        return false;
    }

    // Begins the next group of round with the person not yet placed who has the fewest candidates
    // (rule 4), when each has enough (rule 6).
    bool NextGroup(int round, People free, int position)
    {
        if (free == 0) return LaterRound(round + 1);
        int chosen = -1;
        int fewest = people_;
        for (People left = free; left != 0; left &= left - 1) {
            const int p = Lowest(left);
            const int candidates = Count(notMet_[Index(p)] & free);
            if (candidates < size_ - 1) return false;
            if (candidates < fewest) {
                fewest = candidates;
                chosen = p;
            }
        }
        At(round, position) = chosen;
        return Member(round, free & ~Bit(chosen), position + 1, 1, Bit(chosen), notMet_[Index(chosen)] & free);
    }

    // Adds a member from candidates (each above the group's last member and fitting it) to the group
    // of count people at the end of round (rule 5).
    bool Member(int round, People free, int position, int count, People group, People candidates)
    {
        if (!budget_.Step()) return false;
        if (count == size_) {
            Meet(group);
            const bool found = NextGroup(round, free, position);
            Unmeet(group);
            return found;
        }
        const int missing = size_ - count;
        for (People left = candidates; Count(left) >= missing; left &= left - 1) {
            const int next = Lowest(left);
            At(round, position) = next;
            if (Member(round, free & ~Bit(next), position + 1, count + 1, group | Bit(next),
                       (left & (left - 1)) & notMet_[Index(next)]))
                return true;
            if (budget_.Spent()) return false;
        }
        return false;
    }

    const int people_, size_, groups_, rounds_;
    StepBudget& budget_;
    const People everyone_;
    std::array<People, 64> notMet_{};           // whom each person has not met
    std::array<People, 64> firstRoundGroup_{};  // G_j
    std::array<int, 64> secondRoundGroup_{};    // of each person placed in the second round, its group
    std::vector<int> plan_;                     // the rounds one after another
    std::vector<int> smallestPartner_;          // person 0's in each round
};

}  // namespace

ExhaustiveOutcome ExhaustivePlan(int people, int size, int rounds, StepBudget& budget)
{
    ExhaustiveOutcome outcome;
    if (people < 1 || people > limits::ExhaustiveMostPeople || size < 1 || people % size != 0 || rounds < 1)
        return outcome;
    const std::int64_t before = budget.Steps();
    if (size == 1) {  // alone in every round, nobody meets anybody
        outcome.kind = ExhaustiveOutcome::Found;
        outcome.plan.people = people;
        outcome.plan.groupSizes.assign(static_cast<std::size_t>(people), 1);
        std::vector<int> round(static_cast<std::size_t>(people));
        for (int p = 0; p < people; ++p) round[static_cast<std::size_t>(p)] = p;
        outcome.plan.rounds.assign(static_cast<std::size_t>(rounds), round);
        return outcome;
    }
    Exhaustive search(people, size, rounds, budget);
    if (search.Run()) {
        outcome.kind = ExhaustiveOutcome::Found;
        outcome.plan = search.Found();
    } else {
        outcome.kind = budget.Spent() ? ExhaustiveOutcome::GaveUp : ExhaustiveOutcome::NoneExists;
    }
    outcome.steps = budget.Steps() - before;
    return outcome;
}

ExhaustiveOutcome ExhaustivePlan(int people, int size, int rounds, std::int64_t stepLimit,
                                 const std::atomic<bool>* stop)
{
    StepBudget budget(stepLimit, stop);
    return ExhaustivePlan(people, size, rounds, budget);
}
