// Pairwise balanced designs: points 0 .. v - 1 and blocks, each pair of points in exactly one block,
// with block sizes k = 1 (mod 3) from 4 up, mostly 4 and 7: what doubling turns into Kirkman triple
// systems, with one of 2k + 1 people on each block. A recipe is chosen by arithmetic alone, quickly;
// building it may search.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan_core/StepBudget.h"

struct DesignRecipe {
    enum Kind {
        Transversal,     // the blocks and groups of a transversal design TD(k, m) over GF(m)
        AffineInfinity,  // AG(3, 3) with seven directions of lines met by a point at infinity each
        Cyclic,          // the translates of base blocks over the integers modulo n
    } kind = Cyclic;
    int points = 0;
    int k = 0, m = 0;                // Transversal: k groups of m, and a point on every group when m = 0 (mod 3)
    int n = 0;                       // Cyclic: the modulus, and a fixed point n when points = n + 1
    int fixedBlock = 0;              // Cyclic: the fixed point's blocks, of this size: it with a coset of the
                                     // residues that (fixedBlock - 1) n-ths make; 0 for none
    int shortCoset = 0;              // Cyclic: a coset of this many residues, the multiples of n / shortCoset
    std::vector<int> searchedSizes;  // Cyclic: the sizes of the base blocks that a search finds
};

// How a design on this many points is made, when one of the recipes applies.
std::optional<DesignRecipe> PairwiseBalancedRecipe(int points);

// The sizes of the recipe's blocks, each once, in increasing order.
std::vector<int> BlockSizes(const DesignRecipe& recipe);

// The recipe in words: "a transversal design TD(4, 13) over GF(13), its groups as blocks".
std::string RecipeWords(const DesignRecipe& recipe);

// The design's blocks, or nothing when the recipe's search gives up.
std::optional<std::vector<std::vector<int>>> BuildDesign(const DesignRecipe& recipe, const Deadline& deadline = {});
