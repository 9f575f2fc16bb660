// Seats each round's groups at tables by a cheapest matching of groups to tables, round by round,
// with a bounded backtracking over the rounds and restarts in another order of the rounds; then a
// tabu search over exchanges of tables; and proofs that no seating exists.
#include "rules/TableSeating.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <numeric>

namespace {

// The cost of a group at a table that one of its people has used up, or of another size: more than
// every matching without one costs, so that the cheapest matching takes one only when it must.
constexpr std::int64_t Forbidden = std::int64_t{1} << 50;

class Seater {
public:
    // With sizesStay, table t of a round takes only a group of the size of the round's group t, and
    // every round has the same sizes in the same places, as a Plan's rounds have.
    Seater(int people, const std::vector<PlanRound>& rounds, int allowance, bool sizesStay, StepBudget& budget,
           std::uint64_t seed)
        : rounds_(rounds),
          tables_(MostTables(rounds)),
          roundCount_(static_cast<int>(rounds.size())),
          allowance_(allowance),
          sizesStay_(sizesStay),
          budget_(budget),
          random_(seed)
    {
        const std::size_t t = static_cast<std::size_t>(tables_);
        sameTables_ =
            std::all_of(rounds.begin(), rounds.end(), [&](const PlanRound& round) { return round.size() == t; });
        // Below every matching's cost of spent tables, the random part only breaks their ties.
        costScale_ = 8 * std::int64_t{tables_};
        visits_.assign(static_cast<std::size_t>(people) * t, 0);
        tableOf_.assign(static_cast<std::size_t>(roundCount_) * t, -1);
        cost_.assign((t + 1) * (t + 1), 0);
        rowPotential_.assign(t + 1, 0);
        tablePotential_.assign(t + 1, 0);
        groupAt_.assign(t + 1, 0);
        cameFrom_.assign(t + 1, 0);
        slack_.assign(t + 1, 0);
        reached_.assign(t + 1, 0);
        choices_.resize(t);
        order_.resize(static_cast<std::size_t>(roundCount_));
        std::iota(order_.begin(), order_.end(), 0);
        retries_.assign(static_cast<std::size_t>(roundCount_), 0);
        leftTable_.assign(static_cast<std::size_t>(roundCount_) * t, -1);
        leftUntil_.assign(static_cast<std::size_t>(roundCount_) * t, 0);
    }

    TableSeating Run()
    {
        if (roundCount_ == 0 || tables_ == 0) return Result(TableSeating::Outcome::Seated);
        if (allowance_ <= 0 || SeatsTooFew()) return Result(TableSeating::Outcome::NoneExists);
        for (int restart = 0; restart < MaxRestarts; ++restart) {
            std::fill(visits_.begin(), visits_.end(), 0);
            int depth = 0, backtracks = 0, failed = -1;
            std::fill(retries_.begin(), retries_.end(), 0);
            while (depth < roundCount_) {
                const int r = order_[static_cast<std::size_t>(depth)];
                const Match match = MatchRound(r, retries_[static_cast<std::size_t>(depth)] > 0);
                if (match == Match::OutOfSteps) return Result(TableSeating::Outcome::GaveUp);
                if (match == Match::Done) {
                    Sit(r, 1);
                    if (++depth < roundCount_) retries_[static_cast<std::size_t>(depth)] = 0;
                    // In the first order, the rounds seated are the first ones.
                    if (restart == 0 && depth > firstSeated_) KeepFirstSeated(depth);
                    continue;
                }
                // One round seated cannot block another unless each person may sit at a table only
                // once, and then how it was seated does not matter: the tables of one size can be
                // renamed into any order, where every round has them all. So no order exists.
                if (depth == 1 && allowance_ == 1 && sameTables_) return Result(TableSeating::Outcome::NoneExists);
                failed = r;
                if (!BackUp(depth, backtracks)) break;
            }
            if (depth == roundCount_) return Result(TableSeating::Outcome::Seated);
            // The round that could not be seated goes first next time, where any seating fits it.
            const auto at = std::find(order_.begin(), order_.end(), failed);
            std::rotate(order_.begin(), at, at + 1);
        }
        const Match repaired = Repair();
        if (repaired == Match::Done) return Result(TableSeating::Outcome::Seated);
        if (repaired == Match::OutOfSteps) return Result(TableSeating::Outcome::GaveUp);
        return Result(TwiceAtATableForced());
    }

