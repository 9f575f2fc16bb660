// The log entries of a schedule, the store that keeps it, number formatting and the validator.
#include <gtest/gtest.h>

#include <memory>

#include "solutions/SolutionStore.h"
#include "solutions/Validator.h"
#include "tests/ScheduleFixtures.h"
#include "tests/TestSupport.h"

namespace {

// One row of the FormatNumber table. gtest uses name as the test's own name, so it must be unique
// and free of blanks and punctuation; width is the least number of characters wanted, not a limit.
struct FormatCase {
    const char* name;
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
    testing::Values(FormatCase{"SixDigits", 726409, 10, ",", "   726,409"},
                    FormatCase{"RoundsDown", 302670.4, 10, ",", "   302,670"},
                    FormatCase{"NarrowField", 2.4, 5, ",", "    2"},
                    FormatCase{"FillsTheField", 1234.6, 5, ",", "1,235"},
                    FormatCase{"WidensTheField", 12345678901.0, 10, ",", "12,345,678,901"},
                    FormatCase{"HalfRoundsUp", 0.5, 3, ",", "  1"}, FormatCase{"HalfAwayFromZero", 2.5, 1, ",", "3"},
                    FormatCase{"Negative", -1234.5, 0, ",", "-1,235"},
                    FormatCase{"NoGroup", 999, 10, ",", "       999"},
                    FormatCase{"FullStopSeparator", 1000000, 10, ".", " 1.000.000"},
                    FormatCase{"MultibyteSeparator", 1234567, 10, "\u202f", " 1\u202f234\u202f567"},
                    FormatCase{"Infinity", 1.0 / 0.0, 5, ",", "  INF"}),
    [](const testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

TEST(NumberFormat, LocalesWithoutAGroupSeparatorGiveAComma)
{
    EXPECT_EQ(platform::LocaleThousandsSeparator("C"), ",");
    EXPECT_EQ(platform::LocaleThousandsSeparator("POSIX"), ",");
    // A locale name the system does not know must end in the comma too, not in an exception.
    EXPECT_EQ(platform::LocaleThousandsSeparator("no_SUCH.locale"), ",");
}

TEST(SolutionLog, EntryTexts)
{
    EXPECT_EQ(SolutionNumberEntry(1), "Soluton #   1 ");
    EXPECT_EQ(SolutionNumberEntry(1000), "Soluton # 1000 ");
    // The rate comes from the unrounded time: 726409 / 2.4 is about 302,670, while the 2 seconds
    // shown would give about 363,205. Two fixed blanks stand before the count's field, so a count
    // wider than ten characters still does not touch the words.
    EXPECT_EQ(StatisticsEntry(726409, 2.4, ","),
              "Nodes searched     726,409    Rate    302,670 nodes/sec, Time:     2 secs");
    EXPECT_EQ(StatisticsEntry(12345678901, 1234.6, ","),
              "Nodes searched  12,345,678,901    Rate  9,999,740 nodes/sec, Time: 1,235 secs");
}

TEST(SolutionLog, ReportSolutionLogsElevenEntriesAndStoresThirtyFiveLines)
{
    // ReportSolution takes no separator, so it is set here before entries with commas are
    // compared.
    UseCommaSeparator();
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    store.StartSearch();
    std::vector<std::string> log;
    // The triples passed are those of days 2 to 7; ReportSolution puts day 1, ABC to MNO, in
    // front, so 30 go in and 35 lines are stored.
    store.ReportSolution(Triples(FirstSchedule), 726409, [&](const std::string& entry) { log.push_back(entry); });

    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0], "Soluton #   1 ");
    // Rate and time depend on how long the run took, so just the fixed start and end of the entry
    // are compared. rfind from position 0 finds the text at the very beginning or not at all.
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
    // Nineteen characters are five triples and four commas, the day without its brackets; the
    // added comma joins the days, so both strings list 35 triples in one form.
    for (const std::string& day : days) fromLog += day.substr(1, 19) + ",";
    std::string fromStore;
    for (int i = 0; i < 35; ++i) fromStore += stored.Strings(i) + ",";
    EXPECT_EQ(fromStore, fromLog);
    EXPECT_EQ(store.Solutions[1]->Count(), 0);
}

TEST(SolutionLog, AnInvalidScheduleIsLoggedAsSuchAndStillStored)
{
    const std::vector<std::string> broken = Triples(GirlTwiceInDaySeven());
    SolutionStore store;
    store.GrowSolutions(SolutionStore::InitialLists);
    std::vector<std::string> log;
    // Drops day 1, which ReportSolution supplies itself; passing it too would move FGN away from
    // index 34.
    store.ReportSolution(std::vector<std::string>(broken.begin() + 5, broken.end()), 726409,
                         [&](const std::string& entry) { log.push_back(entry); });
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
        // Looks just before and at each growth: the tenth schedule fills the ten lists and brings
        // fifty more, the sixtieth turns 60 into 110, so a free list remains for the next
        // schedule.
        if (n == 9 || n == 10 || n == 59 || n == 60) lengths.push_back(store.Solutions.size());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{10, 60, 60, 110}));
    // The address is kept for comparison alone: finding it again after StartSearch shows that the
    // list was emptied, not replaced.
    const TScheduleLines* firstList = store.Solutions[0].get();

    store.StartSearch();
    EXPECT_EQ(store.SolutionCount, 0);
    EXPECT_EQ(store.Solutions.size(), 110u);
    EXPECT_EQ(store.Solutions[0].get(), firstList);
    for (const auto& list : store.Solutions) EXPECT_EQ(list->Count(), 0);
}

