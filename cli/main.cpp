// The headless tool "schoolgirls": picks the command and turns bad input into a message and status 2.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/StopSignals.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command Commands[] = {
    {"search", RunSearch}, {"validate", RunValidate},   {"classify", RunClassify},
    {"unique", RunUnique}, {"enumerate", RunEnumerate}, {"plan", RunPlan},
};

void PrintUsage(std::FILE* out)
{
    std::fprintf(
        out,
        "Usage: schoolgirls COMMAND [OPTIONS]\n"
        "Searches for schedules of the fifteen-schoolgirls problem, and plans groups for any number of people.\n\n"
        "Commands:\n%s%s%s%s%s%s\n"
        "  --help     Prints this text.\n"
        "  --version  Prints the version.\n\n"
        "'--' ends the options: the words after it are file names, whatever they look like.\n",
        SearchUsage, ValidateUsage, ClassifyUsage, UniqueUsage, EnumerateUsage, PlanUsage);
}

bool Is(const char* word, const char* name) { return std::strcmp(word, name) == 0; }
bool IsHelpOption(const char* word) { return Is(word, "--help") || Is(word, "-h"); }

// Whether --help stands among the options, before any "--" that ends them.
bool AsksForHelp(int argc, char** argv)
{
    if (Is(argv[1], "help")) return true;
    for (int i = 1; i < argc && !Is(argv[i], "--"); ++i) {
        if (IsHelpOption(argv[i])) return true;
    }
    return false;
}

int RunCommand(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (Is(argv[1], "--version")) {
        std::printf("schoolgirls %s\n", SCHOOLGIRLS_VERSION);
        return 0;
    }
    if (AsksForHelp(argc, argv)) {
        PrintUsage(stdout);
        return 0;
    }
    for (const Command& command : Commands) {
        if (!Is(argv[1], command.name)) continue;
        try {
            return command.run(argc, argv);
        } catch (const UsageError& error) {
            std::fprintf(stderr, "schoolgirls %s: %s\nTry 'schoolgirls --help'.\n", command.name, error.what());
            return 2;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "schoolgirls %s: %s\n", command.name, error.what());
            return 1;
        }
    }
    std::fprintf(stderr, "schoolgirls: unknown command '%s'\nTry 'schoolgirls --help'.\n", argv[1]);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int status = RunCommand(argc, argv);
    if (FlushOutput()) return status;
    // A reader that went away and stopped the work with SIGPIPE needs no message.
    if (!(OutputError() == EPIPE && StopSignals::Received() == SIGPIPE)) {
        std::fprintf(stderr, "schoolgirls: write error: %s\n", std::strerror(OutputError()));
    }
    return status == 0 ? 1 : status;
}
