// The plan forms: grouped numbers and counts, names, CSV cells, every form written and read back,
// what the text and JSON forms say, the SVG page's layout, and the reader's faults.
#include <gtest/gtest.h>

#include <cctype>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "plan_core/Limits.h"
#include "plan_core/PlanCheck.h"
#include "plan_forms/CsvCell.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/PlanLayout.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/RuleFiles.h"
#include "plan_forms/RuleWords.h"
#include "plan_forms/SvgText.h"
#include "plan_forms/Words.h"
#include "planning/Planner.h"

namespace {

using Json = nlohmann::json;

// A plain substring test, so a part that must be a whole line has to bring its own line breaks.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A report of the plan as the planner finishes one, with the pairs counted plainly.
PlainPlan ReportOf(Plan plan, int size)
{
    // The figures are worked out here rather than taken from the planner, so the tests of the
    // forms do not depend on a search and its result.
    PlainPlan report;
    report.size = size;
    std::map<std::pair<int, int>, int> met;
    for (const PlanRound& round : RoundsOfGroups(plan)) {
        for (const PlanGroup& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                // The pair is keyed in the order its group lists it, so the groups must ascend for
                // a pair to be found again in a later round.
                for (std::size_t j = i + 1; j < group.size(); ++j) ++met[{group[i], group[j]}];
            }
        }
    }
    for (const auto& [pair, times] : met) {
        // In TenInThrees the pair 7-9 meets in all three rounds and adds 2; 0-1, 2-3, 5-6 and 1-5
        // meet twice and add 1 each. That makes 5 repeated pairs and 6 repeats.
        if (times < 2) continue;
        report.repeated.push_back({pair.first, pair.second, times});
        report.repeats += times - 1;
    }
    report.bound = CountingBound(plan.people, plan.groupSizes, plan.RoundCount());
    // The least starts out as the counting bound with the proof to match; a test that needs
    // another proof sets both fields afterwards.
    report.least = report.bound.leastRepeats;
    report.leastProof = Proof(Proof::Kind::CountingBound);
    report.foundBy = Method(Method::Kind::Family);
    report.foundBy.family = "hand";
    // Moved last, because the loop and the bound above still read the plan.
    report.plan = std::move(plan);
    return report;
}

// A plain plan's form, as the session writes it.
std::string WrittenPlain(PlanForm form, const std::vector<std::string>& names, const PlainPlan& plain)
{
    // The rules are taken from the plan's own shape, so the form is written as for a plan that
    // nobody set further rules for.
    const PlanRules rules = RulesOfShape(plain.plan.people, plain.size, plain.plan.RoundCount());
    return Written(form, {names, rules, ReportOfPlain(plain)});
}

// Ten people in a group of 4 and two of 3, three rounds, with repeats.
Plan TenInThrees()
{
    // Round 1 reads 0 to 9 in order, so a reader that numbers the names as it meets them gives
    // everyone the same number back.
    return {10,
            {4, 3, 3},
            {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 4, 7, 9, 1, 5, 8, 2, 3, 6}, {0, 1, 5, 6, 2, 4, 8, 3, 7, 9}}};
}

// Grouped puts a comma before every three digits from the right, and Counted takes the singular
// for 1 alone, so 0 is "0 rounds". GroupsInWords adds its remark in brackets when the size asked
// for does not divide the people.
TEST(PlanForms, NumbersAreGroupedAndCountsTakeTheirNouns)
{
    EXPECT_EQ(Grouped(0), "0");
    EXPECT_EQ(Grouped(999), "999");
    EXPECT_EQ(Grouped(1000), "1,000");
    EXPECT_EQ(Grouped(1000500), "1,000,500");
    EXPECT_EQ(Counted(1, "round", "rounds"), "1 round");
    EXPECT_EQ(Counted(0, "round", "rounds"), "0 rounds");
    EXPECT_EQ(Counted(2295, "repeated meeting", "repeated meetings"), "2,295 repeated meetings");
    EXPECT_EQ(GroupsInWords(15, 4, {5, 5, 5}), "3 groups of 5 (4 does not divide 15)");
    EXPECT_EQ(GroupsInWords(10, 3, {4, 3, 3}), "1 group of 4 and 2 groups of 3 (3 does not divide 10)");
    EXPECT_EQ(GroupsInWords(6, 6, {6}), "1 group of 6");
}

// A text, the number TakeNumber must take from its front, and what must be left of the text
// afterwards. With no number the text has to stay whole.
struct NumberCase {
    const char* text;
    std::optional<std::int64_t> value;
    const char* rest;
};

TEST(PlanForms, NumbersReadBackWithTheSeparatorsOfAnyLocale)
{
    // A separator counts when exactly three digits follow it: "1,0000" gives 1 and leaves ",0000",
    // and in "12, 3 rounds" the comma stays. Eleven nines would fit the 64-bit result and are
    // refused all the same.
    const std::vector<NumberCase> cases = {
        {"1,000 people", 1000, " people"},
        {"1.000.500 x", 1000500, " x"},
        {"1\u202F000", 1000, ""},
        {"1\u00A0000", 1000, ""},
        {"1'000", 1000, ""},
        {"12, 3 rounds", 12, ", 3 rounds"},
        {"1,0000", 1, ",0000"},
        {"x1", std::nullopt, "x1"},
        {"99999999999", std::nullopt, "99999999999"},
        {"2,999 rounds", 2999, " rounds"},
    };
    for (const NumberCase& c : cases) {
        // TakeNumber moves the view past what it has read, so each case gets a fresh one and the
        // rest is compared after the call.
        std::string_view text = c.text;
        EXPECT_EQ(TakeNumber(text), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// The text is a std::string because one case holds a NUL byte, at which a plain C string would
// end.
struct NamesCase {
    std::string text;
    const char* fault;  // how the fault begins; nothing for a good file
};

TEST(PlanForms, TheNamesReaderRefusesWhatCannotBeANameWithItsLine)
{
    // The literals are broken after some hex escapes because a following letter such as A or b
    // would be read as another hex digit. The NUL case gives its length, 8 bytes, since the
    // literal would otherwise be cut at the NUL.
    const std::vector<NamesCase> cases = {
        {"\xEF\xBB\xBF"
         "Ann\nBob\n",
         nullptr},
        {"Round 7\nRound Table\n  Céline  \r\n王小明\n", nullptr},
        {"Ann\n\nBob\n", "f:2: a blank line"},
        {std::string("Ann\nB\0b\n", 8), "f:2: a control character (U+0000)"},
        {"Ann\n\x1b[1mBob\n", "f:2: a control character (U+001B)"},
        {"Ann\nBo\x7f"
         "b\n",
         "f:2: a control character (U+007F)"},
        {"Ann\nBo\xC2\x9B"
         "b\n",
         "f:2: a control character (U+009B)"},
        {"Ann\nB\xFF"
         "b\n",
         "f:2: not UTF-8"},
        {"Ann\n\xED\xA0\x80\n", "f:2: not UTF-8"},  // a surrogate
        {"Ann\nBob, Jr\n", "f:2: a name may not hold a comma"},
        {"Ann\n#7\n", "f:2: a name may not begin with #"},
        {"Ann\nBob\nAnn\n", "f:3: 'Ann' again (first on line 1)"},
        {"Ann\n", "f: needs at least 2 names"},
        {"Ann\nB\xEF\xBB\xBF"
         "ob\n",
         nullptr},  // a mark inside a name is a character like another
    };
    for (const NamesCase& c : cases) {
        try {
            const std::vector<std::string> names = NamesOfText(c.text, "f");
            // Reached when the reader did not throw, so the case must be one that expects no
            // fault.
            EXPECT_EQ(c.fault, nullptr) << c.text;
            EXPECT_NE(names.front().rfind("\xEF\xBB\xBF", 0), 0u) << "the mark is not part of the first name";
        } catch (const PlanFileError& error) {
            // An assertion, since a null fault must not reach the comparison on the next line; it
            // ends the test and shows the unexpected message.
            ASSERT_NE(c.fault, nullptr) << error.what();
            // rfind from position 0 can match at the start alone, so this asks that the message
            // begins with the fault and leaves its ending free.
            EXPECT_EQ(std::string(error.what()).rfind(c.fault, 0), 0u) << error.what();
        }
    }
}

// Invisible characters are shown as <U+XXXX>, and a byte that is not UTF-8 as <0xFF>, since it has
// no code point. A name is cut after 60 characters with an ellipsis: 61 letters come out as 60 and
// the mark.
TEST(PlanForms, AMessageShowsANameWithItsInvisibleCharactersVisible)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xEF\xBB\xBF"
         "Cal",
         "<U+FEFF>Cal"},
        {"Ann\x07", "Ann<U+0007>"},
        {"A\xE2\x80\x8B"
         "B",
         "A<U+200B>B"},  // a zero-width space
        {"\xE2\x80\xAE"
         "evil",
         "<U+202E>evil"},  // right-to-left override
        {"Bo\xC2\x9B", "Bo<U+009B>"},
        {"B\xFF"
         "b",
         "B<0xFF>b"},
        {"Céline 王小明", "Céline 王小明"},
        {std::string(61, 'a'), std::string(60, 'a') + "\u2026"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(NameInMessage(name), shown);
    // As a rule file's reader names one that is not among the people: a mark inside a line.
    try {
        RuleTexts texts;
        // The mark begins the second line, not the file, so it is not dropped as a byte-order
        // mark; it stays part of the name, which then matches nobody although it looks like Cal.
        texts.apart = RuleText{"apart.txt",
                               "Ann, Ben\n\xEF\xBB\xBF"
                               "Cal, Dee\n"};
        RulesOfTexts(texts, {"Ann", "Ben", "Cal", "Dee"}, 2, 1, {});
        // Without this line the test would pass silently if the reader accepted the name and threw
        // nothing.
        ADD_FAILURE() << "a name not among the people is read";
    } catch (const PlanFileError& error) {
        EXPECT_EQ(std::string(error.what()), "apart.txt:2: '<U+FEFF>Cal' is not among the people");
    }
}

// A rule file's line as a spreadsheet saves it, every cell in double quotes, reads as the same
// line unquoted, in every rule file; a quote left open is refused at its line.
TEST(PlanForms, ARuleLineInDoubleQuotesIsReadAsACsvRow)
{
    // The rules speak of people by their place in this list: Ann is 0, Ben 1, Cal 2 and Dee 3.
    const std::vector<std::string> names = {"Ann", "Ben", "Cal", "Dee"};
    RuleTexts texts;
    texts.apart = RuleText{"apart.csv", "\"Ann\",\"Ben\"\n"};
    // Quoted and bare cells, and both line endings, are mixed on purpose: the quotes may stand
    // around either cell, both or neither.
    texts.balance = RuleText{"balance.csv", "\"Ann\",\"3b\"\r\nBen,3b\nCal,\"3c\"\nDee,3c\n"};
    const PlanRules rules = RulesOfTexts(texts, names, 2, 1, {});
    ASSERT_EQ(rules.apart.size(), 1u);
    EXPECT_EQ(rules.apart.front(), (std::vector<int>{0, 1}));
    // One entry a person, an index into categoryNames: Ann and Ben have 0 for 3b, Cal and Dee have
    // 1 for 3c, in the order the categories first appear.
    EXPECT_EQ(rules.category, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(rules.categoryNames, (std::vector<std::string>{"3b", "3c"}));
    // Cleared so that the third file is read alone, without the rules of the two before it.
    texts = {};
    texts.together = RuleText{"together.csv", "Ben, Cal\n\"Ann, Dee\n"};
    try {
        RulesOfTexts(texts, names, 2, 1, {});
        ADD_FAILURE() << "an open quote is read";
    } catch (const PlanFileError& error) {
        EXPECT_EQ(std::string(error.what()), "together.csv:2: a double quote that is not closed");
    }
}

// One absent file with the circumstances that change its message: whether a number of rounds was
// asked for, and how many rounds were played before.
struct AbsentRoundCase {
    const char* text;
    int rounds;   // the rounds asked for: the most a plan has, without --rounds
    int earlier;  // rounds played before, which the new ones are numbered on from
    const char* says;
};

// Round 0 and rounds past the end are both refused, and the message depends on what the plan may
// have. After 2 earlier rounds the new ones begin at 3, and with the most rounds, 1,000, they end
// at 1,002, so round 1003 is the first one too far.
TEST(PlanForms, AnAbsenceInNoRoundOfThePlanSaysHowRoundsAreNumbered)
{
    const int most = limits::MostRounds;
    const std::vector<AbsentRoundCase> cases = {
        {"0: A\n", 2, 0, "absent:1: round 0: rounds are numbered from 1"},
        {"0: A\n", most, 2, "absent:1: round 0: rounds are numbered from 1; the new rounds are numbered from 3"},
        {"3: A\n", 2, 0, "absent:1: round 3, but the plan has 2 rounds"},
        {"1,001: A\n", most, 0, "absent:1: round 1,001, but a plan has at most 1,000 rounds"},
        {"1003: A\n", most, 2,
         "absent:1: round 1,003, but a plan has at most 1,000 rounds after the earlier ones, rounds 3 to 1,002"},
    };
    // Two rounds already played by the same four people; a case takes as many of them from the
    // front as its field earlier says, so that field may not exceed 2.
    const std::vector<PlanRound> played = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}};
    for (const AbsentRoundCase& c : cases) {
        RuleTexts texts;
        texts.absent = RuleText{"absent", c.text};
        const std::vector<PlanRound> history(played.begin(), played.begin() + c.earlier);
        try {
            // Passing MostRounds stands for not asking for a number, which is why the wording is
            // "a plan has at most" there and "the plan has 2 rounds" in the case that asks for 2.
            RulesOfTexts(texts, {"A", "B", "C", "D"}, 2, c.rounds, history);
            ADD_FAILURE() << c.says;
        } catch (const PlanFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.says);
        }
    }
    // The check of a saved plan reads the absences as a plan made without --rounds does.
    RuleTexts texts;
    texts.absent = RuleText{"absent", "0: A\n"};
    try {
        // The saved plan has one round, yet round 0 is answered with the numbering rule alone and
        // no word of the plan's length.
        RulesOfSavedPlan(texts, ReadPlanForm("Round 1\n  A, B\n  C, D\n", "f"), std::nullopt, {}, std::nullopt);
        ADD_FAILURE() << "round 0 is read";
    } catch (const PlanFileError& error) {
        EXPECT_EQ(std::string(error.what()), "absent:1: round 0: rounds are numbered from 1");
    }
}

