// The isomorph-free search for the classes, and the enumeration with day 1 fixed: counts that follow
// from the groups against counts by enumeration, and the same output whatever the threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "enumeration/ParallelEnumeration.h"
#include "enumeration/UniqueSchedules.h"
#include "solutions/Validator.h"
#include "tests/AutomorphismCount.h"
#include "tests/ScheduleFixtures.h"

namespace {

class Enumeration : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        completion = new DayCompletion;
        unique = new UniqueSchedules(FindUniqueSchedules(*completion));
    }
    static void TearDownTestSuite()
    {
        delete unique;
        delete completion;
    }

    // Every schedule of a part, in order, with the nodes searched before each.
    static std::vector<std::pair<Schedule, std::int64_t>> Part(const DayCompletion::Part& part, int jobs)
    {
        std::vector<std::pair<Schedule, std::int64_t>> found;
        const std::atomic<bool> stop{false};
        std::int64_t before = 0;
        RunInOrder(*completion, part, {jobs, false}, stop, [&](ChunkResult& chunk) {
            for (std::size_t i = 0; i < chunk.schedules.size(); ++i)
                found.emplace_back(chunk.schedules[i], before + chunk.nodesAt[i]);
            before += chunk.nodes;
        });
        return found;
    }

    static DayCompletion* completion;
    static UniqueSchedules* unique;
};

DayCompletion* Enumeration::completion = nullptr;
UniqueSchedules* Enumeration::unique = nullptr;

TEST_F(Enumeration, SevenClassesWithTheirGroupsAndTheCountsThatFollow)
{
    std::vector<std::uint64_t> orders, systemOrders;
    for (const UniqueClass& entry : unique->classes) {
        orders.push_back(entry.canonical.automorphisms);
        systemOrders.push_back(entry.tripleSystemAutomorphisms);
    }
    EXPECT_EQ(orders, (std::vector<std::uint64_t>{168, 168, 24, 24, 21, 12, 12}));
    EXPECT_EQ(systemOrders, (std::vector<std::uint64_t>{20160, 20160, 288, 288, 21, 12, 12}));
    EXPECT_EQ(unique->classes.back().tripleSystem, 4);
    EXPECT_EQ(LabelledSchedules(unique->classes), 404756352000u);
    EXPECT_EQ(SchedulesWithDayOne(unique->classes), 2021760u);
    std::set<CanonicalForm> forms;
    for (const UniqueClass& entry : unique->classes) forms.insert(entry.canonical.form);
    EXPECT_EQ(forms.size(), 7u);
}

TEST_F(Enumeration, RepresentativesAreValidSortedAndTheirGroupsCheckOut)
{
    for (const UniqueClass& entry : unique->classes) {
        const Schedule& s = entry.representative;
        EXPECT_TRUE(ValidateSolution(LinesOf(s)));
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(s.triples[static_cast<std::size_t>(row)], DayCompletion::DayOne()[static_cast<std::size_t>(row)]);
        for (std::size_t t = 5; t < s.triples.size(); ++t) {
            if (t % 5 == 0) {
                EXPECT_EQ(s.triples[t][0], 0);  // each day begins with its A triple
                if (t > 5) {
                    EXPECT_LT(s.triples[t - 5], s.triples[t]);
                }
            } else {
                EXPECT_LT(s.triples[t - 1], s.triples[t]);
            }
        }
        EXPECT_EQ(entry.canonical.automorphisms, CountAutomorphisms(s, true));
    }
}

TEST_F(Enumeration, RenamedCopiesOfTheRepresentativesFallInTheirClasses)
{
    std::mt19937 random(1850);
    for (const UniqueClass& entry : unique->classes) {
        for (int trial = 0; trial < 5; ++trial) {
            EXPECT_EQ(CanonicalSchedule(RandomRenaming(entry.representative, random)).form, entry.canonical.form);
        }
    }
}

TEST_F(Enumeration, EnumeratedCompletionsOfEachOrbitMatchWhatTheGroupsGive)
{
    std::uint64_t candidates = 0, weighted = 0;
    for (const DayOrbit& orbit : unique->orbits) {
        candidates += orbit.days;
        DayCompletion::Part part;
        part.fixedDay = orbit.representative;
        const auto found = Part(part, 2);
        EXPECT_EQ(static_cast<std::int64_t>(found.size()), orbit.derived);
        EXPECT_EQ(orbit.completions, orbit.derived);
        weighted += orbit.days * static_cast<std::uint64_t>(found.size());
        std::set<std::array<Schedule::Triple, 35>> distinct;
        for (const auto& [schedule, nodes] : found) {
            EXPECT_TRUE(ValidateSolution(LinesOf(schedule)));
            distinct.insert(schedule.triples);
            bool holdsDay = false;
            for (std::size_t first = 5; first < 35; first += 5) {
                holdsDay = holdsDay || std::equal(orbit.representative.begin(), orbit.representative.end(),
                                                  schedule.triples.begin() + static_cast<std::ptrdiff_t>(first));
            }
            EXPECT_TRUE(holdsDay);
        }
        EXPECT_EQ(distinct.size(), found.size());
    }
    EXPECT_EQ(candidates, unique->candidates);
    EXPECT_EQ(candidates, 132192u);
    // Each schedule with day 1 fixed has six further days, each a candidate.
    EXPECT_EQ(weighted, 6 * SchedulesWithDayOne(unique->classes));
}

TEST_F(Enumeration, TheAdgPartHoldsOnlySchedulesWhoseDayTwoBeginsWithAdg)
{
    DayCompletion::Part adg;
    adg.adg = true;
    const std::vector<DayCompletion::Chunk> chunks = completion->Chunks(adg);
    EXPECT_EQ(chunks.size() * 9, completion->Chunks({}).size());  // D walks with one of G to O
    const std::array<std::uint8_t, 2> dg = {3, 6};
    for (const DayCompletion::Chunk& chunk : chunks) ASSERT_EQ(chunk.partners[0], dg);
    const Schedule::Triple adgTriple = {0, 3, 6};
    int found = 0;
    for (std::size_t c = 0; c < 8; ++c) {
        std::int64_t nodes = 0;
        completion->Enumerate(
            chunks[c], adg,
            [&](const Schedule& schedule, std::int64_t) {
                EXPECT_EQ(schedule.triples[schoolgirls::TriplesPerDay], adgTriple);
                ++found;
                return true;
            },
            nodes);
    }
    EXPECT_GT(found, 0);
}

TEST_F(Enumeration, TheOrderAndTheNodeCountsAreTheSameWhateverTheThreads)
{
    DayCompletion::Part part;
    part.fixedDay = unique->orbits.back().representative;
    const auto one = Part(part, 1);
    const auto four = Part(part, 4);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].first, four[i].first);
        EXPECT_EQ(one[i].second, four[i].second);
    }
}

TEST_F(Enumeration, AStopEndsTheOutputAfterAWholePrefix)
{
    DayCompletion::Part part;
    part.adg = true;
    std::atomic<bool> stop{false};
    std::int64_t handedOn = 0;
    bool sawIncomplete = false, afterIncomplete = false;
    RunInOrder(*completion, part, {3, false}, stop, [&](ChunkResult& chunk) {
        afterIncomplete = afterIncomplete || sawIncomplete;
        handedOn += static_cast<std::int64_t>(chunk.schedules.size());
        if (handedOn > 2000) stop = true;
        sawIncomplete = sawIncomplete || !chunk.complete;
    });
    EXPECT_FALSE(afterIncomplete);
    EXPECT_LT(handedOn, 224640);
}

}  // namespace
