// The people box read as a list: one name a line, or only a number for that many people numbered;
// each fault tied to its line, so that the window can show it beside that line. A name follows
// the plan forms' rules for names, as the command's names file does.
#pragma once

#include <string>
#include <vector>

#include "session/RequestLimits.h"

struct LineFault {
    int line;            // from 1
    std::string reason;  // "'Ann' again (first on line 1)"
};

struct PeopleList {
    std::vector<std::string> names;
    std::vector<LineFault> faults;  // planning waits until there are none
    bool numbered = false;          // the box held only a number
    std::string problem;            // a fault of the list as a whole: too few or too many people
    bool Ready() const { return faults.empty() && problem.empty(); }
};

// The lines of the box, UTF-8, blanks at their ends ignored. Blank lines at the end are left out
// (a pasted list often ends in one); a blank line between names, a name twice, or a name that the
// plan forms refuse (a control character, a comma, a leading #) is a fault of its line.
PeopleList ReadPeople(const std::string& text);
