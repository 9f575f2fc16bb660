// The readers of each form, for PlanReader.cpp, and what they share in building a ReadPlan.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "plan_forms/PlanReader.h"

ReadPlan ReadTextForm(std::string_view text, const std::string& file);
ReadPlan ReadCsvForm(std::string_view text, const std::string& file);
ReadPlan ReadJsonForm(std::string_view text, const std::string& file);
// Whether a CSV file's first row, its column names, numbers the groups by table: nothing when the
// row is not the CSV form's.
std::optional<bool> CsvNumbersTables(std::string_view firstRow);

// Builds a ReadPlan a round and a group at a time, numbering the people by name: the names of the
// first round (or those given) are the people, and names met after them are strangers, each
// numbered once.
class PlanBuilder {
public:
    explicit PlanBuilder(std::string file);
    // Names checked by NameFault; a name twice among them throws PlanFileError at line.
    void SetPeople(const std::vector<std::string>& names, int line);
    void StartRound(int line);
    void StartGroup(int line);
    // A name of the current group; throws PlanFileError at line when NameFault refuses it.
    void Add(std::string_view name, int line);
    // One of the people who is in no group (someone who sits out every round), before the rounds.
    void AddPerson(std::string_view name, int line);
    bool HasRounds() const { return !plan_.rounds.empty(); }
    std::size_t GroupsOfRound() const { return HasRounds() ? plan_.rounds.back().size() : 0; }
    void AtTables() { plan_.tables = true; }
    std::size_t RoundCount() const { return plan_.rounds.size(); }
    void Claim(const ClaimedShape& shape, int line);
    void FirstRound(int number) { plan_.firstRound = number; }
    ReadPlan Finish();

    [[noreturn]] void Fail(int line, const std::string& reason) const;

private:
    void FixPeople();

    ReadPlan plan_;
    std::map<std::string, int, std::less<>> numberOf_;
    bool peopleFixed_ = false;
};
