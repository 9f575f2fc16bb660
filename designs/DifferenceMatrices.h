// Difference matrices kept as data: a (n, k; 1) difference matrix over an abelian group G of order n
// is k rows of n elements in which, for each two rows, the differences of their entries column by
// column are every element of G once. Developed over G it is an orthogonal array OA(k, n), and so
// k - 2 mutually orthogonal Latin squares of order n, for orders that no field gives (Colbourn and
// Dinitz, Handbook of Combinatorial Designs, III.3 and III.17).
#pragma once

#include <vector>

#include "designs/LatinSquares.h"

struct DifferenceMatrix {
    std::vector<int> moduli;             // G = Z_m1 x Z_m2 x ..., its elements numbered in mixed radix
    std::vector<std::vector<int>> rows;  // k rows of n element numbers; the first all zero
    int Order() const;
    // The squares L_i(r, x) = rows[i + 2][x - r] + r, for the rows after the second, which is the
    // identity (rows[1][c] = c): k - 2 of them.
    std::vector<LatinSquare> Squares() const;
};

// The matrix kept for the order, or nothing: order 12, over Z2 x Z6 with 6 rows (4 squares), which a
// SAT search with the first two rows fixed finds in a fraction of a second
// (scripts/find-difference-matrix.py 2x6 6; a cyclic one of even order cannot exist); order 15, over
// Z15 with 5 rows (3 squares), in some minutes (find-difference-matrix.py 15 5 600).
const DifferenceMatrix* StoredDifferenceMatrix(int order);
