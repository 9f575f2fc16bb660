// What the JSON forms of a plan, plain and under rules, are written with: the rounds and the
// repeats by name, and the layout of the whole object for a person to read.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "plan_core/PlanCheck.h"

// Each round a list of its groups, each group a list of its people's names.
nlohmann::ordered_json JsonRounds(const std::vector<std::string>& names, const std::vector<PlanRound>& rounds);
// Each pair met more than once: {"people": [name, name], "times": n}.
nlohmann::ordered_json JsonRepeats(const std::vector<std::string>& names, const std::vector<RepeatedPair>& repeated);

// A key a line, and within the keys listed an item a line (a round, a rule, a person): short lines
// for a person to read, the text of every value nlohmann's. A name that is not UTF-8 comes out as
// U+FFFD rather than failing the form.
std::string JsonLaidOut(const nlohmann::ordered_json& json, std::initializer_list<std::string_view> listed);
