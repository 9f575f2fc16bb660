// "schoolgirls plan" under rules from the command line: the refusals before any search, each form
// naming its rules, a plan after an earlier one, and --check with the same rule files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/TestSupport.h"
#include "tests/ToolRunner.h"

namespace {

// Drives the plan command of the headless tool from outside: the tests write names, rules and
// earlier plans to a temporary folder, run the tool as a process, and judge its exit status and
// the words on its two outputs. Status 2 goes with a refusal on standard error, status 1 with a
// broken rule, and status 0 with a plan or check that passes. Many tests save a plan and pass it
// back through --check or --after, so that writer and reader are held to the same rules. The tests
// share no files. What they have in common is this list of twelve names, and many expected numbers
// depend on there being twelve.
const char* const Class = "Ann\nBen\nCal\nDee\nEve\nFay\nGus\nHal\nIda\nJon\nKim\nLea\n";

// A plain substring search, so a short part can match inside a longer number: "0 broken rules" is
// also found in "10 broken rules". That is why several callers begin the part with a space or a
// comma.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One rule option with one bad file. The expected words begin with a colon and the line number,
// counted from 1, because the test puts the file's path in front of them.
struct Refusal {
    const char* option;
    const char* file;  // the rule file's text
    const char* says;  // in the message, after "FILE:"
};

// Each case is run with twelve people in threes for two rounds, so a round has 4 groups; the
// numbers in the expected messages follow from that. Standard output must stay empty, so a refusal
// never comes with part of a plan.
TEST(CliRules, ARuleNoPlanCanKeepIsRefusedWithItsLineBeforeAnySearch)
{
    const std::vector<Refusal> refusals = {
        {"--apart", "Ann, Ben\nAnn, Ben, Cal, Dee, Eve\n", ":2: 5 people kept apart, but round 1 has only 4 groups"},
        {"--together", "Ann, Ben, Cal, Dee\n", ":1: 4 people kept together, but round 1's largest group holds 3"},
        {"--apart", "Ann, Zed\n", ":1: 'Zed' is not among the people"},
        {"--absent", "2: Zed\n", ":1: 'Zed' is not among the people"},
        {"--absent", "3: Ann\n", ":1: round 3, but the plan has 2 rounds"},
        {"--absent", "1: Ann, Ben, Cal, Dee, Eve, Fay, Gus, Hal, Ida, Jon, Kim\n",
         ":1: the 1 person present in round 1 does not split into groups of 3"},
        {"--apart", "Ann\n", ":1: a line names two people or more"},
        {"--apart", "Ann, Ben\n\nCal, Dee\n", ":2: a blank line"},
        {"--apart", "Ann, B\xff\n", ":1: not UTF-8"},
        {"--balance", "Ann,x\nAnn,y\n", ":2: 'Ann' has a category already"},
        {"--balance", "Ann,x\nBen,\n", ":2: an empty category"},
        {"--absent", "one: Ann\n", ":1: expected 'R: name, name'"},
        // Sets that each fit but, joined through the people they share, hold 11 of 12 in 4 groups.
        {"--together", "Ann, Ben, Cal\nCal, Dee, Eve\nEve, Fay, Gus\nGus, Hal, Ida\nIda, Jon, Kim\n",
         ":1: the sets kept together fit no groups of round 1, however the sizes grow"},
    };
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    for (const Refusal& refusal : refusals) {
        // The same file is rewritten for each case. Write opens it afresh, which drops the old
        // text, and its stream is closed before the path is returned, so the tool reads just this
        // case's rule.
        const std::string file = folder.Write("rule.txt", refusal.file);
        const ToolResult result =
            RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", refusal.option, file});
        EXPECT_EQ(result.status, 2) << refusal.says;
        EXPECT_TRUE(result.out.empty()) << refusal.says;
        // Joining the path and the expected words checks that the message has the form FILE:LINE:
        // and names the file exactly as it was given on the command line.
        EXPECT_TRUE(Has(result.err, file + refusal.says)) << result.err;
    }
}

// Rules that may come from several files at once. The expected words here include a file name,
// since the message has to point at one of them.
struct CombinedRefusal {
    std::vector<std::pair<const char*, const char*>> files;  // each rule option with its file's text
    std::vector<std::string> options;                        // the shape and the switches
    const char* says;
};

// Each line of these files could be kept if it stood alone; it is the combination that cannot. The
// tool therefore has to join sets and compare rules with one another before it plans.
TEST(CliRules, RulesThatOnlyTogetherRuleOutAPlanAreRefusedBeforeAnySearch)
{
    const std::vector<CombinedRefusal> refusals = {
        // Sets that share a person are one set: Ann to Dee in one group of 3.
        {{{"--together", "Ann, Ben\nBen, Cal\nCal, Dee\n"}},
         {"--size", "3", "--rounds", "2"},
         "together.txt:1: 4 people kept together with the sets that share a person with this one, but round 1's "
         "largest group holds 3"},
        {{{"--together", "Ann, Ben\nBen, Cal\n"}, {"--apart", "Cal, Ann\n"}},
         {"--size", "3", "--rounds", "2"},
         "together.txt:1: 'Ann' and 'Cal' are kept apart, but the sets kept together join them in round 1"},
        // 3 reds of 12 give each group of 4 one red; two are kept together.
        {{{"--balance", "Ann,red\nBen,red\nCal,red\nDee,blue\n"}, {"--together", "Eve, Fay\nBen, Ann\n"}},
         {"--size", "4", "--rounds", "2"},
         "together.txt:2: 2 of category 'red' kept together, but in round 1 a group of 4 holds at most 1 of its 3 "
         "present"},
    };
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    for (const CombinedRefusal& refusal : refusals) {
        std::vector<std::string> command = {"plan", "--names", names, "--seconds", "5"};
        command.insert(command.end(), refusal.options.begin(), refusal.options.end());
        // Adding 2 to the option skips its two dashes, so --together is written to together.txt.
        // The expected messages rely on that name, and each rule gets a file of its own that the
        // next one does not overwrite.
        for (const auto& [option, text] : refusal.files)
            command.insert(command.end(), {option, folder.Write(std::string(option + 2) + ".txt", text)});
        const ToolResult result = RunTool(command);
        EXPECT_EQ(result.status, 2) << refusal.says;
        EXPECT_TRUE(result.out.empty()) << refusal.says;
        EXPECT_TRUE(Has(result.err, refusal.says)) << result.err;
    }
}

// Three separate matters: a round smaller than the asked size, a switch that makes no sense with
// the size, and messages that quote text from a file and must stay short however long that text
// is.
TEST(CliRules, MessagesSayTheSizesAsAskedAndCutAVeryLongName)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    // Nine sit out round 1: with --smaller the three left are one group of 3.
    const std::string nine = folder.Write("nine.txt", "1: Ann, Ben, Cal, Dee, Eve, Fay, Gus, Hal, Ida\n");
    // Twelve less nine leaves Jon, Kim and Lea. They are fewer than the 4 asked for, yet --smaller
    // allows a group of three, so this is a plan with status 0 and not a refusal.
    const ToolResult three = RunTool(
        {"plan", "--names", names, "--size", "4", "--rounds", "2", "--smaller", "--absent", nine, "--seconds", "0.5"});
    EXPECT_EQ(three.status, 0) << three.err;
    EXPECT_TRUE(Has(three.out, "\nRound 1\n  Jon, Kim, Lea\n")) << three.out;
    const ToolResult pairs = RunTool({"plan", "--names", names, "--size", "2", "--rounds", "2", "--smaller"});
    EXPECT_EQ(pairs.status, 2);
    EXPECT_TRUE(Has(pairs.err, "--smaller needs --size 3 or more")) << pairs.err;
    // Far longer than any message should be. The quoted name is cut to 60 characters and an
    // ellipsis, and the limit of 400 bytes on the whole error output would catch a second, uncut
    // copy of it elsewhere in the message.
    const std::string longName(100000, 'x');
    const std::string absent = folder.Write("long.txt", "1: " + longName + "\n");
    const ToolResult refused = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--absent", absent});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Has(refused.err, absent + ":1: '" + std::string(60, 'x') + "\u2026' is not among the people"))
        << refused.err.substr(0, 300);
    EXPECT_LT(refused.err.size(), 400u);
    // Here the long text stands in the plan's own header line and is read by --check, so the
    // cutting is tested on a second path, where a plan file and not a rule file is refused.
    const std::string header = folder.Write("header.txt", "# 12 people in " + longName + "\nRound 1\n  A, B\n");
    const ToolResult unread = RunTool({"plan", "--check", header});
    EXPECT_EQ(unread.status, 2);
    EXPECT_TRUE(Has(unread.err, "\u2026'")) << unread.err.substr(0, 300);
    EXPECT_LT(unread.err.size(), 400u);
}

