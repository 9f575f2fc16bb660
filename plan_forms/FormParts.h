// The parts that every form of a plan writes alike: its shape line, its groups' names, each
// person's places and the people who sit out every round.
#pragma once

#include <string>
#include <vector>

#include "plan_forms/PlanForms.h"

// The shape line: the usual header, which --check reads, when every round has everyone in the
// usual sizes; else words that are no header.
std::string ShapeLine(const PlanWriting& w);
// Without rounds asked for: how many, and whether that is the most that can be had.
std::string RoundsWords(const PlanReport& report);
// A group's names, separated by commas.
std::string Joined(const std::vector<std::string>& names, const PlanGroup& group);
// Each person's group (table) in each round, "-" for a round sat out.
std::vector<std::vector<std::string>> PlacesByPerson(const PlanWriting& w);
// The people in no group of any round: they sit out every one, and the text and CSV forms name them
// before the rounds, so that reading the plan back knows them.
std::vector<int> InNoRound(const PlanWriting& w);
