// The parts every form writes alike.
#include "plan_forms/FormParts.h"

#include <algorithm>
#include <functional>

#include "plan_forms/ProofWords.h"
#include "plan_forms/Words.h"

namespace {

// Whether each round, taken by itself, has exactly the sizes GroupSizes gives for everyone. A plan
// without rounds passes, provided there are such sizes.
bool Uniform(const PlanWriting& w)
{
    const auto usual = GroupSizes(w.rules.people, w.rules.size);
    if (!usual) return false;
    for (const PlanRound& round : w.report.rounds) {
        std::vector<int> sizes;
        for (const PlanGroup& group : round) sizes.push_back(static_cast<int>(group.size()));
        // Sorted so that the order of the groups in a round does not matter: 3, 4, 4 and 4, 3, 4
        // both become 4, 4, 3. The usual sizes are compared as they come.
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        if (sizes != *usual) return false;
    }
    return true;
}

}  // namespace

std::string ShapeLine(const PlanWriting& w)
{
    const int rounds = static_cast<int>(w.report.rounds.size());
    if (Uniform(w)) {
        // GroupSizes can be dereferenced here because Uniform is true only when the same call gave
        // sizes.
        return Counted(w.rules.people, "person", "people") + " in " +
               GroupsInWords(w.rules.people, w.rules.size, *GroupSizes(w.rules.people, w.rules.size)) + ", " +
               Counted(rounds, "round", "rounds");
    }
    return "Groups of " + Grouped(w.rules.size) + (w.rules.smaller ? " and fewer" : "") + " for " +
           Counted(w.rules.people, "person", "people") + ", " + Counted(rounds, "round", "rounds") +
           ", the sizes of each round for the people present";
}

std::vector<std::vector<std::string>> PlacesByPerson(const PlanWriting& w)
{
    // Everyone starts as sitting out each round, and the loops overwrite the rounds in which a
    // person is found.
    std::vector<std::vector<std::string>> places(static_cast<std::size_t>(w.rules.people),
                                                 std::vector<std::string>(w.report.rounds.size(), "-"));
    for (std::size_t r = 0; r < w.report.rounds.size(); ++r) {
        for (std::size_t g = 0; g < w.report.rounds[r].size(); ++g) {
            // Group numbers start at 1: person 4 in the second group of the first round gives
            // places[4][0] = "2". The numbers in the groups are used as indexes unchecked, so they
            // must lie from 0 to people - 1.
            for (const int p : w.report.rounds[r][g]) places[static_cast<std::size_t>(p)][r] = std::to_string(g + 1);
        }
    }
    return places;
}

std::vector<int> InNoRound(const PlanWriting& w)
{
    // Marks everyone met in a group, then collects the unmarked in rising order. With no rounds
    // that is everyone.
    std::vector<bool> placed(static_cast<std::size_t>(w.rules.people), false);
    for (const PlanRound& round : w.report.rounds) {
        for (const PlanGroup& group : round) {
            for (const int p : group) placed[static_cast<std::size_t>(p)] = true;
        }
    }
    std::vector<int> out;
    for (int p = 0; p < w.rules.people; ++p) {
        if (!placed[static_cast<std::size_t>(p)]) out.push_back(p);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& names, const PlanGroup& group)
{
    std::string text;
    for (const int p : group) text += (text.empty() ? "" : ", ") + names[static_cast<std::size_t>(p)];
    return text;
}

std::string RoundsWords(const PlanReport& report)
{
    // The flag chooses only the opening words; the words of the verdict follow in both cases.
    return std::string(report.mostRoundsProven ? "the most that can be had (proven): "
                                               : "the most found; more may be possible: ") +
           VerdictWords(report.verdict);
}
