// How a plan was found, as a fact: the method's kind and figures, for a front end to put in words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Method {
    enum class Kind {
        Family,        // a construction family built it: `family` is the family's own description
        Exhaustive,    // an exhaustive search with the symmetry broken
        InOrder,       // one round, everyone taken in order
        LocalSearch,   // a tabu search over swaps from a greedy start, of `greedyRepeats`, `jobs` runs, `seed`
        RuleSearch,    // a tabu search weighing each rule, from `start`, `seed`
        RuleCounting,  // counting under the rules leaves no round without a repeat
    } kind = Kind::LocalSearch;
    Method() = default;
    explicit Method(Kind of) : kind(of) {}

    std::string family;

    std::int64_t greedyRepeats = 0;
    int jobs = 0;
    std::uint64_t seed = 0;        // the run's own, whichever attempt's seeds found the plan
    bool fromGivenRounds = false;  // the local search began with rounds given, a greedy start for the rest

    // The plan it went on from, none or one: the local search's base, of its first `baseRounds`
    // rounds, or the plain plan that a rule search started from (Start::Plain).
    std::vector<Method> base;
    int baseRounds = 0;
    bool movedEveryRound = false;  // past the base: every round searched again, not the rest after it

    // Where a rule search started; seated at the tables before the plain plan was renamed for the
    // rules; the order of the field of a transversal design for the tables.
    enum class Start { Greedy, Plain, TransversalDesign } start = Start::Greedy;
    bool seatedAtTables = false;
    int fieldOrder = 0;
    bool grewARoundAtATime = false;

    // Its plan was of fullerPeople (0: of the people themselves), less takenOut of whom no two met.
    int fullerPeople = 0, takenOut = 0;

    // What moved the plan's people after the method: a search on from its plan, then the turns in
    // the groups of another size put in order.
    bool searchedOn = false;
    bool turnsInOrder = false;
};
