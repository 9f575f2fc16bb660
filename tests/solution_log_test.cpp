// The log entries of a schedule, the store that keeps it, number formatting and the validator.
#include <gtest/gtest.h>

#include <memory>

#include "solutions/SolutionStore.h"
#include "solutions/Validator.h"
#include "tests/SearchFixtures.h"

namespace {

TScheduleLines Lines(const std::string& triples)
{
    TScheduleLines lines;
    for (const std::string& t : Triples(triples)) lines.Add(t);
    return lines;
}

struct FormatCase {
    double value;
    int width;
    const char* separator;
    const char* text;
};

class NumberFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, RoundsGroupsAndPads)
{
    const FormatCase c = GetParam();
    EXPECT_EQ(platform::FormatNumber(c.value, c.width, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    testing::Values(FormatCase{726409, 10, ",", "   726,409"}, FormatCase{302670.4, 10, ",", "   302,670"},
                    FormatCase{2.4, 5, ",", "    2"}, FormatCase{1234.6, 5, ",", "1,235"},
                    FormatCase{12345678901.0, 10, ",", "12,345,678,901"}, FormatCase{0.5, 3, ",", "  1"},
                    FormatCase{2.5, 1, ",", "3"}, FormatCase{-1234.5, 0, ",", "-1,235"},
                    FormatCase{999, 10, ",", "       999"}, FormatCase{1000000, 10, ".", " 1.000.000"},
                    FormatCase{1234567, 10, "\u202f", " 1\u202f234\u202f567"}, FormatCase{1.0 / 0.0, 5, ",", "  INF"}));

TEST(NumberFormat, LocalesWithoutAGroupSeparatorGiveAComma)
{
    EXPECT_EQ(platform::LocaleThousandsSeparator("C"), ",");
    EXPECT_EQ(platform::LocaleThousandsSeparator("POSIX"), ",");
    EXPECT_EQ(platform::LocaleThousandsSeparator("no_SUCH.locale"), ",");
}

TEST(SolutionLog, EntryTexts)
{
    EXPECT_EQ(SolutionNumberEntry(1), "Soluton #   1 ");
    EXPECT_EQ(SolutionNumberEntry(1000), "Soluton # 1000 ");
    EXPECT_EQ(StatisticsEntry(726409, 2.4, ","),
              "Nodes searched     726,409    Rate    302,670 nodes/sec, Time:     2 secs");
    EXPECT_EQ(StatisticsEntry(12345678901, 1234.6, ","),
              "Nodes searched  12,345,678,901    Rate  9,999,740 nodes/sec, Time: 1,235 secs");
}

TEST(SolutionLog, ReportSolutionLogsElevenEntriesAndStoresThirtyFiveLines)
{
    UseCommaSeparator();
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    store.StartSearch();
    std::vector<std::string> log;
    store.ReportSolution(Triples(FirstSchedule), 726409, [&](const std::string& entry) { log.push_back(entry); });

    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0], "Soluton #   1 ");
    EXPECT_EQ(log[1].rfind("Nodes searched     726,409    Rate ", 0), 0u) << log[1];
    EXPECT_EQ(log[1].substr(log[1].size() - 5), " secs");
    const std::vector<std::string> days = {"[ABC,DEF,GHI,JKL,MNO]", "[ADG,BEJ,CFM,HKN,ILO]", "[AEH,BLM,CGN,DKO,FIJ]",
                                           "[AFK,BHO,CDL,EIN,GJM]", "[AIM,BGK,CEO,DJN,FHL]", "[AJO,BFN,CIK,DHM,EGL]",
                                           "[ALN,BDI,CHJ,EKM,FGO]"};
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.begin() + 9), days);
    EXPECT_EQ(log[9], "Validated");
    EXPECT_EQ(log[10], "");

    EXPECT_EQ(store.SolutionCount, 1);
    const TScheduleLines& stored = *store.Solutions[0];
    ASSERT_EQ(stored.Count(), 35);
    std::string fromLog;
    for (const std::string& day : days) fromLog += day.substr(1, 19) + ",";
    std::string fromStore;
    for (int i = 0; i < 35; ++i) fromStore += stored.Strings(i) + ",";
    EXPECT_EQ(fromStore, fromLog);
    EXPECT_EQ(store.Solutions[1]->Count(), 0);
}

