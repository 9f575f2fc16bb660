// Shape faults and repeated pairs of a plan given as rounds of groups.
#include "plan_core/PlanCheck.h"

#include <algorithm>
#include <map>

#include "plan_core/Rules.h"

namespace {

bool IsPerson(int p, int people) { return p >= 0 && p < people; }

void CheckCounts(int people, const std::vector<PlanRound>& rounds, const std::optional<ClaimedShape>& claimed,
                 std::vector<ShapeFault>& faults)
{
    if (!claimed) return;
    if (!RoundGroupSizes(claimed->people, claimed->size, claimed->smaller))
        faults.push_back({ShapeFault::Impossible, -1, -1, -1, 0});
    if (claimed->people != people) faults.push_back({ShapeFault::WrongPeople, -1, -1, -1, people});
    const int count = static_cast<int>(rounds.size());
    if (claimed->rounds && *claimed->rounds != count) faults.push_back({ShapeFault::WrongRounds, -1, -1, -1, count});
}

// Each stranger once, where first seen.
void CheckStrangers(int people, const std::vector<PlanRound>& rounds, std::vector<ShapeFault>& faults)
{
    std::vector<int> seen;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            for (const int p : rounds[r][g]) {
                if (IsPerson(p, people) || std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
                seen.push_back(p);
                faults.push_back({ShapeFault::Stranger, static_cast<int>(r), static_cast<int>(g), p, 0});
            }
        }
    }
}

// Everyone once in the round: the left out, and each person seen again where seen a second time.
void CheckEveryoneOnce(int people, const PlanRound& round, int r, std::vector<ShapeFault>& faults)
{
    std::vector<int> times(static_cast<std::size_t>(people), 0), second(static_cast<std::size_t>(people), -1);
    for (std::size_t g = 0; g < round.size(); ++g) {
        for (const int p : round[g]) {
            if (!IsPerson(p, people)) continue;
            if (++times[static_cast<std::size_t>(p)] == 2) second[static_cast<std::size_t>(p)] = static_cast<int>(g);
        }
    }
    for (int p = 0; p < people; ++p) {
        const int t = times[static_cast<std::size_t>(p)];
        if (t == 0) faults.push_back({ShapeFault::LeftOut, r, -1, p, 0});
        if (t > 1) faults.push_back({ShapeFault::Twice, r, second[static_cast<std::size_t>(p)], p, t});
    }
}

// Each round's groups take the claimed sizes, each size as often as the claim has it.
void CheckClaimedSizes(const PlanRound& round, int r, const std::vector<int>& sizes, std::vector<ShapeFault>& faults)
{
    std::map<int, int> room;
    for (const int size : sizes) ++room[size];
    for (std::size_t g = 0; g < round.size(); ++g) {
        const int size = static_cast<int>(round[g].size());
        if (room[size] > 0) {
            --room[size];
        } else {
            faults.push_back({ShapeFault::WrongSize, r, static_cast<int>(g), -1, size});
        }
    }
}

// Without a claim: groups of 2 or more, all within one of the least.
void CheckSizesAlike(const std::vector<PlanRound>& rounds, std::vector<ShapeFault>& faults)
{
    std::size_t least = SIZE_MAX;
    for (const PlanRound& round : rounds) {
        for (const PlanGroup& group : round) least = std::min(least, std::max<std::size_t>(group.size(), 2));
    }
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            const std::size_t size = rounds[r][g].size();
            if (size < 2 || size > least + 1) {
                faults.push_back({size < 2 ? ShapeFault::TooSmall : ShapeFault::SizesApart, static_cast<int>(r),
                                  static_cast<int>(g), -1, static_cast<int>(size)});
            }
        }
    }
}

}  // namespace

std::vector<RepeatedPair> RepeatedPairsOf(int people, const std::vector<PlanRound>& rounds)
{
    const std::size_t n = static_cast<std::size_t>(std::max(people, 0));
    std::vector<int> met(n * n, 0);
    for (const PlanRound& round : rounds) {
        for (const PlanGroup& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    const int a = std::min(group[i], group[j]), b = std::max(group[i], group[j]);
                    if (a != b && IsPerson(a, people) && IsPerson(b, people))
                        ++met[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
                }
            }
        }
    }
    std::vector<RepeatedPair> pairs;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            const int times = met[a * n + b];
            if (times >= 2) pairs.push_back({static_cast<int>(a), static_cast<int>(b), times});
        }
    }
    return pairs;
}

