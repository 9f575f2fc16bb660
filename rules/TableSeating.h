// Seating a plan's groups at tables, round by round, so that nobody sits at one table more often than allowed.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "plan_core/Plan.h"
#include "plan_core/PlanCheck.h"
#include "plan_core/StepBudget.h"

// order[r][t]: the group of round r (its place in the round) that sits at table t; a round has as
// many tables as groups. Of a Plan, table t has the seats of plan.groupSizes[t] and takes only a
// group of that size, so that a round in table order keeps the plan's group sizes; of rounds as
// lists of groups, whose sizes and counts may differ between rounds, any group takes any table of
// its round.
using TableOrder = std::vector<std::vector<int>>;

struct TableSeating {
    enum class Outcome {
        Seated,      // order seats every round
        NoneExists,  // proven: no order keeps the allowance
        GaveUp,      // the budget was spent, or the restarts, before an order was found
    } outcome = Outcome::GaveUp;
    TableOrder order;  // when Seated
};

// An order of every round's groups at the tables in which nobody sits at one table more than
// allowance times. Round by round, a matching of groups to tables by augmenting paths in which a
// group takes only a table that none of its people has used up (the cheapest such matching, which
// spends the tables that people have sat at least); a round that cannot be matched sends the
// search back over the rounds before it, a bounded number of times, then it begins again in
// another order. Where the restarts give up too, a tabu search over exchanges of the tables of two
// groups of a round, which finds some seatings where each person may sit at a table only once.
// Each table reached on an augmenting path, and each exchange weighed, is a step of the budget; the
// seed breaks ties. NoneExists where the seats at tables of one size are too few for someone's
// rounds in groups of that size; with an allowance of 1, where one round cannot be seated against
// another alone; and where, the search given up, counting shows that the rounds must bring people
// back to one table more often than the allowance lets them (16 in fours for 5 rounds, say). The
// last two proofs only where every round has every table.
TableSeating SeatAtTables(const Plan& plan, int allowance, StepBudget& budget, std::uint64_t seed = 1);
// The same of rounds as lists of groups, of people 0 to people - 1, some of whom may be absent
// from a round; a round of fewer groups has only the first tables, and the seats too few for
// someone are those of the tables of their rounds.
TableSeating SeatAtTables(int people, const std::vector<PlanRound>& rounds, int allowance, StepBudget& budget,
                          std::uint64_t seed = 1);

// The plan, or the rounds, with each round's groups in table order.
Plan InTableOrder(Plan plan, const TableOrder& order);
std::vector<PlanRound> InTableOrder(std::vector<PlanRound> rounds, const TableOrder& order);

// The most rounds from the first that SeatAtTables seats, in table order, where k rounds allow
// allowances[k - 1] visits to one table: all of them where it can; else the most that a try of
// some rounds seated from the first on the way, under an allowance no more than their own, or the
// most of a try of fewer rounds under another allowance. Each try has stepsEach steps; nothing
// where the deadline comes first.
std::vector<PlanRound> MostRoundsSeated(int people, const std::vector<PlanRound>& rounds,
                                        const std::vector<int>& allowances, std::int64_t stepsEach, Deadline deadline);

// The plan in a table order found before the deadline or its stop; nothing when none was found.
std::optional<Plan> SeatedAtTables(const Plan& plan, int allowance, const Deadline& deadline);
