// The choice among the construction families: the first that applies and builds.
#include "families/Constructions.h"

#include <algorithm>
#include <functional>

#include "families/Families.h"

namespace {

bool WithinTheCountingBound(int people, int size, int rounds)
{
    const auto groupSizes = GroupSizes(people, size);
    return groupSizes && rounds >= 1 && rounds <= CountingBound(people, *groupSizes, rounds).roundsWithoutRepeats;
}

}  // namespace

bool SomeFamilyApplies(int people, int size, int rounds)
{
    if (!WithinTheCountingBound(people, size, rounds)) return false;
    for (const Family* family : Families()) {
        if (family->applies(people, size, rounds)) return true;
    }
    return false;
}

std::vector<int> RoundsTheFamiliesApplyTo(int people, int size, int rounds)
{
    std::vector<int> claimed;
    for (const Family* family : Families()) {
        int most = rounds;
        while (most > 0 && !(WithinTheCountingBound(people, size, most) && family->applies(people, size, most))) --most;
        if (most > 0) claimed.push_back(most);
    }
    std::sort(claimed.begin(), claimed.end(), std::greater<>());
    claimed.erase(std::unique(claimed.begin(), claimed.end()), claimed.end());
    return claimed;
}

std::optional<Construction> Construct(int people, int size, int rounds, const Deadline& deadline)
{
    if (!WithinTheCountingBound(people, size, rounds)) return std::nullopt;
    for (const Family* family : Families()) {
        if (!family->applies(people, size, rounds)) continue;
        if (deadline.Passed()) return std::nullopt;
        if (auto plan = family->build(people, size, rounds, deadline))
            return Construction{std::move(*plan), family->words(people, size, rounds)};
    }
    return std::nullopt;
}
