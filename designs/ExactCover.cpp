// Dancing links (Knuth's algorithm X) with rows of one width, so that a node's row needs no links.
#include "designs/ExactCover.h"

#include <stdexcept>

ExactCover::ExactCover(int items, int rowWidth)
    : items_(items),
      width_(rowWidth),
      firstRowNode_(items + 1),
      links_(static_cast<std::size_t>(items + 1)),
      header_(static_cast<std::size_t>(items + 1)),
      left_(static_cast<std::size_t>(items + 1)),
      right_(static_cast<std::size_t>(items + 1)),
      size_(static_cast<std::size_t>(items + 1), 0)
{
    if (items < 0 || items >= 65535 || rowWidth < 1) throw std::invalid_argument("exact cover: 0 to 65534 items");
    for (int h = 0; h <= items; ++h) {
        const auto at = static_cast<std::size_t>(h);
        links_[at].up = links_[at].down = h;
        header_[at] = static_cast<std::uint16_t>(h);
        left_[at] = h == 0 ? items : h - 1;
        right_[at] = h == items ? 0 : h + 1;
    }
}

void ExactCover::ReserveRows(std::size_t rows)
{
    const std::size_t nodes = static_cast<std::size_t>(firstRowNode_) + rows * static_cast<std::size_t>(width_);
    links_.reserve(nodes);
    header_.reserve(nodes);
}

void ExactCover::AddRow(std::span<const int> items)
{
    if (items.size() != static_cast<std::size_t>(width_))
        throw std::invalid_argument("exact cover: a row of another width");
    for (const int item : items) {
        const int h = item + 1;
        const int node = static_cast<int>(links_.size());
        const auto at = static_cast<std::size_t>(h);
        links_.push_back({links_[at].up, h});
        header_.push_back(static_cast<std::uint16_t>(h));
        links_[static_cast<std::size_t>(links_[at].up)].down = node;
        links_[at].up = node;
        ++size_[at];
    }
    ++rowCount_;
}

std::vector<int> ExactCover::RowItems(int row) const
{
    std::vector<int> items;
    for (int k = 0; k < width_; ++k)
        items.push_back(header_[static_cast<std::size_t>(firstRowNode_ + row * width_ + k)] - 1);
    return items;
}

void ExactCover::Unlink(int node)
{
    const Link link = links_[static_cast<std::size_t>(node)];
    links_[static_cast<std::size_t>(link.down)].up = link.up;
    links_[static_cast<std::size_t>(link.up)].down = link.down;
    --size_[header_[static_cast<std::size_t>(node)]];
}

void ExactCover::Relink(int node)
{
    const Link link = links_[static_cast<std::size_t>(node)];
    ++size_[header_[static_cast<std::size_t>(node)]];
    links_[static_cast<std::size_t>(link.down)].up = node;
    links_[static_cast<std::size_t>(link.up)].down = node;
}

void ExactCover::Cover(int header)
{
    const auto h = static_cast<std::size_t>(header);
    right_[static_cast<std::size_t>(left_[h])] = right_[h];
    left_[static_cast<std::size_t>(right_[h])] = left_[h];
    for (int i = links_[h].down; i != header; i = links_[static_cast<std::size_t>(i)].down) {
        const int first = RowStart(i);
        for (int j = first; j < i; ++j) Unlink(j);
        for (int j = i + 1; j < first + width_; ++j) Unlink(j);
    }
}

void ExactCover::Uncover(int header)
{
    const auto h = static_cast<std::size_t>(header);
    for (int i = links_[h].up; i != header; i = links_[static_cast<std::size_t>(i)].up) {
        const int first = RowStart(i);
        for (int j = first + width_ - 1; j > i; --j) Relink(j);
        for (int j = i - 1; j >= first; --j) Relink(j);
    }
    right_[static_cast<std::size_t>(left_[h])] = header;
    left_[static_cast<std::size_t>(right_[h])] = header;
}

std::uint64_t ExactCover::Random()
{
    // splitmix64: the same numbers on every platform, which keeps the search deterministic.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int ExactCover::ChooseItem()
{
    int best = right_[0], ties = 0;
    for (int h = right_[0]; h != 0; h = right_[static_cast<std::size_t>(h)]) {
        const int size = size_[static_cast<std::size_t>(h)], least = size_[static_cast<std::size_t>(best)];
        if (size < least) {
            best = h;
            ties = 1;
        } else if (size == least && Random() % static_cast<std::uint64_t>(++ties) == 0) {
            best = h;
        }
    }
    return best;
}

int ExactCover::Search()
{
    if (right_[0] == 0) return 1;
    const int header = ChooseItem();
    const int rows = size_[static_cast<std::size_t>(header)];
    if (rows == 0) return 0;
    Cover(header);
    // The rows are tried round the item's list from a random one.
    int node = links_[static_cast<std::size_t>(header)].down;
    for (auto skip = Random() % static_cast<std::uint64_t>(rows); skip > 0; --skip)
        node = links_[static_cast<std::size_t>(node)].down;
    int outcome = 0;
    for (int tried = 0; tried < rows && outcome == 0; ++tried) {
        if (!budget_->Step()) {
            outcome = -1;
            break;
        }
        const int first = RowStart(node);
        chosen_.push_back((first - firstRowNode_) / width_);
        for (int j = first; j < first + width_; ++j) {
            if (j != node) Cover(header_[static_cast<std::size_t>(j)]);
        }
        outcome = Search();
        for (int j = first + width_ - 1; j >= first; --j) {
            if (j != node) Uncover(header_[static_cast<std::size_t>(j)]);
        }
        if (outcome != 1) chosen_.pop_back();
        node = links_[static_cast<std::size_t>(node)].down;
        if (node == header) node = links_[static_cast<std::size_t>(header)].down;
    }
    Uncover(header);
    return outcome;
}

ExactCover::Outcome ExactCover::Solve(std::uint64_t seed, StepBudget& budget, std::vector<int>& solution)
{
    random_ = seed;
    budget_ = &budget;
    chosen_.clear();
    chosen_.reserve(static_cast<std::size_t>(items_));
    const int outcome = Search();
    budget_ = nullptr;
    if (outcome == 1) solution = chosen_;
    return outcome == 1 ? Outcome::Found : outcome == 0 ? Outcome::NoneExists : Outcome::GaveUp;
}
