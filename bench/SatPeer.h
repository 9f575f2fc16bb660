// The peer that plans are measured against: the social golfer problem g-s-w written directly as
// a satisfiability problem and solved by Debian's cadical. A variable for each person, group and
// round; each person in one group a round; each group of its size (a sequential counter); a
// variable for each pair and round that meet, at most one round a pair; the first round fixed.
#pragma once

#include <string>
#include <vector>

struct SatPeerRun {
    std::string verdict;  // "solved", "no plan", "out of time", "too large", or what went wrong
    double seconds = 0;
    long long clauses = 0;
};

// Writes the problem to a file in folder and runs the solver on it for at most seconds.
SatPeerRun RunSatPeer(int groups, int size, int rounds, double seconds, const std::string& folder);
