// Finds one schedule of every isomorphism class, and proves that there are no others, without
// enumerating every schedule.
#pragma once

#include <cstdint>
#include <vector>

#include "enumeration/DayCompletion.h"
#include "isomorphism/Canonical.h"

// Days that share no pair with day 1, sorted into orbits under the renamings that keep day 1.
struct DayOrbit {
    Day representative;            // rows ascending, A's triple first
    std::uint64_t days = 0;        // how many candidates the orbit holds
    std::uint64_t stabilizer = 0;  // renamings that keep day 1 and the representative
    std::int64_t completions = 0;  // schedules that hold day 1 and the representative, found by search
    std::int64_t derived = 0;      // the same number, worked out from the classes' groups
};

struct UniqueClass {
    Schedule representative;  // day 1 first, days in ascending order of their A triple, rows ascending
    LabelledGraph canonical;
    std::uint64_t tripleSystemAutomorphisms = 0;
    int tripleSystem = 0;  // numbered in the order of the classes
};

struct UniqueSchedules {
    std::vector<UniqueClass> classes;  // by group order, largest first, then by canonical form
    std::vector<DayOrbit> orbits;
    std::uint64_t candidates = 0;  // days that share no pair with day 1
};

// The renamings that keep day 1 (ABC DEF GHI JKL MNO) as a day: 3!^5 * 5!.
constexpr std::uint64_t DayOneRenamings = 933120;

UniqueSchedules FindUniqueSchedules(const DayCompletion& completion);

// Counts that follow from the classes' groups.
std::uint64_t LabelledSchedules(const std::vector<UniqueClass>& classes);  // sum of 15! / |Aut|
std::uint64_t SchedulesWithDayOne(const std::vector<UniqueClass>& classes);
