// The planner under rules: where every round has everyone and the usual sizes, the planner's own
// plan renamed to keep the rules; then the rule search from it, or from a greedy start.
#include "planning/RulePlanner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "planning/FiniteField.h"
#include "planning/Planner.h"
#include "planning/RuleSearch.h"
#include "planning/TableSeating.h"
#include "planning/Words.h"

namespace {

using Clock = std::chrono::steady_clock;

// The breaches that a renaming can change: pairs kept apart who meet, pairs kept together who do
// not, and categories outside their share. Tables are each person's own and no renaming moves them.
std::int64_t RenamedBreaches(const PlanRules& rules, const std::vector<Bond>& bonds, const Plan& plan,
                             const std::vector<int>& name)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    int categories = 0;
    for (const int c : rules.category) categories = std::max(categories, c + 1);
    std::vector<int> share(static_cast<std::size_t>(categories), 0), held(static_cast<std::size_t>(categories));
    for (const int c : rules.category) {
        if (c >= 0) ++share[static_cast<std::size_t>(c)];
    }
    std::int64_t breaches = 0;
    for (const auto& round : plan.rounds) {
        std::size_t first = 0;
        for (const int size : plan.groupSizes) {
            std::fill(held.begin(), held.end(), 0);
            for (std::size_t i = first; i < first + static_cast<std::size_t>(size); ++i) {
                const auto a = static_cast<std::size_t>(name[static_cast<std::size_t>(round[i])]);
                if (!rules.category.empty() && rules.category[a] >= 0)
                    ++held[static_cast<std::size_t>(rules.category[a])];
                for (std::size_t j = i + 1; j < first + static_cast<std::size_t>(size); ++j) {
                    const auto b = static_cast<std::size_t>(name[static_cast<std::size_t>(round[j])]);
                    const Bond bond = bonds[a * n + b];
                    breaches += bond == Bond::Apart ? 1 : bond == Bond::Together ? -1 : 0;
                }
            }
            for (int c = 0; c < categories; ++c) {
                const std::int64_t least = std::int64_t{size} * share[static_cast<std::size_t>(c)] / rules.people;
                const std::int64_t most =
                    (std::int64_t{size} * share[static_cast<std::size_t>(c)] + rules.people - 1) / rules.people;
                const int has = held[static_cast<std::size_t>(c)];
                breaches += std::max<std::int64_t>(0, least - has) + std::max<std::int64_t>(0, has - most);
            }
            first += static_cast<std::size_t>(size);
        }
    }
    return breaches;
}

// A renaming of the plan's people that breaks as few rules as a climb over exchanges of two
// names finds in the time: people kept apart on different points, categories spread over the groups.
std::vector<int> RenamingForRules(const PlanRules& rules, const Plan& plan, double seconds, std::uint64_t seed)
{
    std::vector<int> name(static_cast<std::size_t>(rules.people));
    for (int p = 0; p < rules.people; ++p) name[static_cast<std::size_t>(p)] = p;
    const std::vector<Bond> bonds = BondsOf(rules);
    std::int64_t breaches = RenamedBreaches(rules, bonds, plan, name);
    std::int64_t target = 0;
    for (const auto& set : rules.together)
        target -= static_cast<std::int64_t>(set.size() * (set.size() - 1) / 2) * plan.RoundCount();
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::size_t> person(0, name.size() - 1);
    for (int tries = 0; breaches > target && Clock::now() < deadline; ++tries) {
        const std::size_t a = person(random), b = person(random);
        if (a == b) continue;
        std::swap(name[a], name[b]);
        const std::int64_t now = RenamedBreaches(rules, bonds, plan, name);
        if (now <= breaches) {
            breaches = now;
        } else {
            std::swap(name[a], name[b]);
        }
    }
    return name;
}

std::vector<PlanRound> Renamed(const Plan& plan, const std::vector<int>& name)
{
    Plan renamed = plan;
    for (auto& round : renamed.rounds) {
        for (int& p : round) p = name[static_cast<std::size_t>(p)];
    }
    // As the plan has them, not sorted: the search keeps the groups' order as the tables' order.
    std::vector<PlanRound> rounds;
    for (const auto& round : renamed.rounds) {
        PlanRound groups;
        std::size_t first = 0;
        for (const int size : renamed.groupSizes) {
            groups.emplace_back(round.begin() + static_cast<std::ptrdiff_t>(first),
                                round.begin() + static_cast<std::ptrdiff_t>(first) + size);
            first += static_cast<std::size_t>(size);
        }
        rounds.push_back(std::move(groups));
    }
    return rounds;
}