// Takes one set of rules through the text, CSV and JSON forms. Each plan is made, saved and
// checked with the same rule files, so a form that loses something the check needs fails here.
TEST(CliRules, AClassWithAbsenteesAndPupilsKeptApartInEveryForm)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    // The file begins with the three bytes of a UTF-8 byte order mark. They have to be skipped, or
    // the first name would not be Ann and the rule would be refused as naming somebody who is not
    // among the people.
    const std::string apart = folder.Write("apart.txt",
                                           "\xEF\xBB\xBF"
                                           "Ann, Ben\nCal, Dee, Eve\n");
    // Round 2 has 11 people present and round 3 has 9, while rounds 1 and 4 have all twelve. The
    // groups therefore differ in size or number from round to round.
    const std::string absent = folder.Write("absent.txt", "2: Fay\n3: Gus, Hal, Ida\n");
    const std::vector<std::string> rules = {"--apart", apart, "--absent", absent};
    for (const char* form : {"text", "csv", "json"}) {
        const std::string saved = folder.File(std::string("plan.") + form);
        std::vector<std::string> command = {"plan", "--names",  names, "--size", "3",   "--rounds",   "4", "--seconds",
                                            "2",    "--format", form,  "--save", saved, "--by-person"};
        command.insert(command.end(), rules.begin(), rules.end());
        const ToolResult made = RunTool(command);
        ASSERT_EQ(made.status, 0) << form << made.err;
        std::vector<std::string> check = {"plan", "--check", saved};
        check.insert(check.end(), rules.begin(), rules.end());
        // The rule files are passed again because the check judges a plan by the rules it is
        // given; the run without --absent further down shows that the saved plan alone does not
        // excuse an absentee.
        const ToolResult checked = RunTool(check);
        EXPECT_EQ(checked.status, 0) << form << checked.out << checked.err;
        EXPECT_TRUE(Has(checked.out, "0 repeated meetings, 0 broken rules")) << checked.out;
        if (std::string(form) == "text") {
            EXPECT_TRUE(Has(made.out, "# Rules: absentees sit out their rounds")) << made.out;
            EXPECT_TRUE(Has(made.out, "kept apart (2 sets): holds")) << made.out;
            EXPECT_TRUE(Has(made.out, "#   Fay: ")) << made.out;
            // Without the absences, the check finds those who are missing.
            const ToolResult strict = RunTool({"plan", "--check", saved, "--apart", apart});
            // Fay sits in other rounds, so she counts as one of the people. Without the absence
            // rule her empty round 2 is a fault of the plan, status 1, and not a file that cannot
            // be read, which would be status 2.
            EXPECT_EQ(strict.status, 1);
            EXPECT_TRUE(Has(strict.out, "round 2: 'Fay' is present but in no group")) << strict.out;
        }
        if (std::string(form) == "json") {
            const auto json = nlohmann::json::parse(made.out);
            std::set<std::string> holding;
            // Only the rules reported as holding are collected. The comparison with the exact set
            // then fails both when one of the three is missing or broken and when an unexpected
            // rule is listed; the order of the list does not matter.
            for (const auto& rule : json.at("rules")) {
                if (rule.at("holds") == true) holding.insert(rule.at("rule").get<std::string>());
            }
            EXPECT_EQ(holding, (std::set<std::string>{"present", "turns", "apart"}));
            // The list by person is indexed from 0, so entry 1 is round 2, which Fay sits out. An
            // absence is written as null and not left out, which keeps the later rounds at their
            // own places.
            EXPECT_TRUE(json.at("by_person").at("Fay").at(1).is_null());
            EXPECT_TRUE(json.at("by_person").at("Fay").at(0).is_number());
        }
    }
}

TEST(CliRules, CheckNamesTheBrokenRuleWithThePeopleAndTheRound)
{
    TempFolder folder;
    const std::string plan = folder.Write("plan.txt", "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n");
    const std::string apart = folder.Write("apart.txt", "B, D\n");
    const ToolResult result = RunTool({"plan", "--check", plan, "--apart", apart});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Has(result.out, plan + ":6: round 2: 'B' and 'D', kept apart, share group 2")) << result.out;
}

// A check of a small plan under one or more rules. A rule without file text is a bare switch such
// as --tables.
struct FaultWords {
    const char* plan;
    std::vector<std::pair<const char*, const char*>> rules;  // each rule option with its file's text, or none
    const char* says;                                        // a line of the check's output, after "FILE:"
};

TEST(CliRules, TheCheckWordsEachBrokenRuleAsTheFilesNameIt)
{
    const std::vector<FaultWords> cases = {
        {"Round 1\n  A, B\n  C, D\n",
         {{"--balance", "A,green\nB,green\nC,red\nD,red\n"}},
         ":2: round 1: group 1 holds 2 of category 'green', outside its share"},
        {"Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n",
         {{"--tables", nullptr}},
         ":5: round 2: 'A' at table 1 for the 2nd time"},
        // A plan that shows its tables is checked at them under any rule.
        {"# Each group sits at the table named with it\nRound 1\n  Table 1: A, B\n  Table 2: C, D\n"
         "Round 2\n  Table 1: A, C\n  Table 2: B, D\n",
         {{"--apart", "A, D\n"}},
         ":6: round 2: 'A' at table 1 for the 2nd time"},
    };
    TempFolder folder;
    for (const FaultWords& c : cases) {
        const std::string plan = folder.Write("plan.txt", c.plan);
        std::vector<std::string> command = {"plan", "--check", plan};
        for (const auto& [option, text] : c.rules) {
            if (text == nullptr) {
                command.emplace_back(option);
            } else {
                command.insert(command.end(), {option, folder.Write(std::string(option + 2) + ".txt", text)});
            }
        }
        const ToolResult result = RunTool(command);
        EXPECT_EQ(result.status, 1) << c.says << result.err;
        EXPECT_TRUE(Has(result.out, plan + c.says)) << result.out;
    }
}

// Nine people in threes make 9 meetings a round, and there are 36 pairs, so four rounds without a
// repeat use each pair exactly once. The two new rounds must be precisely what the first two left
// over, which cannot come out right unless the earlier meetings are counted.
TEST(CliRules, APlanAfterAnEarlierOneCountsItsMeetingsAndNumbersOn)
{
    TempFolder folder;
    const ToolResult first = RunTool({"plan", "--people", "9", "--size", "3", "--rounds", "2"});
    ASSERT_EQ(first.status, 0);
    // The earlier plan is taken from standard output and not from --save, so the printed text
    // itself has to be readable as a plan.
    const std::string earlier = folder.Write("earlier.txt", first.out);
    const std::string later = folder.File("later.txt");
    const ToolResult after = RunTool({"plan", "--people", "9", "--size", "3", "--rounds", "2", "--after", earlier,
                                      "--seconds", "2", "--save", later});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(Has(after.out, "\nRound 3\n")) << after.out;
    EXPECT_TRUE(Has(after.out, "# Repeated meetings: 0")) << after.out;
    // Read back by --check, and with the earlier plan, nobody meets a person of it again.
    const ToolResult checked = RunTool({"plan", "--check", later, "--after", earlier});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
}

