// Building a plan request from the command's options and from a window's texts: the same checks of
// the people and their groups, each refusal a RequestError with what the front end needs to word it.
#include "session/PlanRequest.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "plan_core/Rules.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "session/PeopleList.h"

namespace {

// The error carries the option, its text and the range as fields besides the message, so that a
// front end can word the refusal itself.
RequestError OptionRefusal(Refusal kind, const std::string& option, const std::string& text, std::int64_t least,
                           std::int64_t most)
{
    RequestError error(kind, option + ": '" + text + "'");
    error.option = option;
    error.text = text;
    error.least = least;
    error.most = most;
    return error;
}

// The strto functions also take leading blanks and a sign, and strtoull turns -1 into a huge
// number without an error, so the text is checked before it is converted.
bool DigitsOnly(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The option's value as a whole number from least to most, or nothing when it is absent.
std::optional<std::int64_t> WholeOption(const std::optional<std::string>& text, const std::string& option,
                                        std::int64_t least, std::int64_t most)
{
    if (!text) return std::nullopt;
    const bool digitsOnly = DigitsOnly(*text);
    // strtoull sets errno when the number overflows but does not clear it on success, so a value
    // left from an earlier call would look like an overflow.
    errno = 0;
    const unsigned long long value = digitsOnly ? std::strtoull(text->c_str(), nullptr, 10) : 0;
    // least must not be negative, as it is compared unsigned. A value that passes is at most most,
    // so the cast back to a signed number below keeps it.
    if (!digitsOnly || errno == ERANGE || value < static_cast<unsigned long long>(least) ||
        value > static_cast<unsigned long long>(most))
        throw OptionRefusal(Refusal::NotWhole, option, *text, least, most);
    return static_cast<std::int64_t>(value);
}

// --jobs is read as every command of the tool reads it: first at least 1, then at most the most.
std::optional<int> JobsOption(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    const bool digitsOnly = DigitsOnly(*text);
    errno = 0;
    const long long value = digitsOnly ? std::strtoll(text->c_str(), nullptr, 10) : 0;
    // A number too large for long long comes back as the largest one, so it passes this test and
    // is refused below as above the most; 0, an empty text and -2 are refused here.
    if (!digitsOnly || value < 1)
        throw OptionRefusal(Refusal::NotPositive, "--jobs", *text, 1, request_limits::MostJobs);
    if (errno == ERANGE || value > request_limits::MostJobs)
        throw OptionRefusal(Refusal::AboveMost, "--jobs", *text, 1, request_limits::MostJobs);
    return static_cast<int>(value);
}

double SecondsOption(const std::optional<std::string>& text)
{
    if (!text) return request_limits::DefaultSeconds;
    char* end = nullptr;
    const double seconds = std::strtod(text->c_str(), &end);
    // An empty text leaves end at its closing zero, just as a number read whole does, so it needs
    // its own test. In 5s end stops at the s. The negated comparison also refuses NaN, which a
    // plain seconds <= 0 would let through.
    if (text->empty() || *end != '\0' || !(seconds > 0) || seconds > request_limits::MostSeconds) {
        throw OptionRefusal(Refusal::NotSeconds, "--seconds", *text, 0,
                            static_cast<std::int64_t>(request_limits::MostSeconds));
    }
    return seconds;
}

PlanForm FormOption(const std::optional<std::string>& text)
{
    const std::string word = text.value_or("text");
    const auto form = PlanFormNamed(word);
    // An unknown word and the SVG form are refused alike; the two zeros stand where there is no
    // range to tell.
    if (!form || *form == PlanForm::Svg) throw OptionRefusal(Refusal::NotAForm, "--format", word, 0, 0);
    return *form;
}

std::vector<std::string> PeopleOfOptions(const CommandOptions& options)
{
    const auto people = WholeOption(options.people, "--people", 2, request_limits::MostPeople);
    // Equal means both were given or neither, and one of them is needed. A bad --people has been
    // refused by then, even when names were given too.
    if (people.has_value() == options.names.has_value())
        throw RequestError(Refusal::PeopleOrNames, "name either the number of people or their names");
    if (people) return NumberedNames(static_cast<int>(*people));
    std::vector<std::string> names;
    try {
        names = ReadNames(*options.names);
    } catch (const PlanFileError& error) {
        // The names file's error becomes a RequestError, so that a caller gets its refusal in the
        // same type as the others, with the reader's own words.
        throw RequestError(Refusal::NamesFile, error.what());
    }
    if (names.size() > static_cast<std::size_t>(request_limits::MostPeople)) {
        RequestError error(Refusal::TooManyNames, *options.names + ": too many people");
        error.text = *options.names;
        error.most = request_limits::MostPeople;
        throw error;
    }
    return names;
}

RequestError ShapeRefusal(Refusal kind, int people, int size, bool smaller)
{
    RequestError error(kind, "groups of " + std::to_string(size) + " for " + std::to_string(people) + " people");
    error.people = people;
    error.size = size;
    error.smaller = smaller;
    return error;
}

// The people split into groups of size, and where it does not divide them, one fewer or one more.
void RefuseUnfitShape(int people, int size, bool smaller)
{
    if (size > people) throw ShapeRefusal(Refusal::SizeAbovePeople, people, size, smaller);
    // A group one smaller than two would leave a person alone, so smaller groups need a size of at
    // least three.
    if (smaller && size < 3) throw ShapeRefusal(Refusal::SmallerNeedsThree, people, size, smaller);
    if (!RoundGroupSizes(people, size, smaller)) throw ShapeRefusal(Refusal::NoSplit, people, size, smaller);
}

// An input without text: just the file's name is handed on, and the file is not read here.
std::optional<RuleInput> FileInput(const std::optional<std::string>& file)
{
    return file ? std::optional<RuleInput>(RuleInput{*file, std::nullopt}) : std::nullopt;
}

// The text itself goes along, with where to say which place it came from.
std::optional<RuleInput> TextInput(const std::optional<RuleText>& text)
{
    return text ? std::optional<RuleInput>(RuleInput{text->where, text->text}) : std::nullopt;
}

RequestError PeopleListRefusal(const PeopleList& list)
{
    const bool faulty = !list.faults.empty();
    RequestError error(Refusal::PeopleList, faulty ? list.faults.front().reason : list.problem);
    error.line = faulty ? list.faults.front().line : 0;
    error.reason = error.what();
    return error;
}

}  // namespace

// A rule counts as soon as it is given, whatever its text holds. Rounds, seconds, seed, jobs and
// form play no part.
bool PlanRequest::UnderRules() const
{
    return apart || together || absent || balance || tables || smaller || earlierFile || byPerson;
}

// The first refusal ends the building by an exception, so the order of the checks decides which
// fault is told. The people come first, since the shape of the groups is checked against their
// number.
PlanRequest RequestOfOptions(const CommandOptions& options)
{
    PlanRequest request;
    request.names = PeopleOfOptions(options);
    const int people = static_cast<int>(request.names.size());
    const auto size = WholeOption(options.size, "--size", 2, request_limits::MostSize);
    if (!size) throw RequestError(Refusal::NoSize, "no group size");
    request.size = static_cast<int>(*size);
    request.smaller = options.smaller;
    RefuseUnfitShape(people, request.size, request.smaller);
    // Without the option the request keeps the rounds it was made with.
    if (const auto rounds = WholeOption(options.rounds, "--rounds", 1, request_limits::MostRounds))
        request.rounds = static_cast<int>(*rounds);
    request.form = FormOption(options.format);
    request.seconds = SecondsOption(options.seconds);
    request.seed =
        static_cast<std::uint64_t>(WholeOption(options.seed, "--seed", 1, request_limits::MostSeed).value_or(1));
    request.jobs = JobsOption(options.jobs).value_or(JobsByDefault());
    request.apart = FileInput(options.apart);
    request.together = FileInput(options.together);
    request.absent = FileInput(options.absent);
    request.balance = FileInput(options.balance);
    request.tables = options.tables;
    request.earlierFile = options.after;
    request.byPerson = options.byPerson;
    return request;
}

namespace {

// The numbers that a window's controls keep within their ranges, checked as the command checks its
// options, for a front end whose fields do not keep them (a page's): option names the field.
void RefuseNumbersOutOfRange(const WindowTexts& texts)
{
    using namespace request_limits;
    if (texts.size < 2 || texts.size > MostSize)
        throw OptionRefusal(Refusal::NotWhole, "size", std::to_string(texts.size), 2, MostSize);
    // 0 passes, as it stands for no number of rounds given, which RequestOfTexts leaves unset; the
    // range told in a refusal begins at 1 all the same.
    if (texts.rounds < 0 || texts.rounds > MostRounds)
        throw OptionRefusal(Refusal::NotWhole, "rounds", std::to_string(texts.rounds), 1, MostRounds);
    // Negated so that NaN is refused too.
    if (!(texts.seconds > 0) || texts.seconds > MostSeconds) {
        RequestError error(Refusal::NotSeconds, "seconds");
        error.option = "seconds";
        error.most = static_cast<std::int64_t>(MostSeconds);
        throw error;
    }
}

}  // namespace

// The list must be Ready before its names are used, as faulty lines are missing from them and
// would falsify the number of people. The numbers are checked before the shape, so that the split
// is worked out with a size within its range.
PlanRequest RequestOfTexts(const WindowTexts& texts)
{
    const PeopleList list = ReadPeople(texts.people);
    if (!list.Ready()) throw PeopleListRefusal(list);
    RefuseNumbersOutOfRange(texts);
    PlanRequest request;
    request.names = list.names;
    request.size = texts.size;
    request.smaller = texts.rules.smaller;
    RefuseUnfitShape(static_cast<int>(request.names.size()), request.size, request.smaller);
    if (texts.rounds > 0) request.rounds = texts.rounds;
    request.apart = TextInput(texts.rules.apart);
    request.together = TextInput(texts.rules.together);
    request.absent = TextInput(texts.rules.absent);
    request.balance = TextInput(texts.rules.balance);
    request.tables = texts.rules.tables;
    request.earlierFile = texts.earlierFile;
    request.earlierRead = texts.earlierRead;
    request.seconds = texts.seconds;
    request.seed = texts.seed;
    request.jobs = texts.jobs;
    return request;
}

// The size alone, under the same range and refusal as in RequestOfOptions; nothing when the option
// is absent. Whether it suits the people is not checked here.
std::optional<int> GroupSizeOption(const std::optional<std::string>& text)
{
    const auto size = WholeOption(text, "--size", 2, request_limits::MostSize);
    return size ? std::optional<int>(static_cast<int>(*size)) : std::nullopt;
}

int JobsByDefault()
{
    // The standard lets this be 0 when the number of cores is not known; one job is used then.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : std::min(static_cast<int>(cores), request_limits::MostJobs);
}
