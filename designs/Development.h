// Rounds developed from a first round: a symmetry of the plan moves each person one step on, and
// round r is the first round with everyone moved r steps. Families that search or compute a first
// round write the rest of the plan with this.
#pragma once

#include <functional>
#include <vector>

#include "plan_core/Plan.h"

// moved(person, steps) is where the person of the first round stands after that many steps.
Plan Developed(int people, std::vector<int> groupSizes, const std::vector<int>& firstRound, int rounds,
               const std::function<int(int person, int steps)>& moved);

// The common symmetry: people in rings of ringSize (person i of ring h is h * ringSize + i), each
// ring turned by one a step; the people from rings * ringSize on stay where they are.
int TurnedOnRings(int person, int steps, int rings, int ringSize);