// Splits at line feeds. A final line feed adds no empty line at the end, so the number of lines of
// an error output is the number of messages when each has its own line.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A plan that --check refuses must be refused in the same words when it is given to --after, both
// in planning and in checking another plan. Otherwise a faulty earlier plan would be counted
// silently.
TEST(CliRules, AnEarlierPlanIsRefusedWhereTheCheckRefusesItAndWithItsFaults)
{
    TempFolder folder;
    const std::string earlier = folder.Write(
        "earlier.txt", "# 12 people in 3 groups of 4, 1 round\nRound 1\n  A, B, C, D, E, F\n  G, H, I\n  J, K, L\n");
    const std::string later = folder.Write("later.txt", "Round 1\n  A, E, I\n  B, F, J\n  C, G, K\n  D, H, L\n");
    const ToolResult checked = RunTool({"plan", "--check", earlier});
    ASSERT_EQ(checked.status, 2);
    const std::vector<std::string> faults = LinesOf(checked.err);
    // The header promises groups of 4 but the groups hold 6, 3 and 3, which makes three messages.
    // The count is asserted first because the loop below looks for each of these lines, and with
    // an empty list it would pass without testing anything.
    ASSERT_EQ(faults.size(), 3u) << checked.err;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"plan", "--people", "12", "--size", "4", "--rounds", "1", "--after", earlier},
          std::vector<std::string>{"plan", "--check", later, "--after", earlier}}) {
        const ToolResult after = RunTool(command);
        EXPECT_EQ(after.status, 2) << command[1];
        EXPECT_TRUE(after.out.empty()) << after.out;
        for (const std::string& fault : faults) EXPECT_TRUE(Has(after.err, fault)) << fault << "\n" << after.err;
    }
    // A plan made with absences, which its file does not list, is still one to plan after.
    const std::string absent = folder.Write("absent.txt", "2: A\n");
    // A is missing from round 2, so the saved file has 11 people seated there and nothing that
    // says why. In each form it must still be accepted as an earlier plan, and the new round must
    // be numbered 3.
    for (const std::string form : {"text", "csv", "json"}) {
        const std::string made = folder.File("made." + form);
        ASSERT_EQ(RunTool({"plan", "--people", "12", "--size", "3", "--rounds", "2", "--absent", absent, "--seconds",
                           "0.3", "--format", form, "--save", made})
                      .status,
                  0);
        const ToolResult next =
            RunTool({"plan", "--people", "12", "--size", "3", "--rounds", "1", "--seconds", "0.3", "--after", made});
        EXPECT_EQ(next.status, 0) << form << next.err;
        EXPECT_TRUE(Has(next.out, "\nRound 3\n")) << form << next.out;
    }
}

struct FirstRoundCase {
    const char* form;
    const char* fifth;  // how the form shows round 5
};

// Plans three times in a row, each on the file of the one before. The second file holds two rounds
// numbered 3 and 4, so counting its rounds would give 3 as the next number; the right answer, 5,
// needs the number of its last round.
TEST(CliRules, APlanAfterAPlanMadeAfterAnotherNumbersOnFromTheLastRound)
{
    // The number shows up differently in each form: as a heading in text, as the first field of a
    // row in CSV, and as a key of its own in JSON, where the rounds are a plain list.
    const std::vector<FirstRoundCase> cases = {
        {"text", "\nRound 5\n"}, {"csv", "\n5,1,"}, {"json", "\"first_round\": 5,"}};
    TempFolder folder;
    for (const FirstRoundCase& c : cases) {
        const std::string form = c.form;
        const std::string first = folder.File("first." + form), second = folder.File("second." + form);
        const std::vector<std::string> shape = {"--people", "15", "--size", "3", "--seconds", "1", "--format", form};
        std::vector<std::string> make = {"plan", "--rounds", "2", "--save", first};
        make.insert(make.end(), shape.begin(), shape.end());
        ASSERT_EQ(RunTool(make).status, 0) << form;
        // The command is assigned anew for each of the three runs, so no option of the previous
        // run is left in it to be given twice.
        make = {"plan", "--rounds", "2", "--after", first, "--save", second};
        make.insert(make.end(), shape.begin(), shape.end());
        ASSERT_EQ(RunTool(make).status, 0) << form;
        // The second plan holds rounds 3 and 4: a plan after it begins at 5, whatever its own count.
        make = {"plan", "--rounds", "1", "--after", second};
        make.insert(make.end(), shape.begin(), shape.end());
        const ToolResult third = RunTool(make);
        EXPECT_EQ(third.status, 0) << form << third.err;
        EXPECT_TRUE(Has(third.out, c.fifth)) << third.out;
    }
}

TEST(CliRules, AJsonFirstRoundThatIsNoWholeNumberFromOneIsRefusedAtItsLine)
{
    TempFolder folder;
    // Each value is valid JSON, so the parser accepts the file and the refusal has to come from
    // looking at the value: zero, a negative number, a fraction, a number written as a string, and
    // null.
    for (const char* value : {"0", "-5", "1.5", "\"3\"", "null"}) {
        const std::string plan = folder.Write(
            "plan.json", std::string("{\n  \"people\": [\"A\", \"B\"],\n  \"size\": 2,\n  \"first_round\": ") + value +
                             ",\n  \"rounds\": [[[\"A\", \"B\"]]]\n}\n");
        const std::string says = plan + ":4: \"first_round\" is the number of the first round";
        const ToolResult after = RunTool({"plan", "--people", "2", "--size", "2", "--rounds", "1", "--after", plan});
        EXPECT_EQ(after.status, 2) << value;
        EXPECT_TRUE(after.out.empty()) << value;
        EXPECT_TRUE(Has(after.err, says)) << after.err;
        const ToolResult checked = RunTool({"plan", "--check", plan});
        EXPECT_EQ(checked.status, 2) << value;
        EXPECT_TRUE(Has(checked.err, says)) << checked.err;
    }
}

struct CheckArguments {
    std::vector<std::string> arguments;  // after "plan"; PLAN and APART stand for the files
    int status;
    const char* says;  // on standard output, or on standard error for status 2
};

// The file may stand apart from --check, follow it, or be joined to it with an equals sign. A size
// given to the check has to mean the same with and without rule files.
TEST(CliRules, TheCheckTakesItsFilesAndOptionsInAnyOrderAndSizeAlikeWithRulesOrWithout)
{
    TempFolder folder;
    const std::string plan = folder.Write("plan.txt", "Round 1\n  A, B\n  C, D\nRound 2\n  A, C\n  B, D\n");
    const std::string apart = folder.Write("apart.txt", "A, D\n");
    // A and D never share a group in this plan, so keeping them apart holds. With size 3 four
    // people make one group, so the pairs have the wrong size, status 1. Add the rule that keeps A
    // and D apart and it cannot be kept in a single group at all, so the request itself is refused
    // with status 2.
    const std::vector<CheckArguments> cases = {
        {{"--check", "--apart", "APART", "PLAN"},
         0,
         "plan.txt: 4 people, 2 rounds, 0 repeated meetings, 0 broken rules"},
        {{"--apart", "APART", "--check", "PLAN"}, 0, "0 broken rules"},
        {{"--check=PLAN", "--apart=APART"}, 0, "0 broken rules"},
        {{"--check", "PLAN", "--size", "2"}, 0, "0 broken rules"},
        {{"--check", "PLAN", "--size", "3"}, 1, "round 1: group 1 has 2 people, not a size for the people present"},
        {{"--check", "PLAN", "--size", "3", "--apart", "APART"},
         2,
         "apart.txt:1: 2 people kept apart, but round 1 has only 1 group"},
        {{"--check", "PLAN", "--by-person"},
         2,
         "--check takes only files, the rule options and --size, not --by-person"},
        {{"--check", "PLAN", "--apart", "APART", "--by-person"}, 2, "not --by-person"},
        {{"--check"}, 2, "--check needs a file"},
    };
    for (const CheckArguments& c : cases) {
        std::vector<std::string> command = {"plan"};
        // The argument is copied because its placeholder is replaced in place. Searching inside
        // it, and not comparing the whole, lets a joined form such as --check=PLAN work too.
        for (std::string argument : c.arguments) {
            for (const auto& [name, path] : {std::pair{"PLAN", plan}, std::pair{"APART", apart}}) {
                if (const auto at = argument.find(name); at != std::string::npos)
                    argument.replace(at, std::string_view(name).size(), path);
            }
            command.push_back(argument);
        }
        const ToolResult result = RunTool(command);
        EXPECT_EQ(result.status, c.status) << c.says << result.out << result.err;
        // Faults found in a plan are reported on standard output, refusals on standard error, so
        // the expected status decides where the words are looked for.
        EXPECT_TRUE(Has(c.status == 2 ? result.err : result.out, c.says)) << result.out << result.err;
    }
}

