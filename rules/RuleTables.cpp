// The tables of a rule search's plan: which table each group sits at, dealt where the first tables
// cannot take the larger groups, the visits counted, and exchanges of two groups' tables.
#include "rules/RuleRunner.h"

#include <algorithm>
#include <numeric>

namespace rule_search {

// With the history at tables, its visits to the tables the new rounds have, as CheckRules counts
// them: a new visit past the allowance is a breach wherever the earlier ones were.
void RuleRunner::CountEarlierVisits()
{
    if (!rules_.tables || !rules_.historyTables) return;
    for (const PlanRound& round : rules_.history) {
        for (std::size_t g = 0; g < round.size() && g < static_cast<std::size_t>(tableCount_); ++g) {
            for (const int p : round[g]) {
                if (p >= 0 && p < n_) ++Visits(p, static_cast<int>(g));
            }
        }
    }
}

// The tables of the start's groups, each round's groups in the rounds as slots: as the start
// has them, where they give no table more seats over the rounds than everyone may take there;
// else from the start's first round in which someone sits at a table too often, dealt (Deal),
// where that fits; else dealt from the first round. So a start seated at the tables, or at
// them but for its last round, keeps its seats, and one in no table order with its larger
// groups at the first tables in every round does not keep them there.
void RuleRunner::ChooseTables(const std::vector<std::vector<int>>& plan, std::vector<std::vector<int>>& tables) const
{
    if (SeatsFit(tables)) return;
    std::vector<std::vector<int>> dealt = tables;
    Deal(dealt, FirstTooOften(plan, tables));
    if (!SeatsFit(dealt)) Deal(dealt, 0);
    tables = std::move(dealt);
}

// The first round of the rounds as slots in which someone sits at a table more often than
// allowed, the earlier plan's visits counted; the rounds' count where nobody does. Before the
// rounds are placed.
std::size_t RuleRunner::FirstTooOften(const std::vector<std::vector<int>>& plan,
                                      const std::vector<std::vector<int>>& tables) const
{
    std::vector<int> visits = visits_;
    for (std::size_t r = 0; r < plan.size(); ++r) {
        for (std::size_t s = 0; s < plan[r].size(); ++s) {
            const int table = tables[r][static_cast<std::size_t>(groupOfSlot_[r][s])];
            if (++visits[static_cast<std::size_t>(plan[r][s] * tableCount_ + table)] > allowedVisits_) return r;
        }
    }
    return plan.size();
}

// Each round's groups from round `from` on, the largest first, at the tables with the most room
// left after the rounds before (the fewest seats, without an earlier plan at the tables), the
// first of those on a tie: the larger groups go round.
void RuleRunner::Deal(std::vector<std::vector<int>>& tables, std::size_t from) const
{
    std::vector<std::int64_t> seats(static_cast<std::size_t>(tableCount_), 0);
    for (std::size_t r = 0; r < tables.size(); ++r) {
        const auto& sizes = groupSize_[r];
        if (r >= from) {
            std::vector<int> groups(sizes.size()), open(sizes.size());
            std::iota(groups.begin(), groups.end(), 0);
            std::iota(open.begin(), open.end(), 0);
            std::stable_sort(groups.begin(), groups.end(), [&](int a, int b) {
                return sizes[static_cast<std::size_t>(a)] > sizes[static_cast<std::size_t>(b)];
            });
            const auto left = [&](int t) {
                return tableRoom_[static_cast<std::size_t>(t)] - seats[static_cast<std::size_t>(t)];
            };
            std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return left(a) > left(b); });
            for (std::size_t k = 0; k < groups.size(); ++k) tables[r][static_cast<std::size_t>(groups[k])] = open[k];
        }
        for (std::size_t g = 0; g < sizes.size(); ++g) seats[static_cast<std::size_t>(tables[r][g])] += sizes[g];
    }
}

// Each table's seats over the rounds, each group at the table given.
std::vector<std::int64_t> RuleRunner::SeatsAtTables(const std::vector<std::vector<int>>& tables) const
{
    std::vector<std::int64_t> seats(static_cast<std::size_t>(tableCount_), 0);
    for (std::size_t r = 0; r < tables.size(); ++r) {
        for (std::size_t g = 0; g < tables[r].size(); ++g)
            seats[static_cast<std::size_t>(tables[r][g])] += groupSize_[r][g];
    }
    return seats;
}

// The most seats each table can have over the new rounds: everyone sitting there as often as
// allowed, less their visits in the earlier plan. Before the rounds are placed.
void RuleRunner::CountTableRoom()
{
    tableRoom_.assign(static_cast<std::size_t>(tableCount_), 0);
    for (int p = 0; p < n_; ++p) {
        for (int t = 0; t < tableCount_; ++t)
            tableRoom_[static_cast<std::size_t>(t)] += std::max(0, allowedVisits_ - Visits(p, t));
    }
}

bool RuleRunner::SeatsFit(const std::vector<std::vector<int>>& tables) const
{
    const auto seats = SeatsAtTables(tables);
    for (std::size_t t = 0; t < seats.size(); ++t) {
        if (seats[t] > tableRoom_[t]) return false;
    }
    return true;
}

// Whether groups g and h of round r may exchange their tables: not where that brings one of the
// tables more seats than everyone may take there, which no seating of people then mends. Where
// the seats fit exactly, as with as many rounds as tables, groups of one size only.
bool RuleRunner::SeatsFitExchange(int r, int g, int h) const
{
    const std::int64_t change = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)] -
                                groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const auto fits = [&](int group, std::int64_t more) {
        const auto t = static_cast<std::size_t>(TableOf(r, group));
        return tableSeats_[t] + more <= tableRoom_[t];
    };
    return fits(g, change) && fits(h, -change);
}