    // The most rounds from the first that the search seated in their own order, and their order;
    // what is left of a search that did not seat them all.
    TableOrder FirstSeated() const { return firstOrder_; }

private:
    static constexpr int MaxRestarts = 200;
    static constexpr int HungarianUpTo = 64;           // tables a round; QuickMatch for more
    static constexpr std::ptrdiff_t QuickSorted = 16;  // of each group's tables, in QuickMatch
    static constexpr int RetriesEach = 2;              // other seatings of a round before going back further
    static constexpr int RepairMovesEach = 1000;       // of the repair, for each group of the plan
    static constexpr std::int64_t TabuTenure = 8;      // and up to twice that

    enum class Match { Done, Impossible, OutOfSteps };

    static int MostTables(const std::vector<PlanRound>& rounds)
    {
        std::size_t most = 0;
        for (const PlanRound& round : rounds) most = std::max(most, round.size());
        return static_cast<int>(most);
    }

    int& Visits(int person, int table)
    {
        return visits_[static_cast<std::size_t>(person) * static_cast<std::size_t>(tables_) +
                       static_cast<std::size_t>(table)];
    }
    int& TableOf(int r, int g)
    {
        return tableOf_[static_cast<std::size_t>(r) * static_cast<std::size_t>(tables_) + static_cast<std::size_t>(g)];
    }
    std::int64_t& Cost(int row, int column)
    {
        return cost_[static_cast<std::size_t>(row) * static_cast<std::size_t>(tables_ + 1) +
                     static_cast<std::size_t>(column)];
    }
    const PlanGroup& Group(int r, int g) const
    {
        return rounds_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    }
    int SizeOf(int r, int g) const { return static_cast<int>(Group(r, g).size()); }
    int TablesOf(int r) const { return static_cast<int>(rounds_[static_cast<std::size_t>(r)].size()); }
    // Whether group g of round r may sit at table t of round s by the sizes.
    bool SizeFits(int r, int g, int s, int t) const { return !sizesStay_ || SizeOf(r, g) == SizeOf(s, t); }

    // splitmix64, the same numbers on every platform.
    std::uint64_t Random()
    {
        std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // The tables each person has in each round: for each person and size (0 for all, where the
    // sizes do not stay), the count of the tables open to them in each of their rounds.
    std::map<std::pair<int, int>, std::vector<int>> TablesInRounds() const
    {
        std::map<std::pair<int, int>, std::vector<int>> open;
        for (int r = 0; r < roundCount_; ++r) {
            std::map<int, int> tablesOfSize;
            for (int g = 0; g < TablesOf(r); ++g) ++tablesOfSize[sizesStay_ ? SizeOf(r, g) : 0];
            for (int g = 0; g < TablesOf(r); ++g) {
                const int key = sizesStay_ ? SizeOf(r, g) : 0;
                for (const int p : Group(r, g)) open[{p, key}].push_back(tablesOfSize[key]);
            }
        }
        return open;
    }

    // Whether someone has more rounds than the tables open to them can seat. The tables open in a
    // round are the first ones of the round, or, where the sizes stay, those of the one size in
    // every round: either way the rounds with the fewest open are open to nothing more.
    bool SeatsTooFew() const
    {
        for (auto& [personAndSize, open] : TablesInRounds()) {
            std::sort(open.begin(), open.end());
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (static_cast<std::int64_t>(i + 1) > std::int64_t{allowance_} * open[i]) return true;
            }
        }
        return false;
    }

