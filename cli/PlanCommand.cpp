// "schoolgirls plan": groups for any number of people and any group size, round after round, with
// as few repeated meetings as can be found, and what is proven about them; and --check of saved
// plans. The forms, their reader and the check are plan_forms'; this file reads the arguments.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ProgressLine.h"
#include "cli/SaveTarget.h"
#include "cli/StopSignals.h"
#include "plan_core/Limits.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/RuleFiles.h"
#include "plan_forms/RuleForms.h"
#include "plan_forms/Words.h"
#include "planning/Planner.h"
#include "planning/RulePlanner.h"

const char* const PlanUsage =
    "  plan (--people N | --names FILE) --size S [--rounds W] [--seconds T] [--seed X] [--jobs J]\n"
    "       [--format text|csv|json] [--save FILE] [--svg FILE]\n"
    "      Splits the people into groups of S, round after round, so that no two meet twice, or\n"
    "      as rarely as can be found; when S does not divide N, the fewest groups of S + 1 that\n"
    "      make it fit. Without --rounds: as many rounds as can be had with nobody meeting\n"
    "      twice, up to what counting allows, and why no more. Says how the plan was found and\n"
    "      whether no plan can have fewer repeats: by a construction, an exhaustive search or a\n"
    "      bound. --seconds bounds the search (default 10), --jobs runs that many independent\n"
    "      searches (default: the number of cores), and with --jobs 1 the same --seed gives the\n"
    "      same plan. --save writes the form that --format names, --svg a page to print.\n"
    "      --names FILE: one name a line. From 2 to 1,000 people and up to 1,000 rounds.\n"
    "  plan ... with rules (--apart F, --absent F, ...): see the README; without --rounds, as\n"
    "      many rounds as keep the rules with nobody meeting twice, and why no more\n"
    "  plan --check FILE... [rules] [--size S]\n"
    "      Checks saved plans, in the text, CSV or JSON form, against their headers: each round\n"
    "      splits everyone once into groups of the sizes stated; lists the repeated pairs. Exit\n"
    "      status 0 when nobody meets twice, 1 when someone does, 2 for a file that cannot be\n"
    "      read or is not a plan of the shape it states (FILE:LINE: reason); of several, the worst.\n";

namespace {

constexpr int MostPeople = limits::MostPeople;
constexpr int MostRounds = limits::MostRounds;
constexpr int MostSize = 1000;
constexpr double MostSeconds = 1e6;

// What was asked for.
struct PlanRequest {
    std::vector<std::string> names;
    int size = 0;
    std::optional<int> rounds;
    PlanForm form = PlanForm::Text;
    RunOptions options;
};

// The option's value as a whole number from least to most, or nothing when it is absent.
std::optional<std::int64_t> WholeOption(const Arguments& arguments, const std::string& option, std::int64_t least,
                                        std::int64_t most)
{
    const auto text = arguments.Value(option);
    if (!text) return std::nullopt;
    const bool digitsOnly = !text->empty() && text->find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const unsigned long long value = digitsOnly ? std::strtoull(text->c_str(), nullptr, 10) : 0;
    if (!digitsOnly || errno == ERANGE || value < static_cast<unsigned long long>(least) ||
        value > static_cast<unsigned long long>(most)) {
        throw UsageError(option + " needs a whole number from " + Grouped(least) + " to " + Grouped(most) + ", not '" +
                         *text + "'");
    }
    return static_cast<std::int64_t>(value);
}

double SecondsOption(const Arguments& arguments)
{
    const auto text = arguments.Value("--seconds");
    if (!text) return 10;
    char* end = nullptr;
    const double seconds = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !(seconds > 0) || seconds > MostSeconds) {
        throw UsageError("--seconds needs a number of seconds above 0 and at most " +
                         Grouped(static_cast<std::int64_t>(MostSeconds)) + ", not '" + *text + "'");
    }
    return seconds;
}

std::vector<std::string> PeopleNames(const Arguments& arguments)
{
    const auto people = WholeOption(arguments, "--people", 2, MostPeople);
    const auto file = arguments.Value("--names");
    if (people.has_value() == file.has_value()) throw UsageError("name either --people N or --names FILE");
    if (people) return NumberedNames(static_cast<int>(*people));
    try {
        std::vector<std::string> names = ReadNames(*file);
        if (names.size() > static_cast<std::size_t>(MostPeople))
            throw UsageError(*file + ": a plan takes at most " + Grouped(MostPeople) + " people");
        return names;
    } catch (const PlanFileError& error) {
        throw UsageError(error.what());
    }
}

int GroupSizeOption(const Arguments& arguments, int people)
{
    const auto size = WholeOption(arguments, "--size", 2, MostSize);
    if (!size) throw UsageError("--size S is needed");
    if (*size > people)
        throw UsageError("--size " + Grouped(*size) + " is more than the " + Grouped(people) + " people");
    const bool smaller = arguments.Has("--smaller");
    if (smaller && *size < 3) throw UsageError("--smaller needs --size 3 or more: groups of 1 are no groups");
    if (!RoundGroupSizes(people, static_cast<int>(*size), smaller)) {
        throw UsageError(Grouped(people) + " people do not split into groups of " + Grouped(*size) + " and " +
                         Grouped(smaller ? *size - 1 : *size + 1) + "; try another --size");
    }
    return static_cast<int>(*size);
}