TEST(SolutionLog, AnInvalidScheduleIsLoggedAsSuchAndStillStored)
{
    std::string broken = FirstSchedule;
    broken.replace(broken.size() - 3, 3, "FGN");
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    std::vector<std::string> log;
    store.ReportSolution(Triples(broken), 726409, [&](const std::string& entry) { log.push_back(entry); });
    EXPECT_EQ(log[9], "Invalid!!!!!!!!!!!!!");
    EXPECT_EQ(store.SolutionCount, 1);
    EXPECT_EQ(store.Solutions[0]->Strings(34), "FGN");
}

TEST(SolutionLog, StoreGrowsByFiftyAndANewSearchReusesItsLists)
{
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    const auto ignore = [](const std::string&) {};
    std::vector<std::size_t> lengths;
    for (int n = 1; n <= 60; ++n) {
        store.ReportSolution(Triples(FirstSchedule), 726409, ignore);
        if (n == 9 || n == 10 || n == 59 || n == 60) lengths.push_back(store.Solutions.size());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{10, 60, 60, 110}));
    const TScheduleLines* firstList = store.Solutions[0].get();

    store.StartSearch();
    EXPECT_EQ(store.SolutionCount, 0);
    EXPECT_EQ(store.Solutions.size(), 110u);
    EXPECT_EQ(store.Solutions[0].get(), firstList);
    for (const auto& list : store.Solutions) EXPECT_EQ(list->Count(), 0);
}

const std::string ValidSchedule = "ABC DEF GHI JKL MNO " + FirstSchedule;

TEST(Validator, AcceptsTheFirstSchedule) { EXPECT_TRUE(ValidateSolution(Lines(ValidSchedule))); }

TEST(Validator, RejectsEveryKindOfFault)
{
    std::vector<std::pair<const char*, TScheduleLines>> cases;
    const auto withLines = [](const std::string& triples) { return Lines(triples); };

    std::string copiedDay = ValidSchedule;
    copiedDay.replace(30 * 4, 19, copiedDay.substr(25 * 4, 19));
    cases.emplace_back("day 7 a copy of day 6", withLines(copiedDay));

    std::string girlTwice = ValidSchedule;
    girlTwice.replace(girlTwice.size() - 3, 3, "FGN");
    cases.emplace_back("N twice in day 7", withLines(girlTwice));

    std::string swapped = ValidSchedule;
    swapped.replace(5 * 4, 3, "AEH");
    swapped.replace(10 * 4, 3, "ADG");
    cases.emplace_back("ADG and AEH exchanged", withLines(swapped));

    cases.emplace_back("36 lines", withLines(ValidSchedule + " ABC"));
    cases.emplace_back("34 lines", withLines(ValidSchedule.substr(0, ValidSchedule.size() - 4)));
    cases.emplace_back("empty", TScheduleLines());

    for (const char* odd : {"AB", "ABCD", "ABZ"}) {
        TScheduleLines lines = Lines(ValidSchedule);
        TScheduleLines changed;
        for (int i = 0; i < lines.Count(); ++i) changed.Add(i == 7 ? odd : lines.Strings(i));
        cases.emplace_back(odd, std::move(changed));
    }

    // A repeated pair is found whichever order its letters stand in.
    std::string reversed = copiedDay;
    reversed.replace(30 * 4, 19, "OJA NFB KIC MHD LGE");
    cases.emplace_back("a repeated pair written backwards", withLines(reversed));

    for (const auto& [label, lines] : cases) EXPECT_FALSE(ValidateSolution(lines)) << label;
}

TEST(Validator, AcceptsTriplesWrittenInAnyOrder)
{
    std::string shuffled = ValidSchedule;
    shuffled.replace(5 * 4, 3, "GAD");
    shuffled.replace(6 * 4, 3, "JEB");
    EXPECT_TRUE(ValidateSolution(Lines(shuffled)));
}

}  // namespace