    // Records the first rounds seated, those of order_ up to depth, as the most seated so far.
    void KeepFirstSeated(int depth)
    {
        firstSeated_ = depth;
        firstOrder_.resize(static_cast<std::size_t>(depth));
        for (int r = 0; r < depth; ++r) {
            std::vector<int>& order = firstOrder_[static_cast<std::size_t>(r)];
            order.resize(static_cast<std::size_t>(TablesOf(r)));
            for (int g = 0; g < TablesOf(r); ++g) order[static_cast<std::size_t>(TableOf(r, g))] = g;
        }
    }

    // How the visits past the allowance change when group g of round r moves from table `from` to `to`.
    int MoveChange(int r, int g, int from, int to)
    {
        int change = 0;
        for (const int p : Group(r, g)) {
            change += (Visits(p, to) >= allowance_ ? 1 : 0) - (Visits(p, from) > allowance_ ? 1 : 0);
        }
        return change;
    }

    // Group g of round r to table `to`, on the repair's move; its table before is tabu for a while.
    void Move(int r, int g, int to, std::int64_t move)
    {
        const int from = TableOf(r, g);
        excess_ += MoveChange(r, g, from, to);
        for (const int p : Group(r, g)) {
            --Visits(p, from);
            ++Visits(p, to);
        }
        TableOf(r, g) = to;
        const std::size_t at = static_cast<std::size_t>(r * tables_ + g);
        leftTable_[at] = from;
        leftUntil_[at] = move + TabuTenure + static_cast<std::int64_t>(Random() % TabuTenure);
    }

    // Whether someone of group g of round r sits where they have been more often than allowed.
    bool Conflicted(int r, int g)
    {
        for (const int p : Group(r, g)) {
            if (Visits(p, TableOf(r, g)) > allowance_) return true;
        }
        return false;
    }

    // Where the backtracking has given up: a tabu search over exchanges of the tables of two groups
    // of one round, one of them with someone past the allowance, from the plan's own order. Each
    // move is the exchange that takes away the most visits past the allowance (ties drawn at
    // random), but not one that sends a group back to the table it left a few moves before, unless
    // it leaves fewer such visits than ever. Done when nobody is past the allowance.
    Match Repair()
    {
        std::fill(visits_.begin(), visits_.end(), 0);
        for (int r = 0; r < roundCount_; ++r) {
            for (int g = 0; g < TablesOf(r); ++g) TableOf(r, g) = g;
            Sit(r, 1);
        }
        excess_ = 0;
        for (const int v : visits_) excess_ += std::max(0, v - allowance_);
        std::int64_t fewest = excess_;
        const std::int64_t moves = std::int64_t{RepairMovesEach} * static_cast<std::int64_t>(tableOf_.size());
        for (std::int64_t move = 0; excess_ > 0 && move < moves; ++move) {
            int bestChange = std::numeric_limits<int>::max(), bestR = -1, bestG = -1, bestH = -1;
            std::uint64_t ties = 0;
            for (int r = 0; r < roundCount_; ++r) {
                for (int g = 0; g < TablesOf(r); ++g) {
                    if (!Conflicted(r, g)) continue;
                    for (int h = 0; h < TablesOf(r); ++h) {
                        if (h == g || !SizeFits(r, g, r, h)) continue;
                        if (!budget_.Step()) return Match::OutOfSteps;
                        const int a = TableOf(r, g), b = TableOf(r, h);
                        const int change = MoveChange(r, g, a, b) + MoveChange(r, h, b, a);
                        const auto tabu = [&](int group, int table) {
                            const std::size_t at = static_cast<std::size_t>(r * tables_ + group);
                            return leftTable_[at] == table && leftUntil_[at] > move;
                        };
                        if ((tabu(g, b) || tabu(h, a)) && excess_ + change >= fewest) continue;
                        if (change < bestChange) {
                            bestChange = change, ties = 1;
                        } else if (change > bestChange || Random() % ++ties != 0) {
                            continue;
                        }
                        bestR = r, bestG = g, bestH = h;
                    }
                }
            }
            if (bestR < 0) continue;
            const int a = TableOf(bestR, bestG), b = TableOf(bestR, bestH);
            Move(bestR, bestG, b, move);
            Move(bestR, bestH, a, move);
            fewest = std::min(fewest, excess_);
        }
        return excess_ == 0 ? Match::Done : Match::Impossible;
    }

