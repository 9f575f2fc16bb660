// The headless tool "schoolgirls": picks the command and turns bad input into a message and status 2.
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command Commands[] = {
    {"search", RunSearch}, {"validate", RunValidate},   {"classify", RunClassify},
    {"unique", RunUnique}, {"enumerate", RunEnumerate},
};

void PrintUsage(std::FILE* out)
{
    std::fprintf(out,
                 "Usage: schoolgirls COMMAND [OPTIONS]\n"
                 "Searches for schedules of the fifteen-schoolgirls problem.\n\n"
                 "Commands:\n%s%s%s%s%s\n"
                 "  --help  Prints this text.\n",
                 SearchUsage, ValidateUsage, ClassifyUsage, UniqueUsage, EnumerateUsage);
}

bool IsHelpOption(const char* word) { return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (IsHelpOption(argv[i]) || (i == 1 && std::strcmp(argv[1], "help") == 0)) {
            PrintUsage(stdout);
            return 0;
        }
    }
    for (const Command& command : Commands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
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
