// How a plan was found in words, from its fact.
#include "plan_forms/MethodWords.h"

#include "plan_forms/Words.h"

namespace {

// The greedy start is described with the repeats it had, so a reader sees where the swaps began
// and not how they ended.
std::string LocalSearchWords(const Method& method)
{
    return std::string("a tabu search over swaps from ") +
           (method.fromGivenRounds ? "those rounds and a greedy start for the rest" : "a greedy start") + " (" +
           Counted(method.greedyRepeats, "repeated meeting", "repeated meetings") + "), " +
           Counted(method.jobs, "run", "runs") + ", seed " + std::to_string(method.seed);
}

// The base it went on from, with its rounds, then the local search past them.
std::string PastTheBaseWords(const Method& method)
{
    const std::string search = LocalSearchWords(method);
    // Without a base the search stands alone, and baseRounds and movedEveryRound are not looked
    // at.
    if (method.base.empty()) return search;
    // Goes back through MethodWords, so a base may have a base of its own; the recursion ends at a
    // method without one. With baseRounds 3 it adds " for rounds 1 to 3". Only the first entry of
    // base is used.
    const std::string baseWords =
        MethodWords(method.base.front()) +
        (method.baseRounds == 1 ? " for round 1" : " for rounds 1 to " + Grouped(method.baseRounds));
    // When every round was moved, the base's rounds were not kept as they were, so "for the rest"
    // would be untrue.
    return baseWords + ", then " + search + (method.movedEveryRound ? ", moving every round" : " for the rest");
}

std::string RuleStartWords(const Method& method)
{
    switch (method.start) {
        case Method::Start::Greedy:
            return "a greedy start";
        case Method::Start::Plain:
            // The base is described in full, then what was done to it: first the seating, then the
            // renaming.
            return (method.base.empty() ? std::string() : MethodWords(method.base.front())) +
                   (method.seatedAtTables ? ", seated at tables" : "") + ", renamed for the rules";
        case Method::Start::TransversalDesign:
            return "a transversal design over GF(" + std::to_string(method.fieldOrder) +
                   ") for the tables, renamed for the rules";
    }
    // Reached by a start that has no case above, which then reads as a greedy one.
    return "a greedy start";
}

std::string OwnWords(const Method& method)
{
    switch (method.kind) {
        case Method::Kind::Family:
            // A family brings its own words; the other kinds put theirs together from the fields.
            return method.family;
        case Method::Kind::Exhaustive:
            return "an exhaustive search with the symmetry broken";
        case Method::Kind::InOrder:
            return "taking everyone in order";
        case Method::Kind::LocalSearch:
            return PastTheBaseWords(method);
        case Method::Kind::RuleSearch:
            return "a tabu search weighing each rule, from " + RuleStartWords(method) +
                   (method.grewARoundAtATime ? ", then a round more at a time" : "") + ", seed " +
                   std::to_string(method.seed);
        case Method::Kind::RuleCounting:
            return "counting under the rules, which leaves no round without a repeat";
    }
    return method.family;
}

}  // namespace

std::string MethodWords(const Method& method)
{
    // A fullerPeople of 0 means that nobody was taken out. With 16 and a takenOut of 2 this gives
    // " for 16 people, less 2 people of whom no two meet"; a single person has no pair to speak
    // of, hence the shorter words.
    const std::string fewer =
        method.fullerPeople == 0
            ? std::string()
            : " for " + Counted(method.fullerPeople, "person", "people") + ", less " +
                  (method.takenOut == 1 ? std::string("1 person")
                                        : Grouped(method.takenOut) + " people of whom no two meet");
    // A base passes through here as well, so its own additions stand within its words, ahead of
    // the rounds it covers.
    return OwnWords(method) + fewer + (method.searchedOn ? ", then searched on from it" : "") +
           (method.turnsInOrder ? ", then its turns in the groups of another size put in order by a tabu search" : "");
}
