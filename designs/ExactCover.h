// Exact cover by dancing links: rows of one width, and a bounded search that a seed sends elsewhere.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "plan_core/StepBudget.h"

// Rows of items, and a search for rows that cover every item exactly once; randomised by a seed, so
// that a search that wanders can be given up and begun again elsewhere.
class ExactCover {
public:
    // Items are 0 .. items - 1 (fewer than 65535); every row holds rowWidth distinct items.
    ExactCover(int items, int rowWidth);

    void ReserveRows(std::size_t rows);
    void AddRow(std::span<const int> items);
    int RowCount() const { return rowCount_; }
    // The items of a row, in the order given.
    std::vector<int> RowItems(int row) const;

    enum class Outcome { Found, NoneExists, GaveUp };
    // Looks for rows covering every item once: the item with the fewest rows left first, ties broken
    // and each item's rows tried in an order drawn from seed. A row tried is a step of the budget; it
    // gives up when the budget is spent. On Found, solution holds the rows; the links are as before in
    // every case, so that the search can be run again with another seed.
    Outcome Solve(std::uint64_t seed, StepBudget& budget, std::vector<int>& solution);

private:
    // Nodes: 0 is the root, 1 .. items the item headers, then the rows' nodes, rowWidth a row.
    int RowStart(int node) const { return node - (node - firstRowNode_) % width_; }
    void Unlink(int node);  // from its item's list
    void Relink(int node);
    void Cover(int header);
    void Uncover(int header);
    int ChooseItem();
    int Search();  // 1 found, 0 none below, -1 gave up
    std::uint64_t Random();

    int items_, width_, firstRowNode_, rowCount_ = 0;
    struct Link {
        int up, down;  // the nodes above and below in the item's list
    };
    std::vector<Link> links_;
    std::vector<std::uint16_t> header_;     // the item header of each node
    std::vector<int> left_, right_, size_;  // the list of item headers still to cover, and their sizes
    std::uint64_t random_ = 0;
    StepBudget* budget_ = nullptr;  // of the search under way
    std::vector<int> chosen_;
};
