// The isomorph-free search for the essentially different schedules.
//
// Why it finds every class: any schedule can be renamed so that one of its days becomes day 1,
// ABC DEF GHI JKL MNO. Each of its six other days is then a candidate: a day that shares no pair
// with day 1. The renamings that keep day 1 (3!^5 * 5! = 933,120 of them: within each of day 1's
// triples, and of the five triples among themselves) carry candidates to candidates; if g is one of
// them and takes that other day to a candidate R, then g applied to the schedule gives a schedule
// of the same class that holds day 1 and R. So completing day 1 and R in every possible way, for one
// R of every orbit of candidates, meets every class; canonical forms tell the classes apart.
//
// The orbits: each triple of a candidate meets three of day 1's five triples and misses two; the
// triples and the day-1 triples they miss form a graph in which every vertex has two edges, a
// ten-cycle or a four-cycle with a six-cycle, and that shape is the same for the whole orbit. One
// candidate of each shape is taken, and nauty's count of the renamings that keep day 1 and it gives
// its orbit's size, 933,120 divided by that count. The orbits of different shapes are disjoint, so
// when their sizes add up to the number of candidates, they are all of them: the search checks this
// and fails loudly if not.
//
// What follows from the groups: 15! / |Aut| labelled schedules in a class; of them 7 * 933,120 /
// |Aut| have day 1 as a day, since each schedule has seven days and every day is a day of equally
// many. And the schedules that hold day 1 and R: for each class, |Stab(day 1, R)| / |Aut| times the
// number of ordered pairs of its days that are alike to (day 1, R). The search compares this with
// the completions it has found.
#include "enumeration/UniqueSchedules.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/Index.h"

using platform::At;

namespace {

constexpr std::uint64_t Factorial15 = 1307674368000;

std::vector<DayOrbit> CandidateOrbits(const std::vector<Day>& candidates)
{
    std::map<std::vector<int>, DayOrbit> byShape;
    for (const Day& day : candidates) byShape.try_emplace(MissCycles(DayCompletion::DayOne(), day), DayOrbit{day});
    std::vector<DayOrbit> orbits;
    std::uint64_t covered = 0;
    for (auto& [shape, orbit] : byShape) {
        orbit.stabilizer = CanonicalOrderedDays({DayCompletion::DayOne(), orbit.representative}).automorphisms;
        orbit.days = DayOneRenamings / orbit.stabilizer;
        covered += orbit.days;
        orbits.push_back(orbit);
    }
    if (covered != candidates.size()) {
        throw std::logic_error("the orbits of the day candidates do not add up to all candidates");
    }
    return orbits;
}

std::vector<Day> DaysOf(const Schedule& schedule)
{
    std::vector<Day> days(schoolgirls::Days);
    for (std::size_t t = 0; t < schedule.triples.size(); ++t)
        days[t / schoolgirls::TriplesPerDay][t % schoolgirls::TriplesPerDay] = schedule.triples[t];
    return days;
}

// The schedules that hold day 1 and the orbit's representative, from the classes' groups alone.
std::int64_t DerivedCompletions(const DayOrbit& orbit, const std::vector<UniqueClass>& classes)
{
    const CanonicalForm pair = CanonicalOrderedDays({DayCompletion::DayOne(), orbit.representative}).form;
    std::uint64_t total = 0;
    for (const UniqueClass& entry : classes) {
        const std::vector<Day> days = DaysOf(entry.representative);
        std::uint64_t alike = 0;
        for (std::size_t d = 0; d < days.size(); ++d) {
            for (std::size_t e = 0; e < days.size(); ++e) {
                if (d != e && CanonicalOrderedDays({days[d], days[e]}).form == pair) ++alike;
            }
        }
        total += alike * orbit.stabilizer / entry.canonical.automorphisms;
    }
    return static_cast<std::int64_t>(total);
}

}  // namespace

UniqueSchedules FindUniqueSchedules(const DayCompletion& completion)
{
    UniqueSchedules result;
    const std::vector<Day> candidates = completion.DayCandidates();
    result.candidates = candidates.size();
    result.orbits = CandidateOrbits(candidates);

    std::map<CanonicalForm, UniqueClass> byForm;
    for (DayOrbit& orbit : result.orbits) {
        DayCompletion::Part part;
        part.fixedDay = orbit.representative;
        for (const DayCompletion::Chunk& chunk : completion.Chunks(part)) {
            std::int64_t nodes = 0;
            completion.Enumerate(
                chunk, part,
                [&](const Schedule& schedule, std::int64_t) {
                    ++orbit.completions;
                    const LabelledGraph canonical = CanonicalSchedule(schedule);
                    auto [found, isNew] = byForm.try_emplace(canonical.form, UniqueClass{schedule, canonical});
                    if (!isNew && schedule.triples < found->second.representative.triples)
                        found->second.representative = schedule;
                    return true;
                },
                nodes);
        }
    }
    for (auto& [form, entry] : byForm) result.classes.push_back(entry);
    std::sort(result.classes.begin(), result.classes.end(), [](const UniqueClass& a, const UniqueClass& b) {
        if (a.canonical.automorphisms != b.canonical.automorphisms)
            return a.canonical.automorphisms > b.canonical.automorphisms;
        return a.canonical.form < b.canonical.form;
    });
    std::map<CanonicalForm, int> systems;
    for (UniqueClass& entry : result.classes) {
        const LabelledGraph system = CanonicalTripleSystem(entry.representative);
        entry.tripleSystemAutomorphisms = system.automorphisms;
        entry.tripleSystem = systems.try_emplace(system.form, static_cast<int>(systems.size()) + 1).first->second;
    }
    for (DayOrbit& orbit : result.orbits) orbit.derived = DerivedCompletions(orbit, result.classes);
    return result;
}

std::uint64_t LabelledSchedules(const std::vector<UniqueClass>& classes)
{
    std::uint64_t total = 0;
    for (const UniqueClass& entry : classes) total += Factorial15 / entry.canonical.automorphisms;
    return total;
}

std::uint64_t SchedulesWithDayOne(const std::vector<UniqueClass>& classes)
{
    std::uint64_t total = 0;
    for (const UniqueClass& entry : classes)
        total += schoolgirls::Days * DayOneRenamings / entry.canonical.automorphisms;
    return total;
}