PlanCheck CheckPlan(int people, const std::vector<PlanRound>& rounds, const std::optional<ClaimedShape>& claimed)
{
    PlanCheck check;
    CheckCounts(people, rounds, claimed, check.faults);
    CheckStrangers(people, rounds, check.faults);
    const auto sizes = claimed ? RoundGroupSizes(claimed->people, claimed->size, claimed->smaller) : std::nullopt;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        CheckEveryoneOnce(people, rounds[r], static_cast<int>(r), check.faults);
        if (sizes) CheckClaimedSizes(rounds[r], static_cast<int>(r), *sizes, check.faults);
    }
    if (!claimed) CheckSizesAlike(rounds, check.faults);
    check.repeated = RepeatedPairsOf(people, rounds);
    for (const RepeatedPair& pair : check.repeated) check.repeats += pair.times - 1;
    return check;
}

std::vector<PlanRound> RoundsOfGroups(const Plan& plan)
{
    std::vector<PlanRound> rounds(plan.rounds.size());
    for (int r = 0; r < plan.RoundCount(); ++r) {
        PlanRound& round = rounds[static_cast<std::size_t>(r)];
        const auto& people = plan.rounds[static_cast<std::size_t>(r)];
        round.reserve(plan.groupSizes.size());
        auto first = people.begin();
        for (const int size : plan.groupSizes) {
            round.emplace_back(first, first + size);
            first += size;
        }
        std::stable_sort(round.begin(), round.end(), [](const PlanGroup& a, const PlanGroup& b) {
            return !a.empty() && !b.empty() && a.front() < b.front();
        });
    }
    return rounds;
}

