// The table of construction families: plans from design theory in which nobody meets twice. Each
// family is a file of its own, named after it, that defines its Family with
// SCHOOLGIRLS_REGISTER_FAMILY; the build finds those lines and writes the list of families
// (cmake/Families.cmake), so a family is added by adding its file.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "plan_core/Plan.h"
#include "plan_core/StepBudget.h"

// People in groups of a size for a number of rounds.
struct FamilyShape {
    int people, size, rounds;
};

struct Family {
    const char* name;  // a short name, for tests, benchmarks and the table in docs/planning.md
    // Where the family comes in the order that Construct tries them, lowest first: the ones that
    // build directly before the ones that search. No two families share a place.
    int place;
    // Whether the family has a plan of this shape, perhaps: quick, with no search. Construct has
    // already checked that the rounds are within the counting bound.
    bool (*applies)(int people, int size, int rounds);
    // A plan of exactly the rounds asked for with nobody meeting twice, or nothing when a search of
    // the family's finds none within its steps or before the deadline.
    std::optional<Plan> (*build)(int people, int size, int rounds, const Deadline& deadline);
    // What the plan is, in words: "the lines of the affine geometry AG(2, 5) over the field GF(5)".
    std::string (*words)(int people, int size, int rounds);
    // Shapes that the family must build in full, each within a fraction of a second: the tests
    // build every one and check it plainly.
    std::span<const FamilyShape> shapes;
};

// Defines the family of the file Name.cpp as NameFamily: SCHOOLGIRLS_REGISTER_FAMILY(Name) = {...};
// written at the start of a line, where the build looks for it.
#define SCHOOLGIRLS_REGISTER_FAMILY(name) \
    extern const Family name##Family;     \
    const Family name##Family

// The list that the build writes: one SCHOOLGIRLS_FAMILY(Name) for each family file.
#define SCHOOLGIRLS_FAMILY(name) extern const Family name##Family;
#include "families/FamilyList.h"
#undef SCHOOLGIRLS_FAMILY

// Every family, in the order that Construct tries them.
std::span<const Family* const> Families();
