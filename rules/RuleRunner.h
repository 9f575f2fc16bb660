// One run of the rule search: the state of a plan under rules, kept move by move, and the moves
// of the search; its parts are defined in RuleSearch.cpp (the swaps and the steps), RuleTurns.cpp
// (the turns in the groups of another size), RuleTables.cpp (the tables) and RuleUnits.cpp (the
// sets kept together moved as one). Only the rule search includes it.
#pragma once

#include <atomic>
#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "plan_core/Random.h"
#include "plan_core/Rules.h"
#include "plan_core/SideBySide.h"

namespace rule_search {

using Clock = std::chrono::steady_clock;

// What a plan costs, compared in this order: the breaches of the hard rules; then the repeats;
// then the turns taken out of order in the groups of another size. No number of repeats is worth a
// breach, and the turns are kept only as far as the fewest repeats allow: a class of 13 in threes
// cannot give its group of four to four new people in round 2 without a meeting again, since four
// of the nine who were in groups of three hold two who met in round 1.
struct Cost {
    std::int64_t breaches = 0, repeats = 0, turns = 0;

    friend auto operator<=>(const Cost&, const Cost&) = default;
    Cost& operator+=(const Cost& other)
    {
        breaches += other.breaches, repeats += other.repeats, turns += other.turns;
        return *this;
    }
    friend Cost operator+(Cost a, const Cost& b) { return a += b; }
};
constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();

class RuleRunner {
public:
    RuleRunner(const PlanRules& rules, const std::vector<std::vector<int>>& sizes, std::uint64_t seed);
    // Not copied: unitOf_ points into its own ledger.
    RuleRunner(const RuleRunner&) = delete;
    RuleRunner& operator=(const RuleRunner&) = delete;

    void Search(const std::vector<PlanRound>& start, std::int64_t targetRepeats, Clock::time_point deadline,
                const SearchEnd& done);

    Cost BestCost() const { return bestCost_; }
    // The repeats of the best plan that keeps every rule but the turns, for the progress of another
    // thread; -1 before there is one.
    std::int64_t PublishedRepeats() const { return publishedRepeats_.load(std::memory_order_relaxed); }
    // The best plan's rounds as groups, in table order.
    std::vector<PlanRound> BestRounds() const;

private:
    void Publish()
    {
        if (bestCost_.breaches == 0) publishedRepeats_.store(bestCost_.repeats, std::memory_order_relaxed);
    }

    static constexpr std::int64_t StallLimit = 3000;
    static constexpr std::int64_t SwapsAStep = 2000000;
    static constexpr int WeighedBetweenClocks = 64;  // a power of two
    static constexpr std::int64_t ExchangesWeighed = 16;
    static constexpr std::size_t UnitTargets = 8;
    // The swaps made and taken back a step to weigh unit moves, each some two swaps weighed.
    static constexpr std::int64_t UnitSwapsAStep = SwapsAStep / 8;

