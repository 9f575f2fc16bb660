// Sets kept together moved as one: a set carried to another group in exchange for as many people
// in no set, or a set of its size, weighed by making the move and taking it back.
#include "rules/RuleRunner.h"

#include <algorithm>

namespace rule_search {

void RuleRunner::MakeMove(int r, const Move& move)
{
    for (const auto& [a, b] : move) Swap(r, a, b);
}

void RuleRunner::UndoMove(int r, const Move& move)
{
    for (auto pair = move.rbegin(); pair != move.rend(); ++pair) Swap(r, pair->first, pair->second);
}

// The change in cost of a move, made and taken back: exact as each swap's counts are.
Cost RuleRunner::MoveDelta(int r, const Move& move)
{
    const Cost before = Now();
    MakeMove(r, move);
    Cost delta = Now();
    UndoMove(r, move);
    delta.breaches -= before.breaches, delta.turns -= before.turns, delta.repeats -= before.repeats;
    return delta;
}

// The unit moves of round r, each weighed against the best move of the step so far (chosen
// says whether that is a unit's): each set kept together with someone in a breach or a repeat
// carried to another group that holds it, in exchange for as many there who are in no set kept
// together, or for a set of its size; a set split over groups is gathered in a group of its
// people, or in another, the same way. Of a round of many groups, UnitTargets others at random
// a step; and of a round of many sets, from one at random while the step's swaps for them last.
void RuleRunner::WeighUnitMoves(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
{
    const auto& units = forced_.UnitsOf(r);
    if (units.empty()) return;
    const std::size_t from = Uniform<std::size_t>(0, units.size() - 1)(random_);
    for (std::size_t u = 0; u < units.size() && unitSwapsLeft_ > 0; ++u) {
        const auto& unit = units[(from + u) % units.size()];
        if (std::none_of(unit.begin(), unit.end(), [&](int p) { return InConflict(r, p); })) continue;
        WeighUnitMovesOf(r, unit, iteration, bestDelta, ties, chosen);
    }
}

// The moves of one unit of round r: into the groups of its people and UnitTargets others.
void RuleRunner::WeighUnitMovesOf(int r, const std::vector<int>& unit, std::int64_t iteration, Cost& bestDelta,
                                  int& ties, bool& chosen)
{
    const auto& sizes = groupSize_[static_cast<std::size_t>(r)];
    const int home = GroupOf(r, unit.front());
    const bool whole = std::all_of(unit.begin(), unit.end(), [&](int p) { return GroupOf(r, p) == home; });
    targets_.clear();
    if (!whole) {
        for (const int p : unit) {
            if (std::find(targets_.begin(), targets_.end(), GroupOf(r, p)) == targets_.end())
                targets_.push_back(GroupOf(r, p));
        }
    }
    const std::size_t own = targets_.size();
    for (int g = 0; g < static_cast<int>(sizes.size()); ++g) {
        if (g != home && std::find(targets_.begin(), targets_.begin() + static_cast<std::ptrdiff_t>(own), g) ==
                             targets_.begin() + static_cast<std::ptrdiff_t>(own))
            targets_.push_back(g);
    }
    // The first UnitTargets of the others shuffled into place.
    const std::size_t weighed = std::min(targets_.size(), own + UnitTargets);
    for (std::size_t i = own; i < weighed; ++i)
        std::swap(targets_[i], targets_[Uniform<std::size_t>(i, targets_.size() - 1)(random_)]);
    for (std::size_t i = 0; i < weighed; ++i) {
        if (sizes[static_cast<std::size_t>(targets_[i])] >= static_cast<int>(unit.size()))
            WeighUnitInto(r, unit, targets_[i], whole, iteration, bestDelta, ties, chosen);
    }
}

// The moves that bring the unit into group g of round r: with those of g in no set, and, when
// the unit is whole elsewhere, with each set of its size wholly in g.
void RuleRunner::WeighUnitInto(int r, const std::vector<int>& unit, int g, bool whole, std::int64_t iteration,
                               Cost& bestDelta, int& ties, bool& chosen)
{
    movers_.clear(), unbound_.clear();
    for (const int p : unit) {
        if (GroupOf(r, p) != g) movers_.push_back(p);
    }
    const auto& slots = plan_[static_cast<std::size_t>(r)];
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    const int size = groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + size; ++s) {
        const int x = slots[static_cast<std::size_t>(s)];
        if (UnitOf(r, x) < 0) unbound_.push_back(x);
    }
    if (unbound_.size() >= movers_.size()) WeighExchanges(r, iteration, bestDelta, ties, chosen);
    if (!whole) return;
    const auto& units = forced_.UnitsOf(r);
    for (int s = first; s < first + size; ++s) {
        const int x = slots[static_cast<std::size_t>(s)];
        if (UnitOf(r, x) < 0) continue;
        const auto& other = units[static_cast<std::size_t>(UnitOf(r, x))];
        if (other.front() != x || other.size() != unit.size() ||
            std::any_of(other.begin(), other.end(), [&](int p) { return GroupOf(r, p) != g; }))
            continue;
        trial_.clear();
        for (std::size_t i = 0; i < unit.size(); ++i) trial_.emplace_back(unit[i], other[i]);
        WeighTrial(r, iteration, bestDelta, ties, chosen);
    }
}

// trial_ weighed as Step weighs a swap: unless tabu, when it gives no new best; the best, or
// one of the best at random, is kept in unitMove_.
void RuleRunner::WeighTrial(int r, std::int64_t iteration, Cost& bestDelta, int& ties, bool& chosen)
{
    const Cost delta = MoveDelta(r, trial_);
    unitSwapsLeft_ -= 2 * static_cast<std::int64_t>(trial_.size());
    const bool tabu = std::any_of(trial_.begin(), trial_.end(), [&](const auto& pair) {
        return tabuUntil_[static_cast<std::size_t>(r * n_ + pair.first)] > iteration ||
               tabuUntil_[static_cast<std::size_t>(r * n_ + pair.second)] > iteration;
    });
    if (tabu && Now() + delta >= bestCost_) return;
    if (delta < bestDelta) {
        bestDelta = delta, ties = 1;
    } else if (delta != bestDelta || Uniform<int>(0, ties++)(random_) != 0) {
        return;
    }
    chosen = true, unitMoveRound_ = r, unitMove_ = trial_;
}

// The sets kept together that the start splits (a construction renamed, which cannot keep
// them all), round by round each gathered by its best unit move where that mends a breach: a
// start that keeps them lets the search weigh repeats from its first step, where the steps,
// each a single move, would mend them one a step.
void RuleRunner::GatherUnits(Clock::time_point deadline, const SearchEnd& done)
{
    gathering_ = true;
    for (int r = 0; r < rounds_ && !done.load(std::memory_order_relaxed) && Clock::now() < deadline; ++r) {
        for (const auto& unit : forced_.UnitsOf(r)) {
            const int home = GroupOf(r, unit.front());
            if (std::all_of(unit.begin(), unit.end(), [&](int p) { return GroupOf(r, p) == home; })) continue;
            Cost bestDelta{Most, Most, Most};
            int ties = 0;
            bool chosen = false;
            unitSwapsLeft_ = Most;
            WeighUnitMovesOf(r, unit, 0, bestDelta, ties, chosen);
            if (chosen && bestDelta.breaches < 0) MakeMove(unitMoveRound_, unitMove_);
        }
    }
    gathering_ = false;
}

void RuleRunner::MakeUnitMove(std::int64_t iteration)
{
    MakeMove(unitMoveRound_, unitMove_);
    Uniform<int> tenure(4, 14);
    for (const auto& [a, b] : unitMove_) {
        tabuUntil_[static_cast<std::size_t>(unitMoveRound_ * n_ + a)] = iteration + tenure(random_);
        tabuUntil_[static_cast<std::size_t>(unitMoveRound_ * n_ + b)] = iteration + tenure(random_);
    }
}

// The set kept together of person p in round r carried whole to group g, exchanged with as
// many there at random who are in no set, where it is whole and g has them: a random swap
// would split it, a breach the next steps would only mend.
void RuleRunner::CarryAtRandom(int r, int p, int g)
{
    const auto& unit = forced_.UnitsOf(r)[static_cast<std::size_t>(UnitOf(r, p))];
    if (std::any_of(unit.begin(), unit.end(), [&](int x) { return GroupOf(r, x) != GroupOf(r, p); })) return;
    unbound_.clear();
    const int first = groupStart_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)];
    for (int s = first; s < first + groupSize_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)]; ++s) {
        const int x = plan_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
        if (UnitOf(r, x) < 0) unbound_.push_back(x);
    }
    if (unbound_.size() < unit.size()) return;
    Shuffled(unbound_.begin(), unbound_.end(), random_);
    trial_.clear();
    for (std::size_t i = 0; i < unit.size(); ++i) trial_.emplace_back(unit[i], unbound_[i]);
    MakeMove(r, trial_);
}

}  // namespace rule_search
