// Where a plan's rounds and their groups go on pages: one layout for the SVG page, the rule plan's
// page and the planner's printed pages. Whoever draws measures each group's box and the page in
// its own units (pixels of an estimated font, a printer's dots) and draws at the places given.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// The page that the rounds are laid out on, and the room each part takes.
struct PageFrame {
    double left = 0, right = 0;  // a row of boxes begins at left and wraps before passing right
    double top = 0;              // where the first round's heading may go on the first page
    double pageTop = 0;          // where it may go on a later page
    // No box reaches below it; a page without end (infinity) never breaks.
    double bottom = std::numeric_limits<double>::infinity();
    double heading = 0;   // a round's heading, above its boxes
    double gap = 0;       // between the boxes of a row, and between rows
    double roundGap = 0;  // below a round's last row
};

struct BoxSize {
    double width = 0, height = 0;
};

// A round's heading (box < 0) or one of its boxes, at its place: in the order to draw them, each
// round's heading before its boxes.
struct LaidOut {
    int round = 0;
    int box = -1;  // the box's place in the round's list
    int page = 0;
    double x = 0, y = 0;     // the top left, x the frame's left for a heading
    bool continued = false;  // a heading over the rest of a round that a page could not hold
};

struct PlanLayout {
    std::vector<LaidOut> placed;
    int pages = 1;
    double end = 0;  // below the last round, with its gap, on the last page
};

// Each round's heading, then its boxes in rows from the left. A round that a page holds is never
// split: when it does not fit in what is left of a page it begins the next. Only a round taller
// than a page goes on over the next ones, a row at a time, under a heading that says it goes on;
// it begins where its heading and first row fit.
PlanLayout LayOutRounds(const std::vector<std::vector<BoxSize>>& rounds, const PageFrame& frame);