    Cost Now() const { return {breaches_, repeats_, turns_}; }
    Bond BondOf(int a, int b) const { return bonds_[static_cast<std::size_t>(a * n_ + b)]; }
    int& Met(int a, int b) { return met_[static_cast<std::size_t>(a * n_ + b)]; }
    int& SlotOf(int r, int p) { return slotOf_[static_cast<std::size_t>(r * n_ + p)]; }
    int UnitOf(int r, int p) const { return unitOf_[r * n_ + p]; }
    // Whether a and b are of one set kept together in round r (joined where sets share a person):
    // their meetings there are forced, never a repeat, nor a meeting that makes a later one a repeat.
    bool Bound(int r, int a, int b) const { return UnitOf(r, a) >= 0 && UnitOf(r, a) == UnitOf(r, b); }
    int GroupOf(int r, int p)
    {
        return groupOfSlot_[static_cast<std::size_t>(r)][static_cast<std::size_t>(SlotOf(r, p))];
    }
    int CategoryOf(int p) const { return rules_.category.empty() ? -1 : rules_.category[static_cast<std::size_t>(p)]; }
    int& Visits(int p, int table) { return visits_[static_cast<std::size_t>(p * tableCount_ + table)]; }
    int TableOf(int r, int g) const { return tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]; }
    // With the history at tables, its visits to the tables the new rounds have, as CheckRules counts
    // them: a new visit past the allowance is a breach wherever the earlier ones were.
    void CountEarlierVisits();
    int& Held(int r, int g, int c)
    {
        return held_[(static_cast<std::size_t>(r) * static_cast<std::size_t>(tableCount_) +
                      static_cast<std::size_t>(g)) *
                         static_cast<std::size_t>(categories_) +
                     static_cast<std::size_t>(c)];
    }
    bool IsOdd(int r, int g) const
    {
        return groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)] != rules_.size;
    }
    int& Share(int r, int c) { return share_[static_cast<std::size_t>(r * categories_ + c)]; }

    // How far a count of category c in group g of round r lies outside its share.
    int Off(int r, int g, int c, int count)
    {
        const std::int64_t size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
        const std::int64_t present = present_[static_cast<std::size_t>(r)], share = Share(r, c);
        const std::int64_t least = size * share / present, most = (size * share + present - 1) / present;
        return static_cast<int>(std::max<std::int64_t>(0, least - count) + std::max<std::int64_t>(0, count - most));
    }

    // The change in breaches and repeats when a meets x in a group of round r (+1) or leaves them (-1).
    void PairChange(int r, int a, int x, int change, std::int64_t& breaches, std::int64_t& repeats);

    // Puts person at group g of round r (+1) or takes them out (-1), keeping every count.
    void Seat(int r, int p, int g, int change);

    // Person p sits at the table once more (+1) or once less (-1), the breaches counted.
    void Visit(int p, int table, int change)
    {
        if (change < 0 && Visits(p, table) > allowedVisits_) --breaches_;
        Visits(p, table) += change;
        if (change > 0 && Visits(p, table) > allowedVisits_) ++breaches_;
    }

    // The start's rounds as slots, when they have the rounds' people and sizes in some order of
    // groups; each group at the start's table for it, or where ChooseTables deals it.
    bool Place(const std::vector<PlanRound>& start);

    // The tables of the start's groups, each round's groups in the rounds as slots: as the start
    // has them, where they give no table more seats over the rounds than everyone may take there;
    // else from the start's first round in which someone sits at a table too often, dealt (Deal),
    // where that fits; else dealt from the first round. So a start seated at the tables, or at
    // them but for its last round, keeps its seats, and one in no table order with its larger
    // groups at the first tables in every round does not keep them there.
    void ChooseTables(const std::vector<std::vector<int>>& plan, std::vector<std::vector<int>>& tables) const;

    // The first round of the rounds as slots in which someone sits at a table more often than
    // allowed, the earlier plan's visits counted; the rounds' count where nobody does. Before the
    // rounds are placed.
    std::size_t FirstTooOften(const std::vector<std::vector<int>>& plan,
                              const std::vector<std::vector<int>>& tables) const;

    // Each round's groups from round `from` on, the largest first, at the tables with the most room
    // left after the rounds before (the fewest seats, without an earlier plan at the tables), the
    // first of those on a tie: the larger groups go round.
    void Deal(std::vector<std::vector<int>>& tables, std::size_t from) const;

    // Each table's seats over the rounds, each group at the table given.
    std::vector<std::int64_t> SeatsAtTables(const std::vector<std::vector<int>>& tables) const;
    // The most seats each table can have over the new rounds: everyone sitting there as often as
    // allowed, less their visits in the earlier plan. Before the rounds are placed.
    void CountTableRoom();
    bool SeatsFit(const std::vector<std::vector<int>>& tables) const;
    void CountTableSeats() { tableSeats_ = SeatsAtTables(tableOf_); }

    // Whether groups g and h of round r may exchange their tables: not where that brings one of the
    // tables more seats than everyone may take there, which no seating of people then mends. Where
    // the seats fit exactly, as with as many rounds as tables, groups of one size only.
    bool SeatsFitExchange(int r, int g, int h) const;

    void Put(int r, int p, int slot)
    {
        plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(slot)] = p;
        SlotOf(r, p) = slot;
        Seat(r, p, groupOfSlot_[static_cast<std::size_t>(r)][static_cast<std::size_t>(slot)], +1);
    }

    // Seat() counts a pair kept together as a breach undone when they meet; the breaches start at one
    // for each such pair present in a round, so that a plan that keeps them together has none.
    // Likewise each category starts as far below its share as an empty group is.
    void CountSplits();

    // Each round's sets kept together first, each in the group with the least room it fits, then
    // each place left given to the person left who costs least there; the seats in groups of
    // another size to those with the fewest turns in them so far. Each place weighs everyone left,
    // the square of the people a round: where the deadline or a stop comes first, the rounds left
    // take their people as they come, so that the search keeps its time.
    void Greedy(Clock::time_point deadline, const SearchEnd& done);

    // The sets kept together of round r (joined where they share a person), the largest first,
    // each seated in the group with the least room that it fits and nobody kept apart from its
    // people; those seated leave left. A set that fits nowhere is left to the places one by one.
    void SeatUnits(int r, std::vector<int>& left);

    // Whether someone of the set is kept apart from someone already in group g of round r.
    bool ClashesApart(int r, int g, const std::vector<int>& set) const;

    // Who of those present (in the order given) takes round r's seats in groups of another size:
    // as many as there are such seats of those with the fewest turns so far, flagged by person;
    // nothing for a round without both kinds of group.
    std::vector<char> TurnTakers(int r, std::vector<int> present, const std::vector<int>& turnsSoFar) const;

    // The change in cost if a and b of round r, in different groups, change places.
    Cost Delta(int r, int a, int b);

    void Swap(int r, int a, int b);

    // The turns in the groups of another size than asked: in each round, those seats go to the
    // people present with the fewest of them so far. Round r's threshold is the turns had by the
    // one who takes its last such seat when the fewest take them: the round keeps the rule when
    // nobody in such a group has had more and nobody in a group of the usual size fewer, and its
    // breaches are those who have. A swap in round r moves two people's turns in every later round.
    void PrepareTurns();

    int& TurnsBefore(int r, int p) { return turnsBefore_[static_cast<std::size_t>(r * n_ + p)]; }
    // Whether p, present in round r, takes part in its turns.
    [[nodiscard]] bool Rotates(int r, int p) const { return rotates_[static_cast<std::size_t>(r * n_ + p)] != 0; }
    int& Counted(int r, int c) { return counted_[static_cast<std::size_t>(r * (r + 1) / 2 + c)]; }
    int& CountedOdd(int r, int c) { return countedOdd_[static_cast<std::size_t>(r * (r + 1) / 2 + c)]; }

    // Round r's threshold and breaches from its counts, looking at the turns from low - 1 to high + 1
    // so that a count moved by one is seen.
    std::pair<int, int> RoundTurns(int r);

    // Whether person p, in a group of another size (odd) or of the usual size, breaks round r's turns.
    int TurnBreach(int r, int p, bool odd)
    {
        const int threshold = threshold_[static_cast<std::size_t>(r)];
        if (threshold < 0 || !Rotates(r, p)) return 0;
        const int had = TurnsBefore(r, p);
        return odd ? (had > threshold ? 1 : 0) : (had < threshold ? 1 : 0);
    }

    // Person p, present in round r, counted with had turns instead of with was.
    void Recount(int r, int p, int was, int had);

    // The change in the turns' breaches if into takes a seat in a group of another size in round r
    // and outOf leaves one: round r's own, and each later round's with their counts moved.
    std::int64_t TurnDelta(int r, int into, int outOf);

    // Into has taken a seat in a group of another size in round r, and outOf has left one.
    void TakeTurn(int r, int into, int outOf);

    void SetRoundTurns(int r);

    // The turns put in order round by round, from the first: while a round breaks them, the swap
    // that mends the round, of one who should take a seat in a group of another size with one who
    // should not, and costs least in breaches and repeats, unless it adds a breach or a repeat; the
    // later rounds it upsets are mended in their turn. A start from a construction knows nothing of the
    // turns, and the search mends a turn out of order only by a swap in each later round.
    void RepairTurns(Clock::time_point deadline, const SearchEnd& done);

    // Every round's counts of turns from the plan as it is.
    void RecountTurns();

    // Whether the person has a part in a breach, a repeat or a seat out of turn in round r.
    bool InConflict(int r, int p);

    // Whether the person has a part in a breach of a hard rule in round r.
    bool InBreach(int r, int p);

    // Where a step that looks at a few rounds begins: while a hard rule is broken, every other step
    // at a round with a breach, found from a random round on, so that a breach among hundreds of
    // rounds full of repeats is not left to chance; otherwise at a random round.
    int StepFrom(std::int64_t iteration);

    // The best swap that is not tabu, or that gives a new best, of someone in a breach or a repeat.
    // A step of a large plan weighs millions of swaps, a tenth of a second or more: one that the
    // deadline or a stop overtakes ends without a move, so that the search keeps its time.
    bool Step(std::int64_t iteration, Clock::time_point deadline, const SearchEnd& done);

    // The change in breaches if groups g and h of round r exchange their tables: only the visits
    // move; the groups, and so the meetings, the turns and the categories, stay as they are.
    std::int64_t TablesDelta(int r, int g, int h);

    void ExchangeTables(int r, int g, int h);

    // Whether someone in group g of round r sits at its table more often than allowed.
    bool AtTableTooOften(int r, int g);

    // Of the rounds the step weighs, the exchange of two groups' tables that seats the fewest at a
    // table too often, made when it seats fewer than now and costs less than the best swap. Where a
    // round's groups differ in size, only such an exchange moves the larger group to another
    // table. It changes no meeting: one that costs nothing would only take the place of the swap
    // that the search needs to leave a plan whose repeats no swap lowers, so none is made; and
    // one seats fewer only where one of its groups has someone at their table too often.
    bool ExchangedTables(int from, int window, const Cost& bestSwap);

    // A move of round r as pairs of people, each pair changing places in turn: a set kept together
    // carried to another group, which the swaps alone cannot do without a breach on the way.
    using Move = std::vector<std::pair<int, int>>;

    void MakeMove(int r, const Move& move);

    void UndoMove(int r, const Move& move);

    // The change in cost of a move, made and taken back: exact as each swap's counts are.
    Cost MoveDelta(int r, const Move& move);

    // The unit moves of round r, each weighed against the best move of the step so far (chosen
    // says whether that is a unit's): each set kept together with someone in a breach or a repeat
    // carried to another group that holds it, in exchange for as many there who are in no set kept
    // together, or for a set of its size; a set split over groups is gathered in a group of its
    // people, or in another, the same way. Of a round of many groups, UnitTargets others at random
    // a step; and of a round of many sets, from one at random while the step's swaps for them last.
    void WeighUnitMoves(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen);

    // The moves of one unit of round r: into the groups of its people and UnitTargets others.
    void WeighUnitMovesOf(int r, const std::vector<int>& unit, std::int64_t iteration, Cost& bestDelta, int& ties,
                          bool& chosen);

    // The moves that bring the unit into group g of round r: with those of g in no set, and, when
    // the unit is whole elsewhere, with each set of its size wholly in g.
    void WeighUnitInto(int r, const std::vector<int>& unit, int g, bool whole, std::int64_t iteration, Cost& bestDelta,
                       int& ties, bool& chosen);

    // movers_ into the group of unbound_, each exchanged with one of them: every choice of as many
    // while there are no more than ExchangesWeighed, else the best of them for a swap with the first.
    // One mover's exchange is a swap, which Step weighs already, but GatherUnits not.
    void WeighExchanges(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen);

    // trial_ weighed as Step weighs a swap: unless tabu, when it gives no new best; the best, or
    // one of the best at random, is kept in unitMove_.
    void WeighTrial(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen);

    // The categories put in their shares round by round, each group outside them mended by the
    // swap that brings it nearer and costs least, the first with no repeat and no turn out of
    // order: a start from a construction, renamed, or a greedy one knows little of the shares,
    // and the steps, each one swap weighed against a million, would mend them one a step.
    void BalanceCategories(Clock::time_point deadline, const SearchEnd& done);
    // How far group g of round r lies outside the shares of all categories.
    int OffShares(int r, int g);
    // The change in group g's distance from the shares of round r when one of category out leaves
    // it and one of category in comes (-1: no category): the categories alone.
    int ShareDelta(int r, int g, int out, int in);
    // The swap of someone in group g of round r that lowers the breaches and costs least, the first
    // found with no repeat and no turn out of order; false where none lowers them.
    bool MendShares(int r, int g);

    // The sets kept together that the start splits (a construction renamed, which cannot keep
    // them all), round by round each gathered by its best unit move where that mends a breach: a
    // start that keeps them lets the search weigh repeats from its first step, where the steps,
    // each a single move, would mend them one a step.
    void GatherUnits(Clock::time_point deadline, const SearchEnd& done);

    void MakeUnitMove(std::int64_t iteration);

    // Random swaps of people in groups of one kind, so that the turns in the groups of another
    // size, whose repair can take a swap in every later round, stay as they are.
    void Perturb();

    // The set kept together of person p in round r carried whole to group g, exchanged with as
    // many there at random who are in no set, where it is whole and g has them: a random swap
    // would split it, a breach the next steps would only mend.
    void CarryAtRandom(int r, int p, int g);

    const PlanRules& rules_;
    const int n_, rounds_;
    RandomEngine random_;
    const std::vector<Bond> bonds_;
    std::vector<std::vector<int>> partners_;  // each person's, kept together with them
    const ForcedMeetings forced_;             // each round's sets kept together, joined, and whose they are
    const int* const unitOf_;                 // forced_'s table, read at every weighed swap
    // The unit move weighed and the best so far, and what weighing them keeps between calls.
    Move trial_, unitMove_;
    int unitMoveRound_ = -1;
    std::int64_t unitSwapsLeft_ = 0;
    bool gathering_ = false;
    std::vector<int> targets_, movers_, unbound_;
    std::vector<std::size_t> pick_;
    std::vector<std::pair<Cost, int>> ranked_;
    std::vector<std::vector<int>> plan_, best_;  // each round's people, slot by slot
    std::vector<std::vector<int>> groupOfSlot_, groupStart_, groupSize_;
    std::vector<std::vector<int>> tableOf_, bestTables_;  // each round's groups' tables: free to change
    std::vector<std::int64_t> tableSeats_;                // each table's seats over the rounds
    std::vector<std::int64_t> tableRoom_;                 // and the most it can have (CountTableRoom)
    std::vector<char> tooOften_;                          // by group of the round weighed: AtTableTooOften
    std::vector<int> met_, slotOf_, visits_, held_, share_, present_;
    int tableCount_ = 0, allowedVisits_ = 0, categories_ = 0;
    // The turns in groups of another size, kept where some round has both kinds of group: each
    // round's seats in them; each person's turns before each round; by round and turns had, the
    // people present and those of them in such a group; the turns seen in each round, its threshold
    // (-1 without both kinds) and its breaches.
    bool turnsKept_ = false;
    std::vector<int> oddSeats_, turnsBefore_, counted_, countedOdd_, low_, high_, threshold_, turnBreaches_;
    std::vector<int> rotating_;  // by round: those present who take part in its turns
    std::vector<char> rotates_;  // by round and person: whether they take part
    std::vector<std::int64_t> tabuUntil_;
    std::int64_t breaches_ = 0, turns_ = 0, repeats_ = 0;
    Cost bestCost_;
    std::atomic<std::int64_t> publishedRepeats_{-1};
};

}  // namespace rule_search
