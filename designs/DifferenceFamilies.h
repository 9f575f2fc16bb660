// Base blocks over the integers modulo n whose differences are each nonzero residue once, found by
// a local search: the blocks' translates are then a design in which every pair of residues lies in
// one block.
#pragma once

#include <optional>
#include <vector>

#include "plan_core/StepBudget.h"

// Blocks of the sizes given, each starting with 0, such that the differences b - a of two members
// of one block, over all blocks, are every nonzero residue modulo n once, except the residues d
// (and with them n - d) in covered, which blocks of another kind already give. Nothing when the
// search gives up after its bound. The same arguments give the same blocks every time.
std::optional<std::vector<std::vector<int>>> FindDifferenceFamily(int n, const std::vector<int>& blockSizes,
                                                                  const std::vector<int>& covered,
                                                                  const Deadline& deadline = {});
