// A plan as the window shows, prints and saves it: the names and each round's groups, with the
// repeated meetings found once, so that the views only look them up. A plan under rules has its
// rounds numbered on from the earlier ones, whose meetings count as met, may seat its groups at
// tables, and does not count the meetings of people kept together as repeats.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "plan_core/Plan.h"
#include "plan_core/Rules.h"

// What a plan under rules changes in how it is shown.
struct ShownRules {
    std::vector<PlanRound> earlier;        // the rounds played before, of these people
    std::optional<ForcedMeetings> forced;  // of the rounds shown, whose meetings are no repeats
    bool tables = false;
    int firstRound = 1;  // the number the first round is shown with
};

class ShownPlan {
public:
    ShownPlan() = default;
    ShownPlan(QStringList names, std::vector<std::vector<std::vector<int>>> rounds,
              std::optional<ShownRules> rules = std::nullopt);
    // A plan under the rules, its groups in table order.
    static ShownPlan UnderRules(const QStringList& names, const PlanRules& rules, std::vector<PlanRound> rounds);

    bool RulesKept() const { return underRules_; }
    bool Tables() const { return tables_; }
    // The number of the first round shown, from 1: after the earlier rounds.
    int FirstRound() const { return firstRound_; }
    // "Group" or "Table".
    QString GroupWord() const { return tables_ ? QStringLiteral("Table") : QStringLiteral("Group"); }

    const QStringList& Names() const { return names_; }
    int People() const { return static_cast<int>(names_.size()); }
    int Rounds() const { return static_cast<int>(rounds_.size()); }
    int MostGroups() const { return mostGroups_; }
    int Groups(int round) const { return static_cast<int>(rounds_[static_cast<std::size_t>(round)].size()); }
    const std::vector<int>& Group(int round, int group) const
    {
        return rounds_[static_cast<std::size_t>(round)][static_cast<std::size_t>(group)];
    }
    // The group of the person in the round, from 0; -1 when the round leaves them out.
    int GroupOf(int person, int round) const;

    // The names of a group, separated by commas.
    QString GroupText(int round, int group) const;
    // Some pair of the group has met in an earlier round.
    bool Repeats(int round, int group) const;
    // "Ann and Bob met in round 2", one line each, for the pairs of the group that have met before.
    QString RepeatsText(int round, int group) const;

private:
    int FirstMeeting(int a, int b) const;
    // The two meet by force in the round: one set kept together holds them.
    bool Forced(std::size_t round, std::size_t a, std::size_t b) const;

    QStringList names_;
    std::vector<std::vector<std::vector<int>>> rounds_;
    int mostGroups_ = 0;
    bool underRules_ = false, tables_ = false;
    int firstRound_ = 1;
    std::size_t before_ = 0;                // the earlier rounds, counted before these in firstMeeting_
    std::optional<ForcedMeetings> forced_;  // as ShownRules has it

    std::vector<int> groupOf_;                // person * rounds + round
    std::vector<int> firstMeeting_;           // the round of the first meeting of a < b at a * people + b, or -1,
                                              // counted from the first earlier round
    std::vector<std::vector<char>> repeats_;  // of each round's groups
};

// The names as Qt holds them.
QStringList QtNames(const std::vector<std::string>& names);
