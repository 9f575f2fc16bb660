// Reading the CSV form: the row "round,group,person" ("round,table,person" for a plan at tables,
// group k at table k), then a row for each person of each group of each round, rounds and groups
// numbered from 1 in order, names as CsvCell wrote them.
#include <cctype>
#include <optional>
#include <vector>

#include "plan_forms/CsvCell.h"
#include "plan_forms/FormReaders.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"

namespace {

// A number of digits only, from 1 to a million.
std::optional<int> Whole(std::string_view cell)
{
    if (cell.empty() || cell.size() > 7 || cell.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int value = std::stoi(std::string(cell));
    if (value < 1 || value > 1000000) return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> CsvNumbersTables(std::string_view firstRow)
{
    // As a spreadsheet saves it too: a CR LF line end, and every cell in double quotes.
    if (!firstRow.empty() && firstRow.back() == '\r') firstRow.remove_suffix(1);
    const auto cells = CsvCells(firstRow);
    if (!cells || cells->size() != 3) return std::nullopt;
    // "Round,Group,Person" too, as someone typing the title row in a spreadsheet may write it.
    std::vector<std::string> names;
    for (const std::string& cell : *cells) {
        std::string name(Trimmed(cell));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(std::move(name));
    }
    if (names[0] != "round" || names[2] != "person") return std::nullopt;
    if (names[1] == "group") return false;
    if (names[1] == "table") return true;
    return std::nullopt;
}

ReadPlan ReadCsvForm(std::string_view text, const std::string& file)
{
    PlanBuilder plan(file);
    Lines lines(text);
    std::string_view line;
    lines.Next(line);  // the row of column names, which told the form
    const bool tables = CsvNumbersTables(line).value_or(false);
    if (tables) plan.AtTables();
    const std::string part = tables ? "table" : "group";  // as the column names call the second cell
    int round = 0, group = 0, firstRound = 1;
    while (lines.Next(line)) {
        const int number = lines.Number();
        if (line.empty()) continue;
        const auto cells = CsvCells(line);
        // A table by person may follow the plan's rows; a row of the plan begins with its round.
        if (cells && cells->size() > 1 && cells->front() == "person") break;
        if (!cells) plan.Fail(number, "a quote that is not closed");
        if (cells->size() != 3) plan.Fail(number, "expected 3 cells, round," + part + ",person");
        // "-,-,NAME" before the rounds: one of the people, who sits out every round.
        if (round == 0 && (*cells)[0] == "-" && (*cells)[1] == "-") {
            plan.AddPerson(Unguarded((*cells)[2]), number);
            continue;
        }
        const auto r = Whole((*cells)[0]), g = Whole((*cells)[1]);
        if (!r || !g) plan.Fail(number, "the round and the " + part + " are numbers from 1");
        if ((*r == round + 1 || round == 0) && *g == 1) {  // the first round may follow earlier ones
            if (round == 0) firstRound = *r;
            plan.StartRound(number);
            plan.StartGroup(number);
            round = *r, group = 1;
        } else if (*r == round && *g == group + 1) {
            plan.StartGroup(number);
            group = *g;
        } else if (*r != round || *g != group) {
            plan.Fail(number, round == 0
                                  ? "expected round 1 " + part + " 1"
                                  : "expected round " + Grouped(round) + " " + part + " " + Grouped(group) + " or " +
                                        Grouped(group + 1) + ", or round " + Grouped(round + 1) + " " + part + " 1");
        }
        plan.Add(Unguarded((*cells)[2]), number);
    }
    if (!plan.HasRounds()) plan.Fail(1, "no rows after the column names: not a plan");
    plan.FirstRound(firstRound);
    return plan.Finish();
}
