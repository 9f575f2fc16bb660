// The tables' proofs of no more rounds: the pigeonhole principle on two rounds while nobody sits at
// a table twice, and the counting of visits for a square plan one round past its tables.
#include "rules/TableProofs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Whether the first rounds of the rules let nobody sit at one table twice.
bool OnceAtATable(const PlanRules& rules, int rounds)
{
    return RulesOfFirstRounds(rules, rounds).TableVisitsOfSizes() == 1;
}

// Round b's groups against round a's tables while nobody may sit at a table twice: a group at a
// table that round a has holds at most one person from each of a's other tables, one at a table that
// a lacks one from each of a's; the rest are people who sat a out, or met in a. The groups largest
// first, the largest at the tables a lacks, which asks the fewest of them.
struct LaterRound {
    std::vector<int> sizes;    // of b's groups, largest first
    std::vector<int> sources;  // for each, how many of a's tables it may draw one person from
    std::int64_t satOut = 0;   // of b's people, those who sat a out
};

LaterRound LaterAgainst(const PlanRules& rules, const std::vector<std::optional<RoundShape>>& shapes, int a, int b)
{
    LaterRound later{shapes[static_cast<std::size_t>(b)]->sizes, {}, 0};
    std::sort(later.sizes.begin(), later.sizes.end(), std::greater<>());
    const int tablesOfA = static_cast<int>(shapes[static_cast<std::size_t>(a)]->sizes.size());
    const int beyond = std::max(0, static_cast<int>(later.sizes.size()) - tablesOfA);
    for (std::size_t g = 0; g < later.sizes.size(); ++g)
        later.sources.push_back(static_cast<int>(g) < beyond ? tablesOfA : tablesOfA - 1);
    for (const int p : rules.PresentIn(b)) later.satOut += rules.Present(a, p) ? 0 : 1;
    return later;
}

// Whether b's groups want more people than sat a out, whichever group sits at which table.
bool TwoRoundsClash(const PlanRules& rules, const std::vector<std::optional<RoundShape>>& shapes, int a, int b)
{
    const std::vector<int>& earlier = shapes[static_cast<std::size_t>(a)]->sizes;
    const std::vector<int>& laterSizes = shapes[static_cast<std::size_t>(b)]->sizes;
    // No group of b larger than a's other tables: none wants anyone who sat a out. Said at once,
    // as it is of most pairs of rounds, and the pairs of 333 tables' rounds are some 55,000.
    const int tablesOfA = static_cast<int>(earlier.size());
    if (laterSizes.empty() || *std::max_element(laterSizes.begin(), laterSizes.end()) <= tablesOfA - 1) return false;
    const LaterRound later = LaterAgainst(rules, shapes, a, b);
    std::int64_t wanting = 0;
    for (std::size_t g = 0; g < later.sizes.size(); ++g) wanting += std::max(0, later.sizes[g] - later.sources[g]);
    return wanting > later.satOut;
}

// The pigeonhole principle, for rounds a and b of the plans from the rounds to the most with nobody
// at one table twice.
Proof Clash(const PlanRules& rules, const std::vector<std::optional<RoundShape>>& shapes, int rounds, int most, int a,
            int b)
{
    Proof clash(Proof::Kind::TablesPigeonhole);
    clash.tables = static_cast<int>(shapes[static_cast<std::size_t>(a)]->sizes.size()) - 1;
    clash.largest = shapes[static_cast<std::size_t>(b)]->sizes.front();
    clash.everyone = static_cast<int>(rules.PresentIn(b).size()) == rules.people &&
                     static_cast<int>(rules.PresentIn(a).size()) == rules.people;
    clash.rounds = rounds;
    clash.lastRound = most;
    clash.later = rules.firstRound + b;
    clash.earlier = rules.firstRound + a;
    return clash;
}

// The least pairs of people among so many at so many tables in one round: spread evenly.
std::int64_t LeastPairs(std::int64_t people, std::int64_t tables)
{
    const std::int64_t each = people / tables, more = people % tables;
    return more * (each + 1) * each / 2 + (tables - more) * each * (each - 1) / 2;
}