// With more tables than people at one, a transversal design over GF(q) seats everyone without a
// repeat and nobody at one table twice for up to q rounds: person (i, x), i below size and x of the
// field, sits at table x - a_i r in round r, with a_i = i + 1. Two people (i, x) and (j, y) meet only
// in the round r with x - y = (a_i - a_j) r, one at most as a_i != a_j; and a_i != 0 moves each person
// to another table every round. The groups at their tables; nothing where the field is lacking.
std::optional<Plan> TablesOverAField(int people, int size, int rounds)
{
    const int q = people / size;
    if (people % size != 0 || q <= size || rounds > q || !PrimePower(q)) return std::nullopt;
    const FiniteField field(q);
    Plan plan{people, std::vector<int>(static_cast<std::size_t>(q), size), {}};
    for (int r = 0; r < rounds; ++r) {
        std::vector<int> round;
        for (int table = 0; table < q; ++table) {
            for (int i = 0; i < size; ++i) round.push_back(i * q + field.Add(table, field.Multiply(i + 1, r)));
        }
        plan.rounds.push_back(std::move(round));
    }
    return plan;
}

// Whether the planner's own plan of everyone in the usual sizes fits every round.
bool UsualShape(const PlanRules& rules, const std::vector<std::vector<int>>& sizes)
{
    const auto usual = GroupSizes(rules.people, rules.size);
    if (!usual || !rules.history.empty()) return false;
    for (const auto& round : sizes) {
        if (round != *usual) return false;
    }
    return true;
}

}  // namespace

RuleReport MakeRulePlan(const PlanRules& rules, LocalSearchOptions options)
{
    const auto start = Clock::now();
    const auto sizes = *rules.SizesOfRounds();
    RuleReport report;
    std::vector<PlanRound> first;
    std::string from = "a greedy start";
    LocalSearchOptions searched = options;
    const auto byField =
        rules.tables && UsualShape(rules, sizes) &&
                sizes.front().size() * static_cast<std::size_t>(rules.size) == static_cast<std::size_t>(rules.people)
            ? TablesOverAField(rules.people, rules.size, rules.rounds)
            : std::nullopt;
    if (byField) {
        first = Renamed(*byField, RenamingForRules(rules, *byField, options.seconds / 4, options.seed));
        from = "a transversal design over GF(" + std::to_string(rules.people / rules.size) +
               ") for the tables, renamed for the rules";
    } else if (UsualShape(rules, sizes)) {
        LocalSearchOptions planned = options;
        planned.seconds = options.seconds / 3;
        const PlanReport plain = MakePlan(rules.people, rules.size, rules.rounds, planned);
        const double left = options.seconds - std::chrono::duration<double>(Clock::now() - start).count();
        // Seated at the tables, where it can be, before the renaming, which moves nobody's table.
        const int allowance = rules.TableVisits(static_cast<int>(plain.plan.groupSizes.size()));
        const auto seated =
            rules.tables ? SeatedAtTables(plain.plan, allowance, std::max(0.0, left) / 4, options.stop) : std::nullopt;
        const Plan& own = seated ? *seated : plain.plan;
        first = Renamed(own, RenamingForRules(rules, own, std::max(0.0, left) / 4, options.seed));
        from = plain.methodWords + (seated ? ", seated at tables" : "") + ", renamed for the rules";
    }
    searched.seconds = std::max(0.01, options.seconds - std::chrono::duration<double>(Clock::now() - start).count());
    // With no pair kept together, nothing the rules exclude from the repeats, and the counting
    // bound of the first round's shape holds under the rules too.
    searched.target = 0;
    if (rules.together.empty() && rules.history.empty() && !sizes.empty() &&
        std::all_of(sizes.begin(), sizes.end(), [&](const auto& round) { return round == sizes.front(); }))
        searched.target = CountingBound(rules.people, sizes.front(), rules.rounds).leastRepeats;
    const RuleSearchResult result = RuleSearchPlan(rules, sizes, searched, first);
    report.rounds = result.rounds;
    // Each group's people in their order in the list; the groups stay at their tables.
    for (PlanRound& round : report.rounds) {
        for (PlanGroup& group : round) std::sort(group.begin(), group.end());
    }
    report.sizesOfARound = sizes.empty() ? std::vector<int>{} : sizes.front();
    report.count = CountUnderRules(rules, report.rounds);
    report.broken = CheckRules(rules, report.rounds);
    report.methodWords = "a tabu search weighing each rule, from " + from + ", seed " + std::to_string(options.seed);
    report.interrupted = options.stop != nullptr && options.stop->load();
    return report;
}

RuleReport MakeRulePlanWithMostRounds(PlanRules rules, LocalSearchOptions options)
{
    // A first form: the rounds asked for, then the rounds from the first that keep every rule with
    // nobody meeting twice.
    RuleReport report = MakeRulePlan(rules, options);
    report.mostRoundsAsked = true;
    report.roundsReason = "the most found; more may be possible";
    return report;
}
