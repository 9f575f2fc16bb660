// Reduced Latin squares filled cell by cell, and mates found as transversals, one through each cell
// of the first row, that share no cell.
#include "designs/LatinSquares.h"

namespace {

class ReducedSquares {
public:
    ReducedSquares(int order, const std::function<bool(const LatinSquare&)>& visit)
        : n_(order),
          visit_(visit),
          square_(static_cast<std::size_t>(order), std::vector<int>(static_cast<std::size_t>(order), 0)),
          inRow_(static_cast<std::size_t>(order), 0),
          inColumn_(static_cast<std::size_t>(order), 0)
    {
        for (int i = 0; i < n_; ++i) {
            Set(0, i, i);
            if (i > 0) Set(i, 0, i);
        }
    }

    // Fills the cells from (1, 1) on, row by row; false once visit has asked to stop.
    bool Fill(int cell)
    {
        const int side = n_ - 1;
        if (cell == side * side) return visit_(square_);
        const int r = 1 + cell / side, c = 1 + cell % side;
        for (int symbol = 0; symbol < n_; ++symbol) {
            const unsigned bit = 1u << symbol;
            if ((inRow_[static_cast<std::size_t>(r)] | inColumn_[static_cast<std::size_t>(c)]) & bit) continue;
            Set(r, c, symbol);
            const bool go = Fill(cell + 1);
            inRow_[static_cast<std::size_t>(r)] &= ~bit;
            inColumn_[static_cast<std::size_t>(c)] &= ~bit;
            if (!go) return false;
        }
        return true;
    }

private:
    void Set(int r, int c, int symbol)
    {
        square_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = symbol;
        inRow_[static_cast<std::size_t>(r)] |= 1u << symbol;
        inColumn_[static_cast<std::size_t>(c)] |= 1u << symbol;
    }

    const int n_;
    const std::function<bool(const LatinSquare&)>& visit_;
    LatinSquare square_;
    std::vector<unsigned> inRow_, inColumn_;
};

using Transversal = std::vector<int>;  // the column taken in each row

// Every transversal: a cell in each row and each column, each symbol once.
void Transversals(const LatinSquare& square, int row, unsigned columns, unsigned symbols, Transversal& path,
                  std::vector<Transversal>& found)
{
    const int n = static_cast<int>(square.size());
    if (row == n) {
        found.push_back(path);
        return;
    }
    for (int c = 0; c < n; ++c) {
        const int symbol = square[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
        if ((columns >> c & 1u) || (symbols >> symbol & 1u)) continue;
        path.push_back(c);
        Transversals(square, row + 1, columns | 1u << c, symbols | 1u << symbol, path, found);
        path.pop_back();
    }
}

bool Disjoint(const Transversal& a, const Transversal& b)
{
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r] == b[r]) return false;
    }
    return true;
}

// Chooses, for each column of the first row in turn, a transversal through it that meets none chosen.
bool Partition(const std::vector<std::vector<Transversal>>& byFirstColumn, std::vector<const Transversal*>& chosen)
{
    const std::size_t column = chosen.size();
    if (column == byFirstColumn.size()) return true;
    for (const Transversal& t : byFirstColumn[column]) {
        bool fits = true;
        for (const Transversal* other : chosen) fits = fits && Disjoint(t, *other);
        if (!fits) continue;
        chosen.push_back(&t);
        if (Partition(byFirstColumn, chosen)) return true;
        chosen.pop_back();
    }
    return false;
}

}  // namespace

void ForEachReducedLatinSquare(int order, const std::function<bool(const LatinSquare&)>& visit)
{
    ReducedSquares(order, visit).Fill(0);
}

std::optional<LatinSquare> OrthogonalMate(const LatinSquare& square)
{
    const std::size_t n = square.size();
    std::vector<Transversal> all;
    Transversal path;
    Transversals(square, 0, 0, 0, path, all);
    std::vector<std::vector<Transversal>> byFirstColumn(n);
    for (Transversal& t : all) byFirstColumn[static_cast<std::size_t>(t[0])].push_back(std::move(t));
    std::vector<const Transversal*> chosen;
    if (!Partition(byFirstColumn, chosen)) return std::nullopt;
    LatinSquare mate(n, std::vector<int>(n, 0));
    for (std::size_t symbol = 0; symbol < n; ++symbol) {
        for (std::size_t r = 0; r < n; ++r)
            mate[r][static_cast<std::size_t>((*chosen[symbol])[r])] = static_cast<int>(symbol);
    }
    return mate;
}

OrthogonalPair FindOrthogonalPair(int order)
{
    OrthogonalPair result;
    ForEachReducedLatinSquare(order, [&](const LatinSquare& square) {
        ++result.reducedSquaresTried;
        if (auto mate = OrthogonalMate(square)) result.squares = std::pair{square, std::move(*mate)};
        return !result.squares.has_value();
    });
    return result;
}
