// The one check of a plan given as rounds of groups, as the planner makes it or a file holds it:
// whether it has the shape it claims, and which pairs meet more than once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan_core/Plan.h"

// The shape a plan says it has: people in groups of size, with the groups of size + 1 that
// GroupSizes(people, size) adds (with smaller, of size - 1, as RoundGroupSizes has them), for
// rounds rounds when that is said.
struct ClaimedShape {
    int people = 0;
    int size = 0;
    std::optional<int> rounds;
    bool smaller = false;
};

struct ShapeFault {
    enum Kind {
        Impossible,   // the claim itself: GroupSizes(people, size) has no answer
        WrongPeople,  // count people, not the claimed number
        WrongRounds,  // count rounds, not the claimed number
        Stranger,     // person (not one of the people) first in round, group
        LeftOut,      // person is in no group of round
        Twice,        // person is in round count times, a second time in group
        WrongSize,    // group of round has count people, which the claimed shape has no room for
        TooSmall,     // group of round has count people, fewer than 2
        SizesApart,   // without a claim: group of round has count people, more than one above the least
    } kind;
    int round = -1, group = -1;  // where, from 0; -1 for the plan as a whole
    int person = -1;
    int count = 0;
};

struct PlanCheck {
    std::vector<ShapeFault> faults;      // of the claimed counts first, then of the strangers, then round by round
    std::vector<RepeatedPair> repeated;  // ascending by pair
    std::int64_t repeats = 0;            // every meeting of a pair after its first

    bool HasShape() const { return faults.empty(); }
};

// Checks rounds of groups of the people 0 to people - 1; other numbers are strangers, each reported
// once and left out of the pairs. With a claim, every round must have exactly the claimed sizes;
// without one, each round splits everyone once into groups of at least 2 whose sizes differ by one
// at most.
PlanCheck CheckPlan(int people, const std::vector<PlanRound>& rounds, const std::optional<ClaimedShape>& claimed);

// The pairs that meet more than once, and how often; people outside 0 to people - 1 are skipped.
std::vector<RepeatedPair> RepeatedPairsOf(int people, const std::vector<PlanRound>& rounds);

struct PlanRules;

// A rule that a plan's rounds break (planning/Rules.h), with the people and the round.
struct RuleFault {
    enum Kind {
        AbsentPlaced,  // person sits out round, but is in group
        LeftOut,       // person is present in round, but in no group
        Twice,         // person is in round more than once, a second time in group
        Stranger,      // person, not one of the people, is in group of round
        WrongSizes,    // group of round has count people: not the sizes for those present (-1: none fit)
        Apart,         // person and other, kept apart, share group of round
        Split,         // person and other, kept together and both present, are apart in round
        SameTable,     // person sits at table group in round for the count-th time, more than allowed
        Unbalanced,    // group of round holds count people of category other, outside its share
        OddAgain,      // person is in group, of another size than asked, of round for the count-th
                       // time, while other, present with fewer such turns, is in a group of the size
    } kind;
    int round = -1, group = -1;  // from 0, of the new rounds
    int person = -1, other = -1;
    int count = 0;
};

// Every rule the rounds break, round by round: the shape first (who is present, the sizes), then
// the pairs, the tables and the categories.
std::vector<RuleFault> CheckRules(const PlanRules& rules, const std::vector<PlanRound>& rounds);
// Of the broken rules, the hard ones, which no plan shown may break: all but the turns in the
// groups of another size, which give way to the others (the plan says so).
std::vector<RuleFault> HardRulesBroken(const std::vector<RuleFault>& broken);

// The plan's rounds as groups, each round's groups in the order of their first people: as people
// read them, whatever sizes the groups have.
std::vector<PlanRound> RoundsOfGroups(const Plan& plan);
