// The difference matrices kept, and the squares they give.
#include "designs/DifferenceMatrices.h"

#include <cstddef>

namespace {

// Over Z2 x Z6, element (a, b) numbered 6a + b: for each two rows the differences are all 12 elements.
const DifferenceMatrix OrderTwelve{{2, 6},
                                   {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                    {0, 4, 6, 1, 11, 7, 3, 8, 10, 2, 9, 5},
                                    {0, 3, 10, 9, 8, 4, 5, 2, 11, 7, 1, 6},
                                    {0, 2, 5, 7, 10, 8, 11, 3, 1, 4, 6, 9},
                                    {0, 8, 1, 6, 2, 11, 4, 10, 9, 5, 3, 7}}};

// Over Z15, which a SAT search finds in minutes: three squares of order 15, where the factors 3 and 5
// give two (four are known, from other constructions).
const DifferenceMatrix OrderFifteen{{15},
                                    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                     {0, 5, 14, 9, 13, 12, 4, 10, 3, 8, 11, 7, 2, 6, 1},
                                     {0, 4, 7, 5, 11, 3, 14, 2, 12, 10, 1, 8, 6, 9, 13},
                                     {0, 2, 4, 13, 7, 10, 3, 11, 14, 1, 6, 9, 5, 12, 8}}};

// a + b or a - b in the group, the elements by number.
int Combined(const std::vector<int>& moduli, int a, int b, int sign)
{
    int result = 0, place = 1;
    for (auto m = moduli.rbegin(); m != moduli.rend(); ++m) {
        const int digit = ((a / place % *m) + sign * (b / place % *m) % *m + *m) % *m;
        result += digit * place;
        place *= *m;
    }
    return result;
}

}  // namespace

int DifferenceMatrix::Order() const
{
    int order = 1;
    for (const int m : moduli) order *= m;
    return order;
}

std::vector<LatinSquare> DifferenceMatrix::Squares() const
{
    const int n = Order();
    std::vector<LatinSquare> squares;
    for (std::size_t i = 2; i < rows.size(); ++i) {
        LatinSquare square(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
        for (int r = 0; r < n; ++r) {
            for (int x = 0; x < n; ++x) {
                const int column = Combined(moduli, x, r, -1);
                square[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] =
                    Combined(moduli, rows[i][static_cast<std::size_t>(column)], r, 1);
            }
        }
        squares.push_back(std::move(square));
    }
    return squares;
}

const DifferenceMatrix* StoredDifferenceMatrix(int order)
{
    if (order == 12) return &OrderTwelve;
    if (order == 15) return &OrderFifteen;
    return nullptr;
}