struct SaveClash {
    std::vector<std::string> options;  // LINK, SAME, NAMES, APART and EARLIER stand for the files
    const char* says;
};

// An output that names an input would overwrite it, and two outputs with one name would overwrite
// each other. The test therefore looks at the files as well as the message: the inputs keep their
// text and no picture appears.
TEST(CliRules, ASaveTargetThatIsTheOtherOrAnInputIsRefusedBeforeAnySearch)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string apart = folder.Write("apart.txt", "Ann, Ben\n");
    const std::string earlier = folder.Write("earlier.txt", "Round 1\n  Ann, Ben, Cal\n");
    const std::string same = folder.File("same.svg"), link = folder.File("link.svg");
    // The link's target is relative, so it is resolved from the folder that holds the link. As the
    // target is missing, the two names must be recognised as one file without opening it.
    std::filesystem::create_symlink("same.svg", link);  // to a file that does not exist yet
    const std::vector<SaveClash> clashes = {
        {{"--save", "LINK", "--svg", "SAME"}, "--save and --svg name the same file"},
        {{"--save", "SAME", "--svg", "LINK"}, "--save and --svg name the same file"},
        {{"--save", "APART", "--apart", "APART"}, "--save names the file that --apart reads"},
        {{"--svg", "NAMES"}, "--svg names the file that --names reads"},
        {{"--save", "EARLIER", "--after", "EARLIER"}, "--save names the file that --after reads"},
    };
    for (const SaveClash& clash : clashes) {
        std::vector<std::string> command = {"plan", "--names", names, "--size", "3", "--rounds", "2"};
        for (const std::string& option : clash.options) {
            const std::map<std::string, std::string> files = {
                {"LINK", link}, {"SAME", same}, {"NAMES", names}, {"APART", apart}, {"EARLIER", earlier}};
            // Placeholders are replaced only where they are the whole argument; everything else,
            // the options themselves, goes through unchanged.
            command.push_back(files.count(option) != 0 ? files.at(option) : option);
        }
        const ToolResult result = RunTool(command);
        EXPECT_EQ(result.status, 2) << clash.says;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_TRUE(Has(result.err, clash.says)) << result.err;
        EXPECT_FALSE(std::filesystem::exists(same)) << clash.says;
        EXPECT_EQ(ReadAll(apart), "Ann, Ben\n");
        EXPECT_EQ(ReadAll(names), Class);
    }
    // With the file there, the link still names it.
    folder.Write("same.svg", "<svg/>");
    // The picture is written only after the loop, because the cases above depend on its not
    // existing. Now both names lead to a real file, and its text must survive the refusal.
    const ToolResult both = RunTool({"plan", "--names", names, "--size", "3", "--save", link, "--svg", same});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(ReadAll(same), "<svg/>");
}

struct ReadBack {
    std::vector<std::string> made;     // the options of the plan, after the names and the form
    std::vector<std::string> checked;  // the options of the check
};

// Makes each plan in three forms and checks it under its own rules. What matters here is that the
// file can be read, that all twelve people are counted, and that no rule is reported as broken.
TEST(CliRules, TheCheckReadsBackEveryPlanTheToolWritesInEveryForm)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    // Lea is absent from all three rounds and so appears in no group. The check must still report
    // 12 people, which means that the saved file has to name her somewhere outside the groups, or
    // the absence rule has to.
    const std::string always = folder.Write("always.txt", "1: Lea\n2: Lea\n3: Lea, Kim\n");
    const std::string twice = folder.Write("twice.txt", "1: Lea\n2: Lea\n");
    const std::vector<ReadBack> cases = {
        // Lea sits out every round: in no group, yet one of the people.
        {{"--size", "3", "--rounds", "3", "--absent", always}, {"--absent", always}},
        // Groups of 4, 4 and 3, which the check takes as the plan says.
        {{"--size", "4", "--rounds", "2", "--smaller", "--absent", twice}, {"--absent", twice}},
        {{"--size", "4", "--rounds", "2", "--smaller", "--absent", twice}, {"--absent", twice, "--smaller"}},
    };
    for (const ReadBack& c : cases) {
        for (const char* form : {"text", "csv", "json"}) {
            const std::string saved = folder.File(std::string("plan.") + form);
            std::vector<std::string> make = {"plan",   "--names", names,       "--format", form,
                                             "--save", saved,     "--seconds", "0.2"};
            make.insert(make.end(), c.made.begin(), c.made.end());
            ASSERT_EQ(RunTool(make).status, 0) << form;
            std::vector<std::string> check = {"plan", "--check", saved};
            check.insert(check.end(), c.checked.begin(), c.checked.end());
            const ToolResult checked = RunTool(check);
            // Status 1 is let through, since repeated meetings can be unavoidable here: with three
            // groups to a round, the members of a group of four cannot all go to different groups
            // in the next round, so two of them meet again.
            EXPECT_NE(checked.status, 2) << form << checked.err;
            EXPECT_TRUE(Has(checked.out, ": 12 people, ")) << form << checked.out << checked.err;
            EXPECT_TRUE(Has(checked.out, " 0 broken rules")) << form << checked.out << checked.err;
        }
    }
    // Without rules, a plan of groups of 4, 4 and 3 in JSON is checked against the sizes it says.
    const std::string json = folder.File("smaller.json");
    ASSERT_EQ(RunTool({"plan", "--people", "11", "--size", "4", "--rounds", "2", "--smaller", "--format", "json",
                       "--save", json, "--seconds", "0.3"})
                  .status,
              0);
    const ToolResult plain = RunTool({"plan", "--check", json});
    EXPECT_NE(plain.status, 2) << plain.err;
    EXPECT_TRUE(Has(plain.out, json + ": 11 people, 2 rounds")) << plain.out << plain.err;
}

// Covers an option with a value, a bare switch, the joined form after the separate one, and the
// same in --check. Taking the last value silently would drop a rule the user asked for, so each of
// these is refused.
TEST(CliRules, AnOptionGivenTwiceIsRefused)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string a = folder.Write("a.txt", "Ann, Ben\n"), b = folder.Write("b.txt", "Cal, Dee\n");
    const std::string plan = folder.Write("plan.txt", "Round 1\n  Ann, Ben\n");
    const std::vector<std::vector<std::string>> commands = {
        {"plan", "--names", names, "--size", "3", "--rounds", "2", "--apart", a, "--apart", b},
        {"plan", "--names", names, "--size", "3", "--rounds", "2", "--tables", "--tables"},
        {"plan", "--names", names, "--size", "3", "--size=4", "--rounds", "2"},
        {"plan", "--check", plan, "--apart", a, "--apart=" + b},
        {"plan", "--people", "6", "--people", "7", "--size", "3"},
    };
    for (const auto& command : commands) {
        const ToolResult result = RunTool(command);
        EXPECT_EQ(result.status, 2) << command.back();
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_TRUE(Has(result.err, " is given twice")) << result.err;
        EXPECT_TRUE(Has(result.err, "--help")) << result.err;
    }
}

// Tests a case that is only found to be impossible by planning: unlike the refusals above it ends
// with status 1, and the message describes the best attempt while neither file is written.
TEST(CliRules, NoPlanThatBreaksAHardRuleIsPrintedOrSaved)
{
    // Three pairs kept apart among two groups: each round, two of the three must share one.
    TempFolder folder;
    const std::string names = folder.Write("six.txt", "A\nB\nC\nD\nE\nF\n");
    // Written as three pairs, not as one line of three people, which would be more than the 2
    // groups and be refused at once. Each round breaks at least one pair, so seven rounds break at
    // least 7 rules; the message lists five of them and counts the other 2.
    const std::string apart = folder.Write("apart.txt", "A, B\nB, C\nA, C\n");
    const std::string saved = folder.File("plan.txt"), picture = folder.File("plan.svg");
    const ToolResult result = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "7", "--apart", apart,
                                       "--seconds", "0.2", "--save", saved, "--svg", picture});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_TRUE(Has(result.err, "keeps every rule; the best breaks 7 rules:")) << result.err;
    EXPECT_TRUE(Has(result.err, ", kept apart, share group ")) << result.err;
    EXPECT_TRUE(Has(result.err, "  and 2 more\n")) << result.err;
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(picture));
}

