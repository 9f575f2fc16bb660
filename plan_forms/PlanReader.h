// Reading a saved plan back, in any of the forms that can be read (text, CSV, JSON), and checking it
// against its own header: what --check does, for any front end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan_core/Limits.h"
#include "plan_core/PlanCheck.h"

// A plan as a file holds it, with the lines of its parts for messages.
struct ReadPlan {
    std::string file;
    std::vector<std::string> names;  // the people first (round 1's, or the JSON's "people"), then strangers
    int people = 0;                  // how many of the names are the people's
    std::vector<PlanRound> rounds;
    int firstRound = 1;                   // the number of its first round, as the file has it
    bool tables = false;                  // its groups sit at tables, group k at table k, as its form says
    std::optional<ClaimedShape> claimed;  // from the header; nothing for a plan without one
    int claimLine = 1;
    std::vector<int> roundLines;               // the line that begins each round
    std::vector<std::vector<int>> groupLines;  // the line of each group of each round
};

// The reader's limit: as many people as the planner takes.
constexpr int MostPeopleRead = limits::MostPeople;

// The form is told by content: JSON begins with "{", CSV with the row "round,group,person" (or
// "round,table,person" for a plan at tables), and anything else is the text form. A byte-order mark at the start is
// skipped. Throws PlanFileError "FILE:LINE: reason" for what is not a plan in that form; a plan of another shape than
// it claims is read, for CheckPlan to tell.
ReadPlan ReadPlanForm(std::string_view text, const std::string& file);
ReadPlan ReadPlanFile(const std::string& file);
// The number of the round after the plan's last: its first round's number plus its rounds. A plan
// made after this one numbers its rounds from here.
int RoundAfter(const ReadPlan& plan);

// What --check says of one file.
struct PlanFindings {
    // 0: nobody meets twice; 1: a plan of its header's shape with repeated meetings; 2: a file that
    // cannot be read, is not a plan, or is not a plan of its header's shape.
    int status = 0;
    std::vector<std::string> faults;  // "FILE:LINE: reason", in the order of the lines (status 2)
    std::vector<std::string> pairs;   // "A and B meet 2 times", for a plan of its shape
    std::string summary;              // "FILE: 16 people, 5 rounds, 0 repeated meetings" (status 0 or 1)
    // "FILE:LINE: round 2: 'H' in group 1, of another size, ...": the seats out of turn in groups
    // of two sizes; they fail nothing, the turns giving way to the repeats.
    std::vector<std::string> outOfTurn;
    // Under rules (CheckSavedPlan): "FILE:LINE: round 2: ..." for each broken rule and each seat out
    // of turn, then the pairs that meet again, as RuleCheckFindings has them.
    std::vector<std::string> ruleLines;
};
// The plan against its own header alone; CheckSavedPlan is the check of --check.
PlanFindings CheckReadPlan(const ReadPlan& plan);
// "FILE:LINE: reason" for each fault, in the order of the lines.
std::vector<std::string> ShapeFaultLines(const ReadPlan& plan, const std::vector<ShapeFault>& faults);
PlanFindings CheckPlanText(std::string_view text, const std::string& file);
PlanFindings CheckPlanFile(const std::string& file);
