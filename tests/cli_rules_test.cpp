// "schoolgirls plan" under rules from the command line: the refusals before any search, each form
// naming its rules, a plan after an earlier one, and --check with the same rule files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "tests/TestSupport.h"
#include "tests/ToolRunner.h"

namespace {

const char* const Class = "Ann\nBen\nCal\nDee\nEve\nFay\nGus\nHal\nIda\nJon\nKim\nLea\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Refusal {
    const char* option;
    const char* file;  // the rule file's text
    const char* says;  // in the message, after "FILE:"
};

TEST(CliRules, ARuleNoPlanCanKeepIsRefusedWithItsLineBeforeAnySearch)
{
    const std::vector<Refusal> refusals = {
        {"--apart", "Ann, Ben\nAnn, Ben, Cal, Dee, Eve\n", ":2: 5 people kept apart, but round 1 has only 4 groups"},
        {"--together", "Ann, Ben, Cal, Dee\n", ":1: 4 people kept together, but round 1's largest group holds 3"},
        {"--apart", "Ann, Zed\n", ":1: 'Zed' is not among the people"},
        {"--absent", "2: Zed\n", ":1: 'Zed' is not among the people"},
        {"--absent", "3: Ann\n", ":1: round 3, but the plan has 2 rounds"},
        {"--absent", "1: Ann, Ben, Cal, Dee, Eve, Fay, Gus, Hal, Ida, Jon, Kim\n",
         ":1: the 1 person present in round 1"},
        {"--apart", "Ann\n", ":1: a line names two people or more"},
        {"--apart", "Ann, Ben\n\nCal, Dee\n", ":2: a blank line"},
        {"--apart", "Ann, B\xff\n", ":1: not UTF-8"},
        {"--balance", "Ann,x\nAnn,y\n", ":2: 'Ann' has a category already"},
        {"--absent", "one: Ann\n", ":1: expected 'R: name, name'"},
        // Sets that each fit but, joined through the people they share, hold 11 of 12 in 4 groups.
        {"--together", "Ann, Ben, Cal\nCal, Dee, Eve\nEve, Fay, Gus\nGus, Hal, Ida\nIda, Jon, Kim\n",
         ":1: the sets kept together fit no groups of round 1, however the sizes grow"},
    };
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    for (const Refusal& refusal : refusals) {
        const std::string file = folder.Write("rule.txt", refusal.file);
        const ToolResult result =
            RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", refusal.option, file});
        EXPECT_EQ(result.status, 2) << refusal.says;
        EXPECT_TRUE(result.out.empty()) << refusal.says;
        EXPECT_TRUE(Has(result.err, file + refusal.says)) << result.err;
    }
}

TEST(CliRules, AClassWithAbsenteesAndPupilsKeptApartInEveryForm)
{
    TempFolder folder;
    const std::string names = folder.Write("class.txt", Class);
    const std::string apart = folder.Write("apart.txt",
                                           "\xEF\xBB\xBF"
                                           "Ann, Ben\nCal, Dee, Eve\n");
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
        const ToolResult checked = RunTool(check);
        EXPECT_EQ(checked.status, 0) << form << checked.out << checked.err;
        EXPECT_TRUE(Has(checked.out, "0 repeated meetings, 0 broken rules")) << checked.out;
        if (std::string(form) == "text") {
            EXPECT_TRUE(Has(made.out, "# Rules: absentees sit out their rounds")) << made.out;
            EXPECT_TRUE(Has(made.out, "kept apart (2 sets): holds")) << made.out;
            EXPECT_TRUE(Has(made.out, "#   Fay: ")) << made.out;
            // Without the absences, the check finds those who are missing.
            const ToolResult strict = RunTool({"plan", "--check", saved, "--apart", apart});
            EXPECT_EQ(strict.status, 1);
            EXPECT_TRUE(Has(strict.out, "round 2: 'Fay' is present but in no group")) << strict.out;
        }
        if (std::string(form) == "json") {
            const auto json = nlohmann::json::parse(made.out);
            std::set<std::string> holding;
            for (const auto& rule : json.at("rules")) {
                if (rule.at("holds") == true) holding.insert(rule.at("rule").get<std::string>());
            }
            EXPECT_EQ(holding, (std::set<std::string>{"present", "turns", "apart"}));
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

TEST(CliRules, APlanAfterAnEarlierOneCountsItsMeetingsAndNumbersOn)
{
    TempFolder folder;
    const ToolResult first = RunTool({"plan", "--people", "9", "--size", "3", "--rounds", "2"});
    ASSERT_EQ(first.status, 0);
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
        EXPECT_TRUE(Has(checked.out, "0 repeated meetings, 0 broken rules")) << checked.out;
        const ToolResult without = RunTool({"plan", "--check", saved, "--size", "3", "--apart", couples});
        EXPECT_EQ(without.status, 1) << form;
        EXPECT_TRUE(Has(without.out, "has 4 people, not a size for the people present")) << without.out;
    }
}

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
    const ToolResult wrong = RunTool({"plan", "--check", later, "--after", earlier, "--absent", other});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(Has(wrong.out, "round 3: 'Ann' is present but in no group")) << wrong.out;
    const std::vector<std::pair<const char*, const char*>> refusals = {
        {"2: Ann\n", ":1: round 2 is one of the earlier rounds (1 to 2); the new rounds are numbered from 3"},
        {"5: Ann\n", ":1: round 5, but the plan has rounds 3 to 4"},
    };
    for (const auto& [text, says] : refusals) {
        const std::string file = folder.Write("refused.txt", text);
        const ToolResult plan =
            RunTool({"plan", "--names", names, "--size", "3", "--rounds", "2", "--after", earlier, "--absent", file});
        EXPECT_EQ(plan.status, 2) << says;
        EXPECT_TRUE(plan.out.empty());
        EXPECT_TRUE(Has(plan.err, file + says)) << plan.err;
        const ToolResult check = RunTool({"plan", "--check", later, "--after", earlier, "--absent", file});
        EXPECT_EQ(check.status, 2) << says;
        EXPECT_TRUE(Has(check.err, file + says)) << check.err;
    }
}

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
    ASSERT_EQ(forced.status, 0);
    EXPECT_TRUE(Has(forced.out,
                    "# The tables force repeated meetings: with no more tables (3) than people at the "
                    "largest, two rounds without a repeat would be orthogonal"))
        << forced.out;
}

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
    EXPECT_EQ(plan.at("rounds").size(), 4u);
    EXPECT_EQ(plan.at("most_rounds_proven"), true);
    EXPECT_TRUE(Has(plan.at("rounds_reason").get<std::string>(), "for 5 rounds, an exhaustive search")) << json.out;
}

}  // namespace