struct TablesCase {
    std::vector<std::string> options;
    const char* absent;  // the --absent file's text, or nothing
    const char* says;
};

// The rule's wording depends on whether the rounds outnumber the tables. The saved plan is then
// checked under the same rule, so planner and check must arrive at the same limit.
TEST(CliRules, TheTablesRuleSaysHowOftenOneMaySitAtATableAndTheCheckAgrees)
{
    // Twelve in threes sit at 4 tables, so in 4 rounds each person can have a new table every
    // time, even with three people away in round 2. Twelve in fours have only 3 tables, so in 4
    // rounds everyone must return to one, and the limit becomes 2 times.
    const std::vector<TablesCase> cases = {
        {{"--size", "3", "--rounds", "4"}, "2: Ann, Ben, Cal\n", "table k, nobody at one table twice: holds"},
        {{"--size", "4", "--rounds", "4"}, nullptr, "table k, nobody more than 2 times at one table ("},
    };
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    for (const TablesCase& c : cases) {
        const std::string saved = folder.File("tables.json");
        std::vector<std::string> rules = {"--tables"};
        // The absences join the list that both the plan and the check are given; the shape goes to
        // the plan alone.
        if (c.absent) rules.insert(rules.end(), {"--absent", folder.Write("absent.txt", c.absent)});
        std::vector<std::string> command = {"plan", "--names", names, "--seconds", "1", "--save", saved};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.insert(command.end(), rules.begin(), rules.end());
        const ToolResult made = RunTool(command);
        EXPECT_EQ(made.status, 0) << c.says << made.err;
        EXPECT_TRUE(Has(made.out, c.says)) << made.out;
        EXPECT_FALSE(Has(made.out, "BROKEN")) << made.out;
        std::vector<std::string> check = {"plan", "--check", saved};
        check.insert(check.end(), rules.begin(), rules.end());
        const ToolResult checked = RunTool(check);
        EXPECT_TRUE(Has(checked.out, " 0 broken rules")) << checked.out << checked.err;
    }
}

// Ten people in threes are usually 4, 3 and 3. A group of 3 has room for one couple and a single
// person, so those sizes hold at most 2 + 1 + 1 = 4 of the five couples. Groups of 4, 4 and 2 hold
// 2 + 2 + 1 = 5, and the plan has to say that it changed the sizes.
TEST(CliRules, SetsKeptTogetherThatDoNotFitTheUsualSizesGrowTheGroupsAndSaySo)
{
    TempFolder folder;
    const std::string names = folder.Write("ten.txt", "Ann\nBen\nCal\nDee\nEve\nFay\nGus\nHal\nIda\nJon\n");
    const std::string couples = folder.Write("couples.txt", "Ann, Ben\nCal, Dee\nEve, Fay\nGus, Hal\nIda, Jon\n");
    for (const char* form : {"text", "csv", "json"}) {
        const std::string saved = folder.File(std::string("plan.") + form);
        const ToolResult made = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "3", "--together",
                                         couples, "--seconds", "2", "--format", form, "--save", saved});
        ASSERT_EQ(made.status, 0) << form << made.err;
        if (std::string(form) == "text") {
            EXPECT_TRUE(
                Has(made.out, "# Rounds 1 to 3: groups of 4, 4, 2 rather than 4, 3, 3, as the sets kept together"))
                << made.out;
        }
        if (std::string(form) == "json") {
            const auto json = nlohmann::json::parse(made.out);
            ASSERT_EQ(json.at("grown_rounds").size(), 3u);
            EXPECT_EQ(json.at("grown_rounds").at(0).at("round"), 1);
            EXPECT_EQ(json.at("grown_rounds").at(0).at("sizes"), nlohmann::json({4, 4, 2}));
            EXPECT_EQ(json.at("grown_rounds").at(0).at("usual"), nlohmann::json({4, 3, 3}));
        }
        // The check takes those sizes with the same sets, and no others without them.
        const ToolResult checked = RunTool({"plan", "--check", saved, "--together", couples});
        EXPECT_EQ(checked.status, 0) << form << checked.out << checked.err;
        // Each couple shares a group in all three rounds, yet the count of repeated meetings is 0:
        // meetings within a set kept together are not counted as repeats.
        EXPECT_TRUE(Has(checked.out, "0 repeated meetings, 0 broken rules")) << checked.out;
        // The same file is now read as couples to keep apart, so nothing explains the larger
        // groups any more, and the check falls back to the usual sizes for ten people in threes.
        const ToolResult without = RunTool({"plan", "--check", saved, "--size", "3", "--apart", couples});
        EXPECT_EQ(without.status, 1) << form;
        EXPECT_TRUE(Has(without.out, "has 4 people, not a size for the people present")) << without.out;
    }
}

// The earlier plan has rounds 1 and 2, so the new ones are 3 and 4, and an absence file must use
// those numbers. Planning and checking are both tested, because a difference of numbering between
// them would judge the wrong round.
TEST(CliRules, AbsencesAfterAnEarlierPlanAreNumberedAsThePlanNumbersItsRounds)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const ToolResult first = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2"});
    ASSERT_EQ(first.status, 0);
    const std::string earlier = folder.Write("earlier.txt", first.out);
    const std::string absent = folder.Write("absent.txt", "3: Ann\n");
    const std::string later = folder.File("later.txt");
    const ToolResult made = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--after", earlier,
                                     "--absent", absent, "--seconds", "2", "--by-person", "--save", later});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(Has(made.out, "\nRound 3\n")) << made.out;
    EXPECT_TRUE(Has(made.out, "#   Ann: -, ")) << made.out;  // out of round 3, the first new one
    const ToolResult checked = RunTool({"plan", "--check", later, "--after", earlier, "--absent", absent});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    // In --check too, round 3 is the first new round.
    const std::string other = folder.Write("other.txt", "3: Ben\n");
    // This file says that Ben is away in round 3, where the plan leaves out Ann. The fault names
    // Ann as present but not seated, which shows that the check applied the absence to round 3 of
    // the numbering and not to the third round of the file.
    const ToolResult wrong = RunTool({"plan", "--check", later, "--after", earlier, "--absent", other});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(Has(wrong.out, "round 3: 'Ann' is present but in no group")) << wrong.out;
    // An earlier round is refused by both; a round past the plan's last by the planning that was
    // asked for 2 rounds, while the check of a plan that ends before it has nothing to refuse.
    struct Refused {
        const char* text;
        const char* says;
        bool checkRefuses;
    };
    const std::vector<Refused> refusals = {
        {"2: Ann\n", ":1: round 2 is one of the earlier rounds (1 to 2); the new rounds are numbered from 3", true},
        {"3: Ann\n5: Ann\n", ":2: round 5, but the plan has rounds 3 to 4", false},
    };
    for (const Refused& c : refusals) {
        const std::string file = folder.Write("refused.txt", c.text);
        const ToolResult plan =
            RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--after", earlier, "--absent", file});
        EXPECT_EQ(plan.status, 2) << c.says;
        EXPECT_TRUE(plan.out.empty());
        EXPECT_TRUE(Has(plan.err, file + c.says)) << plan.err;
        const ToolResult check = RunTool({"plan", "--check", later, "--after", earlier, "--absent", file});
        // In the second case the absence of round 3 is the one the plan was made with, and round 5
        // lies beyond its end, so the check passes. The message must then be missing too, which
        // the comparison with the flag tests in both directions.
        EXPECT_EQ(check.status, c.checkRefuses ? 2 : 0) << c.says << check.out << check.err;
        EXPECT_EQ(Has(check.err, file + c.says), c.checkRefuses) << check.err;
    }
}