// The change in breaches if groups g and h of round r exchange their tables: only the visits
// move; the groups, and so the meetings, the turns and the categories, stay as they are.
std::int64_t RuleRunner::TablesDelta(int r, int g, int h)
{
    std::int64_t breaches = 0;
    const auto move = [&](int group, int from, int to) {
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
        for (int s = first; s < first + size; ++s) {
            const int p = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            breaches += (Visits(p, to) >= allowedVisits_ ? 1 : 0) - (Visits(p, from) > allowedVisits_ ? 1 : 0);
        }
    };
    move(g, TableOf(r, g), TableOf(r, h));
    move(h, TableOf(r, h), TableOf(r, g));
    return breaches;
}

void RuleRunner::ExchangeTables(int r, int g, int h)
{
    const int tableOfG = TableOf(r, g), tableOfH = TableOf(r, h);
    const auto move = [&](int group, int from, int to) {
        const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
        const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
        for (int s = first; s < first + size; ++s) {
            const int p = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            Visit(p, from, -1);
            Visit(p, to, +1);
        }
    };
    move(g, tableOfG, tableOfH);
    move(h, tableOfH, tableOfG);
    const std::int64_t change = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)] -
                                groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    tableSeats_[static_cast<std::size_t>(tableOfG)] += change;
    tableSeats_[static_cast<std::size_t>(tableOfH)] -= change;
    std::swap(tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)],
              tableOf_[static_cast<std::size_t>(r)][static_cast<std::size_t>(h)]);
}

// Whether someone in group g of round r sits at its table more often than allowed.
bool RuleRunner::AtTableTooOften(int r, int g)
{
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        if (Visits(plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)], TableOf(r, g)) > allowedVisits_)
            return true;
    }
    return false;
}

// Of the rounds the step weighs, the exchange of two groups' tables that seats the fewest at a
// table too often, made when it seats fewer than now and costs less than the best swap. Where a
// round's groups differ in size, only such an exchange moves the larger group to another
// table. It changes no meeting: one that costs nothing would only take the place of the swap
// that the search needs to leave a plan whose repeats no swap lowers, so none is made; and
// one seats fewer only where one of its groups has someone at their table too often.
bool RuleRunner::ExchangedTables(int from, int window, const Cost& bestSwap)
{
    if (breaches_ == 0) return false;
    std::int64_t best = 0;
    int ties = 0, round = -1, first = -1, second = -1;
    for (int k = 0; k < window; ++k) {
        const int r = (from + k) % rounds_;
        const int groups = static_cast<int>(groupSize_[static_cast<std::size_t>(r)].size());
        for (int g = 0; g < groups; ++g) tooOften_[static_cast<std::size_t>(g)] = AtTableTooOften(r, g) ? 1 : 0;
        for (int g = 0; g < groups; ++g) {
            if (tooOften_[static_cast<std::size_t>(g)] == 0) continue;
            for (int h = 0; h < groups; ++h) {
                // A pair of two such groups is weighed once, from the first of them.
                if (h == g || (h < g && tooOften_[static_cast<std::size_t>(h)] != 0)) continue;
                if (!SeatsFitExchange(r, g, h)) continue;
                const std::int64_t delta = TablesDelta(r, g, h);
                if (delta < best) {
                    best = delta, ties = 1, round = r, first = g, second = h;
                } else if (delta == best && round >= 0 && Uniform<int>(0, ties++)(random_) == 0) {
                    round = r, first = g, second = h;
                }
            }
        }
    }
    if (round < 0 || Cost{best, 0, 0} >= bestSwap) return false;
    ExchangeTables(round, first, second);
    return true;
}

// movers_ into the group of unbound_, each exchanged with one of them: every choice of as many
// while there are no more than ExchangesWeighed, else the best of them for a swap with the first.
// One mover's exchange is a swap, which Step weighs already, but GatherUnits not.
void RuleRunner::WeighExchanges(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
{
    const std::size_t k = movers_.size(), from = unbound_.size();
    if (k == 0 || (k == 1 && !gathering_)) return;
    std::int64_t choices = 1;
    for (std::size_t i = 0; i < k && choices <= ExchangesWeighed; ++i)
        choices = choices * static_cast<std::int64_t>(from - i) / static_cast<std::int64_t>(i + 1);
    if (choices > ExchangesWeighed) {
        ranked_.clear();
        for (const int x : unbound_) ranked_.emplace_back(Delta(r, movers_.front(), x), x);
        std::partial_sort(ranked_.begin(), ranked_.begin() + static_cast<std::ptrdiff_t>(k), ranked_.end());
        trial_.clear();
        for (std::size_t i = 0; i < k; ++i) trial_.emplace_back(movers_[i], ranked_[i].second);
        WeighTrial(r, iteration, bestDelta, ties, chosen);
        return;
    }
    pick_.resize(k);
    for (std::size_t i = 0; i < k; ++i) pick_[i] = i;
    while (true) {
        trial_.clear();
        for (std::size_t i = 0; i < k; ++i) trial_.emplace_back(movers_[i], unbound_[pick_[i]]);
        WeighTrial(r, iteration, bestDelta, ties, chosen);
        // The next choice of k of from, in increasing order.
        std::size_t i = k;
        while (i > 0 && pick_[i - 1] == from - k + i - 1) --i;
        if (i == 0) return;
        ++pick_[i - 1];
        for (std::size_t j = i; j < k; ++j) pick_[j] = pick_[j - 1] + 1;
    }
}

}  // namespace rule_search
