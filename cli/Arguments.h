// Command-line options of the headless tool: "--name value", "--name=value", flags and plain arguments.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Bad input on the command line; main prints it with the usage hint and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::set<std::string> withValue;  // such as "--limit"
    std::set<std::string> flags;      // such as "--quiet"
    bool allowsPlainArguments = false;
};

struct Arguments {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> plain;

    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> Value(const std::string& option) const;
    // The option's value as a whole number from 1 to maximum, or nothing when the option is absent.
    std::optional<std::int64_t> PositiveValue(const std::string& option, std::int64_t maximum) const;
};

// The --jobs option: the number of threads, from 1 to 256; the number of cores without it.
int JobsOption(const Arguments& arguments);

// Parses argv[first..argc); "--" ends the options. An option given twice is refused.
Arguments ParseArguments(int argc, char** argv, int first, const OptionSpec& accepted);