TEST(CliRules, TheCheckOfAPlanThatEndsBeforeAnAbsenceJudgesOnlyThePlansOwnRounds)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string saved = folder.File("plan.txt");
    // Without --rounds the plan of twelve in threes ends long before round 40 (5 rounds have a repeat).
    const std::string absent = folder.Write("absent.txt", "1: Ann\n40: Ben, Cal\n");
    // No --rounds is given, so the tool settles the number of rounds itself and cannot refuse
    // round 40 merely for being past the end, as it does when the number is fixed.
    const ToolResult made =
        RunTool({"plan", "--names", names, "--size", "3", "--seconds", "0.5", "--absent", absent, "--save", saved});
    ASSERT_EQ(made.status, 0) << made.err;
    const ToolResult checked = RunTool({"plan", "--check", saved, "--absent", absent});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_TRUE(Has(checked.out, ", 0 broken rules")) << checked.out;
    // The absence of round 1 still counts: a plan that seats Ann there breaks it.
    const std::string other = folder.Write("other.txt", "1: Ben\n40: Ben, Cal\n");
    const ToolResult wrong = RunTool({"plan", "--check", saved, "--absent", other});
    EXPECT_EQ(wrong.status, 1) << wrong.out << wrong.err;
    EXPECT_TRUE(Has(wrong.out, "round 1: 'Ann' is present but in no group")) << wrong.out;
    // The planning refuses a round past the plan's last that no plan could have, since a plan made
    // without --rounds might reach it; the check judges the plan's own rounds, which end before it.
    const std::string unsplit =
        folder.Write("unsplit.txt", "1: Ann\n40: Ann, Ben, Cal, Dee, Eve, Fay, Gus, Hal, Ida, Jon, Kim\n");
    const ToolResult refused =
        RunTool({"plan", "--names", names, "--size", "3", "--seconds", "0.2", "--absent", unsplit});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Has(refused.err, unsplit + ":2: the 1 person present in round 40 does not split")) << refused.err;
    // The same absence file that planning has just refused is accepted for the saved plan. Only
    // its line for round 1 applies, and Ann is the person whom that plan leaves out.
    const ToolResult judged = RunTool({"plan", "--check", saved, "--absent", unsplit});
    EXPECT_EQ(judged.status, 0) << judged.out << judged.err;
    // A set kept together that round 2 could not seat does not refuse the check of a plan of round 1,
    // which seats it with an absentee.
    const std::string trio = folder.Write("trio.txt", "Ann, Ben, Cal\n");
    const std::string away = folder.Write("away.txt", "1: Dee\n");
    const std::string six = folder.Write("six.txt", "Ann\nBen\nCal\nDee\nEve\nFay\n");
    const std::string one = folder.File("one.txt");
    // With Dee away five people are present, and pairs of five come to a group of 3 and a group of
    // 2. The trio fills the first, which is possible in round 1 only because of the absence.
    const ToolResult pairs = RunTool(
        {"plan", "--names", six, "--size", "2", "--rounds", "1", "--together", trio, "--absent", away, "--save", one});
    ASSERT_EQ(pairs.status, 0) << pairs.err;
    const ToolResult onePlan = RunTool({"plan", "--check", one, "--together", trio, "--absent", away});
    EXPECT_EQ(onePlan.status, 0) << onePlan.out << onePlan.err;
}

// Each person's tables in the text or CSV form of a plan at tables, round after round, read
// without the plan's reader: "  Table K: A, B" lines, or rows "R,K,NAME".
std::map<std::string, std::vector<int>> TablesOfEach(const std::string& plan)
{
    std::map<std::string, std::vector<int>> tables;
    std::istringstream lines(plan);
    for (std::string line; std::getline(lines, line);) {
        // The prefix is 8 characters long, so the table's number starts at position 8 and runs up
        // to the colon. Lines of the plan that do not begin this way, such as headings and
        // comments, are passed over.
        if (line.rfind("  Table ", 0) == 0) {
            const std::size_t colon = line.find(':');
            const int table = std::stoi(line.substr(8, colon - 8));
            std::istringstream names(line.substr(colon + 1));
            // Each name still has the space that followed the colon or comma, and the first
            // character is cut off for that reason. Names that contain a comma themselves would be
            // split, so this suits only simple names like those used here.
            for (std::string name; std::getline(names, name, ',');) tables[name.substr(1)].push_back(table);
        } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            // A row such as 2,3,Ann adds table 3 to Ann's list; the round is not stored, as the
            // rows are taken in the order of the file. The header row begins with a letter and so
            // never comes here.
            const std::size_t first = line.find(','), second = line.find(',', first + 1);
            tables[line.substr(second + 1)].push_back(std::stoi(line.substr(first + 1, second - first - 1)));
        }
    }
    return tables;
}

// The first plan is saved as CSV and the second as text, so the tables must survive a change of
// form. With four tables and four rounds in all, seating nobody twice at a table leaves no
// freedom: each person sits at each table exactly once.
TEST(CliRules, APlanAtTablesAfterOneAtTablesSeatsNobodyAtAnEarlierTableAgain)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string first = folder.File("first.csv"), later = folder.File("later.txt");
    ASSERT_EQ(RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--tables", "--format", "csv",
                       "--save", first, "--seconds", "0.5"})
                  .status,
              0);
    const ToolResult made = RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--tables", "--after",
                                     first, "--save", later, "--seconds", "2"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(Has(made.out, "nobody at one table twice, the earlier rounds' tables counted: holds")) << made.out;
    // Four rounds at four tables: everyone at each table once, the earlier two and the new two.
    auto tables = TablesOfEach(ReadAll(first));
    // Appends the new rounds' tables to those of the earlier plan, person by person. The count of
    // twelve that follows would fail if the two forms spelled a name differently, since that would
    // make an extra entry.
    for (const auto& [name, seated] : TablesOfEach(made.out))
        tables[name].insert(tables[name].end(), seated.begin(), seated.end());
    ASSERT_EQ(tables.size(), 12u);
    for (auto& [name, seated] : tables) {
        std::sort(seated.begin(), seated.end());
        EXPECT_EQ(seated, (std::vector<int>{1, 2, 3, 4})) << name << "\n" << made.out;
    }
    // The check is not given --tables. The later plan shows its tables, and that alone is enough
    // for them to be judged along with those of the earlier plan.
    const ToolResult checked = RunTool({"plan", "--check", later, "--after", first});
    EXPECT_TRUE(Has(checked.out, ", 0 broken rules")) << checked.out << checked.err;
}

// Groups of two sizes at the tables: a table of five in one round has four at it in the next, so
// that those who sat at it find seats at another table, and each form shows every group at its
// own table. With the larger groups at the first tables in every round, none of these has a plan
// that seats nobody at one table twice.
TEST(CliRules, GroupsOfTwoSizesGoRoundTheTablesAndEachFormShowsTheirTables)
{
    TempFolder folder;
    const std::string absent = folder.Write("absent.txt", "2: C\n");
    struct Case {
        std::vector<std::string> shape;  // and the rules other than --tables, which the check is given too
        std::size_t people;
        int tables;
    };
    // Nine people in fours sit as 5 and 4 at two tables, and the eleven as 4, 4 and 3 at three.
    // The fourteen sit as 5, 5 and 4, and as 5, 4 and 4 when C is away in round 2. Except for that
    // absence, the rounds equal the tables in number, so each person has to visit every table
    // once.
    const std::vector<Case> cases = {
        {{"--people", "9", "--size", "4", "--rounds", "2"}, 9, 2},
        {{"--people", "11", "--size", "4", "--rounds", "3", "--smaller"}, 11, 3},
        {{"--people", "14", "--size", "4", "--rounds", "3", "--absent", absent}, 14, 3},
    };
    for (const Case& c : cases) {
        for (const std::string form : {"text", "csv"}) {
            const std::string saved = folder.File("plan." + form);
            std::vector<std::string> command = {"plan", "--tables", "--seconds", "0.3",    "--jobs",
                                                "2",    "--format", form,        "--save", saved};
            command.insert(command.end(), c.shape.begin(), c.shape.end());
            const ToolResult made = RunTool(command);
            const std::string what = c.shape[1] + " people, " + form;
            ASSERT_EQ(made.status, 0) << what << made.err;
            const auto tables = TablesOfEach(made.out);
            EXPECT_EQ(tables.size(), c.people) << what;
            // Each list is copied so that it can be sorted. Sorting brings equal tables next to
            // each other, which is what the search for neighbours needs, and puts the lowest and
            // highest table at the two ends for the range test.
            for (auto [name, seated] : tables) {
                std::sort(seated.begin(), seated.end());
                EXPECT_EQ(std::adjacent_find(seated.begin(), seated.end()), seated.end()) << what << ": " << name;
                EXPECT_TRUE(seated.front() >= 1 && seated.back() <= c.tables) << what << ": " << name;
            }
            std::vector<std::string> check = {"plan", "--check", saved, "--tables"};
            // The first six entries of a shape are three options with their values: people, size
            // and rounds. What follows is a rule, or nothing for the nine people, so a new case
            // must keep this order.
            check.insert(check.end(), c.shape.begin() + 6, c.shape.end());
            const ToolResult checked = RunTool(check);
            EXPECT_NE(checked.status, 2) << what << checked.err;
            EXPECT_TRUE(Has(checked.out, ", 0 broken rules")) << what << checked.out;
        }
    }
}