    // A proof by counting, for when the search has given up. Someone at one table in v rounds is
    // there again in v(v - 1) / 2 pairs of rounds. The allowance lets each person have at most those
    // of their rounds in groups of each size packed allowance to a table; and every two rounds seated
    // have at least the people in common of the cheapest matching of their groups, each group a row
    // and each of the other round's a table. Where the rounds have groups that all meet, as when
    // nobody meets twice and the tables are no more than the people at one, that can be more. Only
    // where every round has every table: else two rounds need not share them all.
    TableSeating::Outcome TwiceAtATableForced()
    {
        if (!sameTables_) return TableSeating::Outcome::GaveUp;
        std::int64_t most = 0;
        for (const auto& [personAndSize, open] : TablesInRounds()) {
            const std::int64_t rounds = static_cast<std::int64_t>(open.size());
            const std::int64_t full = rounds / allowance_, rest = rounds % allowance_;
            most += full * allowance_ * (allowance_ - 1) / 2 + rest * (rest - 1) / 2;
        }
        std::vector<int> groupOf(visits_.size() / static_cast<std::size_t>(tables_));
        std::int64_t fewest = 0;
        for (int a = 0; a < roundCount_ && fewest <= most; ++a) {
            for (int g = 0; g < tables_; ++g) {
                for (const int p : Group(a, g)) groupOf[static_cast<std::size_t>(p)] = g;
            }
            for (int b = a + 1; b < roundCount_ && fewest <= most; ++b) {
                for (int g = 0; g < tables_; ++g) {
                    for (int t = 0; t < tables_; ++t) Cost(g + 1, t + 1) = SizeFits(b, g, a, t) ? 0 : Forbidden;
                    for (const int p : Group(b, g)) ++Cost(g + 1, groupOf[static_cast<std::size_t>(p)] + 1);
                }
                if (!CheapestMatching(tables_)) return TableSeating::Outcome::GaveUp;
                for (int t = 1; t <= tables_; ++t) fewest += Cost(groupAt_[static_cast<std::size_t>(t)], t);
            }
        }
        return fewest > most ? TableSeating::Outcome::NoneExists : TableSeating::Outcome::GaveUp;
    }

    // Adds (change 1) or takes away (-1) the visits of round r as seated.
    void Sit(int r, int change)
    {
        for (int g = 0; g < TablesOf(r); ++g) {
            const int table = TableOf(r, g);
            for (const int p : Group(r, g)) Visits(p, table) += change;
        }
    }

    // Goes back from the round at depth that could not be seated to the latest round before it that
    // may be seated otherwise, its visits taken away; false when the backtracking is spent. The first
    // round is never seated again: any seating of it is as good as another.
    bool BackUp(int& depth, int& backtracks)
    {
        const int limit = 2 * roundCount_;
        while (depth > 1 && backtracks < limit) {
            --depth;
            ++backtracks;
            Sit(order_[static_cast<std::size_t>(depth)], -1);
            if (retries_[static_cast<std::size_t>(depth)] < RetriesEach) {
                ++retries_[static_cast<std::size_t>(depth)];
                return true;
            }
        }
        return false;
    }

