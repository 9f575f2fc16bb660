// Seats each round's groups at tables by a cheapest matching of groups to tables, round by round,
// with a bounded backtracking over the rounds and restarts in another order of the rounds; then a
// tabu search over exchanges of tables; and proofs that no seating exists.
#include "planning/TableSeating.h"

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
    Seater(const Plan& plan, int allowance, StepBudget& budget, std::uint64_t seed)
        : plan_(plan),
          tables_(static_cast<int>(plan.groupSizes.size())),
          rounds_(plan.RoundCount()),
          allowance_(allowance),
          budget_(budget),
          random_(seed)
    {
        const std::size_t t = static_cast<std::size_t>(tables_);
        int seats = 0;
        for (const int size : plan.groupSizes) {
            start_.push_back(seats);
            seats += size;
        }
        // Below every matching's cost of spent tables, the random part only breaks their ties.
        costScale_ = 8 * std::int64_t{tables_};
        visits_.assign(static_cast<std::size_t>(plan.people) * t, 0);
        tableOf_.assign(static_cast<std::size_t>(rounds_) * t, -1);
        cost_.assign((t + 1) * (t + 1), 0);
        rowPotential_.assign(t + 1, 0);
        tablePotential_.assign(t + 1, 0);
        groupAt_.assign(t + 1, 0);
        cameFrom_.assign(t + 1, 0);
        slack_.assign(t + 1, 0);
        reached_.assign(t + 1, 0);
        order_.resize(static_cast<std::size_t>(rounds_));
        std::iota(order_.begin(), order_.end(), 0);
        retries_.assign(static_cast<std::size_t>(rounds_), 0);
        leftTable_.assign(static_cast<std::size_t>(rounds_) * t, -1);
        leftUntil_.assign(static_cast<std::size_t>(rounds_) * t, 0);
    }

    TableSeating Run()
    {
        if (rounds_ == 0 || tables_ == 0) return Result(TableSeating::Outcome::Seated);
        if (allowance_ <= 0 || SeatsTooFew()) return Result(TableSeating::Outcome::NoneExists);
        for (int restart = 0; restart < MaxRestarts; ++restart) {
            std::fill(visits_.begin(), visits_.end(), 0);
            int depth = 0, backtracks = 0, failed = -1;
            std::fill(retries_.begin(), retries_.end(), 0);
            while (depth < rounds_) {
                const int r = order_[static_cast<std::size_t>(depth)];
                const Match match = MatchRound(r, retries_[static_cast<std::size_t>(depth)] > 0);
                if (match == Match::OutOfSteps) return Result(TableSeating::Outcome::GaveUp);
                if (match == Match::Done) {
                    Sit(r, 1);
                    if (++depth < rounds_) retries_[static_cast<std::size_t>(depth)] = 0;
                    continue;
                }
                // One round seated cannot block another unless each person may sit at a table only
                // once, and then how it was seated does not matter: the tables of one size can be
                // renamed into any order. So no order exists.
                if (depth == 1 && allowance_ == 1) return Result(TableSeating::Outcome::NoneExists);
                failed = r;
                if (!BackUp(depth, backtracks)) break;
            }
            if (depth == rounds_) return Result(TableSeating::Outcome::Seated);
            // The round that could not be seated goes first next time, where any seating fits it.
            const auto at = std::find(order_.begin(), order_.end(), failed);
            std::rotate(order_.begin(), at, at + 1);
        }
        const Match repaired = Repair();
        if (repaired == Match::Done) return Result(TableSeating::Outcome::Seated);
        if (repaired == Match::OutOfSteps) return Result(TableSeating::Outcome::GaveUp);
        return Result(TwiceAtATableForced());
    }