struct EarlierTables {
    const char* label;
    const char* earlier;  // the earlier plan's text
    bool counted;         // whether its tables count
};

// Tables of an earlier plan count only if that plan was seated at tables. The same groups are
// written in six ways, four that say so and two that do not, and the later plan is judged after
// each.
TEST(CliRules, TheCheckCountsTheTablesOfAnEarlierPlanOnlyWhereItSatAtThem)
{
    const std::vector<EarlierTables> cases = {
        {"the tables on the lines",
         "# Each group sits at the table named with it\nRound 1\n  Table 1: A, B\n  Table 2: C, D\n", true},
        {"the tables as the form had them before", "# Group k of each round sits at table k\nRound 1\n  A, B\n  C, D\n",
         true},
        {"CSV at tables", "round,table,person\n1,1,A\n1,1,B\n1,2,C\n1,2,D\n", true},
        {"JSON at tables",
         R"({"people": ["A", "B", "C", "D"], "size": 2, "tables": true, "rounds": [[["A", "B"], ["C", "D"]]]})", true},
        {"no tables", "Round 1\n  A, B\n  C, D\n", false},
        {"CSV of groups", "round,group,person\n1,1,A\n1,1,B\n1,2,C\n1,2,D\n", false},
    };
    TempFolder folder;
    // A was at table 1 and D at table 2 before, and both are there again, while B and C have
    // changed places. The later file calls its round 1, but after an earlier plan of one round it
    // is reported as round 2.
    const std::string later = folder.Write(
        "later.txt", "# Each group sits at the table named with it\nRound 1\n  Table 1: A, C\n  Table 2: B, D\n");
    for (const EarlierTables& c : cases) {
        // The file has no extension in its name, so whether it is text, CSV or JSON can be told
        // only from its contents.
        const std::string earlier = folder.Write("earlier", c.earlier);
        const ToolResult checked = RunTool({"plan", "--check", later, "--after", earlier});
        // A with C and B with D are new pairs, so without counted tables there is nothing to
        // object to and the status is 0. The two messages must appear or be absent together with
        // the status.
        EXPECT_EQ(checked.status, c.counted ? 1 : 0) << c.label << checked.out << checked.err;
        EXPECT_EQ(Has(checked.out, later + ":3: round 2: 'A' at table 1 for the 2nd time"), c.counted)
            << c.label << checked.out;
        EXPECT_EQ(Has(checked.out, later + ":4: round 2: 'D' at table 2 for the 2nd time"), c.counted)
            << c.label << checked.out;
    }
}

// Checks that a plan made under one of the two switches is accepted by a check given the same
// switch, that the picture has its part by person, and that the text explains repeats which the
// tables make unavoidable.
TEST(CliRules, TablesAndSmallerGroupsInTheCheckTheForcedRepeatsAndTheSheetByPerson)
{
    TempFolder folder;
    struct Case {
        std::vector<std::string> shape;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {{"--people", "11", "--size", "4"}, "--smaller"},
        {{"--people", "12", "--size", "3"}, "--tables"},
    };
    for (const Case& c : cases) {
        const std::string saved = folder.File("plan.txt"), picture = folder.File("plan.svg");
        std::vector<std::string> command = {"plan",        "--rounds", "3",   "--seconds", "0.3",  c.rule,
                                            "--by-person", "--save",   saved, "--svg",     picture};
        command.insert(command.end(), c.shape.begin(), c.shape.end());
        const ToolResult made = RunTool(command);
        ASSERT_EQ(made.status, 0) << c.rule << made.err;
        const ToolResult checked = RunTool({"plan", "--check", saved, c.rule});
        EXPECT_NE(checked.status, 2) << c.rule << checked.err;
        EXPECT_TRUE(Has(checked.out, ", 0 broken rules")) << checked.out;
        EXPECT_TRUE(Has(ReadAll(picture), ">By person</text>")) << c.rule;
    }
    // Three tables of three: two rounds without a repeat would seat someone at a table twice.
    const ToolResult forced =
        RunTool({"plan", "--people", "9", "--size", "3", "--rounds", "2", "--tables", "--seconds", "0.3"});
    // Why a repeat is forced: if the three people from table 1 did not meet again, they would go
    // to three different tables in round 2, and with only three tables one of them would be back
    // at table 1. The plan accepts a repeat instead and still ends with status 0.
    ASSERT_EQ(forced.status, 0);
    EXPECT_TRUE(Has(forced.out,
                    "# The tables force repeated meetings: with no more tables (3) than people at the "
                    "largest, two rounds without a repeat would be orthogonal"))
        << forced.out;
}

// 13 in threes and a four: from round 2 on the group of four holds someone from an earlier four
// or two who met, so the turns give way to the repeats, under rules and without them. Such a plan
// is no failure: status 0 from the plan and from its check, which names the same seats out of turn.
TEST(CliRules, SeatsOutOfTurnWhereTheRepeatsNeedThemAreToldButFailNothing)
{
    TempFolder folder;
    const std::string apart = folder.Write("apart.txt", "A,B\n");
    // The run without rules is kept beside the run with one because the two report the seats in
    // different places of the JSON, though the check has to give the same words for both.
    const std::vector<std::vector<std::string>> ruleSets = {{"--apart", apart}, {}};
    for (const auto& rule : ruleSets) {
        for (const char* form : {"text", "json"}) {
            const std::string saved = folder.File(std::string("plan.") + form);
            std::vector<std::string> command = {"plan",     "--people", "13",        "--size", "3",
                                                "--rounds", "4",        "--seconds", "1",      "--save",
                                                saved,      "--format", form};
            command.insert(command.end(), rule.begin(), rule.end());
            const ToolResult made = RunTool(command);
            const std::string what = std::string(form) + (rule.empty() ? " without rules" : " under rules");
            ASSERT_EQ(made.status, 0) << what << made.err;
            std::vector<std::string> told;
            if (std::string(form) == "json") {
                const auto json = nlohmann::json::parse(made.out);
                const auto& seats = rule.empty() ? json["turns"]["out_of_turn"] : json["broken"];
                for (const auto& seat : seats) told.push_back(seat.get<std::string>());
            } else {
                std::istringstream lines(made.out);
                for (std::string line; std::getline(lines, line);) {
                    // Cutting off the comment sign and the three spaces leaves the text from the
                    // word round onwards, the same wording as the JSON entries, so both can be
                    // looked for in the check's output.
                    if (line.rfind("#   round ", 0) == 0) told.push_back(line.substr(4));
                }
                EXPECT_TRUE(Has(made.out, "# Repeated meetings: 0\n")) << made.out;
            }
            // With no repeats, the four of a later round need one person from each of the four
            // groups of round 1, and so one from its four. That makes at least one seat out of
            // turn in each of rounds 2, 3 and 4.
            EXPECT_GE(told.size(), 3u) << what << made.out;
            std::vector<std::string> check = {"plan", "--check", saved};
            check.insert(check.end(), rule.begin(), rule.end());
            const ToolResult checked = RunTool(check);
            EXPECT_EQ(checked.status, 0) << what << checked.out << checked.err;
            // The check must count as many seats as the plan told and also name each one, so
            // neither side can report a seat that the other leaves out. Status 0 shows that these
            // are remarks and not broken rules.
            EXPECT_TRUE(Has(checked.out, std::to_string(told.size()) + " seats out of turn\n")) << what << checked.out;
            for (const std::string& seat : told) EXPECT_TRUE(Has(checked.out, ": " + seat + "\n")) << what << seat;
        }
    }
}

