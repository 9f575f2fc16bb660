// The page's request and answer as JSON: a request read from the page's fields with the session's
// checks, each refusal in the words the page shows at its field and line, and a plan's outcome
// with its shown rounds, findings and every form it can be saved in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "session/PlanSession.h"

// The fields: "people" (one name a line, or a number), "size", "rounds" (0: as many as possible),
// "seconds", "seed", "smaller", "tables", the rule texts "apart", "together", "absent" and
// "balance" (blank: no rule), and "earlier" ({"name", "text"} of a saved plan, or null). The
// earlier plan is written to a file of its name in the page's own memory, for its messages.
WindowTexts TextsOfPage(const nlohmann::ordered_json& fields);

// A refused request: {"message", "field", "line"}, field the label of the field at fault ("People",
// "Group size", "Kept apart", ...), line from 1, or 0 for the field as a whole.
nlohmann::ordered_json RefusalOfPage(const RequestError& error);

// A plan's outcome: "notKept" lines, or the plan: "findings", "title", "rounds" (each round's groups,
// each its names), "firstRound", "tables", "repeatedGroups" (per round, whether each group holds a
// repeat), "byPerson" ({"rounds": headings, "rows": [name, place...]}) and the figures; its forms
// are written when they are saved.
nlohmann::ordered_json AnswerOfOutcome(const PlanOutcome& outcome);

// A saved plan opened as the command's --check reads it, under the rules of the fields where any
// is given: {"findings", "summary", "status", "rounds", "tables", "firstRound"} or {"message"}.
nlohmann::ordered_json OpenedPlan(const std::string& name, const std::string& text,
                                  const nlohmann::ordered_json& fields);
