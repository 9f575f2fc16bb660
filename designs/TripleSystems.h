// Kirkman triple systems (3 mod 6 people in threes, everyone meeting everyone once) and nearly
// Kirkman ones (0 mod 6 people, everyone meeting all but one), found by searches for a first round
// that a symmetry turns into all the others. Each gives the rounds asked for, up to the system's,
// or nothing when its search, bounded in steps, finds no first round.
#pragma once

#include <optional>
#include <string>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

// people = 2q + 1, q odd: two rings of q turned by one, one person who stays.
std::optional<Plan> KirkmanOnTwoRings(int people, int rounds, const Deadline& deadline = {});
// people = 3m, m odd: three rings of m turned by one, and (m - 1) / 2 rounds of spokes.
std::optional<Plan> KirkmanOnThreeRings(int people, int rounds, const Deadline& deadline = {});
// people = 2q + 2: two rings of q turned by one, two people who stay.
std::optional<Plan> NearlyKirkmanOnTwoRings(int people, int rounds, const Deadline& deadline = {});

// Beyond this many people the searches' difference tables grow and they rarely succeed.
constexpr int TurningRingsMostPeople = 243;
// The end of the words of a plan from these searches: "turning two rings of 13 people by one maps
// to itself, found by a search for its first round".
std::string TurningRingsWords(int count, int size);
