// "schoolgirls plan" as a teacher or a script runs it: the forms and what they say, names, --check
// of every form, bad input, Ctrl-C.
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tests/TestSupport.h"
#include "tests/ToolRunner.h"

namespace {

using Json = nlohmann::json;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The cells of a CSV row as RFC 4180 has them.
std::vector<std::string> CsvCells(const std::string& row)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (quoted && row[i] == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (row[i] == '"') {
            quoted = !quoted;
        } else if (row[i] == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += row[i];
        }
    }
    return cells;
}

// Every round of the JSON form splits the people once, and round 1 reads them in order.
void ExpectRoundsSplitThePeople(const Json& json)
{
    const std::vector<std::string> people = json["people"];
    for (const Json& round : json["rounds"]) {
        std::multiset<std::string> seen;
        for (const Json& group : round) {
            for (const Json& name : group) seen.insert(name.get<std::string>());
        }
        EXPECT_EQ(seen, std::multiset<std::string>(people.begin(), people.end()));
    }
    std::vector<std::string> first;
    for (const Json& group : json["rounds"][0]) {
        for (const Json& name : group) first.push_back(name);
    }
    EXPECT_EQ(first, people);
}

TEST(CliPlan, AConstructionIsProvenAndItsFilePassesTheCheck)
{
    TempFolder folder;
    const ToolResult result = RunTool({"plan", "--people", "16", "--size", "4", "--rounds", "5", "--save",
                                       folder.File("plan.txt"), "--svg", folder.File("plan.svg")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = LinesOf(result.out);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "# 16 people in 4 groups of 4, 5 rounds");
    for (const char* line : {"# Repeated meetings: 0", "# Proven best: nobody meets twice", "Round 5", "  A, B, C, D"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << result.out;
    EXPECT_EQ(ReadAll(folder.File("plan.txt")), result.out);
    const ToolResult check = RunTool({"plan", "--check", folder.File("plan.txt")});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, folder.File("plan.txt") + ": 16 people, 5 rounds, 0 repeated meetings\n");
    EXPECT_EQ(check.err, "");
    const std::string svg = ReadAll(folder.File("plan.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_TRUE(Has(svg, ">Round 5</text>"));
}

struct FirstLineCase {
    const char *people, *size, *line;
};

TEST(CliPlan, TheFirstLineStatesTheSizesPrinted)
{
    const std::vector<FirstLineCase> cases = {
        {"16", "4", "# 16 people in 4 groups of 4, 1 round"},
        {"15", "4", "# 15 people in 3 groups of 5 (4 does not divide 15), 1 round"},
        {"10", "3", "# 10 people in 1 group of 4 and 2 groups of 3 (3 does not divide 10), 1 round"},
        {"1000", "2", "# 1,000 people in 500 groups of 2, 1 round"},
    };
    TempFolder folder;
    for (const FirstLineCase& c : cases) {
        const std::string file = folder.File(std::string(c.people) + ".txt");
        const ToolResult result = RunTool({"plan", "--people", c.people, "--size", c.size, "--rounds", "1", "--seconds",
                                           "2", "--jobs", "2", "--save", file});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(LinesOf(result.out)[0], c.line);
        // The header's claim is what --check holds the plan to, grouped numbers and all.
        const ToolResult check = RunTool({"plan", "--check", file});
        EXPECT_EQ(check.status, 0) << c.line << check.err;
    }
}

// One plan (one seed on one thread) in each form: every form says the same facts, and each reads
// back to the same summary.
TEST(CliPlan, EveryFormSaysTheSameFactsAndReadsBack)
{
    TempFolder folder;
    const std::string names = folder.Write("names.txt", "Ann\nBob\r\nCéline\nDev\nEli\nFay\nGus\nHal\nIda\nJo\n");
    std::map<std::string, ToolResult> results;
    for (const char* form : {"text", "csv", "json"}) {
        results[form] = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "5", "--seconds", "2", "--jobs",
                                 "1", "--format", form, "--save", folder.File(std::string("plan.") + form)});
        ASSERT_EQ(results[form].status, 0) << results[form].err;
        EXPECT_EQ(ReadAll(folder.File(std::string("plan.") + form)), results[form].out) << form;
    }
    const Json json = Json::parse(results["json"].out);
    EXPECT_EQ(json["people"], Json::parse(R"(["Ann","Bob","Céline","Dev","Eli","Fay","Gus","Hal","Ida","Jo"])"));
    EXPECT_EQ(json["size"], 3);
    EXPECT_EQ(json["group_sizes"], Json::parse("[4,3,3]"));
    EXPECT_EQ(json["rounds"].size(), 5u);
    ExpectRoundsSplitThePeople(json);
    const std::int64_t repeats = json["repeated_pairs"];
    EXPECT_TRUE(Has(results["text"].out, "# Repeated meetings: " + std::to_string(repeats) + "\n"));
    EXPECT_EQ(json["least_repeats"], json["bound"]["least_repeats"]);  // 10 in threes: counting says it all
    EXPECT_EQ(json["proven"], json["least_repeats"] == json["repeated_pairs"]);
    EXPECT_FALSE(json.contains("most_rounds_proven"));
    EXPECT_EQ(json["interrupted"], false);
    // The CSV: a row for each person of each round, round 1 in the order of the names.
    const std::vector<std::string> rows = LinesOf(results["csv"].out);
    ASSERT_EQ(rows.size(), 1u + 5 * 10);
    EXPECT_EQ(rows[0], "round,group,person");
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(CsvCells(rows[1 + i])[2], json["people"][i]) << rows[1 + i];
    for (const char* form : {"text", "csv", "json"}) {
        const std::string file = folder.File(std::string("plan.") + form);
        const ToolResult check = RunTool({"plan", "--check", file});
        EXPECT_EQ(check.status, repeats == 0 ? 0 : 1) << form << check.err;
        EXPECT_TRUE(Has(check.out, file + ": 10 people, 5 rounds, " + std::to_string(repeats) + " repeated meeting"))
            << form << check.out;
    }
}

TEST(CliPlan, WithoutRoundsTheMostWithNobodyMeetingTwiceAndWhetherItIsProven)
{
    const ToolResult text = RunTool({"plan", "--people", "12", "--size", "3", "--seconds", "5"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = LinesOf(text.out);
    EXPECT_EQ(lines[0], "# 12 people in 4 groups of 3, 4 rounds");
    EXPECT_EQ(lines[1],
              "# Rounds: the most that can be had (proven): for 5 rounds, an exhaustive search shows that no plan "
              "without repeats exists");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "# Nobody meets twice"), lines.end()) << text.out;
    EXPECT_FALSE(Has(text.out, "Proven best")) << text.out;
    const Json json = Json::parse(RunTool({"plan", "--people", "21", "--size", "3", "--format", "json"}).out);
    EXPECT_EQ(json["rounds_reason"], "as many as counting allows");
    EXPECT_EQ(json["most_rounds_proven"], true);
    EXPECT_EQ(json["rounds"].size(), 10u);
    // 100 people in threes: the most is not found in a moment, and nothing says it is proven.
    const ToolResult open = RunTool({"plan", "--people", "100", "--size", "3", "--seconds", "0.3", "--jobs", "2"});
    const std::vector<std::string> openLines = LinesOf(open.out);
    EXPECT_EQ(openLines[1].rfind("# Rounds: the most found; more may be possible: ", 0), 0u) << open.out;
    for (const std::string& line : openLines) {
        if (line.rfind("#", 0) == 0) {
            EXPECT_FALSE(Has(line, "proven")) << line;
        }
    }
}

TEST(CliPlan, AboveTheBoundTheLeastRepeatsAreStatedInEveryForm)
{
    const std::vector<std::string> request = {"plan",     "--people", "9",         "--size", "3",
                                              "--rounds", "5",        "--seconds", "5"};
    const ToolResult text = RunTool(request);
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* line :
         {"# Repeated meetings: 9\n",
          "# Proven best: no plan of these rounds has fewer than 9 repeated meetings (the counting bound)\n",
          "these rounds need at least 9 repeated meetings\n"}) {
        EXPECT_TRUE(Has(text.out, line)) << line << text.out;
    }
    std::vector<std::string> asJson = request;
    asJson.insert(asJson.end(), {"--format", "json"});
    const Json json = Json::parse(RunTool(asJson).out);
    EXPECT_EQ(json["repeated_pairs"], 9);
    EXPECT_EQ(json["least_repeats"], 9);
    EXPECT_EQ(json["least_reason"], "the counting bound");
    EXPECT_EQ(json["proven"], true);
    EXPECT_EQ(json["bound"]["least_repeats"], 9);
    std::int64_t fromPairs = 0;
    for (const Json& pair : json["repeats"]) fromPairs += pair["times"].get<std::int64_t>() - 1;
    EXPECT_EQ(fromPairs, 9);
}

TEST(CliPlan, TheExhaustiveSearchFindsSmallPlansOrProvesThereAreNone)
{
    // Ten groups of five for five rounds, which no construction here gives: four orthogonal Latin
    // squares of order 10 are not known.
    const ToolResult found = RunTool({"plan", "--people", "50", "--size", "5", "--rounds", "5", "--seconds", "5"});
    EXPECT_TRUE(
        Has(found.out, "# Found by an exhaustive search with the symmetry broken\n# Proven best: nobody meets twice"))
        << found.out;
    // Four groups of three cannot go five rounds: there is no nearly Kirkman system of 12.
    const ToolResult none = RunTool({"plan", "--people", "12", "--size", "3", "--rounds", "5", "--seconds", "2"});
    EXPECT_TRUE(
        Has(none.out,
            "no plan of these rounds has fewer than 1 repeated meeting (an exhaustive search shows that no plan "
            "without repeats exists)"))
        << none.out;
}

TEST(CliPlan, SaveWritesTheFormThatFormatNames)
{
    TempFolder folder;
    const ToolResult csv =
        RunTool({"plan", "--people", "9", "--size", "3", "--format", "csv", "--save", folder.File("plan.csv")});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(ReadAll(folder.File("plan.csv")), csv.out);
    EXPECT_EQ(csv.out.rfind("round,group,person\n1,1,A\n", 0), 0u);
    // One file under two names is refused, and left as it was.
    const std::string picture = folder.Write("plan.svg", "old");
    std::filesystem::create_symlink(picture, folder.File("link.svg"));
    const ToolResult same =
        RunTool({"plan", "--people", "9", "--size", "3", "--save", folder.File("link.svg"), "--svg", picture});
    EXPECT_EQ(same.status, 2);
    EXPECT_TRUE(Has(same.err, "--save and --svg name the same file")) << same.err;
    EXPECT_EQ(ReadAll(picture), "old");
}

struct CheckCase {
    const char* label;
    std::string text;
    int status;
    const char* words;  // on standard error for status 2, else on standard output
};

// Each case a whole file; the findings (status 0 and 1) on standard output, the faults on standard
// error with their lines.
TEST(CliPlan, CheckHoldsAPlanToItsHeaderAndListsItsRepeats)
{
    const std::string pairs = "# 4 people in 2 groups of 2, 2 rounds\n";
    const std::vector<CheckCase> cases = {
        {"good", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n", 0,
         "4 people, 2 rounds, 0 repeated meetings"},
        {"a repeat", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  B, A\n  D, C\n", 1, "A and B meet 2 times"},
        {"one repeat", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  B, A\n  C, D\n", 1,
         "2 rounds, 2 repeated meetings"},
        {"left out", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B\n", 2, ":5: round 2 leaves out 'D'"},
        {"twice", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, A\n", 2, ":7: round 2 holds 'A' 2 times"},
        {"a stranger", pairs + "Round 1\n  A, B\n  C, D\nRound 2\n  A, Zed\n  B, C\n", 2,
         ":6: 'Zed' is not one of the people of round 1"},
        {"a round missing", "# 4 people in 2 groups of 2, 3 rounds\nRound 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n",
         2, ":1: the header says 3 rounds, the plan has 2"},
        {"people missing", "# 6 people in 3 groups of 2, 1 round\nRound 1\n  A, B\n  C, D\n", 2,
         ":1: the header says 6 people, the plan has 4"},
        {"everyone alone", "# 3 people in 1 group of 3, 1 round\nRound 1\n  A\n  B\n  C\n", 2,
         ":3: round 1 has a group of 1, but the header's rounds have 1 group of 3"},
        {"pairs for threes", "# 6 people in 2 groups of 3, 1 round\nRound 1\n  A, B\n  C, D\n  E, F\n", 2,
         "round 1 has a group of 2, but the header's rounds have 2 groups of 3"},
        {"a larger group too many",
         "# 7 people in 1 group of 4 and 1 group of 3 (3 does not divide 7), 1 round\nRound 1\n  A, B, C, D\n  E, F, "
         "G\n",
         0, "7 people, 1 round, 0 repeated meetings"},
        {"an impossible header", "# 5 people in groups of 3, 1 round\nRound 1\n  A, B, C\n  D, E\n", 2,
         ":1: the header's 5 people do not split into groups of 3 and 4"},
        {"a header that cannot be read", "# 4 people in tables, 1 round\nRound 1\n  A, B\n  C, D\n", 2,
         ":1: a header that cannot be read"},
        {"the old form", "# 4 people in groups of 2, 2 rounds\nRound 1\nA, B\nC, D\nRound 2\nA, C\nB, D\n", 0,
         "4 people, 2 rounds, 0 repeated meetings"},
        {"no header, sizes within one", "Round 1\n  A, B, C\n  D, E\nRound 2\n  A, D\n  B, C, E\n", 1,
         "5 people, 2 rounds, 1 repeated meeting"},
        {"no header, sizes apart", "Round 1\n  A, B, C, D\n  E, F\nRound 2\n  A, E\n  B, C, D, F\n", 2,
         ":2: round 1 has a group of 4: without a header"},
        {"names like headings",
         pairs + "Round 1\n  Round 2, Round Table\n  C, D\nRound 2\n  Round 2, C\n  Round Table, D\n", 0,
         "4 people, 2 rounds, 0 repeated meetings"},
        {"a group first", "  A, B\nRound 1\n", 2, ":1: a group before the first 'Round 1' line"},
        {"a round skipped", "Round 1\n  A, B\nRound 3\n  A, B\n", 2, ":3: expected 'Round 2'"},
        {"an empty name", "Round 1\n  A, , B\n", 2, ":2: an empty name"},
        {"a control character", "Round 1\n  A, B\x1b[31m\n", 2, ":2: a control character (U+001B)"},
        {"no rounds", "# nothing\n", 2, "no 'Round 1' line"},
        {"CSV", "round,group,person\n1,1,A\n1,1,B\n2,1,A\n2,1,B\n", 1, "A and B meet 2 times"},
        {"CSV out of order", "round,group,person\n1,1,A\n1,1,B\n3,1,A\n", 2, ":4: expected round 1 group 1 or 2"},
        {"CSV sizes apart", "round,group,person\n1,1,A\n1,1,B\n1,1,C\n1,1,D\n1,2,E\n", 2,
         ":6: round 1 has a group of 1"},
        {"JSON", R"({"people": ["A", "B", "C", "D"], "size": 2, "rounds": [[["A", "B"], ["C", "D"]]]})", 0,
         "4 people, 1 round, 0 repeated meetings"},
        {"JSON wrong size",
         "{\"people\": [\"A\", \"B\", \"C\", \"D\"], \"size\": 2,\n\"rounds\": [\n[[\"A\", \"B\", \"C\"],\n[\"D\"]]]}",
         2, ":3: round 1 has a group of 3, but the header's rounds have 2 groups of 2"},
        {"JSON broken", "{\"people\": [\"A\",\n\"B\"", 2, ":2: not JSON"},
    };
    TempFolder folder;
    for (const CheckCase& c : cases) {
        const std::string file = folder.Write("plan", c.text);
        const ToolResult result = RunTool({"plan", "--check", file});
        EXPECT_EQ(result.status, c.status) << c.label << ": " << result.out << result.err;
        EXPECT_TRUE(Has(c.status == 2 ? result.err : result.out, c.words))
            << c.label << ": " << result.out << result.err;
        if (c.status == 2) {
            EXPECT_TRUE(Has(result.err, file + ":")) << c.label;
        } else {
            EXPECT_EQ(result.err, "") << c.label;
        }
    }
}

TEST(CliPlan, CheckNamesAStrangerOnceAndTakesSeveralFilesWithTheWorstStatus)
{
    TempFolder folder;
    const std::string good = folder.Write("good.txt", "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n");
    const std::string repeat = folder.Write("repeat.txt", "Round 1\n  A, B\n  C, D\nRound 2\n  A, B\n  C, D\n");
    const std::string stranger = folder.Write(
        "stranger.txt", "Round 1\n  A, B\n  C, D\nRound 2\n  A, Zed\n  B, C, D\nRound 3\n  Zed, B\n  A, C, D\n");
    const ToolResult both = RunTool({"plan", "--check", good, repeat});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out, good +
                            ": 4 people, 2 rounds, 0 repeated meetings\nA and B meet 2 times\nC and D meet 2 times\n" +
                            repeat + ": 4 people, 2 rounds, 2 repeated meetings\n");
    const ToolResult all = RunTool({"plan", "--check", good, stranger, repeat});
    EXPECT_EQ(all.status, 2);
    std::size_t named = 0;
    for (const std::string& line : LinesOf(all.err)) named += Has(line, "'Zed' is not one of the people") ? 1 : 0;
    EXPECT_EQ(named, 1u) << all.err;
    EXPECT_TRUE(Has(all.out, good + ": 4 people") && Has(all.out, repeat + ": 4 people")) << all.out;
    EXPECT_FALSE(Has(all.out, stranger)) << all.out;
    EXPECT_EQ(RunTool({"plan", "--check", folder.File("missing.txt")}).status, 2);
    const ToolResult extra = RunTool({"plan", "--check", good, "--seconds", "3"});
    EXPECT_EQ(extra.status, 2);
    EXPECT_TRUE(Has(extra.err, "--check takes only files, the rule options and --size, not --seconds")) << extra.err;
}

// Names that look like the text form's own lines, or like formulas to a spreadsheet, go through
// every form and back.
TEST(CliPlan, NamesThatLookLikeHeadingsOrFormulasReadBackInEveryForm)
{
    TempFolder folder;
    const std::string names = folder.Write(
        "names.txt",
        "\xEF\xBB\xBFRound 7\nRound Table\n=SUM(A1)\n+44 20\n-minus\n@home\n'quoted\nAnn \"Nan\" Lee\nIda\n");
    for (const char* form : {"text", "csv", "json"}) {
        const std::string file = folder.File(std::string("plan.") + form);
        const ToolResult made = RunTool({"plan", "--names", names, "--size", "3", "--format", form, "--save", file});
        ASSERT_EQ(made.status, 0) << made.err;
        const ToolResult check = RunTool({"plan", "--check", file});
        EXPECT_EQ(check.status, 0) << form << ": " << check.err;
        EXPECT_EQ(check.out, file + ": 9 people, 4 rounds, 0 repeated meetings\n") << form;
    }
    const std::vector<std::string> rows = LinesOf(ReadAll(folder.File("plan.csv")));
    for (const std::string& row : rows) {
        const std::string name = CsvCells(row).back();
        EXPECT_TRUE(name.empty() || std::string("=+-@").find(name[0]) == std::string::npos) << row;
    }
    EXPECT_EQ(Json::parse(ReadAll(folder.File("plan.json")))["people"][0], "Round 7");  // the mark is not a name
}

std::string ManyNames(int count)
{
    std::string names;
    for (int i = 1; i <= count; ++i) names += "Person " + std::to_string(i) + "\n";
    return names;
}

TEST(CliPlan, BadInputGetsAMessageAndStatusTwo)
{
    TempFolder folder;
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"plan", "--people", "10", "--size", "1"}, "--size needs a whole number from 2 to 1,000, not '1'"},
        {{"plan", "--people", "4", "--size", "5"}, "is more than the 4 people"},
        {{"plan", "--people", "0", "--size", "2"}, "--people needs a whole number from 2 to 1,000, not '0'"},
        {{"plan", "--people", "1", "--size", "2"}, "--people needs a whole number from 2 to 1,000, not '1'"},
        {{"plan", "--people", "1001", "--size", "2"}, "--people needs a whole number from 2 to 1,000, not '1001'"},
        {{"plan", "--people", "9", "--size", "3", "--rounds", "0"}, "--rounds needs a whole number from 1 to 1,000"},
        {{"plan", "--people", "9", "--size", "3", "--rounds", "1001"}, "--rounds needs a whole number from 1 to 1,000"},
        {{"plan", "--people", "5", "--size", "3"}, "5 people do not split into groups of 3 and 4"},
        {{"plan", "--people", "9"}, "--size S is needed"},
        {{"plan", "--size", "3"}, "name either --people N or --names FILE"},
        {{"plan", "--people", "9", "--size", "3", "--format", "xml"}, "--format is text, csv or json"},
        {{"plan", "--people", "9", "--size", "3", "--seconds", "soon"}, "above 0 and at most 1,000,000, not 'soon'"},
        {{"plan", "--people", "9", "--size", "3", "--seconds", "1e7"}, "above 0 and at most 1,000,000, not '1e7'"},
        {{"plan", "--people", "9", "--size", "3", "--colour"}, "unknown option '--colour'"},
        {{"plan", "--people", "9", "--size", "3", "extra"}, "unexpected argument 'extra'"},
        {{"plan", "--people", "9", "--size", "3", "--save", folder.File("a"), "--svg", folder.File("./a")},
         "--save and --svg name the same file"},
        {{"plan", "--names", folder.Write("blank.txt", "Ann\n\nBob\n"), "--size", "2"}, "blank.txt:2: a blank line"},
        {{"plan", "--names", folder.Write("twice.txt", "Ann\nBob\nAnn\n"), "--size", "2"},
         "twice.txt:3: 'Ann' again (first on line 1)"},
        {{"plan", "--names", folder.Write("nul.txt", std::string("Ann\nB\0b\n", 8)), "--size", "2"},
         "nul.txt:2: a control character (U+0000)"},
        {{"plan", "--names", folder.Write("esc.txt", "Ann\nBob\n\x1b[2J\n"), "--size", "2"},
         "esc.txt:3: a control character (U+001B)"},
        {{"plan", "--names", folder.Write("c1.txt", "Ann\nB\xC2\x85ob\n"), "--size", "2"},
         "c1.txt:2: a control character (U+0085)"},
        {{"plan", "--names", folder.Write("latin1.txt", "Ann\nC\xE9line\n"), "--size", "2"}, "latin1.txt:2: not UTF-8"},
        {{"plan", "--names", folder.Write("one.txt", "Ann\n"), "--size", "2"}, "one.txt: needs at least 2 names"},
        {{"plan", "--names", folder.File("none.txt"), "--size", "2"}, "none.txt: cannot read"},
        {{"plan", "--names", folder.Write("crowd.txt", ManyNames(1001)), "--size", "2"}, "at most 1,000 people"},
    };
    for (const auto& [arguments, words] : cases) {
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.status, 2) << words;
        EXPECT_TRUE(Has(result.err, words)) << result.err;
    }
    EXPECT_EQ(folder.EntryCount(), 8u);  // the names files: nothing saved beside them
}

