// Parsing and checking of the tool's options.
#include "cli/Arguments.h"

#include <cerrno>
#include <cstdlib>

#include "session/PlanRequest.h"
#include "session/RequestLimits.h"

std::optional<std::string> Arguments::Value(const std::string& option) const
{
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> Arguments::PositiveValue(const std::string& option, std::int64_t maximum) const
{
    const auto text = Value(option);
    if (!text) return std::nullopt;
    const bool digitsOnly = !text->empty() && text->find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const long long value = digitsOnly ? std::strtoll(text->c_str(), nullptr, 10) : 0;
    if (!digitsOnly || value < 1) {
        throw UsageError(option + " needs a whole number of at least 1, not '" + *text + "'");
    }
    if (errno == ERANGE || value > maximum) {
        throw UsageError(option + " may be at most " + std::to_string(maximum) + ", not '" + *text + "'");
    }
    return value;
}

int JobsOption(const Arguments& arguments)
{
    // The most threads, and one a core without the option, as a plan's request has them.
    return static_cast<int>(arguments.PositiveValue("--jobs", request_limits::MostJobs).value_or(JobsByDefault()));
}

Arguments ParseArguments(int argc, char** argv, int first, const OptionSpec& accepted)
{
    Arguments parsed;
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            if (!accepted.allowsPlainArguments) throw UsageError("unexpected argument '" + word + "'");
            parsed.plain.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const auto equals = word.find('='); equals != std::string::npos) {
            inlineValue = word.substr(equals + 1);
            word.erase(equals);
        }
        // An option given twice would silently lose one of its values.
        if (parsed.flags.count(word) != 0 || parsed.values.count(word) != 0) throw UsageError(word + " is given twice");
        if (accepted.flags.count(word) != 0 && !inlineValue) {
            parsed.flags.insert(word);
        } else if (accepted.withValue.count(word) != 0) {
            if (!inlineValue && i + 1 >= argc) throw UsageError(word + " needs a value");
            parsed.values[word] = inlineValue ? *inlineValue : argv[++i];
        } else {
            throw UsageError("unknown option '" + word + "'");
        }
    }
    return parsed;
}
