// Laying the rounds out: rows of boxes first, then the rounds on the pages.
#include "plan_forms/PlanLayout.h"

#include <algorithm>

namespace {

struct Row {
    std::size_t first = 0, last = 0;  // the boxes [first, last)
    double height = 0;                // of its tallest box
};

// The boxes in rows no wider than the frame; a box wider than the frame has a row of its own.
std::vector<Row> RowsOf(const std::vector<BoxSize>& boxes, const PageFrame& frame)
{
    std::vector<Row> rows;
    if (boxes.empty()) return {Row{}};
    double x = frame.left;
    rows.push_back({0, 0, 0});
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (x > frame.left && x + boxes[b].width > frame.right) {
            rows.push_back({b, b, 0});
            x = frame.left;
        }
        rows.back().last = b + 1;
        rows.back().height = std::max(rows.back().height, boxes[b].height);
        x += boxes[b].width + frame.gap;
    }
    return rows;
}

// From the top of its heading to the bottom of its last row.
double HeightOf(const std::vector<Row>& rows, const PageFrame& frame)
{
    double height = frame.heading;
    for (std::size_t r = 0; r < rows.size(); ++r) height += (r == 0 ? 0 : frame.gap) + rows[r].height;
    return height;
}

}  // namespace

PlanLayout LayOutRounds(const std::vector<std::vector<BoxSize>>& rounds, const PageFrame& frame)
{
    PlanLayout layout;
    double y = frame.top;
    int page = 0;
    const auto newPage = [&] {
        ++page;
        y = frame.pageTop;
    };
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const int round = static_cast<int>(r);
        const std::vector<BoxSize>& boxes = rounds[r];
        const std::vector<Row> rows = RowsOf(boxes, frame);
        // A round that a page holds begins a page rather than break; one taller than a page breaks
        // wherever it begins, so it begins where its heading and first row fit, sparing the paper.
        const bool fitsAPage = frame.pageTop + HeightOf(rows, frame) <= frame.bottom;
        const double held = fitsAPage ? HeightOf(rows, frame) : frame.heading + rows.front().height;
        if (y > frame.pageTop && y + held > frame.bottom) newPage();
        layout.placed.push_back({round, -1, page, frame.left, y, false});
        y += frame.heading;
        for (std::size_t w = 0; w < rows.size(); ++w) {
            const Row& row = rows[w];
            if (w > 0) {
                y += rows[w - 1].height + frame.gap;
                // Only a round taller than a page comes here: the rest goes on under its heading.
                if (y + row.height > frame.bottom) {
                    newPage();
                    layout.placed.push_back({round, -1, page, frame.left, y, true});
                    y += frame.heading;
                }
            }
            double x = frame.left;
            for (std::size_t b = row.first; b < row.last; ++b) {
                layout.placed.push_back({round, static_cast<int>(b), page, x, y, false});
                x += boxes[b].width + frame.gap;
            }
        }
        y += rows.back().height + frame.roundGap;
    }
    layout.pages = page + 1;
    layout.end = y;
    return layout;
}
