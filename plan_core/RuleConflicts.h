// The requests that no plan can keep, found in the rules themselves before any search: each a typed
// conflict with the round, the sets and the people it is about, for a front end to put in words.
#pragma once

#include <cstdint>
#include <vector>

#include "plan_core/Rules.h"

struct RuleConflict {
    enum Kind {
        KeptBothWays,       // people[0] and people[1], of together set togetherSets[0], are kept apart too
        NoSplit,            // the count people present in round do not split into groups of the size
        ApartOverGroups,    // count people (people) of apart set apartSet present in round, more than its groups
        TogetherOverGroup,  // count people (people) of together set togetherSets[0] present in round, more
                            // than largest
        JoinedApart,        // people[0] and people[1], of apart set apartSet, in one set of round joined
                            // from the sets kept together (people: all of them kept apart that it holds)
        UnitsFitNoSizes,    // the joined sets of round (people: all they hold) fit no sizes of its groups
        UnitOverGroup,      // the count people (people) of one joined set of round, more than largest
        CategoryOverShare,  // count people of category in one joined set (people) of round, more than the most
                            // that a group of largest holds of its share present
    } kind = KeptBothWays;
    int round = -1;                 // a new round, from 0; -1 for every round
    std::vector<int> people;        // those it is about, as Kind says
    std::vector<int> togetherSets;  // indices into rules.together: the set, or those holding any of people
    int apartSet = -1;              // an index into rules.apart
    int category = -1;
    std::int64_t count = 0;    // the people that ask for what the round cannot give
    std::int64_t groups = 0;   // the round's groups
    std::int64_t largest = 0;  // the round's largest group, of the usual sizes
    std::int64_t most = 0;     // the most of category that a group of largest may hold
    std::int64_t share = 0;    // the people of category present in round
};

// Every conflict of the rules in their rounds 0 to rules.rounds - 1, in this order: the pairs kept
// both ways (one for each set kept together that holds one), then round by round a round that does not split (and
// nothing more of it), the sets kept apart, the sets kept together, the joined sets holding people kept apart, whether
// they fit, and each joined set's size and categories. Sound rules give none.
std::vector<RuleConflict> ConflictsOfRules(const PlanRules& rules);
