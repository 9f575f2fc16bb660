// The shown plan's lookups: each person's group in each round, and the first meeting of each pair.
#include "planner/ShownPlan.h"

#include <algorithm>

#include "plan_core/PlanCheck.h"

ShownPlan::ShownPlan(QStringList names, std::vector<std::vector<std::vector<int>>> rounds,
                     std::optional<ShownRules> rules)
    : names_(std::move(names)), rounds_(std::move(rounds))
{
    const auto people = static_cast<std::size_t>(names_.size());
    groupOf_.assign(people * rounds_.size(), -1);
    firstMeeting_.assign(people * people, -1);
    std::vector<PlanRound> earlier;
    if (rules) {
        underRules_ = true;
        tables_ = rules->tables;
        earlier = std::move(rules->earlier);
        firstRound_ = rules->firstRound;
        forced_ = std::move(rules->forced);
    }
    before_ = earlier.size();
    // The earlier rounds first, then these, in one count of rounds.
    const std::size_t before = earlier.size();
    for (std::size_t r = 0; r < before + rounds_.size(); ++r) {
        const bool shown = r >= before;
        const auto& groups = shown ? rounds_[r - before] : earlier[r];
        if (shown) {
            mostGroups_ = std::max(mostGroups_, static_cast<int>(groups.size()));
            repeats_.emplace_back(groups.size(), 0);
        }
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::vector<int>& group = groups[g];
            for (std::size_t i = 0; i < group.size(); ++i) {
                const auto a = static_cast<std::size_t>(group[i]);
                if (shown) groupOf_[a * rounds_.size() + r - before] = static_cast<int>(g);
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    const auto b = static_cast<std::size_t>(group[j]);
                    if (shown && Forced(r - before, a, b)) continue;
                    int& first = firstMeeting_[std::min(a, b) * people + std::max(a, b)];
                    if (first < 0) {
                        first = static_cast<int>(r);
                    } else if (first < static_cast<int>(r) && shown) {
                        repeats_[r - before][g] = 1;
                    }
                }
            }
        }
    }
}

ShownPlan ShownPlan::UnderRules(const QStringList& names, const PlanRules& rules, std::vector<PlanRound> rounds)
{
    const int shownRounds = static_cast<int>(rounds.size());
    ShownRules shown{rules.history, ForcedMeetings(rules, shownRounds), rules.tables, rules.firstRound};
    return ShownPlan(names, std::move(rounds), std::move(shown));
}

bool ShownPlan::Forced(std::size_t round, std::size_t a, std::size_t b) const
{
    return forced_ && forced_->Forced(static_cast<int>(round), static_cast<int>(a), static_cast<int>(b));
}

int ShownPlan::GroupOf(int person, int round) const
{
    return groupOf_[static_cast<std::size_t>(person) * rounds_.size() + static_cast<std::size_t>(round)];
}

int ShownPlan::FirstMeeting(int a, int b) const
{
    const auto people = static_cast<std::size_t>(names_.size());
    return firstMeeting_[static_cast<std::size_t>(std::min(a, b)) * people + static_cast<std::size_t>(std::max(a, b))];
}

QString ShownPlan::GroupText(int round, int group) const
{
    QString text;
    for (const int person : Group(round, group)) {
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += names_[person];
    }
    return text;
}

bool ShownPlan::Repeats(int round, int group) const
{
    return repeats_[static_cast<std::size_t>(round)][static_cast<std::size_t>(group)] != 0;
}

QString ShownPlan::RepeatsText(int round, int group) const
{
    QStringList lines;
    const std::vector<int>& people = Group(round, group);
    for (std::size_t i = 0; i < people.size(); ++i) {
        for (std::size_t j = i + 1; j < people.size(); ++j) {
            const auto a = static_cast<std::size_t>(people[i]), b = static_cast<std::size_t>(people[j]);
            if (Forced(static_cast<std::size_t>(round), a, b)) continue;
            const int first = FirstMeeting(people[i], people[j]);
            // The earlier rounds are numbered as their plan numbers them, on to the first shown.
            if (first >= 0 && static_cast<std::size_t>(first) < static_cast<std::size_t>(round) + before_) {
                lines << QStringLiteral("%1 and %2 met in round %3")
                             .arg(names_[people[i]], names_[people[j]])
                             .arg(first + firstRound_ - static_cast<int>(before_));
            }
        }
    }
    return lines.join('\n');
}

QStringList QtNames(const std::vector<std::string>& names)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) list << QString::fromStdString(name);
    return list;
}