// 45 in fives for 11 rounds, a resolvable (45, 5, 1) design, is not known to exist: no construction
// gives it, and the local search does not find it in half a second.
TEST(CliPlan, InterruptKeepsTheBestPlanSoFarAndSaysSo)
{
    TempFolder folder;
    RunningTool tool({"plan", "--people", "45", "--size", "5", "--rounds", "11", "--seconds", "60", "--jobs", "2",
                      "--save", folder.File("best.txt")});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tool.Signal(SIGINT);
    const int status = tool.Finish();
    const std::string saved = ReadAll(folder.File("best.txt"));
    if (status == 0) GTEST_SKIP() << "the search found a plan without repeats before the signal";
    EXPECT_EQ(status, 130);
    EXPECT_EQ(saved, tool.Output());
    EXPECT_TRUE(Has(saved, "\nRound 11\n"));
    EXPECT_TRUE(Has(saved, "# Stopped before its time: the best plan found so far\n")) << saved;
    EXPECT_FALSE(Has(saved, "Proven best")) << saved;
    EXPECT_NE(RunTool({"plan", "--check", folder.File("best.txt")}).status, 2);
}

// Stopped while it looks for the most rounds, the plan is the best found so far, said to be so and
// not said to be the most.
TEST(CliPlan, InterruptWithoutRoundsKeepsTheMostFoundAndClaimsNoProof)
{
    RunningTool tool({"plan", "--people", "100", "--size", "3", "--seconds", "60", "--jobs", "2", "--format", "json"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    tool.Signal(SIGINT);
    EXPECT_EQ(tool.Finish(), 130);
    const Json json = Json::parse(tool.Output());
    EXPECT_EQ(json["interrupted"], true);
    EXPECT_EQ(json["most_rounds_proven"], false);
    EXPECT_EQ(json["repeated_pairs"], 0);
    EXPECT_GE(json["rounds"].size(), 1u);
    EXPECT_EQ(json["rounds_reason"].get<std::string>().rfind("the best found before the stop", 0), 0u) << json;
}

}  // namespace