// A case expects either the names or a fault, not both: names is empty where fault is set.
struct CsvNamesCase {
    std::string csv;
    std::vector<std::string> names;  // none for a refused list
    const char* fault;               // how the refusal begins
};

TEST(PlanForms, ACsvNamesListGivesItsFirstColumnWithoutItsTitle)
{
    const std::vector<CsvNamesCase> cases = {
        {"Name,Class\r\nAnn,3b\r\n\"Bo \"\"B\"\"\",3c\r\n", {"Ann", "Bo \"B\""}, nullptr},
        {"\xEF\xBB\xBF"
         "NAME;Class\nAnn;3b\n;;\n\"Ben\";3c\n",
         {"Ann", "Ben"},
         nullptr},
        {"Names\nAnn\n", {"Names", "Ann"}, nullptr},  // no title: a person
        {"Ann\nname\n", {"Ann", "name"}, nullptr},    // a title only on the first row
        {"Name\nAnn\n\"Ben\n", {}, "f:3: a quote that is not closed"},
        {"Name\nAnn\nAnn\n", {}, "f:3: 'Ann' again (first on line 2)"},
        {"Ann\n\"Cal, Jr\",3\n", {}, "f:2: a name may not hold a comma"},
        {"name\nAnn\n", {}, "f: needs at least 2 names"},
    };
    for (const CsvNamesCase& c : cases) {
        try {
            // For a refused list this call throws, so the checks after it run for the good lists.
            EXPECT_EQ(NamesOfCsv(c.csv, "f"), c.names) << c.csv;
            EXPECT_EQ(c.fault, nullptr) << c.csv;
            // The column as the editor should show it: one name a line, a line break after the
            // last one too, and no title.
            std::string column;
            for (const std::string& name : c.names) column += name + "\n";
            EXPECT_EQ(NamesColumnOfCsv(c.csv, "f"), column);  // what the planner's editor shows
        } catch (const PlanFileError& error) {
            ASSERT_NE(c.fault, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.fault, 0), 0u) << error.what();
        }
    }
}

// Two promises are checked for each name: the cell as a spreadsheet sees it does not begin with a
// character that starts a formula, and Unguarded turns it back into the exact name. Names with an
// apostrophe of their own are there because they must keep it.
TEST(PlanForms, CsvCellsNeverRunAsFormulasAndReadBackExactly)
{
    // The loop variable is a std::string made from each literal, so CsvCell and the comparison
    // below work on a copy with its own length.
    for (const std::string name : {"=SUM(A1)", "+44 20", "-minus", "@home", "\tTab", "\rCR", "'quoted", "''two",
                                   "Ann \"Nan\" Lee", "plain", "a,b", "=\"x\""}) {
        const std::string cell = CsvCell(name);
        // The cell's text once its double quotes are undone.
        std::string text = cell;
        // The outer quotes are dealt with here by hand instead of by the CSV reader, so that an
        // error shared by writer and reader cannot hide.
        if (cell.front() == '"') {
            text.clear();
            // Starts after the opening quote and stops before the closing one. A quote inside is
            // doubled, so after taking one the index skips its twin: \"\"Nan\"\" gives \"Nan\".
            for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
                text += cell[i];
                if (cell[i] == '"') ++i;
            }
        }
        // Looks at the first character of the cell's content and not of the file, since a
        // spreadsheet drops the outer quotes before it decides whether the cell is a formula.
        EXPECT_EQ(std::string("=+-@\t\r").find(text.front()), std::string::npos) << name;
        EXPECT_EQ(Unguarded(text), name);
    }
}

// Names that the text form could take for its own lines, formulas, quotes, a long one.
const std::vector<std::string> TrickyNames = {
    "Round 1", "Round Table", "=SUM(A1)", "+1", "-1", "@x", "'q", "Ann \"Nan\" Lee", "Céline", "王小明",
};

TEST(PlanForms, EveryFormReadsBackToThePlanWithItsClaim)
{
    const PlainPlan report = ReportOf(TenInThrees(), 3);
    // Without a repeat the status, the pairs and the summary checked below would show nothing.
    ASSERT_GT(report.repeats, 0);
    const std::vector<PlanRound> written = RoundsOfGroups(report.plan);
    // The SVG form is left out of the loop, as it is a page to print and is not read back here.
    for (const PlanForm form : {PlanForm::Text, PlanForm::Csv, PlanForm::Json}) {
        const std::string text = WrittenPlain(form, TrickyNames, report);
        const ReadPlan read = ReadPlanForm(text, "f");
        // Asserted before the rounds are compared, since these are lists of people's numbers and
        // mean nothing for another count of people.
        ASSERT_EQ(read.people, 10);
        EXPECT_EQ(read.names, TrickyNames);
        ASSERT_EQ(read.rounds.size(), written.size());
        for (std::size_t r = 0; r < written.size(); ++r) EXPECT_EQ(read.rounds[r], written[r]) << "round " << r + 1;
        // The CSV form has rows of round, group and person and no line for a claim, so the claim
        // is asked of the text and JSON forms.
        if (form != PlanForm::Csv) {
            ASSERT_TRUE(read.claimed.has_value());
            EXPECT_EQ(read.claimed->people, 10);
            EXPECT_EQ(read.claimed->size, 3);
        }
        const PlanFindings findings = CheckReadPlan(read);
        // Status 1 is a plan that reads well and has something to report, here its 6 repeated
        // meetings; 0 would mean nothing to report and 2 that it is not a plan.
        EXPECT_EQ(findings.status, 1) << text;
        EXPECT_EQ(findings.pairs.size(), report.repeated.size());
        EXPECT_TRUE(Has(findings.summary, Counted(report.repeats, "repeated meeting", "repeated meetings")));
    }
}

