// The session between the planner and the front ends: a request from the command's options and
// the same from a window's texts make the same plan; each refusal is typed, with its place; the
// findings a window shows are the text form's "#" lines.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>

#include "plan_core/Plan.h"
#include "plan_forms/PlanForms.h"
#include "session/PlanRequest.h"
#include "session/PlanSession.h"
#include "tests/TestSupport.h"

namespace {

const char* const Nine = "Ann\nBob\nCat\nDan\nEve\nFay\nGus\nHal\nIda\n";

// One request in both front ends' terms: rule texts by their option, the earlier plan as a text.
struct Asked {
    const char* what = "";
    std::string size = "3";
    std::optional<int> rounds{};
    std::optional<std::string> apart{}, together{}, absent{}, balance{}, earlier{};
    bool tables = false, smaller = false;
};

CommandOptions OptionsOf(const Asked& asked, const TempFolder& folder)
{
    CommandOptions options;
    options.names = folder.Write("names.txt", Nine);
    options.size = asked.size;
    if (asked.rounds) options.rounds = std::to_string(*asked.rounds);
    options.seconds = "5";
    options.jobs = "1";
    const auto file = [&](const char* name, const std::optional<std::string>& text) {
        return text ? std::optional<std::string>(folder.Write(name, *text)) : std::nullopt;
    };
    options.apart = file("apart.txt", asked.apart);
    options.together = file("together.txt", asked.together);
    options.absent = file("absent.txt", asked.absent);
    options.balance = file("balance.txt", asked.balance);
    options.after = file("earlier.txt", asked.earlier);
    options.tables = asked.tables;
    options.smaller = asked.smaller;
    return options;
}

WindowTexts TextsOf(const Asked& asked, const TempFolder& folder)
{
    WindowTexts texts;
    texts.people = Nine;
    texts.size = std::stoi(asked.size);
    texts.rounds = asked.rounds.value_or(0);
    const auto text = [](const char* words, const std::optional<std::string>& rule) {
        return rule ? std::optional<RuleText>(RuleText{words, *rule}) : std::nullopt;
    };
    texts.rules.apart = text("Kept apart", asked.apart);
    texts.rules.together = text("Kept together", asked.together);
    texts.rules.absent = text("Absent", asked.absent);
    texts.rules.balance = text("Balance", asked.balance);
    texts.rules.tables = asked.tables;
    texts.rules.smaller = asked.smaller;
    if (asked.earlier) texts.earlierFile = folder.Write("earlier.txt", *asked.earlier);
    texts.seconds = 5;
    texts.jobs = 1;
    return texts;
}

// The JSON form states the rules, their state and every group: two outcomes that write it alike
// are the same plan with the same findings.
std::string Planned(PlanRequest request)
{
    return WrittenOutcome(MakeRequestedPlan(PreparePlan(std::move(request))), PlanForm::Json, true);
}

// A round of the nine played before.
const char* const Earlier = "Round 1\n  Ann, Bob, Cat\n  Dan, Eve, Fay\n  Gus, Hal, Ida\n";

TEST(Session, ARequestFromOptionsAndFromTextsMakesTheSamePlan)
{
    const Asked cases[] = {
        {.what = "plain, fixed rounds", .rounds = 3},
        {.what = "plain, as many rounds as can be had"},
        // Each case has a plan with nobody meeting twice, which ends the search before its time.
        {.what = "kept apart and together", .rounds = 1, .apart = "Ann, Bob\n", .together = "Cat, Dan\n"},
        {.what = "kept apart", .rounds = 2, .apart = "Ann, Bob\n"},
        {.what = "absences after an earlier round", .rounds = 1, .absent = "2: Cat, Fay, Ida\n", .earlier = Earlier},
        {.what = "categories balanced",
         .rounds = 2,
         .balance = "Ann,red\nBob,red\nCat,red\nDan,blue\nEve,blue\nFay,blue\n"},
        {.what = "smaller groups at tables", .size = "4", .rounds = 1, .tables = true, .smaller = true},
    };
    for (const Asked& asked : cases) {
        SCOPED_TRACE(asked.what);
        const TempFolder folder;
        const PlanRequest fromOptions = RequestOfOptions(OptionsOf(asked, folder));
        const PlanRequest fromTexts = RequestOfTexts(TextsOf(asked, folder));
        EXPECT_EQ(fromOptions.UnderRules(), fromTexts.UnderRules());
        const std::string planned = Planned(fromOptions);
        EXPECT_EQ(planned, Planned(fromTexts));
        EXPECT_NE(planned.find("\"rounds\""), std::string::npos);
    }
}

RequestError RefusalOf(const CommandOptions& options)
{
    try {
        PreparePlan(RequestOfOptions(options));
    } catch (const RequestError& error) {
        return error;
    }
    ADD_FAILURE() << "not refused";
    return RequestError(Refusal::NoSize, "");
}

TEST(Session, TheCommandsRefusalsComeTypedAndInTheCommandsOrder)
{
    const TempFolder folder;
    const std::string names = folder.Write("names.txt", Nine);
    const std::string earlier = folder.Write("earlier.txt", Earlier);
    const std::string stranger = folder.Write("stranger.txt", "Ann, Zed\n");
    struct Case {
        const char* what;
        CommandOptions options;
        Refusal kind;
        std::string option;
        int line = 0;
    };
    const auto people = [](std::string count, std::string size) {
        CommandOptions options;
        options.people = std::move(count);
        options.size = std::move(size);
        return options;
    };
    auto withNames = people("9", "3");
    withNames.names = names;
    auto noSize = people("9", "3");
    noSize.size.reset();
    auto smallerTwos = people("9", "2");
    smallerTwos.smaller = true;
    auto badForm = people("9", "3");
    badForm.format = "svg";  // a page to print is written beside the plan, never as it
    badForm.seconds = "0";   // the form is refused first, as the command always has
    auto noSeconds = people("9", "3");
    noSeconds.seconds = "1e7";
    auto zeroJobs = people("9", "3");
    zeroJobs.jobs = "0";
    auto manyJobs = people("9", "3");
    manyJobs.jobs = "257";
    auto badSeed = people("9", "3");
    badSeed.seed = "0";
    auto tooManyRounds = people("9", "3");
    tooManyRounds.rounds = "1001";
    auto missingEarlier = people("9", "3");
    missingEarlier.after = folder.File("missing.txt");
    missingEarlier.apart = stranger;  // the earlier rounds are read first
    auto missingRule = people("9", "3");
    missingRule.apart = folder.File("missing.txt");
    auto strangerApart = people("9", "3");
    strangerApart.names = names;
    strangerApart.people.reset();
    strangerApart.apart = stranger;
    strangerApart.after = earlier;
    const Case cases[] = {
        {"a person is no group", people("1", "x"), Refusal::NotWhole, "--people"},
        {"the number and the names", withNames, Refusal::PeopleOrNames, ""},
        {"no size", noSize, Refusal::NoSize, ""},
        {"groups larger than everyone", people("9", "10"), Refusal::SizeAbovePeople, ""},
        {"smaller than pairs", smallerTwos, Refusal::SmallerNeedsThree, ""},
        {"sevens do not split into fours and fives", people("7", "4"), Refusal::NoSplit, ""},
        {"a form that is no plan's", badForm, Refusal::NotAForm, "--format"},
        {"too long", noSeconds, Refusal::NotSeconds, "--seconds"},
        {"no thread", zeroJobs, Refusal::NotPositive, "--jobs"},
        {"too many threads", manyJobs, Refusal::AboveMost, "--jobs"},
        {"seed 0", badSeed, Refusal::NotWhole, "--seed"},
        {"too many rounds", tooManyRounds, Refusal::NotWhole, "--rounds"},
        {"an earlier file that is not there", missingEarlier, Refusal::EarlierFile, ""},
        {"a rule file that is not there", missingRule, Refusal::RuleFile, ""},
        {"a stranger kept apart", strangerApart, Refusal::RuleLine, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RequestError error = RefusalOf(c.options);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.option, c.option);
        EXPECT_EQ(error.line, c.line);
    }
}

TEST(Session, AWindowsRefusalsSayWhereToMendThem)
{
    WindowTexts texts;
    texts.people = "Ann\nBob\nAnn\n\nCat\n";
    texts.size = 2;
    try {
        RequestOfTexts(texts);
        ADD_FAILURE() << "a list with faults planned";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.kind, Refusal::PeopleList);
        EXPECT_EQ(error.line, 3);  // the first fault: Ann again
    }
    texts.people = "7";
    texts.size = 4;  // seven do not split into fours and fives
    try {
        RequestOfTexts(texts);
        ADD_FAILURE() << "nine in fours planned";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.kind, Refusal::NoSplit);
        EXPECT_EQ(error.people, 7);
        EXPECT_EQ(error.size, 4);
    }
    // The refusal of a rule is at its line in its editor, with the reason alone.
    texts.people = Nine;
    texts.size = 3;
    texts.rules.apart = RuleText{"Kept apart", "Ann, Bob\nAnn, Zed\n"};
    try {
        PreparePlan(RequestOfTexts(texts));
        ADD_FAILURE() << "a stranger kept apart";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.kind, Refusal::RuleLine);
        EXPECT_EQ(error.rule, RuleFile::Apart);
        EXPECT_EQ(error.line, 2);
        EXPECT_EQ(std::string(error.what()), "Kept apart:2: " + error.reason);
    }
}