    // The cost of group g of round r at table t: the visits it spends, squared so that a table sat
    // at often costs more, plus a random part that breaks ties; Forbidden where it may not sit. On
    // another try of the round, its seating before costs more, so that the matching changes.
    std::int64_t GroupCost(int r, int g, int t, bool otherwise)
    {
        if (!SizeFits(r, g, r, t)) return Forbidden;
        std::int64_t spent = 0;
        for (const int p : Group(r, g)) {
            const int visits = Visits(p, t);
            if (visits >= allowance_) return Forbidden;
            spent += std::int64_t{visits} * visits;
        }
        const std::int64_t again = otherwise && TableOf(r, g) == t ? costScale_ : 0;
        return spent * costScale_ + again + static_cast<std::int64_t>(Random() % 8);
    }

    // Seats round r by the cheapest matching of its groups to tables, each group a row, by the
    // shortest augmenting paths of the Hungarian method with potentials; where the tables are many,
    // by QuickMatch.
    Match MatchRound(int r, bool otherwise)
    {
        const int tables = TablesOf(r);
        if (tables > HungarianUpTo) return QuickMatch(r, otherwise);
        for (int g = 0; g < tables; ++g) {
            bool any = false;
            for (int t = 0; t < tables; ++t) {
                Cost(g + 1, t + 1) = GroupCost(r, g, t, otherwise);
                any = any || Cost(g + 1, t + 1) < Forbidden;
            }
            if (!any) return Match::Impossible;
        }
        if (!CheapestMatching(tables)) return Match::OutOfSteps;
        for (int t = 1; t <= tables; ++t) {
            const int g = groupAt_[static_cast<std::size_t>(t)];
            if (Cost(g, t) >= Forbidden) return Match::Impossible;
            TableOf(r, g - 1) = t - 1;
        }
        return Match::Done;
    }

    // A matching of round r's groups to tables by augmenting paths that try each group's cheapest
    // few tables first: not the cheapest matching, but the Hungarian method costs the cube of the
    // tables a round, and hundreds of tables leave most of them free to each group. Each table
    // reached, and each group's tables weighed, is a step.
    Match QuickMatch(int r, bool otherwise)
    {
        const int tables = TablesOf(r);
        for (int g = 0; g < tables; ++g) {
            if (!budget_.Step()) return Match::OutOfSteps;
            auto& choices = choices_[static_cast<std::size_t>(g)];
            choices.clear();
            for (int t = 0; t < tables; ++t) {
                const std::int64_t cost = GroupCost(r, g, t, otherwise);
                if (cost < Forbidden) choices.emplace_back(cost, t);
            }
            if (choices.empty()) return Match::Impossible;
            // Most groups take one of their first few: the rest are tried in any order.
            const auto sorted = choices.begin() + std::min<std::ptrdiff_t>(QuickSorted, std::ssize(choices));
            std::partial_sort(choices.begin(), sorted, choices.end());
        }
        std::fill(groupAt_.begin(), groupAt_.end(), -1);
        outOfSteps_ = false;
        for (int g = 0; g < tables; ++g) {
            std::fill(reached_.begin(), reached_.end(), 0);
            if (!Augment(g)) return outOfSteps_ ? Match::OutOfSteps : Match::Impossible;
        }
        for (int t = 0; t < tables; ++t) TableOf(r, groupAt_[static_cast<std::size_t>(t)]) = t;
        return Match::Done;
    }

    // An augmenting path from group g over the tables not reached yet; groupAt_[t] is the group at
    // table t, -1 where it is free.
    bool Augment(int g)
    {
        for (const auto& [cost, t] : choices_[static_cast<std::size_t>(g)]) {
            const std::size_t at = static_cast<std::size_t>(t);
            if (reached_[at]) continue;
            if (!budget_.Step()) {
                outOfSteps_ = true;
                return false;
            }
            reached_[at] = 1;
            if (groupAt_[at] < 0 || Augment(groupAt_[at])) {
                groupAt_[at] = g;
                return true;
            }
            if (outOfSteps_) return false;
        }
        return false;
    }