namespace {

void CheckRoundShape(const PlanRules& rules, const PlanRound& round, int r, const std::optional<RoundShape>& shape,
                     std::vector<RuleFault>& faults)
{
    std::vector<int> seen(static_cast<std::size_t>(rules.people), 0);
    for (std::size_t g = 0; g < round.size(); ++g) {
        for (const int p : round[g]) {
            const int group = static_cast<int>(g);
            if (!IsPerson(p, rules.people)) {
                faults.push_back({RuleFault::Stranger, r, group, p, -1, 0});
            } else if (!rules.Present(r, p)) {
                faults.push_back({RuleFault::AbsentPlaced, r, group, p, -1, 0});
            } else if (++seen[static_cast<std::size_t>(p)] == 2) {
                faults.push_back({RuleFault::Twice, r, group, p, -1, 0});
            }
        }
    }
    for (int p = 0; p < rules.people; ++p) {
        if (rules.Present(r, p) && seen[static_cast<std::size_t>(p)] == 0)
            faults.push_back({RuleFault::LeftOut, r, -1, p, -1, 0});
    }
    // The sizes as a multiset: the order of the groups is the tables', not the sizes'. Where the
    // sets kept together do not fit the usual sizes, the sizes grown for them and no others.
    if (!shape) {
        faults.push_back({RuleFault::WrongSizes, r, -1, -1, -1, 0});
        return;
    }
    std::vector<int> have;
    for (const PlanGroup& group : round) have.push_back(static_cast<int>(group.size()));
    std::vector<int> want = shape->sizes;
    std::sort(have.begin(), have.end());
    std::sort(want.begin(), want.end());
    if (have == want) return;
    for (std::size_t g = 0; g < round.size(); ++g) {
        const auto found = std::find(want.begin(), want.end(), static_cast<int>(round[g].size()));
        if (found != want.end()) {
            want.erase(found);
        } else {
            faults.push_back(
                {RuleFault::WrongSizes, r, static_cast<int>(g), -1, -1, static_cast<int>(round[g].size())});
        }
    }
}

// The pairs kept apart who share a group and the pairs kept together who do not, in the order of
// the pairs, each once. Each person counts in the last group they are in. The pairs looked at are
// those of each group and those kept together, not all pairs: a round's check costs its groups'
// pairs, not the square of the people.
void CheckPairs(const PlanRules& rules, const std::vector<Bond>& bonds, const PlanRound& round, int r,
                std::vector<RuleFault>& faults)
{
    const std::size_t n = static_cast<std::size_t>(rules.people);
    std::vector<int> groupOf(n, -1);
    for (std::size_t g = 0; g < round.size(); ++g) {
        for (const int p : round[g]) {
            if (IsPerson(p, rules.people)) groupOf[static_cast<std::size_t>(p)] = static_cast<int>(g);
        }
    }
    std::vector<RuleFault> found;
    for (std::size_t g = 0; g < round.size(); ++g) {
        for (const int a : round[g]) {
            for (const int b : round[g]) {
                if (a >= b || !IsPerson(a, rules.people) || !IsPerson(b, rules.people)) continue;
                const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
                if (bonds[ua * n + ub] == Bond::Apart && groupOf[ua] == static_cast<int>(g) &&
                    groupOf[ub] == groupOf[ua])
                    found.push_back({RuleFault::Apart, r, groupOf[ua], a, b, 0});
            }
        }
    }
    for (const auto& set : rules.together) {
        for (const int a : set) {
            for (const int b : set) {
                if (a >= b || !IsPerson(a, rules.people) || !IsPerson(b, rules.people)) continue;
                const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
                const int ga = groupOf[ua], gb = groupOf[ub];
                if (bonds[ua * n + ub] == Bond::Together && ga >= 0 && gb >= 0 && ga != gb)
                    found.push_back({RuleFault::Split, r, ga, a, b, 0});
            }
        }
    }
    const auto pair = [](const RuleFault& f) { return std::make_pair(f.person, f.other); };
    std::sort(found.begin(), found.end(), [&](const RuleFault& x, const RuleFault& y) { return pair(x) < pair(y); });
    found.erase(std::unique(found.begin(), found.end(),
                            [&](const RuleFault& x, const RuleFault& y) { return pair(x) == pair(y); }),
                found.end());
    faults.insert(faults.end(), found.begin(), found.end());
}

// The visits of the rounds played before at the tables of these rounds, to which the new rounds'
// add; a table the new rounds do not have takes nobody again.
void CountEarlierVisits(const PlanRules& rules, std::size_t tables, std::vector<int>& visits)
{
    for (const PlanRound& round : rules.history) {
        for (std::size_t g = 0; g < round.size() && g < tables; ++g) {
            for (const int p : round[g]) {
                if (IsPerson(p, rules.people)) ++visits[static_cast<std::size_t>(p) * tables + g];
            }
        }
    }
}

void CheckTables(const PlanRules& rules, const std::vector<PlanRound>& rounds, std::vector<RuleFault>& faults)
{
    // The allowance counts the tables of the round that has the most: a round with fewer (absentees
    // leave a table empty) gives nobody the right to sit anywhere twice.
    std::size_t tables = 0;
    for (const PlanRound& round : rounds) tables = std::max(tables, round.size());
    if (rounds.empty()) return;
    const int allowed = rules.TableVisits(static_cast<int>(tables));
    // The visits of each person by table in a square, not a map: a plan of a thousand people over
    // hundreds of rounds has hundreds of thousands of them. Numbers that are nobody, a fault of their
    // own, in a map.
    std::size_t mostTables = 0;
    for (const PlanRound& round : rounds) mostTables = std::max(mostTables, round.size());
    std::vector<int> visits(static_cast<std::size_t>(std::max(0, rules.people)) * mostTables, 0);
    if (rules.historyTables) CountEarlierVisits(rules, mostTables, visits);
    std::map<std::pair<int, int>, int> strangersVisits;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            for (const int p : rounds[r][g]) {
                const int times = IsPerson(p, rules.people) ? ++visits[static_cast<std::size_t>(p) * mostTables + g]
                                                            : ++strangersVisits[{p, static_cast<int>(g)}];
                if (times > allowed)
                    faults.push_back({RuleFault::SameTable, static_cast<int>(r), static_cast<int>(g), p, -1, times});
            }
        }
    }
}

void CheckBalance(const PlanRules& rules, const PlanRound& round, int r, std::vector<RuleFault>& faults)
{
    std::map<int, int> share;  // of the people present, by category
    int present = 0;
    for (const PlanGroup& group : round) {
        for (const int p : group) {
            if (!IsPerson(p, rules.people)) continue;
            ++present;
            const int c = rules.category[static_cast<std::size_t>(p)];
            if (c >= 0) ++share[c];
        }
    }
    for (std::size_t g = 0; g < round.size(); ++g) {
        std::map<int, int> held;
        for (const int p : round[g]) {
            if (IsPerson(p, rules.people) && rules.category[static_cast<std::size_t>(p)] >= 0)
                ++held[rules.category[static_cast<std::size_t>(p)]];
        }
        const std::int64_t size = static_cast<std::int64_t>(round[g].size());
        for (const auto& [c, count] : share) {
            const std::int64_t least = size * count / present, most = (size * count + present - 1) / present;
            const int has = held[c];
            if (has < least || has > most)
                faults.push_back({RuleFault::Unbalanced, r, static_cast<int>(g), -1, c, has});
        }
    }
}

