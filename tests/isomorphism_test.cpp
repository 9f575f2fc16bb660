// The classifier: renamed copies fall in one class, different schedules in different ones, and the
// group orders agree with a count that does not use nauty.
#include <gtest/gtest.h>

#include "isomorphism/Canonical.h"
#include "isomorphism/ClassTable.h"
#include "solutions/Validator.h"
#include "tests/AutomorphismCount.h"
#include "tests/ScheduleFixtures.h"

namespace {

TEST(Isomorphism, RenamedCopiesHaveTheSameCanonicalForm)
{
    std::mt19937 random(20261222);
    for (const std::string& text : {FirstFound, SeventhFound}) {
        const Schedule original = ScheduleFrom(text);
        const LabelledGraph expected = CanonicalSchedule(original);
        const LabelledGraph expectedSystem = CanonicalTripleSystem(original);
        for (int trial = 0; trial < 40; ++trial) {
            const Schedule renamed = RandomRenaming(original, random);
            ASSERT_TRUE(ValidateSolution(LinesOf(renamed)));
            const LabelledGraph found = CanonicalSchedule(renamed);
            EXPECT_EQ(found.form, expected.form);
            EXPECT_EQ(found.automorphisms, expected.automorphisms);
            EXPECT_EQ(CanonicalTripleSystem(renamed).form, expectedSystem.form);
        }
    }
}

TEST(Isomorphism, DifferentSchedulesHaveDifferentForms)
{
    const Schedule first = ScheduleFrom(FirstFound), seventh = ScheduleFrom(SeventhFound);
    EXPECT_NE(CanonicalSchedule(first).form, CanonicalSchedule(seventh).form);
    EXPECT_NE(CanonicalTripleSystem(first).form, CanonicalTripleSystem(seventh).form);
}

TEST(Isomorphism, GroupOrdersAgreeWithAnIndependentCount)
{
    for (const std::string& text : {FirstFound, SeventhFound, FiftyThirdFound}) {
        const Schedule schedule = ScheduleFrom(text);
        EXPECT_EQ(CanonicalSchedule(schedule).automorphisms, CountAutomorphisms(schedule, true));
        EXPECT_EQ(CanonicalTripleSystem(schedule).automorphisms, CountAutomorphisms(schedule, false));
    }
    EXPECT_EQ(CanonicalSchedule(ScheduleFrom(FirstFound)).automorphisms, 24u);
    EXPECT_EQ(CanonicalSchedule(ScheduleFrom(SeventhFound)).automorphisms, 21u);
}

TEST(Isomorphism, TwoSchedulesOnOneTripleSystemAreTwoClasses)
{
    const Schedule first = ScheduleFrom(FirstFound), fiftyThird = ScheduleFrom(FiftyThirdFound);
    EXPECT_NE(CanonicalSchedule(first).form, CanonicalSchedule(fiftyThird).form);
    EXPECT_EQ(CanonicalTripleSystem(first).form, CanonicalTripleSystem(fiftyThird).form);
    EXPECT_EQ(CanonicalSchedule(fiftyThird).automorphisms, CountAutomorphisms(fiftyThird, true));
    EXPECT_EQ(CanonicalTripleSystem(first).automorphisms, 288u);
}

TEST(ClassTable, NumbersClassesAndTripleSystemsInOrderOfFirstAppearance)
{
    std::mt19937 random(7);
    const Schedule first = ScheduleFrom(FirstFound), seventh = ScheduleFrom(SeventhFound);
    ClassTable table;
    const int a = table.AddFile("a.txt");
    EXPECT_EQ(table.Add({a, 1}, seventh), 1);
    EXPECT_EQ(table.Add({a, 2}, RandomRenaming(first, random)), 2);
    EXPECT_EQ(table.Add({a, 3}, RandomRenaming(seventh, random)), 1);
    ASSERT_EQ(table.Classes().size(), 2u);
    EXPECT_EQ(table.Classes()[0].count, 2);
    EXPECT_EQ(table.Classes()[0].first.schedule, 1);
    EXPECT_EQ(table.Classes()[0].members.size(), 2u);
    EXPECT_EQ(table.Classes()[0].tripleSystem, 1);
    EXPECT_EQ(table.Classes()[1].tripleSystem, 2);
    EXPECT_EQ(table.TripleSystemCount(), 2);
    EXPECT_EQ(table.ScheduleCount(), 3);

    // A class on a system seen before takes that system's number; the next new system the next one.
    EXPECT_EQ(table.Add({a, 4}, ScheduleFrom(FiftyThirdFound)), 3);
    EXPECT_EQ(table.Add({a, 5}, RandomRenaming(ScheduleFrom(OnAThirdSystem), random)), 4);
    ASSERT_EQ(table.Classes().size(), 4u);
    EXPECT_EQ(table.Classes()[2].tripleSystem, 2);
    EXPECT_EQ(table.Classes()[3].tripleSystem, 3);
    EXPECT_EQ(table.Classes()[3].tripleSystemAutomorphisms, 20160u);
    EXPECT_EQ(table.TripleSystemCount(), 3);
}

}  // namespace