    // The Hungarian method over the first tables rows and columns of cost_, from 1, column 0 the
    // root of each path: groupAt_[t] is the row matched to column t. False when the budget is
    // spent; each table reached on a path is a step.
    bool CheapestMatching(int tables)
    {
        const std::size_t n = static_cast<std::size_t>(tables);
        std::fill(rowPotential_.begin(), rowPotential_.end(), 0);
        std::fill(tablePotential_.begin(), tablePotential_.end(), 0);
        std::fill(groupAt_.begin(), groupAt_.end(), 0);
        for (std::size_t row = 1; row <= n; ++row) {
            groupAt_[0] = static_cast<int>(row);
            std::size_t column = 0;
            std::fill(slack_.begin(), slack_.end(), std::numeric_limits<std::int64_t>::max());
            std::fill(reached_.begin(), reached_.end(), 0);
            do {
                if (!budget_.Step()) return false;
                reached_[column] = 1;
                const std::size_t from = static_cast<std::size_t>(groupAt_[column]);
                std::int64_t least = std::numeric_limits<std::int64_t>::max();
                std::size_t next = 0;
                for (std::size_t j = 1; j <= n; ++j) {
                    if (reached_[j]) continue;
                    const std::int64_t reduced =
                        Cost(static_cast<int>(from), static_cast<int>(j)) - rowPotential_[from] - tablePotential_[j];
                    if (reduced < slack_[j]) {
                        slack_[j] = reduced;
                        cameFrom_[j] = static_cast<int>(column);
                    }
                    if (slack_[j] < least) {
                        least = slack_[j];
                        next = j;
                    }
                }
                for (std::size_t j = 0; j <= n; ++j) {
                    if (reached_[j]) {
                        rowPotential_[static_cast<std::size_t>(groupAt_[j])] += least;
                        tablePotential_[j] -= least;
                    } else {
                        slack_[j] -= least;
                    }
                }
                column = next;
            } while (groupAt_[column] != 0);
            do {
                const std::size_t before = static_cast<std::size_t>(cameFrom_[column]);
                groupAt_[column] = groupAt_[before];
                column = before;
            } while (column != 0);
        }
        return true;
    }

    TableSeating Result(TableSeating::Outcome outcome)
    {
        TableSeating seating;
        seating.outcome = outcome;
        if (outcome != TableSeating::Outcome::Seated) return seating;
        seating.order.resize(static_cast<std::size_t>(roundCount_));
        for (int r = 0; r < roundCount_; ++r) {
            seating.order[static_cast<std::size_t>(r)].resize(static_cast<std::size_t>(TablesOf(r)));
            for (int g = 0; g < TablesOf(r); ++g) {
                const int table = tableOf_.empty() || TableOf(r, g) < 0 ? g : TableOf(r, g);
                seating.order[static_cast<std::size_t>(r)][static_cast<std::size_t>(table)] = g;
            }
        }
        return seating;
    }

    const std::vector<PlanRound>& rounds_;
    const int tables_;  // the most of a round
    const int roundCount_, allowance_;
    const bool sizesStay_;
    bool sameTables_ = true;  // every round has every table
    StepBudget& budget_;
    std::uint64_t random_;
    int firstSeated_ = 0;
    TableOrder firstOrder_;  // of the first rounds seated in the first order
    std::int64_t costScale_ = 0;
    std::int64_t excess_ = 0;  // in the repair: the visits past the allowance
    // Of each round's group, in the repair: the table it last left, and the move until which it may
    // not go back there.
    std::vector<int> leftTable_;
    std::vector<std::int64_t> leftUntil_;
    std::vector<int> visits_;   // person * tables + table
    std::vector<int> tableOf_;  // round * tables + group: the table it sits at, as last seated
    std::vector<int> order_;    // the rounds in the order they are seated
    std::vector<int> retries_;  // of each depth: how often its round was seated again
    // The matching's state, (tables + 1) in each dimension.
    std::vector<std::int64_t> cost_, rowPotential_, tablePotential_, slack_;
    std::vector<int> groupAt_, cameFrom_;
    // QuickMatch's: each group's tables open to it, cheapest first, with their costs.
    std::vector<std::vector<std::pair<std::int64_t, int>>> choices_;
    bool outOfSteps_ = false;
    std::vector<char> reached_;
};

// A plan's rounds cut into their groups, in the plan's order.
std::vector<PlanRound> GroupsOf(const Plan& plan)
{
    std::vector<PlanRound> rounds;
    for (const auto& round : plan.rounds) {
        auto next = round.begin();
        PlanRound& groups = rounds.emplace_back();
        for (const int size : plan.groupSizes) {
            groups.emplace_back(next, next + size);
            next += size;
        }
    }
    return rounds;
}

}  // namespace