// Fields that keep no range of their own (a page's) are held to the command's: each number out of
// range is refused, typed and named, before the shape is judged; a count of too many digits is too
// many people, not a name.
TEST(Session, TextsOutOfTheCommandsRangesAreRefused)
{
    struct Case {
        int size, rounds;
        double seconds;
        Refusal kind;
        const char* option;
    };
    for (const Case& c : {Case{1, 0, 10, Refusal::NotWhole, "size"}, Case{3, 1001, 10, Refusal::NotWhole, "rounds"},
                          Case{3, -1, 10, Refusal::NotWhole, "rounds"}, Case{3, 2, 0, Refusal::NotSeconds, "seconds"},
                          Case{3, 2, 2e6, Refusal::NotSeconds, "seconds"}}) {
        WindowTexts texts;
        texts.people = Nine;
        texts.size = c.size, texts.rounds = c.rounds, texts.seconds = c.seconds;
        try {
            RequestOfTexts(texts);
            ADD_FAILURE() << c.option << " out of range planned";
        } catch (const RequestError& error) {
            EXPECT_EQ(error.kind, c.kind) << c.option;
            EXPECT_EQ(error.option, c.option);
        }
    }
    WindowTexts texts;
    texts.people = Nine;
    texts.size = 3;
    texts.rounds = 1000;
    texts.seconds = 1e6;
    EXPECT_EQ(RequestOfTexts(texts).rounds, 1000);
    texts.people = "99999999999999999999";
    try {
        RequestOfTexts(texts);
        ADD_FAILURE() << "twenty digits of people planned";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.kind, Refusal::PeopleList);
        EXPECT_EQ(std::string(error.what()), "a plan takes at most 1000 people");
    }
}