PlanForm FormOption(const Arguments& arguments)
{
    const std::string word = arguments.Value("--format").value_or("text");
    const auto form = PlanFormNamed(word);
    if (!form || *form == PlanForm::Svg) throw UsageError("--format is text, csv or json, not '" + word + "'");
    return *form;
}

// The path a file would be written at: each symbolic link followed, also one to a file that does
// not exist yet (which writing through it creates), up to a loop's worth of links.
std::filesystem::path WrittenPath(const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return fs::weakly_canonical(path, error);
}

// Whether the two paths name one file: by the files' identity where both exist, else by the paths
// with their links followed.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {
    }, second{};
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return WrittenPath(a) == WrittenPath(b);
}

// A file to be written must not be the other one, nor one of the files the plan is read from.
void RefuseSavingOverAnInput(const Arguments& arguments)
{
    const auto save = arguments.Value("--save"), picture = arguments.Value("--svg");
    if (save && picture && SameFile(*save, *picture))
        throw UsageError("--save and --svg name the same file, '" + *save + "'");
    for (const char* input : {"--names", "--apart", "--together", "--absent", "--balance", "--after"}) {
        const auto read = arguments.Value(input);
        for (const auto& [option, written] : {std::pair{"--save", save}, std::pair{"--svg", picture}}) {
            if (read && written && SameFile(*read, *written))
                throw UsageError(std::string(option) + " names the file that " + input + " reads, '" + *written + "'");
        }
    }
}

PlanRequest ReadRequest(const Arguments& arguments)
{
    if (!arguments.plain.empty()) throw UsageError("unexpected argument '" + arguments.plain.front() + "'");
    PlanRequest request;
    request.names = PeopleNames(arguments);
    request.size = GroupSizeOption(arguments, static_cast<int>(request.names.size()));
    if (const auto rounds = WholeOption(arguments, "--rounds", 1, MostRounds))
        request.rounds = static_cast<int>(*rounds);
    request.form = FormOption(arguments);
    request.options.seconds = SecondsOption(arguments);
    request.options.seed = static_cast<std::uint64_t>(WholeOption(arguments, "--seed", 1, 1ll << 62).value_or(1));
    request.options.jobs = JobsOption(arguments);
    RefuseSavingOverAnInput(arguments);
    return request;
}

// The plan, with the progress on a terminal's standard error; a stop ends the search early.
PlanReport MakeRequestedPlan(PlanRequest request, const std::atomic<bool>& stop)
{
    ProgressLine progress;
    request.options.stop = &stop;
    request.options.progress = [&](const LocalProgress& now) {
        progress.Show(Grouped(now.roundsClear) + " of " + Counted(now.rounds, "round", "rounds") +
                      " placed with nobody meeting twice    repeats left " + Grouped(now.repeats) + "    " +
                      Grouped(static_cast<std::int64_t>(now.seconds)) + " s");
    };
    const int people = static_cast<int>(request.names.size());
    return request.rounds ? MakePlan(people, request.size, *request.rounds, request.options)
                          : MakePlanWithMostRounds(people, request.size, request.options);
}

// The plan on standard output and in the files asked for; false when a file could not be written.
bool WritePlan(const PlanRequest& request, const PlanReport& report, SaveTarget& save, SaveTarget& picture)
{
    const std::string out = Written(request.form, request.names, report);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (save.Wanted()) save.Write(out);
    if (picture.Wanted()) picture.Write(PlanSvg(request.names, report));  // tens of megabytes for a large plan
    const bool saved = save.Commit();
    const bool drawn = picture.Commit();
    return saved && drawn;
}

RuleSources RuleOptions(const Arguments& arguments)
{
    RuleSources sources;
    sources.apart = arguments.Value("--apart");
    sources.together = arguments.Value("--together");
    sources.absent = arguments.Value("--absent");
    sources.balance = arguments.Value("--balance");
    sources.tables = arguments.Has("--tables");
    sources.smaller = arguments.Has("--smaller");
    return sources;
}

bool RulesAsked(const Arguments& arguments)
{
    return RuleOptions(arguments).Any() || arguments.Value("--after") || arguments.Has("--by-person");
}

// The rounds of a plan saved before, of the people named (EarlierRounds), or none; the number of
// the round after its last; and whether it sat at tables, whose visits then count under --tables.
struct History {
    std::vector<PlanRound> rounds;
    int next = 1;
    bool tables = false;
};

History HistoryOf(const std::optional<std::string>& file, const std::vector<std::string>& names)
{
    if (!file) return {};
    const ReadPlan earlier = ReadEarlierPlan(*file);
    return {EarlierRounds(earlier, names), RoundAfter(earlier), earlier.tables};
}