// Names that the lines of a plan at tables could take for their own: a table's mark, a heading.
const std::vector<std::string> TableNames = {"Table 1: X", "Round 2", "Table 2:", "Table", "Ann", "Ben"};

// Six people in three groups of two, two rounds, group k at table k.
const std::vector<PlanRound> SixAtTables = {{{0, 1}, {2, 3}, {4, 5}}, {{2, 5}, {0, 4}, {1, 3}}};

// A CSV plan as a spreadsheet may save it again: each line ending in CR LF, every cell quoted.
std::string WithCrLf(const std::string& csv)
{
    std::string out;
    // Every LF gets a CR before it, so the input must have bare LF line ends; one with CR LF
    // already would get a second CR.
    for (const char c : csv) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string EveryCellQuoted(const std::string& csv)
{
    std::istringstream lines(csv);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        // The round and the group are numbers; the name, the rest, is quoted already if it must be.
        const std::size_t first = line.find(','), second = line.find(',', first + 1);
        // All after the second comma is the name, so the line is not split further. In 2,1,Ann the
        // commas are at 1 and 3, which gives 2, 1 and Ann.
        const std::string name = line.substr(second + 1);
        // A name that begins with a quote was quoted by the writer and is kept as it is; quoting
        // it again would change it. The row of column names passes through here too and comes out
        // quoted.
        out += "\"" + line.substr(0, first) + "\",\"" + line.substr(first + 1, second - first - 1) + "\"," +
               (name.front() == '"' ? name : "\"" + name + "\"") + "\n";
    }
    return out;
}

TEST(PlanForms, ACsvPlanReadsBackAsASpreadsheetSavesItAgain)
{
    // The plan without tables has a column of groups and the other a column of tables. Both are
    // saved again in four ways and must come back with the same names, rounds and tables.
    const PlainPlan report = ReportOf(TenInThrees(), 3);
    PlanRules rules;
    rules.people = 6, rules.size = 2, rules.rounds = 2, rules.tables = true;
    PlanReport atTables;
    atTables.rounds = SixAtTables;
    atTables.foundBy = Method(Method::Kind::Family);
    atTables.foundBy.family = "hand";
    // The CSV as our writer gave it, with what reading it must yield whatever a spreadsheet did to
    // it in between.
    struct Saved {
        std::string csv;
        std::vector<std::string> names;
        std::vector<PlanRound> rounds;
        bool tables;
    };
    // TrickyNames tests the quoting of cells and the guard against formulas; TableNames tests that
    // a person called "Table 2:" is not taken for a table.
    const std::vector<Saved> plans = {
        {WrittenPlain(PlanForm::Csv, TrickyNames, report), TrickyNames, RoundsOfGroups(report.plan), false},
        {Written(PlanForm::Csv, {TableNames, rules, atTables, false}), TableNames, SixAtTables, true},
    };
    // The lambdas capture nothing, so they convert to the plain function pointer of the pair.
    // Where both changes are made the quoting comes first: it splits at LF, and a CR already there
    // would end up inside the last quoted cell.
    const std::vector<std::pair<const char*, std::string (*)(const std::string&)>> resaved = {
        {"CR LF", WithCrLf},
        {"every cell quoted", EveryCellQuoted},
        {"both, after a byte-order mark",
         [](const std::string& csv) { return "\xEF\xBB\xBF" + WithCrLf(EveryCellQuoted(csv)); }},
        {"its column names capitalised",
         [](const std::string& csv) {
             std::string out = csv;
             // Stops at the first line break, so the column names alone are changed,
             // round,group,person to Round,Group,Person, and the people's names keep their case.
             for (std::size_t i = 0; i < out.size() && out[i] != '\n'; ++i) {
                 if (i == 0 || out[i - 1] == ',') out[i] = static_cast<char>(std::toupper(out[i]));
             }
             return out;
         }},
    };
    for (const Saved& plan : plans) {
        for (const auto& [how, resave] : resaved) {
            const std::string csv = resave(plan.csv);
            const ReadPlan read = ReadPlanForm(csv, "f");
            EXPECT_EQ(read.names, plan.names) << how << "\n" << csv;
            EXPECT_EQ(read.rounds, plan.rounds) << how;
            EXPECT_EQ(read.tables, plan.tables) << how;
            // Not 2 is all that is asked, because the plan of ten has repeated meetings and
            // rightly gives status 1.
            EXPECT_NE(CheckPlanText(csv, "f").status, 2) << how;
        }
    }
}

TEST(PlanForms, EveryFormOfAPlanAtTablesReadsBackWithItsTablesAndItsNames)
{
    // The same rounds are written with and without tables, so the flag that is read back must come
    // from the file and not from the look of the names.
    for (const bool tables : {true, false}) {
        PlanRules rules;
        rules.people = 6, rules.size = 2, rules.rounds = 2, rules.tables = tables;
        PlanReport report;
        report.rounds = SixAtTables;
        report.foundBy = Method(Method::Kind::Family);
        report.foundBy.family = "hand";
        // One writing serves all the forms below, so a difference between them comes from the form
        // and not from the plan.
        const PlanWriting writing{TableNames, rules, report, true};
        for (const PlanForm form : {PlanForm::Text, PlanForm::Csv, PlanForm::Json}) {
            const std::string text = Written(form, writing);
            const ReadPlan read = ReadPlanForm(text, "f");
            EXPECT_EQ(read.names, TableNames) << text;
            EXPECT_EQ(read.rounds, SixAtTables) << text;
            EXPECT_EQ(read.tables, tables) << text;
        }
        // The text form shows each group's table on its line, as the SVG page does.
        const std::string text = PlanText(writing), svg = PlanSvg(writing);
        // The first person is named \"Table 1: X\". At tables the line has the table's mark and
        // then that name; without tables it starts with the name, which looks like a mark and must
        // not be read as one.
        EXPECT_EQ(Has(text, "\n  Table 1: Table 1: X, Round 2\n"), tables) << text;
        EXPECT_EQ(Has(text, "\n  Table 3: Ann, Ben\n"), tables) << text;
        EXPECT_EQ(Has(text, "\n  Table 1: X, Round 2\n"), !tables) << text;
        // The page must show the table in the one case and leave it out in the other, so the flag
        // itself is the expected value.
        EXPECT_EQ(Has(svg, ">    Table 3: Ann, Ben</text>"), tables) << svg;
    }
}

TEST(PlanForms, ATextPlanAtTablesAsTheFormHadItBeforeReadsItsNamesWhole)
{
    // In this older wording the header says that the groups sit at tables, but the lines carry no
    // marks, as \"C, D\" shows. So the \"Table 1: \" in front of X belongs to the name and must
    // not be cut off.
    const ReadPlan read = ReadPlanForm(
        "# Group k of each round sits at table k\n\nRound 1\n  Table 1: X, B\n  C, D\nRound 2\n  Table 1: X, C\n  B, "
        "D\n",
        "f");
    EXPECT_TRUE(read.tables);
    EXPECT_EQ(read.names, (std::vector<std::string>{"Table 1: X", "B", "C", "D"}));
    // Nobody meets twice. The first person is in group 1 in both rounds, but CheckReadPlan looks
    // at the shape and the pairs and not at seats taken twice, so the status is 0.
    EXPECT_EQ(CheckReadPlan(read).status, 0);
}

// A saved plan with the status of its check. 0 means nothing to report, 1 repeats or broken rules,
// and 2 a file that is not a plan of its shape.
struct SavedCheckCase {
    const char* label;
    std::string text;
    int status;
    const char* says;  // one of the lines it prints, on standard output or for status 2 on standard error
};

bool HasLine(const PlanFindings& findings, const std::string& line)
{
    // Pointers to the lists, so none is copied. The caller need not know which list a line is in,
    // and so the test does not pin that down either.
    for (const auto* part : {&findings.faults, &findings.ruleLines, &findings.pairs, &findings.outOfTurn}) {
        if (std::find(part->begin(), part->end(), line) != part->end()) return true;
    }
    // The summary is a single string outside the lists, so it is compared last; like the lines it
    // must match whole.
    return findings.summary == line;
}

// A at table 1 in both rounds, D at table 2, and nobody meets twice.
const char* const BackAtTable1 = "  Table 1: A, B\n  Table 2: C, D\nRound 2\n  Table 1: A, C\n  Table 2: B, D\n";