// The lines of the text form before its first round that begin with "#".
std::vector<std::string> HashLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && !line.empty();) lines.push_back(line);
    return lines;
}

TEST(Session, TheFindingsShownAreTheTextFormsLines)
{
    for (const bool rules : {false, true}) {
        SCOPED_TRACE(rules ? "under rules" : "plain");
        WindowTexts texts;
        texts.people = "12";
        texts.size = 3;
        texts.rounds = 6;  // more than twelve in threes can have without repeats
        texts.seconds = 0.2;
        if (rules) texts.rules.apart = RuleText{"Kept apart", "A, B\n"};
        const PlanOutcome outcome = MakeRequestedPlan(PreparePlan(RequestOfTexts(texts)));
        const FindingLines findings = OutcomeFindings(outcome);
        std::vector<std::string> expected;
        for (const std::string& line : findings.lines) expected.push_back("# " + line);
        EXPECT_EQ(HashLines(WrittenOutcome(outcome, PlanForm::Text, false)), expected);
        EXPECT_EQ(findings.lines[findings.repeats], "Repeated meetings: " + std::to_string(outcome.Repeats()));
        EXPECT_GT(outcome.Repeats(), 0);
    }
}

TEST(Session, AStopBeforeTheSearchStillGivesAWholePlan)
{
    const std::atomic<bool> stop{true};
    WindowTexts texts;
    texts.people = "16";
    texts.size = 4;
    texts.rounds = 6;
    PlanRequest request = RequestOfTexts(texts);
    request.stop = &stop;
    const PlanOutcome outcome = MakeRequestedPlan(PreparePlan(request));
    ASSERT_EQ(outcome.report.Rounds(), 6);
    for (const PlanRound& round : outcome.report.rounds) {
        std::set<int> seated;
        for (const PlanGroup& group : round) seated.insert(group.begin(), group.end());
        EXPECT_EQ(seated.size(), 16u);
    }
}

}  // namespace
