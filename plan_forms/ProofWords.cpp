// The words of the proofs and of the verdict on the rounds, each from its kind and figures.
#include "plan_forms/ProofWords.h"

#include "plan_forms/Words.h"

namespace {

// Turns the facts of proofs and of a verdict on the rounds into English phrases, computing and
// checking no mathematics itself. A verdict picks its sentence by kind and, where it rests on
// proofs, joins their words through ProofsWords, which calls ProofWords for each one. The pieces
// are fragments without a capital or a full stop, so that callers can put them inside longer
// lines. Nothing is shared between calls; each result depends on its argument alone.
std::string Rounds(std::int64_t rounds) { return Counted(rounds, "round", "rounds"); }

std::string TablesPigeonholeWords(const Proof& proof)
{
    // One proof may cover a run of round counts: rounds 2 and lastRound 3 give "2 to 3 rounds",
    // while a lastRound not above rounds gives "2 rounds".
    const std::string span = proof.lastRound > proof.rounds ? Grouped(proof.rounds) + " to " + Rounds(proof.lastRound)
                                                            : Rounds(proof.rounds);
    // The group's own table is left out, as its people may not sit there again. With 3 other
    // tables, a group of 4 gets at most 3 people; those who sat out the earlier round are a
    // further source, named unless everyone played.
    return "for " + span + ", where nobody sits at one table twice, a group at a table in round " +
           Grouped(proof.later) + " would hold at most one person from each of the " + Grouped(proof.tables) +
           " other tables of round " + Grouped(proof.earlier) + (proof.everyone ? "" : " and those who sat it out") +
           ", too few for its groups of up to " + Grouped(proof.largest) + " (the pigeonhole principle)";
}

std::string TablesSquareWords(const Proof& proof)
{
    const std::string lead = "for " + Rounds(proof.rounds) + " of " + Grouped(proof.people) + " people at " +
                             Grouped(proof.order) +
                             " tables, two groups of different rounds share exactly one person (the pigeonhole "
                             "principle), so that with nobody at a table more than twice everyone sits at each "
                             "table no times or twice";
    // Each person's rounds are a sum of zeros and twos, one for each table, so an odd number such
    // as 5 cannot be reached.
    if (proof.rounds % 2 == 1) return lead + ", which " + Grouped(proof.rounds) + " rounds cannot add up to";
    // For 6 rounds of 25 people at 5 tables, 15 people use a table twice and 10 never do. Those 10
    // spread over 4 tables as 3, 3, 2, 2 make 8 meetings a round, 48 in all, against 45 pairs.
    return lead + ", and the " + Grouped(proof.never) + " who never sit at a table, at the other " +
           Grouped(proof.tables) + " in every round, would meet at least " + Grouped(proof.meetings) +
           " times, more than their " + Grouped(proof.pairs) + " pairs";
}

// The counting that a verdict names: "counting" or "counting under the rules".
std::string CountingName(const std::vector<Proof>& by)
{
    // Only the first proof is looked at, so a counting proof under the rules must lead the list;
    // an empty list reads as plain "counting".
    return !by.empty() && by.front().kind == Proof::Kind::CountingUnderRules ? "counting under the rules" : "counting";
}

// The proofs of a verdict, after the rounds they rule out where their words do not say them.
std::string RuledOut(const RoundsVerdict& verdict)
{
    return (verdict.beyond > 0 ? "for " + Rounds(verdict.beyond) + ", " : std::string()) + ProofsWords(verdict.by);
}

// Begins with "; " or is empty, so that it can be appended as it stands to "the best found ...".
std::string WhatHolds(const RoundsVerdict& verdict)
{
    switch (verdict.holds) {
        case RoundsVerdict::Holds::Counting:
            return "; " + CountingName(verdict.by) + " allows at most " + Grouped(verdict.most);
        case RoundsVerdict::Holds::Proofs:
            return "; at most " + Grouped(verdict.most) + " can be had: " + RuledOut(verdict);
        case RoundsVerdict::Holds::Wanted:
            return "; no more than " + Rounds(verdict.most) + " were wanted";
        case RoundsVerdict::Holds::Nothing:
            break;
    }
    return "";
}

}  // namespace

std::string ProofWords(const Proof& proof)
{
    switch (proof.kind) {
        case Proof::Kind::CountingBound:
            return "the counting bound";
        case Proof::Kind::Counting:
            return "counting allows at most " + Rounds(proof.rounds) + " with nobody meeting twice";
        case Proof::Kind::CountingUnderRules:
            return "counting under the rules allows at most " + Rounds(proof.rounds) + " with nobody meeting twice";
        case Proof::Kind::Pigeonhole:
            // With 3 groups, 4 people come from at most 3 groups of the first round, so two of
            // them came from the same one.
            return "with only " + Counted(proof.groups, "group", "groups") + " a round, a group of " +
                   Grouped(proof.largest) +
                   " in any round after the first holds two people who shared a group in the first (the pigeonhole "
                   "principle)";
        case Proof::Kind::LatinSquares: {
            const std::string s = std::to_string(proof.order);
            // With order 6 and 4 rounds, two rounds serve as the rows and columns of a square, and
            // each of the other two gives a Latin square orthogonal to the other.
            return Rounds(proof.rounds) + " of " + s + " groups of " + s +
                   " with nobody meeting twice would hold two orthogonal Latin squares of order " + s +
                   ", and none of the " + Grouped(proof.squaresTried) + " reduced ones has an orthogonal mate";
        }
        case Proof::Kind::Exhaustive:
            return "an exhaustive search shows that no plan without repeats exists";
        case Proof::Kind::TablesPigeonhole:
            return TablesPigeonholeWords(proof);
        case Proof::Kind::TablesSquare:
            return TablesSquareWords(proof);
        case Proof::Kind::OpenQuestion:
            // Here order is the size of a group, where TablesSquareWords uses it as the number of
            // tables.
            return "whether " + Rounds(proof.rounds) + " can be had (a resolvable design of " + Grouped(proof.people) +
                   " people in groups of " + std::to_string(proof.order) +
                   ", everyone meeting everyone once) is an open question of design theory";
    }
    return "";
}

std::string ProofsWords(const std::vector<Proof>& proofs)
{
    std::string words;
    // The separator depends on the words so far, so none leads the text, and an empty list gives
    // an empty string.
    for (const Proof& proof : proofs) words += (words.empty() ? "" : "; ") + ProofWords(proof);
    return words;
}

std::string VerdictWords(const RoundsVerdict& verdict)
{
    const std::string when = verdict.stopped ? "before the stop" : "in the time given";
    switch (verdict.kind) {
        case RoundsVerdict::Kind::AsManyAsCounting:
            return "as many as " + CountingName(verdict.by) + " allows";
        case RoundsVerdict::Kind::ProvenMost:
            return RuledOut(verdict);
        case RoundsVerdict::Kind::NoClearRoundProven:
            return "counting under the rules leaves no round with nobody meeting twice; this one has the fewest "
                   "repeats "
                   "found";
        case RoundsVerdict::Kind::NoClearRoundFound:
            return "no round with nobody meeting twice was found " + when + "; this one has the fewest repeats found";
        case RoundsVerdict::Kind::BestFound:
            // The open question comes last and is read only when the verdict carries one.
            return "the best found " + when + WhatHolds(verdict) +
                   (verdict.open ? "; " + ProofWords(*verdict.open) : std::string());
    }
    return "";
}