TEST(PlanForms, APlanThatSaysItSatAtTablesIsCheckedAtThemWithoutBeingTold)
{
    const std::string tablesLine = "# Each group sits at the table named with it\n";
    const std::vector<SavedCheckCase> cases = {
        {"text", tablesLine + "Round 1\n" + BackAtTable1, 1, "f:6: round 2: 'A' at table 1 for the 2nd time"},
        {"text as the form had it before",
         "# Group k of each round sits at table k\nRound 1\n  A, B\n  C, D\n"
         "Round 2\n  A, C\n  B, D\n",
         1, "f:7: round 2: 'D' at table 2 for the 2nd time"},
        {"CSV", "round,table,person\n1,1,A\n1,1,B\n1,2,C\n1,2,D\n2,1,A\n2,1,C\n2,2,B\n2,2,D\n", 1,
         "f:6: round 2: 'A' at table 1 for the 2nd time"},
        {"JSON",
         R"({"people": ["A", "B", "C", "D"], "size": 2, "tables": true, "rounds": [[["A", "B"], ["C", "D"]],)"
         R"( [["A", "C"], ["B", "D"]]]})",
         1, "f: 4 people, 2 rounds, 0 repeated meetings, 2 broken rules"},
        {"no tables", "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n", 0,
         "f: 4 people, 2 rounds, 0 repeated meetings"},
        {"CSV of groups", "round,group,person\n1,1,A\n1,1,B\n1,2,C\n1,2,D\n2,1,A\n2,1,C\n2,2,B\n2,2,D\n", 0,
         "f: 4 people, 2 rounds, 0 repeated meetings"},
        // The shape its header states comes first, as without tables.
        {"not of its header's shape",
         "# 4 people in 2 groups of 2, 2 rounds\n" + tablesLine + "Round 1\n" + BackAtTable1 +
             "Round 3\n  Table 1: A, D\n  Table 2: B, C\n",
         2, "f:1: the header says 2 rounds, the plan has 3"},
    };
    for (const SavedCheckCase& c : cases) {
        // No rule files, no size and no earlier plan are given, so whatever is said about tables
        // must come from the file itself.
        const PlanFindings findings = CheckSavedPlan(ReadPlanForm(c.text, "f"), {}, std::nullopt, nullptr);
        EXPECT_EQ(findings.status, c.status) << c.label;
        EXPECT_TRUE(HasLine(findings, c.says)) << c.label << ": " << findings.summary;
    }
}

// 8 in threes with --smaller sit in 3, 3 and 2, which no size gives with larger groups; the text
// form under rules and CSV do not say so, and a check at the tables must find it from the groups.
TEST(PlanForms, APlanAtTablesInSmallerGroupsIsCheckedWithThemWithoutBeingTold)
{
    // A-B and E-F meet in both rounds, which makes the 2 repeats. G sits in the group of two in
    // both rounds, and that is the 1 seat out of turn. Nobody has the same table twice, so no rule
    // is broken.
    const std::vector<SavedCheckCase> cases = {
        {"text",
         "# Each group sits at the table named with it\nRound 1\n  Table 1: A, B, C\n  Table 2: D, E, F\n"
         "  Table 3: G, H\nRound 2\n  Table 1: D, G\n  Table 2: A, B, H\n  Table 3: C, E, F\n",
         1, "f: 8 people, 2 rounds, 2 repeated meetings, 0 broken rules, 1 seat out of turn"},
        {"CSV",
         "round,table,person\n1,1,A\n1,1,B\n1,1,C\n1,2,D\n1,2,E\n1,2,F\n1,3,G\n1,3,H\n"
         "2,1,D\n2,1,G\n2,2,A\n2,2,B\n2,2,H\n2,3,C\n2,3,E\n2,3,F\n",
         1, "f: 8 people, 2 rounds, 2 repeated meetings, 0 broken rules, 1 seat out of turn"},
    };
    // A and D are in different groups in both rounds, so this rule is kept and the summary must
    // stay the same with it as without.
    RuleTexts apart;
    apart.apart = RuleText{"apart", "A, D\n"};
    for (const SavedCheckCase& c : cases) {
        // Run with no rule files and then with one, since a rule file may send the check another
        // way and the smaller groups must be found from the plan in both.
        for (const RuleTexts& texts : {RuleTexts{}, apart}) {
            const PlanFindings findings = CheckSavedPlan(ReadPlanForm(c.text, "f"), texts, std::nullopt, nullptr);
            EXPECT_EQ(findings.status, c.status) << c.label;
            EXPECT_EQ(findings.summary, c.says) << c.label;
        }
    }
}

TEST(PlanForms, AStrangerMakesAPlanOfStatedPeopleNoPlanWithRulesOrWithout)
{
    const std::string plan =
        "# 4 people in 2 groups of 2, 2 rounds\nRound 1\n  A, B\n  C, D\nRound 2\n  A, C\n  Z, D\n";
    const std::string stranger = "f:7: 'Z' is not one of the people of round 1";
    RuleTexts apart;
    apart.apart = RuleText{"apart", "A, D\n"};
    // B is missing from round 2, where Z sits. Excusing B's absence must not make Z welcome.
    RuleTexts absent;
    absent.absent = RuleText{"absent", "2: B\n"};
    const std::vector<std::pair<const char*, RuleTexts>> rules = {
        {"no rules", {}}, {"apart", apart}, {"absent", absent}};
    for (const auto& [label, texts] : rules) {
        // With the size left to be found and with it given, the answer has to be the same.
        for (const std::optional<int> size : {std::optional<int>(), std::optional<int>(2)}) {
            const PlanFindings findings = CheckSavedPlan(ReadPlanForm(plan, "f"), texts, size, nullptr);
            EXPECT_EQ(findings.status, 2) << label;
            EXPECT_TRUE(HasLine(findings, stranger)) << label << ": " << findings.summary;
        }
    }
    // Without a header every name is one of the people: one missing from round 1 sat it out.
    RuleTexts first;
    // Here nothing states the number of people, so Z is the fourth, and the absence explains why
    // round 1 has A, B and C alone.
    first.absent = RuleText{"absent", "1: Z\n"};
    const ReadPlan late = ReadPlanForm("Round 1\n  A, B, C\nRound 2\n  A, Z\n  B, C\n", "f");
    const PlanFindings findings = CheckSavedPlan(late, first, 2, nullptr);
    // B and C meet in both rounds, which is the 1 repeated meeting. A is with Z in round 2, and
    // the absence is kept, so no rule is broken.
    EXPECT_EQ(findings.summary, "f: 4 people, 2 rounds, 1 repeated meeting, 0 broken rules");
}

// The flags are what the planner would report. Lines must be found whole, while an absent word may
// not occur anywhere in a line that begins with #.
struct TextCase {
    const char* label;
    bool mostRounds, mostRoundsProven, interrupted, atTheLeast;
    std::vector<const char*> lines;   // whole lines it has
    std::vector<const char*> absent;  // words no "#" line has
};