// When no number of rounds is given, the tool chooses it and says why it stops there. The two runs
// reach 4 rounds by different proofs: the first by counting under its rules, the second by an
// exhaustive search that shows 5 to be impossible.
TEST(CliRules, WithoutRoundsAsManyAsKeepTheRulesWithNobodyMeetingTwice)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string apart = folder.Write("apart.txt", "Ann, Ben\nCal, Dee, Eve\n");
    const std::string absent = folder.Write("absent.txt", "2: Fay\n3: Gus, Hal, Ida\n");
    const std::string saved = folder.File("plan.txt");
    const ToolResult made = RunTool({"plan", "--names", names, "--size", "3", "--seconds", "2", "--apart", apart,
                                     "--absent", absent, "--save", saved});
    ASSERT_EQ(made.status, 0) << made.err;
    // Cal, kept apart from Dee and Eve and present throughout, meets 2 of the 9 others a round.
    EXPECT_TRUE(Has(made.out, ", 4 rounds, ")) << made.out;
    EXPECT_TRUE(
        Has(made.out, "# Rounds: the most that can be had (proven): as many as counting under the rules allows"))
        << made.out;
    const ToolResult checked = RunTool({"plan", "--check", saved, "--apart", apart, "--absent", absent});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    // The plain planner's proof holds where the rules only take plans away: 5 rounds of 12 in
    // threes have a repeat, by the exhaustive search; counting allows 5 to two kept apart.
    const std::string pair = folder.Write("pair.txt", "Ann, Ben\n");
    const ToolResult json =
        RunTool({"plan", "--names", names, "--size", "3", "--seconds", "2", "--apart", pair, "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto plan = nlohmann::json::parse(json.out);
    // Counting alone would allow 5: Ann, kept from Ben, can meet 10 others at 2 a round. That the
    // plan has 4 and still claims a proof means that the result for the plain plan was carried
    // over to the plan with a rule.
    EXPECT_EQ(plan.at("rounds").size(), 4u);
    EXPECT_EQ(plan.at("most_rounds_proven"), true);
    EXPECT_TRUE(Has(plan.at("rounds_reason").get<std::string>(), "for 5 rounds, an exhaustive search")) << json.out;
}

}  // namespace

// Groups of two sizes state the counting bound as groups of one size do, the smaller groups
// counted as they are: counted here from the plan's own groups, pair by pair, and never above the
// repeats of the plan itself. With a pair kept together, whose meetings are no repeats, none.
TEST(CliRules, GroupsOfTwoSizesStateTheCountingBoundOfTheirSizes)
{
    struct BoundCase {
        std::vector<std::string> shape;
        bool stated;
    };
    TempFolder folder;
    const std::string together = folder.Write("together.txt", "A, B\n");
    // With --apart the pair is only prevented from meeting, and the bound is stated as usual. With
    // --together the same pair meets in each round without its counting as a repeat, so this bound
    // would not fit and must be absent.
    const std::vector<BoundCase> cases = {
        {{"--people", "23", "--size", "4", "--rounds", "8", "--smaller"}, true},
        {{"--people", "11", "--size", "4", "--rounds", "5", "--smaller"}, true},
        {{"--people", "14", "--size", "5", "--rounds", "6", "--smaller"}, true},
        {{"--people", "13", "--size", "3", "--rounds", "7", "--apart", together}, true},
        {{"--people", "13", "--size", "3", "--rounds", "7", "--together", together}, false}};
    for (const BoundCase& c : cases) {
        std::vector<std::string> arguments = {"plan", "--format", "json", "--seconds", "0.2", "--jobs", "1"};
        arguments.insert(arguments.end(), c.shape.begin(), c.shape.end());
        const ToolResult made = RunTool(arguments);
        // The seventh entry of a shape names its rule in the failure text, so each case needs at
        // least seven entries, in this order.
        const std::string name = c.shape[1] + " in groups of " + c.shape[3] + " " + c.shape[6];
        ASSERT_EQ(made.status, 0) << name << made.err;
        const auto json = nlohmann::json::parse(made.out);
        EXPECT_EQ(json.contains("bound"), c.stated) << name;
        if (!c.stated) continue;
        const auto& rounds = json["rounds"];
        const std::int64_t people = std::stoll(c.shape[1]), planned = static_cast<std::int64_t>(rounds.size());
        std::int64_t perRound = 0, smallest = people;
        // The sizes are read from the first round only. That stands for the others because nobody
        // is absent in these cases. Eleven in groups of 4, 4 and 3 give 6 + 6 + 3 = 15 meetings a
        // round, with 3 as the smallest size.
        for (const auto& group : rounds[0]) {
            const auto size = static_cast<std::int64_t>(group.size());
            perRound += size * (size - 1) / 2;
            smallest = std::min(smallest, size);
        }
        const std::int64_t pairs = people * (people - 1) / 2;
        // The bound seen from one person: each round brings at least one meeting fewer than the
        // smallest group has people, and there are only so many others to meet. Fourteen people
        // for 6 rounds with a smallest group of 4 have 18 meetings and 13 others, so 5 too many
        // each.
        const std::int64_t overPerson = std::max<std::int64_t>(0, planned * (smallest - 1) - (people - 1));
        // The larger of two lower bounds. For the same fourteen, 6 rounds of 26 meetings are 156
        // against 91 pairs, so 65 repeats; counted by person it is 14 times 5, halved because two
        // people share a repeat, so 35. The added 1 rounds an odd total up.
        const std::int64_t least =
            std::max({std::int64_t{0}, planned * perRound - pairs, (people * overPerson + 1) / 2});
        // The most rounds that either count allows without a repeat, both rounded down. For eleven
        // people a person could last 10 / 2 = 5 rounds, but the 55 pairs are enough for only 3
        // rounds of 15, so the answer is 3.
        const std::int64_t clear = std::min((people - 1) / (smallest - 1), pairs / perRound);
        EXPECT_EQ(json["bound"]["least_repeats"].get<std::int64_t>(), least) << name;
        EXPECT_EQ(json["bound"]["rounds_without_repeats"].get<std::int64_t>(), clear) << name;
        // Every meeting of a pair after its first, from the groups as printed.
        std::map<std::pair<std::string, std::string>, int> met;
        std::int64_t repeats = 0;
        for (const auto& round : rounds) {
            for (const auto& group : round) {
                for (std::size_t i = 0; i < group.size(); ++i) {
                    for (std::size_t j = i + 1; j < group.size(); ++j) {
                        const std::string a = group[i].get<std::string>(), b = group[j].get<std::string>();
                        // Ordering the two names makes A with B and B with A the same key. The
                        // count is read before it is raised, so the first meeting adds nothing and
                        // three meetings of a pair make 2 repeats. The names are kept in variables
                        // because minmax returns references to them.
                        if (met[std::minmax(a, b)]++ > 0) ++repeats;
                    }
                }
            }
        }
        // The bound must lie at or below what the plan really has, whatever the short search
        // found. The plan's own figure is then compared with the count made here from its groups.
        EXPECT_GE(repeats, least) << name;
        EXPECT_EQ(json["repeated_pairs"].get<std::int64_t>(), repeats) << name;
        // The text form says it in the plain plan's words.
        arguments[2] = "text";
        // The tool plans anew for the text form and may find other groups, but this line depends
        // only on the number of people and the sizes, so it can be compared with the figure worked
        // out above.
        EXPECT_TRUE(Has(RunTool(arguments).out, "# Counting bound: at most " + std::to_string(clear) + " rounds"))
            << name;
    }
}
