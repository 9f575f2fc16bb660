// Two schedules that the search finds, of two different classes, and random renamings of schedules.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "isomorphism/Schedule.h"
#include "tests/SearchFixtures.h"

// Schedules that the search reports: the 1st, 7th and 53rd. Their automorphism groups have orders
// 24, 21 and 24; the 1st and the 53rd are different schedules on the same triple system.
inline const std::string FirstFound = "ABC DEF GHI JKL MNO " + FirstSchedule;
inline const std::string SeventhFound =
    "ABC DEF GHI JKL MNO ADG BEJ CIM FKN HLO AEH BDM CLN FIJ GKO AFL BIK CDO EGN HJM "
    "AIN BFO CGJ DHK ELM AJO BHN CEK DIL FGM AKM BGL CFH DJN EIO";
inline const std::string FiftyThirdFound =
    "ABC DEF GHI JKL MNO ADG BEM CKN FIL HJO AEH BFN CGJ DLO IKM AFJ BDK CHM EIO GLN "
    "AIN BGO CEL DJM FHK AKO BHL CDI EJN FGM ALM BIJ CFO DHN EGK";

// A schedule on a third triple system, whose group has order 168: the representative of class 1
// of unique.
inline const std::string OnAThirdSystem =
    "ABC DEF GHI JKL MNO ADG BEH CJM FKN ILO AEL BDO CFI GJN HKM AFM BLN CGO DHJ EIK "
    "AHN BIM CDK EJO FGL AIJ BGK CEN DLM FHO AKO BFJ CHL DIN EGM";

inline TScheduleLines LinesFrom(const std::string& triples)
{
    TScheduleLines lines;
    for (const std::string& t : Triples(triples)) lines.Add(t);
    return lines;
}

inline Schedule ScheduleFrom(const std::string& triples) { return *ScheduleFromLines(LinesFrom(triples)); }

// The girls renamed at random, the days and the rows within each day shuffled, and each triple
// written in ascending order.
inline Schedule RandomRenaming(const Schedule& schedule, std::mt19937& random)
{
    std::array<std::uint8_t, schoolgirls::Girls> rename{};
    std::iota(rename.begin(), rename.end(), std::uint8_t{0});
    std::shuffle(rename.begin(), rename.end(), random);
    std::array<int, schoolgirls::Days> dayOrder{};
    std::iota(dayOrder.begin(), dayOrder.end(), 0);
    std::shuffle(dayOrder.begin(), dayOrder.end(), random);
    Schedule renamed;
    for (int d = 0; d < schoolgirls::Days; ++d) {
        std::array<int, schoolgirls::TriplesPerDay> rowOrder{};
        std::iota(rowOrder.begin(), rowOrder.end(), 0);
        std::shuffle(rowOrder.begin(), rowOrder.end(), random);
        for (int r = 0; r < schoolgirls::TriplesPerDay; ++r) {
            Schedule::Triple triple = schedule.triples[static_cast<std::size_t>(
                dayOrder[static_cast<std::size_t>(d)] * 5 + rowOrder[static_cast<std::size_t>(r)])];
            for (auto& girl : triple) girl = rename[girl];
            std::sort(triple.begin(), triple.end());
            renamed.triples[static_cast<std::size_t>(d * 5 + r)] = triple;
        }
    }
    return renamed;
}