// For s * s people, everyone in every round, in s groups of s at s tables: s + 1 rounds with nobody
// meeting twice and nobody more than twice at a table cannot be had. Two groups of different rounds
// share exactly one person, as a group's s people sit in s different groups of any other round. So
// the s + 1 groups at a table share one person for each two of its rounds, and with nobody there
// three times s (s + 1) / 2 people sit there twice: all its s (s + 1) seats. Everyone sits at each
// table no times or twice, which s + 1 rounds cannot add up to where s + 1 is odd; and where it is
// even the s (s - 1) / 2 who never sit at a table share the other s - 1 in every round, and meet
// more often than they have pairs. The proof, or nothing where the shape or the count does not hold.
std::optional<Proof> SquareCount(const PlanRules& rules, int rounds)
{
    const auto shapes = ShapesOfRounds(rules, rounds);
    const int s = rules.size;
    if (rules.people != s * s || rounds != s + 1 || s < 2) return std::nullopt;
    for (int r = 0; r < rounds; ++r) {
        const auto& shape = shapes[static_cast<std::size_t>(r)];
        if (!shape || shape->sizes != std::vector<int>(static_cast<std::size_t>(s), s) ||
            static_cast<int>(rules.PresentIn(r).size()) != rules.people)
            return std::nullopt;
    }
    if (RulesOfFirstRounds(rules, rounds).TableVisitsOfSizes() != 2) return std::nullopt;
    Proof square(Proof::Kind::TablesSquare);
    square.rounds = rounds;
    square.people = rules.people;
    square.order = s;
    if (rounds % 2 == 1) return square;
    const std::int64_t never = std::int64_t{s} * (s - 1) / 2;
    const std::int64_t meetings = std::int64_t{rounds} * LeastPairs(never, s - 1), pairs = never * (never - 1) / 2;
    if (meetings <= pairs) return std::nullopt;
    square.never = never;
    square.tables = s - 1;
    square.meetings = meetings;
    square.pairs = pairs;
    return square;
}

}  // namespace

std::optional<TablesBound> RoundsTablesAllow(const PlanRules& rules)
{
    if (!rules.tables || !rules.together.empty() || !rules.history.empty() || rules.rounds < 2) return std::nullopt;
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    // The first round that clashes with an earlier one while nobody sits at one table twice: no
    // plan has it, nor any longer plan in which nobody sits at one table twice either.
    for (int b = 1; b < rules.rounds && OnceAtATable(rules, b + 1); ++b) {
        if (!shapes[static_cast<std::size_t>(b)]) return std::nullopt;
        for (int a = 0; a < b; ++a) {
            if (!shapes[static_cast<std::size_t>(a)] || !TwoRoundsClash(rules, shapes, a, b)) continue;
            int once = b + 1;
            while (once < rules.rounds && OnceAtATable(rules, once + 1)) ++once;
            TablesBound bound{b, {Clash(rules, shapes, b + 1, once, a, b)}};
            if (once == rules.rounds) return bound;
            // Past the rounds with nobody at a table twice: only the square's one round more.
            const auto square = once + 1 == rules.rounds ? SquareCount(rules, rules.rounds) : std::nullopt;
            if (!square) return std::nullopt;
            bound.proofs.push_back(*square);
            return bound;
        }
    }
    return std::nullopt;
}

std::int64_t LeastRepeatsAtTables(const PlanRules& rules)
{
    if (!rules.tables || !rules.together.empty() || !rules.history.empty() || rules.rounds < 2 ||
        !OnceAtATable(rules, rules.rounds))
        return 0;
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    if (std::any_of(shapes.begin(), shapes.end(), [](const auto& shape) { return !shape; })) return 0;
    std::int64_t least = 0;
    for (int b = 1; b < rules.rounds; ++b) {
        const LaterRound later = LaterAgainst(rules, shapes, 0, b);
        std::int64_t pairs = 0, past = 0;
        for (std::size_t g = 0; g < later.sizes.size(); ++g) {
            pairs += LeastPairs(later.sizes[g], std::max(1, later.sources[g]));
            past += std::max(0, later.sizes[g] - later.sources[g]);
        }
        // With nobody new since the first round, the pairs of an even spread over the tables it came
        // from; else each person past one a table meets again someone, less those the new can spare.
        least += later.satOut == 0 ? pairs : std::max<std::int64_t>(0, past - later.satOut);
    }
    return least;
}
