// Latin squares of small order and their orthogonal mates. s^2 people in s groups of s meet nobody
// twice in four rounds exactly when two orthogonal Latin squares of order s exist: the first two
// rounds may be taken as the rows and the columns of an s by s array of the people, and the groups
// of each further round then fill it as the symbols of a Latin square, each two rounds orthogonal.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

using LatinSquare = std::vector<std::vector<int>>;  // [row][column], symbols 0 .. order - 1

// Calls visit with each reduced Latin square of the order (first row and first column 0, 1, ...),
// until visit returns false.
void ForEachReducedLatinSquare(int order, const std::function<bool(const LatinSquare&)>& visit);

// An orthogonal mate of the square, found by splitting its cells into disjoint transversals.
std::optional<LatinSquare> OrthogonalMate(const LatinSquare& square);

// The first reduced square of the order that has a mate, with its mate; or nothing, after all of
// them: then no two orthogonal Latin squares of the order exist, since permuting rows, columns and
// symbols keeps orthogonality and turns any square into a reduced one. Orders up to 6 take well
// under a second.
struct OrthogonalPair {
    std::optional<std::pair<LatinSquare, LatinSquare>> squares;
    std::int64_t reducedSquaresTried = 0;
};
OrthogonalPair FindOrthogonalPair(int order);