// Each triple takes four characters with its blank, so triple i starts at i * 4; the validator's
// cases rely on that.
const std::string ValidSchedule = "ABC DEF GHI JKL MNO " + FirstSchedule;

// The schedule's lines with the one at index line replaced by text.
std::vector<std::string> WithLine(const std::string& triples, std::size_t line, const std::string& text)
{
    std::vector<std::string> lines = Triples(triples);
    lines[line] = text;
    return lines;
}

std::string Replaced(std::string triples, std::size_t at, const std::string& text)
{
    // Overwrites as many characters as text has, so later offsets stay right as long as text fits
    // before the end.
    return triples.replace(at, text.size(), text);
}

struct Verdict {
    const char* label;
    std::vector<std::string> lines;
    const char* fault;  // the first rule broken, in words; empty for a valid schedule
};

TEST(Validator, NamesTheFirstRuleEachScheduleBreaks)
{
    // Triple 25 begins day 6, and 19 characters reach the end of its fifth triple. Written at
    // triple 30 they fill day 7 exactly, as 120 + 19 is the schedule's length of 139.
    const std::string dayOfTriple6 = ValidSchedule.substr(25 * 4, 19);
    const std::string copiedDay = Replaced(ValidSchedule, 30 * 4, dayOfTriple6);
    const std::vector<Verdict> cases = {
        {"the first schedule found", Triples(ValidSchedule), ""},
        {"triples written in any order", Triples(Replaced(Replaced(ValidSchedule, 5 * 4, "GAD"), 6 * 4, "JEB")), ""},
        {"day 7 a copy of day 6", Triples(copiedDay), "girls A and J walk together twice (AJO in day 6, AJO in day 7)"},
        {"a repeated pair written backwards", Triples(Replaced(copiedDay, 30 * 4, "OJA NFB KIC MHD LGE")),
         "girls J and O walk together twice (AJO in day 6, OJA in day 7)"},
        {"N twice in day 7", Triples(GirlTwiceInDaySeven()), "girl N walks twice in day 7 (ALN and FGN)"},
        {"ADG and AEH exchanged", Triples(Replaced(Replaced(ValidSchedule, 5 * 4, "AEH"), 10 * 4, "ADG")),
         "girl E walks twice in day 2 (AEH and BEJ)"},
        {"36 lines", Triples(ValidSchedule + " ABC"), "it has 36 lines, not 35"},
        {"34 lines", Triples(ValidSchedule.substr(0, ValidSchedule.size() - 4)), "it has 34 lines, not 35"},
        {"empty", {}, "it has 0 lines, not 35"},
        {"two letters", WithLine(ValidSchedule, 7, "AB"), "line 8 'AB' is not three letters"},
        {"four letters", WithLine(ValidSchedule, 7, "ABCD"), "line 8 'ABCD' is not three letters"},
        {"a letter past O", WithLine(ValidSchedule, 7, "CFZ"),
         "line 8 'CFZ' holds a letter that is not one of the girls A to O"},
    };
    for (const Verdict& c : cases) {
        TScheduleLines lines;
        for (const std::string& line : c.lines) lines.Add(line);
        EXPECT_EQ(ScheduleFault(lines).value_or(""), c.fault) << c.label;
        // Both functions must agree: ValidateSolution is true just where ScheduleFault has nothing
        // to tell.
        EXPECT_EQ(ValidateSolution(lines), *c.fault == '\0') << c.label;
    }
}

}  // namespace
