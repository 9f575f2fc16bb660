// The cells of the two tables: names, group numbers, and the repeated meetings marked in colour,
// in bold, and in words for a screen reader and in the tooltip.
#include "planner/PlanModels.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

namespace {

// The base colour of the views turned towards red: light on a light theme, dark on a dark one, so
// that the text colour of the theme stays legible on it.
QColor RepeatColour()
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    const QColor red = base.lightness() > 128 ? QColor(255, 120, 100) : QColor(200, 40, 30);
    constexpr double Share = 0.45;
    return QColor::fromRgbF(static_cast<float>(base.redF() * (1 - Share) + red.redF() * Share),
                            static_cast<float>(base.greenF() * (1 - Share) + red.greenF() * Share),
                            static_cast<float>(base.blueF() * (1 - Share) + red.blueF() * Share));
}

QFont BoldFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// The rounds numbered on from the earlier ones, the groups (or tables) from 1.
QVariant RoundHeader(const ShownPlan* plan, int section, Qt::Orientation orientation, int role)
{
    if (role != Qt::DisplayRole || plan == nullptr) return {};
    return orientation == Qt::Vertical ? QStringLiteral("Round %1").arg(section + plan->FirstRound())
                                       : QStringLiteral("%1 %2").arg(plan->GroupWord()).arg(section + 1);
}

}  // namespace

void RoundsModel::Show(std::shared_ptr<const ShownPlan> plan)
{
    beginResetModel();
    plan_ = std::move(plan);
    endResetModel();
}

int RoundsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !plan_ ? 0 : plan_->Rounds(); }

int RoundsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !plan_ ? 0 : plan_->MostGroups();
}

QVariant RoundsModel::data(const QModelIndex& index, int role) const
{
    if (!plan_ || !index.isValid() || index.column() >= plan_->Groups(index.row())) return {};
    const int round = index.row(), group = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return plan_->GroupText(round, group);
        case Qt::BackgroundRole:
            return plan_->Repeats(round, group) ? QVariant(QBrush(RepeatColour())) : QVariant();
        case Qt::FontRole:
            return plan_->Repeats(round, group) ? QVariant(BoldFont()) : QVariant();
        case Qt::ToolTipRole:
            return plan_->Repeats(round, group) ? QVariant(plan_->RepeatsText(round, group)) : QVariant();
        case Qt::AccessibleTextRole:
            // The colour and the bold type said in words, after the names.
            if (!plan_->Repeats(round, group)) return {};
            return plan_->GroupText(round, group) + QStringLiteral("; met before: ") +
                   plan_->RepeatsText(round, group).replace('\n', QStringLiteral("; "));
        default:
            return {};
    }
}

QVariant RoundsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return RoundHeader(plan_.get(), section, orientation, role);
}

int RoundsModel::ColumnWidth(int column, const QFont& font) const
{
    constexpr int RoundsMeasured = 20, LongestColumn = 800;
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font), marked(bold);
    const QString word = plan_ ? plan_->GroupWord() : QStringLiteral("Group");
    int width = plain.horizontalAdvance(QStringLiteral("%1 %2").arg(word).arg(column + 1));
    for (int r = 0; plan_ && r < std::min(plan_->Rounds(), RoundsMeasured); ++r) {
        if (column >= plan_->Groups(r)) continue;
        const QFontMetrics& metrics = plan_->Repeats(r, column) ? marked : plain;
        width = std::max(width, metrics.horizontalAdvance(plan_->GroupText(r, column)));
    }
    return std::min(width + 2 * plain.averageCharWidth(), LongestColumn);
}

void PeopleModel::Show(std::shared_ptr<const ShownPlan> plan)
{
    beginResetModel();
    plan_ = std::move(plan);
    endResetModel();
}

int PeopleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !plan_ ? 0 : plan_->People(); }

int PeopleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !plan_ ? 0 : plan_->Rounds();
}

QVariant PeopleModel::data(const QModelIndex& index, int role) const
{
    if (!plan_ || !index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    const int group = plan_->GroupOf(index.row(), index.column());
    // Under rules a person in no group of a round sits it out; a plan opened may leave one out.
    if (group < 0) return plan_->RulesKept() ? QStringLiteral("absent") : QStringLiteral("–");
    return QString::number(group + 1);
}

QVariant PeopleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!plan_ || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return plan_->Names()[section];
    return QStringLiteral("Round %1").arg(section + plan_->FirstRound());
}
