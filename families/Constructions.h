// Plans from design theory with nobody meeting twice: the first family of the table in Families.h
// that gives the shape asked for.
#pragma once

#include <optional>
#include <string>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

struct Construction {
    Plan plan;
    std::string method;  // which construction, in words
};

// A plan of the rounds asked for with no repeated meeting, when a construction gives one.
// Families that search give up at the deadline.
std::optional<Construction> Construct(int people, int size, int rounds, const Deadline& deadline = {});

// Whether some family may give the shape: quick, with no search.
bool SomeFamilyApplies(int people, int size, int rounds);

// For each family, the most rounds up to these that it may give the people in groups of size; the
// different numbers, most first. Quick, with no search.
std::vector<int> RoundsTheFamiliesApplyTo(int people, int size, int rounds);
