// "schoolgirls plan": groups for any number of people and any group size, round after round, with
// as few repeated meetings as can be found, and what is proven about them; and --check of saved
// plans. The forms, their reader and the check are plan_forms'; this file reads the arguments.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ProgressLine.h"
#include "cli/SaveTarget.h"
#include "cli/StopSignals.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/RuleFiles.h"
#include "plan_forms/Words.h"
#include "session/EarlierRounds.h"
#include "session/PlanRequest.h"
#include "session/PlanSession.h"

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

// The words of a refused request, as the command has always said them.
std::string Words(const RequestError& error)
{
    switch (error.kind) {
        case Refusal::NotWhole:
            return error.option + " needs a whole number from " + Grouped(error.least) + " to " + Grouped(error.most) +
                   ", not '" + error.text + "'";
        case Refusal::NotPositive:
            return error.option + " needs a whole number of at least 1, not '" + error.text + "'";
        case Refusal::AboveMost:
            return error.option + " may be at most " + std::to_string(error.most) + ", not '" + error.text + "'";
        case Refusal::NotSeconds:
            return "--seconds needs a number of seconds above 0 and at most " + Grouped(error.most) + ", not '" +
                   error.text + "'";
        case Refusal::NotAForm:
            return "--format is text, csv or json, not '" + error.text + "'";
        case Refusal::PeopleOrNames:
            return "name either --people N or --names FILE";
        case Refusal::TooManyNames:
            return error.text + ": a plan takes at most " + Grouped(error.most) + " people";
        case Refusal::NoSize:
            return "--size S is needed";
        case Refusal::SizeAbovePeople:
            return "--size " + Grouped(error.size) + " is more than the " + Grouped(error.people) + " people";
        case Refusal::SmallerNeedsThree:
            return "--smaller needs --size 3 or more: groups of 1 are no groups";
        case Refusal::NoSplit:
            return Grouped(error.people) + " people do not split into groups of " + Grouped(error.size) + " and " +
                   Grouped(error.smaller ? error.size - 1 : error.size + 1) + "; try another --size";
        case Refusal::PeopleList:
        case Refusal::NamesFile:
        case Refusal::EarlierFile:
        case Refusal::RuleFile:
        case Refusal::RuleLine:
            break;
    }
    return error.what();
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

CommandOptions OptionsOf(const Arguments& arguments)
{
    CommandOptions options;
    for (const auto& [name, value] : {std::pair{"--people", &options.people},
                                      {"--names", &options.names},
                                      {"--size", &options.size},
                                      {"--rounds", &options.rounds},
                                      {"--format", &options.format},
                                      {"--seconds", &options.seconds},
                                      {"--seed", &options.seed},
                                      {"--jobs", &options.jobs},
                                      {"--apart", &options.apart},
                                      {"--together", &options.together},
                                      {"--absent", &options.absent},
                                      {"--balance", &options.balance},
                                      {"--after", &options.after}})
        *value = arguments.Value(name);
    options.tables = arguments.Has("--tables");
    options.smaller = arguments.Has("--smaller");
    options.byPerson = arguments.Has("--by-person");
    return options;
}

// The plan asked for: the options read, no file to be written over one read, the rules read and
// the impossible refused, all before any search.
ReadyPlan ReadyRequest(const Arguments& arguments)
{
    if (!arguments.plain.empty()) throw UsageError("unexpected argument '" + arguments.plain.front() + "'");
    try {
        PlanRequest request = RequestOfOptions(OptionsOf(arguments));
        RefuseSavingOverAnInput(arguments);
        return PreparePlan(std::move(request));
    } catch (const RequestError& error) {
        throw UsageError(Words(error));
    }
}

// The plan, with the progress of a plain plan on a terminal's standard error, taken away before
// anything else is written; a stop ends the search early with the best plan so far.
PlanOutcome MakePlanOf(ReadyPlan ready, const std::atomic<bool>& stop)
{
    ProgressLine progress;
    ready.request.stop = &stop;
    if (!ready.ask.rules.AnyRule()) {
        ready.request.progress = [&](const LocalProgress& now) {
            progress.Show(Grouped(now.roundsClear) + " of " + Counted(now.rounds, "round", "rounds") +
                          " placed with nobody meeting twice    repeats left " + Grouped(now.repeats) + "    " +
                          Grouped(static_cast<std::int64_t>(now.seconds)) + " s");
        };
    }
    return MakeRequestedPlan(ready);
}

// The plan on standard output and in the files asked for. When the plan found breaks a hard rule:
// nothing written, what it could not keep on standard error, and status 1; status 1 too when a
// file could not be written. From the start of the search Ctrl-C ends it with the best plan so
// far, which is still written.
int MakeAndWritePlan(const Arguments& arguments)
{
    const ReadyPlan ready = ReadyRequest(arguments);
    SaveTarget save(arguments);
    SaveTarget picture(arguments, "--svg");
    if (save.Failed() || picture.Failed()) return 1;
    std::atomic<bool> stop{false};
    const StopSignals signals(stop);
    const PlanOutcome outcome = MakePlanOf(ready, stop);
    if (!outcome.notKept.empty()) {
        for (const std::string& line : outcome.notKept)
            std::fprintf(stderr, "%s%s\n", line.front() == ' ' ? "" : "schoolgirls: ", line.c_str());
        return StopSignals::ExitStatus(1);
    }
    const PlanRequest& request = ready.request;
    const std::string out = WrittenOutcome(outcome, request.form, request.byPerson);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (save.Wanted()) save.Write(out);
    // Tens of megabytes for a large plan.
    if (picture.Wanted()) picture.Write(WrittenOutcome(outcome, PlanForm::Svg, request.byPerson));
    const bool saved = save.Commit();
    const bool drawn = picture.Commit();
    // The turns in the groups of another size are kept as far as the repeats allow: not a failure.
    return StopSignals::ExitStatus(saved && drawn ? 0 : 1);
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

// Findings on standard output, faults on standard error; the worst status of the files. The files
// and the options may come in any order: "--check" is a switch, the files plain arguments
// ("--check=FILE" names one too). Every file goes through the one check of a saved plan.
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
    std::optional<int> size;
    try {
        size = GroupSizeOption(arguments.Value("--size"));
    } catch (const RequestError& error) {
        throw UsageError(Words(error));
    }
    const CheckGiven given{RuleOptions(arguments), size, arguments.Value("--after")};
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
    return MakeAndWritePlan(arguments);
}