// Whether each person present in the round takes part in its turns: not one whose set kept
// together (joined where sets share a person) fits only one kind of group, the sets placing them.
std::vector<char> TakePartInTurns(const PlanRules& rules, const PlanRound& round, int r)
{
    std::vector<char> takes(static_cast<std::size_t>(rules.people), 1);
    int largestOdd = 0;
    bool usual = false;
    for (const PlanGroup& group : round) {
        const int size = static_cast<int>(group.size());
        if (size == rules.size) usual = true;
        if (size != rules.size) largestOdd = std::max(largestOdd, size);
    }
    for (const std::vector<int>& unit : rules.UnitsIn(r)) {
        const int size = static_cast<int>(unit.size());
        if (usual && size <= rules.size && size <= largestOdd) continue;
        for (const int p : unit) takes[static_cast<std::size_t>(p)] = 0;
    }
    return takes;
}

// Who sits in the groups of another size than asked takes turns, round by round: in each round
// such seats go to people present with the fewest such seats so far, so that someone with k of
// them has another only while nobody present with fewer sits in a group of the usual size. Those
// whom their sets kept together place take no part.
void CheckOddTurns(const PlanRules& rules, const std::vector<PlanRound>& rounds, std::vector<RuleFault>& faults)
{
    std::vector<int> turns(static_cast<std::size_t>(rules.people), 0);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::vector<char> takes = TakePartInTurns(rules, rounds[r], static_cast<int>(r));
        const auto taking = [&](int p) { return IsPerson(p, rules.people) && takes[static_cast<std::size_t>(p)]; };
        // The one in a group of the usual size with the fewest turns so far.
        int fewest = -1;
        for (const PlanGroup& group : rounds[r]) {
            if (static_cast<int>(group.size()) != rules.size) continue;
            for (const int p : group) {
                if (taking(p) &&
                    (fewest < 0 || turns[static_cast<std::size_t>(p)] < turns[static_cast<std::size_t>(fewest)]))
                    fewest = p;
            }
        }
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            if (static_cast<int>(rounds[r][g].size()) == rules.size) continue;
            for (const int p : rounds[r][g]) {
                if (!taking(p)) continue;
                const int had = turns[static_cast<std::size_t>(p)];
                if (fewest >= 0 && turns[static_cast<std::size_t>(fewest)] < had)
                    faults.push_back(
                        {RuleFault::OddAgain, static_cast<int>(r), static_cast<int>(g), p, fewest, had + 1});
            }
        }
        for (const PlanGroup& group : rounds[r]) {
            if (static_cast<int>(group.size()) == rules.size) continue;
            for (const int p : group) {
                if (IsPerson(p, rules.people)) ++turns[static_cast<std::size_t>(p)];
            }
        }
    }
}

}  // namespace

std::vector<RuleFault> CheckRules(const PlanRules& rules, const std::vector<PlanRound>& rounds)
{
    std::vector<RuleFault> faults;
    const std::vector<Bond> bonds = BondsOf(rules);
    const auto shapes = ShapesOfRounds(rules, static_cast<int>(rounds.size()));
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const int round = static_cast<int>(r);
        CheckRoundShape(rules, rounds[r], round, shapes[r], faults);
        CheckPairs(rules, bonds, rounds[r], round, faults);
        if (!rules.category.empty()) CheckBalance(rules, rounds[r], round, faults);
    }
    if (rules.tables) CheckTables(rules, rounds, faults);
    CheckOddTurns(rules, rounds, faults);
    return faults;
}

std::vector<RuleFault> HardRulesBroken(const std::vector<RuleFault>& broken)
{
    std::vector<RuleFault> hard;
    for (const RuleFault& fault : broken) {
        if (fault.kind != RuleFault::OddAgain) hard.push_back(fault);
    }
    return hard;
}