// A plan under rules: the rules read and the impossible refused before any search; nothing printed
// or saved, status 1, when the plan found breaks a rule; status 1 when a file could not be written.
int RunRulePlan(const Arguments& arguments)
{
    const PlanRequest request = ReadRequest(arguments);
    PlanRules rules;
    try {
        // Without --rounds, absences may name any round a plan can have; the planner stops at the
        // most that counting under the rules allows, and an absence past the plan's last round is
        // harmless.
        History history = HistoryOf(arguments.Value("--after"), request.names);
        rules = ReadRules(RuleOptions(arguments), request.names, request.size, request.rounds.value_or(MostRounds),
                          std::move(history.rounds), history.next);
        rules.historyTables = history.tables;
    } catch (const PlanFileError& error) {
        throw UsageError(error.what());
    }
    SaveTarget save(arguments);
    SaveTarget picture(arguments, "--svg");
    if (save.Failed() || picture.Failed()) return 1;
    std::atomic<bool> stop{false};
    const StopSignals signals(stop);
    RunOptions options = request.options;
    options.stop = &stop;
    const RuleReport report =
        request.rounds ? MakeRulePlan(rules, options) : MakeRulePlanWithMostRounds(rules, options);
    // The rules as far as the plan reaches: the forms word them for its rounds.
    rules = RulesOfFirstRounds(rules, static_cast<int>(report.rounds.size()));
    // A hard rule means that no plan printed breaks it.
    if (const auto hard = HardRulesBroken(report.broken); !hard.empty()) {
        for (const std::string& line : NotKeptLines(request.names, rules, hard, report.interrupted))
            std::fprintf(stderr, "%s%s\n", line.front() == ' ' ? "" : "schoolgirls: ", line.c_str());
        return StopSignals::ExitStatus(1);
    }
    const RuleWriting writing{request.names, rules, report, arguments.Has("--by-person")};
    const std::string out = WrittenUnderRules(request.form, writing);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (save.Wanted()) save.Write(out);
    if (picture.Wanted()) picture.Write(RulePlanSvg(writing));
    const bool saved = save.Commit();
    const bool drawn = picture.Commit();
    // The turns in the groups of another size are kept as far as the repeats allow: not a failure.
    return StopSignals::ExitStatus(saved && drawn ? 0 : 1);
}

// Findings on standard output, faults on standard error; the worst status of the files. The files
// and the options may come in any order: "--check" is a switch, the files plain arguments
// ("--check=FILE" names one too).
int CheckPlans(const Arguments& arguments)
{
    for (const auto& [option, value] : arguments.values) {
        const bool rule = option == "--apart" || option == "--together" || option == "--absent" ||
                          option == "--after" || option == "--balance" || option == "--size";
        if (option == "--check" || rule) continue;
        throw UsageError("--check takes only files, the rule options and --size, not " + option);
    }
    if (arguments.Has("--by-person"))
        throw UsageError("--check takes only files, the rule options and --size, not --by-person");
    std::vector<std::string> files;
    if (const auto file = arguments.Value("--check")) files.push_back(*file);
    files.insert(files.end(), arguments.plain.begin(), arguments.plain.end());
    if (files.empty()) throw UsageError("--check needs a file");
    const auto size = WholeOption(arguments, "--size", 2, MostSize);
    const CheckGiven given{RuleOptions(arguments), size ? std::optional<int>(static_cast<int>(*size)) : std::nullopt,
                           arguments.Value("--after")};
    int worst = 0;
    for (const std::string& file : files) {
        const PlanFindings findings = CheckSavedPlanFile(file, given);
        std::fflush(stdout);
        for (const std::string& fault : findings.faults) std::fprintf(stderr, "%s\n", fault.c_str());
        for (const std::string& line : findings.ruleLines) std::printf("%s\n", line.c_str());
        for (const std::string& pair : findings.pairs) std::printf("%s\n", pair.c_str());
        for (const std::string& seat : findings.outOfTurn) std::printf("%s\n", seat.c_str());
        if (!findings.summary.empty()) std::printf("%s\n", findings.summary.c_str());
        worst = std::max(worst, findings.status);
    }
    return worst;
}

}  // namespace

int RunPlan(int argc, char** argv)
{
    const Arguments arguments =
        ParseArguments(argc, argv, 2,
                       {{"--people", "--names", "--size", "--rounds", "--seconds", "--seed", "--jobs", "--save",
                         "--format", "--svg", "--check", "--apart", "--together", "--absent", "--after", "--balance"},
                        {"--tables", "--smaller", "--by-person", "--check"},
                        true});
    if (arguments.Has("--check") || arguments.Value("--check")) return CheckPlans(arguments);
    if (RulesAsked(arguments)) return RunRulePlan(arguments);
    const PlanRequest request = ReadRequest(arguments);
    SaveTarget save(arguments);
    SaveTarget picture(arguments, "--svg");
    if (save.Failed() || picture.Failed()) return 1;
    // From here on Ctrl-C ends the searches with the best plan so far, which is still saved.
    std::atomic<bool> stop{false};
    const StopSignals signals(stop);
    const PlanReport report = MakeRequestedPlan(request, stop);
    return StopSignals::ExitStatus(WritePlan(request, report, save, picture) ? 0 : 1);
}
