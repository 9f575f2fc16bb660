// Laying the plan out on pages, line by line of the font, and painting the pages.
#include "planner/PlanPages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "plan_forms/PlanLayout.h"
#include "plan_forms/SvgText.h"

namespace {

// The printed type: legible on paper whatever size the screen's font is.
constexpr double PrintPoints = 10;

QFont Scaled(QFont font, double factor, bool bold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// The types of the page, from the names' own.
struct PageFonts {
    explicit PageFonts(const QFont& names)
        : name(names),
          label(Scaled(names, 0.85, true)),
          round(Scaled(names, 1.15, true)),
          title(Scaled(names, 1.6, true))
    {
    }
    QFont name, label, round, title;
};

// One piece of a group's box: a group whose names are more than a page holds is set in columns,
// and in several boxes when even that is not enough.
struct BoxPiece {
    int group;
    int first;  // the place of its first person in the group
    std::vector<int> people;
    int columns;
    double nameWidth;  // of its widest name, no wider than a page allows
};

class PageFlow {
public:
    PageFlow(const ShownPlan& plan, const QSizeF& area, const QFont& font, const QPaintDevice* device)
        : plan_(plan),
          area_(area),
          fonts_(font),
          name_(fonts_.name, device),
          label_(fonts_.label, device),
          round_(fonts_.round, device),
          title_(fonts_.title, device)
    {
        line_ = name_.height() * 1.25;
        pad_ = 0.5 * name_.height();
        gap_ = 0.7 * name_.height();
        marker_ = 1.1 * name_.height();
        labelLine_ = label_.height() * 1.3;
        roundLine_ = round_.height() * 1.5;
        bottom_ = area.height() - line_ - gap_;  // the footer's line below
        widestName_ = area.width() - 2 * pad_ - marker_;
        // Lines of names in a box that fits under a round's heading on any page.
        linesPerBox_ = std::max(1, static_cast<int>((bottom_ - roundLine_ - labelLine_ - 2 * pad_) / line_));
    }

    std::vector<PlanPage> Pages(const PlanTitle& title)
    {
        pages_.assign(1, {});
        const double titleLine = title_.height() * 1.2;
        pages_.back().push_back({PageItem::Title, QRectF(0, 0, area_.width(), titleLine), title.title});
        pages_.back().push_back({PageItem::Subtitle, QRectF(0, titleLine, area_.width(), line_), title.subtitle});
        y_ = titleLine + line_ + gap_;
        PlaceRounds();
        // A plan under rules has the sheet by person the command's forms give it.
        if (plan_.RulesKept()) PlaceByPerson();
        AddFooters();
        return std::move(pages_);
    }

private:
    double WidthOf(const QString& name) const { return std::min(name_.horizontalAdvance(name), widestName_); }

    std::vector<BoxPiece> PiecesOf(int round) const
    {
        std::vector<BoxPiece> pieces;
        for (int g = 0; g < plan_.Groups(round); ++g) {
            const std::vector<int>& people = plan_.Group(round, g);
            const int count = static_cast<int>(people.size());
            double widest = label_.horizontalAdvance(GroupLabel(g)) - marker_;
            for (const int p : people) widest = std::max(widest, WidthOf(plan_.Names()[p]));
            const double column = widest + gap_ + marker_;
            const int across = std::max(1, static_cast<int>((area_.width() - 2 * pad_ + gap_) / column));
            const int columns = std::clamp((count + linesPerBox_ - 1) / linesPerBox_, 1, across);
            const int perPiece = columns * linesPerBox_;
            for (int first = 0; first < std::max(count, 1); first += perPiece) {
                const int last = std::min(count, first + perPiece);
                pieces.push_back({g, first, std::vector<int>(people.begin() + first, people.begin() + last),
                                  std::min(columns, std::max(1, last - first)), widest});
            }
        }
        return pieces;
    }

    QString GroupLabel(int group) const { return QStringLiteral("%1 %2").arg(plan_.GroupWord()).arg(group + 1); }

    int RowsOf(const BoxPiece& piece) const
    {
        return (static_cast<int>(piece.people.size()) + piece.columns - 1) / piece.columns;
    }

    QSizeF SizeOf(const BoxPiece& piece) const
    {
        const double column = marker_ + piece.nameWidth;
        return {piece.columns * column + (piece.columns - 1) * gap_ + 2 * pad_,
                labelLine_ + RowsOf(piece) * line_ + 2 * pad_};
    }

    // The rounds as the plan forms lay them out, on pages: a round never split over two unless it
    // is taller than a page.
    void PlaceRounds()
    {
        std::vector<std::vector<BoxPiece>> pieces;
        std::vector<std::vector<BoxSize>> sizes;
        for (int r = 0; r < plan_.Rounds(); ++r) {
            pieces.push_back(PiecesOf(r));
            sizes.emplace_back();
            for (const BoxPiece& piece : pieces.back()) {
                const QSizeF size = SizeOf(piece);
                sizes.back().push_back({size.width(), size.height()});
            }
        }
        const PageFrame frame{.left = 0,
                              .right = area_.width(),
                              .top = y_,
                              .pageTop = 0,
                              .bottom = bottom_,
                              .heading = roundLine_,
                              .gap = gap_,
                              .roundGap = 2 * gap_};
        const PlanLayout layout = LayOutRounds(sizes, frame);
        for (const LaidOut& item : layout.placed) {
            while (static_cast<int>(pages_.size()) <= item.page) pages_.emplace_back();
            const auto r = static_cast<std::size_t>(item.round);
            if (item.box < 0) {
                const QString text = QStringLiteral("Round %1").arg(item.round + plan_.FirstRound()) +
                                     (item.continued ? QStringLiteral(" (continued)") : QString());
                pages_.back().push_back(
                    {PageItem::RoundLabel, QRectF(item.x, item.y, area_.width(), roundLine_), text});
                continue;
            }
            const BoxSize& size = sizes[r][static_cast<std::size_t>(item.box)];
            Place(pieces[r][static_cast<std::size_t>(item.box)], QRectF(item.x, item.y, size.width, size.height));
        }
        y_ = layout.end;
    }

    // "Ann: 2, absent, 1": each person's group (table) in each round, a line a person, wrapped
    // where the rounds are more than a line holds.
    void PlaceByPerson()
    {
        if (y_ > 0 && y_ + roundLine_ + line_ > bottom_) NewPage();
        Words(QStringLiteral("By person: the %1 in each round").arg(plan_.GroupWord().toLower()), PageItem::RoundLabel,
              roundLine_);
        // The line's width is summed piece by piece: a thousand rounds for a thousand people
        // would make measuring each line anew a million measures of long lines.
        const QString indent = QStringLiteral("    ");
        for (int p = 0; p < plan_.People(); ++p) {
            QString text = plan_.Names()[p] + QStringLiteral(": ");
            double width = name_.horizontalAdvance(text);
            for (int r = 0; r < plan_.Rounds(); ++r) {
                const int group = plan_.GroupOf(p, r);
                QString place = group < 0 ? QStringLiteral("absent") : QString::number(group + 1);
                if (r + 1 < plan_.Rounds()) place += QStringLiteral(", ");
                const double placeWidth = name_.horizontalAdvance(place);
                if (width + placeWidth > area_.width()) {
                    Words(text, PageItem::Name, line_);
                    text = indent;
                    width = name_.horizontalAdvance(indent);
                }
                text += place;
                width += placeWidth;
            }
            Words(text, PageItem::Name, line_);
        }
    }

    void Words(const QString& text, PageItem::Kind kind, double height)
    {
        if (y_ + height > bottom_) NewPage();
        pages_.back().push_back({kind, QRectF(0, y_, area_.width(), height), text});
        y_ += height;
    }

    void NewPage()
    {
        pages_.emplace_back();
        y_ = 0;
    }

    void Place(const BoxPiece& piece, const QRectF& box)
    {
        PlanPage& page = pages_.back();
        page.push_back({PageItem::Box, box, {}});
        page.push_back({PageItem::GroupLabel,
                        QRectF(box.left() + pad_, box.top() + pad_, box.width() - 2 * pad_, labelLine_),
                        GroupLabel(piece.group)});
        const int rows = RowsOf(piece);
        const double column = marker_ + piece.nameWidth + gap_;
        for (std::size_t k = 0; k < piece.people.size(); ++k) {
            const int across = static_cast<int>(k) / rows, down = static_cast<int>(k) % rows;
            const double left = box.left() + pad_ + across * column;
            const double top = box.top() + pad_ + labelLine_ + down * line_;
            const double radius = 0.25 * name_.height();
            page.push_back({PageItem::Marker,
                            QRectF(left + radius, top + line_ / 2 - radius, 2 * radius, 2 * radius),
                            {},
                            (piece.first + static_cast<int>(k)) % static_cast<int>(MarkerColours().size())});
            const QString& name = plan_.Names()[piece.people[k]];
            page.push_back({PageItem::Name, QRectF(left + marker_, top, piece.nameWidth + 1, line_),
                            name_.elidedText(name, Qt::ElideMiddle, piece.nameWidth + 1)});
        }
    }

    void AddFooters()
    {
        const auto count = pages_.size();
        for (std::size_t p = 0; p < count; ++p) {
            pages_[p].push_back({PageItem::Footer, QRectF(0, area_.height() - line_, area_.width(), line_),
                                 QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)});
        }
    }

    const ShownPlan& plan_;
    const QSizeF area_;
    const PageFonts fonts_;
    const QFontMetricsF name_, label_, round_, title_;
    double line_, pad_, gap_, marker_, labelLine_, roundLine_, bottom_, widestName_;
    int linesPerBox_;
    std::vector<PlanPage> pages_;
    double y_ = 0;
};

void PaintItem(QPainter& painter, const PageItem& item, const PageFonts& fonts, double line)
{
    const auto text = [&](const QFont& font, const QColor& colour, Qt::Alignment alignment) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(item.rect, alignment | Qt::AlignVCenter, item.text);
    };
    switch (item.kind) {
        case PageItem::Box:
            painter.setPen(QPen(QColor(0x77, 0x77, 0x77), line / 16));
            painter.setBrush(QColor(0xf7, 0xf7, 0xf2));
            painter.drawRoundedRect(item.rect, line / 3, line / 3);
            break;
        case PageItem::Marker:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(QString::fromStdString(MarkerColours()[static_cast<std::size_t>(item.colour)])));
            painter.drawEllipse(item.rect);
            break;
        case PageItem::Title:
            text(fonts.title, Qt::black, Qt::AlignLeft);
            break;
        case PageItem::RoundLabel:
            text(fonts.round, Qt::black, Qt::AlignLeft);
            break;
        case PageItem::GroupLabel:
            text(fonts.label, QColor(0x55, 0x55, 0x55), Qt::AlignLeft);
            break;
        case PageItem::Subtitle:
        case PageItem::Name:
            text(fonts.name, Qt::black, Qt::AlignLeft);
            break;
        case PageItem::Footer:
            text(fonts.name, QColor(0x55, 0x55, 0x55), Qt::AlignHCenter);
            break;
    }
}

}  // namespace

std::vector<PlanPage> LayOutPlan(const ShownPlan& plan, const PlanTitle& title, const QSizeF& area, const QFont& font,
                                 const QPaintDevice* device)
{
    return PageFlow(plan, area, font, device).Pages(title);
}

bool PaintPlan(const ShownPlan& plan, const PlanTitle& title, QPagedPaintDevice& device)
{
    QFont font;  // the desktop's family, at a size for paper
    font.setPointSizeF(PrintPoints);
    const std::vector<PlanPage> pages = LayOutPlan(plan, title, QSizeF(device.width(), device.height()), font, &device);
    const PageFonts fonts(font);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const double line = QFontMetricsF(font, &device).height();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) return false;
        for (const PageItem& item : pages[p]) PaintItem(painter, item, fonts, line);
    }
    return painter.end();
}