// What the text form says of the count of rounds and of repeats, in each case the planner reports.
TEST(PlanForms, TheTextFormSaysWhatIsProvenAndNothingMore)
{
    // Each case names what must be missing as well as what must be there, so that a plan merely
    // found is not called proven. A stopped search must say so and make no claim of proof,
    // whatever else is set.
    const std::vector<TextCase> cases = {
        {"most rounds, proven",
         true,
         true,
         false,
         true,
         {"# Rounds: the most that can be had (proven): as many as counting allows", "# Nobody meets twice"},
         {"Proven best", "Stopped"}},
        {"most rounds, found",
         true,
         false,
         false,
         true,
         {"# Rounds: the most found; more may be possible: as many as counting allows", "# Nobody meets twice"},
         {"proven", "Stopped"}},
        {"most rounds, stopped",
         true,
         false,
         true,
         true,
         {"# Stopped before its time: the best plan found so far"},
         {"proven"}},
        {"rounds asked for, the least",
         false,
         false,
         false,
         true,
         {"# Proven best: no plan of these rounds has fewer than 2 repeated meetings (an exhaustive search shows that "
          "no plan without repeats exists)"},
         {"Rounds:"}},
        {"rounds asked for, not the least",
         false,
         false,
         false,
         false,
         {"# The best found in the time given, with no proof that it is the least: no plan of these rounds has fewer "
          "than 1 repeated meeting (an exhaustive search shows that no plan without repeats exists)"},
         {"proven", "Proven"}},
        {"rounds asked for, stopped",
         false,
         false,
         true,
         false,
         {"# Stopped before its time: the best plan found so far"},
         {"proven", "Proven"}},
    };
    for (const TextCase& c : cases) {
        // The first plan pairs everyone anew in round 2 and has no repeats. The second plays the
        // same round twice, so 0-1 and 2-3 meet again and it has 2.
        Plan plan = c.mostRounds ? Plan{4, {2, 2}, {{0, 1, 2, 3}, {0, 2, 1, 3}}}
                                 : Plan{4, {2, 2}, {{0, 1, 2, 3}, {0, 1, 2, 3}}};
        PlainPlan report = ReportOf(std::move(plan), 2);
        report.mostRounds = c.mostRounds;
        report.mostRoundsProven = c.mostRoundsProven;
        // Set in every case, also where the rounds were asked for; there the text must keep quiet
        // about it, which the absent word \"Rounds:\" checks.
        report.verdict.kind = RoundsVerdict::Kind::AsManyAsCounting;
        report.interrupted = c.interrupted;
        // Without the most-rounds mode the least is either the plan's own 2 repeats, which makes
        // it proven best, or 1, which leaves a gap. The expected lines quote these numbers.
        report.least = c.mostRounds ? 0 : c.atTheLeast ? report.repeats : 1;
        report.leastProof = Proof(Proof::Kind::Exhaustive);
        const std::string text = WrittenPlain(PlanForm::Text, {"A", "B", "C", "D"}, report);
        // Cut into lines so that the expected ones are compared whole; a longer line that merely
        // contains the words would not do.
        std::istringstream in(text);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (const char* line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << c.label << ": " << line << "\n"
                                                                                << text;
        for (const std::string& line : lines) {
            // The lines of the plan itself are passed over, since the forbidden words concern what
            // the header claims.
            if (line.rfind("#", 0) != 0) continue;
            for (const char* word : c.absent) EXPECT_FALSE(Has(line, word)) << c.label << ": " << line;
        }
    }
}

// A proof with its kind and figures, for the table of the words below.
Proof ProofOf(Proof::Kind kind, std::function<void(Proof&)> figures = {})
{
    Proof proof(kind);
    // An empty std::function throws when called, so a proof without figures is left as its kind
    // alone made it.
    if (figures) figures(proof);
    return proof;
}

// Every verdict on the rounds in the words that the plain planner and the planner under rules have
// always given: the forms and the window show them as they are.
TEST(PlanForms, EveryVerdictOnTheRoundsIsSaidInItsWords)
{
    using Kind = RoundsVerdict::Kind;
    using Holds = RoundsVerdict::Holds;
    const Proof exhaustive(Proof::Kind::Exhaustive);
    // The count of squares tried is written with its comma, 9,408, so the words must pass it
    // through the same grouping as other numbers.
    const Proof squares = ProofOf(Proof::Kind::LatinSquares, [](Proof& p) {
        p.rounds = 4;
        p.order = 6;
        p.squaresTried = 9408;
    });
    // rounds and lastRound differ, which gives \"for 2 to 3 rounds\". With everyone false some sat
    // a round out, and the words add \"those who sat it out\".
    const Proof clash = ProofOf(Proof::Kind::TablesPigeonhole, [](Proof& p) {
        p.rounds = 2;
        p.lastRound = 3;
        p.later = 2;
        p.earlier = 1;
        p.tables = 2;
        p.largest = 3;
        p.everyone = false;
    });
    // The same first and last round gives \"for 2 rounds\" without a range. The field everyone is
    // left at its default, and the words then say nothing of people who sat out.
    const Proof clashOfTwo = ProofOf(Proof::Kind::TablesPigeonhole, [](Proof& p) {
        p.rounds = p.lastRound = 2;
        p.later = 6;
        p.earlier = 5;
        p.tables = 1;
        p.largest = 4;
    });
    // An odd number of rounds: if everyone sits at each table no times or twice, the visits add up
    // to an even number, and 5 is not one. The figures never, tables, meetings and pairs are
    // therefore not needed.
    const Proof oddSquare = ProofOf(Proof::Kind::TablesSquare, [](Proof& p) {
        p.rounds = 5;
        p.people = 16;
        p.order = 4;
    });
    // A table has 5 seats in 6 rounds, 30 in all, filled by 15 people twice, so 10 of the 25 never
    // sit there. At the other 4 tables these 10 split at best 3, 3, 2, 2, which is 8 meetings a
    // round and 48 in six, more than their 10 x 9 / 2 = 45 pairs.
    const Proof evenSquare = ProofOf(Proof::Kind::TablesSquare, [](Proof& p) {
        p.rounds = 6;
        p.people = 25;
        p.order = 5;
        p.never = 10;
        p.tables = 4;
        p.meetings = 48;
        p.pairs = 45;
    });
    const auto counting = [](Proof::Kind kind, int rounds) {
        // Capturing by reference is sound because ProofOf runs the function before this lambda
        // returns.
        return ProofOf(kind, [&](Proof& p) { p.rounds = rounds; });
    };
    // Fills a verdict field by field. The tests pass 0 or an empty list where the kind of verdict
    // does not use a figure.
    const auto verdict = [](Kind kind, bool stopped, Holds holds, int most, int beyond, std::vector<Proof> by) {
        RoundsVerdict v;
        v.kind = kind;
        v.stopped = stopped;
        v.holds = holds;
        v.most = most;
        v.beyond = beyond;
        v.by = std::move(by);
        return v;
    };
    // With 45 people in fives everyone meets 4 others a round, and 44 / 4 = 11, so counting allows
    // 11 rounds. Whether they exist is open, so the verdict says that and does not call 11 the
    // most.
    RoundsVerdict open = verdict(Kind::BestFound, false, Holds::Counting, 11, 0, {counting(Proof::Kind::Counting, 11)});
    open.open = ProofOf(Proof::Kind::OpenQuestion, [](Proof& p) {
        p.rounds = 11;
        p.people = 45;
        p.order = 5;
    });
    // Shared by two cases in which this proof comes first and another follows after a semicolon.
    const std::string tablesTwice =
        "for 2 to 3 rounds, where nobody sits at one table twice, a group at a table in round 2 would hold at most one "
        "person from each of the 2 other tables of round 1 and those who sat it out, too few for its groups of up to 3 "
        "(the pigeonhole principle)";
    // The opening that both square proofs have in common; they differ in the reason why the rounds
    // cannot work, odd or even, which the cases add.
    const auto squareLead = [](const std::string& tables) {
        return " people at " + tables +
               " tables, two groups of different rounds share exactly one person (the pigeonhole principle), so that "
               "with nobody at a table more than twice everyone sits at each table no times or twice";
    };
    // Several proofs are joined by semicolons, each led by the rounds it speaks for. A verdict
    // that was stopped says \"before the stop\" where the other says \"in the time given\", and
    // the limit named at the end follows the field holds.
    const std::vector<std::pair<RoundsVerdict, std::string>> cases = {
        {verdict(Kind::AsManyAsCounting, false, Holds::Nothing, 0, 0, {counting(Proof::Kind::Counting, 7)}),
         "as many as counting allows"},
        {verdict(Kind::AsManyAsCounting, false, Holds::Nothing, 0, 0, {counting(Proof::Kind::CountingUnderRules, 4)}),
         "as many as counting under the rules allows"},
        {verdict(Kind::ProvenMost, false, Holds::Nothing, 0, 5, {exhaustive}),
         "for 5 rounds, an exhaustive search shows that no plan without repeats exists"},
        {verdict(Kind::ProvenMost, false, Holds::Nothing, 0, 4, {squares}),
         "for 4 rounds, 4 rounds of 6 groups of 6 with nobody meeting twice would hold two orthogonal Latin squares of "
         "order 6, and none of the 9,408 reduced ones has an orthogonal mate"},
        {verdict(Kind::ProvenMost, false, Holds::Nothing, 0, 0, {clash, oddSquare}),
         tablesTwice + "; for 5 rounds of 16" + squareLead("4") + ", which 5 rounds cannot add up to"},
        {verdict(Kind::ProvenMost, false, Holds::Nothing, 0, 0, {clash, evenSquare}),
         tablesTwice + "; for 6 rounds of 25" + squareLead("5") +
             ", and the 10 who never sit at a table, at the other 4 in every round, would meet at least 48 times, "
             "more than their 45 pairs"},
        {verdict(Kind::NoClearRoundProven, false, Holds::Nothing, 0, 0, {Proof(Proof::Kind::CountingUnderRules)}),
         "counting under the rules leaves no round with nobody meeting twice; this one has the fewest repeats found"},
        {verdict(Kind::NoClearRoundFound, true, Holds::Nothing, 0, 0, {}),
         "no round with nobody meeting twice was found before the stop; this one has the fewest repeats found"},
        {verdict(Kind::NoClearRoundFound, false, Holds::Nothing, 0, 0, {}),
         "no round with nobody meeting twice was found in the time given; this one has the fewest repeats found"},
        {verdict(Kind::BestFound, true, Holds::Nothing, 0, 0, {}), "the best found before the stop"},
        {verdict(Kind::BestFound, false, Holds::Wanted, 4, 0, {}),
         "the best found in the time given; no more than 4 rounds were wanted"},
        {verdict(Kind::BestFound, false, Holds::Counting, 1, 0, {counting(Proof::Kind::CountingUnderRules, 1)}),
         "the best found in the time given; counting under the rules allows at most 1"},
        {verdict(Kind::BestFound, false, Holds::Proofs, 3, 4, {squares}),
         "the best found in the time given; at most 3 can be had: for 4 rounds, 4 rounds of 6 groups of 6 with nobody "
         "meeting twice would hold two orthogonal Latin squares of order 6, and none of the 9,408 reduced ones has an "
         "orthogonal mate"},
        {verdict(Kind::BestFound, true, Holds::Proofs, 1, 0, {clashOfTwo}),
         "the best found before the stop; at most 1 can be had: for 2 rounds, where nobody sits at one table twice, a "
         "group at a table in round 6 would hold at most one person from each of the 1 other tables of round 5, too "
         "few for its groups of up to 4 (the pigeonhole principle)"},
        {open,
         "the best found in the time given; counting allows at most 11; whether 11 rounds can be had (a "
         "resolvable design of 45 people in groups of 5, everyone meeting everyone once) is an open question "
         "of design theory"},
    };
    // The full sentences are compared, so a change to a single word or comma in them fails here.
    for (const auto& [facts, words] : cases) EXPECT_EQ(VerdictWords(facts), words);
    // The proofs of the least repeats, as the findings give them in brackets.
    EXPECT_EQ(ProofWords(Proof()), "the counting bound");
    EXPECT_EQ(ProofWords(counting(Proof::Kind::Counting, 1)),
              "counting allows at most 1 round with nobody meeting twice");
    // Four people who shared a group in round 1 go into only 3 groups in a later round, so two of
    // them must meet again.
    EXPECT_EQ(ProofWords(ProofOf(Proof::Kind::Pigeonhole,
                                 [](Proof& p) {
                                     p.groups = 3;
                                     p.largest = 4;
                                 })),
              "with only 3 groups a round, a group of 4 in any round after the first holds two people who shared a "
              "group in the first (the pigeonhole principle)");
}

// The words of how a plan was found, from its fact: a method that went on from another says the
// other's words first, with its rounds, and what moved the people after it comes last.
TEST(PlanForms, MethodWordsSayEveryStepFromTheFacts)
{
    // The repeats of the greedy start, the runs and the seed all appear in the words, which makes
    // this the longest simple method; it is built into the larger ones below.
    Method search(Method::Kind::LocalSearch);
    search.greedyRepeats = 1;
    search.jobs = 2;
    search.seed = 7;
    const std::string searchWords = "a tabu search over swaps from a greedy start (1 repeated meeting), 2 runs, seed 7";
    Method family(Method::Kind::Family);
    family.family = "a resolvable design";
    // A search that went on from a finished plan: base holds the method that made the plan and
    // baseRounds how many rounds it gave. One round reads \"for round 1\" and not as a range.
    Method kept = search;
    kept.base = {family};
    kept.baseRounds = 1;
    // All the flags of a search that went on are set together, to fix the order of their phrases:
    // moving every round, then searching on, then putting the turns in order. 1200 rounds read
    // \"rounds 1 to 1,200\".
    Method moved = search;
    moved.base = {Method(Method::Kind::Exhaustive)};
    moved.baseRounds = 1200;
    moved.movedEveryRound = true;
    moved.fromGivenRounds = true;
    moved.searchedOn = true;
    moved.turnsInOrder = true;
    // Two levels deep: this method starts from kept, which itself starts from family. The words
    // must follow the chain down and say the innermost first.
    Method seated(Method::Kind::RuleSearch);
    seated.start = Method::Start::Plain;
    seated.base = {kept};
    seated.seatedAtTables = true;
    seated.seed = 3;
    // No seed is set here, and the words still give it, as \"seed 0\".
    Method field(Method::Kind::RuleSearch);
    field.start = Method::Start::TransversalDesign;
    field.fieldOrder = 5;
    field.grewARoundAtATime = true;
    const std::vector<std::pair<Method, std::string>> cases = {
        {search, searchWords},
        {family, "a resolvable design"},
        {Method(Method::Kind::InOrder), "taking everyone in order"},
        {kept, "a resolvable design for round 1, then " + searchWords + " for the rest"},
        {moved,
         "an exhaustive search with the symmetry broken for rounds 1 to 1,200, then a tabu search over swaps from "
         "those rounds and a greedy start for the rest (1 repeated meeting), 2 runs, seed 7, moving every round, then "
         "searched on from it, then its turns in the groups of another size put in order by a tabu search"},
        {Method(Method::Kind::RuleSearch), "a tabu search weighing each rule, from a greedy start, seed 0"},
        {seated, "a tabu search weighing each rule, from a resolvable design for round 1, then " + searchWords +
                     " for the rest, seated at tables, renamed for the rules, seed 3"},
        {field,
         "a tabu search weighing each rule, from a transversal design over GF(5) for the tables, renamed for the "
         "rules, then a round more at a time, seed 0"},
        {Method(Method::Kind::RuleCounting), "counting under the rules, which leaves no round without a repeat"},
    };
    // Compared whole, so the order of the phrases and the commas between them are fixed as well.
    for (const auto& [facts, words] : cases) EXPECT_EQ(MethodWords(facts), words);
}

TEST(PlanForms, TheJsonFormCarriesEveryFactOfTheTextForm)
{
    // The fields set below need not agree with a real search; they are chosen so that every
    // optional key is written and can be told from its default.
    PlainPlan report = ReportOf(TenInThrees(), 3);
    report.mostRounds = true;
    report.mostRoundsProven = false;
    report.verdict.kind = RoundsVerdict::Kind::BestFound;
    report.verdict.stopped = true;
    report.interrupted = true;
    report.least = 2;
    report.leastProof = Proof(Proof::Kind::Exhaustive);
    const Json json = Json::parse(WrittenPlain(PlanForm::Json, TrickyNames, report));
    EXPECT_EQ(json["people"].get<std::vector<std::string>>(), TrickyNames);
    EXPECT_EQ(json["size"], 3);
    // Compared as parsed JSON, so the spacing of the written list does not matter.
    EXPECT_EQ(json["group_sizes"], Json::parse("[4, 3, 3]"));
    EXPECT_EQ(json["rounds"].size(), 3u);
    // The number under repeated_pairs counts meetings, 6 for this plan, while repeats is the list
    // of pairs and has 5 entries, since 7-9 meets three times.
    EXPECT_EQ(json["repeated_pairs"], report.repeats);
    EXPECT_EQ(json["repeats"].size(), report.repeated.size());
    EXPECT_EQ(json["bound"]["rounds_without_repeats"], report.bound.roundsWithoutRepeats);
    EXPECT_EQ(json["bound"]["least_repeats"], report.bound.leastRepeats);
    // This is the least the report was given, 2, apart from the one under bound, which stays the
    // counting bound.
    EXPECT_EQ(json["least_repeats"], 2);
    EXPECT_EQ(json["least_reason"], "an exhaustive search shows that no plan without repeats exists");
    EXPECT_EQ(json["proven"], report.Proven());
    EXPECT_EQ(json["method"], "hand");
    EXPECT_EQ(json["rounds_reason"], "the best found before the stop");
    EXPECT_EQ(json["most_rounds_proven"], false);
    EXPECT_EQ(json["interrupted"], true);
    // Without the most-rounds mode its keys are left out; bytes that are not UTF-8 become U+FFFD.
    report.mostRounds = false;
    // A copy, because TrickyNames is shared by other tests and constant.
    std::vector<std::string> names = TrickyNames;
    // The byte 0xFF does not occur in UTF-8. The JSON library refuses to write such a string by
    // default, so the writer has to replace the byte for the parse to succeed.
    names[0] = "Bad\xFF";
    const Json plain = Json::parse(WrittenPlain(PlanForm::Json, names, report));
    // The report still has its verdict; mostRounds alone decides whether the two keys are written.
    EXPECT_FALSE(plain.contains("rounds_reason") || plain.contains("most_rounds_proven"));
    EXPECT_EQ(plain["people"][0], "Bad\uFFFD");
}

// A file that cannot be read as a plan and one fault it must give. Others may stand beside it, for
// one mistake can lead to several.
struct ReaderCase {
    const char* label;
    std::string text;
    const char* fault;  // one of the faults, whole
};

TEST(PlanForms, TheReaderSaysWhereAFileIsNotAPlanOfItsShape)
{
    // Lines count from 1 with the header included, and the rounds in a fault are the file's own:
    // after 2 earlier rounds the first is round 3. The NUL case gives its length because a C
    // string would end at that byte. The control character is escaped in the JSON text, so it
    // appears only once the name has been parsed.
    const std::vector<ReaderCase> cases = {
        {"text: no rounds", "", "f:1: no 'Round 1' line: not a plan"},
        {"text: a stranger", "Round 1\n  A, B\nRound 2\n  A, C\n", "f:4: 'C' is not one of the people of round 1"},
        {"text: wrong rounds", "# 2 people in 1 group of 2, 2 rounds\nRound 1\n  A, B\n",
         "f:1: the header says 2 rounds, the plan has 1"},
        {"text: a heading out of order", "Round 2\n  A, B\n", "f:1: expected 'Round 1'"},
        {"csv: a quote open", "round,group,person\n1,1,\"A\n", "f:2: a quote that is not closed"},
        {"csv: cells", "round,group,person\n1,1\n", "f:2: expected 3 cells, round,group,person"},
        {"csv: numbers", "round,group,person\nx,1,A\n", "f:2: the round and the group are numbers from 1"},
        {"csv: nothing", "round,group,person\n", "f:1: no rows after the column names: not a plan"},
        {"csv: tables out of order", "round,table,person\n1,1,A\n1,1,B\n1,3,C\n",
         "f:4: expected round 1 table 1 or 2, or round 2 table 1"},
        {"text: a table's line without its table",
         "# Each group sits at the table named with it\nRound 1\n  Table 1: A, B\n  C, D\n",
         "f:4: expected 'Table 2:' and the names"},
        {"text: tables out of order",
         "# Each group sits at the table named with it\nRound 1\n  Table 2: A, B\n  Table 1: C, D\n",
         "f:3: expected 'Table 1:' and the names"},
        {"text: a table without names", "# Each group sits at the table named with it\nRound 1\n  Table 1:\n",
         "f:3: an empty name"},
        {"json: tables not true or false",
         "{\"people\": [\"A\", \"B\"], \"size\": 2,\n\"tables\": 1, \"rounds\": [[[\"A\", \"B\"]]]}",
         "f:2: \"tables\" is true or false"},
        {"json: no people", R"({"size": 2, "rounds": []})", "f:1: no \"people\": a list of the people's names"},
        {"json: a name twice", R"({"people": ["A", "A"], "size": 2, "rounds": [[["A", "A"]]]})",
         "f:1: 'A' twice among the people"},
        {"json: a group not a list", "{\"people\": [\"A\", \"B\"], \"size\": 2, \"rounds\": [\n[\"A\", \"B\"]]}",
         "f:2: a group is a list of names"},
        {"json: a left out",
         "{\"people\": [\"A\", \"B\", \"C\", \"D\"], \"size\": 2, \"rounds\": [\n[[\"A\", \"B\"]]]}",
         "f:2: round 1 leaves out 'C'"},
        {"json: a number too large", R"({"people": ["A", "B"], "size": 2, "x": 9E999999999999})",
         "f:1: not JSON that can be read: [json.exception.out_of_range.406] number overflow parsing '9E999999999999'"},
        // The parser would stop at the NUL, and the unbalanced rest was walked for the lines.
        {"json: a NUL byte",
         std::string("{\"people\": [\"A\", \"B\"], \"size\": 2, \"rounds\": [[[\"A\", \"B\"]]]}\n\0]]", 63),
         "f:2: a NUL byte: not JSON"},
        {"json: a control character", R"({"people": ["A", "B\u0007"], "size": 2, "rounds": []})",
         "f:1: a control character (U+0007) in a name: 'B<U+0007>'"},
        // A plan made after earlier rounds numbers its rounds on from theirs; so must its faults.
        {"text: after earlier rounds, a stranger",
         "# After 2 rounds played: the rounds are numbered on from theirs\nRound 3\n  A, B\nRound 4\n  A, C\n",
         "f:5: 'C' is not one of the people of round 3"},
        {"csv: after earlier rounds, one left out",
         "round,group,person\n3,1,A\n3,1,B\n3,2,C\n3,2,D\n4,1,A\n4,1,C\n4,2,B\n", "f:6: round 4 leaves out 'D'"},
    };
    for (const ReaderCase& c : cases) {
        const PlanFindings findings = CheckPlanText(c.text, "f");
        EXPECT_EQ(findings.status, 2) << c.label;
        // Asserted because the message of the next check prints the first fault, which an empty
        // list does not have.
        ASSERT_FALSE(findings.faults.empty()) << c.label;
        // Looked for anywhere in the list: when C appears in place of B, for one, the round also
        // leaves out B, and the order of the two is not at issue.
        EXPECT_NE(std::find(findings.faults.begin(), findings.faults.end(), c.fault), findings.faults.end())
            << c.label << ": " << findings.faults.front();
    }
}

TEST(PlanForms, TheSeatsOutOfTurnOfAPlanAfterEarlierRoundsAreNamedByItsRounds)
{
    // Round 4 seats A and B in the three again while E has never sat in it.
    const PlanFindings findings = CheckPlanText(
        "# 5 people in 1 group of 3 and 1 group of 2 (2 does not divide 5), 2 rounds\n"
        "# After 2 rounds played: the rounds are numbered on from theirs\n"
        "Round 3\n  A, B, C\n  D, E\nRound 4\n  A, B, D\n  C, E\n",
        "f");
    // The usual size is 2, so the three is the group of another size. A, B and C sat in it in
    // round 3, and A, B and D in round 4. E never has, so A and B are out of turn, while D's first
    // time there is not.
    ASSERT_EQ(findings.outOfTurn.size(), 2u);
    EXPECT_EQ(
        findings.outOfTurn[0],
        "f:7: round 4: 'A' in group 1, of another size, for the 2nd time, while 'E', present with fewer such turns, "
        "is in a group of the usual size");
}

// The SVG elements that the page is made of, with their attributes and text.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    // at throws when the attribute is missing and stod when it is no number, so a page without a
    // position fails the test instead of counting as 0.
    double Number(const std::string& attribute) const { return std::stod(attributes.at(attribute)); }
};

