// The proofs of what every plan must have, and the verdict on a plan's rounds, as facts: each its kind and figures, for
// a front end to put in words.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One proof, or what design theory does not know, with the figures its words need; the figures
// that a kind does not name stay 0.
struct Proof {
    enum class Kind {
        CountingBound,       // the counting bound on the repeated meetings
        Counting,            // counting allows at most `rounds` rounds with nobody meeting twice
        CountingUnderRules,  // counting under the rules allows at most `rounds` rounds
        Pigeonhole,          // `groups` a round, a group of `largest` in a later round meets again
        LatinSquares,        // `rounds` rounds of `order` groups of `order` would hold orthogonal squares,
                             // and none of the `squaresTried` reduced ones has a mate
        Exhaustive,          // an exhaustive search shows that no plan without repeats exists
        TablesPigeonhole,    // for `rounds` to `lastRound` rounds nobody at a table twice: a group at a
                             // table in round `later` holds at most one from each of the `tables` other
                             // tables of round `earlier` (and those who sat it out unless `everyone`),
                             // too few for its groups of up to `largest`
        TablesSquare,        // `rounds` rounds of `people` at `order` tables: everyone at each table no
                             // times or twice; `rounds` odd, or the `never` at the other `tables` meet
                             // at least `meetings` times, more than their `pairs` pairs
        OpenQuestion,        // whether `rounds` rounds of `people` in groups of `order` can be had
    } kind = Kind::CountingBound;
    Proof() = default;
    explicit Proof(Kind of) : kind(of) {}
    int rounds = 0;
    int lastRound = 0;
    int groups = 0;
    int largest = 0;
    int order = 0;
    int people = 0;
    int tables = 0;
    int later = 0;
    int earlier = 0;
    bool everyone = true;
    std::int64_t squaresTried = 0;
    std::int64_t never = 0;
    std::int64_t meetings = 0;
    std::int64_t pairs = 0;
};

// Why a plan has no more rounds with nobody meeting twice, or how far that is known.
struct RoundsVerdict {
    enum class Kind {
        AsManyAsCounting,    // proven the most: as many as `by`'s counting allows
        ProvenMost,          // proven the most by `by`, for `beyond` rounds
        BestFound,           // the best found, before the stop or in the time given; `holds` says what bounds it
        NoClearRoundProven,  // counting under the rules leaves no round with nobody meeting twice
        NoClearRoundFound,   // no round with nobody meeting twice was found, before the stop or in the time
    } kind = Kind::BestFound;
    bool stopped = false;  // BestFound, NoClearRoundFound: before the stop, not in the time given

    // BestFound: what holds of the rounds. Counting: `by`'s counting allows at most `most`; Proofs:
    // at most `most` can be had, by `by` for `beyond` rounds; Wanted: no more than `most` were wanted.
    enum class Holds { Nothing, Counting, Proofs, Wanted } holds = Holds::Nothing;
    int most = 0;
    // The rounds that `by` rules out; 0 where the proofs' own words span the rounds (the tables').
    int beyond = 0;
    std::vector<Proof> by;      // said one after another
    std::optional<Proof> open;  // an open question of design theory that the best found leaves
};
