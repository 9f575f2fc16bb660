// The run budget's clock arithmetic and its parts.
#include "plan_core/RunBudget.h"

#include <algorithm>

namespace {

// A seed stride that is prime and large, so that the jobs' seeds (seed + j) of one attempt never
// meet those of another.
constexpr std::uint64_t AttemptSeedStride = 7919;
// The second part of a run starts its attempts this far from the first part's: far beyond any
// count of attempts and jobs, so that no search of one part repeats one of the other.
constexpr std::uint64_t SecondPartSeedShift = 0x9E3779B97F4A7C15;

RunBudget::Clock::duration Duration(double seconds)
{
    // Past some ten thousand years the clock's count would overflow: such a run has no end.
    constexpr double Longest = 1e11;
    return std::chrono::duration_cast<RunBudget::Clock::duration>(
        std::chrono::duration<double>(std::clamp(seconds, 0.0, Longest)));
}

}  // namespace

RunBudget::RunBudget(double seconds, std::uint64_t seed, int jobs, const std::atomic<bool>* stop,
                     ProgressReport progress)
    : RunBudget(Clock::now() + Duration(seconds), seed, jobs, stop, std::move(progress))
{
}

RunBudget::RunBudget(Clock::time_point deadline, std::uint64_t seed, int jobs, const std::atomic<bool>* stop,
                     ProgressReport progress)
    : deadline_(deadline), seed_(seed), jobs_(std::max(1, jobs)), stop_(stop), progress_(std::move(progress))
{
}

double RunBudget::Left() const
{
    return std::max(0.0, std::chrono::duration<double>(deadline_ - Clock::now()).count());
}

RunBudget RunBudget::Within(double seconds) const
{
    return {std::min(deadline_, Clock::now() + Duration(seconds)), seed_, jobs_, stop_, progress_};
}

RunBudget RunBudget::HoldingBack(double seconds) const
{
    return {deadline_ - Duration(std::min(seconds, Left())), seed_, jobs_, stop_, progress_};
}

RunBudget RunBudget::Attempt(int attempt) const
{
    return {deadline_, seed_ + static_cast<std::uint64_t>(attempt) * AttemptSeedStride, jobs_, stop_, progress_};
}

RunBudget RunBudget::Reporting(ProgressReport progress) const
{
    return {deadline_, seed_, jobs_, stop_, std::move(progress)};
}

RunBudget RunBudget::ReportingNoLessThan(const LocalProgress& found, Sought sought) const
{
    if (!progress_) return *this;
    return Reporting([found, sought, progress = progress_](LocalProgress now) {
        const bool less = sought == Sought::Rounds ? now.roundsClear < found.roundsClear : now.repeats > found.repeats;
        // The figures of the plan found, all of them: a mix of two plans' would read as neither.
        if (less) now = {found.repeats, found.rounds, found.roundsClear, now.seconds};
        progress(now);
    });
}

std::vector<RunBudget> RunBudget::Parts() const
{
    // A little over the first part's length is not worth a second part of its own.
    if (Left() <= FirstPartSeconds * 1.1) return {*this};
    return {Within(FirstPartSeconds), {deadline_, seed_ + SecondPartSeedShift, jobs_, stop_, progress_}};
}

double share::ForTheTurns(double seconds) { return std::min(1.0, seconds / 10); }

double share::ForOneRoundWithRepeats(double seconds) { return std::max(0.1, seconds / 10); }