std::string Unescaped(const std::string& text)
{
    // Undoes one level of escaping in one pass: &amp;lt; becomes &lt; and is not looked at again.
    // Every & must begin an entity that ends in a semicolon, as the writer's escaping ensures.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            plain += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        const std::string entity = text.substr(i + 1, end - i - 1);
        // Four entities are named, and any other is taken for an apostrophe, the fifth that the
        // page uses.
        plain += entity == "amp" ? '&' : entity == "lt" ? '<' : entity == "gt" ? '>' : entity == "quot" ? '"' : '\'';
        // Leaves the index on the semicolon, and the loop's own step then moves past it.
        i = end;
    }
    return plain;
}

// A small parse of the elements PlanSvg writes: a tag's name and attributes, and a text's content.
std::vector<Element> Elements(const std::string& svg)
{
    std::vector<Element> elements;
    // A < in a name is escaped on the page, so each one found opens a tag. The search goes on one
    // character after the last tag's start.
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        // Closing tags and the XML declaration are not elements of their own; leaving them out
        // lets the svg element come first.
        if (svg[at + 1] == '/' || svg[at + 1] == '?') continue;
        Element element;
        std::size_t i = at + 1;
        while (std::isalpha(static_cast<unsigned char>(svg[i]))) element.name += svg[i++];
        // One attribute a turn, until the tag ends with > or />.
        for (;;) {
            while (svg[i] == ' ' || svg[i] == '\n') ++i;
            if (svg[i] == '>' || svg[i] == '/') break;
            // Expects name=\"value\" with no spaces around the equals sign. Two characters on from
            // it the value begins, and the next quote ends it, since a quote inside is written as
            // &quot;.
            const std::size_t equals = svg.find('=', i), close = svg.find('"', equals + 2);
            element.attributes[svg.substr(i, equals - i)] = Unescaped(svg.substr(equals + 2, close - equals - 2));
            i = close + 1;
        }
        // Here i stands on the > of the opening tag, so the content starts one further on. It is
        // taken as flat text up to </text>; a tag nested in it would end up in the text.
        if (element.name == "text") element.text = Unescaped(svg.substr(i + 1, svg.find("</text>", i) - i - 1));
        elements.push_back(std::move(element));
    }
    return elements;
}

