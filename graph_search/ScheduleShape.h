// The words every part of the program uses for a schedule: fifteen girls A to O, five triples a
// day, seven days; a girl's letter and number; the group of day 1 a girl walks in; stored lines.
#pragma once

#include "platform/StringList.h"

namespace schoolgirls {

constexpr int Girls = 15;
constexpr int TriplesPerDay = 5;
constexpr int Days = 7;
constexpr int Triples = Days * TriplesPerDay;         // the 35 lines of a schedule
constexpr int PathTriples = Triples - TriplesPerDay;  // days 2 to 7, which the search fills

// Girl 0 is A and girl 14 is O; any other character is no girl (-1).
constexpr int GirlOf(char letter) { return letter >= 'A' && letter <= 'O' ? letter - 'A' : -1; }
constexpr char LetterOf(int girl) { return static_cast<char>('A' + girl); }

// Day 1 is ABC DEF GHI JKL MNO, so girl g walks in its group g / 3.
constexpr int DayOneGroup(int girl) { return girl / 3; }

}  // namespace schoolgirls

// A schedule as the store and the solution file hold it: one triple name a line, day 1 first.
using TScheduleLines = platform::TStringList<>;
