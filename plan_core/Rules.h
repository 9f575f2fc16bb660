// The rules a plan may be asked to keep beside its meetings: who is present in each round and the
// sizes of its groups, people kept apart or together, the rounds played before, tables and
// categories balanced in every group; and the plans that keep them, whose rounds may differ in size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan_core/PlanCheck.h"

// The sizes of one round's groups for the people present: groups of size with the fewest of
// size + 1 (Plan's GroupSizes), or with smaller, the fewest of size - 1; nothing when neither fits.
std::optional<std::vector<int>> RoundGroupSizes(int present, int size, bool smaller);

struct PlanRules {
    int people = 0;      // the people 0 to people - 1
    int size = 0;        // the group size asked for
    int rounds = 0;      // the new rounds, after the history
    int firstRound = 1;  // the number the first new round is shown with: on from the history's last
    bool smaller = false;
    std::vector<std::vector<int>> absent;    // absent[r]: who sits out new round r; may be shorter than rounds
    std::vector<std::vector<int>> apart;     // no two people of one set ever share a group
    std::vector<std::vector<int>> together;  // each two of one set share a group whenever both are present
    std::vector<PlanRound> history;          // rounds played before, of the people still here: met counts
    bool tables = false;                     // group k of a round is table k: nobody at one table twice
    bool historyTables = false;              // the history sat at tables too: its visits and rounds count
    std::vector<int> category;               // each person's, from 0, -1 for none; empty: nothing balanced
    std::vector<std::string> categoryNames;  // category c's name, as the balance file has it

    // Whether anything beyond the people, their groups and the rounds is asked: a plan under no
    // rule is a plain plan, planned and written as one.
    bool AnyRule() const;

    bool Present(int round, int person) const;
    std::vector<int> PresentIn(int round) const;
    // The sets kept together of those present in round, joined where they share a person: each of
    // two people or more, who must share one group.
    std::vector<std::vector<int>> UnitsIn(int round) const;
    // Each round's group sizes (RoundShape::sizes); nothing when some round's people do not split.
    std::optional<std::vector<std::vector<int>>> SizesOfRounds() const;
    // How often one person may sit at one table, given the most tables a round has: once while the
    // rounds are no more than those tables, else as evenly as the rounds go round them. With the
    // history at tables, its rounds count with the new ones, and its tables with theirs.
    int TableVisits(int tablesOfARound) const;
    // TableVisits for the most tables of the rounds' sizes, as the search and the check count it.
    int TableVisitsOfSizes() const;
};

// The rules of a plain plan: the people, the group size and the rounds, nothing more.
PlanRules RulesOfShape(int people, int size, int rounds);

// The sizes of one round's groups under the rules. As many groups as the usual sizes have; where
// the sets kept together do not fit those, sizes the sets fit that seat as few people beyond the
// usual sizes as can be found, and of those the most even, every group of 2 or more.
struct RoundShape {
    std::vector<int> sizes;  // largest first
    std::vector<int> usual;  // RoundGroupSizes for the people present, largest first
    int moved = 0;           // the people seated beyond the usual sizes: 0 unless the sets force it
    bool exact = true;       // false when the search for the sizes gave up before it had tried them all

    bool Grown() const { return moved > 0; }
};
// Nothing when the people present do not split into the usual sizes, or when the sets kept
// together (and apart) fit no sizes of that many groups.
std::optional<RoundShape> ShapeOfRound(const PlanRules& rules, int round);
// ShapeOfRound of rounds 0 to rounds - 1, found once for each set of absentees.
std::vector<std::optional<RoundShape>> ShapesOfRounds(const PlanRules& rules, int rounds);

// The rules of the first rounds alone, for a plan that reaches no further: the absences past them
// dropped, and the tables' and the turns' allowances those of these rounds.
PlanRules RulesOfFirstRounds(const PlanRules& rules, int rounds);

// What the pairs of people have to do with each other by the rules.
enum class Bond : std::uint8_t { None, Apart, Together };
// As a square: pair (a, b) at a * people + b and b * people + a.
std::vector<Bond> BondsOf(const PlanRules& rules);

// The meetings that the sets kept together force, round by round: two people of one set kept
// together in a round (joined with others where they share a person, of those present) meet by
// force, which is never a repeat nor a first meeting. The one ledger of them for the count, the
// planner, its search and what the front ends mark.
class ForcedMeetings {
public:
    ForcedMeetings(const PlanRules& rules, int rounds);
    // Round's sets, joined: each of two people or more.
    const std::vector<std::vector<int>>& UnitsOf(int round) const { return units_[static_cast<std::size_t>(round)]; }
    // The index of person's set in UnitsOf(round), or -1: a look-up in the search's hot path.
    int UnitOf(int round, int person) const
    {
        return unitOf_[static_cast<std::size_t>(round) * static_cast<std::size_t>(people_) +
                       static_cast<std::size_t>(person)];
    }
    // UnitOf of every round's people, round after round: the table the rule search reads at
    // every weighed swap, through a pointer it keeps.
    const int* UnitTable() const { return unitOf_.data(); }
    bool Forced(int round, int a, int b) const
    {
        const int unit = UnitOf(round, a);
        return unit >= 0 && unit == UnitOf(round, b);
    }

private:
    int people_;
    std::vector<std::vector<std::vector<int>>> units_;
    std::vector<int> unitOf_;  // by round and person
};

// A plan under rules: the new rounds, each its groups in table order (group k at table k).
struct RuleCount {
    std::int64_t repeats = 0;            // every meeting of a pair after its first, history counted as met,
                                         // but none in a round where the sets kept together (joined
                                         // where they share a person) hold the pair
    std::int64_t forced = 0;             // the meetings after the first in such rounds
    std::vector<RepeatedPair> repeated;  // the pairs with repeats, and all their meetings
};
RuleCount CountUnderRules(const PlanRules& rules, const std::vector<PlanRound>& rounds);

// The most rounds from the first, up to rules.rounds, that counting allows with nobody meeting twice
// under the rules. Each person has only so many people left to meet (neither kept apart nor kept
// together with them, nor met before), and each round they are present meets at least the smallest
// group's size less one of them, less those kept together with them who are present; and the
// pairs left to meet must hold each round's new meetings. proven: counting shows that one round
// more must have a repeat or break a rule; else the rounds are rules.rounds, or end before a round
// whose people do not split (the caller refuses those).
struct RoundsCounted {
    int rounds = 0;
    bool proven = false;
};
RoundsCounted RoundsCountingAllows(const PlanRules& rules);

// The counting bound of the rounds (CountingBound, for groups of one size or of two) where it holds
// under the rules as for a plain plan: everyone in every round, in one round's sizes, with no
// history and nobody kept together, so that the rules only take plans away; else nothing.
std::optional<PlanBound> CountingBoundUnderRules(const PlanRules& rules);