// The relative luminance of a colour written #rrggbb, from 0 for black to 1 for white; the
// contrast check below needs it.
double Luminance(const std::string& hex)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        // Two hex digits a channel after the #, at 1, 3 and 5. Base 16 must be given, or the
        // letters would stop the parse.
        const double v = std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(c), 2), nullptr, 16) / 255.0;
        sum += weights[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The hue in degrees of a colour written #rrggbb. The channels may not all be equal, because a
// grey has no hue and d would be 0.
double Hue(const std::string& hex)
{
    double rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(c), 2), nullptr, 16) / 255.0;
    const double high = std::max({rgb[0], rgb[1], rgb[2]}), low = std::min({rgb[0], rgb[1], rgb[2]}), d = high - low;
    // Which channel is the highest gives the sector of the colour circle. For red the result is
    // negative when blue exceeds green: #ff0080 gives about -0.5.
    double h = high == rgb[0]   ? std::fmod((rgb[1] - rgb[2]) / d, 6)
               : high == rgb[1] ? (rgb[2] - rgb[0]) / d + 2
                                : (rgb[0] - rgb[1]) / d + 4;
    // Adding a full turn before the remainder brings negative hues into 0 to 360: -0.5 x 60 + 360
    // is about 330.
    return std::fmod(h * 60 + 360, 360);
}

// 60 people, some with long names, in fours for two rounds: several rows of boxes a round.
TEST(PlanForms, TheSvgPageHasItsBoxesApartWithinThePageAndEveryNameInItsBox)
{
    Plan plan{60, *GroupSizes(60, 4), {}};
    for (int r = 0; r < 2; ++r) {
        std::vector<int> round;
        // Steps of 7 through 60 people meet everyone once, since 7 and 60 share no factor, so
        // round 2 is a complete round with other groups than round 1.
        for (int p = 0; p < 60; ++p) round.push_back((p * (r == 0 ? 1 : 7)) % 60);
        plan.rounds.push_back(round);
    }
    std::vector<std::string> names;
    // Every ninth person, from 0 to 54, has a long name, so boxes of different widths stand side
    // by side and the rows have to wrap.
    for (int p = 0; p < 60; ++p)
        names.push_back(p % 9 == 0 ? "Katharina von Habsburg-Lothringen " + std::to_string(p)
                                   : "P" + std::to_string(p));
    names[5] =
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";  // wider than a page
    const std::vector<Element> elements = Elements(WrittenPlain(PlanForm::Svg, names, ReportOf(plan, 4)));
    ASSERT_EQ(elements.front().name, "svg");
    // The boxes are held to the width that the page itself states, so a page that grows for its
    // widest name still passes.
    const double pageWidth = elements.front().Number("width");
    std::vector<const Element*> boxes;
    int rounds = 0;
    for (const Element& e : elements) {
        // The boxes of the groups are the rectangles with a class. The class is looked for before
        // it is read, because at throws on a missing attribute.
        if (e.name == "rect" && e.attributes.count("class") != 0) boxes.push_back(&e);
        if (e.name == "text" && e.attributes.count("class") != 0 && e.attributes.at("class") == "round") ++rounds;
    }
    EXPECT_EQ(rounds, 2);
    // 60 people in fours make 15 groups, and two rounds of them make 30 boxes. Asserted, for the
    // later checks would be empty without boxes.
    ASSERT_EQ(boxes.size(), 30u);
    // A height that no box has, so the first box counts as the start of a row.
    double top = 1e9;
    int rows = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Element& a = *boxes[i];
        EXPECT_GE(a.Number("x"), 0);
        EXPECT_LE(a.Number("x") + a.Number("width"), pageWidth);
        // Boxes come in the order they were placed, so a change of y means a new row.
        if (a.Number("y") != top) ++rows, top = a.Number("y");
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Element& b = *boxes[j];
            // Two boxes are apart if one ends before the other begins, across or down; touching
            // edges are allowed.
            const bool apart = a.Number("x") + a.Number("width") <= b.Number("x") ||
                               b.Number("x") + b.Number("width") <= a.Number("x") ||
                               a.Number("y") + a.Number("height") <= b.Number("y") ||
                               b.Number("y") + b.Number("height") <= a.Number("y");
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Two rounds need at least two rows, so a third shows that a round has gone on to another row.
    EXPECT_GT(rows, 2);  // the rounds wrapped
    // Each name and its marker within the box before it; neighbours marked in different hues.
    const Element* box = nullptr;
    std::string lastColour;
    std::size_t named = 0;
    for (const Element& e : elements) {
        // A new box forgets the last colour, so hues are compared between neighbours in one box
        // and not across boxes.
        if (e.name == "rect" && e.attributes.count("class") != 0) box = &e, lastColour.clear();
        // What comes before the first box, such as the first round's heading, belongs to none.
        if (box == nullptr) continue;
        if (e.name == "circle") {
            const std::string colour = e.attributes.at("fill");
            // The contrast of the marker with a white ground, where 1.05 is the luminance of white
            // plus 0.05. A ratio of 3 allows a luminance of up to 0.3.
            EXPECT_GE(1.05 / (Luminance(colour) + 0.05), 3.0) << colour;
            if (!lastColour.empty()) {
                // Hues lie on a circle, so the shorter way round counts: 350 and 10 differ by 340
                // one way and by 20 the other, and 20 would be too close.
                const double apart = std::fabs(Hue(colour) - Hue(lastColour));
                EXPECT_GE(std::min(apart, 360 - apart), 30) << colour << " beside " << lastColour;
            }
            lastColour = colour;
        }
        // The later headings and other texts also come after a box and are passed over by their
        // class.
        if (e.name != "text" || e.attributes.at("class") != "name") continue;
        ++named;
        // The text must equal a full name, so the one wider than a page may not be shortened to
        // make it fit.
        EXPECT_TRUE(std::find(names.begin(), names.end(), e.text) != names.end()) << e.text;
        // The right end is estimated for a font size of 14 with the function of the forms
        // themselves, as no font is measured here.
        EXPECT_LE(e.Number("x") + EstimatedTextWidth(e.text, 14), box->Number("x") + box->Number("width")) << e.text;
        EXPECT_GE(e.Number("x"), box->Number("x"));
        EXPECT_GT(e.Number("y"), box->Number("y"));
        EXPECT_LE(e.Number("y"), box->Number("y") + box->Number("height"));
    }
    // 60 names in each of the two rounds; fewer would mean that the checks above skipped somebody.
    EXPECT_EQ(named, 120u);
    // The estimate is generous: never under 0.5 em a character for letters.
    EXPECT_GE(EstimatedTextWidth("iiiiiiiiii", 10), 10 * 0.2 * 10 * 1.1);
    // Six characters in seven bytes, at half of the font size 10 each, so at least 30.
    EXPECT_GE(EstimatedTextWidth("Céline", 10), 6 * 0.5 * 10);
}