private:
    static constexpr int MaxRestarts = 200;
    static constexpr int RetriesEach = 2;          // other seatings of a round before going back further
    static constexpr int RepairMovesEach = 1000;   // of the repair, for each group of the plan
    static constexpr std::int64_t TabuTenure = 8;  // and up to twice that

    enum class Match { Done, Impossible, OutOfSteps };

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
    int Person(int r, int g, int i) const
    {
        return plan_
            .rounds[static_cast<std::size_t>(r)][static_cast<std::size_t>(start_[static_cast<std::size_t>(g)] + i)];
    }
    int SizeOf(int g) const { return plan_.groupSizes[static_cast<std::size_t>(g)]; }

    // splitmix64, the same numbers on every platform.
    std::uint64_t Random()
    {
        std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // How often each person is in a group of each size: (person, size) to rounds.
    std::map<std::pair<int, int>, int> RoundsInSizes() const
    {
        std::map<std::pair<int, int>, int> rounds;
        for (int r = 0; r < rounds_; ++r) {
            for (int g = 0; g < tables_; ++g) {
                for (int i = 0; i < SizeOf(g); ++i) ++rounds[{Person(r, g, i), SizeOf(g)}];
            }
        }
        return rounds;
    }

    // Whether someone is in groups of one size in more rounds than the tables of that size can seat.
    bool SeatsTooFew() const
    {
        std::map<int, int> tablesOfSize;
        for (const int size : plan_.groupSizes) ++tablesOfSize[size];
        for (const auto& [personAndSize, rounds] : RoundsInSizes()) {
            if (rounds > allowance_ * tablesOfSize[personAndSize.second]) return true;
        }
        return false;
    }

    // How the visits past the allowance change when group g of round r moves from table `from` to `to`.
    int MoveChange(int r, int g, int from, int to)
    {
        int change = 0;
        for (int i = 0; i < SizeOf(g); ++i) {
            const int p = Person(r, g, i);
            change += (Visits(p, to) >= allowance_ ? 1 : 0) - (Visits(p, from) > allowance_ ? 1 : 0);
        }
        return change;
    }

    // Group g of round r to table `to`, on the repair's move; its table before is tabu for a while.
    void Move(int r, int g, int to, std::int64_t move)
    {
        const int from = TableOf(r, g);
        excess_ += MoveChange(r, g, from, to);
        for (int i = 0; i < SizeOf(g); ++i) {
            --Visits(Person(r, g, i), from);
            ++Visits(Person(r, g, i), to);
        }
        TableOf(r, g) = to;
        const std::size_t at = static_cast<std::size_t>(r * tables_ + g);
        leftTable_[at] = from;
        leftUntil_[at] = move + TabuTenure + static_cast<std::int64_t>(Random() % TabuTenure);
    }

    // Whether someone of group g of round r sits where they have been more often than allowed.
    bool Conflicted(int r, int g)
    {
        for (int i = 0; i < SizeOf(g); ++i) {
            if (Visits(Person(r, g, i), TableOf(r, g)) > allowance_) return true;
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
        for (int r = 0; r < rounds_; ++r) {
            for (int g = 0; g < tables_; ++g) TableOf(r, g) = g;
            Sit(r, 1);
        }
        excess_ = 0;
        for (const int v : visits_) excess_ += std::max(0, v - allowance_);
        std::int64_t fewest = excess_;
        const std::int64_t moves = std::int64_t{RepairMovesEach} * rounds_ * tables_;
        for (std::int64_t move = 0; excess_ > 0 && move < moves; ++move) {
            int bestChange = std::numeric_limits<int>::max(), bestR = -1, bestG = -1, bestH = -1;
            std::uint64_t ties = 0;
            for (int r = 0; r < rounds_; ++r) {
                for (int g = 0; g < tables_; ++g) {
                    if (!Conflicted(r, g)) continue;
                    for (int h = 0; h < tables_; ++h) {
                        if (h == g || SizeOf(h) != SizeOf(g)) continue;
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
    // nobody meets twice and the tables are no more than the people at one, that can be more.
    TableSeating::Outcome TwiceAtATableForced()
    {
        std::int64_t most = 0;
        for (const auto& [personAndSize, rounds] : RoundsInSizes()) {
            const std::int64_t full = rounds / allowance_, rest = rounds % allowance_;
            most += full * allowance_ * (allowance_ - 1) / 2 + rest * (rest - 1) / 2;
        }
        std::vector<int> groupOf(static_cast<std::size_t>(plan_.people));
        std::int64_t fewest = 0;
        for (int a = 0; a < rounds_ && fewest <= most; ++a) {
            for (int g = 0; g < tables_; ++g) {
                for (int i = 0; i < SizeOf(g); ++i) groupOf[static_cast<std::size_t>(Person(a, g, i))] = g;
            }
            for (int b = a + 1; b < rounds_ && fewest <= most; ++b) {
                for (int g = 0; g < tables_; ++g) {
                    for (int t = 0; t < tables_; ++t) Cost(g + 1, t + 1) = SizeOf(g) == SizeOf(t) ? 0 : Forbidden;
                    for (int i = 0; i < SizeOf(g); ++i)
                        ++Cost(g + 1, groupOf[static_cast<std::size_t>(Person(b, g, i))] + 1);
                }
                if (!CheapestMatching()) return TableSeating::Outcome::GaveUp;
                for (int t = 1; t <= tables_; ++t) fewest += Cost(groupAt_[static_cast<std::size_t>(t)], t);
            }
        }
        return fewest > most ? TableSeating::Outcome::NoneExists : TableSeating::Outcome::GaveUp;
    }

    // Adds (change 1) or takes away (-1) the visits of round r as seated.
    void Sit(int r, int change)
    {
        for (int g = 0; g < tables_; ++g) {
            const int table = TableOf(r, g);
            for (int i = 0; i < SizeOf(g); ++i) Visits(Person(r, g, i), table) += change;
        }
    }

    // Goes back from the round at depth that could not be seated to the latest round before it that
    // may be seated otherwise, its visits taken away; false when the backtracking is spent. The first
    // round is never seated again: any seating of it is as good as another.
    bool BackUp(int& depth, int& backtracks)
    {
        const int limit = 2 * rounds_;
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
        if (SizeOf(g) != SizeOf(t)) return Forbidden;
        std::int64_t spent = 0;
        for (int i = 0; i < SizeOf(g); ++i) {
            const int visits = Visits(Person(r, g, i), t);
            if (visits >= allowance_) return Forbidden;
            spent += std::int64_t{visits} * visits;
        }
        const std::int64_t again = otherwise && TableOf(r, g) == t ? costScale_ : 0;
        return spent * costScale_ + again + static_cast<std::int64_t>(Random() % 8);
    }

    // Seats round r by the cheapest matching of its groups to tables, each group a row, by the
    // shortest augmenting paths of the Hungarian method with potentials.
    Match MatchRound(int r, bool otherwise)
    {
        for (int g = 0; g < tables_; ++g) {
            bool any = false;
            for (int t = 0; t < tables_; ++t) {
                Cost(g + 1, t + 1) = GroupCost(r, g, t, otherwise);
                any = any || Cost(g + 1, t + 1) < Forbidden;
            }
            if (!any) return Match::Impossible;
        }
        if (!CheapestMatching()) return Match::OutOfSteps;
        for (int t = 1; t <= tables_; ++t) {
            const int g = groupAt_[static_cast<std::size_t>(t)];
            if (Cost(g, t) >= Forbidden) return Match::Impossible;
            TableOf(r, g - 1) = t - 1;
        }
        return Match::Done;
    }

    // The Hungarian method over cost_, rows and columns from 1, column 0 the root of each path:
    // groupAt_[t] is the row matched to column t. False when the budget is spent; each table
    // reached on a path is a step.
    bool CheapestMatching()
    {
        const std::size_t n = static_cast<std::size_t>(tables_);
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
        seating.order.assign(static_cast<std::size_t>(rounds_), std::vector<int>(static_cast<std::size_t>(tables_)));
        for (int r = 0; r < rounds_; ++r) {
            for (int g = 0; g < tables_; ++g) {
                const int table = tableOf_.empty() || TableOf(r, g) < 0 ? g : TableOf(r, g);
                seating.order[static_cast<std::size_t>(r)][static_cast<std::size_t>(table)] = g;
            }
        }
        return seating;
    }

    const Plan& plan_;
    const int tables_, rounds_, allowance_;
    StepBudget& budget_;
    std::uint64_t random_;
    std::vector<int> start_;  // of each group in a round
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
    std::vector<char> reached_;
};

}  // namespace

TableSeating SeatAtTables(const Plan& plan, int allowance, StepBudget& budget, std::uint64_t seed)
{
    return Seater(plan, allowance, budget, seed).Run();
}

Plan InTableOrder(Plan plan, const TableOrder& order)
{
    std::vector<int> start;
    int seats = 0;
    for (const int size : plan.groupSizes) {
        start.push_back(seats);
        seats += size;
    }
    for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        std::vector<int> seated;
        seated.reserve(plan.rounds[r].size());
        for (const int g : order[r]) {
            const auto first = plan.rounds[r].begin() + start[static_cast<std::size_t>(g)];
            seated.insert(seated.end(), first, first + plan.groupSizes[static_cast<std::size_t>(g)]);
        }
        plan.rounds[r] = std::move(seated);
    }
    return plan;
}

std::optional<Plan> SeatedAtTables(const Plan& plan, int allowance, double seconds, const std::atomic<bool>* stop)
{
    using Clock = std::chrono::steady_clock;
    const auto at = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    StepBudget budget(std::numeric_limits<std::int64_t>::max(), Deadline{stop, at});
    const TableSeating seating = SeatAtTables(plan, allowance, budget);
    if (seating.outcome != TableSeating::Outcome::Seated) return std::nullopt;
    return InTableOrder(plan, seating.order);
}