TableSeating SeatAtTables(const Plan& plan, int allowance, StepBudget& budget, std::uint64_t seed)
{
    const std::vector<PlanRound> rounds = GroupsOf(plan);
    return Seater(plan.people, rounds, allowance, true, budget, seed).Run();
}

TableSeating SeatAtTables(int people, const std::vector<PlanRound>& rounds, int allowance, StepBudget& budget,
                          std::uint64_t seed)
{
    return Seater(people, rounds, allowance, false, budget, seed).Run();
}

Plan InTableOrder(Plan plan, const TableOrder& order)
{
    const std::vector<PlanRound> seated = InTableOrder(GroupsOf(plan), order);
    for (std::size_t r = 0; r < seated.size(); ++r) {
        plan.rounds[r].clear();
        for (const PlanGroup& group : seated[r])
            plan.rounds[r].insert(plan.rounds[r].end(), group.begin(), group.end());
    }
    return plan;
}

std::vector<PlanRound> InTableOrder(std::vector<PlanRound> rounds, const TableOrder& order)
{
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        PlanRound seated;
        seated.reserve(rounds[r].size());
        for (const int g : order[r]) seated.push_back(std::move(rounds[r][static_cast<std::size_t>(g)]));
        rounds[r] = std::move(seated);
    }
    return rounds;
}

std::vector<PlanRound> MostRoundsSeated(int people, const std::vector<PlanRound>& rounds,
                                        const std::vector<int>& allowances, std::int64_t stepsEach, Deadline deadline)
{
    std::vector<PlanRound> best;
    for (std::size_t k = rounds.size(); k > best.size() && !deadline.Passed();) {
        const int allowance = allowances[k - 1];
        const std::vector<PlanRound> first(rounds.begin(), rounds.begin() + static_cast<std::ptrdiff_t>(k));
        StepBudget budget(stepsEach, deadline);
        Seater seater(people, first, allowance, false, budget, 1);
        const TableSeating seating = seater.Run();
        if (seating.outcome == TableSeating::Outcome::Seated) return InTableOrder(first, seating.order);
        // The rounds seated from the first under this allowance keep their own where it is no less.
        const TableOrder firstOrder = seater.FirstSeated();
        const std::size_t seated = firstOrder.size();
        if (seated > best.size() && allowances[seated - 1] >= allowance) {
            best = InTableOrder(
                std::vector<PlanRound>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(seated)), firstOrder);
        }
        // Fewer rounds under the same allowance are what that search seated on the way; the next
        // try is of the most rounds with another.
        while (k > best.size() && allowances[k - 1] == allowance) --k;
    }
    return best;
}

std::optional<Plan> SeatedAtTables(const Plan& plan, int allowance, const Deadline& deadline)
{
    StepBudget budget(std::numeric_limits<std::int64_t>::max(), deadline);
    const TableSeating seating = SeatAtTables(plan, allowance, budget);
    if (seating.outcome != TableSeating::Outcome::Seated) return std::nullopt;
    return InTableOrder(plan, seating.order);
}