// A text and how it must stand in the page, with entities for the special characters.
struct XmlCase {
    std::string text, escaped;
};

// Both SVG pages escape their text alike: the special characters, and what XML may not hold as
// U+FFFD; the rule plan's page, parsed, gives back every name whole.
TEST(PlanForms, TheSvgPagesEscapeTheirTextForXml)
{
    // The byte 0xC3 begins a character of two bytes, but the bracket after it cannot be the
    // second, so that byte alone is replaced and the bracket stays. A tab and a delete character
    // are replaced too, while letters beyond ASCII pass unchanged.
    const std::vector<XmlCase> cases = {
        {"Ann & Ben <x> \"q\" 'a'", "Ann &amp; Ben &lt;x&gt; &quot;q&quot; &apos;a&apos;"},
        {"tab\there", "tab\uFFFDhere"},
        {"del\x7F", "del\uFFFD"},
        {"bad\xC3(", "bad\uFFFD("},
        {"Céline 王小明", "Céline 王小明"},
    };
    for (const XmlCase& c : cases) EXPECT_EQ(XmlText(c.text), c.escaped) << c.text;

    PlanRules rules;
    rules.people = 10, rules.size = 3, rules.rounds = 1;
    PlanReport report;
    // Everyone sits in the one round, so each of the ten names has to turn up on the page.
    report.rounds = {{{0, 1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    report.foundBy = Method(Method::Kind::Family);
    report.foundBy.family = "hand";
    std::set<std::string> shown;
    for (const Element& e : Elements(PlanSvg({TrickyNames, rules, report, false, true}))) {
        // A group's line is a label, a colon and the names. Texts without a colon are left out,
        // and one that has it for another reason adds words that are not looked for.
        if (e.name != "text" || e.text.find(": ") == std::string::npos) continue;
        std::istringstream names(e.text.substr(e.text.find(": ") + 2));
        // Split at commas, which a name may not hold, with the space after each comma dropped. A
        // name that was cut or still escaped would not match below.
        for (std::string name; std::getline(names, name, ',');) shown.insert(name.substr(name.front() == ' ' ? 1 : 0));
    }
    for (const std::string& name : TrickyNames) EXPECT_EQ(shown.count(name), 1u) << name;
}

// Rounds of boxes of many sizes: small rounds, one as tall as several pages, one with a box wider
// than the page, and a round of no boxes.
std::vector<std::vector<BoxSize>> RoundsOfBoxes()
{
    // The sizes come from arithmetic and not from chance, so every run lays out the same boxes.
    std::vector<std::vector<BoxSize>> rounds;
    for (int r = 0; r < 12; ++r) {
        std::vector<BoxSize> boxes;
        // Most rounds have 3 to 11 boxes: for r = 1 it is 3 + 7 = 10, and for r = 4 it is 3 + 28 %
        // 9 = 4. Round 5 has 40 to outgrow a page, and round 9 none.
        const int count = r == 5 ? 40 : r == 9 ? 0 : 3 + (r * 7) % 9;
        // Widths run from 20 to 60 and heights from 20 to 50, so the frame's width of 100 holds
        // several boxes in a row, and the boxes of one row differ in height.
        for (int b = 0; b < count; ++b) boxes.push_back({20.0 + (b * 13 + r * 5) % 41, 20.0 + (b * 17 + r * 3) % 31});
        // Wider than the 100 between the frame's sides, so this box fits in no row.
        if (r == 7) boxes.push_back({150, 30});
        rounds.push_back(boxes);
    }
    return rounds;
}

// Each box placed once under its round's heading, none overlapping another or the page's foot or
// sides (but for a box wider than the page, alone in its row), and a round over two pages only when
// no page could hold it (its rows, read from where they were placed, taller than a page), the rest
// under a heading that says it goes on. Without a foot, one page.
TEST(PlanForms, TheLayoutKeepsEachRoundThatAPageHoldsOnOnePage)
{
    const auto rounds = RoundsOfBoxes();
    // A short page that must split the tall round, a longer one, and one without a foot, on which
    // nothing has to move to another page.
    for (const double bottom : {200.0, 400.0, std::numeric_limits<double>::infinity()}) {
        // The sides leave 100 for a row. The first page begins at 30, below the room for a title,
        // and a round that moves to a fresh page has it from pageTop, which is 0.
        const PageFrame frame{.left = 10,
                              .right = 110,
                              .top = 30,
                              .pageTop = 0,
                              .bottom = bottom,
                              .heading = 10,
                              .gap = 5,
                              .roundGap = 10};
        const PlanLayout layout = LayOutRounds(rounds, frame);
        if (std::isinf(bottom)) {
            EXPECT_EQ(layout.pages, 1);
        }
        std::set<std::pair<int, int>> seen;
        std::vector<std::pair<int, std::array<double, 4>>> boxes;  // page, and x, y, width, height
        // Before the first heading, so that the rule of one more than the last asks for round 0
        // first.
        int round = -1;
        double headingFoot = 0;
        std::map<int, std::set<int>> pagesOf;
        std::map<int, std::map<std::pair<int, double>, double>> rowsOf;  // round: (page, y) -> height
        for (const LaidOut& item : layout.placed) {
            // Pages are numbered from 0, so every page must be below the count.
            ASSERT_LT(item.page, layout.pages);
            pagesOf[item.round].insert(item.page);
            // A negative box marks a heading; the other items are boxes, numbered within their
            // round.
            if (item.box < 0) {
                // A heading says it goes on exactly when it repeats the round before it. Otherwise
                // the round must be the next one, so none is skipped, and the round without boxes
                // has its heading too.
                EXPECT_EQ(item.continued, item.round == round) << item.round;
                EXPECT_EQ(item.round, item.continued ? round : round + 1);
                round = item.round;
                // Boxes must start below the latest heading, with its height counted. A round that
                // goes on to another page gets a new heading there, so this limit starts again at
                // the top.
                headingFoot = item.y + frame.heading;
                continue;
            }
            EXPECT_EQ(item.round, round);
            // insert reports false for a box that is already in the set, which catches one placed
            // twice.
            EXPECT_TRUE(seen.insert({item.round, item.box}).second);
            const BoxSize& size = rounds[static_cast<std::size_t>(item.round)][static_cast<std::size_t>(item.box)];
            EXPECT_GE(item.y, headingFoot);
            // With no foot, bottom is infinite and this holds for any box.
            EXPECT_LE(item.y + size.height, bottom) << item.round << " " << item.box;
            EXPECT_GE(item.x, frame.left);
            // The box of 150 is wider than the frame and cannot keep to the right side; its left
            // side is still checked.
            if (size.width <= frame.right - frame.left) {
                EXPECT_LE(item.x + size.width, frame.right);
            }
            boxes.push_back({item.page, {item.x, item.y, size.width, size.height}});
            // Boxes of a row share their page and y, so that pair names the row. A new entry
            // starts at 0, and the tallest box then sets the row's height.
            double& row = rowsOf[item.round][{item.page, item.y}];
            row = std::max(row, size.height);
        }
        std::size_t all = 0;
        for (const auto& r : rounds) all += r.size();
        // No box was seen twice, so an equal count means that every one was placed.
        EXPECT_EQ(seen.size(), all);
        // Each new round followed the one before, so ending at the last means that all twelve had
        // a heading.
        EXPECT_EQ(round, static_cast<int>(rounds.size()) - 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& [pa, a] = boxes[i];
                const auto& [pb, b] = boxes[j];
                // Boxes on different pages cannot overlap, whatever their positions.
                const bool apart = pa != pb || a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] ||
                                   b[1] + b[3] <= a[1];
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
        for (const auto& [r, pages] : pagesOf) {
            if (pages.size() == 1) continue;
            // One gap less to begin with, because the loop adds a gap after each row and the last
            // has none. Rows of 40 and 50 give 10 - 5 + 45 + 55 = 105, which is 10 + 40 + 5 + 50.
            double height = frame.heading - frame.gap;
            for (const auto& [at, rowHeight] : rowsOf[r]) height += rowHeight + frame.gap;
            // A round that a whole page could have held should have moved to the next page
            // instead, so a split one must be taller than that.
            EXPECT_GT(height, frame.bottom - frame.pageTop) << "round " << r << " split though a page holds it";
        }
        if (bottom == 200.0) {
            // Makes sure that on the short page a split does happen, or the check above might have
            // had nothing to look at.
            EXPECT_GT(pagesOf[5].size(), 1u);  // the tall round
        }
    }
}

}  // namespace
